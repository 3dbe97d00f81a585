#pragma once
// The team offense and defense report and the scoring comparison as text. The figures are the
// teams' stored TeamStatBlocks; only three per-game averages on paper and the scoring difference
// are worked out here.
#include <string>
#include <string_view>
#include <vector>

#include "data/team_file.h"

// "OFFENSIVE STATS" or "DEFENSIVE STATS" for a team block offset of 0 or 21.
std::string_view TeamStatsTitle(int teamBlockOffset);

// A printed per-game average: total / games as " ##.#" when the total is above 0; " ----" for a
// team that has played without the figure being recorded; " 00.0" before its first game.
std::string TeamAverage(float total, float games);

// The printed lines of a division that follow the report title (or the two blank lines): the
// division name, an empty line and the two heading lines.
std::vector<std::string> PrintedTeamStatsHeading(std::string_view divisionName);
// One team's printed line, 125 characters.
std::string PrintedTeamStatsLine(const TeamArrays& team, int teamBlockOffset);

// One team of the comparison: points scored and allowed per game, and scored minus allowed.
struct ScoringRow {
    std::string city;
    float offense = 0.0f;
    float defense = 0.0f;
    float difference = 0.0f;
};
ScoringRow ScoringComparisonRow(const TeamArrays& team);
// 17 spaces, the city and the three figures.
std::string PrintedScoringLine(const ScoringRow& row);
