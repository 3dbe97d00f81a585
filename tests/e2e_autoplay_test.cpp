// A game added to the auto-play schedule by keys in the real organizer, with one visiting player
// kept out, then found in AUTO.SKD and AUTO.NMS.
#include <gtest/gtest.h>

#include "e2e_fixture.h"

namespace fs = std::filesystem;

namespace {

class AutoPlayRun : public OrganizerRun {
  protected:
    // The demo season of the season data diskette, as the installer would leave it.
    void InstallDemoSeason() { ::InstallDemoSeason(dataDir); }
};

const std::vector<std::string_view> mainLabels{"Change", "Reports", "Organize", "Import", "AutoPlay", "Exit"};
const std::vector<std::string_view> autoPlayLabels{"View", "Erase", "Add", "Delete", "Done"};
const std::vector<std::string_view> continueLabels{"Continue", "Stop...Don't want to continue with this game"};
const std::vector<std::string_view> statsLabels{"Update", "Export", "Both", "Nothing...Don't Update or Export stats"};
const std::vector<std::string_view> hardcopyLabels{"Hardcopy", "No printer hardcopy"};
const std::vector<std::string_view> playersOutLabels{"Change", "Done"};

int Int16At(const std::string& bytes, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

// Record layouts: LEAGUE.DAT teamRecord n at 34 + 2(n-1); TEAM.DAT 183 bytes, the abbreviation
// at 12, value v at 27 + 2(v-1), roster slot s is value 16 + s; PLAYERS.DAT 194 bytes, the last
// name at 8, value v at 50 + 2(v-1), injuryGames is value 2.
struct DemoFiles {
    std::string league, teams, players;
    int TeamRecord(int n) const { return Int16At(league, 34 + 2 * static_cast<std::size_t>(n - 1)); }
    std::string Abbreviation(int team) const { return teams.substr(183 * static_cast<std::size_t>(team - 1) + 12, 3); }
    int RosterRecord(int team, int slot) const {
        return Int16At(teams, 183 * static_cast<std::size_t>(team - 1) + 27 + 2 * static_cast<std::size_t>(15 + slot));
    }
    std::string LastName(int player) const { return players.substr(194 * static_cast<std::size_t>(player - 1) + 8, 11); }
    bool Injured(int player) const { return Int16At(players, 194 * static_cast<std::size_t>(player - 1) + 52) > 0; }
};

TEST_F(AutoPlayRun, AGameWithAPlayerOutReachesBothScheduleFiles) {
    InstallDemoSeason();
    DemoFiles demo{ReadFile(dataDir / "LEAGUE.DAT"), ReadFile(dataDir / "TEAM.DAT"), ReadFile(dataDir / "PLAYERS.DAT")};
    const int visitor = demo.TeamRecord(1);
    const int home = demo.TeamRecord(2);
    ASSERT_GT(visitor, 0);
    ASSERT_GT(home, 0);
    int slot = 1;
    while (slot < 12 && demo.Injured(demo.RosterRecord(visitor, slot))) ++slot;
    const std::string lastName = demo.LastName(demo.RosterRecord(visitor, slot));

    TmuxSession session;
    ASSERT_TRUE(StartSession(session, Options()));
    PassTitleScreen(session);
    ASSERT_TRUE(WaitForText(session, mainMenuBar)) << ScreenDump(session);
    ChooseOnBar(session, mainLabels, 5);         // AutoPlay
    ChooseOnBar(session, autoPlayLabels, 3);     // Add
    ASSERT_TRUE(WaitForText(session, "Select Visiting Team:")) << ScreenDump(session);
    SendKeys(session, {"Enter"});                // the first team
    ASSERT_TRUE(WaitForText(session, "Select Home Team:")) << ScreenDump(session);
    SendKeys(session, {"Down", "Enter"});        // the second
    ChooseOnBar(session, continueLabels, 1);
    ChooseOnBar(session, statsLabels, 1);        // Update
    ChooseOnBar(session, hardcopyLabels, 2);     // no hardcopy
    ASSERT_TRUE(WaitForText(session, "League Games Played")) << ScreenDump(session);
    ChooseOnBar(session, playersOutLabels, 1);   // Change
    for (int k = 1; k < slot; ++k) SendKeys(session, {"Down"});
    SendKeys(session, {"Enter"});
    ChooseOnBar(session, playersOutLabels, 2);   // Done with the visitors
    ASSERT_TRUE(WaitForText(session, "League Games Played")) << ScreenDump(session);
    ChooseOnBar(session, playersOutLabels, 2);   // nobody out at home
    ASSERT_TRUE(WaitForText(session, "View        Erase       Add")) << ScreenDump(session);
    ChooseOnBar(session, autoPlayLabels, 5);     // Done writes the files
    ExitFromMainMenu(session);
    ExpectEnded(session, 0);

    std::string skd = ReadFile(dataDir / "AUTO.SKD");
    std::string expectedGame = std::to_string(visitor) + "," + std::to_string(home) + ",1,0," + std::to_string(slot) + ",0,0,0,0,0";
    EXPECT_EQ(skd.substr(0, skd.find("\r\n", 3) + 2), "1\r\n" + expectedGame + "\r\n") << skd;
    std::string nms = ReadFile(dataDir / "AUTO.NMS");
    std::string expectedNames = "\"" + demo.Abbreviation(visitor) + "\",\"" + demo.Abbreviation(home) + "\",\"" + lastName +
                                "\",\" \",\" \",\" \",\" \",\" \"\r\n";
    EXPECT_EQ(nms.substr(0, nms.find("\r\n") + 2), expectedNames) << nms;
}

}  // namespace
