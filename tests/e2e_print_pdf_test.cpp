// The real organizer printing the standings of the demo season with HXL_PRINTER naming a PDF:
// the lpt2pdf beside the organizer writes the numbered file, and the screen stays the program's.
#include <gtest/gtest.h>

#include "e2e_fixture.h"

namespace fs = std::filesystem;

namespace {

class PrintPdfRun : public OrganizerRun {};

TEST_F(PrintPdfRun, PrintedStandingsBecomeTheNextNumberedPdf) {
    fs::path season = fs::path(HXL_BINARY_DIR) / "dist" / "disk3";
    for (const char* name : {"LEAGUE.DAT", "DIVISON.DAT", "TEAM.DAT", "PLAYERS.DAT", "PARAM.HXL", "RECORDS.HXL"})
        fs::copy_file(season / name, dataDir / name, fs::copy_options::overwrite_existing);
    fs::create_directories(dir / "reports");
    WriteFile(dir / "reports" / "standings-001.pdf", "AN EARLIER REPORT");
    SessionOptions options = Options();
    for (auto& [name, value] : options.environment)
        if (name == "HXL_PRINTER") value = (dir / "reports" / "standings.pdf").string();

    TmuxSession session;
    ASSERT_TRUE(StartSession(session, options));
    PassTitleScreen(session);
    ASSERT_TRUE(WaitForText(session, mainMenuBar)) << ScreenDump(session);
    ChooseOnBar(session, standingsBars::main, 2);      // Reports
    ChooseOnBar(session, standingsBars::reports, 1);   // Stand
    ChooseOnBar(session, standingsBars::basis, 2);     // League
    ChooseOnBar(session, standingsBars::device, 2);    // Printer
    ASSERT_TRUE(WaitForText(session, "Actual      League      Done")) << ScreenDump(session);
    std::string screen = ScreenDump(session);
    EXPECT_EQ(screen.find("No Power To Printer"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("lpt2pdf"), std::string::npos) << screen;
    ChooseOnBar(session, standingsBars::basis, 3);     // Done
    ChooseOnBar(session, standingsBars::reports, 7);   // Done
    ExitFromMainMenu(session);
    ExpectEnded(session, 0);

    EXPECT_EQ(ReadFile(dir / "reports" / "standings-001.pdf"), "AN EARLIER REPORT");
    fs::path pdf = dir / "reports" / "standings-002.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    // One page, the 8-inch line of 80 columns read at its pitch of 7.2 points.
    CommandResult text = RunCommand("pdftotext -layout -fixed 7.2 -x 18 -y 0 -W 576 -H 792 " + ShellQuote(pdf.string()) + " -");
    EXPECT_EQ(text.status, 0) << text.output;
    EXPECT_NE(text.output.find(std::string(24, ' ') + "DIVISION:  North\n"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("\nTEAM          W    L   PCT.   GB      W    L         W    L\n"), std::string::npos)
        << text.output;
    EXPECT_EQ(text.output.find('\f'), text.output.size() - 1) << "one page";
    EXPECT_FALSE(fs::exists(dir / "reports" / "standings.pdf"));
}

}  // namespace
