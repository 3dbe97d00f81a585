/*
 * Checks the figures and names that go into the performance analysis rows, without a screen, a
 * data file or a printer. One parameterised test renders the actual and the league block of a
 * player built in memory and compares both strings character by character, for the scoring,
 * rebound and passing analyses in turn. The expected texts therefore fix the rates, the column
 * widths, the trailing blanks and the dashes for a rate that cannot be given. The tests after it
 * cover the name column, where a roster list ends, and how ComputeAnalysisRows joins names and
 * columns for a whole roster.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "reports/analysis_rates.h"

namespace {

using Figures = std::initializer_list<std::pair<int, float>>;   // block position, value

// A player whose two blocks hold these figures and zeros elsewhere.
PlayerArrays PlayerWith(Figures actual, Figures league) {
    PlayerArrays player;
    // Positions count within a block, so the same statPos constant reaches the actual or the
    // league figure depending on the base added to it. A figure that is not listed stays zero,
    // which for steals, blocks or turnovers is not the same as -1, the mark of an unrecorded
    // figure.
    for (auto [pos, value] : actual) player.values[static_cast<std::size_t>(playerValue::actualBase + pos)] = value;
    for (auto [pos, value] : league) player.values[static_cast<std::size_t>(playerValue::leagueBase + pos)] = value;
    return player;
}

// One player with the exact text expected from either block. The blanks behind the last column
// belong to the text: on the screen the league columns follow the actual ones directly, so those
// blanks are the gap between the two.
struct RateCase {
    // Becomes part of the test name, so it may hold only letters, digits and underscores and must
    // be unique within its instantiation. The same name can return under another prefix, as
    // bothBlocksRated does.
    const char* name;
    Analysis analysis;
    PlayerArrays player;
    std::string actual;   // the five actual columns
    std::string league;   // the five league columns
};

// Holds no state of its own: a case brings its whole input, so one fixture serves the three
// analyses.
class AnalysisRates : public ::testing::TestWithParam<RateCase> {};

TEST_P(AnalysisRates, BothBlocksAsTheyStandOnTheLine) {
    const RateCase& c = GetParam();
    // EXPECT rather than ASSERT, so that a wrong actual side does not hide the result of the
    // league side, which follows different rules for missing figures.
    EXPECT_EQ(AnalysisColumns(c.analysis, StatBlock::actual, c.player), c.actual);
    EXPECT_EQ(AnalysisColumns(c.analysis, StatBlock::league, c.player), c.league);
}

// Passed to the instantiations below; without it GoogleTest would number the cases instead of
// naming them.
std::string CaseName(const ::testing::TestParamInfo<RateCase>& info) { return info.param.name; }

// A season that every rate can be worked out from: 2000 minutes, 1500 shots (150 of them threes),
// 700 made (50 threes), 1800 points.
constexpr std::pair<int, float> minutes{statPos::minutes, 2000}, shots{statPos::fieldGoalsAttempted, 1500},
    made{statPos::fieldGoalsMade, 700}, threesMade{statPos::threePointersMade, 50},
    threes{statPos::threePointersAttempted, 150}, points{statPos::points, 1800},
    threePct{statPos::threePointPct, 0.333f}, fieldGoalPct{statPos::fieldGoalPct, 0.467f};

// The columns are shots and points per minute, then two-point, three-point and field goal
// percentage. Only the first three are worked out: 1500/2000 = 0.750, 1800/2000 = 0.900 and
// (700-50)/(1500-150) = 0.481. The last two are the stored percentages, so a league block with 1
// of 5 threes made but no stored percentage shows 0.000. Without minutes the actual side dashes
// only the per-minute rates, while the league side is dashed throughout. Two-point attempts of
// zero or less give 0.000, as with 5 shots and 8 threes.
INSTANTIATE_TEST_SUITE_P(
    Scoring, AnalysisRates,
    ::testing::Values(
        RateCase{"bothBlocksRated", Analysis::scoring,
                 PlayerWith({minutes, shots, made, threesMade, threes, points, threePct, fieldGoalPct},
                            {{statPos::minutes, 100}, {statPos::fieldGoalsAttempted, 40}, {statPos::fieldGoalsMade, 20},
                             {statPos::points, 50}, {statPos::fieldGoalPct, 0.5f}}),
                 // 650 of 1350 two-point attempts
                 "0.750 0.900 0.481 0.333 0.467   ", "0.400 0.500 0.500 0.000 0.500   "},
        RateCase{"noLeagueMinutesDashesTheWholeLeagueSide", Analysis::scoring,
                 PlayerWith({minutes, shots, made, threesMade, threes, points, threePct, fieldGoalPct},
                            {{statPos::fieldGoalsAttempted, 40}, {statPos::fieldGoalsMade, 20}, {statPos::fieldGoalPct, 0.5f}}),
                 "0.750 0.900 0.481 0.333 0.467   ", "----- ----- ----- ----- -----   "},
        RateCase{"noActualMinutesDashesOnlyThePerMinuteRates", Analysis::scoring,
                 PlayerWith({{statPos::fieldGoalsAttempted, 10}, {statPos::threePointersAttempted, 4},
                             {statPos::fieldGoalsMade, 5}, {statPos::threePointersMade, 1},
                             {statPos::threePointPct, 0.25f}, {statPos::fieldGoalPct, 0.5f}},
                            {}),
                 "----- ----- 0.667 0.250 0.500   ", "----- ----- ----- ----- -----   "},
        RateCase{"unrecordedActualMinutesCountAsNone", Analysis::scoring,
                 PlayerWith({{statPos::minutes, -1}, {statPos::fieldGoalsAttempted, 10}, {statPos::fieldGoalsMade, 4}},
                            {{statPos::minutes, -1}}),
                 "----- ----- 0.400 0.000 0.000   ", "----- ----- ----- ----- -----   "},
        RateCase{"onlyThreePointAttemptsGiveZeroTwoPointPct", Analysis::scoring,
                 PlayerWith({{statPos::minutes, 100}, {statPos::fieldGoalsAttempted, 10}, {statPos::threePointersAttempted, 10},
                             {statPos::fieldGoalsMade, 4}, {statPos::threePointersMade, 4}, {statPos::points, 12},
                             {statPos::threePointPct, 0.4f}, {statPos::fieldGoalPct, 0.4f}},
                            {{statPos::minutes, 50}, {statPos::fieldGoalsAttempted, 5}, {statPos::threePointersAttempted, 5},
                             {statPos::fieldGoalsMade, 1}, {statPos::threePointersMade, 1}, {statPos::points, 3}}),
                 "0.100 0.120 0.000 0.400 0.400   ", "0.100 0.060 0.000 0.000 0.000   "},
        RateCase{"noShotsAtAllGiveZeroTwoPointPct", Analysis::scoring,
                 PlayerWith({{statPos::minutes, 30}}, {{statPos::minutes, 30}, {statPos::threePointersAttempted, -2}}),
                 "0.000 0.000 0.000 0.000 0.000   ", "0.000 0.000 0.000 0.000 0.000   "},
        RateCase{"moreThreesThanShotsGiveZeroTwoPointPct", Analysis::scoring,
                 PlayerWith({{statPos::minutes, 100}, {statPos::fieldGoalsAttempted, 5}, {statPos::threePointersAttempted, 8},
                             {statPos::fieldGoalsMade, 3}},
                            {}),
                 "0.050 0.000 0.000 0.000 0.000   ", "----- ----- ----- ----- -----   "}),
    CaseName);

// Each column is a figure divided by the minutes, such as 200/2000 = 0.100 for offensive rebounds.
// On the actual side -1 steals or blocks dash their own column, but -1 offensive rebounds dash the
// defensive column too, although 300 defensive rebounds over 1000 minutes could be divided. On the
// league side -10/1000 appears as %-0.010: the minus makes it six characters in a column of five,
// and the percent sign marks the overflow.
INSTANTIATE_TEST_SUITE_P(
    Rebound, AnalysisRates,
    ::testing::Values(
        RateCase{"bothBlocksRated", Analysis::rebound,
                 PlayerWith({{statPos::minutes, 2000}, {statPos::offensiveRebounds, 200}, {statPos::defensiveRebounds, 500},
                             {statPos::totalRebounds, 700}, {statPos::steals, 90}, {statPos::blocks, 40}},
                            {{statPos::minutes, 400}, {statPos::offensiveRebounds, 30}, {statPos::defensiveRebounds, 90},
                             {statPos::totalRebounds, 120}, {statPos::steals, 10}, {statPos::blocks, 2}}),
                 "0.100 0.250 0.350 0.045 0.020   ", "0.075 0.225 0.300 0.025 0.005 "},
        // The league side has no room between its last column and the end of the line.
        RateCase{"noMinutesOnEitherSide", Analysis::rebound,
                 PlayerWith({{statPos::offensiveRebounds, 5}, {statPos::totalRebounds, 9}}, {{statPos::totalRebounds, 3}}),
                 "----- ----- ----- ----- -----   ", "----- ----- ----- ----- -----"},
        RateCase{"unrecordedOffensiveReboundsDashBothSplitRates", Analysis::rebound,
                 PlayerWith({{statPos::minutes, 1000}, {statPos::offensiveRebounds, -1}, {statPos::defensiveRebounds, 300},
                             {statPos::totalRebounds, 450}, {statPos::steals, 20}, {statPos::blocks, 10}},
                            {{statPos::minutes, 100}, {statPos::offensiveRebounds, 10}, {statPos::totalRebounds, 10}}),
                 "----- ----- 0.450 0.020 0.010   ", "0.100 0.000 0.100 0.000 0.000 "},
        RateCase{"unrecordedStealsAndBlocks", Analysis::rebound,
                 PlayerWith({{statPos::minutes, 1000}, {statPos::offensiveRebounds, 100}, {statPos::defensiveRebounds, 300},
                             {statPos::totalRebounds, 400}, {statPos::steals, -1}, {statPos::blocks, -1}},
                            {{statPos::minutes, 100}}),
                 "0.100 0.300 0.400 ----- -----   ", "0.000 0.000 0.000 0.000 0.000 "},
        // Negative league figures are not read as unrecorded: the rates come out as they are.
        RateCase{"noSignTestsOnTheLeagueSide", Analysis::rebound,
                 PlayerWith({{statPos::minutes, 1000}}, {{statPos::minutes, 1000}, {statPos::offensiveRebounds, -10},
                                                          {statPos::steals, -20}, {statPos::blocks, -30}}),
                 "0.000 0.000 0.000 0.000 0.000   ", "%-0.010 0.000 0.000 %-0.020 %-0.030 "}),
    CaseName);

// Shots, assists and turnovers per minute come first, then shots and turnovers per assist:
// 1500/400 = 3.75 and 200/400 = 0.50. The per-assist columns are six wide, so -60/80 fits as
// -0.75, while -60/400 overflows its five-wide column as %-0.150. Assists of zero or below give
// 0.00 instead of a division, even with 4 shots against -1 assists. Turnovers of -1 on the actual
// side dash both turnover columns, and that rule wins over the one for missing assists.
INSTANTIATE_TEST_SUITE_P(
    Passing, AnalysisRates,
    ::testing::Values(
        RateCase{"bothBlocksRated", Analysis::passing,
                 PlayerWith({{statPos::minutes, 2000}, {statPos::fieldGoalsAttempted, 1500}, {statPos::assists, 400},
                             {statPos::turnovers, 200}},
                            {{statPos::minutes, 500}, {statPos::fieldGoalsAttempted, 250}, {statPos::assists, 20},
                             {statPos::turnovers, 30}}),
                 "0.750 0.200 0.100   3.75   0.50   ", "0.500 0.040 0.060  12.50   1.50   "},
        RateCase{"noMinutesOnEitherSide", Analysis::passing,
                 PlayerWith({{statPos::fieldGoalsAttempted, 15}, {statPos::assists, 4}}, {{statPos::assists, 1}}),
                 "----- ----- ----- ------ ------   ", "----- ----- ----- ------ ------   "},
        RateCase{"noAssistsGiveZeroPerAssistRates", Analysis::passing,
                 PlayerWith({{statPos::minutes, 100}, {statPos::fieldGoalsAttempted, 30}, {statPos::turnovers, 5}},
                            {{statPos::minutes, 10}, {statPos::fieldGoalsAttempted, 4}, {statPos::assists, -1}}),
                 "0.300 0.000 0.050   0.00   0.00   ", "0.400 %-0.100 0.000   0.00   0.00   "},
        RateCase{"unrecordedTurnoversDashOnlyTheActualSide", Analysis::passing,
                 PlayerWith({{statPos::minutes, 2000}, {statPos::fieldGoalsAttempted, 1500}, {statPos::assists, 400},
                             {statPos::turnovers, -1}},
                            {{statPos::minutes, 400}, {statPos::fieldGoalsAttempted, 200}, {statPos::assists, 80},
                             {statPos::turnovers, -60}}),
                 "0.750 0.200 -----   3.75 ------   ", "0.500 0.200 %-0.150   2.50  -0.75   "},
        RateCase{"unrecordedTurnoversWithoutAssists", Analysis::passing,
                 PlayerWith({{statPos::minutes, 100}, {statPos::fieldGoalsAttempted, 20}, {statPos::turnovers, -1}}, {}),
                 "0.200 0.000 -----   0.00 ------   ", "----- ----- ----- ------ ------   "}),
    CaseName);

// Fills only the two name texts, so the rates of such a player are dashed until a test sets
// minutes. Callers write the padding out, because RosterNameColumn goes by character position.
PlayerArrays Named(const std::string& first, const std::string& last) {
    PlayerArrays player;
    player.text[playerText::firstName] = first;
    player.text[playerText::lastName] = last;
    return player;
}

// The tenth character decides. In Abdul-Jabba it is a lowercase b, so the last name fills the 11
// columns by itself. Smith has a blank there and becomes an initial, a dot and 9 columns of last
// name, again 11 wide.
TEST(RosterNameColumn, LongNamesStandAloneAndShortOnesGetTheInitial) {
    EXPECT_EQ(RosterNameColumn(Named("Kareem  ", "Abdul-Jabba")), "Abdul-Jabba");
    EXPECT_EQ(RosterNameColumn(Named("Kevin   ", "Smith      ")), "K.Smith    ");
    // A capital 10th letter is not a long name: the name is cut to 9.
    EXPECT_EQ(RosterNameColumn(Named("Jan     ", "VanderVELDE")), "J.VanderVEL");
    // An empty first name leaves a blank in the place of the initial, and an unpadded last name is
    // filled up to 9, so the column keeps its width.
    EXPECT_EQ(RosterNameColumn(Named("", "Short")), " .Short    ");
}

TEST(ListedRosterRows, TheListEndsAtTheFirstSlotWithoutACapital) {
    RosterTables roster;
    for (int s = 1; s <= rosterSlots; ++s) roster.rows[static_cast<std::size_t>(s)].text[playerText::lastName] = "Player";
    // With a capital name in each slot nothing ends the list early, and 19 is where the count
    // stops by itself.
    EXPECT_EQ(ListedRosterRows(roster), 19);
    // Slot 6 is overwritten in turn while slots 1 to 5 keep their capital, so the count has to be
    // 5 for a blank, a lowercase letter, a digit and an empty name alike.
    for (const char* stopper : {" ", "lowercase", "9Digit", ""}) {
        roster.rows[6].text[playerText::lastName] = stopper;
        EXPECT_EQ(ListedRosterRows(roster), 5) << '"' << stopper << '"';
    }
    roster.rows[1].text[playerText::lastName] = std::string(11, '\0');   // a record of zero bytes
    EXPECT_EQ(ListedRosterRows(roster), 0);
}

TEST(ComputeAnalysisRows, RowsFollowTheSlotsUpToTheBlankOne) {
    RosterTables roster;
    // Blank names go everywhere first, so that the list ends at the first slot the test does not
    // fill.
    for (int s = 1; s <= rosterSlots; ++s) roster.rows[static_cast<std::size_t>(s)].text[playerText::lastName] = " ";
    roster.rows[1] = Named("Ann     ", "Alpha      ");
    roster.rows[2] = Named("Bob     ", "Beta       ");
    // Only league minutes are set: 5 assists in 10 minutes give 0.500, and 0 shots over 5 assists
    // give 0.00, while the actual side stays dashed for want of minutes.
    roster.rows[2].values[playerValue::leagueBase + statPos::minutes] = 10;
    roster.rows[2].values[playerValue::leagueBase + statPos::assists] = 5;
    roster.rows[4] = Named("Dan     ", "Delta      ");   // behind the blank slot 3
    AnalysisRows rows = ComputeAnalysisRows(Analysis::passing, roster);
    // ASSERT, because the lines below read rows 1 and 2 and those are filled only if the count
    // reaches them. Rows are numbered from 1, as the slots are.
    ASSERT_EQ(rows.count, 2);
    EXPECT_EQ(rows.rows[1].name, "A.Alpha    ");
    EXPECT_EQ(rows.rows[2].name, "B.Beta     ");
    EXPECT_EQ(rows.rows[2].actual, "----- ----- ----- ------ ------   ");
    EXPECT_EQ(rows.rows[2].league, "0.000 0.500 0.000   0.00   0.00   ");
}

}  // namespace
