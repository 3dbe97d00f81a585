// Printed standings of a 30-team league (3 divisions of 10): "Stand", "League", "Printer" on a
// scripted console, the printer a file in a temporary folder.
//
//   bench_standings_print [runs]
//
// Each run goes through the standings menu as the user does ("League", "Printer", then "Done")
// and is timed from the menu to its return: division and team reads, ranking, formatting and
// one flushed printer write per line. Beside it a plain program makes the same reads with raw
// POSIX calls (the division file once, TEAM.DAT opened, read and closed for every team) and
// writes the same bytes to the printer file, a write a line. Target: within 2x of the plain one.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

double Median(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms.size() % 2 ? ms[ms.size() / 2] : (ms[ms.size() / 2 - 1] + ms[ms.size() / 2]) / 2;
}

// The plain program: the same records read and the same bytes written, nothing else.
double PlainReport(const fs::path& root, const std::string& printed) {
    const fs::path data = root / "C" / "DATA";
    const std::string divisionFile = (data / "DIVISON.DAT").string(), teamFile = (data / "TEAM.DAT").string();
    const std::string printerFile = (root / "PLAIN.TXT").string();
    fs::remove(printerFile);
    std::array<std::uint8_t, divisionRecordSize * divisions> divisionBytes{};
    std::array<std::uint8_t, teamRecordSize> teamBytes{};
    auto start = Clock::now();
    int printer = ::open(printerFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    int fd = ::open(divisionFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (printer < 0 || fd < 0 || pread(fd, divisionBytes.data(), divisionBytes.size(), 0) < 0) std::exit(2);
    ::close(fd);
    for (int team = 1; team <= divisions * teamsPerDivision; ++team) {
        fd = ::open(teamFile.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || pread(fd, teamBytes.data(), teamBytes.size(), static_cast<off_t>((team - 1) * teamRecordSize)) < 0)
            std::exit(2);
        ::close(fd);
    }
    for (std::size_t at = 0; at < printed.size();) {
        std::size_t end = printed.find('\n', at);
        end = end == std::string::npos ? printed.size() : end + 1;
        if (::write(printer, printed.data() + at, end - at) < 0) std::exit(2);
        at = end;
    }
    ::close(printer);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    std::string pattern = (fs::temp_directory_path() / "hxl-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 2;
    fs::path root = pattern;
    fs::create_directories(root / "C" / "DATA");

    DosFiles files = DosFilesForTest(root);
    Printer printer;
    printer.target = (root / "LPT1.TXT").string();
    ScriptedBackend keys;
    Console console{{}, keys};
    Organizer app{console, files, printer};
    app.config.pathTable[1] = dataPath;
    WriteLeague(files);
    LoadLeagues(files, dataPath, app.leagues);
    LoadDivisions(files, dataPath, app.leagues, 1);
    LoadTeamCityList(files, dataPath, app.leagues, 1);

    // One report first, to check what it prints.
    ScriptOneReport(keys);
    ShowStandings(app);
    std::string printed;
    {
        std::FILE* in = std::fopen(printer.target.c_str(), "rb");
        if (in == nullptr) return 2;
        char chunk[4096];
        for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, in)) > 0;) printed.append(chunk, got);
        std::fclose(in);
    }
    std::size_t lines = static_cast<std::size_t>(std::count(printed.begin(), printed.end(), '\n'));
    std::size_t expectedLines = divisions * (8 + teamsPerDivision) + 1;
    if (lines != expectedLines || printed.size() < 3 || printed.compare(printed.size() - 3, 3, "\x0C\r\n") != 0) {
        std::printf("FAIL: the report printed %zu lines, expected %zu ending in a form feed\n", lines, expectedLines);
        fs::remove_all(root);
        return 1;
    }

    std::vector<double> ms, plainMs;
    for (int r = 0; r < runs; ++r) {
        fs::remove(root / "LPT1.TXT");
        ScriptOneReport(keys);
        auto start = Clock::now();
        ShowStandings(app);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        plainMs.push_back(PlainReport(root, printed));
    }
    const double median = Median(ms), plainMedian = Median(plainMs);
    const double ratio = median / plainMedian;
    const bool pass = ratio <= targetRatio;
    std::printf("printed standings, %d teams in %d divisions, %zu bytes, %d runs\n", divisions * teamsPerDivision,
                divisions, printed.size(), runs);
    std::printf("  standings   min %.3f ms  median %.3f ms\n", *std::min_element(ms.begin(), ms.end()), median);
    std::printf("  plain       min %.3f ms  median %.3f ms\n", *std::min_element(plainMs.begin(), plainMs.end()),
                plainMedian);
    std::printf("  ratio standings / plain  %.2fx   target <= %.1fx: %s\n", ratio, targetRatio, pass ? "PASS" : "FAIL");
    std::printf("%s\n", pass ? "PASS" : "FAIL");
    fs::remove_all(root);
    return pass ? 0 : 1;
}
