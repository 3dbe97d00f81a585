#pragma once
// What the simulation knows of a player: his rates per minute of play and his shooting, taken
// from his actual (real-season) statistics, and from his ratings where those leave a figure out.
#include <optional>
#include <string_view>

#include "data/player_file.h"

struct PlayerModel {
    float minutesPerGame = 0;   // in a game of four 12-minute quarters
    // Per minute on the floor.
    float twoPointAttempts = 0;
    float threePointAttempts = 0;
    float freeThrowAttempts = 0;
    float turnovers = 0;
    float offensiveRebounds = 0;
    float defensiveRebounds = 0;
    float assists = 0;
    float fouls = 0;
    float steals = 0;
    float blocks = 0;
    // Shares made.
    float twoPointPct = 0;
    float threePointPct = 0;
    float freeThrowPct = 0;
    float durability = 0;   // share of a season's games he stays fit, 0.3 .. 1
};

PlayerModel ModelOfPlayer(const PlayerArrays& player);

// A rating text as a score from 0 (worst) to 1 (best): a school grade "A+" .. "F", or a number
// 0 .. 100. nullopt for anything else (blank, unknown).
std::optional<float> RatingScore(std::string_view rating);
