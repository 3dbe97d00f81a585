#pragma once
// A team as a game takes it: its players, their models and who may play. The simulation and
// the sharing of minutes both work from it.
#include <string>
#include <vector>

#include "playgames/player_model.h"

inline constexpr int regulationQuarters = 4;
inline constexpr int playersOnFloor = 5;

struct GamePlayer {
    int slot = 0;            // roster slot 1..12, the row of the export record
    int playerRecord = 0;
    std::string firstName;   // as stored
    std::string lastName;
    PlayerModel model;
    int injuryGames = 0;     // before the game
    bool keptOut = false;    // listed out for this game
};

struct GameTeam {
    int teamRecord = 0;
    std::string cityName;       // as stored, 12 characters
    std::string abbreviation;
    std::string nickname;
    std::vector<GamePlayer> players;   // the active slots that name a player, in slot order
};

// The players who may take the floor: all but those kept out. Injured players only play when
// the healthy ones are fewer than five.
int PlayersAbleToPlay(const GameTeam& team);
