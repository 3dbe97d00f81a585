// Printed leaders and statistics sheets of a full league: 30 teams (6 divisions of 5) with 19
// players each.
//
//   bench_reports_print [runs]
//   bench_reports_print --leaders DIR    one report in DIR (--leaders-plain, --leaders-floor,
//                                        --sheets, --sheets-plain, --sheets-floor: the others)
//   bench_reports_print --write DIR      the league only, to profile with
//
// Two reports, each run in a child process of its own through its menus on a scripted console as
// the user does, the printer a file, and timed from the menu to its return:
//   - "Leaders", "Actual", "Printer": every team and roster read, the eight lists compiled and
//     ranked, the page printed;
//   - "Player", "League", "All", "Printer": the 30 statistics sheets printed.
// Beside each, in turn:
//   - a plain program that makes the report's calls with raw POSIX calls: the data folder looked
//     up once; for every team it opens TEAM.DAT by the folder's handle, reads the record and
//     closes it, opens PLAYERS.DAT, reads the 19 players and closes it; it opens the printer
//     file for appending as the printer opens it (the leaders after all reads, the sheets
//     before them) and writes the bytes the report printed a page (up to each form feed) at a
//     time, as the printer sends them (the sheets a team's page after its reads);
//   - a least-work floor: each file opened once, the 30 teams and the 570 players read in one
//     pread each, the printout written from one buffer in pieces of 64 KiB.
// Their printout is the report's, read from DIR/EXPECTED.TXT before the clock starts. Targets:
// each report under 20 ms, and at most 2x its plain program (medians); the ratio to the floor
// is reported.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
#include "data/player_file.h"
#include "data/team_file.h"
#include "platform/dos_files.h"
#include "platform/printer.h"
#include "platform/scripted_console.h"
#include "reports/leaders.h"
#include "reports/player_stats.h"
#include "shell/organizer.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double targetMs = 20.0;
constexpr double targetRatio = 2.0;
constexpr int divisions = 6;
constexpr int teamsPerDivision = 5;
constexpr int teams = divisions * teamsPerDivision;
const std::string dataPath = "C:\\DATA\\";

// A season line that differs from player to player, so that the lists fill and re-rank.
void SetBlock(PlayerArrays& p, int base, int n, int games) {
    auto set = [&](int pos, float v) { p.values[static_cast<std::size_t>(base + pos)] = v; };
    const float g = static_cast<float>(games);
    const float fgm = static_cast<float>(200 + (n * 37) % 500), fga = fgm * 2.1f + static_cast<float>(n % 50);
    const float tpm = static_cast<float>((n * 13) % 120), tpa = tpm * 2.6f + 5;
    const float ftm = static_cast<float>(100 + (n * 29) % 300), fta = ftm * 1.2f + 3;
    const float reb = static_cast<float>(150 + (n * 53) % 900), ast = static_cast<float>(50 + (n * 41) % 600);
    const float stl = static_cast<float>(20 + (n * 17) % 180), blk = static_cast<float>((n * 23) % 200);
    const float pts = 2 * fgm + tpm + ftm;
    set(statPos::games, g);
    set(statPos::minutes, g * 30);
    set(statPos::fieldGoalsMade, fgm);
    set(statPos::fieldGoalsAttempted, fga);
    set(statPos::fieldGoalPct, fgm / fga);
    set(statPos::threePointersMade, tpm);
    set(statPos::threePointersAttempted, tpa);
    set(statPos::threePointPct, tpm / tpa);
    set(statPos::freeThrowsMade, ftm);
    set(statPos::freeThrowsAttempted, fta);
    set(statPos::freeThrowPct, ftm / fta);
    set(statPos::offensiveRebounds, reb / 3);
    set(statPos::defensiveRebounds, reb - reb / 3);
    set(statPos::totalRebounds, reb);
    set(statPos::totalReboundAvg, reb / g);
    set(statPos::assists, ast);
    set(statPos::assistAvg, ast / g);
    set(statPos::steals, stl);
    set(statPos::stealAvg, stl / g);
    set(statPos::blocks, blk);
    set(statPos::blockAvg, blk / g);
    set(statPos::points, pts);
    set(statPos::pointsAvg, pts / g);
    set(statPos::highGame, 30 + static_cast<float>(n % 25));
}

void WriteLeague(DosFiles& files) {
    bench::WriteBenchLeague(files, dataPath, divisions, teamsPerDivision, [&files](int team, TeamArrays& arrays) {
        arrays.teamText = {"", "City " + std::to_string(team), "C" + std::to_string(team % 100),
                           "Team " + std::to_string(team)};
        arrays.teamValues[teamValue::offenseGames] = 82;
        arrays.teamValues[teamValue::defenseGames] = 82;
        for (int f = 1; f <= 19; ++f) {
            // Fields 3, 6 and 9 are percentages.
            bool pct = f == 3 || f == 6 || f == 9;
            arrays.teamValues[static_cast<std::size_t>(teamValue::offenseGames + f)] =
                pct ? 0.45f : static_cast<float>(100 + team + f);
            arrays.teamValues[static_cast<std::size_t>(teamValue::defenseGames + f)] =
                pct ? 0.43f : static_cast<float>(90 + team + f);
        }
        for (int p = 1; p <= rosterSlots; ++p) {
            int record = (team - 1) * rosterSlots + p;
            arrays.teamValues[static_cast<std::size_t>(teamValue::rosterBase + p)] = static_cast<float>(record);
            PlayerArrays player;
            player.text.fill("5 ");
            player.text[playerText::firstName] = "First";
            player.text[playerText::lastName] = "Player" + std::to_string(record);
            player.values[playerValue::onRoster] = 1;
            SetBlock(player, playerValue::actualBase, record, 60 + record % 23);
            SetBlock(player, playerValue::leagueBase, record * 7, 60 + (record * 3) % 23);
            SavePlayer(files, dataPath, player, record);
        }
    });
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

double MsSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

bool PlainRead(int fd, long recordNo, std::size_t length, std::vector<unsigned char>& buffer) {
    return pread(fd, buffer.data(), length, static_cast<off_t>((recordNo - 1) * static_cast<long>(length))) >= 0;
}

// The file operations of one report, and its output, without the program around them: the data
// folder looked up once and each file opened by its handle (held from before, as the organizer
// holds it from start-up). The leaders read everything and then print their page; the sheets
// open the printer first and print each team's page after its reads.
bool PlainReport(int folder, const std::string& data, const fs::path& printerFile, const std::string& printed,
                 bool pagePerTeam) {
    std::vector<unsigned char> buffer(playerRecordSize);
    std::FILE* out = pagePerTeam ? std::fopen(printerFile.c_str(), "ab") : nullptr;
    if (pagePerTeam && out == nullptr) return false;
    struct stat folderInfo {};
    if (::stat(data.c_str(), &folderInfo) != 0) return false;
    std::size_t at = 0;
    for (int t = 1; t <= teams; ++t) {
        int fd = openat(folder, "TEAM.DAT", O_RDONLY | O_CLOEXEC);
        if (fd < 0 || !PlainRead(fd, t, teamRecordSize, buffer)) return false;
        close(fd);
        fd = openat(folder, "PLAYERS.DAT", O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        for (int p = 1; p <= rosterSlots; ++p)
            if (!PlainRead(fd, (t - 1) * rosterSlots + p, playerRecordSize, buffer)) return false;
        close(fd);
        if (pagePerTeam) {
            std::size_t feed = printed.find('\x0C', at);
            std::size_t end = feed == std::string::npos ? printed.size() : std::min(printed.size(), feed + 3);
            if (!bench::WriteAll(fileno(out), printed.data() + at, end - at)) return false;
            at = end;
        }
    }
    if (!pagePerTeam) out = std::fopen(printerFile.c_str(), "ab");
    if (out == nullptr || !bench::WriteByPages(fileno(out), printed.substr(at))) return false;
    std::fclose(out);
    return true;
}

constexpr std::size_t floorPiece = 64 * 1024;

// The least the report's work needs: each file read once, the printout in pieces of 64 KiB.
bool FloorReport(int folder, const fs::path& printerFile, const std::string& printed) {
    std::vector<unsigned char> buffer(playerRecordSize * teams * rosterSlots);
    int fd = openat(folder, "TEAM.DAT", O_RDONLY | O_CLOEXEC);
    if (fd < 0 || pread(fd, buffer.data(), teamRecordSize * teams, 0) < 0) return false;
    close(fd);
    fd = openat(folder, "PLAYERS.DAT", O_RDONLY | O_CLOEXEC);
    if (fd < 0 || pread(fd, buffer.data(), buffer.size(), 0) < 0) return false;
    close(fd);
    int out = open(printerFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (out < 0) return false;
    for (std::size_t at = 0; at < printed.size(); at += floorPiece)
        if (!bench::WriteAll(out, printed.data() + at, std::min(floorPiece, printed.size() - at))) return false;
    close(out);
    return true;
}

struct Bench {
    const char* name;
    const char* mode;               // the report's child mode; -plain and -floor follow it
    bool pagePerTeam;               // the printer opened first and each team's page sent after its reads
    std::vector<int> menuItems;     // the keys of one report: the item chosen on each menu bar
    void (*report)(Organizer&);
    int formFeeds;                  // what a correct printout holds
};

const std::vector<Bench>& Benches() {
    static const std::vector<Bench> benches{
        {"leaders, actual statistics", "--leaders", false, {1, 2, 3}, ShowLeaders, 1},
        {"statistics sheets, all 30 teams", "--sheets", true, {2, 2, 2, 3}, ShowPlayerStats, teams},
    };
    return benches;
}

// ---- children

int RunReport(const Bench& bench, const fs::path& root) {
    auto typeKeys = [&bench](ScriptedBackend& keys) {
        for (int item : bench.menuItems) {
            for (int i = 1; i < item; ++i) keys.Type(keyRight);
            keys.Type(keyReturn);
        }
    };
    return bench::TimeReportChild(root, dataPath, typeKeys, bench.report);
}

int RunPlain(const Bench& bench, const fs::path& root, bool least) {
    const std::string printed = ReadAll(root / "EXPECTED.TXT");
    const std::string data = (root / "C" / "DATA").string() + "/";
    const fs::path printerFile = root / "LPT1.TXT";
    int folder = open(data.c_str(), O_RDONLY | O_CLOEXEC | O_PATH | O_DIRECTORY);
    if (folder < 0) return 1;
    auto start = Clock::now();
    bool done = least ? FloorReport(folder, printerFile, printed)
                      : PlainReport(folder, data, printerFile, printed, bench.pagePerTeam);
    double ms = MsSince(start);
    close(folder);
    if (!done) return 1;
    std::printf("%.3f\n", ms);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3) {
        const std::string mode = argv[1];
        if (mode == "--write") {
            fs::create_directories(fs::path(argv[2]) / "C" / "DATA");
            DosFiles files = DosFilesForTest(argv[2]);
            WriteLeague(files);
            return 0;
        }
        for (const Bench& bench : Benches()) {
            if (mode == bench.mode) return RunReport(bench, fs::absolute(argv[2]));
            if (mode == std::string(bench.mode) + "-plain") return RunPlain(bench, fs::absolute(argv[2]), false);
            if (mode == std::string(bench.mode) + "-floor") return RunPlain(bench, fs::absolute(argv[2]), true);
        }
    }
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

    bool allPass = true;
    for (const Bench& bench : Benches()) {
        // One report first, to check what it prints and to keep as the others' printout.
        fs::remove(root / "LPT1.TXT");
        if (!bench::RunChild(self.c_str(), bench.mode, root)) return fail(std::string(bench.name) + " did not run");
        fs::rename(root / "LPT1.TXT", root / "EXPECTED.TXT");
        const std::string printed = ReadAll(root / "EXPECTED.TXT");
        int formFeeds = static_cast<int>(std::count(printed.begin(), printed.end(), '\x0C'));
        if (formFeeds != bench.formFeeds)
            return fail(std::string(bench.name) + " printed " + std::to_string(formFeeds) + " form feeds, expected " +
                        std::to_string(bench.formFeeds));
        const std::string mode = bench.mode;
        std::vector<bench::TimedProgram> programs{{mode, "report", {}, {}, {}, 0},
                                                  {mode + "-plain", "plain program (same calls)", {}, {}, {}, 0},
                                                  {mode + "-floor", "least-work floor", {}, {}, {}, 0}};
        for (int r = 0; r < runs; ++r) {
            for (bench::TimedProgram& program : programs) {
                fs::remove(root / "LPT1.TXT");
                std::optional<bench::ChildResult> result = bench::RunChild(self.c_str(), program.mode.c_str(), root);
                if (!result) return fail("the " + program.label + " of " + bench.name + " did not run");
                if (r == 0 && ReadAll(root / "LPT1.TXT") != printed)
                    return fail("the " + program.label + " of " + bench.name + " printed otherwise");
                bench::AddRun(program, *result);
            }
        }
        const double report = bench::Median(programs[0].ms);
        const bool timeOk = report < targetMs;
        std::printf("%s: %zu bytes, %d runs\n", bench.name, printed.size(), runs);
        for (const bench::TimedProgram& program : programs) bench::PrintFigures(program);
        std::printf("  report median %.2f ms   target < %.0f ms: %s\n", report, targetMs, timeOk ? "PASS" : "FAIL");
        bool plainOk = bench::PrintRatio("report / plain", report / bench::Median(programs[1].ms), targetRatio);
        // The organizer opens TEAM.DAT and PLAYERS.DAT for each team, as every file operation of
        // it opens and closes its file: the floor's single reads are reported, not judged.
        bench::PrintRatio("report / floor", report / bench::Median(programs[2].ms), 0,
                          "not judged: one open per team is the organizer's rule");
        allPass = allPass && timeOk && plainOk;
    }
    std::printf("%s\n", allPass ? "PASS" : "FAIL");
    fs::remove_all(root);
    return allPass ? 0 : 1;
}
