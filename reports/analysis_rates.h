#pragma once
// The performance analysis of one team's roster: rates worked out from each player's season
// totals, his actual (real-season) block beside his league block. Every rate is guarded, so no
// division by zero can occur: a block without minutes shows dashes, a player without two-point
// attempts a 2PT PCT of 0.000, one without assists 0.00 per assist; figures the real season did
// not record (negative offensive rebounds, steals, blocks, turnovers) show dashes on the actual
// side only.
#include <array>
#include <string>

#include "data/player_file.h"
#include "reports/sheet_rows.h"

enum class Analysis { scoring, rebound, passing };
enum class StatBlock { actual, league };

// The five columns of one block, each as its picture writes it with its trailing blanks: the
// text that follows the name column (the league columns follow the actual ones directly).
std::string AnalysisColumns(Analysis analysis, StatBlock block, const PlayerArrays& player);

// The rows and the name column are the statistics sheet's: ListedRosterRows and
// RosterNameColumn of reports/sheet_rows.h.

struct AnalysisRow {
    std::string name;     // 11 characters
    std::string actual;   // the actual block's five columns
    std::string league;   // the league block's five columns
};

struct AnalysisRows {
    std::array<AnalysisRow, rosterSlots + 1> rows;   // 1..count, in slot order
    int count = 0;
};

AnalysisRows ComputeAnalysisRows(Analysis analysis, const RosterTables& roster);
