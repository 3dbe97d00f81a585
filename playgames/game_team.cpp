/*
 * Counts a team's players who are not kept out, the injured included.
 */
#include "playgames/game_team.h"

#include <algorithm>

int PlayersAbleToPlay(const GameTeam& team) {
    return static_cast<int>(std::count_if(team.players.begin(), team.players.end(),
                                          [](const GamePlayer& p) { return !p.keptOut; }));
}
