#include "leaguedump/sqlite_output.h"

#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <string_view>

#include "platform/output_file.h"

namespace {

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

std::string_view SqlType(ColumnType type) {
    switch (type) {
        case ColumnType::integer: return "INTEGER";
        case ColumnType::real: return "REAL";
        case ColumnType::text: return "TEXT";
    }
    return "TEXT";
}

std::string Joined(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

std::string CreateTableSql(const DumpTable& table) {
    std::string sql = "CREATE TABLE " + table.name + " (\n";
    std::vector<std::string> parts;
    for (const DumpColumn& column : table.columns) parts.push_back(column.name + " " + std::string(SqlType(column.type)));
    if (!table.primaryKey.empty()) parts.push_back("PRIMARY KEY (" + Joined(table.primaryKey) + ")");
    for (const ForeignKey& key : table.foreignKeys)
        parts.push_back("FOREIGN KEY (" + key.column + ") REFERENCES " + key.table + " (" + key.column + ")");
    for (std::size_t i = 0; i < parts.size(); ++i) sql += "  " + parts[i] + (i + 1 < parts.size() ? ",\n" : "\n");
    return sql + ")";
}

// Per-game figures of one statistics block of the players ("actual" or "league"), and the team
// each is on.
std::string PlayerAveragesSelect(const std::string& source, const std::string& p) {
    auto perGame = [&](const std::string& total, const std::string& as) {
        return "ROUND(1.0 * " + p + total + " / NULLIF(" + p + "Games, 0), 1) AS " + as;
    };
    auto rate = [&](const std::string& made, const std::string& tried, const std::string& as) {
        return "ROUND(1.0 * " + p + made + " / NULLIF(" + p + tried + ", 0), 3) AS " + as;
    };
    return "SELECT playerRecord, '" + source + "' AS source, firstName, lastName, position, " + p + "Games AS games, " +
           perGame("Minutes", "minutesPerGame") + ", " + perGame("Points", "pointsPerGame") + ", " +
           perGame("TotalRebounds", "reboundsPerGame") + ", " + perGame("Assists", "assistsPerGame") + ", " +
           perGame("Steals", "stealsPerGame") + ", " + perGame("Blocks", "blocksPerGame") + ", " +
           perGame("Turnovers", "turnoversPerGame") + ", " +
           rate("FieldGoalsMade", "FieldGoalsAttempted", "fieldGoalPct") + ", " +
           rate("ThreePointersMade", "ThreePointersAttempted", "threePointPct") + ", " +
           rate("FreeThrowsMade", "FreeThrowsAttempted", "freeThrowPct") + ", teamRecord, teamCity FROM players";
}

std::string TeamAveragesSql() {
    auto perGame = [](const std::string& block, const std::string& total, const std::string& as) {
        return "ROUND(1.0 * " + block + total + " / NULLIF(" + block + "Games, 0), 1) AS " + as;
    };
    return "CREATE VIEW teamAverages AS SELECT teamRecord, leagueRecord, cityName, nickname, offenseGames AS games, " +
           perGame("offense", "Points", "pointsPerGame") + ", " + perGame("defense", "Points", "opponentPointsPerGame") +
           ", " + perGame("offense", "TotalRebounds", "reboundsPerGame") + ", " +
           perGame("defense", "TotalRebounds", "opponentReboundsPerGame") + ", " +
           perGame("offense", "Assists", "assistsPerGame") + ", " + perGame("offense", "Steals", "stealsPerGame") +
           ", " + perGame("offense", "Blocks", "blocksPerGame") + ", " +
           perGame("offense", "Turnovers", "turnoversPerGame") + " FROM teams ORDER BY leagueRecord, leagueTeamNumber";
}

const std::string standingsViewSql =
    "CREATE VIEW standingsView AS SELECT s.source, s.leagueRecord, l.leagueName, d.divisionNumber, d.divisionName, "
    "s.rank, s.teamRecord, s.cityName, s.wins, s.losses, s.winPct, s.gamesBehind, s.homeWins, s.homeLosses, "
    "s.awayWins, s.awayLosses FROM standings s JOIN leagues l ON l.leagueRecord = s.leagueRecord "
    "JOIN divisions d ON d.divisionRecord = s.divisionRecord "
    "ORDER BY s.source, s.leagueRecord, d.divisionNumber, s.rank";

// One row per game a player played, his games in the order his league's archive holds them: his
// team and the opponent, home or away, the score from his team's side with W or L (equal points
// count as a loss, as the standings count them), and his line. A player record that PLAYERS.DAT
// no longer holds still shows, without a name.
const std::string playerGameLogSql =
    "CREATE VIEW playerGameLog AS SELECT l.playerRecord, p.firstName, p.lastName, g.league, g.sequence, g.day, "
    "g.archivedAt, l.teamRecord, "
    "CASE l.side WHEN 'home' THEN g.homeCity ELSE g.visitorCity END AS teamCity, "
    "CASE l.side WHEN 'home' THEN g.visitorTeamRecord ELSE g.homeTeamRecord END AS opponentRecord, "
    "CASE l.side WHEN 'home' THEN g.visitorCity ELSE g.homeCity END AS opponentCity, "
    "CASE l.side WHEN 'home' THEN 'home' ELSE 'away' END AS homeAway, "
    "CASE l.side WHEN 'home' THEN g.homePoints ELSE g.visitorPoints END AS teamPoints, "
    "CASE l.side WHEN 'home' THEN g.visitorPoints ELSE g.homePoints END AS opponentPoints, "
    "CASE WHEN (CASE l.side WHEN 'home' THEN g.homePoints - g.visitorPoints ELSE g.visitorPoints - g.homePoints END) "
    "> 0 THEN 'W' ELSE 'L' END AS result, "
    "l.minutes, l.fieldGoalsMade, l.fieldGoalsAttempted, l.threePointersMade, l.threePointersAttempted, "
    "l.freeThrowsMade, l.freeThrowsAttempted, l.offensiveRebounds, l.defensiveRebounds, l.totalRebounds, "
    "l.assists, l.personalFouls, l.steals, l.turnovers, l.blocks, l.points "
    "FROM gameLines l JOIN games g ON g.league = l.league AND g.sequence = l.sequence "
    "LEFT JOIN players p ON p.playerRecord = l.playerRecord "
    "WHERE l.playerRecord IS NOT NULL AND l.played = 1 "
    "ORDER BY l.playerRecord, g.league, g.sequence";

// One prepared INSERT per table, bound and stepped for each row as it comes.
struct Writer {
    sqlite3* db;
    Statement insert{nullptr};
    std::string table;
    std::string error;
    int systemError = 0;   // the host's errno behind a failed read or write, when there was one

    bool Exec(const std::string& sql) {
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        return Failed();
    }

    bool Begin(const DumpTable& t) {
        table = t.name;
        if (!Exec(CreateTableSql(t))) return false;
        std::string sql = "INSERT INTO " + t.name + " VALUES (";
        for (std::size_t c = 0; c < t.columns.size(); ++c) sql += c ? ", ?" : "?";
        sql += ")";
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) return Failed();
        insert.reset(raw);
        return true;
    }

    bool Row(const DumpRow& row) {
        sqlite3_stmt* raw = insert.get();
        for (std::size_t c = 0; c < row.size(); ++c) {
            int at = static_cast<int>(c) + 1;
            const DumpCell& cell = row[c];
            switch (cell.kind) {
                case DumpCell::Kind::null: sqlite3_bind_null(raw, at); break;
                case DumpCell::Kind::integer: sqlite3_bind_int64(raw, at, cell.integer); break;
                case DumpCell::Kind::real: sqlite3_bind_double(raw, at, cell.real); break;
                case DumpCell::Kind::text:
                    // The row outlives the step, so SQLite need not copy the text.
                    sqlite3_bind_text(raw, at, cell.text.c_str(), static_cast<int>(cell.text.size()), SQLITE_STATIC);
                    break;
            }
        }
        bool done = sqlite3_step(raw) == SQLITE_DONE;
        sqlite3_reset(raw);
        return done || Failed(" in table " + table);
    }

    bool End() {
        insert.reset();
        return true;
    }

    bool Failed(const std::string& where = "") {
        error = std::string("SQLite: ") + sqlite3_errmsg(db) + where;
        // The file's own last errno: the one SQLite keeps for the database may have been overwritten
        // by the calls that followed the failed write.
        int fileError = 0;
        if (sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &fileError) != SQLITE_OK) fileError = 0;
        systemError = fileError != 0 ? fileError : sqlite3_system_errno(db);
        return false;
    }
};

// The tables, their rows and the views, in one transaction. The file needs no journal and no
// syncs of SQLite's own: it is a side file until it is whole, and a failure discards it.
bool BuildDatabase(Writer& writer, const LeagueSnapshot& snapshot, const std::vector<DumpSeason>& seasons) {
    DumpSink sink{[&](const DumpTable& table) { return writer.Begin(table); },
                  [&](const DumpRow& row) { return writer.Row(row); }, [&] { return writer.End(); }};
    return writer.Exec("PRAGMA journal_mode = OFF") && writer.Exec("PRAGMA synchronous = OFF") &&
           writer.Exec("PRAGMA locking_mode = EXCLUSIVE") && writer.Exec("PRAGMA foreign_keys = ON") &&
           writer.Exec("BEGIN") && WriteDumpTables(snapshot, seasons, sink) && writer.Exec(standingsViewSql) &&
           writer.Exec("CREATE VIEW playerAverages AS " + PlayerAveragesSelect("Actual", "actual") + " UNION ALL " +
                       PlayerAveragesSelect("League", "league") + " ORDER BY playerRecord, source") &&
           writer.Exec(TeamAveragesSql()) && writer.Exec(playerGameLogSql) && writer.Exec("COMMIT");
}

std::string Opened(sqlite3* raw) { return raw ? std::string("SQLite: ") + sqlite3_errmsg(raw) : "SQLite: out of memory"; }

// "cannot write NAME: WHY; " and what became of the target, the side file gone.
std::string GivenUp(OutputStream& out, const std::string& why) {
    return "cannot write " + out.shown + ": " + why + "; " + AbandonOutput(out);
}

// A target written in place (a device, a FIFO) takes bytes, not a file SQLite can open: the
// database is made in memory and sent whole.
std::string WriteInPlace(OutputStream& out, const LeagueSnapshot& snapshot, const std::vector<DumpSeason>& seasons) {
    sqlite3* raw = nullptr;
    int opened = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);
    if (opened != SQLITE_OK) return GivenUp(out, Opened(raw));
    Writer writer{raw, Statement(nullptr), "", "", 0};
    if (!BuildDatabase(writer, snapshot, seasons)) return GivenUp(out, writer.error);
    sqlite3_int64 size = 0;
    unsigned char* image = sqlite3_serialize(raw, "main", &size, 0);
    if (image == nullptr) return GivenUp(out, "SQLite: out of memory");
    SendOutput(out, std::string_view(reinterpret_cast<const char*>(image), static_cast<std::size_t>(size)));
    sqlite3_free(image);
    return FinishOutput(out);
}

}  // namespace

std::string WriteSqliteDatabase(const LeagueSnapshot& snapshot, const std::vector<DumpSeason>& seasons,
                                const std::filesystem::path& file) {
    OutputStream out;
    if (std::string failed = OpenOutput(file, out); !failed.empty()) return failed;
    if (out.side.empty()) return WriteInPlace(out, snapshot, seasons);
    // SQLite writes the side file by its name, made empty (an empty database) by OpenOutput;
    // the target itself it never touches.
    std::string why;
    {
        sqlite3* raw = nullptr;
        int opened = sqlite3_open_v2(out.side.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        Database db(raw);
        if (opened != SQLITE_OK) return GivenUp(out, Opened(raw));
        Writer writer{raw, Statement(nullptr), "", "", 0};
        if (!BuildDatabase(writer, snapshot, seasons)) {
            // SQLite's own words for a failed write lose the host's reason, which it keeps apart.
            why = writer.systemError != 0 ? std::strerror(writer.systemError) : writer.error;
        }
        writer.insert.reset();
        if (why.empty() && sqlite3_close(db.release()) != SQLITE_OK) why = "SQLite: the database could not be closed";
    }
    if (!why.empty()) return GivenUp(out, why);
    return FinishOutput(out);
}
