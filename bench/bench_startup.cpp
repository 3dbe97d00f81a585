// Start-up time on a full league (5 leagues, 150 teams, a pool of 32,767 players): from launch to
// the main menu bar, and the organizer's peak memory.
//
//   bench_startup [path/to/organizer] [runs]
//
// The real binary runs in a pseudo-terminal; Return is typed once the title screen is up, and
// the clock stops when the menu bar's last label has arrived. The same start-up is also timed
// in-process on a scripted console, which leaves out the process launch and the terminal.
//
// Beside it, launched the same way in turn with it (organizer, plain, floor, organizer, ...):
// - the plain program makes the organizer's calls with nothing of the organizer between them:
//   the same looks for the drive map, the printer and the journal, the same stats, opens (the
//   same flags, the record files relative to a held folder handle) and reads of the same files
//   in the same sizes, and the same screens handed in the same order to the same terminal
//   layer, which sends the same bytes in the same writes (the screens, recorded from the
//   organizer in-process, are read from one file at its start);
// - the floor does the least a start-up needs: it reads the files the main screen is made of
//   (the configuration, the first-run marker, the opening screen, the league, division and
//   team records of the first league, each with one read, the records relative to the held data
//   folder), looks for the journal once, puts the terminal into key-at-a-time mode, and writes
//   the bytes the organizer sent in one write for the title screen and one for the main screen
//   (those bytes read from one file at its start). No terminfo, no record book, no pool size.
//
//   bench_startup --plain DIR | --floor DIR    those programs (run by the benchmark itself)
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_figures.h"
#include "bench/full_league.h"
#include "platform/printer.h"
#include "platform/program_end.h"
#include "platform/scripted_console.h"
#include "platform/terminal_backend.h"
#include "shell/organizer.h"
#include "shell/startup.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double targetMs = 20.0;
constexpr long targetPeakKb = 6 * 1024;
constexpr auto phaseTimeout = std::chrono::seconds(10);
constexpr const char* rightKey = "\x1bOC";   // xterm's Right in keypad mode, which curses turns on
constexpr const char* titlePrompt = "<<<Press [RETURN] to Continue>>>";
constexpr const char* eventsFile = "screens.events";   // the plain program's
constexpr const char* bytesFile = "screens.bytes";     // the floor's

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
    bench::ChildResult end;   // the whole launch, with the child's peak memory and CPU time
    std::string titleBytes, menuBytes;   // what the terminal was sent in the two phases
};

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
    rusage usage{};
};

// Reads the terminal until the child closes it, then collects the child.
Ended AwaitEnd(pid_t child, int master) {
    std::string rest;
    ReadUntil(master, rest, 0, "\x01never");
    int status = 0;
    Ended ended;
    wait4(child, &status, 0, &ended.usage);
    close(master);
    ended.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ended;
}

// One launch of a program in `startDir` on its own terminal: until the title, Return, until the
// menu bar. The organizer then gets five Right keys, each drawn before the next, and Return on
// "Exit"; the plain program and the floor end on the Return.
std::optional<LaunchTiming> TimeOneLaunch(const fs::path& program, const char* mode, const fs::path& startDir) {
    const bool organizer = mode == nullptr;
    int master = -1;
    Clock::time_point launched = Clock::now();
    pid_t child = LaunchOnTerminal(master, [&] {
        if (chdir(startDir.c_str()) != 0) _exit(126);
        if (organizer) execl(program.c_str(), "organizer", static_cast<char*>(nullptr));
        else execl(program.c_str(), "bench_startup", mode, startDir.c_str(), static_cast<char*>(nullptr));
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
            timing = LaunchTiming{Ms(title - launched), Ms(Clock::now() - title), {}, {}, {}};
            timing->titleBytes = output.substr(0, mark);
            if (output.find("City 30", mark) == std::string::npos) {
                std::fprintf(stderr, "the main screen does not show the full league\n");
                timing.reset();
            }
            // Each move must be drawn before the next key: the bar empties the type-ahead buffer.
            ReadUntilQuiet(master, output, false);
            timing->menuBytes = output.substr(mark);
            for (int move = 1; move <= 5 && timing && organizer; ++move) {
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
    if (ended.exitStatus != 0) {
        std::fprintf(stderr, "%s ended with status %d\n", organizer ? "organizer" : mode, ended.exitStatus);
        return std::nullopt;
    }
    if (timing) {
        timing->end = {timing->toTitle + timing->toMenu, ended.usage.ru_maxrss, bench::TimevalMs(ended.usage.ru_utime),
                       bench::TimevalMs(ended.usage.ru_stime)};
    }
    return timing;
}

// ---- what the organizer hands its terminal, recorded in-process

struct MainMenuReached {};

bool AtMainMenu(const ScreenBuffer& screen) {
    return TextAt(screen, 25, 1, 6) == "Change" && TextAt(screen, 25, 61, 4) == "Exit";
}

// The timing only counts if the program really read the full league: league 1 and its first
// and last teams are on the main screen.
bool ShowsFullLeague(const ScreenBuffer& screen) {
    return TextAt(screen, 8, 21, 8) == "League 1" && TextAt(screen, 8, 35, 6) == "City 1" &&
           TextAt(screen, 22, 49, 7) == "City 30";
}

// A call of the organizer on its terminal: a wait for a key, a poll, an update, a discard.
struct ScreenEvent {
    char kind = 'P';   // 'W' wait, 'Q' poll, 'P' present, 'D' discard the type-ahead
    ScreenBuffer screen;
};

// Records each call, and stops the run at the first wait with the main menu bar on the screen.
struct RecordingBackend : ScriptedBackend {
    std::vector<ScreenEvent> events;
    Key WaitKey(const ScreenBuffer& screen) override {
        events.push_back({'W', screen});
        if (AtMainMenu(screen)) throw MainMenuReached{};
        return ScriptedBackend::WaitKey(screen);
    }
    std::optional<Key> PollKey(const ScreenBuffer& screen) override {
        events.push_back({'Q', screen});
        return ScriptedBackend::PollKey(screen);
    }
    void DiscardTypeAhead() override {
        events.push_back({'D', {}});
        ScriptedBackend::DiscardTypeAhead();
    }
    void Present(const ScreenBuffer& screen) override {
        events.push_back({'P', screen});
        ScriptedBackend::Present(screen);
    }
};

// The start-up in-process to the main menu bar: its time, and what it handed the terminal.
std::optional<double> RunInProcess(const fs::path& startDir, std::vector<ScreenEvent>* events) {
    Clock::time_point start = Clock::now();
    DosFiles files = DosFilesFromEnvironment(startDir);
    Printer printer = PrinterFromEnvironment(startDir);
    RecordingBackend backend;
    backend.Type(keyReturn);   // the title screen
    Console console{{}, backend};
    Organizer app{console, files, printer};
    try {
        RunOrganizer(app);
    } catch (const MainMenuReached&) {
        double ms = Ms(Clock::now() - start);
        const ScreenBuffer& reached = backend.events.back().screen;
        if (ShowsFullLeague(reached)) {
            if (events) *events = std::move(backend.events);
            return ms;
        }
        std::fprintf(stderr, "the main screen does not show the full league:\n");
        for (int row = 1; row <= screenRows; ++row) std::fprintf(stderr, "%s\n", RowText(reached, row).c_str());
    } catch (const ProgramEnd& end) {
        for (const std::string& line : end.report) std::fprintf(stderr, "%s\n", line.c_str());
    } catch (const ScriptExhausted&) {
        std::fprintf(stderr, "the main menu bar never came up\n");
    }
    return std::nullopt;
}

bool WriteBytes(const fs::path& file, const std::string& bytes) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && ok;
}

// One open, one read: what the plain program and the floor are handed by the benchmark.
std::optional<std::string> ReadBenchFile(const char* name) {
    int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes(1 << 20, '\0');
    ssize_t got = ::read(fd, bytes.data(), bytes.size());
    ::close(fd);
    if (got <= 0 || static_cast<std::size_t>(got) == bytes.size()) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(got));
    return bytes;
}

// ---- the plain program

bool Exists(const std::string& path) {
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0;
}

// A text file as the organizer reads one: looked for, opened, stated, read to the end in 8 KiB.
bool ReadText(const std::string& path) {
    if (!Exists(path)) return false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info{};
    ::fstat(fd, &info);
    char chunk[8192];
    while (::read(fd, chunk, sizeof chunk) > 0) {
    }
    return ::close(fd) == 0;
}

// Records 1 to count of a record file, each with its own pread, relative to the held folder.
bool ReadRecords(int folder, const char* name, std::size_t size, int count) {
    int fd = ::openat(folder, name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::vector<char> record(size);
    bool ok = true;
    for (int r = 0; r < count && ok; ++r)
        ok = ::pread(fd, record.data(), size, static_cast<off_t>(r) * static_cast<off_t>(size)) == static_cast<ssize_t>(size);
    return ::close(fd) == 0 && ok;
}

// Hands the terminal the organizer's calls from `next` up to and including the one at `last`.
void Replay(TerminalBackend& terminal, const std::vector<ScreenEvent>& events, std::size_t& next, std::size_t last) {
    for (; next <= last && next < events.size(); ++next) {
        const ScreenEvent& event = events[next];
        if (event.kind == 'W') terminal.WaitKey(event.screen);
        else if (event.kind == 'Q') terminal.PollKey(event.screen);
        else if (event.kind == 'D') terminal.DiscardTypeAhead();
        else terminal.Present(event.screen);
    }
}

// The index of the n-th call of that kind (n from 1), or the last call.
std::size_t Nth(const std::vector<ScreenEvent>& events, char kind, int n) {
    for (std::size_t i = 0; i < events.size(); ++i)
        if (events[i].kind == kind && --n == 0) return i;
    return events.size() - 1;
}

int RunPlain() {
    std::optional<std::string> recorded = ReadBenchFile(eventsFile);
    if (!recorded || recorded->size() % sizeof(ScreenEvent) != 0) return 2;
    std::vector<ScreenEvent> events(recorded->size() / sizeof(ScreenEvent));
    std::memcpy(static_cast<void*>(events.data()), recorded->data(), recorded->size());

    // The organizer's set-up: a terminal on both ends, its drive map, the printer program beside it.
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return 1;
    const std::string start = fs::current_path().string() + "/";
    int drives = ::open((start + ".hooplex-drives").c_str(), O_RDONLY);
    if (drives >= 0) ::close(drives);
    std::error_code failed;
    const fs::path self = fs::read_symlink("/proc/self/exe", failed);
    Exists((self.parent_path() / "lpt2pdf").string());
    TerminalBackend terminal;
    StartTerminal(terminal);

    const std::string data = start + "C/DATA/";
    if (!ReadText(start + "CONFIG.HXL")) return 1;
    if (DIR* folder = ::opendir(start.c_str())) {
        while (::readdir(folder) != nullptr) {
        }
        ::closedir(folder);
    }
    // The journal a start-up puts back: looked for as named, then in any case.
    struct stat info{};
    Exists(data + "HOOPLEX.JNL");
    ::stat((start + "C").c_str(), &info);
    ::lstat((start + "C/DATA").c_str(), &info);
    ::stat((start + "C/DATA").c_str(), &info);
    ::lstat((data + "HOOPLEX.JNL").c_str(), &info);
    for (fs::directory_iterator entry(start + "C/DATA", failed), end; !failed && entry != end; entry.increment(failed)) {
    }
    if (::open((data + "HOOPLEX.JNL").c_str(), O_RDONLY | O_CLOEXEC) >= 0) return 1;   // no journal here

    std::size_t next = 0;
    Replay(terminal, events, next, Nth(events, 'W', 1));   // the title screen and its Return
    Replay(terminal, events, next, Nth(events, 'P', 2) - 1);
    if (!ReadText(start + "INIT.HXL")) return 1;
    Replay(terminal, events, next, Nth(events, 'P', 3) - 1);
    if (!ReadText(start + "OPEN.SCN") || !ReadText(data + "PARAM.HXL")) return 1;
    int folder = ::open(data.c_str(), O_RDONLY | O_CLOEXEC | O_PATH | O_DIRECTORY);
    if (folder < 0) return 1;
    ::fstat(folder, &info);
    if (!ReadRecords(folder, "LEAGUE.DAT", leagueRecordSize, maxLeagues)) return 1;
    Replay(terminal, events, next, Nth(events, 'P', 4) - 1);
    if (!ReadRecords(folder, "DIVISON.DAT", divisionRecordSize, bench::divisionsPerLeague) ||
        !ReadRecords(folder, "TEAM.DAT", teamRecordSize, maxTeamsPerLeague))
        return 1;
    Replay(terminal, events, next, Nth(events, 'D', 1) - 1);
    if (!ReadText(data + "RECORDS.HXL")) return 1;
    Replay(terminal, events, next, events.size() - 1);   // the main menu bar, and the Return on it
    StopTerminal(terminal);
    ::close(folder);
    return 0;
}

// ---- the floor

bool ReadOnce(int folder, const char* name, std::size_t bytes) {
    int fd = ::openat(folder, name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::vector<char> buffer(bytes);
    bool ok = ::read(fd, buffer.data(), bytes) > 0;
    return ::close(fd) == 0 && ok;
}

int RunFloor() {
    std::optional<std::string> screens = ReadBenchFile(bytesFile);
    const std::size_t split = screens ? screens->find('\n') : std::string::npos;
    if (split == std::string::npos) return 2;
    const std::size_t titleSize = std::stoul(screens->substr(0, split));
    const char* title = screens->data() + split + 1;
    const char* menu = title + titleSize;
    const std::size_t menuSize = screens->size() - split - 1 - titleSize;

    int start = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (start < 0 || !ReadOnce(start, "CONFIG.HXL", 8192)) return 1;
    int data = ::openat(start, "C/DATA", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (data < 0 || ::openat(data, "HOOPLEX.JNL", O_RDONLY | O_CLOEXEC) >= 0) return 1;   // no journal here
    termios saved{};
    ::tcgetattr(STDIN_FILENO, &saved);
    termios keys = saved;
    keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &keys);
    if (::write(STDOUT_FILENO, title, titleSize) != static_cast<ssize_t>(titleSize)) return 1;
    char key = 0;
    if (::read(STDIN_FILENO, &key, 1) != 1) return 1;
    if (!ReadOnce(start, "INIT.HXL", 8192) || !ReadOnce(start, "OPEN.SCN", 8192) ||
        !ReadOnce(data, "LEAGUE.DAT", leagueRecordSize * maxLeagues) ||
        !ReadOnce(data, "DIVISON.DAT", divisionRecordSize * bench::divisionsPerLeague) ||
        !ReadOnce(data, "TEAM.DAT", teamRecordSize * maxTeamsPerLeague))
        return 1;
    if (::write(STDOUT_FILENO, menu, menuSize) != static_cast<ssize_t>(menuSize)) return 1;
    if (::read(STDIN_FILENO, &key, 1) != 1) return 1;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return 0;
}

fs::path OrganizerPath(int argc, char** argv) {
    if (argc > 1) return fs::absolute(argv[1]);
    return fs::absolute(fs::path(argv[0])).parent_path().parent_path() / "organizer";
}

void Environment(const fs::path& startDir) {
    setenv("HXL_DRIVE_C", (startDir / "C").c_str(), 1);
    setenv("HXL_PRINTER", (startDir / "LPT1.TXT").c_str(), 1);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("LINES");
    unsetenv("COLUMNS");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--plain") return RunPlain();
    if (argc == 3 && std::string_view(argv[1]) == "--floor") return RunFloor();
    fs::path organizer = OrganizerPath(argc, argv);
    int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    if (!fs::exists(organizer)) {
        std::fprintf(stderr, "bench_startup: no organizer at %s\n", organizer.c_str());
        return 2;
    }
    std::string pattern = (fs::temp_directory_path() / "hxl-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 2;
    const fs::path startDir = pattern;
    bench::WriteFullDataSet(startDir, organizer.parent_path() / "files");
    Environment(startDir);
    const fs::path self = fs::canonical("/proc/self/exe");
    auto fail = [&](const char* what) {
        std::fprintf(stderr, "bench_startup: %s\n", what);
        fs::remove_all(startDir);
        return 1;
    };

    // What the plain program and the floor are handed: the organizer's calls on its terminal, and
    // the bytes it sent.
    std::vector<ScreenEvent> events;
    if (!RunInProcess(startDir, &events)) return fail("the start-up does not reach the main menu in-process");
    std::string recorded(events.size() * sizeof(ScreenEvent), '\0');
    std::memcpy(recorded.data(), static_cast<const void*>(events.data()), recorded.size());
    std::optional<LaunchTiming> first = TimeOneLaunch(organizer, nullptr, startDir);
    if (!first || !WriteBytes(startDir / eventsFile, recorded) ||
        !WriteBytes(startDir / bytesFile, std::to_string(first->titleBytes.size()) + "\n" + first->titleBytes + first->menuBytes))
        return fail("the organizer did not start");

    bench::TimedProgram program{"", "organizer", {}, {}, {}, 0}, plain{"--plain", "plain, same calls", {}, {}, {}, 0},
        floor{"--floor", "floor, least calls", {}, {}, {}, 0};
    std::vector<double> title, menu, inProcess;
    std::string plainMenuBytes;
    for (int run = 0; run < runs; ++run) {
        std::optional<LaunchTiming> timing = TimeOneLaunch(organizer, nullptr, startDir);
        if (!timing) return fail("an organizer run failed");
        bench::AddRun(program, timing->end);
        title.push_back(timing->toTitle);
        menu.push_back(timing->toMenu);
        if (std::optional<double> ms = RunInProcess(startDir, nullptr)) inProcess.push_back(*ms);
        for (bench::TimedProgram* other : {&plain, &floor}) {
            std::optional<LaunchTiming> result = TimeOneLaunch(self, other->mode.c_str(), startDir);
            if (!result) return fail("the plain program or the floor failed");
            bench::AddRun(*other, result->end);
            if (other == &plain) plainMenuBytes = result->menuBytes;
        }
    }
    fs::remove_all(startDir);
    // The plain program counts only when it drew what the organizer drew, byte for byte.
    if (plainMenuBytes != first->menuBytes) {
        std::fprintf(stderr, "bench_startup: the plain program sent %zu bytes for the main screen, the organizer %zu\n",
                     plainMenuBytes.size(), first->menuBytes.size());
        return 1;
    }

    std::printf("Start-up on a full league (5 leagues, 150 teams, %d players on rosters, a pool of %d), launch to the "
                "main menu bar, %d runs:\n",
                bench::fullPlayerCount, bench::fullPoolCount, runs);
    bench::PrintFigures(program);
    bench::PrintFigures(plain);
    bench::PrintFigures(floor);
    std::printf("  organizer: launch to title median %.2f ms, title Return to menu bar median %.2f ms, in-process "
                "(scripted console) median %.2f ms\n",
                bench::Median(title), bench::Median(menu), bench::Median(inProcess));
    std::printf("  terminal bytes: title %zu, main screen %zu\n", first->titleBytes.size(), first->menuBytes.size());
    const double median = bench::Median(program.ms);
    bench::PrintRatio("organizer / plain", median / bench::Median(plain.ms), 0, "the organizer's own work");
    bench::PrintRatio("organizer / floor", median / bench::Median(floor.ms), 0, "curses, terminfo and the files read in pieces");
    const bool timeOk = median < targetMs, memoryOk = program.peakKb < targetPeakKb;
    std::printf("  organizer median %7.2f ms        target < %.0f ms: %s\n", median, targetMs, timeOk ? "PASS" : "FAIL");
    std::printf("  organizer peak   %7ld KB        target < %ld KB: %s\n", program.peakKb, targetPeakKb,
                memoryOk ? "PASS" : "FAIL");
    std::printf("%s\n", timeOk && memoryOk ? "PASS" : "FAIL");
    return timeOk && memoryOk ? 0 : 1;
}
