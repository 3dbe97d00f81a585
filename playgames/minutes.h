#pragma once
// Who plays in a game and for how long: whole minutes, five players on the floor throughout.
#include <vector>

#include "playgames/game_random.h"
#include "playgames/game_team.h"

// Everyone not kept out and not injured; the injured fill in, in roster order, when that
// leaves fewer than five. By index into team.players.
std::vector<bool> WhoPlays(const GameTeam& team);

// The minutes of regulation (four quarters): shared by each player's minutes per game, a little
// more for the first five in roster order, give or take a game's variation.
std::vector<int> RegulationMinutes(GameRandom& random, const GameTeam& team, const std::vector<bool>& plays,
                                   int quarterLength);

// whole minutes for each weight, summing to total, none above cap (total <= cap * number of
// positive weights): shares in proportion to the weights, the share above the cap handed on.
std::vector<int> ShareMinutes(const std::vector<double>& weights, int total, int cap);
