#pragma once
// The statistics sheet of one team as text: which roster slots it lists, how a player is named,
// and every figure row of its screen pages and its printed page. The sheet prints stored figures
// only; a figure the real season did not record (a negative offensive rebounds, steals,
// turnovers, blocks or high game) is written as dashes, and so are the figures that come from it.
#include <string>
#include <string_view>
#include <vector>

#include "data/player_file.h"
#include "data/team_file.h"

// The rows are slots 1, 2, ... up to the first one whose last name does not begin with a
// capital "A" to "Z"; all 19 at most.
int ListedRosterRows(const RosterTables& roster);

// The 11-character name column: the last name alone when its 10th character is a lower-case
// letter, as a long name such as Abdul-Jabbar needs all of it; otherwise the first initial, "."
// and the first 9 characters of the last name.
std::string RosterNameColumn(const PlayerArrays& player);

// "TEAM: ", the nickname, " ", wins, "-", losses in the free number format, from the win-loss
// group that goes with the block.
std::string SheetTitleLine(const TeamArrays& team, int blockOffset);

// A player's figures on screen page 1 (counting figures) and page 2 (percentages and averages),
// written from column 13.
std::string SheetCountingFigures(const PlayerArrays& player, int blockOffset);
std::string SheetAverageFigures(const PlayerArrays& player, int blockOffset);

// Screen page 3, a team block: the counting figures from column 5, and the three percentages that
// stand at columns 24, 47 and 73 of the row below.
std::string TeamTotalsScreenFigures(const TeamArrays& team, int teamBlockOffset);
struct TeamPercentages {
    std::string fieldGoal, threePoint, freeThrow;
};
TeamPercentages TeamTotalsScreenPercentages(const TeamArrays& team, int teamBlockOffset);

// The printed sheet's line of one player, 132 characters at most.
std::string PrintedSheetPlayerLine(const PlayerArrays& player, int blockOffset);

// Every line of the printed sheet between the wide-print and the normal-print codes: three lines
// of one space, the title line, the headings, the players, and with team totals the offense and
// defense totals.
std::vector<std::string> PrintedSheetLines(const RosterTables& roster, const TeamArrays& team, std::string_view title,
                                           int blockOffset, bool withTeamTotals);
