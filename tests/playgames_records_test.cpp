/*
 * Feeds hand-built games to AddGameToRecordBook and checks the individual and team entries they
 * leave in the record book. The games are made up rather than played, so every expected value
 * follows from a few arguments. Each test starts from a reset book and adds its games in order,
 * because what a later game does depends on the records the earlier ones set. The home side
 * matters mainly through its points, which count as points allowed by the visitors.
 */
#include "playgames/record_update.h"

#include <gtest/gtest.h>

namespace {

// The one player sits in slot 1, the index of the row that Game fills. City and names carry
// trailing blanks, while the expected holder texts have none, so the trimming is tested too.
GameTeam Team(int record, const std::string& city, const std::string& last) {
    GameTeam team;
    team.teamRecord = record;
    team.cityName = city;
    GamePlayer player;
    player.slot = 1;
    player.playerRecord = record * 10;
    player.firstName = "Ann     ";
    player.lastName = last;
    team.players.push_back(player);
    return team;
}

// A game in which the visitors' only player scores `points` (as made free throws, each a point)
// and takes `made` of `attempted` field goals; the quarters hold the given points.
SimulatedGame Game(int points, int made, int attempted, std::vector<int> homeQuarterPoints = {20, 20, 20, 20}) {
    SimulatedGame game;
    PlayerGameLine& row = game.record.visitorPlayerRows[1];
    row[playerLine::played] = 1;
    row[playerLine::minutes] = 40;
    row[playerLine::fieldGoalsMade] = static_cast<float>(made);
    row[playerLine::fieldGoalsAttempted] = static_cast<float>(attempted);
    // The points are stored as given, not worked out from the field goals: Game(32, 12, 20) simply
    // has 32 points beside 12 of 20.
    row[playerLine::points] = static_cast<float>(points);
    game.record.visitorTeamLine[teamLine::points] = static_cast<float>(points);
    game.record.visitorTeamLine[teamLine::fieldGoalsMade] = static_cast<float>(made);
    game.record.visitorTeamLine[teamLine::fieldGoalsAttempted] = static_cast<float>(attempted);
    int homePoints = 0;
    for (int p : homeQuarterPoints) homePoints += p;
    game.record.homeTeamLine[teamLine::points] = static_cast<float>(homePoints);
    // The length of the list sets the number of periods, so a fifth value makes an overtime.
    game.periods = static_cast<int>(homeQuarterPoints.size());
    game.visitorPeriods.assign(homeQuarterPoints.size(), PeriodRows{});
    game.homePeriods.assign(homeQuarterPoints.size(), PeriodRows{});
    // Row 2 takes all the home points of a period. For the visitors, points / 4 drops the
    // remainder: 31 points give 7 a quarter, 28 in all.
    for (std::size_t q = 0; q < homeQuarterPoints.size(); ++q) game.homePeriods[q][2].points = homeQuarterPoints[q];
    // The visitors' points fall evenly over the four quarters, none in overtime.
    for (std::size_t q = 0; q < 4 && q < homeQuarterPoints.size(); ++q) game.visitorPeriods[q][1].points = points / 4;
    return game;
}

class RecordUpdate : public testing::Test {
protected:
    RecordBook book;
    GameTeam visitor = Team(1, "HOMETOWN    ", "Baker      ");
    GameTeam home = Team(2, "ROADVILLE   ", "Cole       ");
    void SetUp() override { ResetRecordBook(book); }
};

TEST_F(RecordUpdate, AFirstRecordHasOneHolderNamedWithTeamOpponentAndGame) {
    AddGameToRecordBook(book, Game(32, 12, 20), visitor, home, "day 3");
    const IndividualRecordEntry& points = book.individualRecords[19];
    EXPECT_EQ(points.recordValue, 32);
    EXPECT_EQ(points.holderCount, 1);
    EXPECT_EQ(points.holderText1, "A. Baker");
    EXPECT_EQ(points.holderText2, "HOMETOWN");
    EXPECT_EQ(points.holderText3, "vs. ROADVILLE, day 3");
    // 32 / 4 = 8.
    EXPECT_EQ(book.individualRecords[20].recordValue, 8);   // a quarter of them in each quarter
    EXPECT_FLOAT_EQ(book.individualRecords[4].recordValue, 12.0f / 20.0f);
    const TeamRecordEntry& teamPoints = book.teamRecords[1];   // most field goals made
    EXPECT_EQ(teamPoints.holderText2, "HOMETOWN");
    // A team entry keeps opponent and game in the first text, where an individual entry has the
    // player's name.
    EXPECT_EQ(teamPoints.holderText1, "vs. ROADVILLE, day 3");
}

TEST_F(RecordUpdate, ATieAddsAHolderAndABetterGameStartsAgain) {
    AddGameToRecordBook(book, Game(31, 12, 20), visitor, home, "day 3");
    AddGameToRecordBook(book, Game(31, 12, 20), visitor, home, "day 4");
    EXPECT_EQ(book.individualRecords[19].holderCount, 2);
    EXPECT_EQ(book.individualRecords[19].holderText3, "vs. ROADVILLE, day 3");
    // 30 is below the standing 31, so neither value nor holders may change.
    AddGameToRecordBook(book, Game(30, 12, 20), visitor, home, "day 5");
    EXPECT_EQ(book.individualRecords[19].holderCount, 2);
    AddGameToRecordBook(book, Game(32, 12, 20), visitor, home, "day 6");
    EXPECT_EQ(book.individualRecords[19].recordValue, 32);
    EXPECT_EQ(book.individualRecords[19].holderCount, 1);
    EXPECT_EQ(book.individualRecords[19].holderText3, "vs. ROADVILLE, day 6");
}

TEST_F(RecordUpdate, APercentageCountsOnlyFromTheLeastMadeOfItsTitle) {
    // 9 of 9 would be a perfect percentage, yet it must not count.
    AddGameToRecordBook(book, Game(18, 9, 9), visitor, home, "day 1");
    EXPECT_EQ(book.individualRecords[4].recordValue, 0);   // 9 made: short of 10
    AddGameToRecordBook(book, Game(20, 10, 11), visitor, home, "day 2");
    EXPECT_FLOAT_EQ(book.individualRecords[4].recordValue, 10.0f / 11.0f);
}

TEST_F(RecordUpdate, FewestAllowedTakesARealZeroAndLeavesOvertimeOut) {
    // The visitors allowed 0 in the second quarter and 0 in an overtime.
    AddGameToRecordBook(book, Game(120, 50, 90, {25, 0, 25, 25, 0}), visitor, home, "day 1");
    const TeamRecordEntry& fewestQuarter = book.teamRecords[22];
    EXPECT_EQ(fewestQuarter.recordValue, 0);
    EXPECT_EQ(fewestQuarter.holderCount, 1);   // the overtime's 0 is no second holder
    EXPECT_EQ(fewestQuarter.holderText2, "HOMETOWN");
    // 25 + 0 + 25 + 25 + 0 = 75. The home team allowed 120, 30 in each quarter, so it holds
    // neither record.
    EXPECT_EQ(book.teamRecords[42].recordValue, 75);   // fewest points allowed, game
    AddGameToRecordBook(book, Game(120, 50, 90, {25, 25, 25, 25}), visitor, home, "day 2");
    EXPECT_EQ(book.teamRecords[22].recordValue, 0);
    EXPECT_EQ(book.teamRecords[42].recordValue, 75);   // 100 is no better
}

}  // namespace
