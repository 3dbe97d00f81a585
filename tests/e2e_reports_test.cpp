// The reports in the real organizer: the leaders on the screen, a statistics sheet on the printer
// that HXL_PRINTER names. The league files are written byte by byte from their record layouts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "e2e_fixture.h"

namespace fs = std::filesystem;

namespace {

class ReportsRun : public OrganizerRun {};

const std::vector<std::string_view> mainLabels{"Change", "Reports", "Organize", "Import", "AutoPlay", "Exit"};
const std::vector<std::string_view> reportLabels{"Stand", "Leaders", "Team", "Player", "Analyze", "Records", "Done"};
const std::vector<std::string_view> basisLabels{"Actual", "League", "Done"};
const std::vector<std::string_view> deviceLabels{"Screen", "Printer"};
const std::vector<std::string_view> scopeLabels{"One Team", "All"};

std::string Text(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// Little-endian 16-bit integers at 1-based value positions.
struct Values {
    std::string bytes;
    explicit Values(int count) : bytes(2 * static_cast<std::size_t>(count), '\0') {}
    Values& Set(int index, int value) {
        auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
        bytes[2 * static_cast<std::size_t>(index - 1)] = static_cast<char>(v & 0xFF);
        bytes[2 * static_cast<std::size_t>(index - 1) + 1] = static_cast<char>(v >> 8);
        return *this;
    }
};

std::string Int16(int value) { return Values(1).Set(1, value).bytes; }

// One league of one division and one team, Boston, with two players.
void WriteLeague(const fs::path& data) {
    std::string league = Text("PRO", 11) + Int16(1) + Int16(1) + Values(6).Set(1, 1).bytes + Int16(82) + "YNA" +
                         Int16(12) + Values(30).Set(1, 1).bytes;
    std::string empty = Text("#", 11) + Int16(0) + Int16(0) + Values(6).bytes + Int16(82) + "YNA" + Int16(12) +
                        Values(30).bytes;
    WriteFile(data / "LEAGUE.DAT", league + empty + empty + empty + empty);
    WriteFile(data / "DIVISON.DAT", Int16(1) + Text("EAST", 11) + Int16(1) + Values(30).Set(1, 1).bytes);
    // Roster slots are values 17 and up; value 78 marks the record in use.
    WriteFile(data / "TEAM.DAT", Text("Boston", 12) + "BOS" + Text("Celtics", 12) +
                                     Values(78).Set(8, 600).Set(9, 400).Set(17, 1).Set(18, 2).Set(78, 1).bytes);
    // Actual block from value 17: games, minutes, field goals made and attempted, percentage
    // (x1000) ... steals (37) and their average (38, x100), points (42) and their average (43,
    // x10); Cousy's steals were not recorded.
    auto player = [](const std::string& first, const std::string& last, int games, int points, int average,
                     int steals, int stealAverage) {
        return Text(first, 8) + Text(last, 11) + "F  " + std::string(28, ' ') +
               Values(72).Set(1, 1).Set(17, games).Set(18, 2000).Set(19, 500).Set(20, 1000).Set(21, 500)
                   .Set(37, steals).Set(38, stealAverage).Set(42, points).Set(43, average).bytes;
    };
    WriteFile(data / "PLAYERS.DAT", player("Larry", "Bird", 82, 1833, 224, 144, 176) +
                                        player("Bob", "Cousy", 75, 1316, 175, -1, 0));
    WriteFile(data / "PARAM.HXL", "2\r\n");
}

TEST_F(ReportsRun, LeadersOnTheScreenAndASheetOnThePrinter) {
    WriteLeague(dataDir);
    TmuxSession session;
    ASSERT_TRUE(StartSession(session, Options()));
    PassTitleScreen(session);
    ASSERT_TRUE(WaitForText(session, mainMenuBar)) << ScreenDump(session);

    ChooseOnBar(session, mainLabels, 2);     // Reports
    ChooseOnBar(session, reportLabels, 2);   // Leaders
    ChooseOnBar(session, basisLabels, 1);    // Actual
    ChooseOnBar(session, deviceLabels, 1);   // Screen
    ASSERT_TRUE(WaitForText(session, "LEADERS:  ACTUAL STATS")) << ScreenDump(session);
    EXPECT_EQ(ColumnText(PaneRow(session, 4), 1, 31), "SCORING     TM    G   PTS  AVG.");
    EXPECT_EQ(ColumnText(PaneRow(session, 6), 1, 31), "Bird        BOS  82  1833  22.4");
    EXPECT_EQ(ColumnText(PaneRow(session, 7), 1, 31), "Cousy       BOS  75  1316  17.5");
    for (std::string_view heading : {"3-PT. PCT.", "REBOUNDING", "STEALS"}) {
        SendKeys(session, {"Enter"});
        ASSERT_TRUE(WaitForText(session, heading)) << ScreenDump(session);
    }
    // Cousy's steals were not recorded: Bird alone.
    EXPECT_EQ(ColumnText(PaneRow(session, 6), 1, 31), "Bird        BOS  82   144  1.76");
    EXPECT_EQ(ColumnText(PaneRow(session, 7), 1, 31), std::string(31, ' '));
    SendKeys(session, {"Enter"});
    ChooseOnBar(session, basisLabels, 3);    // Done

    ChooseOnBar(session, reportLabels, 4);   // Player
    ChooseOnBar(session, basisLabels, 1);    // Actual
    ChooseOnBar(session, scopeLabels, 1);    // One Team
    ASSERT_TRUE(WaitForCursor(session, {8, 47})) << ScreenDump(session);   // Boston, highlighted
    SendKeys(session, {"Enter"});
    ChooseOnBar(session, deviceLabels, 2);   // Printer
    ChooseOnBar(session, basisLabels, 3);    // Done
    ChooseOnBar(session, reportLabels, 7);   // Done
    ExitFromMainMenu(session);
    ExpectEnded(session, 0);

    std::string printed = ReadFile(dir / "LPT1.TXT");
    EXPECT_EQ(printed.substr(0, 3), "\x0F\r\n");
    EXPECT_NE(printed.find("TEAM: Celtics       0 - 0 "), std::string::npos) << printed;
    EXPECT_NE(printed.find("ACTUAL STATS\r\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("\r\nL.Bird      82 2000  500 1000 0.500"), std::string::npos) << printed;
    EXPECT_NE(printed.find("\r\nB.Cousy     75 2000  500 1000 0.500"), std::string::npos) << printed;
    EXPECT_EQ(printed.substr(printed.size() - 6), "\x12\r\n\x0C\r\n");
}

}  // namespace
