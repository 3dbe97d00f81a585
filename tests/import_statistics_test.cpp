/*
 * Runs single games through AddGameToTeam and AddGameToPlayer and checks what they do to the
 * season values. The two parameterized suites share one scheme: fill the value array, lay the
 * case's starting values over it, copy it as the expectation, patch the copy with the listed
 * changes, then update the original and compare value by value from index 1. A value changed
 * without being listed therefore fails just like a wrong total. The separate tests at the end of
 * each half work on smaller setups, for season averages, for scaling to the stored integers and
 * for percentages with nothing made.
 */
#include "import/statistics_update.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/codec.h"

namespace {

using Values = std::vector<std::pair<int, float>>;

// Offense value of block position p is 36 + p, defense 57 + p; the league group starts at 10.
constexpr int Off(int p) { return 36 + p; }
// Block position 0 is the game count and 19 the points average, so the two blocks fill 36 to 55
// and 57 to 76. Values 56 and 77 just behind them belong to neither and must survive an update.
constexpr int Def(int p) { return 57 + p; }
constexpr int Lg(int n) { return 9 + n; }

// A plausible team line; the unused items (minutes, the percentages) hold figures that must not
// find their way into the totals.
TeamGameLine TeamLine(float points, float fgm = 40, float fga = 80) {
    TeamGameLine line{};
    line[teamLine::minutes] = 240;
    line[teamLine::fieldGoalsMade] = fgm;
    line[teamLine::fieldGoalsAttempted] = fga;
    // The three percentages contradict the made and attempted figures on purpose: 40 of 80 is 0.5,
    // 5 of 20 is 0.25 and 12 of 16 is 0.75. An update that copied or summed them instead of
    // dividing the totals would show at once.
    line[teamLine::fieldGoalPct] = 0.777f;
    line[teamLine::threePointersMade] = 5;
    line[teamLine::threePointersAttempted] = 20;
    line[teamLine::threePointPct] = 0.999f;
    line[teamLine::freeThrowsMade] = 12;
    line[teamLine::freeThrowsAttempted] = 16;
    line[teamLine::freeThrowPct] = 0.111f;
    line[teamLine::offensiveRebounds] = 11;
    line[teamLine::defensiveRebounds] = 30;
    line[teamLine::totalRebounds] = 41;
    line[teamLine::assists] = 22;
    line[teamLine::personalFouls] = 19;
    line[teamLine::steals] = 8;
    line[teamLine::turnovers] = 14;
    line[teamLine::blocks] = 6;
    line[teamLine::points] = points;
    return line;
}

// One game for one team. The pairs in before and changed are value index and value, applied in
// list order, so a later pair for the same index wins.
struct TeamCase {
    const char* name;
    Values before;
    TeamGameLine own;
    TeamGameLine opponent;
    int side;
    Values changed;   // every value not listed must stay as it was
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// a dump of the object's bytes.
void PrintTo(const TeamCase& c, std::ostream* os) { *os << c.name; }

// What any game adds to the offense and defense blocks of a team that starts from zero with
// TeamLine(own) against TeamLine(opponent, 35, 90).
Values FreshBlocks(float ownPoints, float opponentPoints) {
    // The field goals are fixed here, so a case using this list must keep TeamLine's default 40 of
    // 80 for its own team and pass 35 of 90 for the opponent. With one game played the average at
    // position 19 equals the points total at position 18.
    return {{36, 1},          {Off(1), 40},     {Off(2), 80},      {Off(3), 0.5f},   {Off(4), 5},
            {Off(5), 20},     {Off(6), 0.25f},  {Off(7), 12},      {Off(8), 16},     {Off(9), 0.75f},
            {Off(10), 11},    {Off(11), 30},    {Off(12), 41},     {Off(13), 22},    {Off(14), 19},
            {Off(15), 8},     {Off(16), 14},    {Off(17), 6},      {Off(18), ownPoints}, {Off(19), ownPoints},
            {57, 1},          {Def(1), 35},     {Def(2), 90},      {Def(3), 35.0f / 90.0f}, {Def(4), 5},
            {Def(5), 20},     {Def(6), 0.25f},  {Def(7), 12},      {Def(8), 16},     {Def(9), 0.75f},
            {Def(10), 11},    {Def(11), 30},    {Def(12), 41},     {Def(13), 22},    {Def(14), 19},
            {Def(15), 8},     {Def(16), 14},    {Def(17), 6},      {Def(18), opponentPoints},
            {Def(19), opponentPoints}};
}

Values Plus(Values a, const Values& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class TeamUpdate : public ::testing::TestWithParam<TeamCase> {};

TEST_P(TeamUpdate, ChangesExactlyTheListedValues) {
    const TeamCase& c = GetParam();
    TeamValues team{};
    for (int i = 1; i <= teamValueCount; ++i) team[static_cast<std::size_t>(i)] = 0.0f;
    // Values the update must never touch: the actual group, 8 and 9, the roster, the spares, inUse.
    for (int i : {1, 3, 6}) team[static_cast<std::size_t>(i)] = static_cast<float>(i + 40);
    // A fraction here and distinct numbers in the neighbouring values make a stray addition, a
    // reset or a write to the wrong index visible, which zeros could hide.
    team[7] = 0.613f;
    team[8] = 600;
    team[9] = 400;
    for (int s = 1; s <= 12; ++s) team[static_cast<std::size_t>(16 + s)] = static_cast<float>(100 + s);
    team[56] = 3;
    team[77] = 4;
    team[78] = 1;
    for (auto [index, value] : c.before) team[static_cast<std::size_t>(index)] = value;
    // The copy has to be taken after the starting values are in and before the update runs; taken
    // later it would contain the update's own results and the comparison would prove nothing.
    TeamValues expected = team;
    for (auto [index, value] : c.changed) expected[static_cast<std::size_t>(index)] = value;

    AddGameToTeam(team, c.own, c.opponent, c.side);
    for (int i = 1; i <= teamValueCount; ++i)
        EXPECT_FLOAT_EQ(team[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)]) << "value " << i;
}

// The cases cover home and road, win and loss, and a tie, which counts as a loss for either side.
// Worked figures: 4 wins and 3 losses plus a win give 5 / 8 = 0.625; 400 points in 4 games plus a
// scoreless one give 400 / 5 = 80, so the points average drops from 100 while the field goal
// percentage stays at 0.4. The case names become part of the test names, so they must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Statistics, TeamUpdate,
    ::testing::Values(
        TeamCase{"homeWins100to98", {}, TeamLine(100), TeamLine(98, 35, 90), homeSide,
                 Plus({{Lg(1), 1}, {Lg(3), 1}, {Lg(7), 1}}, FreshBlocks(100, 98))},
        TeamCase{"visitorsLose98to100", {}, TeamLine(98), TeamLine(100, 35, 90), visitorSide,
                 Plus({{Lg(5), 1}, {Lg(6), 1}}, FreshBlocks(98, 100))},
        TeamCase{"roadWin", {}, TeamLine(91), TeamLine(90, 35, 90), visitorSide,
                 Plus({{Lg(2), 1}, {Lg(3), 1}, {Lg(7), 1}}, FreshBlocks(91, 90))},
        TeamCase{"tieIsAHomeLoss", {}, TeamLine(90), TeamLine(90, 35, 90), homeSide,
                 Plus({{Lg(4), 1}, {Lg(6), 1}}, FreshBlocks(90, 90))},
        TeamCase{"tieIsARoadLoss", {}, TeamLine(90), TeamLine(90, 35, 90), visitorSide,
                 Plus({{Lg(5), 1}, {Lg(6), 1}}, FreshBlocks(90, 90))},
        // With no win yet the percentage is left alone, whatever it held.
        TeamCase{"firstGameALossKeepsWinPct", {{Lg(7), 0.25f}}, TeamLine(80), TeamLine(90, 35, 90), homeSide,
                 Plus({{Lg(4), 1}, {Lg(6), 1}}, FreshBlocks(80, 90))},
        TeamCase{"fifthWinAgainstThreeLosses",
                 {{Lg(1), 2}, {Lg(2), 2}, {Lg(3), 4}, {Lg(4), 1}, {Lg(5), 2}, {Lg(6), 3}, {Lg(7), 0.571f}},
                 TeamLine(101), TeamLine(99, 35, 90), homeSide,
                 Plus({{Lg(1), 3}, {Lg(3), 5}, {Lg(7), 0.625f}}, FreshBlocks(101, 99))},
        // Nothing made yet: the attempts grow and the old percentages stay.
        TeamCase{"noneMadeKeepsPercentages",
                 {{36, 4}, {57, 4}, {Off(3), 0.4f}, {Def(3), 0.3f}, {Off(18), 400}, {Off(19), 100}},
                 TeamLine(0, 0, 7), TeamLine(0, 0, 9), homeSide,
                 {{Lg(4), 1}, {Lg(6), 1}, {36, 5}, {57, 5}, {Off(2), 7}, {Def(2), 9},
                  {Off(4), 5}, {Off(5), 20}, {Off(6), 0.25f}, {Off(7), 12}, {Off(8), 16}, {Off(9), 0.75f},
                  {Off(10), 11}, {Off(11), 30}, {Off(12), 41}, {Off(13), 22}, {Off(14), 19}, {Off(15), 8},
                  {Off(16), 14}, {Off(17), 6}, {Off(19), 80},
                  {Def(4), 5}, {Def(5), 20}, {Def(6), 0.25f}, {Def(7), 12}, {Def(8), 16}, {Def(9), 0.75f},
                  {Def(10), 11}, {Def(11), 30}, {Def(12), 41}, {Def(13), 22}, {Def(14), 19}, {Def(15), 8},
                  {Def(16), 14}, {Def(17), 6}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only total wins and losses are preset, not the home and road splits, so the result also shows
// that the percentage comes from the totals: 5 / 8 = 0.625, whereas the splits alone would give 1
// / 1.
TEST(Statistics, FiveWinsThreeLossesIsStoredAs625) {
    TeamValues team{};
    team[Lg(3)] = 4;
    team[Lg(6)] = 3;
    AddGameToTeam(team, TeamLine(100), TeamLine(90), homeSide);
    EXPECT_EQ(ScaleToStored(team[Lg(7)], TeamValueScale(Lg(7))), std::optional<std::int16_t>(625));
}

// Averages are total over games after both have grown: (891 + 109) / 10 = 100 scored and (900 +
// 110) / 10 = 101 allowed.
TEST(Statistics, SeasonTotalsGiveTheAverages) {
    TeamValues team{};
    team[36] = 9;
    team[Off(18)] = 891;
    team[57] = 9;
    team[Def(18)] = 900;
    AddGameToTeam(team, TeamLine(109), TeamLine(110), visitorSide);
    EXPECT_FLOAT_EQ(team[Off(19)], 100.0f);
    EXPECT_FLOAT_EQ(team[Def(19)], 101.0f);
    // With a scale of 10 the average is stored in tenths, so 100.0 becomes 1000. Comparing whole
    // optionals lets an empty result fail the check without being dereferenced.
    EXPECT_EQ(ScaleToStored(team[Off(19)], 10), std::optional<std::int16_t>(1000));
}

// ---- players

constexpr int L(int position) { return 44 + position; }

// As in TeamLine, the 0.9 percentages disagree with the shooting figures (6 of 12, 1 of 4, 3 of
// 4), and the spare items hold 77 so that adding them in would be noticed.
PlayerGameLine PlayerLine(float played, float minutes, float points, float injury = 0) {
    PlayerGameLine line{};
    line[playerLine::played] = played;
    line[playerLine::minutes] = minutes;
    line[playerLine::fieldGoalsMade] = 6;
    line[playerLine::fieldGoalsAttempted] = 12;
    line[playerLine::fieldGoalPct] = 0.9f;
    line[playerLine::threePointersMade] = 1;
    line[playerLine::threePointersAttempted] = 4;
    line[playerLine::threePointPct] = 0.9f;
    line[playerLine::freeThrowsMade] = 3;
    line[playerLine::freeThrowsAttempted] = 4;
    line[playerLine::freeThrowPct] = 0.9f;
    line[playerLine::offensiveRebounds] = 2;
    line[playerLine::defensiveRebounds] = 5;
    line[playerLine::totalRebounds] = 7;
    line[playerLine::assists] = 4;
    line[playerLine::personalFouls] = 3;
    line[playerLine::steals] = 2;
    line[playerLine::turnovers] = 1;
    line[playerLine::blocks] = 1;
    line[playerLine::points] = points;
    for (int i = playerLine::spare21; i <= playerLine::spare24; ++i) line[static_cast<std::size_t>(i)] = 77;
    line[playerLine::injuryGames] = injury;
    line[playerLine::playerRecord] = 5;
    return line;
}

// The line is placed in row 7 of an otherwise filled table; before and changed work as they do in
// TeamCase.
struct PlayerCase {
    const char* name;
    Values before;
    PlayerGameLine line;
    Values changed;
};

void PrintTo(const PlayerCase& c, std::ostream* os) { *os << c.name; }

// A player with one game behind him (10 points, 20 minutes, 4 of 10 shooting ...) plays his
// second with PlayerLine(1, minutes, points).
Values OneGameBefore() {
    // Positions 8, 22 and 25 are left out because the totals behind them are still zero. The last
    // pair, {2, 4}, is an injury count from before the game, which the update must replace and not
    // add to.
    return {{L(1), 1},  {L(2), 20},  {L(3), 4},    {L(4), 10},   {L(5), 0.4f},  {L(6), 0},   {L(7), 2},
            {L(9), 2},  {L(10), 2},  {L(11), 1},   {L(12), 1},   {L(13), 3},    {L(14), 4},  {L(15), 1},
            {L(16), 3}, {L(17), 4},  {L(18), 2},   {L(19), 2},   {L(20), 4},    {L(21), 0},  {L(23), 3},
            {L(24), 0}, {L(26), 10}, {L(27), 10},  {L(28), 10},  {2, 4}};
}

// Each total is the first game plus PlayerLine: field goals 4 + 6 = 10 of 10 + 12 = 22, offensive
// rebounds 1 + 2 = 3, averaging 3 / 2 = 1.5. The high game, L(28), and value 2 are not in the
// list, so a case that changes them has to append them.
Values SecondGame(float minutesTotal, float points) {
    return {{L(1), 2},          {L(2), minutesTotal}, {L(3), 10},          {L(4), 22},     {L(5), 10.0f / 22.0f},
            {L(6), 1},          {L(7), 6},            {L(8), 1.0f / 6.0f}, {L(9), 5},      {L(10), 6},
            {L(11), 5.0f / 6.0f}, {L(12), 3},         {L(13), 8},          {L(14), 11},    {L(15), 1.5f},
            {L(16), 4},         {L(17), 5.5f},        {L(18), 6},          {L(19), 3},     {L(20), 7},
            {L(21), 2},         {L(22), 1},           {L(23), 4},          {L(24), 1},     {L(25), 0.5f},
            {L(26), 10 + points}, {L(27), (10 + points) / 2}};
}

// Appending is also how a case overrides a starting value: OneGameBefore sets L(28) to 10, and a
// later {L(28), 30} wins because the pairs are applied in order.
Values With(Values a, const Values& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class PlayerUpdate : public ::testing::TestWithParam<PlayerCase> {};

TEST_P(PlayerUpdate, ChangesExactlyTheListedValues) {
    const PlayerCase& c = GetParam();
    PlayerValues player{};
    // Values the update must never touch: onRoster, the uninterpreted ones, the actual block.
    for (int i = 1; i <= 44; ++i) player[static_cast<std::size_t>(i)] = static_cast<float>(i == 2 ? 0 : 100 + i);
    for (auto [index, value] : c.before) player[static_cast<std::size_t>(index)] = value;
    PlayerValues expected = player;
    for (auto [index, value] : c.changed) expected[static_cast<std::size_t>(index)] = value;

    // Row 7 of the table is the one asked for; the others hold lines that must not count.
    PlayerGameRows rows{};
    // These rows count as played and carry 50 points, more than the high game in any case, so
    // reading a wrong row would disturb L(28) as well as the totals.
    for (int r = 1; r <= playerRowsPerTeam; ++r) rows[static_cast<std::size_t>(r)] = PlayerLine(1, 40, 50, 9);
    rows[7] = c.line;
    AddGameToPlayer(player, rows, 7);
    for (int i = 1; i <= playerValueCount; ++i)
        EXPECT_FLOAT_EQ(player[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)]) << "value " << i;
}

// Zero minutes count as one, so 20 becomes 21. Only a played item of exactly 1 counts as a game;
// otherwise just value 2 changes, and it takes the line's injury figure even when that is 0. The
// high game moves only for a strictly greater score: 30 against 30 stays, 31 replaces it.
INSTANTIATE_TEST_SUITE_P(
    Statistics, PlayerUpdate,
    ::testing::Values(
        PlayerCase{"secondGame", OneGameBefore(), PlayerLine(1, 30, 16, 2),
                   With(SecondGame(50, 16), {{L(28), 16}, {2, 2}})},
        PlayerCase{"zeroMinutesCreditedAsOne", OneGameBefore(), PlayerLine(1, 0, 4), With(SecondGame(21, 4), {{2, 0}})},
        PlayerCase{"notPlayedOnlyInjury", OneGameBefore(), PlayerLine(0, 30, 25, 3), {{2, 3}}},
        PlayerCase{"playedTwoIsNotPlayed", OneGameBefore(), PlayerLine(2, 30, 25, 0), {{2, 0}}},
        PlayerCase{"highGameEqualStays", With(OneGameBefore(), {{L(28), 30}}), PlayerLine(1, 30, 30),
                   With(SecondGame(50, 30), {{2, 0}})},
        PlayerCase{"highGameAboveTheGameStays", With(OneGameBefore(), {{L(28), 31}}), PlayerLine(1, 30, 30),
                   With(SecondGame(50, 30), {{2, 0}})},
        PlayerCase{"highGameGreaterIsSet", With(OneGameBefore(), {{L(28), 30}}), PlayerLine(1, 30, 31),
                   With(SecondGame(50, 31), {{2, 0}, {L(28), 31}})}),
    [](const auto& info) { return std::string(info.param.name); });

// A player who has made nothing keeps his old percentages (0 for a new season) while his
// attempts grow; averages of totals still at zero stay as they were too.
TEST(Statistics, NothingMadeKeepsPercentagesAndZeroTotalsKeepAverages) {
    PlayerValues player{};
    // Starting from nonzero figures tells keeping apart from recomputing: 0 of 5 field goals, or 0
    // offensive rebounds in 1 game, would otherwise turn these into 0.
    player[L(5)] = 0.25f;
    player[L(15)] = 0.5f;
    PlayerGameLine line{};
    line[playerLine::played] = 1;
    line[playerLine::minutes] = 12;
    line[playerLine::fieldGoalsAttempted] = 5;
    line[playerLine::threePointersAttempted] = 2;
    line[playerLine::freeThrowsAttempted] = 2;
    PlayerGameRows rows{};
    rows[1] = line;
    AddGameToPlayer(player, rows, 1);
    // The game and the attempts still count although nothing was made; only the quotients are left
    // alone.
    EXPECT_FLOAT_EQ(player[L(1)], 1);
    EXPECT_FLOAT_EQ(player[L(4)], 5);
    EXPECT_FLOAT_EQ(player[L(5)], 0.25f);
    EXPECT_FLOAT_EQ(player[L(7)], 2);
    EXPECT_FLOAT_EQ(player[L(8)], 0);
    EXPECT_FLOAT_EQ(player[L(10)], 2);
    EXPECT_FLOAT_EQ(player[L(11)], 0);
    EXPECT_FLOAT_EQ(player[L(15)], 0.5f);
    EXPECT_FLOAT_EQ(player[L(27)], 0);
}

}  // namespace
