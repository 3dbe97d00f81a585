/*
 * Feeds raw print streams to LayOutPrintJob and checks on which sheet, line and column the text
 * lands. A table of short streams runs through one parameterised test; the tests after it cover
 * wrapping, condensed print, raw bytes and a whole report. Sheets are indexed from 0 in the
 * returned vector, while line numbers start at 1, both for PrintedLineText and as an index into a
 * page's lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lpt2pdf/paper_layout.h"
#include "reports/report_output.h"
#include "tests/test_support.h"

namespace {

// Both ends are included: Lines(1, 70) gives 70 lines, each closed by CR LF.
std::string Lines(int from, int to) {
    std::string stream;
    for (int i = from; i <= to; ++i) stream += "LINE " + std::to_string(i) + "\r\n";
    return stream;
}

// Where a stream's text lands: page and line of a text that starts a line.
struct Landing {
    int page;
    int line;
    std::string text;
};

struct LayoutCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    std::string name;
    std::string stream;
    int pages;
    std::vector<Landing> landings;
};

class PaperLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(PaperLayout, PutsEachLineOnItsPage) {
    const LayoutCase& c = GetParam();
    std::vector<PrintedPage> pages = LayOutPrintJob(c.stream);
    // Has to stop the test on a mismatch, since the loop below indexes pages by the case's own
    // numbers.
    ASSERT_EQ(static_cast<int>(pages.size()), c.pages);
    for (const Landing& l : c.landings) {
        EXPECT_EQ(PrintedLineText(pages[static_cast<std::size_t>(l.page - 1)], l.line), l.text)
            << "page " << l.page << " line " << l.line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Streams, PaperLayout,
    testing::Values(
        LayoutCase{"EmptyJobIsOneBlankSheet", "", 1, {{1, 1, ""}}},
        LayoutCase{"ClosingFormFeedStartsNoPage", "A\r\n\x0c\r\n", 1, {{1, 1, "A"}}},
        LayoutCase{"FormFeedStartsTheNextPage", "A\r\n\x0c\r\nB\r\n\x0c\r\n", 2, {{1, 1, "A"}, {2, 2, "B"}}},
        LayoutCase{"TwoFormFeedsLeaveABlankSheet", "A\x0c\x0c" "B", 3, {{1, 1, "A"}, {2, 1, ""}, {3, 1, "B"}}},
        LayoutCase{"TheSixtySeventhLineOverflows", Lines(1, 70), 2,
                   {{1, 1, "LINE 1"}, {1, 66, "LINE 66"}, {2, 1, "LINE 67"}, {2, 4, "LINE 70"}}},
        LayoutCase{"AFullPageThenAFormFeedFeedsNoBlankSheet", Lines(1, 66) + "\x0c\r\n" + "NEXT\r\n", 2,
                   {{1, 66, "LINE 66"}, {2, 2, "NEXT"}}},
        LayoutCase{"AFullPageAtTheEndIsTheLastPage", Lines(1, 66) + "\x0c\r\n", 1, {{1, 66, "LINE 66"}}},
        LayoutCase{"ALoneLineFeedStartsTheLineAgain", "AB\nCD\rX", 1, {{1, 1, "AB"}, {1, 2, "XD"}}},
        LayoutCase{"ALongLineWrapsAtEightyColumns", std::string(80, 'A') + "BC\r\nD\r\n", 1,
                   {{1, 1, std::string(80, 'A')}, {1, 2, "BC"}, {1, 3, "D"}}},
        LayoutCase{"TabsStopEveryEightColumns", "A\tB\x08" "C", 1, {{1, 1, "A       C"}}},
        LayoutCase{"OtherControlCodesTakeNoColumn", std::string("A\x1b\x07\x00" "B", 5), 1, {{1, 1, "AB"}}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(PaperLayout, AWrappedReportLineLandsAsThePrinterPortSendsIt) {
    // The port wraps at the width; the paper must show the same lines whichever of them wraps.
    std::string text(100, 'X');
    // Marks columns 81 to 83, so the second line must begin with END and go on with the 17
    // characters left of 100.
    text.replace(80, 3, "END");
    std::vector<PrintedPage> byPort = LayOutPrintJob(PrinterLineBytes(text, normalLineWidth));
    std::vector<PrintedPage> byPaper = LayOutPrintJob(text + "\r\n");
    for (const auto& pages : {byPort, byPaper}) {
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(PrintedLineText(pages[0], 1), std::string(80, 'X'));
        EXPECT_EQ(PrintedLineText(pages[0], 2), "END" + std::string(17, 'X'));
        EXPECT_EQ(PrintedLineText(pages[0], 3), "");
    }
}

TEST(PaperLayout, CondensedPrintFitsOneHundredThirtySixColumnsUntilItIsSwitchedOff) {
    std::string wide = std::string(135, 'W') + "Z";
    std::string stream = "\x0f\r\n" + wide + "\r\n" + wide + "+\r\n\x12\r\nNORMAL\r\n";
    std::vector<PrintedPage> pages = LayOutPrintJob(stream);
    ASSERT_EQ(pages.size(), 1u);
    const PrintedPage& page = pages[0];
    EXPECT_EQ(PrintedLineText(page, 2, true), wide);   // line 1 holds only the switch
    EXPECT_EQ(PrintedLineText(page, 3, true), wide);
    EXPECT_EQ(PrintedLineText(page, 4, true), "+");    // the 137th character wraps
    EXPECT_EQ(PrintedLineText(page, 6), "NORMAL");
    EXPECT_TRUE(page.lines[2].back().condensed);
    // Columns count from 0 here: the Z is the 136th character and stands 135 pitches from the
    // edge.
    EXPECT_EQ(page.lines[2].back().x, 135 * condensedPitch);
    EXPECT_FALSE(page.lines[6].front().condensed);
    EXPECT_EQ(page.lines[6].back().x, 5 * normalPitch);
}

TEST(PaperLayout, CondensedPrintLastsAcrossAFormFeed) {
    std::vector<PrintedPage> pages = LayOutPrintJob("\x0f" "A\x0c" "B\x12" "C");
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[1].lines[1].size(), 2u);
    EXPECT_TRUE(pages[1].lines[1][0].condensed);
    EXPECT_FALSE(pages[1].lines[1][1].condensed);
    // C is in normal print but starts one condensed pitch in, because the B before it took only
    // that much room.
    EXPECT_EQ(pages[1].lines[1][1].x, condensedPitch);
}

TEST(PaperLayout, CodePage437BytesAreKeptAsPrinted) {
    std::vector<PrintedPage> pages = LayOutPrintJob("\xc9\xcd\xbb \x82\x7f\xfe");
    EXPECT_EQ(PrintedLineText(pages[0], 1), "\xc9\xcd\xbb \x82\x7f\xfe");
}

TEST(PaperLayout, TheGoldenStandingsFillOnePageFromItsFifthLine) {
    std::string golden = ReadFileText(std::filesystem::path(HXL_SOURCE_DIR) / "tests" / "golden" / "standings_league.txt");
    std::vector<PrintedPage> pages = LayOutPrintJob(golden);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(PrintedLineText(pages[0], 4), "");
    EXPECT_EQ(PrintedLineText(pages[0], 5), std::string(24, ' ') + "DIVISION:  EAST");
    EXPECT_EQ(PrintedLineText(pages[0], 21), "Seattle      10    1  0.909 -4.0      6    0         4    1");
    EXPECT_EQ(PrintedLineText(pages[0], 22), "");
}

}  // namespace
