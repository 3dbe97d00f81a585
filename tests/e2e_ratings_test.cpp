// The player ratings printed by the real organizer: "Organize", "AllRate", "Printer", with the
// printer file named by HXL_PRINTER.
#include <gtest/gtest.h>

#include <cstdint>

#include "e2e_fixture.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string_view> mainLabels{"Change", "Reports", "Organize", "Import", "AutoPlay", "Exit"};
const std::vector<std::string_view> organizeLabels{"League", "Division", "Team", "Setup", "AllRate", "Done"};
const std::vector<std::string_view> deviceLabels{"Screen", "Printer"};

// One PLAYERS.DAT record, 194 bytes, laid out by hand: the 15 texts from offset 0, then the
// 72 values; the steal rating is value 12 at offset 72.
std::string PlayerRecord(const std::string& texts, int stealRating) {
    std::string record(194, '\0');
    record.replace(0, texts.size(), texts);
    record[72] = static_cast<char>(stealRating & 0xFF);
    record[73] = static_cast<char>((stealRating >> 8) & 0xFF);
    return record;
}

TEST_F(OrganizerRun, PlayerRatingsOfThePoolGoToThePrinterFile) {
    // first name 8, last name 11, position 3, nine ratings of 2, foul 4, durability 4, STA 2
    WriteFile(dataDir / "PLAYERS.DAT",
              PlayerRecord(std::string("Larry   ") + "Bird       " + "F  " + "A+A B A-B+B C+C D " + "Best" + "Good" + "AA", 61) +
                  PlayerRecord(std::string("Magic   ") + "Johnson    " + "G  " + "B A C+C B A A+B C " + "Fair" + "Iron" + "B ", 19));
    WriteFile(dataDir / "PARAM.HXL", "2\r\n");
    TmuxSession session;
    ASSERT_TRUE(StartSession(session, Options()));
    PassTitleScreen(session);
    ASSERT_TRUE(WaitForText(session, mainMenuBar)) << ScreenDump(session);
    ChooseOnBar(session, mainLabels, 3);       // Organize
    ChooseOnBar(session, organizeLabels, 5);   // AllRate
    ChooseOnBar(session, deviceLabels, 2);     // Printer
    ASSERT_TRUE(WaitForText(session, "League      Division    Team")) << ScreenDump(session);
    ChooseOnBar(session, organizeLabels, 6);   // Done
    ExitFromMainMenu(session);
    ExpectEnded(session, 0);

    const std::string heading = "\r\nPLAYER RATINGS" + std::string(50, ' ') + "Page    1\r\n\r\n\r\n" +
                                "                   FG   3PT  FT   - REBOUNDS -\r\n" +
                                "NAME          POS  PCT  PCT  PCT  OFF  DEF  TOT  PR  DR  BK STL  FOUL  DURA STA\r\n" +
                                std::string(79, '-') + "\r\n";
    EXPECT_EQ(ReadFile(dir / "LPT1.TXT"),
              heading +
                  "L.Bird        F     A+   A    B    A-   B+   B   C+  C   D   Ex  Best  Good  AA\r\n"
                  "M.Johnson     G     B    A    C+   C    B    A   A+  B   C   Pr  Fair  Iron  B \r\n"
                  "\x0C\r\n");
    EXPECT_EQ(ReadFile(dataDir / "PLAYERS.DAT").size(), 2u * 194u);
}

}  // namespace
