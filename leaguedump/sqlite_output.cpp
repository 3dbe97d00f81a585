#include "leaguedump/sqlite_output.h"

#include <sqlite3.h>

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

struct Writer {
    sqlite3* db;
    std::string error;

    bool Exec(const std::string& sql) {
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        return Failed();
    }

    bool Insert(const DumpTable& table) {
        std::string sql = "INSERT INTO " + table.name + " VALUES (";
        for (std::size_t c = 0; c < table.columns.size(); ++c) sql += c ? ", ?" : "?";
        sql += ")";
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) return Failed();
        Statement statement(raw);
        for (const std::vector<DumpCell>& row : table.rows) {
            sqlite3_reset(raw);
            for (std::size_t c = 0; c < row.size(); ++c) {
                int at = static_cast<int>(c) + 1;
                const DumpCell& cell = row[c];
                switch (cell.kind) {
                    case DumpCell::Kind::null: sqlite3_bind_null(raw, at); break;
                    case DumpCell::Kind::integer: sqlite3_bind_int64(raw, at, cell.integer); break;
                    case DumpCell::Kind::real: sqlite3_bind_double(raw, at, cell.real); break;
                    case DumpCell::Kind::text:
                        sqlite3_bind_text(raw, at, cell.text.c_str(), static_cast<int>(cell.text.size()), SQLITE_TRANSIENT);
                        break;
                }
            }
            if (sqlite3_step(raw) != SQLITE_DONE) return Failed(" in table " + table.name);
        }
        return true;
    }

    bool Failed(const std::string& where = "") {
        error = std::string("SQLite: ") + sqlite3_errmsg(db) + where;
        return false;
    }
};

// The database is made in memory and written out as bytes, like any other output: SQLite
// never touches the target, so there is no journal or scratch file to leave behind, and a
// failed write reports the host's reason (SQLite's own I/O errors lose it).
struct DatabaseBytes {
    std::string bytes;
    std::string error;   // empty on success
};

DatabaseBytes BuildDatabase(const std::vector<DumpTable>& tables) {
    sqlite3* raw = nullptr;
    int opened = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);
    if (opened != SQLITE_OK) return {"", raw ? std::string("SQLite: ") + sqlite3_errmsg(raw) : "SQLite: out of memory"};
    Writer writer{raw, ""};
    bool written = writer.Exec("PRAGMA foreign_keys = ON") && writer.Exec("BEGIN");
    for (const DumpTable& table : tables) written = written && writer.Exec(CreateTableSql(table)) && writer.Insert(table);
    written = written && writer.Exec(standingsViewSql) &&
              writer.Exec("CREATE VIEW playerAverages AS " + PlayerAveragesSelect("Actual", "actual") + " UNION ALL " +
                          PlayerAveragesSelect("League", "league") + " ORDER BY playerRecord, source") &&
              writer.Exec(TeamAveragesSql()) && writer.Exec(playerGameLogSql) && writer.Exec("COMMIT");
    if (!written) return {"", writer.error};
    sqlite3_int64 size = 0;
    unsigned char* image = sqlite3_serialize(raw, "main", &size, 0);
    if (image == nullptr) return {"", "SQLite: out of memory"};
    DatabaseBytes made{std::string(reinterpret_cast<const char*>(image), static_cast<std::size_t>(size)), ""};
    sqlite3_free(image);
    return made;
}

}  // namespace

std::string WriteSqliteDatabase(const std::vector<DumpTable>& tables, const std::filesystem::path& file) {
    DatabaseBytes made = BuildDatabase(tables);
    if (!made.error.empty()) return UnwrittenOutput(file, made.error);
    return WriteOutputFile(file, made.bytes);
}
