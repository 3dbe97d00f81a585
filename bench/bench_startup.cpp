// Start-up time on a full league (5 leagues, 150 teams, a pool of 32,767 players): from launch to
// the main menu bar, and the organizer's peak memory.
//
//   bench_startup [path/to/organizer] [runs]
//
// The real binary runs in a pseudo-terminal; Return is typed once the title screen is up, and
// the clock stops when the menu bar's last label has arrived. The same start-up is also timed
// in-process on a scripted console, which leaves out the process launch and the terminal.
// The floor is a plain program launched the same way that writes the bytes the organizer sent
// to the terminal, the title screen, then on Return the main screen, and reads no file: what
// launching a process and drawing those screens cost at the least.
//
//   bench_startup --replay TITLE MENU    that plain program (run by the benchmark itself)
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/full_league.h"
#include "platform/printer.h"
#include "platform/program_end.h"
#include "platform/scripted_console.h"
#include "shell/organizer.h"
#include "shell/startup.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double targetMs = 20.0;
constexpr long targetPeakKb = 6 * 1024;
constexpr auto phaseTimeout = std::chrono::seconds(10);
constexpr const char* rightKey = "\x1bOC";   // xterm's Right in keypad mode, which curses turns on

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Reads from the terminal until the text has arrived in what came after `from`.
bool ReadUntil(int master, std::string& output, std::size_t from, const std::string& text) {
    auto deadline = Clock::now() + phaseTimeout;
    char chunk[8192];
    while (output.find(text, from) == std::string::npos) {
        int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        pollfd fd{master, POLLIN, 0};
        if (left <= 0 || poll(&fd, 1, left) <= 0) return false;
        ssize_t got = read(master, chunk, sizeof chunk);
        if (got <= 0) return false;
        output.append(chunk, static_cast<std::size_t>(got));
    }
    return true;
}

// Reads until the terminal has been quiet for a moment; with needNew, only after something new.
bool ReadUntilQuiet(int master, std::string& output, bool needNew) {
    std::size_t before = output.size();
    char chunk[8192];
    for (;;) {
        pollfd fd{master, POLLIN, 0};
        bool waiting = needNew && output.size() == before;
        int timeout = waiting ? static_cast<int>(std::chrono::milliseconds(phaseTimeout).count()) : 30;
        if (poll(&fd, 1, timeout) <= 0) return !waiting;
        ssize_t got = read(master, chunk, sizeof chunk);
        if (got <= 0) return false;
        output.append(chunk, static_cast<std::size_t>(got));
    }
}

void Type(int master, const std::string& keys) {
    if (write(master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) std::perror("write");
}

struct LaunchTiming {
    double toTitle = 0;   // launch until the title screen is complete
    double toMenu = 0;    // Return on the title until the menu bar is complete
    long peakKb = 0;      // the organizer's ru_maxrss
    std::string titleBytes, menuBytes;   // what the terminal was sent in the two phases
};

constexpr const char* titlePrompt = "<<<Press [RETURN] to Continue>>>";

// A child on a new pseudo-terminal of 25 rows of 80 that runs `run`, which must not return.
template <class Run>
pid_t LaunchOnTerminal(int& master, Run run) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child == 0) run();
    return child;
}

struct Ended {
    int exitStatus = -1;   // -1: it did not exit by itself
    long peakKb = 0;
};

// Reads the terminal until the child closes it, then collects the child.
Ended AwaitEnd(pid_t child, int master) {
    std::string rest;
    ReadUntil(master, rest, 0, "\x01never");
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    close(master);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss};
}

// The floor's launch: the same pseudo-terminal, the same two phases, the recorded bytes.
std::optional<LaunchTiming> TimeOneReplay(const fs::path& self, const fs::path& titleFile, const fs::path& menuFile) {
    int master = -1;
    Clock::time_point launched = Clock::now();
    pid_t child = LaunchOnTerminal(master, [&] {
        execl(self.c_str(), "bench_startup", "--replay", titleFile.c_str(), menuFile.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    });
    if (child < 0) return std::nullopt;
    std::optional<LaunchTiming> timing;
    std::string output;
    if (ReadUntil(master, output, 0, titlePrompt)) {
        Clock::time_point title = Clock::now();
        std::size_t mark = output.size();
        Type(master, "\r");
        if (ReadUntil(master, output, mark, "Exit")) timing = LaunchTiming{Ms(title - launched), Ms(Clock::now() - title), 0, {}, {}};
    }
    if (!timing) kill(child, SIGTERM);
    Ended ended = AwaitEnd(child, master);
    if (ended.exitStatus != 0) return std::nullopt;
    if (timing) timing->peakKb = ended.peakKb;
    return timing;
}

// The floor program: the title bytes, a line of input (the Return, as the terminal's line
// discipline hands it over), the menu bytes.
int Replay(const char* titleFile, const char* menuFile) {
    auto send = [](const char* file) {
        std::FILE* in = std::fopen(file, "rb");
        if (in == nullptr) return false;
        char chunk[8192];
        std::size_t got = 0;
        bool ok = true;
        while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) ok = ok && write(1, chunk, got) == static_cast<ssize_t>(got);
        std::fclose(in);
        return ok;
    };
    if (!send(titleFile)) return 1;
    char key = 0;
    if (read(0, &key, 1) != 1) return 1;
    return send(menuFile) ? 0 : 1;
}

std::optional<LaunchTiming> TimeOneLaunch(const fs::path& organizer, const fs::path& startDir) {
    int master = -1;
    Clock::time_point launched = Clock::now();
    pid_t child = LaunchOnTerminal(master, [&] {
        if (chdir(startDir.c_str()) != 0) _exit(126);
        execl(organizer.c_str(), "organizer", static_cast<char*>(nullptr));
        _exit(127);
    });
    if (child < 0) return std::nullopt;
    std::optional<LaunchTiming> timing;
    std::string output;
    if (ReadUntil(master, output, 0, titlePrompt)) {
        Clock::time_point title = Clock::now();
        std::size_t mark = output.size();
        Type(master, "\r");
        // The background names the menus too; only the bar itself has "Exit".
        if (ReadUntil(master, output, mark, "Exit")) {
            timing = LaunchTiming{Ms(title - launched), Ms(Clock::now() - title), 0, {}, {}};
            timing->titleBytes = output.substr(0, mark);
            timing->menuBytes = output.substr(mark);
            if (output.find("City 30", mark) == std::string::npos) {
                std::fprintf(stderr, "the main screen does not show the full league\n");
                timing.reset();
            }
            // Each move must be drawn before the next key: the bar empties the type-ahead buffer.
            ReadUntilQuiet(master, output, false);
            for (int move = 1; move <= 5 && timing; ++move) {
                Type(master, rightKey);
                if (!ReadUntilQuiet(master, output, true)) timing.reset();
            }
            Type(master, "\r");
        }
    }
    if (!timing) {
        std::fprintf(stderr, "the menu bar did not come up; the terminal was last sent:\n%s\n",
                     output.substr(output.size() > 2000 ? output.size() - 2000 : 0).c_str());
        kill(child, SIGTERM);
    }
    Ended ended = AwaitEnd(child, master);
    if (timing) timing->peakKb = ended.peakKb;
    if (ended.exitStatus != 0) {
        std::fprintf(stderr, "organizer ended with status %d\n", ended.exitStatus);
        return std::nullopt;
    }
    return timing;
}

struct MainMenuReached {};

// Stops the run at the first key wait that has the main menu bar on the screen.
struct StopAtMainMenu : ScriptedBackend {
    ScreenBuffer reached;
    Key WaitKey(const ScreenBuffer& screen) override {
        if (TextAt(screen, 25, 1, 6) == "Change" && TextAt(screen, 25, 61, 4) == "Exit") {
            reached = screen;
            throw MainMenuReached{};
        }
        return ScriptedBackend::WaitKey(screen);
    }
};

// The timing only counts if the program really read the full league: league 1 and its first
// and last teams are on the main screen.
bool ShowsFullLeague(const ScreenBuffer& screen) {
    return TextAt(screen, 8, 21, 8) == "League 1" && TextAt(screen, 8, 35, 6) == "City 1" &&
           TextAt(screen, 22, 49, 7) == "City 30";
}

std::optional<double> TimeInProcess(const fs::path& startDir) {
    Clock::time_point start = Clock::now();
    DosFiles files = DosFilesFromEnvironment(startDir);
    Printer printer = PrinterFromEnvironment(startDir);
    StopAtMainMenu backend;
    backend.Type(keyReturn);   // the title screen
    Console console{{}, backend};
    Organizer app{console, files, printer};
    try {
        RunOrganizer(app);
    } catch (const MainMenuReached&) {
        double ms = Ms(Clock::now() - start);
        if (ShowsFullLeague(backend.reached)) return ms;
        std::fprintf(stderr, "the main screen does not show the full league:\n");
        for (int row = 1; row <= screenRows; ++row) std::fprintf(stderr, "%s\n", RowText(backend.reached, row).c_str());
    } catch (const ProgramEnd& end) {
        for (const std::string& line : end.report) std::fprintf(stderr, "%s\n", line.c_str());
    } catch (const ScriptExhausted&) {
        std::fprintf(stderr, "the main menu bar never came up\n");
    }
    return std::nullopt;
}

struct Summary {
    double min = 0;
    double median = 0;
};

Summary Summarize(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2]};
}

fs::path OrganizerPath(int argc, char** argv) {
    if (argc > 1) return fs::absolute(argv[1]);
    return fs::absolute(fs::path(argv[0])).parent_path().parent_path() / "organizer";
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) return;
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--replay") return Replay(argv[2], argv[3]);
    fs::path organizer = OrganizerPath(argc, argv);
    int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    if (!fs::exists(organizer)) {
        std::fprintf(stderr, "bench_startup: no organizer at %s\n", organizer.c_str());
        return 2;
    }
    std::string pattern = (fs::temp_directory_path() / "hxl-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 2;
    fs::path startDir = pattern;
    bench::WriteFullDataSet(startDir, organizer.parent_path() / "files");
    setenv("HXL_DRIVE_C", (startDir / "C").c_str(), 1);
    setenv("HXL_PRINTER", (startDir / "LPT1.TXT").c_str(), 1);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("LINES");
    unsetenv("COLUMNS");

    std::vector<double> total, title, menu, inProcess, floor;
    long peakKb = 0, floorPeakKb = 0;
    const fs::path self = fs::absolute(argv[0]);
    const fs::path titleFile = startDir / "title.bytes", menuFile = startDir / "menu.bytes";
    for (int run = 0; run < runs; ++run) {
        std::optional<LaunchTiming> timing = TimeOneLaunch(organizer, startDir);
        if (!timing) {
            std::fprintf(stderr, "bench_startup: run %d failed\n", run + 1);
            fs::remove_all(startDir);
            return 1;
        }
        title.push_back(timing->toTitle);
        menu.push_back(timing->toMenu);
        total.push_back(timing->toTitle + timing->toMenu);
        peakKb = std::max(peakKb, timing->peakKb);
        if (std::optional<double> ms = TimeInProcess(startDir)) inProcess.push_back(*ms);
        WriteBytes(titleFile, timing->titleBytes);
        WriteBytes(menuFile, timing->menuBytes);
        if (std::optional<LaunchTiming> plain = TimeOneReplay(self, titleFile, menuFile)) {
            floor.push_back(plain->toTitle + plain->toMenu);
            floorPeakKb = std::max(floorPeakKb, plain->peakKb);
        }
    }
    fs::remove_all(startDir);

    Summary t = Summarize(total);
    Summary a = Summarize(title);
    Summary b = Summarize(menu);
    std::printf("Start-up on a full league (5 leagues, 150 teams, %d players on rosters, a pool of %d), %d runs, "
                "min / median:\n",
                bench::fullPlayerCount, bench::fullPoolCount, runs);
    std::printf("  launch to title screen         %7.2f / %7.2f ms\n", a.min, a.median);
    std::printf("  title Return to main menu bar  %7.2f / %7.2f ms\n", b.min, b.median);
    std::printf("  launch to main menu bar        %7.2f / %7.2f ms   target < %.0f ms: %s\n", t.min, t.median,
                targetMs, t.median < targetMs ? "PASS" : "FAIL");
    if (!inProcess.empty()) {
        Summary p = Summarize(inProcess);
        std::printf("  in-process, scripted console   %7.2f / %7.2f ms\n", p.min, p.median);
    }
    if (!floor.empty()) {
        Summary f = Summarize(floor);
        std::printf("  floor, the same bytes replayed %7.2f / %7.2f ms   peak %ld KB\n", f.min, f.median, floorPeakKb);
        std::printf("  ratio start-up / floor         %7.2fx (launch, curses and the league's files)\n",
                    t.median / f.median);
    } else {
        std::fprintf(stderr, "bench_startup: the floor program did not run\n");
    }
    const bool timeOk = t.median < targetMs, memoryOk = peakKb < targetPeakKb;
    std::printf("  peak memory (ru_maxrss)        %7ld KB         target < %ld KB: %s\n", peakKb, targetPeakKb,
                memoryOk ? "PASS" : "FAIL");
    std::printf("%s\n", timeOk && memoryOk ? "PASS" : "FAIL");
    return timeOk && memoryOk ? 0 : 1;
}
