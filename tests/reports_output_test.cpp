#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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
