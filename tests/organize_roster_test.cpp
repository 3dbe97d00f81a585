/*
 * Drives the roster menu end to end from scripted keys and checks what it leaves in the data
 * files, in memory and on the screen. A test builds a league on the fixture's drive, makes its
 * record edits, hooks up a log if it needs earlier screens, queues the whole key script and then
 * runs the menu once. The run consumes the keys in order, so the script must follow the menu's
 * questions exactly. Afterwards records are read back from disk, while f.console.screen shows the
 * last state drawn. Players are numbered through the teams in build order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "organize/roster.h"
#include "organize/organize_menus.h"
#include "tests/organize_roster_support.h"

using namespace rostertest;

namespace {

constexpr int leagueGamesValue = playerValue::leagueBase + statPos::games;
constexpr int leaguePointsValue = playerValue::leagueBase + statPos::points;
constexpr int actualGamesValue = playerValue::actualBase + statPos::games;
constexpr int actualPointsValue = playerValue::actualBase + statPos::points;

// The name a roster slot shows: column 26 for slots 1 to 12 from row 6, column 44 for 13 to 19.
std::string ListedName(const ScreenBuffer& s, int slot) {
    // Slot 12 is row 17 and slot 13 starts over at row 13 - 7 = 6, which puts slot 19 on row 12.
    // The initial and its point take the two columns before the name and are not returned.
    return slot <= 12 ? At(s, 5 + slot, 26, 11) : At(s, slot - 7, 44, 11);
}

// Gives the name as the record stores it, filled to 11 characters: "Last3" gets six blanks. The
// built name may not be longer than 11, because the unsigned subtraction would wrap to a huge
// count.
std::string StoredLastName(int record) {
    std::string name = BuiltLastName(record);
    return name + std::string(11 - name.size(), ' ');
}

}  // namespace

// Twelve players fill the active column exactly and the thirteenth is the first to spill over, so
// these two counts pin the border between the columns. Choosing Done at once leaves the screen as
// the menu first drew it.
TEST(OrganizeRoster, ScreenShowsTwelveActiveAndTheThirteenthAtTheTopOfInactive) {
    for (int players : {12, 13}) {
        SCOPED_TRACE(players);
        ShellFixture f;
        BuildOrganization(f, OneDivision({{"BOSTON", players}}));
        PickTeamAt(f, 1);
        f.Choose(7);
        RunRosterMenu(f.app);
        // 0xC9 and 0xBC are the upper left and lower right corners of a double-line box in code
        // page 437, so two cells fix the frame's position and size.
        EXPECT_EQ(f.At(2, 19, 1), "\xC9");
        EXPECT_EQ(f.At(19, 59, 1), "\xBC");
        EXPECT_EQ(f.At(4, 24, 26), "ACTIVE            INACTIVE");
        EXPECT_EQ(f.At(5, 24, 26), "------            --------");
        for (int s = 1; s <= 12; ++s) {
            EXPECT_EQ(f.At(5 + s, 24, 2), "F.") << s;
            EXPECT_EQ(f.At(5 + s, 26, 11), StoredLastName(s)) << s;
        }
        EXPECT_EQ(f.At(6, 42, 13), players == 13 ? "F." + StoredLastName(13) : std::string(13, ' '));
        EXPECT_EQ(f.At(7, 42, 13), std::string(13, ' '));
        EXPECT_EQ(f.At(21, 33, 6), "BOSTON");
    }
}

TEST(OrganizeRoster, ReleaseFromTheTeamMenuClosesTheGapAndFreesThePlayer) {
    ShellFixture f;
    // BOSTON gets records 1 to 10 and DENVER 11 to 14, so a release that freed a neighbour or
    // touched the other team shows up in the checks on records 2, 4, 10 and 11.
    BuildOrganization(f, OneDivision({{"BOSTON", 10}, {"DENVER", 4}}));
    ScreenLog log(f);
    f.Choose(6);        // Team menu "Roster"
    PickTeamAt(f, 1);
    f.Choose(1);        // "Release"
    PickSlot(f, 3);
    Yes(f);             // no statistics questions follow: the player has no league games
    f.Choose(7);        // Roster "Done"
    f.Choose(7);        // Team "Done"
    RunTeamMenu(f.app);

    // Slots 4 to 10 each move up by one. SlotsOf fills the rest with zeros, so this also checks
    // that slot 10 was cleared rather than left as a second copy of record 10.
    EXPECT_EQ(Slots(ReadTeam(f, 1)), SlotsOf({1, 2, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(Value(ReadPlayer(f, 3), playerValue::onRoster), 0.0f);
    EXPECT_EQ(ReadPlayer(f, 3).text[playerText::lastName], StoredLastName(3));
    for (int r : {1, 2, 4, 10, 11}) EXPECT_EQ(Value(ReadPlayer(f, r), playerValue::onRoster), 1.0f) << r;
    EXPECT_EQ(Slots(ReadTeam(f, 2)), SlotsOf({11, 12, 13, 14}));
    EXPECT_NE(log.Showing(25, 1, "Select a player to be released"), nullptr);
    EXPECT_NE(log.Showing(24, 1, "Are you sure you want to delete this player?"), nullptr);
    // The capital Y is the program's own spelling, as the statistics cases below confirm. With
    // another spelling this check for absence would pass without proving anything.
    EXPECT_EQ(log.Showing(24, 1, "Do You want"), nullptr);
}

TEST(OrganizeRoster, ReleaseRedrawsThePackedList) {
    ShellFixture f;
    BuildOrganization(f, OneDivision({{"BOSTON", 10}}));
    PickTeamAt(f, 1);
    f.Choose(1);
    PickSlot(f, 3);
    Yes(f);
    f.Choose(7);
    RunRosterMenu(f.app);
    const std::vector<int> expected{1, 2, 4, 5, 6, 7, 8, 9, 10};
    for (int s = 1; s <= 9; ++s) EXPECT_EQ(ListedName(f.console.screen, s), StoredLastName(expected[s - 1])) << s;
    EXPECT_EQ(f.At(15, 24, 13), std::string(13, ' '));   // slot 10 is empty now
    EXPECT_EQ(f.Row(24), std::string(78, ' ') + "  ");
}

// With all 19 slots taken there is no empty slot behind the last one to copy down, so the closing
// of the gap has to zero slot 19 itself. Releasing slot 13 also leaves the active column as it was
// and moves only the inactive one.
TEST(OrganizeRoster, ReleaseFromAFullRosterEmptiesSlotNineteen) {
    ShellFixture f;
    BuildOrganization(f, OneDivision({{"BOSTON", 19}}));
    PickTeamAt(f, 1);
    f.Choose(1);
    PickSlot(f, 13);
    Yes(f);
    f.Choose(7);
    RunRosterMenu(f.app);
    EXPECT_EQ(Slots(ReadTeam(f, 1)), SlotsOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19}));
    EXPECT_EQ(ListedName(f.console.screen, 13), StoredLastName(14));
    EXPECT_EQ(f.At(12, 42, 13), std::string(13, ' '));   // slot 19
}

struct ReleaseCase {
    const char* name;
    std::vector<int> answers;   // 1 "Yes", 2 "No", in the order the questions come
    bool released;
    bool statsDeleted;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of the
// type; without it a failure would print the case as raw bytes.
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

class ReleaseWithLeagueGames : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(ReleaseWithLeagueGames, KeepsTheStatisticsUnlessBothAnswersAreYes) {
    const ReleaseCase& c = GetParam();
    ShellFixture f;
    // The 5 gives each player league games, which is what makes the statistics questions appear;
    // the built records then hold 50 league points beside 70 actual games and 700 actual points.
    BuildOrganization(f, OneDivision({{"BOSTON", 3, 5}}));
    EditPlayer(f, 1, [](PlayerArrays& p) { Value(p, playerValue::injuryGames) = 2; });
    ScreenLog log(f);
    PickTeamAt(f, 1);
    f.Choose(1);
    PickSlot(f, 1);
    // The number of answers must equal the number of questions asked, since the Choose(7) behind
    // them is meant for the roster menu and not for a question.
    for (int answer : c.answers) f.Choose(answer);
    f.Choose(7);
    RunRosterMenu(f.app);

    PlayerArrays player = ReadPlayer(f, 1);
    EXPECT_EQ(Slots(ReadTeam(f, 1)), c.released ? SlotsOf({2, 3}) : SlotsOf({1, 2, 3}));
    EXPECT_EQ(Value(player, playerValue::onRoster), c.released ? 0.0f : 1.0f);
    EXPECT_EQ(Value(player, leagueGamesValue), c.statsDeleted ? 0.0f : 5.0f);
    EXPECT_EQ(Value(player, leaguePointsValue), c.statsDeleted ? 0.0f : 50.0f);
    EXPECT_EQ(Value(player, playerValue::injuryGames), c.statsDeleted ? 0.0f : 2.0f);
    EXPECT_EQ(Value(player, actualGamesValue), 70.0f);
    EXPECT_EQ(Value(player, actualPointsValue), 700.0f);
    EXPECT_EQ(log.Showing(24, 1, "Do You want to delete the player's statistics?") != nullptr, c.answers.size() >= 2);
    EXPECT_EQ(log.Showing(24, 1, "The stats will be gone forever. Are you sure?") != nullptr, c.answers.size() >= 3);
    EXPECT_EQ(f.app.freeAgents.freeAgentCount, c.released ? 1 : 0);
}

// The four cases stop the chain of questions at each possible point. The lambda turns the name
// field into the test name, which GoogleTest accepts with letters, digits and underscores only,
// and without repeats.
INSTANTIATE_TEST_SUITE_P(OrganizeRoster, ReleaseWithLeagueGames,
                         ::testing::Values(ReleaseCase{"notReleased", {2}, false, false},
                                           ReleaseCase{"keepStatistics", {1, 2}, true, false},
                                           ReleaseCase{"secondThoughts", {1, 1, 2}, true, false},
                                           ReleaseCase{"deleteStatistics", {1, 1, 1}, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrganizeRoster, ReleasedPlayerBecomesTheLastEntryOfALoadedList) {
    ShellFixture f;
    BuildOrganization(f, OneDivision({{"BOSTON", 10}}), 2);   // free agents are records 11 and 12
    ScreenLog log(f);
    PickTeamAt(f, 1);
    f.Choose(6);   // "Free Agents" loads the list
    // 4 leaves the free-agent menu, so the release that follows meets a list already in memory and
    // has to extend it.
    f.Choose(4);
    f.Choose(1);   // "Release"
    PickSlot(f, 1);
    Yes(f);
    f.Choose(6);
    f.Choose(3);   // "View"
    f.Choose(3);
    f.Choose(4);
    f.Choose(7);
    RunRosterMenu(f.app);
    const FreeAgentList& list = f.app.freeAgents;
    ASSERT_EQ(list.freeAgentCount, 3);
    EXPECT_EQ(list.entries[1].recordNo, 11);
    EXPECT_EQ(list.entries[2].recordNo, 12);
    // Appended behind 11 and 12 although its record number is lower; a load from the file would
    // have put it first, as the next test shows.
    EXPECT_EQ(list.entries[3].recordNo, 1);
    EXPECT_NE(log.Showing(5, 1, "  3  F " + StoredLastName(1)), nullptr);
}

TEST(OrganizeRoster, PlayerReleasedBeforeTheListIsLoadedIsFoundByTheLoad) {
    ShellFixture f;
    BuildOrganization(f, OneDivision({{"BOSTON", 10}}), 2);
    PickTeamAt(f, 1);
    f.Choose(1);
    PickSlot(f, 1);
    Yes(f);
    f.Choose(6);
    f.Choose(4);
    f.Choose(7);
    RunRosterMenu(f.app);
    const FreeAgentList& list = f.app.freeAgents;
    // The release had already counted the player in memory. Three entries instead of four show
    // that the load starts the list afresh rather than adding to it.
    ASSERT_EQ(list.freeAgentCount, 3);
    EXPECT_EQ(list.entries[1].recordNo, 1);   // in record order, before the older free agents
    EXPECT_EQ(list.entries[2].recordNo, 11);
    EXPECT_EQ(list.entries[3].recordNo, 12);
}

// A full list is not extended; the player is a free agent in the player file all the same.
TEST(OrganizeRoster, ReleaseWithFourHundredFreeAgentsLeavesTheListAlone) {
    ShellFixture f;
    BuildOrganization(f, OneDivision({{"BOSTON", 5}}));
    // The full list is set up in memory and marked as loaded, which spares building 400 free-agent
    // records on disk. Entries count from 1, and record numbers 1001 to 1400 cannot be confused
    // with the released record 2.
    FreeAgentList& list = f.app.freeAgents;
    list.loaded = true;
    list.freeAgentCount = maxFreeAgents;
    for (int k = 1; k <= maxFreeAgents; ++k) list.entries[static_cast<std::size_t>(k)] = {"X", "LISTED", 1000 + k};
    PickTeamAt(f, 1);
    f.Choose(1);
    PickSlot(f, 2);
    Yes(f);
    f.Choose(7);
    RunRosterMenu(f.app);
    EXPECT_EQ(list.freeAgentCount, maxFreeAgents);
    EXPECT_EQ(list.entries[maxFreeAgents].recordNo, 1000 + maxFreeAgents);
    EXPECT_EQ(Value(ReadPlayer(f, 2), playerValue::onRoster), 0.0f);
    EXPECT_EQ(Slots(ReadTeam(f, 1)), SlotsOf({1, 3, 4, 5}));
}

// A slot naming no record of the pool cannot be released: the free-agent list would offer a
// player who does not exist.
TEST(OrganizeRoster, ReleaseOfASlotNamingNoPlayerIsRefused) {
    for (int bad : {-5, 30000}) {
        SCOPED_TRACE(bad);
        ShellFixture f;
        BuildOrganization(f, OneDivision({{"BOSTON", 3}}), 1);
        EditTeam(f, 1, [&](TeamArrays& t) { Slot(t, 2) = static_cast<float>(bad); });
        // Taken after the edit, so the bad slot belongs to the expected bytes and a write by the
        // menu that changes anything would stand out.
        const auto teamBefore = ReadBytes(f.DataDir() / "TEAM.DAT");
        const auto playersBefore = ReadBytes(f.DataDir() / "PLAYERS.DAT");
        ScreenLog log(f);
        PickTeamAt(f, 1);
        f.Choose(1);
        PickSlot(f, 2);
        f.Type(keyReturn);   // the message
        f.Choose(7);
        RunRosterMenu(f.app);
        EXPECT_TRUE(log.ShowedMessage("*** ERROR *** Roster Names A Bad Player Record"));
        EXPECT_EQ(log.Showing(24, 1, "Are you sure"), nullptr);
        EXPECT_EQ(ReadBytes(f.DataDir() / "TEAM.DAT"), teamBefore);
        EXPECT_EQ(ReadBytes(f.DataDir() / "PLAYERS.DAT"), playersBefore);
        EXPECT_EQ(f.app.freeAgents.freeAgentCount, 0);
    }
}

TEST(OrganizeRoster, TeamRecordOutsideThePoolIsRefused) {
    // Records run from 1 to teamRecordPool, so these are the nearest numbers outside on both
    // sides.
    for (int bad : {0, teamRecordPool + 1}) {
        SCOPED_TRACE(bad);
        ShellFixture f;
        BuildOrganization(f, OneDivision({{"BOSTON", 3}}));
        f.app.leagues.leagueTable[1].teamRecord[1] = bad;
        ScreenLog log(f);
        PickTeamAt(f, 1);
        // Acknowledges the message. No Done follows, because the menu ends by itself when the team
        // cannot be loaded.
        f.Type(keyReturn);
        RunRosterMenu(f.app);
        EXPECT_TRUE(log.ShowedMessage("*** ERROR *** Bad Team Record Number In List"));
    }
}

TEST(OrganizeRoster, RosterInALeagueWithoutTeamsIsRefused) {
    ShellFixture f;
    BuildOrganization(f, OneDivision({}));
    ScreenLog log(f);
    f.Type(keyReturn);
    RunRosterMenu(f.app);
    EXPECT_TRUE(log.ShowedMessage("*** ERROR *** No Teams In This League"));
}

// first and second are slots, while expected lists the record numbers in all occupied slots
// afterwards. Records start out equal to their slots, which makes a swap easy to read.
struct SwapCase {
    const char* name;
    int players;
    int first;
    int second;
    std::vector<int> expected;
};

void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.name; }

class SwapPlayersCases : public ::testing::TestWithParam<SwapCase> {};

TEST_P(SwapPlayersCases, ExchangesTheTwoSlots) {
    const SwapCase& c = GetParam();
    ShellFixture f;
    BuildOrganization(f, OneDivision({{"BOSTON", c.players}}));
    ScreenLog log(f);
    PickTeamAt(f, 1);
    f.Choose(4);
    // PickSlot counts its keys from slot 1, so the second pick depends on the highlight starting
    // at the top again. For slot 14 that is one Down and one Right.
    PickSlot(f, c.first);
    PickSlot(f, c.second);
    f.Choose(7);
    RunRosterMenu(f.app);
    EXPECT_EQ(Slots(ReadTeam(f, 1)), SlotsOf(c.expected));
    for (int s = 1; s <= c.players; ++s)
        EXPECT_EQ(ListedName(f.console.screen, s), StoredLastName(c.expected[static_cast<std::size_t>(s - 1)])) << s;
    EXPECT_NE(log.Showing(25, 1, "Select first player to be swapped"), nullptr);
    EXPECT_NE(log.Showing(25, 1, "Select second player to be swapped"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    OrganizeRoster, SwapPlayersCases,
    ::testing::Values(SwapCase{"twoActive", 6, 2, 5, {1, 5, 3, 4, 2, 6}},
                      SwapCase{"samePlayerTwice", 4, 3, 3, {1, 2, 3, 4}},
                      SwapCase{"activeWithInactive", 14, 1, 14, {14, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OrganizeRoster, PositionIsTakenFromTheList) {
    struct Case {
        int choice;
        std::string position;
    };
    for (const Case& c : {Case{1, "F  "}, Case{4, "F-G"}, Case{7, "F-C"}}) {
        SCOPED_TRACE(c.position);
        ShellFixture f;
        BuildOrganization(f, OneDivision({{"BOSTON", 3}}));
        ScreenLog log(f);
        PickTeamAt(f, 1);
        f.Choose(3);
        PickSlot(f, 2);
        f.Choose(c.choice);
        f.Choose(7);
        RunRosterMenu(f.app);
        EXPECT_EQ(ReadPlayer(f, 2).text[playerText::position], c.position);
        EXPECT_EQ(ReadPlayer(f, 1).text[playerText::position], "G  ");
        EXPECT_EQ(ReadPlayer(f, 3).text[playerText::position], "G  ");
        EXPECT_NE(log.Showing(25, 1, "Select player to be changed"), nullptr);
        EXPECT_NE(log.Showing(24, 1, "Select player's position(s) choice"), nullptr);
    }
}

class OrganizeRosterZero : public ::testing::Test {
  protected:
    // GoogleTest runs this before each test body on a new fixture object, so both tests start from
    // the same files. BOSTON holds records 1 to 3 and DENVER 4 and 5, the latter as a control that
    // must not change.
    void SetUp() override {
        BuildOrganization(f, OneDivision({{"BOSTON", 3, 5}, {"DENVER", 2, 4}}));
        // The chosen values mark both ends of the range 36 to 77 and points inside it, and two of
        // 10 to 16. Value 3 lies outside both ranges and has to survive.
        EditTeam(f, 1, [](TeamArrays& t) {
            t.teamValues[3] = 40;     // actual wins
            t.teamValues[12] = 3;     // league wins
            t.teamValues[16] = 0.6f;  // league winning percentage
            t.teamValues[36] = 5;     // offense games
            t.teamValues[55] = 98.5f;
            t.teamValues[56] = 1;
            t.teamValues[57] = 5;
            t.teamValues[76] = 101.5f;
            t.teamValues[77] = 1;
        });
        for (int r = 1; r <= 5; ++r) EditPlayer(f, r, [](PlayerArrays& p) { Value(p, playerValue::injuryGames) = 2; });
    }
    // Runs the zero command for the first team with 1 for Yes or 2 for No. A log has to be hooked
    // up before the call, since the whole menu run happens in here.
    void Zero(int answer) {
        PickTeamAt(f, 1);
        f.Choose(5);
        f.Choose(answer);
        f.Choose(7);
        RunRosterMenu(f.app);
    }
    ShellFixture f;
};

TEST_F(OrganizeRosterZero, ZeroesLeagueFiguresAndKeepsActualOnesAndNames) {
    ScreenLog log(f);
    Zero(1);
    EXPECT_NE(log.Showing(24, 1, "Are you sure you want to zero out this team?"), nullptr);
    TeamArrays team = ReadTeam(f, 1);
    for (int i = 10; i <= 16; ++i) EXPECT_EQ(Value(team, i), 0.0f) << i;
    for (int i = 36; i <= 77; ++i) EXPECT_EQ(Value(team, i), 0.0f) << i;
    EXPECT_EQ(Value(team, 3), 40.0f);
    EXPECT_EQ(Value(team, teamValue::value8), 600.0f);
    EXPECT_EQ(Value(team, teamValue::inUse), 1.0f);
    EXPECT_EQ(Slots(team), SlotsOf({1, 2, 3}));
    EXPECT_EQ(team.teamText[1], "BOSTON      ");
    for (int r = 1; r <= 3; ++r) {
        PlayerArrays p = ReadPlayer(f, r);
        for (int i = playerValue::leagueBase + 1; i <= playerValueCount; ++i) EXPECT_EQ(Value(p, i), 0.0f) << r << " " << i;
        EXPECT_EQ(Value(p, playerValue::injuryGames), 0.0f);
        EXPECT_EQ(Value(p, actualGamesValue), 70.0f);
        EXPECT_EQ(Value(p, actualPointsValue), 700.0f);
        EXPECT_EQ(Value(p, playerValue::onRoster), 1.0f);
        EXPECT_EQ(Value(p, playerValue::stealRating), 40.0f);
        EXPECT_EQ(p.text[playerText::lastName], StoredLastName(r));
    }
    // The other team is untouched.
    EXPECT_EQ(Value(ReadPlayer(f, 4), leagueGamesValue), 4.0f);
    EXPECT_EQ(Value(ReadPlayer(f, 4), playerValue::injuryGames), 2.0f);
    EXPECT_EQ(f.Row(24), std::string(78, ' ') + "  ");
}

TEST_F(OrganizeRosterZero, NoChangesNothing) {
    const auto teamBefore = ReadBytes(f.DataDir() / "TEAM.DAT");
    const auto playersBefore = ReadBytes(f.DataDir() / "PLAYERS.DAT");
    Zero(2);
    EXPECT_EQ(ReadBytes(f.DataDir() / "TEAM.DAT"), teamBefore);
    EXPECT_EQ(ReadBytes(f.DataDir() / "PLAYERS.DAT"), playersBefore);
}

TEST(OrganizeRoster, RatingsShowOneLinePerPlayer) {
    ShellFixture f;
    BuildOrganization(f, OneDivision({{"BOSTON", 6}}));
    // The numbers sit on both sides of the limits: 60 is Ex and 59 Vg, 45 is still Vg and 44 Av,
    // 20 is Fr and 19 Pr. Where Av passes into Fr is not fixed by this list.
    const std::vector<int> steals{60, 59, 45, 44, 20, 19};
    const std::vector<std::string> words{"Ex", "Vg", "Vg", "Av", "Fr", "Pr"};
    for (int r = 1; r <= 6; ++r)
        EditPlayer(f, r, [&](PlayerArrays& p) { Value(p, playerValue::stealRating) = static_cast<float>(steals[r - 1]); });
    // Index 0 is unused, so the 15 texts land on 1 to 15. Each has its own value, which lets the
    // one line at row 5 show a column printed in the wrong place.
    EditPlayer(f, 1, [](PlayerArrays& p) {
        p.text = {"", "F1", "Last1", "F-G", "48", "35", "80", "05", "10", "15", "07", "08", "02", "3.50", "70", "22"};
    });
    EditPlayer(f, 2, [](PlayerArrays& p) { Value(p, playerValue::injuryGames) = 3; });
    ScreenLog log(f);
    PickTeamAt(f, 1);
    f.Choose(2);   // "Info"
    f.Choose(2);   // "Ratings"
    f.Type(keyReturn);
    f.Choose(7);
    RunRosterMenu(f.app);

    const ScreenBuffer* s = log.Showing(25, 23, "<<<Press [RETURN] to Continue>>>");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(At(*s, 1, 1, 6), "BOSTON");
    EXPECT_EQ(At(*s, 2, 1, 5), "NICK1");
    EXPECT_EQ(At(*s, 1, 26, 50), "------------------ PLAYER DATA -------------------");
    EXPECT_EQ(At(*s, 3, 26, 23), "FG  3PT FT  - REBOUND -");
    EXPECT_EQ(At(*s, 4, 1, 75),
              "S     PLAYER        POS  PCT PCT PCT OFF DEF TOT PR DR BK STL FOUL DUR  STA");
    EXPECT_EQ(At(*s, 5, 1, 80),
              "A     F.Last1       F-G   48  35  80  05  10  15 07 08 02 Ex  3.50 70   22      ");
    EXPECT_EQ(At(*s, 6, 1, 3), "I3 ");
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(At(*s, 4 + p, 59, 2), words[static_cast<std::size_t>(p - 1)]) << p;
    EXPECT_EQ(At(*s, 10, 7, 12), "F.Last6     ");
    EXPECT_EQ(At(*s, 11, 1, 80), std::string(80, ' '));
    EXPECT_EQ(CellAt(*s, 5, 1).attr, Attr(14, 1));
    EXPECT_EQ(CellAt(*s, 4, 1).attr, Attr(7, 1));
    // Leaving the ratings redraws the roster screen.
    EXPECT_EQ(f.At(4, 24, 6), "ACTIVE");
}

struct ProfileCase {
    const char* name;
    bool recorded;
    std::string totals;        // row 12 from column 8
    std::string percentages;   // row 17 from column 7
};

void PrintTo(const ProfileCase& c, std::ostream* os) { *os << c.name; }

class PlayerProfileCases : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(PlayerProfileCases, ShowsRatingsAndActualFigures) {
    const ProfileCase& c = GetParam();
    ShellFixture f;
    BuildOrganization(f, OneDivision({{"BOSTON", 3}}));
    EditPlayer(f, 2, [&](PlayerArrays& p) {
        // Positions 1 to 28 of the actual block, chosen to agree with 70 games: 500 of 1000 is
        // 0.500, 100 / 70 gives 1.4, 90 / 70 gives 1.29 and 1250 / 70 gives 17.9.
        const std::vector<float> block{70,  2500, 500, 1000, 0.5f, 50,  150,   0.333f, 200, 250,  0.8f,  100,  300, 400,
                                       1.4f, 4.3f, 5.7f, 350, 5.0f, 180, 90,   1.29f,  150, 30,   0.43f, 1250, 17.9f, 38};
        for (int n = 1; n <= 28; ++n) Value(p, playerValue::actualBase + n) = block[static_cast<std::size_t>(n - 1)];
        // -1 stands for a figure that was not recorded. It also hides what depends on it: without
        // offensive rebounds the sheet shows dashes for the 300 defensive ones and for both
        // averages, while the total of 400 and its 5.7 stay.
        if (!c.recorded)
            for (int n : {statPos::offensiveRebounds, statPos::steals, statPos::turnovers, statPos::blocks, statPos::highGame})
                Value(p, playerValue::actualBase + n) = -1;
    });
    ScreenLog log(f);
    PickTeamAt(f, 1);
    f.Choose(2);
    f.Choose(3);   // "Player Profile"
    PickSlot(f, 2);
    f.Type(keyReturn);
    f.Choose(7);
    RunRosterMenu(f.app);

    EXPECT_NE(log.Showing(25, 1, "Select player for profile"), nullptr);
    const ScreenBuffer* s = log.Showing(1, 20, "* * *  P L A Y E R   P R O F I L E  * * *");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(At(*s, 5, 27, 23), "FG  3PT FT  - REBOUND -");
    EXPECT_EQ(At(*s, 6, 1, 76), "       PLAYER        POS  PCT PCT PCT OFF DEF TOT PR DR BK STL FOUL DUR  STA");
    EXPECT_EQ(At(*s, 7, 8, 7), "F.Last2");
    EXPECT_EQ(At(*s, 7, 22, 3), "G  ");
    EXPECT_EQ(At(*s, 7, 60, 2), "Av");
    EXPECT_EQ(At(*s, 10, 17, 15), "-FIELD-   -3PT-");
    EXPECT_EQ(At(*s, 11, 8, 66), "GM  MIN  FGM  FGA FGM FGA  FTM  FTA  REB  AST PFS STL  TO BLK  PTS");
    // One column more than the text is compared, so that a digit printed behind the last figure
    // would be noticed.
    EXPECT_EQ(At(*s, 12, 8, static_cast<int>(c.totals.size()) + 1), c.totals + " ");
    EXPECT_EQ(At(*s, 15, 8, 67), "FG    3PT   FT   - REBOUND -   -REBOUND AVG- AST  STL  BLK  -SCORE-");
    EXPECT_EQ(At(*s, 16, 8, 67), "PCT.  PCT.  PCT. OFF DEF  TOT  OFF  DEF  TOT AVG. AVG. AVG. AVG. HI");
    EXPECT_EQ(At(*s, 17, 7, static_cast<int>(c.percentages.size()) + 1), c.percentages + " ");
    EXPECT_EQ(CellAt(*s, 12, 8).attr, Attr(14, 1));
    EXPECT_EQ(CellAt(*s, 11, 8).attr, Attr(7, 1));
    EXPECT_EQ(CellAt(*s, 17, 7).attr, Attr(14, 1));
}

INSTANTIATE_TEST_SUITE_P(
    OrganizeRoster, PlayerProfileCases,
    ::testing::Values(
        ProfileCase{"recorded", true,
                    std::string("70 ") + "2500 " + " 500 " + "1000 " + " 50 " + "150 " + " 200 " + " 250 " + " 400 " +
                        " 350 " + "180 " + " 90 " + "150 " + " 30 " + "1250 ",
                    std::string("0.500 ") + "0.333 " + "0.800 " + "100 " + "300 " + " 400 " + " 1.4 " + " 4.3 " +
                        " 5.7 " + " 5.0 " + "1.29 " + "0.43 " + "17.9 " + "38"},
        ProfileCase{"notRecorded", false,
                    std::string("70 ") + "2500 " + " 500 " + "1000 " + " 50 " + "150 " + " 200 " + " 250 " + " 400 " +
                        " 350 " + "180 " + "--- " + "--- " + "--- " + "1250 ",
                    std::string("0.500 ") + "0.333 " + "0.800 " + "--- " + "--- " + " 400 " + "---- " + "---- " +
                        " 5.7 " + " 5.0 " + "---- " + "---- " + "17.9 " + "--"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OrganizeRoster, StatsShowsTheActualThenTheLeagueSheetOfTheReloadedTeam) {
    ShellFixture f;
    BuildOrganization(f, OneDivision({{"BOSTON", 3, 4}}));
    // The rename must happen exactly once, while the Info choices are on row 25 and before Stats
    // is chosen.
    bool renamed = false;
    std::vector<ScreenBuffer> pages;
    // Takes the place of a ScreenLog, because f.keys has a single onWait hook and this one also
    // has to act. It changes the player on disk while the menu waits; the new name can reach the
    // sheet only if Stats reads the team again.
    f.keys.onWait = [&](const ScreenBuffer& s) {
        if (!renamed && TextAt(s, 25, 1, 5) == "Stats") {
            EditPlayer(f, 1, [](PlayerArrays& p) { p.text[playerText::lastName] = "Renamed"; });
            renamed = true;
        }
        if (TextAt(s, 25, 23, 32) == "<<<Press [RETURN] to Continue>>>") pages.push_back(s);
    };
    PickTeamAt(f, 1);
    f.Choose(2);
    f.Choose(1);   // "Stats"
    for (int i = 0; i < 5; ++i) f.Type(keyReturn);
    f.Choose(7);
    RunRosterMenu(f.app);
    EXPECT_TRUE(renamed);
    ASSERT_EQ(pages.size(), 5u);
    // Two pages of actual figures, then two of league figures and the team totals.
    for (int i : {0, 1}) EXPECT_EQ(At(pages[i], 1, 68, 12), "ACTUAL STATS") << i;
    for (int i : {2, 3}) EXPECT_EQ(At(pages[i], 1, 68, 12), "LEAGUE STATS") << i;
    EXPECT_EQ(At(pages[4], 5, 1, 3), "OFF");
    EXPECT_EQ(At(pages[0], 5, 1, 11), "F.Renamed  ");
    EXPECT_EQ(At(pages[0], 7, 1, 11), "F.Last3    ");
    EXPECT_EQ(At(pages[0], 5, 13, 3), "70 ");   // actual games
    EXPECT_EQ(At(pages[2], 5, 13, 3), " 4 ");   // league games
    EXPECT_EQ(f.At(6, 26, 11), "Renamed    ");
    EXPECT_EQ(f.At(4, 24, 6), "ACTIVE");
}

struct EmptyRosterCase {
    const char* name;
    // Given from the roster menu inward: {2, 1} is Info and then Stats.
    std::vector<int> choices;   // menu bar positions
    std::string message;        // "" when nothing is shown
};

void PrintTo(const EmptyRosterCase& c, std::ostream* os) { *os << c.name; }

class EmptyRosterCases : public ::testing::TestWithParam<EmptyRosterCase> {};

TEST_P(EmptyRosterCases, AnswerWithTheirMessageOrNothing) {
    const EmptyRosterCase& c = GetParam();
    ShellFixture f;
    BuildOrganization(f, OneDivision({{"EMPTY", 0}}), 1);
    ScreenLog log(f);
    PickTeamAt(f, 1);
    for (int choice : c.choices) f.Choose(choice);
    // Return is queued only when a message waits for it; for the silent cases the next key must
    // already be Done.
    if (!c.message.empty()) f.Type(keyReturn);
    f.Choose(7);
    RunRosterMenu(f.app);
    if (c.message.empty()) {
        EXPECT_EQ(f.keys.beeps, 0);
    } else {
        EXPECT_TRUE(log.ShowedMessage(c.message));
        EXPECT_EQ(f.keys.beeps, 1);
    }
    EXPECT_EQ(Slots(ReadTeam(f, 1)), SlotsOf({}));
}

INSTANTIATE_TEST_SUITE_P(
    OrganizeRoster, EmptyRosterCases,
    ::testing::Values(EmptyRosterCase{"release", {1}, "*** ERROR *** No Players To Release"},
                      EmptyRosterCase{"swap", {4}, "*** ERROR *** No Players To Swap"},
                      EmptyRosterCase{"stats", {2, 1}, "*** NOTICE *** No Players For Statistics Display"},
                      EmptyRosterCase{"position", {3}, ""},
                      EmptyRosterCase{"profile", {2, 3}, ""}),
    [](const auto& info) { return std::string(info.param.name); });
