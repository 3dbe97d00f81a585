// Printed leaders and statistics sheets of a full league: 30 teams (6 divisions of 5) with 19
// players each.
//
//   bench_reports_print [runs]
//
// Two reports, each run through its menus on a scripted console as the user does, the printer a
// file in a temporary folder, and timed from the menu to its return:
//   - "Leaders", "Actual", "Printer": every team and roster read, the eight lists compiled and
//     ranked, the page printed;
//   - "Player", "League", "All", "Printer": the 30 statistics sheets printed.
// Beside each, a plain program does the same file operations with raw POSIX calls: for every
// team it opens TEAM.DAT, reads the record and closes it, opens PLAYERS.DAT, reads the 19
// players and closes it; then it appends the bytes the report printed, one write per line, as
// the printer gets them. Targets: each report under 20 ms, and at most 2x its plain program.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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

// The printed bytes as the printer got them: one piece per line end.
std::vector<std::string> Lines(const std::string& printed) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < printed.size()) {
        std::size_t end = printed.find("\r\n", at);
        end = end == std::string::npos ? printed.size() : end + 2;
        lines.push_back(printed.substr(at, end - at));
        at = end;
    }
    return lines;
}

bool PlainRead(int fd, long recordNo, std::size_t length, std::vector<unsigned char>& buffer) {
    return pread(fd, buffer.data(), length, static_cast<off_t>((recordNo - 1) * static_cast<long>(length))) >= 0;
}

// The file operations of one report, and its output, without the program around them.
bool PlainReport(const fs::path& data, const fs::path& printerFile, const std::vector<std::string>& output) {
    std::vector<unsigned char> buffer(playerRecordSize);
    for (int t = 1; t <= teams; ++t) {
        int fd = open((data / "TEAM.DAT").c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0 || !PlainRead(fd, t, teamRecordSize, buffer)) return false;
        close(fd);
        fd = open((data / "PLAYERS.DAT").c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) return false;
        for (int p = 1; p <= rosterSlots; ++p)
            if (!PlainRead(fd, (t - 1) * rosterSlots + p, playerRecordSize, buffer)) return false;
        close(fd);
    }
    int out = open(printerFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (out < 0) return false;
    for (const std::string& line : output)
        if (write(out, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return false;
    close(out);
    return true;
}

double Median(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms.size() % 2 ? ms[ms.size() / 2] : (ms[ms.size() / 2 - 1] + ms[ms.size() / 2]) / 2;
}

struct Bench {
    const char* name;
    std::function<void()> script;   // the keys of one report
    std::function<void()> report;
    int formFeeds;                  // what a correct printout holds
};

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    std::string pattern = (fs::temp_directory_path() / "hxl-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 2;
    fs::path root = pattern;
    fs::path data = root / "C" / "DATA";
    fs::create_directories(data);
    fs::path printerFile = root / "LPT1.TXT";

    DosFiles files = DosFilesForTest(root);
    Printer printer;
    printer.target = printerFile.string();
    ScriptedBackend keys;
    Console console{{}, keys};
    Organizer app{console, files, printer};
    app.config.pathTable[1] = dataPath;
    WriteLeague(files);
    LoadLeagues(files, dataPath, app.leagues);
    LoadDivisions(files, dataPath, app.leagues, 1);
    LoadTeamCityList(files, dataPath, app.leagues, 1);

    auto choose = [&keys](int item) {
        for (int i = 1; i < item; ++i) keys.Type(keyRight);
        keys.Type(keyReturn);
    };
    const std::vector<Bench> benches{
        {"leaders, actual statistics", [&] { choose(1); choose(2); choose(3); }, [&] { ShowLeaders(app); }, 1},
        {"statistics sheets, all 30 teams", [&] { choose(2); choose(2); choose(2); choose(3); },
         [&] { ShowPlayerStats(app); }, teams},
    };

    bool allPass = true;
    for (const Bench& bench : benches) {
        // One report first, to check what it prints and to keep as the plain program's output.
        fs::remove(printerFile);
        bench.script();
        bench.report();
        std::string printed = ReadAll(printerFile);
        int formFeeds = static_cast<int>(std::count(printed.begin(), printed.end(), '\x0C'));
        if (formFeeds != bench.formFeeds || !keys.script.empty()) {
            std::printf("FAIL: %s printed %d form feeds, expected %d\n", bench.name, formFeeds, bench.formFeeds);
            fs::remove_all(root);
            return 1;
        }
        std::vector<std::string> output = Lines(printed);
        std::vector<double> reportMs, plainMs;
        for (int r = 0; r < runs; ++r) {
            fs::remove(printerFile);
            bench.script();
            auto start = Clock::now();
            bench.report();
            reportMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            fs::remove(printerFile);
            start = Clock::now();
            if (!PlainReport(data, printerFile, output)) {
                std::printf("FAIL: the plain program of %s could not do its file operations\n", bench.name);
                fs::remove_all(root);
                return 1;
            }
            plainMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        double report = Median(reportMs), plain = Median(plainMs);
        double ratio = report / plain;
        bool pass = report < targetMs && ratio <= targetRatio;
        allPass = allPass && pass;
        std::printf("%s: %zu bytes, %zu lines, %d runs\n", bench.name, printed.size(), output.size(), runs);
        std::printf("  report  min %.3f ms  median %.3f ms  (target %.0f ms)\n",
                    *std::min_element(reportMs.begin(), reportMs.end()), report, targetMs);
        std::printf("  plain   min %.3f ms  median %.3f ms  ratio %.2fx (target <= %.1fx)\n",
                    *std::min_element(plainMs.begin(), plainMs.end()), plain, ratio, targetRatio);
        std::printf("  %s\n", pass ? "PASS" : "FAIL");
    }
    std::printf("%s\n", allPass ? "PASS" : "FAIL");
    fs::remove_all(root);
    return allPass ? 0 : 1;
}
