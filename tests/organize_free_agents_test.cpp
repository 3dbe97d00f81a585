/*
 * Exercises the free agent list: filling it from the player file, paging through it, signing a
 * player to a team and showing a profile. The list lives in f.app.freeAgents and is shared by the
 * menus, while a RosterState from EnterRoster carries the team that a signing changes. Most tests
 * queue keys, run a menu until it returns, and then compare list, roster, files and screens.
 * Callbacks on f.keys.onWait look at the screen while the menu waits for a key, which is how
 * states that are later overwritten get checked.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "organize/free_agents.h"
#include "organize/organize_menus.h"
#include "shell/screen_toolkit.h"
#include "tests/organize_roster_support.h"

using namespace rostertest;

namespace {

const std::string pageTitle = "* * *   F R E E   A G E N T S   * * *";

// Pads to the eleven characters of a stored name: record 5 gives Last5 and six spaces. The built
// name may not be longer than eleven, because the unsigned subtraction would wrap around.
std::string StoredLastName(int record) {
    std::string name = BuiltLastName(record);
    return name + std::string(11 - name.size(), ' ');
}

// How a page shows an entry of the built file: number, initial, last name.
std::string PageEntry(int number, int record) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%3d  ", number);
    return std::string(digits) + "F " + StoredLastName(record);
}

// Entries count from 1, so index 0 is skipped. Only the first freeAgentCount entries are listed,
// whatever the later ones contain.
std::vector<int> ListedRecords(const FreeAgentList& list) {
    std::vector<int> records;
    for (int k = 1; k <= list.freeAgentCount; ++k) records.push_back(list.entries[static_cast<std::size_t>(k)].recordNo);
    return records;
}

}  // namespace

TEST(OrganizeFreeAgents, LoadShowsEachLastNameOnRowTwentyFive) {
    ShellFixture f;
    BuildOrganization(f, OneDivision({{"BOSTON", 10}}), 3);   // free agents 11, 12, 13
    // The row is filled with X so that the extent of each write can be seen. The 20-character
    // label and an 11-character name fill columns 1 to 31, blanks run to column 78, and columns 79
    // and 80 keep their X.
    PrintAt(f.console, std::string(80, 'X'), 25, 1);
    LoadFreeAgentsWithProgress(f.app);
    // Each name replaces the one before it, so after the load only that of the last free agent,
    // record 13, is left.
    EXPECT_EQ(f.At(25, 1, 31), "Loading Free Agent: " + StoredLastName(13));
    EXPECT_EQ(f.At(25, 32, 47), std::string(47, ' '));
    EXPECT_EQ(f.At(25, 79, 2), "XX");
    EXPECT_TRUE(f.app.freeAgents.loaded);
    EXPECT_EQ(ListedRecords(f.app.freeAgents), (std::vector<int>{11, 12, 13}));

    // The scan ends at the pool size of the parameter file.
    f.app.setup.playerRecordCount = 12;
    LoadFreeAgentsWithProgress(f.app);
    EXPECT_EQ(ListedRecords(f.app.freeAgents), (std::vector<int>{11, 12}));
}

TEST(OrganizeFreeAgents, ListIsLoadedOncePerTeamMenuVisit) {
    ShellFixture f;
    BuildOrganization(f, OneDivision({{"BOSTON", 4}}), 2);   // free agents 5, 6
    // Entering the roster from the Team menu must drop this stale flag. If it were believed, the
    // list would never be filled.
    f.app.freeAgents.loaded = true;                           // left over from an earlier visit
    bool freed = false;
    f.keys.onWait = [&](const ScreenBuffer& s) {
        // Between the two "Free Agents" of one visit a record becomes free in the file.
        if (!freed && f.app.freeAgents.loaded && f.app.freeAgents.freeAgentCount == 2 &&
            TextAt(s, 25, 1, 7) == "Release") {
            EditPlayer(f, 2, [](PlayerArrays& p) { Value(p, playerValue::onRoster) = 0; });
            freed = true;
        }
    };
    f.Choose(6);   // Team menu "Roster"
    PickTeamAt(f, 1);
    // Item 6 opens the free agents and item 4 leaves them, twice within one visit. The first 7
    // leaves the roster menu and the second leaves the Team menu.
    f.Choose(6);
    f.Choose(4);
    f.Choose(6);
    f.Choose(4);
    f.Choose(7);
    f.Choose(7);
    RunTeamMenu(f.app);
    EXPECT_TRUE(freed);
    // Player 2 is already free in the file, yet missing here: the second "Free Agents" of the
    // visit reused the list.
    EXPECT_EQ(ListedRecords(f.app.freeAgents), (std::vector<int>{5, 6}));

    // The next visit loads the list again.
    f.Choose(6);
    PickTeamAt(f, 1);
    f.Choose(6);
    f.Choose(4);
    f.Choose(7);
    f.Choose(7);
    RunTeamMenu(f.app);
    // Leaving the Team menu and entering again reloads the list, and player 2 appears first
    // because the list follows record order.
    EXPECT_EQ(ListedRecords(f.app.freeAgents), (std::vector<int>{2, 5, 6}));
}

TEST(OrganizeFreeAgents, ViewCyclesThroughFivePagesOfEighty) {
    ShellFixture f;
    BuildOrganization(f, OneDivision({{"BOSTON", 10}}), 5);   // free agents 11 to 15
    RosterState roster = EnterRoster(f, 1);
    std::vector<std::string> firstNumbers;
    std::vector<ScreenBuffer> pages;
    f.keys.onWait = [&](const ScreenBuffer& s) {
        // Waits on other screens are ignored; a page is recognized by its title alone.
        if (TextAt(s, 1, 21, static_cast<int>(pageTitle.size())) != pageTitle) return;
        std::string first = TextAt(s, 3, 1, 5);
        // One page can be seen at several waits, so it is recorded only when its first number
        // differs from the last one noted. The screen is stored as a copy, because the live buffer
        // goes on changing.
        if (firstNumbers.empty() || firstNumbers.back() != first) {
            firstNumbers.push_back(first);
            pages.push_back(s);
        }
    };
    f.Choose(3);   // "View"
    f.Choose(1);   // "Next"
    f.Choose(3);
    f.Choose(3);   // "View" again starts on the first page
    // Paging wraps at both ends. With 400 entries in pages of 80 the last page starts at 321, so
    // "Previous" from page one gives 321 and "Next" from there gives 1.
    f.Choose(2);   // "Previous" from the first page
    f.Choose(1);   // "Next" from the last page
    f.Choose(3);
    f.Choose(4);
    RunFreeAgentsMenu(f.app, roster);
    EXPECT_EQ(firstNumbers, (std::vector<std::string>{"  1  ", " 81  ", "  1  ", "321  ", "  1  "}));

    const ScreenBuffer& first = pages[0];
    // Entry i stands on row 2 + i and comes from record 10 + i, because BOSTON holds the first ten
    // records.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(At(first, 2 + i, 1, 18), PageEntry(i, 10 + i)) << i;
    // Numbers without a free agent are still printed, with the rest of the cell blank. A page has
    // four columns of 20 characters and 20 rows each, so entry 21 is back on row 3 at column 21
    // and entry 80 ends on row 22 at column 61.
    EXPECT_EQ(At(first, 8, 1, 20), "  6" + std::string(17, ' '));
    EXPECT_EQ(At(first, 22, 1, 20), " 20" + std::string(17, ' '));
    EXPECT_EQ(At(first, 3, 21, 20), " 21" + std::string(17, ' '));
    EXPECT_EQ(At(first, 3, 41, 5), " 41  ");
    EXPECT_EQ(At(first, 22, 61, 20), " 80" + std::string(17, ' '));
    EXPECT_EQ(At(pages[1], 22, 61, 5), "160  ");
    EXPECT_EQ(At(pages[3], 22, 61, 5), "400  ");
    EXPECT_EQ(At(pages[3], 3, 1, 20), "321" + std::string(17, ' '));
    EXPECT_EQ(f.app.freeAgents.pageOffset, 0);
}

TEST(OrganizeFreeAgents, NumberPromptRefusesNumbersAboveTheCount) {
    ShellFixture f;
    BuildOrganization(f, OneDivision({{"BOSTON", 10}}), 3);
    RosterState roster = EnterRoster(f, 1);
    const auto teamBefore = ReadBytes(f.DataDir() / "TEAM.DAT");
    const std::string prompt = "Enter a free agent number from 0 to 3: ";
    std::vector<std::string> fields;
    f.keys.onWait = [&](const ScreenBuffer& s) {
        // The prompt has 39 characters but the input field is at columns 43 to 45, so the field is
        // read from its own position.
        if (TextAt(s, 25, 1, static_cast<int>(prompt.size())) == prompt) fields.push_back(TextAt(s, 25, 43, 3));
    };
    f.Choose(1);   // "Sign"
    f.TypeLine("4");
    // Zero is within the allowed range but stands for no player, so it ends the prompt without a
    // signing. The empty line typed for "Stats" does the same.
    f.TypeLine("0");
    f.Choose(2);   // "Stats"
    f.TypeLine("");
    f.Choose(4);
    RunFreeAgentsMenu(f.app, roster);
    // Each character waits once: the refused 4 is blanked when the prompt comes again.
    EXPECT_EQ(fields, (std::vector<std::string>{"   ", "4  ", "   ", "0  ", "   "}));
    EXPECT_EQ(ReadBytes(f.DataDir() / "TEAM.DAT"), teamBefore);
    EXPECT_EQ(f.app.freeAgents.freeAgentCount, 3);
    EXPECT_EQ(roster.rosterCount, 10);
}

// Covers the whole path through the roster menu: player 12 goes to the team, entry 13 moves from
// place 3 to place 2, and the vacated place 3 is cleared.
TEST(OrganizeFreeAgents, SigningTheSecondOfThreeMovesTheThirdUp) {
    ShellFixture f;
    BuildOrganization(f, OneDivision({{"BOSTON", 10}}), 3);   // free agents 11, 12, 13
    ScreenLog log(f);
    PickTeamAt(f, 1);
    f.Choose(6);
    f.Choose(1);   // "Sign"
    f.TypeLine("2");
    // The list is viewed only after the signing, so no page should ever have shown player 12 as
    // number 2.
    f.Choose(3);   // "View"
    f.Choose(3);
    f.Choose(4);
    f.Choose(7);
    RunRosterMenu(f.app);

    EXPECT_EQ(Slots(ReadTeam(f, 1)), SlotsOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}));
    EXPECT_EQ(Value(ReadPlayer(f, 12), playerValue::onRoster), 1.0f);
    EXPECT_EQ(Value(ReadPlayer(f, 11), playerValue::onRoster), 0.0f);
    const FreeAgentList& list = f.app.freeAgents;
    EXPECT_EQ(ListedRecords(list), (std::vector<int>{11, 13}));
    EXPECT_EQ(list.entries[3].recordNo, 0);
    EXPECT_EQ(list.entries[3].lastName, "");
    EXPECT_NE(log.Showing(4, 1, PageEntry(2, 13)), nullptr) << "the page after the signing";
    EXPECT_EQ(log.Showing(4, 1, PageEntry(2, 12)), nullptr);
    // The roster screen is redrawn with the new player in slot 11.
    EXPECT_EQ(f.At(16, 24, 13), "F." + StoredLastName(12));
    EXPECT_EQ(f.At(4, 24, 6), "ACTIVE");
}

TEST(OrganizeFreeAgents, ThirteenthSignedPlayerGoesToTheTopOfInactive) {
    ShellFixture f;
    BuildOrganization(f, OneDivision({{"BOSTON", 12}}), 1);   // free agent 13
    RosterState roster = EnterRoster(f, 1);
    f.Choose(1);
    f.TypeLine("1");
    f.Choose(4);
    RunFreeAgentsMenu(f.app, roster);
    EXPECT_EQ(roster.rosterCount, 13);
    // Twelve players fill the active column, so the thirteenth starts the column at 42, again on
    // row 6. Slots counts from 0, hence index 12 for slot 13 below.
    EXPECT_EQ(f.At(6, 42, 13), "F." + StoredLastName(13));
    EXPECT_EQ(Slots(ReadTeam(f, 1))[12], 13);
}

// The answers are menu choices in the order they are asked, 1 for Yes and 2 for No. The second
// question follows only a Yes to the first, so a case holds one answer or two.
struct SignCase {
    const char* name;
    std::vector<int> answers;
    bool statsDeleted;
};

void PrintTo(const SignCase& c, std::ostream* os) { *os << c.name; }

class SignWithLeagueGames : public ::testing::TestWithParam<SignCase> {};

TEST_P(SignWithLeagueGames, KeepsTheStatisticsUnlessBothAnswersAreYes) {
    const SignCase& c = GetParam();
    ShellFixture f;
    BuildOrganization(f, OneDivision({{"BOSTON", 2}}), 1);   // free agent 3
    // Games above zero in the league block are what bring up the question. The injury value is
    // cleared along with that block, while the 900 points in the actual block must survive every
    // answer.
    EditPlayer(f, 3, [](PlayerArrays& p) {
        Value(p, playerValue::leagueBase + statPos::games) = 4;
        Value(p, playerValue::leagueBase + statPos::points) = 44;
        Value(p, playerValue::injuryGames) = 1;
        Value(p, playerValue::actualBase + statPos::points) = 900;
    });
    ScreenLog log(f);
    RosterState roster = EnterRoster(f, 1);
    f.Choose(1);
    f.TypeLine("1");
    for (int answer : c.answers) f.Choose(answer);
    f.Choose(4);
    RunFreeAgentsMenu(f.app, roster);

    PlayerArrays p = ReadPlayer(f, 3);
    // The player is signed in all three cases; the answers decide only about the statistics.
    EXPECT_EQ(Value(p, playerValue::onRoster), 1.0f);
    EXPECT_EQ(Value(p, playerValue::leagueBase + statPos::games), c.statsDeleted ? 0.0f : 4.0f);
    EXPECT_EQ(Value(p, playerValue::leagueBase + statPos::points), c.statsDeleted ? 0.0f : 44.0f);
    EXPECT_EQ(Value(p, playerValue::injuryGames), c.statsDeleted ? 0.0f : 1.0f);
    EXPECT_EQ(Value(p, playerValue::actualBase + statPos::points), 900.0f);
    EXPECT_EQ(Slots(ReadTeam(f, 1)), SlotsOf({1, 2, 3}));
    EXPECT_NE(log.Showing(24, 1, "Player has league statistics, delete them?"), nullptr);
    // Two answers mean the first was Yes, so the second question must have appeared exactly in
    // those cases.
    EXPECT_EQ(log.Showing(24, 1, "The stats will be gone forever. Are you sure?") != nullptr, c.answers.size() == 2);
}

// A No at once and a Yes followed by a No both keep the values; only Yes twice deletes them.
INSTANTIATE_TEST_SUITE_P(OrganizeFreeAgents, SignWithLeagueGames,
                         ::testing::Values(SignCase{"keepStatistics", {2}, false},
                                           SignCase{"secondThoughts", {1, 2}, false},
                                           SignCase{"deleteStatistics", {1, 1}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A player of the built file has no league games, so the script goes from the number straight to
// item 4. A question would take that key as its answer.
TEST(OrganizeFreeAgents, SigningAPlayerWithoutLeagueGamesAsksNothing) {
    ShellFixture f;
    BuildOrganization(f, OneDivision({{"BOSTON", 2}}), 1);
    ScreenLog log(f);
    RosterState roster = EnterRoster(f, 1);
    f.Choose(1);
    f.TypeLine("1");
    f.Choose(4);
    RunFreeAgentsMenu(f.app, roster);
    EXPECT_EQ(log.Showing(24, 1, "Player"), nullptr);
    EXPECT_EQ(Slots(ReadTeam(f, 1)), SlotsOf({1, 2, 3}));
}

// The team size and number of free agents set up the refusal, and choice is the item that should
// run into it.
struct RefusalCase {
    const char* name;
    int players;
    int freeAgents;
    int choice;   // Free Agents menu item
    std::string message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class FreeAgentRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(FreeAgentRefusals, ShowTheirMessageAndChangeNothing) {
    const RefusalCase& c = GetParam();
    ShellFixture f;
    BuildOrganization(f, OneDivision({{"BOSTON", c.players}}), c.freeAgents);
    // Both files are read before the menu runs, since a signing would change the team slots in one
    // and the player's onRoster value in the other.
    const auto teamBefore = ReadBytes(f.DataDir() / "TEAM.DAT");
    const auto playersBefore = ReadBytes(f.DataDir() / "PLAYERS.DAT");
    ScreenLog log(f);
    RosterState roster = EnterRoster(f, 1);
    f.Choose(c.choice);
    f.Type(keyReturn);
    f.Choose(4);
    RunFreeAgentsMenu(f.app, roster);
    EXPECT_TRUE(log.ShowedMessage(c.message));
    EXPECT_EQ(ReadBytes(f.DataDir() / "TEAM.DAT"), teamBefore);
    EXPECT_EQ(ReadBytes(f.DataDir() / "PLAYERS.DAT"), playersBefore);
    EXPECT_EQ(roster.rosterCount, c.players);
}

// Nineteen players make a team full. With 19 players and no free agents the notice about the
// agents wins, so that check comes before the one for a full team. "View" has its own shorter
// wording.
INSTANTIATE_TEST_SUITE_P(
    OrganizeFreeAgents, FreeAgentRefusals,
    ::testing::Values(RefusalCase{"fullTeam", 19, 2, 1, "*** ERROR *** This Team Is Full"},
                      RefusalCase{"fullTeamNoAgents", 19, 0, 1, "*** NOTICE *** No Free Agents Found"},
                      RefusalCase{"signWithoutAgents", 3, 0, 1, "*** NOTICE *** No Free Agents Found"},
                      RefusalCase{"statsWithoutAgents", 3, 0, 2, "*** NOTICE *** No Free Agents Found"},
                      RefusalCase{"viewWithoutAgents", 3, 0, 3, "*** NOTICE *** No Free Agents"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OrganizeFreeAgents, StatsShowsTheProfileThenThePageAtItsOffset) {
    ShellFixture f;
    BuildOrganization(f, OneDivision({{"BOSTON", 3}}), 2);   // free agents 4, 5
    // A value of -1 marks steals as unknown. The profile then shows dashes for the total and also
    // for the average, instead of dividing -1 by 12 games.
    EditPlayer(f, 5, [](PlayerArrays& p) {
        Value(p, playerValue::actualBase + statPos::games) = 12;
        Value(p, playerValue::actualBase + statPos::steals) = -1;
    });
    ScreenLog log(f);
    RosterState roster = EnterRoster(f, 1);
    f.Choose(3);   // "View"
    // Moves to the page starting at 81 before the profile is opened. That page must return
    // afterwards, although player number 2 is listed on the first one.
    f.Choose(1);   // "Next"
    f.Choose(3);
    f.Choose(2);   // "Stats"
    f.TypeLine("2");
    f.Type(keyReturn);
    f.Choose(4);
    RunFreeAgentsMenu(f.app, roster);

    const ScreenBuffer* s = log.Showing(1, 16, "* * *  F R E E   A G E N T   P R O F I L E  * * *");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(At(*s, 7, 8, 7), "F.Last5");
    EXPECT_EQ(At(*s, 7, 22, 3), "F  ");
    EXPECT_EQ(At(*s, 7, 60, 2), "Fr");
    EXPECT_EQ(At(*s, 12, 8, 3), "12 ");
    EXPECT_EQ(At(*s, 12, 58, 4), "--- ");   // steals
    EXPECT_EQ(At(*s, 17, 58, 5), "---- ");  // steal average
    // Back on the page that was shown last.
    EXPECT_EQ(f.At(1, 21, static_cast<int>(pageTitle.size())), pageTitle);
    EXPECT_EQ(f.At(3, 1, 5), " 81  ");
    // Three roster players and two free agents make five records; showing a profile must not
    // lengthen the file.
    EXPECT_EQ(ReadBytes(f.DataDir() / "PLAYERS.DAT").size(), 5u * playerRecordSize);
}

TEST(OrganizeFreeAgents, AddFreeAgentAppendsUpToFourHundred) {
    ShellFixture f;
    FreeAgentList& list = f.app.freeAgents;
    // Needs no built files, because AddFreeAgent is checked here on the list in memory only. The
    // first entry goes to index 1.
    AddFreeAgent(f.app, "ANN", "FIRST", 7);
    EXPECT_EQ(list.freeAgentCount, 1);
    EXPECT_EQ(list.entries[1].recordNo, 7);
    EXPECT_EQ(list.entries[1].lastName, "FIRST");
    // Jumping to one below the limit saves adding hundreds of entries. BOB then takes the last
    // place, and CY is dropped without changing the count or the last entry.
    list.freeAgentCount = maxFreeAgents - 1;
    AddFreeAgent(f.app, "BOB", "LAST", 8);
    AddFreeAgent(f.app, "CY", "OVER", 9);
    EXPECT_EQ(list.freeAgentCount, maxFreeAgents);
    EXPECT_EQ(list.entries[maxFreeAgents].recordNo, 8);
}
