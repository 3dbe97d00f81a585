// A league, a division and a team created by keys in the real organizer, then found in the
// league files and on the main screen.
#include <gtest/gtest.h>

#include "e2e_fixture.h"

namespace fs = std::filesystem;

namespace {

// Creates a league, a division and a team through the organizer's menus with keys alone. The
// result is checked on the main screen while the program still runs, then byte by byte in the
// three data files once it has ended. The label lists describe the bars that ChooseOnBar walks,
// and Field answers the prompts in between. The order matters, because the team is put into the
// division made just before it.
class OrganizeRun : public OrganizerRun {};

const std::vector<std::string_view> organizeLabels{"League", "Division", "Team", "Setup", "AllRate", "Done"};
const std::vector<std::string_view> leagueLabels{"Change", "New", "Delete", "Options", "Zero", "Done"};
const std::vector<std::string_view> divisionLabels{"Change", "New", "Delete", "Rename", "Done"};
const std::vector<std::string_view> teamLabels{"Change", "New", "Move", "Delete", "Rename", "Roster", "Done"};
const std::vector<std::string_view> mainLabels{"Change", "Reports", "Organize", "Import", "AutoPlay", "Exit"};

// Types a field's text and Return once the field's screen is up.
void Field(const TmuxSession& session, std::string_view text) {
    // Nothing here waits, so the caller must have seen the screen with WaitForText before the
    // first field.
    if (!text.empty()) SendText(session, text);
    SendKeys(session, {"Enter"});
}

TEST_F(OrganizeRun, LeagueDivisionAndTeamCreatedByKeysReachTheFilesAndTheScreen) {
    TmuxSession session;
    ASSERT_TRUE(StartSession(session, Options()));
    PassTitleScreen(session);
    ASSERT_TRUE(WaitForText(session, mainMenuBar)) << ScreenDump(session);

    ChooseOnBar(session, mainLabels, 3);       // Organize
    ChooseOnBar(session, organizeLabels, 1);   // League
    ChooseOnBar(session, leagueLabels, 2);     // New
    ASSERT_TRUE(WaitForText(session, "CREATE A NEW LEAGUE")) << ScreenDump(session);
    // The letters are typed in lower case and come back as capitals, on the main screen and in
    // LEAGUE.DAT.
    for (std::string_view value : {"Seaboard", "40", "10", "r", "y", "n"}) Field(session, value);
    ASSERT_TRUE(WaitForText(session, "Change      New         Delete")) << ScreenDump(session);
    ChooseOnBar(session, leagueLabels, 6);     // Done writes LEAGUE.DAT

    ChooseOnBar(session, organizeLabels, 2);   // Division
    ChooseOnBar(session, divisionLabels, 2);   // New
    ASSERT_TRUE(WaitForText(session, "CREATE A NEW DIVISION")) << ScreenDump(session);
    Field(session, "Coastal");
    // Rename is part of the awaited text because the league bar also begins with Change, New,
    // Delete.
    ASSERT_TRUE(WaitForText(session, "Change      New         Delete      Rename")) << ScreenDump(session);
    ChooseOnBar(session, divisionLabels, 5);   // Done

    ChooseOnBar(session, organizeLabels, 3);   // Team
    ChooseOnBar(session, teamLabels, 2);       // New
    ChooseOnBar(session, {"Coastal"}, 1);      // the one division
    ASSERT_TRUE(WaitForText(session, "City Name: ")) << ScreenDump(session);
    for (std::string_view value : {"Port Ellis", "PEL", "Gulls"}) Field(session, value);
    ASSERT_TRUE(WaitForText(session, "Change      New         Move")) << ScreenDump(session);
    ChooseOnBar(session, teamLabels, 7);       // Done
    ChooseOnBar(session, organizeLabels, 6);   // Done

    ASSERT_TRUE(WaitForText(session, mainMenuBar)) << ScreenDump(session);
    EXPECT_EQ(ColumnText(PaneRow(session, 8), 21, 11), "Seaboard   ");
    EXPECT_EQ(ColumnText(PaneRow(session, 8), 35, 10), "Port Ellis");
    EXPECT_EQ(ColumnText(PaneRow(session, 16), 30, 2), "40");
    EXPECT_EQ(ColumnText(PaneRow(session, 18), 31, 1), "R");
    ExitFromMainMenu(session);
    ExpectEnded(session, 0);

    std::string league = ReadFile(dataDir / "LEAGUE.DAT");
    // Five records of 94 bytes: the new league fills the first, and the second still begins with
    // "#".
    ASSERT_EQ(league.size(), 5u * 94u);
    EXPECT_EQ(league.substr(0, 11), "Seaboard   ");
    // The explicit length keeps the zero bytes, at the first of which the string would otherwise
    // end.
    EXPECT_EQ(league.substr(11, 4), std::string("\x01\x00\x01\x00", 4));   // one division, one team
    EXPECT_EQ(league.substr(27, 7), std::string("\x28\x00YNR\x0A\x00", 7));
    EXPECT_EQ(league.substr(94, 1), "#");
    std::string divisions = ReadFile(dataDir / "DIVISON.DAT");
    // The literal is split because the C of Coastal would otherwise be read as another hex digit
    // of \x00.
    EXPECT_EQ(divisions.substr(0, 17), std::string("\x01\x00" "Coastal    " "\x01\x00\x01\x00", 17));
    std::string teams = ReadFile(dataDir / "TEAM.DAT");
    // 183 = 27 + 2 * 77 + 2: 27 bytes of text (12 + 3 + 12), then two-byte values up to the last
    // one read below.
    ASSERT_GE(teams.size(), 183u);
    EXPECT_EQ(teams.substr(0, 27), "Port Ellis  PELGulls       ");
    EXPECT_EQ(teams.substr(27 + 2 * 7, 4), std::string("\x58\x02\x90\x01", 4));   // values 8 and 9: 600, 400
    EXPECT_EQ(teams.substr(27 + 2 * 77, 2), std::string("\x01\x00", 2));          // in use
}

}  // namespace
