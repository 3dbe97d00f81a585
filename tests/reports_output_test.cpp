#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "reports/report_output.h"
#include "shell/screen_toolkit.h"
#include "tests/shell_fixture.h"

namespace {

const std::string noPowerMessage = "*** ERROR *** No Power To Printer...  Press [RETURN] to Continue";

std::string Letters(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += static_cast<char>('A' + i % 26);
    return text;
}

std::string Row25Start(const ScreenBuffer& screen, std::size_t length) { return RowText(screen, 25).substr(0, length); }

struct WrapCase {
    const char* name;
    std::string text;
    int width;
    std::string expected;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class WrapCases : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapCases, LinesLongerThanTheWidthAreBroken) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(PrinterLineBytes(c.text, c.width), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    ReportOutput, WrapCases,
    ::testing::Values(
        WrapCase{"emptyLineIsItsLineEnd", "", 80, "\r\n"},
        WrapCase{"exactlyTheWidthGetsNoExtraLine", Letters(80), 80, Letters(80) + "\r\n"},
        WrapCase{"oneOverTheWidth", Letters(81), 80, Letters(80) + "\r\n" + Letters(81).substr(80) + "\r\n"},
        WrapCase{"hundredAtEighty", Letters(100), 80, Letters(80) + "\r\n" + Letters(100).substr(80) + "\r\n"},
        WrapCase{"twiceTheWidth", Letters(160), 80, Letters(80) + "\r\n" + Letters(160).substr(80) + "\r\n"},
        WrapCase{"wideLineFitsAtWideWidth", Letters(132), 136, Letters(132) + "\r\n"},
        WrapCase{"wideWidthBreaksToo", Letters(140), 136, Letters(136) + "\r\n" + Letters(140).substr(136) + "\r\n"},
        WrapCase{"controlCodesTakeNoColumn", "\x0F" + Letters(80), 80, "\x0F" + Letters(80) + "\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportOutput, ControlCodesAndWidthsReachThePrinterInOrder) {
    ShellFixture f;
    f.app.printer.target = (f.dir.path / "LPT1.TXT").string();
    PrintJob job = ArmPrinterErrors(f.app);
    EXPECT_EQ(job.lineWidth, 80);
    SetWidePrint(job);
    EXPECT_EQ(job.lineWidth, 136);
    PrintLine(job, Letters(100));
    SetNormalPrint(job);
    EXPECT_EQ(job.lineWidth, 80);
    PrintLine(job, Letters(100));
    FormFeed(job);
    DisarmPrinterErrors(job);
    EXPECT_EQ(job.failedSteps, 0);
    EXPECT_EQ(f.app.printer.handle, nullptr);
    std::string expected = "\x0F\r\n" + Letters(100) + "\r\n" + "\x12\r\n" + Letters(80) + "\r\n" +
                           Letters(100).substr(80) + "\r\n" + "\x0C\r\n";
    EXPECT_EQ(ReadFileText(f.dir.path / "LPT1.TXT"), expected);
}

TEST(ReportOutput, EachFailedStepShowsTheMessageOnceAndRestoresTheStatus) {
    ShellFixture f;
    f.app.printer.target = (f.dir.path / "NOFOLDER" / "LPT1.TXT").string();
    f.app.printer.logPath = (f.dir.path / "PRINTER.LOG").string();
    std::vector<std::string> waits;
    f.keys.onWait = [&](const ScreenBuffer& screen) { waits.push_back(RowText(screen, 25)); };
    ShowPrintingStatus(f.app);
    PrintJob job = ArmPrinterErrors(f.app);

    f.Type(CharKey('x'));   // only Return ends the message
    f.Type(keyReturn);
    PrintLine(job, "FIRST");
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_EQ(waits[0].substr(0, noPowerMessage.size()), noPowerMessage);
    EXPECT_EQ(f.Row(25), "Printing..." + std::string(67, ' ') + "  ");
    EXPECT_EQ(f.keys.beeps, 1);

    f.Type(keyReturn);
    FormFeed(job);
    f.Type(keyReturn);
    SetWidePrint(job);
    DisarmPrinterErrors(job);   // a printer that never opened has nothing to close
    EXPECT_EQ(job.failedSteps, 3);
    EXPECT_EQ(f.keys.beeps, 3);
    EXPECT_EQ(waits.size(), 4u);
    EXPECT_EQ(f.At(25, 1, 11), "Printing...");
    EXPECT_TRUE(f.keys.script.empty());
    EXPECT_FALSE(std::filesystem::exists(f.dir.path / "NOFOLDER"));
    // The screen tells of every step, the log of the job once, with the reason.
    std::string log = ReadFileText(f.dir.path / "PRINTER.LOG");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("NOFOLDER/LPT1.TXT: No such file or directory"), std::string::npos) << log;
}

TEST(ReportOutput, APrinterThatComesBackTakesTheRestOfTheReport) {
    ShellFixture f;
    std::filesystem::path folder = f.dir.path / "LATER";
    f.app.printer.target = (folder / "LPT1.TXT").string();
    PrintJob job = ArmPrinterErrors(f.app);
    f.Type(keyReturn);
    PrintLine(job, "LOST");
    std::filesystem::create_directories(folder);
    PrintLine(job, "KEPT");
    FormFeed(job);
    DisarmPrinterErrors(job);
    EXPECT_EQ(job.failedSteps, 1);
    EXPECT_EQ(ReadFileText(folder / "LPT1.TXT"), "KEPT\r\n\x0C\r\n");
}

TEST(ReportOutput, WritesThatFailAfterTheOpenAreReportedOneByOne) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    ShellFixture f;
    f.app.printer.target = "/dev/full";   // opens, but every write meets a full device
    int messages = 0;
    f.keys.onWait = [&](const ScreenBuffer& screen) {
        if (Row25Start(screen, noPowerMessage.size()) == noPowerMessage) ++messages;
    };
    PrintJob job = ArmPrinterErrors(f.app);
    ASSERT_NE(f.app.printer.handle, nullptr);
    for (int i = 0; i < 3; ++i) f.Type(keyReturn);
    PrintLine(job, "ONE");
    PrintLine(job, "TWO");
    FormFeed(job);
    DisarmPrinterErrors(job);
    EXPECT_EQ(messages, 3);
    EXPECT_EQ(job.failedSteps, 3);
}

TEST(ReportOutput, APrinterCommandThatFailsAtTheEndCountsAsOneMoreStep) {
    ShellFixture f;
    f.app.printer.target = "|cat >/dev/null; exit 3";
    int messages = 0;
    f.keys.onWait = [&](const ScreenBuffer& screen) {
        if (Row25Start(screen, noPowerMessage.size()) == noPowerMessage) ++messages;
    };
    PrintJob job = ArmPrinterErrors(f.app);
    PrintLine(job, "TAKEN");
    EXPECT_EQ(messages, 0);
    f.Type(keyReturn);
    DisarmPrinterErrors(job);
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(job.failedSteps, 1);
    EXPECT_EQ(f.At(25, 1, 11), "Printing...");
}

// The steps of a report of `pages` pages (each ended by a form feed) of `lines` lines, and the
// bytes they make. A line is its number and padding to `length` characters.
struct PrintedReport {
    std::vector<std::string> steps;   // each step's bytes, as the printer gets them
    std::string bytes;
};

PrintedReport MakeReport(int pages, int lines, int length) {
    PrintedReport report;
    for (int page = 1; page <= pages; ++page) {
        for (int line = 1; line <= lines; ++line) {
            std::string text = std::to_string(page) + "." + std::to_string(line);
            text.resize(static_cast<std::size_t>(length), '-');
            report.steps.push_back(PrinterLineBytes(text, normalLineWidth));
        }
        report.steps.push_back("\x0C\r\n");
    }
    for (const std::string& step : report.steps) report.bytes += step;
    return report;
}

void PrintReport(PrintJob& job, int pages, int lines, int length) {
    for (int page = 1; page <= pages; ++page) {
        for (int line = 1; line <= lines; ++line) {
            std::string text = std::to_string(page) + "." + std::to_string(line);
            text.resize(static_cast<std::size_t>(length), '-');
            PrintLine(job, text);
        }
        FormFeed(job);
    }
}

// A plan that never fails a write but counts them all.
FileFaults CountingWrites() { return FileFaults{FileStep::write, INT_MAX}; }

struct SendCase {
    const char* name;
    int pages, lines, length;
    int sends;   // writes the printer makes for the whole report
};

void PrintTo(const SendCase& c, std::ostream* os) { *os << c.name; }

class PrinterSends : public ::testing::TestWithParam<SendCase> {};

// A report goes to the printer a page at a time, a page too big to hold in pieces, not a line at a time.
TEST_P(PrinterSends, AReportIsSentInAFewLargeWrites) {
    const SendCase& c = GetParam();
    ShellFixture f;
    f.app.printer.target = (f.dir.path / "LPT1.TXT").string();
    FileFaults writes = CountingWrites();
    f.app.printer.faults = &writes;
    PrintJob job = ArmPrinterErrors(f.app);
    PrintReport(job, c.pages, c.lines, c.length);
    PrintLine(job, "LAST");   // after the last form feed: sent at the job's end
    DisarmPrinterErrors(job);
    EXPECT_EQ(job.failedSteps, 0);
    EXPECT_EQ(writes.seen, c.sends);
    EXPECT_EQ(ReadFileText(f.dir.path / "LPT1.TXT"), MakeReport(c.pages, c.lines, c.length).bytes + "LAST\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    ReportOutput, PrinterSends,
    ::testing::Values(SendCase{"onePerPageAndOneAtTheEnd", 3, 20, 40, 4},
                      // 2000 lines of 81 bytes: two sends at 64 KiB held, the rest at the form feed.
                      SendCase{"aLongPageGoesInPiecesOfTheBound", 1, 2000, 79, 4},
                      // 3000 empty lines: a send for every 1024 writes held.
                      SendCase{"manyShortLinesAreBoundByTheirCount", 1, 3000, 0, 4}),
    [](const auto& info) { return std::string(info.param.name); });

struct LostCase {
    const char* name;
    FileFaults faults;
    int failedSteps;
    std::vector<int> lostSteps;   // the steps (from 0) whose bytes, or the part after the failure, never arrived
};

void PrintTo(const LostCase& c, std::ostream* os) { *os << c.name; }

class LostSteps : public ::testing::TestWithParam<LostCase> {};

// Sends fail in a report of three pages of five lines; the message shows once for each step the
// printer did not take, and every other step arrives, as it would have without the page held.
TEST_P(LostSteps, EachLostStepShowsTheMessageAndTheOthersArrive) {
    const LostCase& c = GetParam();
    ShellFixture f;
    f.app.printer.target = (f.dir.path / "LPT1.TXT").string();
    f.app.printer.logPath = (f.dir.path / "PRINTER.LOG").string();
    FileFaults faults = c.faults;
    f.app.printer.faults = &faults;
    int messages = 0;
    f.keys.onWait = [&](const ScreenBuffer& screen) {
        if (Row25Start(screen, noPowerMessage.size()) == noPowerMessage) ++messages;
    };
    for (int i = 0; i < c.failedSteps; ++i) f.Type(keyReturn);
    ShowPrintingStatus(f.app);
    PrintJob job = ArmPrinterErrors(f.app);
    PrintReport(job, 3, 5, 30);
    DisarmPrinterErrors(job);
    EXPECT_EQ(job.failedSteps, c.failedSteps);
    EXPECT_EQ(messages, c.failedSteps);
    EXPECT_TRUE(f.keys.script.empty());
    EXPECT_EQ(f.At(25, 1, 11), "Printing...");

    PrintedReport report = MakeReport(3, 5, 30);
    std::string expected;
    std::size_t at = 0;
    std::size_t halfOfSend = 0;   // a short write puts down half of the page it sends
    for (std::size_t step = 0; step < report.steps.size(); ++step) {
        bool lost = std::find(c.lostSteps.begin(), c.lostSteps.end(), static_cast<int>(step)) != c.lostSteps.end();
        if (c.faults.shortWrite && lost && halfOfSend == 0) {
            // The failed send began at the lost page's first step; the step holding its middle byte is cut there.
            std::size_t pageStart = 6 * (step / 6), sendStart = 0, sendSize = 0;
            for (std::size_t s = 0; s < report.steps.size(); ++s) {
                if (s < pageStart) sendStart += report.steps[s].size();
                if (s >= pageStart && s < pageStart + 6) sendSize += report.steps[s].size();
            }
            halfOfSend = sendStart + sendSize / 2;
            expected += report.bytes.substr(at, halfOfSend - at);
        } else if (!lost) {
            expected += report.steps[step];
        }
        at += report.steps[step].size();
    }
    EXPECT_EQ(ReadFileText(f.dir.path / "LPT1.TXT"), expected);
    std::string log = ReadFileText(f.dir.path / "PRINTER.LOG");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), c.failedSteps > 0 ? 1 : 0) << log;
}

INSTANTIATE_TEST_SUITE_P(
    ReportOutput, LostSteps,
    ::testing::Values(
        // The second page's send fails and every send after it: the second and third pages are lost step by step.
        LostCase{"aPrinterThatFailsMidReport", FileFaults{FileStep::write, 2, true}, 12,
                 {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
        // One send fails: its first step is lost, the rest of the page goes out after the message.
        LostCase{"aPrinterThatComesBack", FileFaults{FileStep::write, 2}, 1, {6}},
        // The failing send puts down half of the page: the step it was in is cut there.
        LostCase{"aSendThatPutsDownPartOfThePage", FileFaults{FileStep::write, 2, false, true}, 1, {8}},
        // Every send fails: the whole report, step by step, as with a printer off from the start.
        LostCase{"aPrinterThatTakesNothing", FileFaults{FileStep::write, 1, true}, 18,
                 {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}}),
    [](const auto& info) { return std::string(info.param.name); });

// Whether the process has ended (and waits to be reaped).
bool HasEnded(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::size_t close = text.rfind(')');
    return close == std::string::npos || (close + 2 < text.size() && text[close + 2] == 'Z');
}

// A printer command that ends after the first page: every step after it fails on its own, and a
// command that ends with a failure is one more.
TEST(ReportOutput, APrinterCommandThatDiesMidReportFailsEachLaterStep) {
    for (int status : {0, 3}) {
        ShellFixture f;
        f.app.printer.target = "|head -c 10 >/dev/null; exit " + std::to_string(status);
        f.app.printer.logPath = (f.dir.path / "PRINTER.LOG").string();
        int messages = 0;
        f.keys.onWait = [&](const ScreenBuffer& screen) {
            if (Row25Start(screen, noPowerMessage.size()) == noPowerMessage) ++messages;
        };
        const int expected = 12 + (status != 0 ? 1 : 0);
        for (int i = 0; i < expected; ++i) f.Type(keyReturn);
        PrintJob job = ArmPrinterErrors(f.app);
        PrintReport(job, 1, 5, 30);   // into the pipe, whether the command reads it or not
        EXPECT_EQ(messages, 0);
        for (int wait = 0; wait < 500 && !HasEnded(f.app.printer.command); ++wait) usleep(10000);
        ASSERT_TRUE(HasEnded(f.app.printer.command));
        PrintReport(job, 2, 5, 30);
        EXPECT_EQ(messages, 12);
        DisarmPrinterErrors(job);
        EXPECT_EQ(messages, expected) << "exit " << status;
        EXPECT_EQ(job.failedSteps, expected);
        EXPECT_TRUE(f.keys.script.empty());
        std::string log = ReadFileText(f.dir.path / "PRINTER.LOG");
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find(status != 0 ? "status 3" : "Broken pipe"), std::string::npos) << log;
    }
}

TEST(ReportOutput, PrintingStatusBlanksRow25ToColumn78) {
    ShellFixture f;
    PrintAt(f.console, std::string(80, '#'), 25, 1);
    PrintAt(f.console, "X", 3, 40);
    ShowPrintingStatus(f.app);
    EXPECT_EQ(f.Row(25), "Printing..." + std::string(67, ' ') + "##");
    EXPECT_EQ(f.At(3, 40, 1), "X");
}

TEST(ReportOutput, ChooseDeviceAnswersScreenOrPrinter) {
    ShellFixture f;
    std::string bar;
    f.keys.onWait = [&](const ScreenBuffer& screen) { bar = RowText(screen, 25); };
    f.Choose(1);
    EXPECT_EQ(ChooseDevice(f.app), reportScreen);
    EXPECT_EQ(bar.substr(0, 19), "Screen      Printer");
    f.Choose(2);
    EXPECT_EQ(ChooseDevice(f.app), reportPrinter);
}

}  // namespace
