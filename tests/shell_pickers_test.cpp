/*
 * Runs the team, player and league pickers on scripted keys and checks the choice, the cursor's
 * path over the screen and the beeps. The highlight is gone once a picker returns, so the tests
 * record it from the onWait hook, which sees the screen at each wait for a key. League, team and
 * roster data are put straight into the organizer's tables, with no files involved.
 */
#include <gtest/gtest.h>

#include "shell/pickers.h"
#include "tests/shell_fixture.h"

namespace {

// Fills league 1 and its city list in memory. Both tables are used from index 1, and PickTeam then
// works on this league because it is the current one at the start.
void AddLeagueWithTeams(ShellFixture& f, int teams) {
    f.app.leagues.leagueCount = 1;
    LeagueRecord& league = f.app.leagues.leagueTable[1];
    league = EmptyLeagueSlot();
    league.leagueName = "ALPHA      ";
    league.teamCount = teams;
    for (int i = 1; i <= teams; ++i) {
        f.app.leagues.teamCityList[static_cast<std::size_t>(i)] = "CITY" + std::to_string(i);
    }
}

struct PickCase {
    const char* name;
    int teams;
    std::vector<Key> keys;
    int expected;
    int row;
    int col;
    int beeps;
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class PickTeamCases : public ::testing::TestWithParam<PickCase> {};

TEST_P(PickTeamCases, MovesThroughTwoColumns) {
    const PickCase& c = GetParam();
    ShellFixture f;
    AddLeagueWithTeams(f, c.teams);
    int row = 0, col = 0;
    // Each wait overwrites the place found before, so after the call row and col hold the place
    // seen at the last wait, the one that Return answered.
    f.keys.onWait = [&](const ScreenBuffer& s) {
        for (int r = 8; r <= 22; ++r)
            for (int cc : {35, 49})
                if (CellAt(s, r, cc).attr == Attr(1, 7)) {
                    row = r;
                    col = cc;
                }
    };
    for (Key k : c.keys) f.Type(k);
    f.Type(keyReturn);
    EXPECT_EQ(PickTeam(f.app), c.expected);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(col, c.col);
    EXPECT_EQ(f.keys.beeps, c.beeps);
    EXPECT_EQ(f.AttrAt(c.row, c.col), Attr(7, 1));   // left in the normal colours
}

std::vector<Key> Repeat(Key k, int n) { return std::vector<Key>(static_cast<std::size_t>(n), k); }

// A column holds 15 teams, on rows 8 to 22: team 15 is at row 22, column 35, and team 16 at row 8,
// column 49. Up and Down run through both columns as one list and wrap at its ends. Right and Left
// beep when there is no team beside the cursor, as for team 2 of 16, whose neighbour would be 17.
INSTANTIATE_TEST_SUITE_P(
    Shell, PickTeamCases,
    ::testing::Values(PickCase{"fifteenRightBeeps", 15, {keyRight, keyRight}, 1, 8, 35, 2},
                      PickCase{"fifteenDownWraps", 15, Repeat(keyDown, 15), 1, 8, 35, 0},
                      PickCase{"fifteenUpWrapsToLast", 15, {keyUp}, 15, 22, 35, 0},
                      PickCase{"sixteenDownCrossesColumns", 16, Repeat(keyDown, 15), 16, 8, 49, 0},
                      PickCase{"sixteenRightOnSecondBeeps", 16, {keyDown, keyRight}, 2, 9, 35, 1},
                      PickCase{"sixteenRightOnFirst", 16, {keyRight}, 16, 8, 49, 0},
                      PickCase{"leftBackAndLeftBeeps", 30, {keyRight, keyLeft, keyLeft}, 1, 8, 35, 1},
                      PickCase{"thirtyUpWrapsToSecondColumn", 30, {keyUp}, 30, 22, 49, 0},
                      PickCase{"upFromSixteenToFifteen", 20, {keyRight, keyUp}, 15, 22, 35, 0},
                      PickCase{"singleTeam", 1, {keyUp, keyDown, keyRight}, 1, 8, 35, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Shell, PickListsKeepTypeAhead) {
    ShellFixture f;
    AddLeagueWithTeams(f, 5);
    f.Type(keyDown);
    f.keys.TypeAhead(keyDown);
    f.keys.TypeAhead(keyReturn);
    // Down twice goes from 1 to 3, so the keys typed ahead were used. A menu bar would have
    // discarded them.
    EXPECT_EQ(PickTeam(f.app), 3);
    EXPECT_EQ(f.keys.keysDiscarded, 0);
}

TEST(Shell, PickPlayerWrapsToNineteenAtRowTwelve) {
    ShellFixture f;
    for (int s = 1; s <= 19; ++s) {
        f.app.roster.rows[static_cast<std::size_t>(s)].text[playerText::firstName] = "Jo      ";
        f.app.roster.rows[static_cast<std::size_t>(s)].text[playerText::lastName] = "Player" + std::to_string(s);
    }
    int row = 0, col = 0;
    f.keys.onWait = [&](const ScreenBuffer& s) {
        for (int r = 6; r <= 17; ++r)
            for (int cc : {24, 42})
                if (CellAt(s, r, cc).attr == Attr(1, 7)) row = r, col = cc;
    };
    f.Type(keyUp);
    f.Type(keyReturn);
    // Up from player 1 wraps to 19. Twelve players fill rows 6 to 17 of the first column, so 19 is
    // seventh in the second, at row 12. The list shows the first name as an initial.
    EXPECT_EQ(PickPlayer(f.app, 19), 19);
    EXPECT_EQ(row, 12);
    EXPECT_EQ(col, 42);
    EXPECT_EQ(f.At(12, 42, 10), "J Player19");
}

TEST(Shell, ChangeLeagueWithoutLeaguesReportsIt) {
    ShellFixture f;
    // This Return answers the message, as there is no list to choose from.
    f.Type(keyReturn);
    ChangeLeague(f.app);
    EXPECT_EQ(f.keys.beeps, 1);
    EXPECT_EQ(f.app.menu.currentLeague, 1);
}

TEST(Shell, ChangeLeagueFollowsTheCursorAndWraps) {
    ShellFixture f;
    f.app.leagues.leagueCount = 3;
    for (int i = 1; i <= 3; ++i) {
        f.app.leagues.leagueTable[static_cast<std::size_t>(i)] = EmptyLeagueSlot();
        f.app.leagues.leagueTable[static_cast<std::size_t>(i)].leagueName = "LEAGUE" + std::to_string(i) + "    ";
    }
    f.Type(keyUp);     // 1 -> 3
    f.Type(keyDown);   // 3 -> 1
    f.Type(keyDown);   // 1 -> 2
    f.Type(CharKey('x'));
    f.Type(keyReturn);
    ChangeLeague(f.app);
    EXPECT_EQ(f.app.menu.currentLeague, 2);
    EXPECT_EQ(f.keys.beeps, 1);
    // League i stands on row 7 + i, so row 9 is league 2 and row 10 is league 3, which must be
    // back in the normal colours.
    EXPECT_EQ(f.AttrAt(9, 21), Attr(14, 1));   // chosen league in bold
    EXPECT_EQ(f.AttrAt(10, 21), Attr(7, 1));
}

}  // namespace
