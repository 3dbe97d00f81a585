#pragma once
// One game between two teams, possession by possession. Pure: the teams come in as models, the
// game goes out as its export record and the per-period figures the record book needs.
#include <array>
#include <vector>

#include "import/export_file.h"
#include "playgames/game_random.h"
#include "playgames/game_team.h"

inline constexpr int maxFoulsPerPlayer = 6;

struct GameRules {
    int quarterLength = 12;   // minutes
    bool threePointShot = true;
    char injuryType = 'A';    // 'A' actual (durability), 'R' random, 'N' none
};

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
