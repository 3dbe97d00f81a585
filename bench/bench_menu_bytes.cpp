// Bytes sent to the terminal for one Right key on the main menu bar: the real MenuBar on the
// real curses backend, attached to a pseudo-terminal whose other end counts what arrives.
//
//   bench_menu_bytes [terminal type ...]      (default: xterm-256color screen tmux-256color linux)
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/configuration.h"
#include "platform/terminal_backend.h"
#include "shell/menu_bar.h"
#include "shell/screen_toolkit.h"

namespace {

constexpr auto mainMenu = Labels("Change", "Reports", "Organize", "Import", "AutoPlay", "Exit");

constexpr std::size_t byteTarget = 64;

// Everything the terminal has been sent so far, waiting until it has been quiet for a moment.
std::string Drain(int master) {
    std::string bytes;
    char chunk[4096];
    while (poll(std::vector<pollfd>{{master, POLLIN, 0}}.data(), 1, 50) > 0) {
        ssize_t got = read(master, chunk, sizeof chunk);
        if (got <= 0) break;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return bytes;
}

// Hands MenuBar a Right and then a Return, measuring what the Right's redraw sends.
struct MeasuringBackend : ConsoleBackend {
    TerminalBackend& terminal;
    int master;
    int keysGiven = 0;
    std::string moveBytes;

    MeasuringBackend(TerminalBackend& t, int m) : terminal(t), master(m) {}

    Key WaitKey(const ScreenBuffer& screen) override {
        terminal.Present(screen);
        std::string sent = Drain(master);
        if (keysGiven++ == 0) return keyRight;   // the first paint: the whole screen
        moveBytes = sent;
        return keyReturn;
    }
    std::optional<Key> PollKey(const ScreenBuffer& screen) override { return WaitKey(screen); }
    void DiscardTypeAhead() override { terminal.DiscardTypeAhead(); }
    void Beep() override { terminal.Beep(); }
    void Present(const ScreenBuffer& screen) override { terminal.Present(screen); }
};

void DrawMainScreenBackground(Console& console, const Configuration& config) {
    SetNormalColors(console, config);
    ClearScreen(console);
    DrawBox(console, 1, 1, 23, 79);
    PrintAt(console, "H O O P L E X   3 . 0 2", 2, 22);
    PrintAt(console, "LEAGUES          NAME          TEAMS OF THE CURRENT LEAGUE", 6, 4);
    for (int league = 1; league <= 5; ++league) {
        PrintAt(console, "League " + std::to_string(league) + " .....", 7 + league, 4);
    }
    for (int team = 1; team <= 15; ++team) PrintAt(console, "Team City " + std::to_string(team), 7 + team, 35);
    SetBoldColors(console, config);
    PrintAt(console, "Pros", 8, 21);
    SetNormalColors(console, config);
}

// nullopt when curses does not know the terminal type.
std::optional<std::string> MeasureRightKey(const char* terminalType) {
    int master = -1;
    int slave = -1;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty failed");
    std::FILE* out = fdopen(slave, "w");
    std::FILE* in = fdopen(dup(slave), "r");
    TerminalBackend terminal;
    std::optional<std::string> result;
    try {
        StartTerminal(terminal, {in, out, terminalType, false});
        Drain(master);
        Configuration config;   // 7 on 0, bold 15, as delivered
        MeasuringBackend measuring(terminal, master);
        Console console{{}, measuring};
        DrawMainScreenBackground(console, config);
        MenuBar(console, config, mainMenu);
        result = measuring.moveBytes;
        StopTerminal(terminal);
    } catch (const std::runtime_error&) {
    }
    Drain(master);
    std::fclose(out);
    std::fclose(in);
    close(master);
    return result;
}

std::string Printable(const std::string& bytes) {
    std::string text;
    for (unsigned char c : bytes) {
        if (c == 0x1B) text += "\\e";
        else if (c < 32 || c >= 127) text += "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
        else text += static_cast<char>(c);
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    unsetenv("LINES");
    unsetenv("COLUMNS");
    std::vector<const char*> types;
    for (int i = 1; i < argc; ++i) types.push_back(argv[i]);
    if (types.empty()) types = {"xterm-256color", "screen", "tmux-256color", "linux"};
    bool allPass = true;
    std::printf("Bytes written to the terminal for one Right key on the main menu bar (target < %zu)\n",
                byteTarget);
    for (const char* type : types) {
        std::optional<std::string> bytes = MeasureRightKey(type);
        if (!bytes) {
            std::printf("  %-16s  not known to curses, skipped\n", type);
            continue;
        }
        bool pass = bytes->size() < byteTarget;
        allPass = allPass && pass;
        std::printf("  %-16s %4zu bytes  %s   %s\n", type, bytes->size(), pass ? "PASS" : "FAIL",
                    Printable(*bytes).c_str());
    }
    std::printf("%s\n", allPass ? "PASS" : "FAIL");
    return allPass ? 0 : 1;
}
