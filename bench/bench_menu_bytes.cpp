// Bytes sent to the terminal for one Right key on the main menu bar: the real MenuBar on the
// real curses backend, attached to a pseudo-terminal whose other end counts what arrives.
//
//   bench_menu_bytes [terminal type ...]      (default: xterm-256color screen tmux-256color linux)
//
// Beside it, for each terminal type:
// - the plain program: no menu bar, only the two screens, the bar with "Change" lit and then
//   with "Reports" lit, made by hand and handed to the same terminal layer as the same two
//   calls, so that any byte more than its is the menu bar's own;
// - the floor: the least bytes that turn the first screen into the second on that terminal,
//   counted from its terminfo entry: only the cells that differ, each run of them reached by the
//   shortest of the cursor moves the terminal has (or by writing the cells between again, when
//   that is shorter), the colours set only where they change, and nothing sent afterwards.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_figures.h"
#include "config/configuration.h"
#include "platform/cp437.h"
#include "platform/terminal_backend.h"
#include "shell/menu_bar.h"
#include "shell/screen_toolkit.h"

// After the project's headers: terminfo's capability names are macros ("lines", "columns").
#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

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
    ScreenBuffer before, after;   // the screens handed over at the two waits

    MeasuringBackend(TerminalBackend& t, int m) : terminal(t), master(m) {}

    Key WaitKey(const ScreenBuffer& screen) override {
        terminal.Present(screen);
        std::string sent = Drain(master);
        if (keysGiven++ == 0) {
            before = screen;
            return keyRight;   // the first paint: the whole screen
        }
        after = screen;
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

struct Measured {
    std::string bytes;            // what the terminal was sent for the Right
    ScreenBuffer before, after;
};

// A pseudo-terminal of 25 rows of 80, curses started on its one end; nullopt when curses does
// not know the terminal type. `run` gets the terminal and the other end.
template <class Run>
bool OnTerminal(const char* terminalType, Run run) {
    int master = -1;
    int slave = -1;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty failed");
    std::FILE* out = fdopen(slave, "w");
    std::FILE* in = fdopen(dup(slave), "r");
    bool ran = false;
    {
        TerminalBackend terminal;
        try {
            StartTerminal(terminal, {in, out, terminalType, false});
            Drain(master);
            run(terminal, master);
            ran = true;
            StopTerminal(terminal);
        } catch (const std::runtime_error&) {
        }
    }
    Drain(master);
    std::fclose(out);
    std::fclose(in);
    close(master);
    return ran;
}

std::optional<Measured> MeasureRightKey(const char* terminalType) {
    Measured measured;
    bool ran = OnTerminal(terminalType, [&](TerminalBackend& terminal, int master) {
        Configuration config;   // 7 on 0, bold 15, as delivered
        MeasuringBackend measuring(terminal, master);
        Console console{{}, measuring};
        DrawMainScreenBackground(console, config);
        MenuBar(console, config, mainMenu);
        measured = {measuring.moveBytes, measuring.before, measuring.after};
    });
    if (!ran) return std::nullopt;
    return measured;
}

// The plain program: the two screens by hand, the second the first with the lit label moved.
std::optional<std::string> PlainRightKey(const char* terminalType, const ScreenBuffer& drawn) {
    ScreenBuffer lit = drawn;
    const std::uint8_t normal = CellAt(drawn, 25, 13).attr, chosen = CellAt(drawn, 25, 1).attr;
    for (int col = 1; col <= 6; ++col) CellAt(lit, 25, col).attr = normal;
    for (int col = 13; col <= 19; ++col) CellAt(lit, 25, col).attr = chosen;
    lit.col = 20;   // where printing the label leaves the cursor
    std::string bytes;
    bool ran = OnTerminal(terminalType, [&](TerminalBackend& terminal, int master) {
        terminal.Present(drawn);
        Drain(master);
        terminal.Present(lit);
        bytes = Drain(master);
    });
    if (!ran) return std::nullopt;
    return bytes;
}

// ---- the floor

std::string Capability(const char* name) {
    const char* value = tigetstr(const_cast<char*>(name));
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return value;
}

std::string WithParameters(const std::string& capability, long a, long b = 0) {
    if (capability.empty()) return {};
    const char* value = tiparm(capability.c_str(), a, b);
    return value == nullptr ? std::string() : std::string(value);
}

struct TerminalCaps {
    std::string cup, hpa, cuf, cub, cuf1, cub1, cr, setaf, setab, bold;
    int colors = 8;
};

// The shortest way from column `from` to column `to` of one row (0-based), or to another row.
std::size_t MoveBytes(const TerminalCaps& caps, int fromRow, int fromCol, int toRow, int toCol) {
    std::size_t best = WithParameters(caps.cup, toRow, toCol).size();
    if (best == 0) best = 1000;
    if (fromRow != toRow) return best;
    if (fromCol == toCol) return 0;
    auto consider = [&](std::size_t bytes) {
        if (bytes > 0 && bytes < best) best = bytes;
    };
    consider(WithParameters(caps.hpa, toCol).size());
    const int step = toCol - fromCol;
    if (step > 0) {
        consider(WithParameters(caps.cuf, step).size());
        if (!caps.cuf1.empty()) consider(caps.cuf1.size() * static_cast<std::size_t>(step));
    } else {
        consider(WithParameters(caps.cub, -step).size());
        if (!caps.cub1.empty()) consider(caps.cub1.size() * static_cast<std::size_t>(-step));
    }
    if (!caps.cr.empty()) {
        if (toCol == 0) consider(caps.cr.size());
        else consider(caps.cr.size() + WithParameters(caps.cuf, toCol).size());
    }
    return best;
}

// The colours curses gives a PC attribute: the PC's colours in curses' numbering, a bright
// foreground as a colour of its own where there are 16, else as bold.
struct Colours {
    int foreground = -1, background = -1;   // -1: the terminal's own
    bool bold = false;
    bool operator==(const Colours&) const = default;
};

Colours ColoursOf(const TerminalCaps& caps, std::uint8_t attr) {
    constexpr std::array<int, 8> cursesOfPc{COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                            COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
    const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
    Colours colours{cursesOfPc[static_cast<std::size_t>(fg & 7)], cursesOfPc[static_cast<std::size_t>(bg)], false};
    if (fg & 8) {
        if (caps.colors >= 16) colours.foreground += 8;
        else colours.bold = true;
    }
    return colours;
}

std::size_t ColourBytes(const TerminalCaps& caps, const Colours& from, const Colours& to) {
    std::size_t bytes = 0;
    if (to.bold != from.bold) bytes += to.bold ? caps.bold.size() : 1000;   // bold is only ever added here
    if (to.foreground != from.foreground) bytes += WithParameters(caps.setaf, to.foreground).size();
    if (to.background != from.background) bytes += WithParameters(caps.setab, to.background).size();
    return bytes;
}

std::size_t GlyphBytes(std::uint8_t ch) { return ch >= 32 && ch < 127 ? 1 : EncodeUtf8(Cp437ToUnicode(ch)).size(); }

// The least bytes from `before` (the cursor where it left it, the terminal's own colours set,
// as curses leaves them after an update) to `after`; nullopt when the terminal type is unknown.
std::optional<std::size_t> FloorBytes(const char* terminalType, const ScreenBuffer& before, const ScreenBuffer& after) {
    int failed = 0;
    int devNull = ::open("/dev/null", O_WRONLY);
    TERMINAL* previous = cur_term;
    if (setupterm(const_cast<char*>(terminalType), devNull, &failed) != OK) {
        ::close(devNull);
        return std::nullopt;
    }
    TerminalCaps caps{Capability("cup"),  Capability("hpa"),   Capability("cuf"),   Capability("cub"),
                      Capability("cuf1"), Capability("cub1"),  Capability("cr"),    Capability("setaf"),
                      Capability("setab"), Capability("bold"), tigetnum(const_cast<char*>("colors"))};
    std::size_t bytes = 0;
    int row = before.row - 1, col = before.col - 1;
    Colours current;
    for (int r = 1; r <= screenRows; ++r) {
        for (int c = 1; c <= screenColumns; ++c) {
            const Cell& wanted = CellAt(after, r, c);
            if (CellAt(before, r, c) == wanted) continue;
            // Reached by a move, or on the same row by writing again the cells on the way.
            const Colours colours = ColoursOf(caps, wanted.attr);
            std::size_t cost = MoveBytes(caps, row, col, r - 1, c - 1) + ColourBytes(caps, current, colours);
            if (row == r - 1 && col < c - 1) {
                std::size_t again = 0;
                Colours passing = current;
                for (int k = col + 1; k < c; ++k) {
                    const Colours cell = ColoursOf(caps, CellAt(after, r, k).attr);
                    again += ColourBytes(caps, passing, cell) + GlyphBytes(CellAt(after, r, k).ch);
                    passing = cell;
                }
                cost = std::min(cost, again + ColourBytes(caps, passing, colours));
            }
            bytes += cost + GlyphBytes(wanted.ch);
            current = colours;
            row = r - 1;
            col = c;   // the cursor moves on past the cell written
        }
    }
    del_curterm(cur_term);
    set_curterm(previous);
    ::close(devNull);
    return bytes;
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
    std::printf("Bytes written to the terminal for one Right key on the main menu bar (target < %zu)\n", byteTarget);
    for (const char* type : types) {
        std::optional<Measured> measured = MeasureRightKey(type);
        if (!measured) {
            std::printf("  %-16s  not known to curses, skipped\n", type);
            continue;
        }
        std::optional<std::string> plain = PlainRightKey(type, measured->before);
        std::optional<std::size_t> floor = FloorBytes(type, measured->before, measured->after);
        if (!plain || !floor || plain->empty() || *floor == 0) {
            std::printf("  %-16s  the plain program or the floor could not be measured\n", type);
            allPass = false;
            continue;
        }
        const std::size_t bytes = measured->bytes.size();
        const bool pass = bytes < byteTarget;
        allPass = allPass && pass;
        std::printf("  %-16s menu bar %4zu bytes  target < %zu: %s   %s\n", type, bytes, byteTarget, pass ? "PASS" : "FAIL",
                    Printable(measured->bytes).c_str());
        std::printf("  %-16s plain    %4zu bytes                   %s\n", "", plain->size(), Printable(*plain).c_str());
        std::printf("  %-16s floor    %4zu bytes\n", "", *floor);
        bench::PrintRatio("menu bar / plain", static_cast<double>(bytes) / static_cast<double>(plain->size()), 0);
        bench::PrintRatio("menu bar / floor", static_cast<double>(bytes) / static_cast<double>(*floor), 0,
                          "the reset curses sends after each update, colours sent whole");
    }
    std::printf("%s\n", allPass ? "PASS" : "FAIL");
    return allPass ? 0 : 1;
}
