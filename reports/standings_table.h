#pragma once
// One division's standings as the standings report ranks them: the teams' win-loss groups by
// winning percentage, more losses first on a tie, and the games behind the leader. Pure, so
// that the printed report and the league export rank alike.
#include <array>
#include <string>

#include "data/league_file.h"
#include "data/team_file.h"
#include "reports/rank.h"

// A division holds at most 12 teams; the table keeps room for 15.
inline constexpr int standingsRows = 15;

// Columns of the figures: the WinLossGroup in its own order, then the computed games behind.
namespace standingsColumn {
inline constexpr int homeWins = 1;
inline constexpr int awayWins = 2;
inline constexpr int wins = 3;
inline constexpr int homeLosses = 4;
inline constexpr int awayLosses = 5;
inline constexpr int losses = 6;
inline constexpr int winPct = 7;
inline constexpr int gamesBehind = 8;
}  // namespace standingsColumn

struct StandingsTable {
    std::array<std::string, standingsRows + 1> teamName;   // rows 1..15
    RankTable figures = MakeRankTable(standingsRows, standingsColumn::gamesBehind);
    RankOrder standingsOrder = IdentityOrder(standingsRows);
};

// Row slot from the team of that division slot: its name and the win-loss group at groupOffset
// (teamValue::actualWinLoss or teamValue::leagueWinLoss).
void SetStandingsRow(StandingsTable& table, int slot, const TeamArrays& team, int groupOffset);
// Ranks rows 1..count and computes their games behind.
void RankStandings(StandingsTable& table, int count);
