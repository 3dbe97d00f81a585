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

enum class Analysis { scoring, rebound, passing };
enum class StatBlock { actual, league };

// The five columns of one block, each as its picture writes it with its trailing blanks: the
// text that follows the name column (the league columns follow the actual ones directly).
std::string AnalysisColumns(Analysis analysis, StatBlock block, const PlayerArrays& player);

// The 11-character name column: the last name alone when its 10th character is a lowercase
// letter (a long name such as Abdul-Jabbar), otherwise the first initial, "." and the first 9
// characters of the last name.
std::string RosterNameColumn(const PlayerArrays& player);
// The rows the roster's reports list: slots 1, 2, ... up to the first slot whose last name does
// not begin with a capital "A" to "Z", at most all 19.
int ListedRosterRows(const RosterTables& roster);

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
