#pragma once
// The league as tables of rows, one model for both outputs: the CSV files and the SQLite
// database get the same tables, columns and figures from here. The rows are handed to the
// output one at a time as they are made, and none is kept after it: a dump of a full pool holds
// a row, never a table.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "leaguedump/league_snapshot.h"
#include "leaguedump/past_seasons.h"

enum class ColumnType { integer, real, text };

struct DumpCell {
    enum class Kind { null, integer, real, text } kind = Kind::null;
    long long integer = 0;
    double real = 0;
    std::string text;   // the text, or a real's decimal as its file writes it (games behind: to the half)
};

struct DumpColumn {
    std::string name;
    ColumnType type = ColumnType::integer;
};

struct ForeignKey {
    std::string column;      // or columns, "league, sequence"
    std::string table;       // referenced table; its columns of the same names
};

struct DumpTable {
    std::string name;
    std::vector<DumpColumn> columns;
    std::vector<std::string> primaryKey;
    std::vector<ForeignKey> foreignKeys;
};

using DumpRow = std::vector<DumpCell>;   // a cell for each column, in their order

// Where the tables go: each table's head, then its rows, then its end. An output that cannot
// take one keeps its reason and returns false, which ends the dump there.
struct DumpSink {
    std::function<bool(const DumpTable&)> begin;
    std::function<bool(const DumpRow&)> row;
    std::function<bool()> end;
};

// leagues, divisions, teams, players, rosters, freeAgents, standings, recordBook, games,
// gameLines: parents before the tables that refer to them; then seasons and careerTotals of the
// seasons the dump covers. False when the sink refused one.
bool WriteDumpTables(const LeagueSnapshot& snapshot, const std::vector<DumpSeason>& seasons, const DumpSink& sink);

// A stored integer divided by its scale, written with as many decimals as the scale has zeros:
// 457 at scale 1000 is "0.457", -5 at scale 10 is "-0.5".
std::string ScaledDecimal(long stored, int scale);
