#pragma once
// How one game changes the league record of a team and the league statistics of a player. Both
// work on records already in memory; the caller saves them.
#include <array>

#include "data/player_file.h"
#include "data/team_file.h"
#include "import/export_file.h"

inline constexpr int homeSide = 1;
inline constexpr int visitorSide = 2;

using TeamValues = std::array<float, teamValueCount + 1>;       // 1..78
using PlayerValues = std::array<float, playerValueCount + 1>;   // 1..72

// Adds the game to the league win-loss group and the offense (own line) and defense (opponent's
// line) blocks. Equal points count as a loss.
void AddGameToTeam(TeamValues& teamValues, const TeamGameLine& own, const TeamGameLine& opponent, int side);

// Adds line row (1..12) of one team's player rows to the league statistics block; the injury
// count is taken even from a player who did not play.
void AddGameToPlayer(PlayerValues& playerValues, const PlayerGameRows& rows, int row);
