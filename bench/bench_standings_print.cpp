// Printed standings of a 30-team league (3 divisions of 10): "Stand", "League", "Printer" on a
// scripted console, the printer a file in a temporary folder.
//
//   bench_standings_print [runs]
//   bench_standings_print --report DIR   one report in DIR (--plain DIR, --floor DIR: the others)
//
// Each run is a child process of its own. The report goes through the standings menu as the
// user does ("League", "Printer", then "Done") and is timed from the menu to its return:
// division and team reads, ranking, formatting and the printer's writes (a page at a time).
// Beside it, in turn:
//   - a plain program that makes the report's calls with raw POSIX calls: the data folder looked
//     up, the division file opened by the folder's handle and its records read, the printer
//     file opened for appending as the printer opens it, TEAM.DAT opened, read and closed for
//     every team, and the printout written as the printer sends it, a page (up to each form
//     feed) at a time;
//   - a least-work floor: TEAM.DAT opened once and the 30 records read in one pread, the
//     printout written in one write.
// Their printout is the report's, read from DIR/EXPECTED.TXT before the clock starts. Target:
// within 2x of the plain program (medians); the ratio to the floor is reported.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_figures.h"
#include "bench/child_run.h"
#include "bench/page_writes.h"
#include "bench/report_child.h"
#include "bench/full_league.h"
#include "data/league_file.h"
#include "data/team_file.h"
#include "platform/dos_files.h"
#include "platform/printer.h"
#include "platform/scripted_console.h"
#include "reports/standings.h"
#include "shell/organizer.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double targetRatio = 2.0;
constexpr int divisions = 3;
constexpr int teamsPerDivision = 10;
const std::string dataPath = "C:\\DATA\\";

// One league of three divisions; team t has a league record that spreads the standings out.
void WriteLeague(DosFiles& files) {
    bench::WriteBenchLeague(files, dataPath, divisions, teamsPerDivision, [](int team, TeamArrays& arrays) {
        arrays.teamText = {"", "City " + std::to_string(team), "C" + std::to_string(team), "Team " + std::to_string(team)};
        int wins = (team * 7) % 60 + 5;
        int losses = 82 - wins;
        auto group = [&](int n, float value) {
            arrays.teamValues[static_cast<std::size_t>(teamValue::leagueWinLoss + n)] = value;
        };
        group(1, static_cast<float>(wins / 2));
        group(2, static_cast<float>(wins - wins / 2));
        group(3, static_cast<float>(wins));
        group(4, static_cast<float>(losses / 2));
        group(5, static_cast<float>(losses - losses / 2));
        group(6, static_cast<float>(losses));
        group(7, static_cast<float>(wins) / 82.0f);
    });
}

void ScriptOneReport(ScriptedBackend& keys) {
    keys.Type(keyRight);   // "League"
    keys.Type(keyReturn);
    keys.Type(keyRight);   // "Printer"
    keys.Type(keyReturn);
    keys.Type(keyRight);   // "Done"
    keys.Type(keyRight);
    keys.Type(keyReturn);
}

double MsSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// ---- children

// The league loaded as the organizer holds it when the Reports menu is reached; ShowStandings
// timed. Its printout is DIR/LPT1.TXT.
int RunReport(const fs::path& root) {
    return bench::TimeReportChild(root, dataPath, ScriptOneReport, [](Organizer& app) { ShowStandings(app); });
}

std::string ReadAll(const fs::path& file) {
    std::string text;
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) return text;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, in)) > 0;) text.append(chunk, got);
    std::fclose(in);
    return text;
}

// The plain program (least = false) or the floor: the same records read and the same bytes
// written, nothing else. Like the report, both hold the data folder's handle from before (the
// organizer opens it at start-up) and look the folder up once; the plain program opens the
// files by it as the report does.
int RunPlain(const fs::path& root, bool least) {
    const std::string data = (root / "C" / "DATA").string() + "/";
    const std::string printed = ReadAll(root / "EXPECTED.TXT");
    std::array<std::uint8_t, divisionRecordSize> divisionBytes{};
    std::array<std::uint8_t, teamRecordSize * divisions * teamsPerDivision> teamBytes{};
    int folder = ::open(data.c_str(), O_RDONLY | O_CLOEXEC | O_PATH | O_DIRECTORY);
    if (folder < 0) return 2;
    auto start = Clock::now();
    struct stat folderInfo {};
    if (::stat(data.c_str(), &folderInfo) != 0) return 2;
    int fd = ::openat(folder, "DIVISON.DAT", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 2;
    for (int d = 0; d < divisions; ++d)
        if (pread(fd, divisionBytes.data(), divisionRecordSize, static_cast<off_t>(d * divisionRecordSize)) < 0) return 2;
    ::close(fd);
    if (least) {
        fd = ::openat(folder, "TEAM.DAT", O_RDONLY | O_CLOEXEC);
        if (fd < 0 || pread(fd, teamBytes.data(), teamBytes.size(), 0) < 0) return 2;
        ::close(fd);
        int printer = ::open((root / "LPT1.TXT").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
        if (printer < 0 || !bench::WriteAll(printer, printed.data(), printed.size())) return 2;
        ::close(printer);
    } else {
        std::FILE* printer = std::fopen((root / "LPT1.TXT").c_str(), "ab");
        if (printer == nullptr) return 2;
        for (int team = 1; team <= divisions * teamsPerDivision; ++team) {
            fd = ::openat(folder, "TEAM.DAT", O_RDONLY | O_CLOEXEC);
            if (fd < 0 || pread(fd, teamBytes.data(), teamRecordSize, static_cast<off_t>((team - 1) * teamRecordSize)) < 0)
                return 2;
            ::close(fd);
        }
        if (!bench::WriteByPages(fileno(printer), printed)) return 2;
        std::fclose(printer);
    }
    double ms = MsSince(start);
    ::close(folder);
    std::printf("%.3f\n", ms);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--report") return RunReport(fs::absolute(argv[2]));
    if (argc == 3 && std::string(argv[1]) == "--plain") return RunPlain(fs::absolute(argv[2]), false);
    if (argc == 3 && std::string(argv[1]) == "--floor") return RunPlain(fs::absolute(argv[2]), true);
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    std::string pattern = (fs::temp_directory_path() / "hxl-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 2;
    fs::path root = pattern;
    fs::create_directories(root / "C" / "DATA");
    {
        DosFiles files = DosFilesForTest(root);
        WriteLeague(files);
    }
    const fs::path self = fs::canonical("/proc/self/exe");
    auto fail = [&root](const std::string& why) {
        std::printf("FAIL: %s\n", why.c_str());
        fs::remove_all(root);
        return 1;
    };

    // One report first, to check what it prints and to keep as the others' printout.
    if (!bench::RunChild(self.c_str(), "--report", root)) return fail("the report did not run");
    fs::rename(root / "LPT1.TXT", root / "EXPECTED.TXT");
    const std::string printed = ReadAll(root / "EXPECTED.TXT");
    std::size_t lines = static_cast<std::size_t>(std::count(printed.begin(), printed.end(), '\n'));
    std::size_t expectedLines = divisions * (8 + teamsPerDivision) + 1;
    if (lines != expectedLines || printed.size() < 3 || printed.compare(printed.size() - 3, 3, "\x0C\r\n") != 0)
        return fail("the report printed " + std::to_string(lines) + " lines, expected " + std::to_string(expectedLines) +
                    " ending in a form feed");

    std::vector<bench::TimedProgram> programs{{"--report", "standings (ShowStandings)", {}, {}, {}, 0},
                                              {"--plain", "plain program (same calls)", {}, {}, {}, 0},
                                              {"--floor", "least-work floor", {}, {}, {}, 0}};
    for (int r = 0; r < runs; ++r) {
        for (bench::TimedProgram& program : programs) {
            fs::remove(root / "LPT1.TXT");
            std::optional<bench::ChildResult> result = bench::RunChild(self.c_str(), program.mode.c_str(), root);
            if (!result) return fail("the " + program.label + " did not run");
            if (r == 0 && ReadAll(root / "LPT1.TXT") != printed) return fail("the " + program.label + " printed otherwise");
            bench::AddRun(program, *result);
        }
    }
    fs::remove_all(root);
    const double median = bench::Median(programs[0].ms);
    std::printf("printed standings, %d teams in %d divisions, %zu bytes, %d runs\n", divisions * teamsPerDivision,
                divisions, printed.size(), runs);
    for (const bench::TimedProgram& program : programs) bench::PrintFigures(program);
    bool plainOk = bench::PrintRatio("standings / plain", median / bench::Median(programs[1].ms), targetRatio);
    // The organizer opens TEAM.DAT for each team, as every file operation of it opens and closes
    // its file: the floor's one read is reported, not judged.
    bench::PrintRatio("standings / floor", median / bench::Median(programs[2].ms), 0, "not judged: one open per team is the organizer's rule");
    const bool pass = plainOk;
    std::printf("%s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
