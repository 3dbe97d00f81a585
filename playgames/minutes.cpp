/*
 * Decides who plays and deals out whole minutes. WhoPlays marks the players, RegulationMinutes
 * gives each marked one a weight and leaves the others at 0, and ShareMinutes turns weights into
 * minutes, for regulation here and for overtime in the simulation.
 */
#include "playgames/minutes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

namespace {

constexpr double starterShare = 1.15;

}  // namespace

std::vector<bool> WhoPlays(const GameTeam& team) {
    std::vector<bool> plays(team.players.size(), false);
    int count = 0;
    for (std::size_t i = 0; i < team.players.size(); ++i)
        if (!team.players[i].keptOut && team.players[i].injuryGames <= 0) plays[i] = true, ++count;
    // Injured players come in only while fewer than five are marked; those kept out stay out even
    // then.
    for (std::size_t i = 0; i < team.players.size() && count < playersOnFloor; ++i)
        if (!team.players[i].keptOut && !plays[i]) plays[i] = true, ++count;
    return plays;
}

std::vector<int> RegulationMinutes(GameRandom& random, const GameTeam& team, const std::vector<bool>& plays,
                                   int quarterLength) {
    std::vector<double> weights(team.players.size(), 0.0);
    int order = 0;
    for (std::size_t i = 0; i < team.players.size(); ++i) {
        if (!plays[i]) continue;
        double starter = order < playersOnFloor ? starterShare : 1.0;
        // The random factor runs from 0.8 up to 1.2 and is drawn only for players who play.
        weights[i] = team.players[i].model.minutesPerGame * starter * (0.8 + 0.4 * Uniform(random));
        ++order;
    }
    const int length = regulationQuarters * quarterLength;
    return ShareMinutes(weights, playersOnFloor * length, length);
}

// Weights 6, 1, 1 with total 10 and cap 5 give 7.5, 1.25, 1.25; the first is cut to 5, the others
// share the remaining 5 as 2.5 each, and rounding ends at 5, 3, 2.
std::vector<int> ShareMinutes(const std::vector<double>& weights, int total, int cap) {
    const std::size_t n = weights.size();
    std::vector<double> exact(n, 0.0);
    std::vector<bool> capped(n, false);
    // Hand the share above the cap on to the others until nobody is over it.
    for (bool again = true; again;) {
        again = false;
        double left = total, weightLeft = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (capped[i]) left -= cap;
            else if (weights[i] > 0) weightLeft += weights[i];
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (capped[i] || weights[i] <= 0) continue;
            exact[i] = weightLeft > 0 ? left * weights[i] / weightLeft : 0.0;
            if (exact[i] > cap) capped[i] = true, again = true;
        }
        for (std::size_t i = 0; i < n; ++i)
            if (capped[i]) exact[i] = cap;
    }
    // Whole minutes: the largest remainders get the minutes the rounding down left over.
    std::vector<int> minutes(n, 0);
    int given = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // The 1e-9 keeps a share such as 2.9999999999 from losing a minute to floating-point
        // error.
        minutes[i] = std::min(cap, static_cast<int>(std::floor(exact[i] + 1e-9)));
        given += minutes[i];
    }
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return exact[a] - minutes[a] > exact[b] - minutes[b];
    });
    // Two rounds at most, so the loop ends even when the cap leaves minutes over.
    for (std::size_t k = 0; given < total && k < n * 2; ++k) {
        std::size_t i = order[k % n];
        if (weights[i] > 0 && minutes[i] < cap) ++minutes[i], ++given;
    }
    return minutes;
}

