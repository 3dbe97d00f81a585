#pragma once
// Where the reports find a season's figures: a player's actual or league PlayerStatBlock, a
// team's offensive or defensive TeamStatBlock, and the win-loss group that goes with the
// player block.
#include <cstddef>
#include <string_view>

#include "data/player_file.h"
#include "data/team_file.h"

// A player's block: figure n of the block is player value actualBase + blockOffset + n.
inline constexpr int actualBlockOffset = 0;
inline constexpr int leagueBlockOffset = 28;

inline constexpr std::string_view actualStatsTitle = "ACTUAL STATS";
inline constexpr std::string_view leagueStatsTitle = "LEAGUE STATS";

inline float StatFigure(const PlayerArrays& player, int blockOffset, int position) {
    return player.values[static_cast<std::size_t>(playerValue::actualBase + blockOffset + position)];
}

// The actual figures go with the actual win-loss group, the league figures with the league one.
inline int WinLossGroupFor(int blockOffset) {
    return blockOffset == leagueBlockOffset ? teamValue::leagueWinLoss : teamValue::actualWinLoss;
}
inline float GroupWins(const TeamArrays& team, int blockOffset) {
    return team.teamValues[static_cast<std::size_t>(WinLossGroupFor(blockOffset) + 3)];
}
inline float GroupLosses(const TeamArrays& team, int blockOffset) {
    return team.teamValues[static_cast<std::size_t>(WinLossGroupFor(blockOffset) + 6)];
}

// A team's block: its games count is team value offenseGames + teamBlockOffset, field p follows
// it at offenseGames + teamBlockOffset + p.
inline constexpr int offenseBlockOffset = 0;
inline constexpr int defenseBlockOffset = 21;

namespace teamStat {
inline constexpr int fieldGoalsMade = 1, fieldGoalsAttempted = 2, fieldGoalPct = 3, threePointersMade = 4,
                     threePointersAttempted = 5, threePointPct = 6, freeThrowsMade = 7, freeThrowsAttempted = 8,
                     freeThrowPct = 9, offensiveRebounds = 10, defensiveRebounds = 11, totalRebounds = 12,
                     assists = 13, personalFouls = 14, steals = 15, turnovers = 16, blocks = 17, points = 18,
                     pointsAvg = 19;
}

inline float TeamGames(const TeamArrays& team, int teamBlockOffset) {
    return team.teamValues[static_cast<std::size_t>(teamValue::offenseGames + teamBlockOffset)];
}
inline float TeamFigure(const TeamArrays& team, int teamBlockOffset, int field) {
    return team.teamValues[static_cast<std::size_t>(teamValue::offenseGames + teamBlockOffset + field)];
}
