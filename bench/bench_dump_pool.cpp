// leaguedump --sqlite on a full league set: 5 leagues, 150 teams and a pool of 32,767 players
// (bench/full_league.h), beside sqlite3's own import of the same tables.
//
//   bench_dump_pool [runs]
//   bench_dump_pool --write DIR      the data only, to profile with (C:\DATA\ is DIR/C/DATA)
//   bench_dump_pool --sqlite DIR     one leaguedump --sqlite run (--csv DIR: leaguedump --csv;
//                                    --import DIR: the plain program; --floor DIR: the floor)
//
// Each run is a fresh child process, so that its peak memory (ru_maxrss, which takes in a
// grandchild it waited for) and CPU time are its own.
// - leaguedump --sqlite: RunLeagueDump as main() calls it, lock, checks, history and all.
// - plain: the sqlite3 program importing the CSV files leaguedump --csv wrote of the same data
//   into the same schema (the dump's own .schema, views included): the schema and one
//   `.import --csv --skip 1` per table, all inside one transaction, into a new file. It cannot
//   make leaguedump's calls (sqlite3 keeps its rollback journal and syncs it, and writes the
//   file in place), and it takes an empty CSV field as '' where the dump has NULL, but it is the
//   import the dump is measured against.
// - floor: the least the work needs. The league files read whole, each figure decoded and
//   scaled only as the schema's integers need, bound into one prepared INSERT per table in one
//   transaction, into a side file that is synced and renamed into place as leaguedump does. It
//   makes the tables that hold the rows (leagues, divisions, teams, players, rosters,
//   freeAgents: 66,000 of the 68,000 rows); standings, recordBook, seasons and careerTotals are
//   left to the program.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_figures.h"
#include "bench/child_run.h"
#include "bench/full_league.h"
#include "data/codec.h"
#include "data/league_file.h"
#include "data/player_file.h"
#include "data/team_file.h"
#include "leaguedump/dump_command.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double timeTarget = 1.2;        // leaguedump / sqlite3's import
constexpr long peakTargetKb = 16 * 1024;  // leaguedump's peak
constexpr const char* dataPath = "C:\\DATA\\";

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

fs::path DataDir(const fs::path& root) { return root / "C" / "DATA"; }

void WriteData(const fs::path& root) {
    fs::create_directories(root / "program");   // no program files: leaguedump needs none
    bench::WriteFullDataSet(root, root / "program");
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// ---- children

int RunLeagueDumpChild(const fs::path& root, const std::vector<std::string>& args) {
    setenv("HXL_DRIVE_C", (root / "C").c_str(), 1);
    std::ostringstream out, err;
    Clock::time_point start = Clock::now();
    const int status = RunLeagueDump(args, root, out, err);
    const double ms = Ms(Clock::now() - start);
    if (status != 0 || !err.str().empty()) {
        std::fprintf(stderr, "bench_dump_pool: leaguedump ended with %d: %s", status, err.str().c_str());
        return 1;
    }
    std::printf("%.3f\n", ms);
    return 0;
}

// sqlite3 import.db < import.sql, timed from the fork to its end.
int RunImport(const fs::path& root) {
    Clock::time_point start = Clock::now();
    pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
        int script = open((root / "import.sql").c_str(), O_RDONLY | O_CLOEXEC);
        if (script < 0 || dup2(script, STDIN_FILENO) < 0 || chdir(root.c_str()) != 0) _exit(126);
        execlp("sqlite3", "sqlite3", "-bail", "import.db", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const double ms = Ms(Clock::now() - start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_dump_pool: sqlite3 ended with status %d\n", status);
        return 1;
    }
    std::printf("%.3f\n", ms);
    return 0;
}

// A fixed-width text with its trailing blanks and zero bytes dropped; nothing else is done to it.
void BindTrimmed(sqlite3_stmt* s, int at, const std::string& text) {
    std::size_t end = text.find_last_not_of(std::string_view(" \0", 2));
    if (end == std::string::npos) {
        sqlite3_bind_text(s, at, "", 0, SQLITE_STATIC);
    } else {
        sqlite3_bind_text(s, at, text.data(), static_cast<int>(end + 1), SQLITE_TRANSIENT);
    }
}

struct FloorDb {
    sqlite3* db = nullptr;
    bool ok = true;
    void Exec(const std::string& sql) {
        if (ok && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "bench_dump_pool: floor: %s\n", sqlite3_errmsg(db));
            ok = false;
        }
    }
    sqlite3_stmt* Insert(const char* table, int columns) {
        std::string sql = std::string("INSERT INTO ") + table + " VALUES (";
        for (int c = 0; c < columns; ++c) sql += c ? ",?" : "?";
        sql += ")";
        sqlite3_stmt* s = nullptr;
        if (ok && sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) ok = false;
        return s;
    }
    void Step(sqlite3_stmt* s) {
        if (ok && sqlite3_step(s) != SQLITE_DONE) {
            std::fprintf(stderr, "bench_dump_pool: floor: %s\n", sqlite3_errmsg(db));
            ok = false;
        }
        sqlite3_reset(s);
    }
};

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    std::vector<std::uint8_t> bytes(fs::file_size(file));
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    std::size_t got = 0;
    for (ssize_t n; fd >= 0 && got < bytes.size() && (n = read(fd, bytes.data() + got, bytes.size() - got)) > 0;)
        got += static_cast<std::size_t>(n);
    if (fd >= 0) close(fd);
    bytes.resize(got);
    return bytes;
}

std::span<const std::uint8_t> Record(const std::vector<std::uint8_t>& file, int r, std::size_t size) {
    return std::span<const std::uint8_t>(file).subspan(static_cast<std::size_t>(r - 1) * size, size);
}

int RunFloor(const fs::path& root) {
    const fs::path data = DataDir(root);
    const fs::path side = root / "floor.db.part", target = root / "floor.db";
    const std::string schema = ReadText(root / "schema.sql");
    Clock::time_point start = Clock::now();
    const std::vector<std::uint8_t> leagueBytes = ReadBytes(data / "LEAGUE.DAT");
    const std::vector<std::uint8_t> divisionBytes = ReadBytes(data / "DIVISON.DAT");
    const std::vector<std::uint8_t> teamBytes = ReadBytes(data / "TEAM.DAT");
    const std::vector<std::uint8_t> playerBytes = ReadBytes(data / "PLAYERS.DAT");
    const int pool = bench::fullPoolCount;
    if (playerBytes.size() < static_cast<std::size_t>(pool) * playerRecordSize) return 1;

    FloorDb f;
    if (sqlite3_open_v2(side.c_str(), &f.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) return 1;
    f.Exec("PRAGMA journal_mode = OFF");
    f.Exec("PRAGMA synchronous = OFF");
    f.Exec("PRAGMA foreign_keys = ON");
    f.Exec("BEGIN");
    f.Exec(schema);

    std::vector<int> teamOf(static_cast<std::size_t>(pool) + 1, 0);
    std::vector<TeamArrays> teams(teamRecordPool + 1);
    struct Slot {
        int team, slot, player;
    };
    std::vector<Slot> rostered;   // made after the players they refer to
    sqlite3_stmt* leagues = f.Insert("leagues", 9);
    sqlite3_stmt* divisions = f.Insert("divisions", 5);
    sqlite3_stmt* teamRows = f.Insert("teams", 62);
    sqlite3_stmt* rosters = f.Insert("rosters", 3);
    for (int l = 1; l <= maxLeagues && f.ok; ++l) {
        LeagueRecord league = DecodeLeague(Record(leagueBytes, l, leagueRecordSize));
        sqlite3_bind_int(leagues, 1, l);
        BindTrimmed(leagues, 2, league.leagueName);
        sqlite3_bind_int(leagues, 3, league.divisionCount);
        sqlite3_bind_int(leagues, 4, league.teamCount);
        sqlite3_bind_int(leagues, 5, league.seasonLength);
        BindTrimmed(leagues, 6, league.threePointShot);
        BindTrimmed(leagues, 7, league.intentionalFoul);
        BindTrimmed(leagues, 8, league.injuryType);
        sqlite3_bind_int(leagues, 9, league.quarterLength);
        f.Step(leagues);
        for (int d = 1; d <= league.divisionCount; ++d) {
            const int dr = league.divisionRecord[static_cast<std::size_t>(d)];
            DivisionRecord division = DecodeDivision(Record(divisionBytes, dr, divisionRecordSize));
            sqlite3_bind_int(divisions, 1, dr);
            sqlite3_bind_int(divisions, 2, l);
            sqlite3_bind_int(divisions, 3, d);
            BindTrimmed(divisions, 4, division.divisionName);
            sqlite3_bind_int(divisions, 5, division.teamCount);
            f.Step(divisions);
        }
        for (int k = 1; k <= league.teamCount; ++k) {
            const int t = league.teamRecord[static_cast<std::size_t>(k)];
            TeamArrays& team = teams[static_cast<std::size_t>(t)];
            team = DecodeTeam(Record(teamBytes, t, teamRecordSize));
            const int d = (k - 1) / bench::teamsPerDivision + 1;   // the maker's layout
            sqlite3_bind_int(teamRows, 1, t);
            sqlite3_bind_int(teamRows, 2, l);
            sqlite3_bind_int(teamRows, 3, k);
            sqlite3_bind_int(teamRows, 4, league.divisionRecord[static_cast<std::size_t>(d)]);
            sqlite3_bind_int(teamRows, 5, (k - 1) % bench::teamsPerDivision + 1);
            for (int x = 1; x <= 3; ++x) BindTrimmed(teamRows, 5 + x, team.teamText[static_cast<std::size_t>(x)]);
            int at = 9;
            auto figures = [&](int first, int count) {
                for (int i = first; i < first + count; ++i)
                    sqlite3_bind_int(teamRows, at++, ScaleToStored(team.teamValues[static_cast<std::size_t>(i)], TeamValueScale(i)).value_or(0));
            };
            figures(teamValue::actualWinLoss + 1, 7);
            figures(teamValue::leagueWinLoss + 1, 7);
            figures(teamValue::offenseGames, 20);
            figures(teamValue::defenseGames, 20);
            f.Step(teamRows);
            for (int slot = 1; slot <= rosterSlots; ++slot) {
                long p = ListedRecordNo(team.teamValues[static_cast<std::size_t>(teamValue::rosterBase + slot)]);
                if (p == 0) continue;
                teamOf[static_cast<std::size_t>(p)] = t;
                rostered.push_back({t, slot, static_cast<int>(p)});
            }
        }
    }

    sqlite3_stmt* players = f.Insert("players", 78);
    sqlite3_stmt* freeAgents = f.Insert("freeAgents", 3);
    PlayerArrays p;
    for (int r = 1; r <= pool && f.ok; ++r) {
        DecodePlayerInPlace(Record(playerBytes, r, playerRecordSize), p);
        sqlite3_bind_int(players, 1, r);
        for (int i = 1; i <= playerTextCount; ++i) BindTrimmed(players, 1 + i, p.text[static_cast<std::size_t>(i)]);
        int at = 17;
        for (int i : {playerValue::onRoster, playerValue::injuryGames, playerValue::stealRating})
            sqlite3_bind_int(players, at++, ScaleToStored(p.values[static_cast<std::size_t>(i)], 1).value_or(0));
        sqlite3_bind_text(players, at++, "", 0, SQLITE_STATIC);
        for (int base : {playerValue::actualBase, playerValue::leagueBase})
            for (int n = 1; n <= 28; ++n) {
                const int i = base + n;
                sqlite3_bind_int(players, at++, ScaleToStored(p.values[static_cast<std::size_t>(i)], PlayerValueScale(i)).value_or(0));
            }
        const int t = teamOf[static_cast<std::size_t>(r)];
        if (t == 0) {
            sqlite3_bind_null(players, at++);
            sqlite3_bind_null(players, at++);
        } else {
            sqlite3_bind_int(players, at++, t);
            BindTrimmed(players, at++, teams[static_cast<std::size_t>(t)].teamText[teamText::cityName]);
        }
        f.Step(players);
        if (p.values[playerValue::onRoster] == 0.0f) {
            sqlite3_bind_int(freeAgents, 1, r);
            BindTrimmed(freeAgents, 2, p.text[playerText::firstName]);
            BindTrimmed(freeAgents, 3, p.text[playerText::lastName]);
            f.Step(freeAgents);
        }
    }
    for (const Slot& slot : rostered) {
        sqlite3_bind_int(rosters, 1, slot.team);
        sqlite3_bind_int(rosters, 2, slot.slot);
        sqlite3_bind_int(rosters, 3, slot.player);
        f.Step(rosters);
    }
    for (sqlite3_stmt* s : {leagues, divisions, teamRows, rosters, players, freeAgents}) sqlite3_finalize(s);
    f.Exec("COMMIT");
    const bool ok = f.ok;
    sqlite3_close(f.db);
    // Put in place as leaguedump puts its database: the side file synced, renamed, the folder synced.
    int fd = open(side.c_str(), O_RDONLY | O_CLOEXEC);
    if (!ok || fd < 0 || fsync(fd) != 0 || close(fd) != 0 || rename(side.c_str(), target.c_str()) != 0) return 1;
    int dir = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    std::printf("%.3f\n", Ms(Clock::now() - start));
    return 0;
}

// ---- parent

// The rows of every table, "name rows" a line, to show that two databases hold the same tables.
std::string TableRows(const fs::path& file, std::vector<std::string>* names = nullptr) {
    sqlite3* db = nullptr;
    std::string counts;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid", -1, &s, nullptr);
        std::vector<std::string> tables;
        while (s != nullptr && sqlite3_step(s) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        for (const std::string& table : tables) {
            sqlite3_stmt* c = nullptr;
            sqlite3_prepare_v2(db, ("SELECT count(*) FROM " + table).c_str(), -1, &c, nullptr);
            if (c != nullptr && sqlite3_step(c) == SQLITE_ROW) counts += table + " " + std::to_string(sqlite3_column_int64(c, 0)) + "\n";
            sqlite3_finalize(c);
        }
        if (names) *names = tables;
    }
    sqlite3_close(db);
    return counts;
}

// The dump's own .schema: its tables and views as sqlite_master holds them.
std::string Schema(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string schema;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid", -1, &s, nullptr);
        while (s != nullptr && sqlite3_step(s) == SQLITE_ROW) schema += std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) + ";\n";
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return schema;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3) {
        const std::string mode = argv[1];
        const fs::path root = fs::absolute(argv[2]);
        if (mode == "--sqlite") return RunLeagueDumpChild(root, {"--sqlite", "pool.db", dataPath});
        if (mode == "--csv") return RunLeagueDumpChild(root, {"--csv", "csv", dataPath});
        if (mode == "--import") return RunImport(root);
        if (mode == "--floor") return RunFloor(root);
        if (mode == "--write") {
            WriteData(root);
            return 0;
        }
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    std::string pattern = (fs::temp_directory_path() / "hxl-bench-pool-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 2;
    const fs::path dir = pattern;
    WriteData(dir);
    const fs::path self = fs::canonical("/proc/self/exe");
    auto fail = [&](const std::string& what) {
        std::fprintf(stderr, "bench_dump_pool: %s\n", what.c_str());
        fs::remove_all(dir);
        return 1;
    };

    // The CSV files and the schema the plain program imports, from leaguedump itself.
    bench::TimedProgram csv{"--csv", "leaguedump --csv (for context)", {}, {}, {}, 0};
    std::optional<bench::ChildResult> made = bench::RunChild(self.c_str(), "--csv", dir);
    if (!made) return fail("leaguedump --csv failed");
    bench::AddRun(csv, *made);
    made = bench::RunChild(self.c_str(), "--sqlite", dir);
    if (!made) return fail("leaguedump --sqlite failed");
    std::vector<std::string> tables;
    const std::string dumped = TableRows(dir / "pool.db", &tables);
    const std::string schema = Schema(dir / "pool.db");
    const std::uintmax_t dbBytes = fs::file_size(dir / "pool.db");
    bench::WriteText(dir / "schema.sql", schema);
    // The schema inside the transaction too, as leaguedump makes it: one commit, one journal.
    std::string script = "BEGIN;\n" + schema;
    for (const std::string& table : tables) script += ".import --csv --skip 1 csv/" + table + ".csv " + table + "\n";
    bench::WriteText(dir / "import.sql", script + "COMMIT;\n");

    std::vector<bench::TimedProgram> programs{{"--sqlite", "leaguedump --sqlite", {}, {}, {}, 0},
                                              {"--import", "plain: sqlite3 .import", {}, {}, {}, 0},
                                              {"--floor", "floor: records bound, one txn", {}, {}, {}, 0}};
    for (int run = 0; run < runs; ++run) {
        for (bench::TimedProgram& program : programs) {
            for (const char* db : {"pool.db", "import.db", "floor.db"}) fs::remove(dir / db);
            std::optional<bench::ChildResult> result = bench::RunChild(self.c_str(), program.mode.c_str(), dir);
            if (!result) return fail(program.label + " failed in run " + std::to_string(run + 1));
            bench::AddRun(program, *result);
        }
    }
    fs::remove(dir / "import.db");
    if (!bench::RunChild(self.c_str(), "--import", dir)) return fail("sqlite3's import failed");
    if (TableRows(dir / "import.db") != dumped) return fail("sqlite3's import holds other rows than the dump:\n" + TableRows(dir / "import.db") + "not\n" + dumped);
    fs::remove_all(dir);

    std::printf("leaguedump --sqlite on a full league set: %d leagues, %d teams, %d players; database %ju bytes; "
                "%d runs, medians\n",
                maxLeagues, teamRecordPool, bench::fullPoolCount, dbBytes, runs);
    bench::PrintFigures(csv);
    for (const bench::TimedProgram& program : programs) bench::PrintFigures(program);
    const double dump = bench::Median(programs[0].ms);
    bool ok = bench::PrintRatio("leaguedump / plain", dump / bench::Median(programs[1].ms), timeTarget);
    ok = bench::PrintRatio("leaguedump / floor", dump / bench::Median(programs[2].ms), 0,
                           "the floor makes the tables of the rows only, and converts no text") && ok;
    const bool memoryOk = programs[0].peakKb < peakTargetKb;
    std::printf("  peak leaguedump --sqlite %ld KB   target < %ld KB: %s\n", programs[0].peakKb, peakTargetKb,
                memoryOk ? "PASS" : "FAIL");
    std::printf("  peak leaguedump / plain %.2fx, / floor %.2fx\n",
                static_cast<double>(programs[0].peakKb) / static_cast<double>(std::max(1L, programs[1].peakKb)),
                static_cast<double>(programs[0].peakKb) / static_cast<double>(std::max(1L, programs[2].peakKb)));
    ok = ok && memoryOk;
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
