// The statistics sheet's rules as tables: which slots are rows, how a name is written, and where
// unrecorded figures turn into dashes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "reports/sheet_rows.h"
#include "reports/stat_blocks.h"

namespace {

struct RowCase {
    const char* name;
    std::vector<std::string> lastNames;   // slots 1.., the rest stay blank
    // The rows before the list ends, not the number of names: Bird, Parish, a blank and McHale
    // give 2, because McHale stands behind the gap.
    int rows;
};

class SheetRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(SheetRows, EndAtTheFirstSlotWithoutACapitalInitial) {
    RosterTables roster;
    // Slots count from 1. Each one starts with a blank name, so the first slot that a case leaves
    // unfilled ends the list.
    for (int s = 1; s <= rosterSlots; ++s) roster.rows[static_cast<std::size_t>(s)].text[playerText::lastName] = " ";
    for (std::size_t i = 0; i < GetParam().lastNames.size(); ++i)
        roster.rows[i + 1].text[playerText::lastName] = GetParam().lastNames[i];
    EXPECT_EQ(ListedRosterRows(roster), GetParam().rows);
}

// Gives Aname, Bname, Cname and so on. The initials stay capitals only up to 26 names; the 19 used
// here reach S.
std::vector<std::string> Named(int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back(std::string(1, static_cast<char>('A' + i)) + "name");
    return names;
}

// A blank, a digit, a lower case letter, an empty text and a zero byte each end the list, even
// with a valid name behind them: the zero record in slot 1 gives 0 rows although Bird follows.
// Zeller and Ainge hold both ends of the accepted range.
INSTANTIATE_TEST_SUITE_P(
    Sheet, SheetRows,
    ::testing::Values(RowCase{"fullRoster", Named(19), 19}, RowCase{"threePlayers", Named(3), 3},
                      RowCase{"blankInTheMiddle", {"Bird", "Parish", " ", "McHale"}, 2},
                      RowCase{"digitFirst", {"Bird", "9Lives", "McHale"}, 1},
                      RowCase{"lowerCaseFirst", {"Bird", "Parish", "van Horn", "McHale"}, 2},
                      RowCase{"emptyText", {"Bird", "", "McHale"}, 1},
                      RowCase{"zeroBytesOfAMissingRecord", {std::string(11, '\0'), "Bird"}, 0},
                      RowCase{"noPlayers", {}, 0}, RowCase{"zAndA", {"Zeller", "Ainge"}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
    const char* name;
    std::string first, last, column;
};

class SheetNames : public ::testing::TestWithParam<NameCase> {};

// The column is 11 characters wide in both forms: the whole last name, or the initial, a point and
// nine characters of the last name.
TEST_P(SheetNames, TakeTheWholeLastNameOnlyWhenItsTenthLetterIsLowerCase) {
    PlayerArrays player;
    player.text[playerText::firstName] = GetParam().first;
    player.text[playerText::lastName] = GetParam().last;
    EXPECT_EQ(RosterNameColumn(player), GetParam().column);
}

// Abdul-Jabba has a b in tenth place and stands whole, while Longernam1X has a digit there and
// becomes B.Longernam. Short has no tenth letter at all and is padded like any other short name. A
// missing first name leaves a blank where the initial would be.
INSTANTIATE_TEST_SUITE_P(
    Sheet, SheetNames,
    ::testing::Values(NameCase{"longNameLowerTenth", "Kareem  ", "Abdul-Jabba", "Abdul-Jabba"},
                      NameCase{"tenthIsABlank", "John    ", "Smith      ", "J.Smith    "},
                      NameCase{"tenthIsADigit", "Bob     ", "Longernam1X", "B.Longernam"},
                      NameCase{"tenthIsACapital", "Ed      ", "ABCDEFGHIJK", "E.ABCDEFGHI"},
                      NameCase{"tenthIsAHyphen", "Al      ", "Smith-Jon-X", "A.Smith-Jon"},
                      NameCase{"shortInMemory", "Ed", "Short", "E.Short    "},
                      NameCase{"noFirstName", "", "Smith      ", " .Smith    "}),
    [](const auto& info) { return std::string(info.param.name); });

// A player whose every figure is recorded, in the block at blockOffset.
PlayerArrays Recorded(int blockOffset) {
    PlayerArrays p;
    // The figures agree with each other over 10 games: 50 of 100 is 0.5, 20 + 40 rebounds make 60
    // and an average of 6, and 2 * 50 + 5 + 30 gives the 135 points. A dash in a row can therefore
    // come only from the figure a case changes.
    const std::map<int, float> figures{
        {statPos::games, 10},          {statPos::minutes, 300},          {statPos::fieldGoalsMade, 50},
        {statPos::fieldGoalsAttempted, 100}, {statPos::fieldGoalPct, 0.5f}, {statPos::threePointersMade, 5},
        {statPos::threePointersAttempted, 20}, {statPos::threePointPct, 0.25f}, {statPos::freeThrowsMade, 30},
        {statPos::freeThrowsAttempted, 40}, {statPos::freeThrowPct, 0.75f}, {statPos::offensiveRebounds, 20},
        {statPos::defensiveRebounds, 40}, {statPos::totalRebounds, 60},   {statPos::offensiveReboundAvg, 2},
        {statPos::defensiveReboundAvg, 4}, {statPos::totalReboundAvg, 6}, {statPos::assists, 30},
        {statPos::assistAvg, 3},       {statPos::personalFouls, 25},     {statPos::steals, 15},
        {statPos::stealAvg, 1.5f},     {statPos::turnovers, 22},         {statPos::blocks, 8},
        {statPos::blockAvg, 0.8f},     {statPos::points, 135},           {statPos::pointsAvg, 13.5f},
        {statPos::highGame, 25}};
    // Both blocks have the same layout. The offset is added to the base of the actual block, so
    // the same positions fill the actual or the league figures.
    for (auto [position, value] : figures)
        p.values[static_cast<std::size_t>(playerValue::actualBase + blockOffset + position)] = value;
    p.text[playerText::firstName] = "Larry   ";
    p.text[playerText::lastName] = "Bird       ";
    return p;
}

// The pieces of each row in order; a case replaces some of them by dashes.
const std::vector<std::string> countingPieces{"10 ",  " 300 ", "  50 ", " 100 ", "  5 ", " 20 ", "  30 ", "  40 ",
                                              "  60 ", "  30 ", " 25 ",  " 15 ",  " 22 ", "  8 ", " 135 "};
// Blanks are part of each piece and the index is what the cases refer to: steal average is piece
// 10, block average 11 and high game 13.
const std::vector<std::string> averagePieces{"0.500 ", "0.250 ", "0.750 ", " 20 ", " 40 ", "  60 ", " 2.0 ",
                                             " 4.0 ",  " 6.0 ",  " 3.0 ",  "1.50 ", "0.80 ", "13.5 ", "25"};
// The paper row joins both screen rows behind the name, but of the three rebound averages it keeps
// only the total one, 6.0. Its indexes therefore differ from those of the two tables above.
const std::vector<std::string> printedPieces{
    "L.Bird     ", " 10 ",  " 300 ", "  50 ", " 100 ", "0.500 ", "  5 ",  " 20 ",  "0.250 ",
    "  30 ",       "  40 ", "0.750 ", " 20 ", " 40 ",  "  60 ",  " 6.0 ", "  30 ", " 3.0 ",
    " 25 ",        " 15 ",  "1.50 ",  " 22 ", "  8 ",  "0.80 ",  " 135 ", "13.5 ", "25"};

using Dashes = std::map<int, std::string>;   // piece index -> dashes

// The pieces are taken by value, so putting in dashes never changes the shared tables.
std::string Join(std::vector<std::string> pieces, const Dashes& dashes) {
    for (const auto& [index, text] : dashes) pieces[static_cast<std::size_t>(index)] = text;
    std::string out;
    for (const std::string& piece : pieces) out += piece;
    return out;
}

// One changed figure and its effect on the three layouts, each map using the indexes of its own
// table. Unrecorded steals, for example, are piece 11 of the counting row, piece 10 of the
// averages, and pieces 19 and 20 on paper.
struct DashCase {
    const char* name;
    int blockOffset;
    int unrecorded;   // the figure set to -1, 0 for none
    Dashes counting, averages, printed;
};

class SheetDashes : public ::testing::TestWithParam<DashCase> {};

TEST_P(SheetDashes, ReplaceAnUnrecordedFigureAndWhatComesFromIt) {
    const DashCase& c = GetParam();
    PlayerArrays player = Recorded(c.blockOffset);
    // Only the figure itself becomes -1. Its stored average keeps its value, 1.5 for steals, and
    // must still show as dashes, so the average has to follow the total it comes from.
    if (c.unrecorded != 0)
        player.values[static_cast<std::size_t>(playerValue::actualBase + c.blockOffset + c.unrecorded)] = -1;
    EXPECT_EQ(SheetCountingFigures(player, c.blockOffset), Join(countingPieces, c.counting));
    EXPECT_EQ(SheetAverageFigures(player, c.blockOffset), Join(averagePieces, c.averages));
    std::string printed = PrintedSheetPlayerLine(player, c.blockOffset);
    EXPECT_EQ(printed, Join(printedPieces, c.printed));
    // The width holds for dashes as well, because each replacement is as long as the piece it
    // covers: four characters for a count, five for an average, two for the high game.
    EXPECT_EQ(printed.size(), 132u);
}

// Offensive rebounds decide for the split: when they are -1, the defensive 40 and its average turn
// into dashes too, while the total of 60 and its 6.0 stay. The league cases repeat the check at
// the other offset, which shows that the dashes do not depend on the block.
INSTANTIATE_TEST_SUITE_P(
    Sheet, SheetDashes,
    ::testing::Values(
        DashCase{"allRecorded", actualBlockOffset, 0, {}, {}, {}},
        DashCase{"offensiveRebounds", actualBlockOffset, statPos::offensiveRebounds, {},
                 {{3, "--- "}, {4, "--- "}, {6, "---- "}, {7, "---- "}}, {{12, "--- "}, {13, "--- "}}},
        DashCase{"steals", actualBlockOffset, statPos::steals, {{11, "--- "}}, {{10, "---- "}},
                 {{19, "--- "}, {20, "---- "}}},
        DashCase{"turnovers", actualBlockOffset, statPos::turnovers, {{12, "--- "}}, {}, {{21, "--- "}}},
        DashCase{"blocks", actualBlockOffset, statPos::blocks, {{13, "--- "}}, {{11, "---- "}},
                 {{22, "--- "}, {23, "---- "}}},
        DashCase{"highGame", actualBlockOffset, statPos::highGame, {}, {{13, "--"}}, {{26, "--"}}},
        // Defensive rebounds follow the offensive ones: a negative defensive figure alone is
        // printed as it stands.
        DashCase{"defensiveReboundsAlone", actualBlockOffset, statPos::defensiveRebounds, {}, {{4, " -1 "}},
                 {{13, " -1 "}}},
        DashCase{"leagueBlockAllRecorded", leagueBlockOffset, 0, {}, {}, {}},
        DashCase{"leagueBlockSteals", leagueBlockOffset, statPos::steals, {{11, "--- "}}, {{10, "---- "}},
                 {{19, "--- "}, {20, "---- "}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Sheet, TitleLineTakesTheWinLossGroupOfTheBlock) {
    TeamArrays team;
    team.teamText[3] = "Celtics     ";
    // Within a win and loss group, entry 3 holds the wins shown and entry 6 the losses. The two
    // groups get different numbers, so reading the wrong one shows up in the title.
    team.teamValues[static_cast<std::size_t>(teamValue::actualWinLoss + 3)] = 62;
    team.teamValues[static_cast<std::size_t>(teamValue::actualWinLoss + 6)] = 20;
    team.teamValues[static_cast<std::size_t>(teamValue::leagueWinLoss + 3)] = 5;
    team.teamValues[static_cast<std::size_t>(teamValue::leagueWinLoss + 6)] = 0;
    // The name keeps its padding but the numbers have none, so the line is shorter for 5 - 0 than
    // for 62 - 20.
    EXPECT_EQ(SheetTitleLine(team, actualBlockOffset), "TEAM: Celtics       62 - 20 ");
    EXPECT_EQ(SheetTitleLine(team, leagueBlockOffset), "TEAM: Celtics       5 - 0 ");
}

TEST(Sheet, PrintedLinesHaveTeamTotalsOnlyWhenAsked) {
    RosterTables roster;
    // Blank last names in all slots mean that no player line is printed, so the sizes below count
    // only the fixed lines.
    for (int s = 1; s <= rosterSlots; ++s) roster.rows[static_cast<std::size_t>(s)].text[playerText::lastName] = " ";
    TeamArrays team;
    team.teamText[3] = "Empty";
    std::vector<std::string> without = PrintedSheetLines(roster, team, actualStatsTitle, actualBlockOffset, false);
    std::vector<std::string> with = PrintedSheetLines(roster, team, leagueStatsTitle, leagueBlockOffset, true);
    // A team without players: the headings alone, and with league figures its totals.
    ASSERT_EQ(without.size(), 7u);
    // The totals add six lines to the seven of the headings, and offense and defense are the last
    // two, at indexes 11 and 12.
    ASSERT_EQ(with.size(), 13u);
    // No attempts give 0.000, so a team without games still gets a proper percentage.
    EXPECT_EQ(with[11].substr(0, 24), "OFFENSE     0    0 0.000");
    EXPECT_EQ(with[12].substr(0, 9), "DEFENSE  ");
    // A label of 9 characters and 98 characters of figures.
    EXPECT_EQ(with[12].size(), 9u + 98u);
}

}  // namespace
