#pragma once
// One game between two teams, possession by possession. Pure: the teams come in as models, the
// game goes out as its export record and the per-period figures the record book needs.
#include <array>
#include <string>
#include <vector>

#include "import/export_file.h"
#include "playgames/game_random.h"
#include "playgames/player_model.h"

inline constexpr int regulationQuarters = 4;
inline constexpr int playersOnFloor = 5;
inline constexpr int maxFoulsPerPlayer = 6;

struct GameRules {
    int quarterLength = 12;   // minutes
    bool threePointShot = true;
    char injuryType = 'A';    // 'A' actual (durability), 'R' random, 'N' none
};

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

struct PeriodFigures {
    int points = 0;
    int assists = 0;
    int rebounds = 0;
};

// Per period (4 quarters, then one per overtime), per export row 1..12.
using PeriodRows = std::array<PeriodFigures, playerRowsPerTeam + 1>;

struct SimulatedGame {
    GameExportRecord record;
    int periods = regulationQuarters;
    std::vector<PeriodRows> visitorPeriods;
    std::vector<PeriodRows> homePeriods;
};

// Both teams need PlayersAbleToPlay >= 5.
SimulatedGame SimulateGame(const GameTeam& visitor, const GameTeam& home, const GameRules& rules, GameRandom& random);

// Minutes of an overtime period for a league's quarter length: five for twelve-minute quarters.
int OvertimeLength(int quarterLength);
