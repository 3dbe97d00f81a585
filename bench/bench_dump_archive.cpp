// leaguedump on a season's game archive: 30 teams of 12 players in one league, and an archive of
// 1,230 games among them, ARCHIVE\LEAGUE1.ARC, as the archive writer lays it out.
//
//   bench_dump_archive [runs]
//   bench_dump_archive --write DIR     the data only, to profile with
//   bench_dump_archive --dump DIR      one read of DIR into leaguedump's rows (--sqlite DIR: the
//                                      whole leaguedump --sqlite run; --plain DIR: the floor)
//
// Each run is a fresh child process, so that its peak memory (ru_maxrss) and CPU time are its
// own. The measured run makes leaguedump's own calls between its lock and its output:
// ReadLeagueSnapshot, which reads the league files and then every league's archive, and
// WriteDumpTables, which makes the rows of the games and gameLines tables of them beside the
// others, each handed to a sink that only counts it. The league files alone are timed the same
// way on a copy without the archive, so that what the archive costs stands apart; the whole
// `leaguedump --sqlite` run is shown for the database it goes on to write. The floor is the least
// a reader of this text must do: the archive opened and read in 64 KiB chunks, every value of a
// game taken by strtof, every line of our own split at its commas. The plain program is
// leaguedump's own read of the league files (the copy without the archive) with the floor's
// read of the archive beside it: its figure is the sum of those two medians.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_figures.h"
#include "bench/child_run.h"
#include "bench/archived_season.h"
#include "bench/full_league.h"
#include "data/codec.h"
#include "import/export_file.h"
#include "import/game_archive.h"
#include "leaguedump/dump_command.h"
#include "leaguedump/dump_tables.h"
#include "leaguedump/league_snapshot.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int teams = maxTeamsPerLeague;
constexpr int players = teams * bench::playersPerTeam;
constexpr int seasonGames = 1230;
constexpr int linesPerGame = 2 * (1 + playerRowsPerTeam);   // rows of gameLines
constexpr double targetMs = 200.0;
constexpr const char* dataPath = "C:\\DATA\\";
constexpr const char* archiveName = "LEAGUE1.ARC";
constexpr const char* when = "2026-12-25T14:30:05";

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

fs::path DataDir(const fs::path& root) { return root / "C" / "DATA"; }
fs::path ArchivePath(const fs::path& root) { return DataDir(root) / std::string(archiveFolderName) / archiveName; }

// One league of six divisions of five teams; team t has players 12(t-1)+1 .. 12t.
void WriteLeague(const fs::path& data) {
    fs::create_directories(data);
    bench::WriteText(data / "PARAM.HXL", std::to_string(players) + "\r\n");
    bench::WriteRecords(data / "LEAGUE.DAT", leagueRecordSize, maxLeagues, [](int n, std::span<std::uint8_t> b) {
        EncodeLeague(n == 1 ? bench::FullLeague(1) : EmptyLeagueSlot(), b);
    });
    bench::WriteRecords(data / "DIVISON.DAT", divisionRecordSize, bench::divisionsPerLeague,
                        [](int n, std::span<std::uint8_t> b) { EncodeDivision(bench::FullDivision(n), b); });
    bench::WriteRecords(data / "TEAM.DAT", teamRecordSize, teams,
                        [](int n, std::span<std::uint8_t> b) { EncodeTeam(bench::FullTeam(n), b); });
    bench::WriteRecords(data / "PLAYERS.DAT", playerRecordSize, players,
                        [](int n, std::span<std::uint8_t> b) { EncodePlayer(bench::FullPlayer(n), b); });
}


// ---- children

// HXL_DRIVE_C as the user of the README's examples sets it, so that the DOS names go through the
// drive map as leaguedump's do.
void UseDriveC(const fs::path& root) { setenv("HXL_DRIVE_C", (root / "C").c_str(), 1); }

int RunDump(const fs::path& root) {
    UseDriveC(root);
    const DumpSource folder = ResolveDataSource(dataPath, root);
    const bool archived = fs::exists(ArchivePath(root));
    Clock::time_point start = Clock::now();
    SnapshotResult read = ReadLeagueSnapshot(folder);
    if (!read.snapshot) {
        std::fprintf(stderr, "bench_dump_archive: %s\n", read.error.c_str());
        return 1;
    }
    std::map<std::string, std::size_t> rows;
    std::string table;
    std::size_t cells = 0;   // keeps every row in use
    DumpSink sink{[&](const DumpTable& t) {
                      table = t.name;
                      return true;
                  },
                  [&](const DumpRow& row) {
                      ++rows[table];
                      cells += row.size();
                      return true;
                  },
                  [] { return true; }};
    const bool written = WriteDumpTables(*read.snapshot, {}, sink);
    const double ms = Ms(Clock::now() - start);
    // The figure counts only when every game came through into both tables.
    const std::size_t games = archived ? seasonGames : 0;
    auto rowsOf = [&](const std::string& name) { return rows.count(name) ? rows[name] : std::size_t{0}; };
    if (!written || cells == 0) return 1;
    if (!read.snapshot->warnings.empty() || rowsOf("games") != games || rowsOf("gameLines") != games * linesPerGame) {
        for (const std::string& warning : read.snapshot->warnings) std::fprintf(stderr, "%s\n", warning.c_str());
        std::fprintf(stderr, "bench_dump_archive: %zu games and %zu game lines, not %zu and %zu\n", rowsOf("games"),
                     rowsOf("gameLines"), games, games * linesPerGame);
        return 1;
    }
    std::printf("%.3f\n", ms);
    return 0;
}

int RunSqlite(const fs::path& root) {
    UseDriveC(root);
    std::ostringstream out, err;
    Clock::time_point start = Clock::now();
    const int status = RunLeagueDump({"--sqlite", "season.db", dataPath}, root, out, err);
    const double ms = Ms(Clock::now() - start);
    if (status != 0 || !err.str().empty()) {
        std::fprintf(stderr, "bench_dump_archive: leaguedump ended with %d: %s", status, err.str().c_str());
        return 1;
    }
    std::printf("%.3f\n", ms);
    return 0;
}

// The floor's parse: a line of figures is taken value by value, a line of our own only split.
struct PlainParse {
    std::array<float, gameExportValues> values{};
    std::size_t taken = 0;
    int games = 0;
    bool broken = false;
    double sum = 0;   // keeps every figure in use

    // end points at the line's '\n', so that strtof always meets an end inside the buffer.
    void Line(const char* begin, const char* end) {
        if (begin < end && *begin == 'A') {
            std::array<std::string_view, 11> items;
            std::size_t count = 0;
            for (const char* at = begin;; ++at) {
                const char* comma = static_cast<const char*>(std::memchr(at, ',', static_cast<std::size_t>(end - at)));
                const char* stop = comma != nullptr ? comma : end;
                if (count < items.size()) items[count] = std::string_view(at, static_cast<std::size_t>(stop - at));
                ++count;
                if (comma == nullptr) break;
                at = comma;
            }
            if (count != items.size() || taken != values.size()) broken = true;
            for (float v : values) sum += v;
            taken = 0;
            ++games;
            return;
        }
        for (const char* at = begin; at < end;) {
            char* stop = nullptr;
            const float value = std::strtof(at, &stop);
            if (stop == at || taken == values.size()) {
                broken = true;
                return;
            }
            values[taken++] = value;
            at = stop;
            if (*at != ',') break;
            ++at;
        }
    }
};

int RunPlain(const fs::path& root) {
    const std::string path = ArchivePath(root).string();
    Clock::time_point start = Clock::now();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::perror("plain open");
        return 1;
    }
    PlainParse parse;
    std::string carried;   // a line that runs on into the next chunk
    std::vector<char> chunk(64 * 1024);
    for (ssize_t got; (got = ::read(fd, chunk.data(), chunk.size())) > 0;) {
        const char* at = chunk.data();
        const char* end = at + got;
        if (!carried.empty()) {
            const char* newline = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
            if (newline == nullptr) {
                carried.append(at, end);
                continue;
            }
            carried.append(at, newline + 1);
            parse.Line(carried.data(), carried.data() + carried.size() - 1);
            carried.clear();
            at = newline + 1;
        }
        for (const char* newline; (newline = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) != nullptr;
             at = newline + 1)
            parse.Line(at, newline);
        carried.assign(at, end);
    }
    ::close(fd);
    const double ms = Ms(Clock::now() - start);
    if (parse.broken || !carried.empty() || parse.games != seasonGames || parse.sum <= 0) {
        std::fprintf(stderr, "bench_dump_archive: the plain program read %d games%s\n", parse.games,
                     parse.broken ? ", one of them broken" : "");
        return 1;
    }
    std::printf("%.3f\n", ms);
    return 0;
}

// ---- parent

using bench::ChildResult;
using bench::RunChild;

void WriteData(const fs::path& root) {
    WriteLeague(DataDir(root));
    fs::create_directories(ArchivePath(root).parent_path());
    bench::SeasonMaker maker;
    bench::WriteText(ArchivePath(root), bench::SeasonArchive(maker, 0, teams, seasonGames, when));
}

}  // namespace

int main(int argc, char** argv) {
    // The drive folders are taken from the start folder: a relative DIR must not be taken twice.
    if (argc == 3 && std::string(argv[1]) == "--dump") return RunDump(fs::absolute(argv[2]));
    if (argc == 3 && std::string(argv[1]) == "--sqlite") return RunSqlite(fs::absolute(argv[2]));
    if (argc == 3 && std::string(argv[1]) == "--plain") return RunPlain(fs::absolute(argv[2]));
    if (argc == 3 && std::string(argv[1]) == "--write") {
        WriteData(fs::absolute(argv[2]));
        return 0;
    }
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    std::string pattern = (fs::temp_directory_path() / "hxl-bench-dump-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 2;
    fs::path dir = pattern;
    fs::path season = dir / "season", leagueOnly = dir / "league";
    WriteData(season);
    WriteLeague(DataDir(leagueOnly));
    const std::uintmax_t archiveBytes = fs::file_size(ArchivePath(season));

    fs::path self = fs::canonical("/proc/self/exe");
    std::array<bench::TimedProgram, 4> programs{{{"--dump", "leaguedump read + tables", {}, {}, {}, 0},
                                                 {"--dump", "  league files alone", {}, {}, {}, 0},
                                                 {"--sqlite", "leaguedump --sqlite, whole", {}, {}, {}, 0},
                                                 {"--plain", "floor, chunks + strtof", {}, {}, {}, 0}}};
    const std::array<fs::path, 4> roots{season, leagueOnly, season, season};
    for (int run = 0; run < runs; ++run) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            fs::remove(roots[p] / "season.db");   // each --sqlite run makes its database anew
            std::optional<ChildResult> result = RunChild(self.c_str(), programs[p].mode.c_str(), roots[p]);
            if (!result) {
                std::fprintf(stderr, "bench_dump_archive: %s failed in run %d\n", programs[p].label.c_str(), run + 1);
                fs::remove_all(dir);
                return 1;
            }
            bench::AddRun(programs[p], *result);
        }
    }
    fs::remove_all(dir);

    const double dumpMedian = bench::Median(programs[0].ms), floorMedian = bench::Median(programs[3].ms);
    const double plainMedian = bench::Median(programs[1].ms) + floorMedian;
    const bool ok = dumpMedian < targetMs;
    std::printf("leaguedump on a season's archive: %d games, %d teams, %d players, %s %ju bytes; %d runs, medians\n",
                seasonGames, teams, players, archiveName, archiveBytes, runs);
    for (const bench::TimedProgram& program : programs) bench::PrintFigures(program);
    bench::PrintRatio("read + tables / plain", dumpMedian / plainMedian, 0,
                      "plain: the league files alone plus the floor's read of the archive");
    bench::PrintRatio("read + tables / floor", dumpMedian / floorMedian, 0,
                      "the checks of every game, and a cell for each figure");
    std::printf("  leaguedump read + tables     %.1f ms   target < %.0f ms: %s\n", dumpMedian, targetMs,
                ok ? "PASS" : "FAIL");
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
