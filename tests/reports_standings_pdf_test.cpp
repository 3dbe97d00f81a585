/*
 * Prints the same league standings twice through the standings menu with a PDF file as the printer
 * target, then checks that two numbered one-page PDFs carry the text of the golden report.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lpt2pdf/pdf_pages.h"
#include "reports/standings.h"
#include "tests/command_support.h"
#include "tests/golden_standings_league.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

// HXL_PRINTER=standings.pdf: each printed report becomes the next numbered PDF.
TEST(StandingsPdf, EachPrintedReportIsTheNextNumberedPdfOfTheGoldenPage) {
    ShellFixture f;
    BuildGoldenStandingsLeague(f);
    f.app.printer.target = (f.dir.path / "standings.pdf").string();
    f.app.printer.pdfConverter = HXL_LPT2PDF_BINARY;
    for (int report = 0; report < 2; ++report) {
        f.Choose(2);   // League
        f.Choose(2);   // Printer
    }
    // Both reports and Done are queued before ShowStandings runs, since it only comes back once
    // the menu is left.
    f.Choose(3);       // Done
    ShowStandings(f.app);
    EXPECT_TRUE(f.keys.script.empty());
    std::string golden = ReadFileText(fs::path(HXL_SOURCE_DIR) / "tests" / "golden" / "standings_league.txt");
    for (const char* name : {"standings-001.pdf", "standings-002.pdf"}) {
        ASSERT_TRUE(fs::exists(f.dir.path / name)) << name;
        EXPECT_EQ(PdfPageCount(f.dir.path / name), 1) << name;
        EXPECT_EQ(PdfPageTexts(f.dir.path / name, normalCharPoints), StreamPageTexts(golden)) << name;
    }
    // The target name only supplies the pattern for the numbered names, and leaving the menu adds
    // no third PDF.
    EXPECT_FALSE(fs::exists(f.dir.path / "standings.pdf"));
    EXPECT_FALSE(fs::exists(f.dir.path / "standings-003.pdf"));
}

}  // namespace
