/*
 * Builds one player from a plan and a stream of random numbers. The role and season length give a
 * skill, games and minutes; the position picks a set of ranges, and the skill places the player's
 * own rates within them. Ratings, game module values and season totals are all worked out from
 * those same rates, so they describe one player. The steps share one generator, so adding,
 * removing or reordering a draw changes the figures that come after it for the same seed.
 */
#include "tools/demo_player.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// The values index archetypeRates, so the rows there must stay in this order.
enum Archetype { guard, wing, forward, big, center };

struct Range {
    int lo = 0;
    int hi = 0;
};

// What a player of each build does in 36 minutes, in tenths; shooting in thousandths.
struct ArchetypeRates {
    // The table fills these members by position, so their order must match its columns.
    Range twoPointAttempts, twoPointPct, threePointAttempts, threePointPct, freeThrowAttempts, freeThrowPct,
        offensiveRebounds, defensiveRebounds, assists, fouls, steals, turnovers, blocks;
};

constexpr std::array<ArchetypeRates, 5> archetypeRates{{
    // 2PA        2P%         3PA       3P%         FTA       FT%         OREB      DREB
    // AST       PF        STL       TOV       BLK
    {{90, 130}, {430, 500}, {35, 75}, {310, 400}, {30, 60}, {760, 900}, {6, 14}, {25, 40},
     {50, 95}, {22, 34}, {12, 20}, {25, 36}, {1, 5}},      // guard
    {{95, 135}, {450, 510}, {25, 55}, {300, 390}, {30, 60}, {740, 870}, {12, 20}, {35, 50},
     {30, 55}, {26, 36}, {10, 17}, {20, 30}, {3, 9}},      // wing
    {{105, 145}, {460, 530}, {8, 30}, {270, 360}, {35, 65}, {700, 830}, {18, 30}, {48, 65},
     {18, 35}, {30, 40}, {8, 14}, {18, 27}, {5, 13}},      // forward
    {{100, 140}, {480, 550}, {2, 12}, {200, 320}, {35, 70}, {640, 790}, {24, 36}, {58, 78},
     {14, 28}, {32, 44}, {6, 11}, {18, 28}, {10, 22}},     // big
    {{95, 135}, {490, 590}, {0, 4}, {100, 250}, {35, 75}, {550, 760}, {28, 42}, {65, 90},
     {12, 26}, {34, 46}, {5, 10}, {19, 30}, {15, 32}},     // center
}};

// Labels are compared with their padding, so "G" without its two blanks would not match. Whatever
// matches none of the tests, "C  " included, is a center.
Archetype ArchetypeOf(std::string_view position) {
    if (position == "G  ") return guard;
    if (position == "G-F" || position == "F-G") return wing;
    if (position == "F  ") return forward;
    if (position == "F-C" || position == "C-F") return big;
    return center;
}

// One player's own rates, in the units of ArchetypeRates.
struct Rates {
    int twoPointAttempts, twoPointPct, threePointAttempts, threePointPct, freeThrowAttempts, freeThrowPct,
        offensiveRebounds, defensiveRebounds, assists, fouls, steals, turnovers, blocks;
};

// A point in the range, nearer its top the better the player, with some of his own variation.
int RateIn(DemoRandom& random, Range range, int skill) {
    // The clamp keeps the result inside the range however the variation falls. For a guard's
    // two-point attempts (90 to 130), skill 80 and a draw of +10 give q 90 and 90 + 40 * 90 / 100
    // = 126; a draw of +25 stops at q 100, which gives 130.
    const int q = std::clamp(skill + RandomBetween(random, -25, 25), 0, 100);
    return range.lo + (range.hi - range.lo) * q / 100;
}

// Each rate takes a draw of its own, so two players of equal skill and build still differ, and one
// player can be strong in one figure and weaker in another.
Rates RatesFor(DemoRandom& random, Archetype archetype, int skill) {
    const ArchetypeRates& a = archetypeRates[static_cast<std::size_t>(archetype)];
    Rates r{};
    r.twoPointAttempts = RateIn(random, a.twoPointAttempts, skill);
    r.twoPointPct = RateIn(random, a.twoPointPct, skill);
    r.threePointAttempts = RateIn(random, a.threePointAttempts, skill);
    r.threePointPct = RateIn(random, a.threePointPct, skill);
    r.freeThrowAttempts = RateIn(random, a.freeThrowAttempts, skill);
    r.freeThrowPct = RateIn(random, a.freeThrowPct, skill);
    r.offensiveRebounds = RateIn(random, a.offensiveRebounds, skill);
    r.defensiveRebounds = RateIn(random, a.defensiveRebounds, skill);
    r.assists = RateIn(random, a.assists, skill);
    r.fouls = RateIn(random, a.fouls, skill);
    r.steals = RateIn(random, a.steals, skill);
    r.turnovers = RateIn(random, a.turnovers, skill);
    r.blocks = RateIn(random, a.blocks, skill);
    return r;
}

struct Usage {
    int skill = 0;            // 0 to 100
    int games = 0;
    int minutesPerGame = 0;   // as planned, also for a player who did not play
    int minutes = 0;
};

// The skill ranges overlap, so a rotation player can be better than a starter. In an 82-game
// season a starter plays 65 to 82 games, or 32 to 61 in the one case in ten where he missed part
// of it.
Usage UsageFor(DemoRandom& random, DemoRole role, int seasonLength) {
    Usage u;
    const int fullSeason = std::max(seasonLength, 1);
    switch (role) {
        case DemoRole::starter:
            u.skill = RandomBetween(random, 55, 100);
            // Now and then a starter missed a good part of the season.
            u.games = RandomChance(random, 10) ? RandomBetween(random, fullSeason * 2 / 5, fullSeason * 3 / 4)
                                               : RandomBetween(random, fullSeason * 4 / 5, fullSeason);
            u.minutesPerGame = RandomBetween(random, 28, 38);
            break;
        case DemoRole::rotation:
            u.skill = RandomBetween(random, 35, 75);
            u.games = RandomBetween(random, fullSeason * 3 / 5, fullSeason);
            u.minutesPerGame = RandomBetween(random, 18, 28);
            break;
        case DemoRole::reserve:
            u.skill = RandomBetween(random, 15, 55);
            u.games = RandomBetween(random, fullSeason / 4, fullSeason * 9 / 10);
            u.minutesPerGame = RandomBetween(random, 7, 17);
            break;
        case DemoRole::freeAgent:
            u.skill = RandomBetween(random, 0, 60);
            // A few free agents sat out the whole season: their block is all zeros.
            u.games = RandomChance(random, 5) ? 0 : RandomBetween(random, 4, fullSeason * 6 / 7);
            u.minutesPerGame = RandomBetween(random, 5, 24);
            break;
    }
    // The extra, up to half a minute per game, keeps the total from being an exact multiple: 70
    // games of 30 minutes give 2100 to 2135. With no games the extra is 0 as well, so the minutes
    // stay 0.
    u.minutes = u.games * u.minutesPerGame + RandomBetween(random, 0, u.games / 2);
    return u;
}

// A season total from a rate per 36 minutes in tenths.
int TotalFor(int minutes, int ratePer36) { return (minutes * ratePer36 + 180) / 360; }
// Adding 500 rounds to the nearest whole number: 735 attempts at 480 give 353300 / 1000 = 353. As
// long as the percentage is at most 1000, no more shots are made than tried.
int MadeOf(int attempts, int pctThousandths) { return (attempts * pctThousandths + 500) / 1000; }

// The best game is the average plus three fifths of it and 2 to 9 points more: 1000 points in 50
// games give 20 + 12 + 2 to 9, so 34 to 41. It cannot pass the season's points, so a scoreless
// season gives 0.
int HighGame(DemoRandom& random, int points, int games) {
    if (games == 0) return 0;
    if (games == 1) return points;
    const int average = points / games;
    const int high = average + average * 3 / 5 + RandomBetween(random, 2, 9);
    // The division rounds up, because 7 points in 2 games average 3 in whole numbers, yet a best
    // game of 3 could add up to only 6.
    const int least = (points + games - 1) / games;   // the best game is at least the average
    return std::clamp(high, least, std::min(points, 99));
}

// A player without games gets 0 instead of a division by zero.
float PerGame(int total, int games) { return games > 0 ? static_cast<float>(total) / static_cast<float>(games) : 0.0f; }
// The result is a fraction from 0 to 1, not a percentage: 353 made of 735 is about 0.48.
float Share(int made, int attempted) {
    return attempted > 0 ? static_cast<float>(made) / static_cast<float>(attempted) : 0.0f;
}

// What the files hold for a figure the season did not record (and for its average, so that
// every derived figure says the same).
constexpr float notRecorded = -1.0f;

// All counts are settled as whole numbers first, and the percentages and averages are then taken
// from those counts, so the block agrees with itself. Without a three-point line the three-point
// figures are stored as 0, not as notRecorded.
void FillActualStats(DemoRandom& random, PlayerArrays& player, const Rates& r, const Usage& u, DemoEra era) {
    const bool threePointLine = era == DemoEra::modern;
    const int games = u.games;
    const int minutes = u.minutes;
    // The rate is in tenths per 36 minutes, hence the divisor 360 in TotalFor, with 180 added to
    // round: 2100 minutes at 126 give 735 attempts.
    const int twoAttempted = TotalFor(minutes, r.twoPointAttempts);
    const int twoMade = MadeOf(twoAttempted, r.twoPointPct);
    const int threeAttempted = threePointLine ? TotalFor(minutes, r.threePointAttempts) : 0;
    const int threeMade = MadeOf(threeAttempted, r.threePointPct);
    const int fgAttempted = twoAttempted + threeAttempted;
    const int fgMade = twoMade + threeMade;   // three-pointers are field goals too
    const int ftAttempted = TotalFor(minutes, r.freeThrowAttempts);
    const int ftMade = MadeOf(ftAttempted, r.freeThrowPct);
    const int offReb = TotalFor(minutes, r.offensiveRebounds);
    const int defReb = TotalFor(minutes, r.defensiveRebounds);
    const int assists = TotalFor(minutes, r.assists);
    // A player is out of a game on his sixth foul, so six a game is the most a season can hold.
    const int fouls = std::min(TotalFor(minutes, r.fouls), 6 * games);
    const int steals = TotalFor(minutes, r.steals);
    const int turnovers = TotalFor(minutes, r.turnovers);
    const int blocks = TotalFor(minutes, r.blocks);
    // Three-pointers are already in fgMade at two points each, so threeMade adds just the third.
    // With 300 twos, 100 threes and 200 free throws this is 800 + 100 + 200 = 1100.
    const int points = 2 * fgMade + threeMade + ftMade;

    // The statPos numbers count from the start of the season block, so actualBase has to be added
    // to reach the player's values.
    auto set = [&player](int pos, float value) {
        player.values[static_cast<std::size_t>(playerValue::actualBase + pos)] = value;
    };
    set(statPos::games, static_cast<float>(games));
    set(statPos::minutes, static_cast<float>(minutes));
    set(statPos::fieldGoalsMade, static_cast<float>(fgMade));
    set(statPos::fieldGoalsAttempted, static_cast<float>(fgAttempted));
    set(statPos::fieldGoalPct, Share(fgMade, fgAttempted));
    set(statPos::threePointersMade, static_cast<float>(threeMade));
    set(statPos::threePointersAttempted, static_cast<float>(threeAttempted));
    set(statPos::threePointPct, Share(threeMade, threeAttempted));
    set(statPos::freeThrowsMade, static_cast<float>(ftMade));
    set(statPos::freeThrowsAttempted, static_cast<float>(ftAttempted));
    set(statPos::freeThrowPct, Share(ftMade, ftAttempted));
    set(statPos::totalRebounds, static_cast<float>(offReb + defReb));
    set(statPos::totalReboundAvg, PerGame(offReb + defReb, games));
    set(statPos::assists, static_cast<float>(assists));
    set(statPos::assistAvg, PerGame(assists, games));
    set(statPos::personalFouls, static_cast<float>(fouls));
    set(statPos::points, static_cast<float>(points));
    set(statPos::pointsAvg, PerGame(points, games));

    // Before the rebounds were split, the defensive figure is unknown as much as the offensive.
    const bool splitRebounds = era != DemoEra::totalReboundsOnly;
    set(statPos::offensiveRebounds, splitRebounds ? static_cast<float>(offReb) : notRecorded);
    set(statPos::defensiveRebounds, splitRebounds ? static_cast<float>(defReb) : notRecorded);
    set(statPos::offensiveReboundAvg, splitRebounds ? PerGame(offReb, games) : notRecorded);
    set(statPos::defensiveReboundAvg, splitRebounds ? PerGame(defReb, games) : notRecorded);
    set(statPos::steals, splitRebounds ? static_cast<float>(steals) : notRecorded);
    set(statPos::stealAvg, splitRebounds ? PerGame(steals, games) : notRecorded);
    set(statPos::blocks, splitRebounds ? static_cast<float>(blocks) : notRecorded);
    set(statPos::blockAvg, splitRebounds ? PerGame(blocks, games) : notRecorded);
    set(statPos::turnovers, threePointLine ? static_cast<float>(turnovers) : notRecorded);
    // Worked out in every era, even where the figure is then dropped, so the era does not change
    // how many random numbers a player uses.
    const int highGame = HighGame(random, points, games);
    set(statPos::highGame, era == DemoEra::noTurnovers ? notRecorded : static_cast<float>(highGame));
}

std::string Grade(int score) {
    // Each grade spans eight points, counted down from 99: 92 to 99 is index 0, and 50 gives 49 /
    // 8 = 6, a C+. The outer clamp is needed at both ends: it holds 100 at index 0, and scores 0
    // to 3, which would give 12, at the last grade.
    const int index = std::clamp((99 - std::clamp(score, 0, 100)) / 8, 0, 11);
    return std::string(demoRatingGrades[index]);
}

// The grade of a measure between lo (worst) and hi (best), give or take a little.
std::string GradeIn(DemoRandom& random, int measure, int lo, int hi) {
    // Measures outside the limits count as the nearer limit, and hi must be greater than lo. A
    // free throw percentage of 760 between 550 and 900 scores 60; the variation then makes it 54
    // to 66, a B- or a B.
    const int score = std::clamp((measure - lo) * 100 / (hi - lo), 0, 100);
    return Grade(score + RandomBetween(random, -6, 6));
}

// Expects zero or more, as a negative remainder would put a minus sign after the point. A foul
// rate of 30 per 36 minutes becomes 40 per 48 and is written as 4.0.
std::string Tenths(int tenths) { return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10); }

// The ratings describe the player's ability, which is known even where his season's record
// leaves a figure out.
void FillRatings(DemoRandom& random, PlayerArrays& player, const Rates& r, const Usage& u, int seasonLength) {
    const int shots = r.twoPointAttempts + r.threePointAttempts;
    // Each percentage is weighted by its attempts: 100 twos at 500 and 50 threes at 360 give 68000
    // / 150 = 453. Without any shots the two-point percentage stands in, which avoids dividing by
    // zero.
    const int fgPct = shots > 0 ? (r.twoPointAttempts * r.twoPointPct + r.threePointAttempts * r.threePointPct) / shots
                                : r.twoPointPct;
    // A good percentage on a handful of tries is worth less than on many.
    const int threeVolume = std::min(r.threePointAttempts, 30);
    // Below 30, that is 3.0 tries per 36 minutes, the percentage is drawn towards 250, the bottom
    // of the scale it is graded on. A 340 shooter keeps 340 at 30 tries or more but counts as 280
    // at 10; with no tries the measure is 250 and the grade an F.
    const int threeMeasure = 250 + (r.threePointPct - 250) * threeVolume / 30;
    player.text[playerText::fgRating] = GradeIn(random, fgPct, 400, 560);
    player.text[playerText::threePtRating] = GradeIn(random, threeMeasure, 250, 420);
    player.text[playerText::ftRating] = GradeIn(random, r.freeThrowPct, 550, 900);
    player.text[playerText::offRebRating] = GradeIn(random, r.offensiveRebounds, 5, 40);
    player.text[playerText::defRebRating] = GradeIn(random, r.defensiveRebounds, 20, 90);
    player.text[playerText::totRebRating] = GradeIn(random, r.offensiveRebounds + r.defensiveRebounds, 25, 125);
    player.text[playerText::prRating] = GradeIn(random, r.assists, 10, 90);
    // A steal weighs three times as much as a block: steals of 10 and blocks of 8 give 38, which
    // scores 26 between 25 and 75.
    player.text[playerText::drRating] = GradeIn(random, 3 * r.steals + r.blocks, 25, 75);
    player.text[playerText::bkRating] = GradeIn(random, r.blocks, 0, 30);
    // Fouls per 48 minutes, and the share of the season played.
    player.text[playerText::foulRating] = Tenths(r.fouls * 4 / 3);
    // The share is cut to a whole percent, so 65 of 82 games is 79%. The lower limit of 1 avoids a
    // division by zero for a season length of 0.
    player.text[playerText::duraRating] = std::to_string(u.games * 100 / std::max(seasonLength, 1)) + "%";
    player.text[playerText::staRating] = GradeIn(random, u.minutesPerGame, 8, 38);
    // Stretches the table's steal rates, 5 to 20, over 10 to 70: a rate of 12 gives 38 before the
    // variation. The clamp then holds the ends.
    const int steal = 10 + (r.steals - 5) * 4 + RandomBetween(random, -4, 4);
    player.values[playerValue::stealRating] = static_cast<float>(std::clamp(steal, 10, 70));
}

// Values this system carries without reading them; a game module would find its player's
// rates here.
void FillGameModuleValues(PlayerArrays& player, const Rates& r, const Usage& u) {
    // Rates are stored in tenths as they are, but percentages are divided by ten, so 455 becomes
    // 45 and the fraction is lost. Steals are not among these values; FillRatings stores them as
    // stealRating.
    auto set = [&player](int index, int value) {
        player.values[static_cast<std::size_t>(index)] = static_cast<float>(value);
    };
    set(3, r.twoPointAttempts);
    set(4, r.twoPointPct / 10);
    set(5, r.threePointAttempts);
    set(6, r.threePointPct / 10);
    set(7, r.freeThrowAttempts);
    set(8, r.freeThrowPct / 10);
    set(9, r.offensiveRebounds);
    set(10, r.defensiveRebounds);
    set(11, r.assists);
    set(13, r.fouls);
    set(14, r.turnovers);
    set(15, r.blocks);
    set(16, u.minutesPerGame);
}

}  // namespace

PlayerArrays MakeDemoPlayer(DemoRandom& random, const DemoPlayerPlan& plan) {
    PlayerArrays player;
    player.text[playerText::firstName] = std::string(plan.firstName);
    player.text[playerText::lastName] = std::string(plan.lastName);
    player.text[playerText::position] = std::string(plan.position);
    // The usage has to come first, because its skill places the rates within the ranges.
    const Usage usage = UsageFor(random, plan.role, plan.seasonLength);
    const Rates rates = RatesFor(random, ArchetypeOf(plan.position), usage.skill);
    player.values[playerValue::onRoster] = plan.onRoster ? 1.0f : 0.0f;
    player.values[playerValue::injuryGames] = 0;
    // This call and FillActualStats both draw from the generator, so swapping them would change
    // the figures for a given seed.
    FillRatings(random, player, rates, usage, plan.seasonLength);
    FillGameModuleValues(player, rates, usage);
    FillActualStats(random, player, rates, usage, plan.era);
    return player;
}
