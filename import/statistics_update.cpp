#include "import/statistics_update.h"

#include <cstddef>

namespace {

// Positions in a win-loss group (value leagueWinLoss + position).
namespace group {
constexpr int homeWins = 1, awayWins = 2, wins = 3, homeLosses = 4, awayLosses = 5, losses = 6, winPct = 7;
}

// Positions in a team statistics block (offense value offenseGames + position, defense
// defenseGames + position). Position p holds what item p + 1 of a game line counts.
namespace block {
// All of them named, the ones only counted past included, so that the layout reads in one place.
[[maybe_unused]] constexpr int fieldGoalsMade = 1, fieldGoalsAttempted = 2, fieldGoalPct = 3, threePointersMade = 4,
              threePointersAttempted = 5, threePointPct = 6, freeThrowsMade = 7, freeThrowsAttempted = 8,
              freeThrowPct = 9, offensiveRebounds = 10, points = 18, pointsAvg = 19;
}

float& At(TeamValues& values, int index) { return values[static_cast<std::size_t>(index)]; }
float& At(PlayerValues& values, int index) { return values[static_cast<std::size_t>(index)]; }
float Item(const TeamGameLine& line, int item) { return line[static_cast<std::size_t>(item)]; }
float Item(const PlayerGameLine& line, int item) { return line[static_cast<std::size_t>(item)]; }

float& Offense(TeamValues& t, int position) { return At(t, teamValue::offenseGames + position); }
float& Defense(TeamValues& t, int position) { return At(t, teamValue::defenseGames + position); }

// Made and attempted of one kind of shot for both blocks; a percentage is recomputed only once
// something has been made, so a block with none made keeps the percentage it had.
void AddShots(TeamValues& t, const TeamGameLine& own, const TeamGameLine& opponent, int madePosition) {
    int made = madePosition, attempted = madePosition + 1, pct = madePosition + 2;
    Offense(t, made) += Item(own, made + 1);
    Offense(t, attempted) += Item(own, attempted + 1);
    Defense(t, made) += Item(opponent, made + 1);
    Defense(t, attempted) += Item(opponent, attempted + 1);
    if (Offense(t, made) > 0.0f) Offense(t, pct) = Offense(t, made) / Offense(t, attempted);
    if (Defense(t, made) > 0.0f) Defense(t, pct) = Defense(t, made) / Defense(t, attempted);
}

float& League(PlayerValues& v, int position) { return At(v, playerValue::leagueBase + position); }

// A per-game average follows its total only while the total is above zero.
void Average(PlayerValues& v, int totalPosition, int averagePosition) {
    if (League(v, totalPosition) > 0.0f) League(v, averagePosition) = League(v, totalPosition) / League(v, statPos::games);
}

void AddPlayerShots(PlayerValues& v, const PlayerGameLine& r, int made, int attempted, int pct, int madeItem) {
    League(v, made) += Item(r, madeItem);
    League(v, attempted) += Item(r, madeItem + 1);
    if (League(v, made) > 0.0f) League(v, pct) = League(v, made) / League(v, attempted);
}

}  // namespace

void AddGameToTeam(TeamValues& t, const TeamGameLine& own, const TeamGameLine& opponent, int side) {
    auto winLoss = [&](int position) -> float& { return At(t, teamValue::leagueWinLoss + position); };
    if (Item(opponent, teamLine::points) < Item(own, teamLine::points)) {
        winLoss(side == homeSide ? group::homeWins : group::awayWins) += 1.0f;
        winLoss(group::wins) += 1.0f;
    } else {
        winLoss(side == homeSide ? group::homeLosses : group::awayLosses) += 1.0f;
        winLoss(group::losses) += 1.0f;
    }
    if (winLoss(group::wins) != 0.0f)
        winLoss(group::winPct) = winLoss(group::wins) / (winLoss(group::losses) + winLoss(group::wins));

    At(t, teamValue::offenseGames) += 1.0f;
    At(t, teamValue::defenseGames) += 1.0f;

    AddShots(t, own, opponent, block::fieldGoalsMade);
    AddShots(t, own, opponent, block::threePointersMade);
    AddShots(t, own, opponent, block::freeThrowsMade);

    // Rebounds through points: position p counts item p + 1 of the lines.
    for (int p = block::offensiveRebounds; p <= block::points; ++p) {
        Offense(t, p) += Item(own, p + 1);
        Defense(t, p) += Item(opponent, p + 1);
    }
    if (Offense(t, block::points) > 0.0f)
        Offense(t, block::pointsAvg) = Offense(t, block::points) / At(t, teamValue::offenseGames);
    if (Defense(t, block::points) > 0.0f)
        Defense(t, block::pointsAvg) = Defense(t, block::points) / At(t, teamValue::defenseGames);
}

void AddGameToPlayer(PlayerValues& v, const PlayerGameRows& rows, int row) {
    const PlayerGameLine& r = rows[static_cast<std::size_t>(row)];
    At(v, playerValue::injuryGames) = Item(r, playerLine::injuryGames);
    if (Item(r, playerLine::played) != 1.0f) return;

    League(v, statPos::games) += 1.0f;
    // A player who took part for no minute at all is credited with one.
    float minutes = Item(r, playerLine::minutes);
    League(v, statPos::minutes) += minutes == 0.0f ? 1.0f : minutes;

    AddPlayerShots(v, r, statPos::fieldGoalsMade, statPos::fieldGoalsAttempted, statPos::fieldGoalPct,
                   playerLine::fieldGoalsMade);
    AddPlayerShots(v, r, statPos::threePointersMade, statPos::threePointersAttempted, statPos::threePointPct,
                   playerLine::threePointersMade);
    AddPlayerShots(v, r, statPos::freeThrowsMade, statPos::freeThrowsAttempted, statPos::freeThrowPct,
                   playerLine::freeThrowsMade);

    League(v, statPos::offensiveRebounds) += Item(r, playerLine::offensiveRebounds);
    League(v, statPos::defensiveRebounds) += Item(r, playerLine::defensiveRebounds);
    League(v, statPos::totalRebounds) += Item(r, playerLine::totalRebounds);
    Average(v, statPos::offensiveRebounds, statPos::offensiveReboundAvg);
    Average(v, statPos::defensiveRebounds, statPos::defensiveReboundAvg);
    Average(v, statPos::totalRebounds, statPos::totalReboundAvg);

    League(v, statPos::assists) += Item(r, playerLine::assists);
    Average(v, statPos::assists, statPos::assistAvg);
    League(v, statPos::personalFouls) += Item(r, playerLine::personalFouls);   // fouls have no average
    League(v, statPos::steals) += Item(r, playerLine::steals);
    Average(v, statPos::steals, statPos::stealAvg);
    League(v, statPos::turnovers) += Item(r, playerLine::turnovers);   // nor have turnovers
    League(v, statPos::blocks) += Item(r, playerLine::blocks);
    Average(v, statPos::blocks, statPos::blockAvg);
    League(v, statPos::points) += Item(r, playerLine::points);
    Average(v, statPos::points, statPos::pointsAvg);

    if (League(v, statPos::highGame) < Item(r, playerLine::points)) League(v, statPos::highGame) = Item(r, playerLine::points);
}
