// The terminal is brought up to date where slow work begins: what the program drew ("Compiling: ",
// "PROCESSING IMPORT FILE...", "Printing...") must be on the terminal before a file is opened or
// the printer is written, not only at the next wait for a key. An unchanged screen is not sent
// again.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "import/import_menu.h"
#include "reports/leaders.h"
#include "reports/ratings.h"
#include "tests/import_test_support.h"
#include "tests/report_league.h"
#include "tests/report_run.h"

namespace {

// A drawing call of the console, each of which changes what the terminal must show.
struct DrawCase {
    const char* name;
    std::function<void(Console&)> draw;
};

void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class ConsoleDraw : public ::testing::TestWithParam<DrawCase> {};

TEST_P(ConsoleDraw, IsPresentedOnceByPresentIfChanged) {
    ScriptedBackend keys;
    Console console{{}, keys};
    PresentIfChanged(console);   // a fresh buffer is as blank as the terminal it starts on
    EXPECT_EQ(keys.presents, 0);
    GetParam().draw(console);
    std::vector<ScreenBuffer> shown;
    keys.onPresent = [&](const ScreenBuffer& s) { shown.push_back(s); };
    PresentIfChanged(console);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].cells, console.screen.cells);
    EXPECT_EQ(shown[0].row, console.screen.row);
    EXPECT_EQ(shown[0].col, console.screen.col);
    EXPECT_EQ(shown[0].border, console.screen.border);
    PresentIfChanged(console);
    EXPECT_EQ(shown.size(), 1u) << "an unchanged screen is sent again";
}

INSTANTIATE_TEST_SUITE_P(
    Console, ConsoleDraw,
    ::testing::Values(DrawCase{"putText", [](Console& c) { PutText(c, "Compiling: "); }},
                      DrawCase{"clearScreen", [](Console& c) { ClearScreen(c); }},
                      DrawCase{"moveCursor", [](Console& c) { MoveCursor(c, 25, 12); }},
                      DrawCase{"setBorder", [](Console& c) { SetBorder(c, 4); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Console, AWaitForAKeyOrAPresentLeavesNothingToPresent) {
    ScriptedBackend keys;
    Console console{{}, keys};
    SetColor(console, 14, 1);   // only the colour of what comes next: nothing on the screen changes
    PresentIfChanged(console);
    EXPECT_EQ(keys.presents, 0);
    PutText(console, "A");
    keys.Type(keyReturn);
    ReadKey(console);
    PutText(console, "B");
    Present(console);
    const int presents = keys.presents;
    PresentIfChanged(console);
    EXPECT_EQ(keys.presents, presents);
}

TEST(Console, FileWorkWithNothingDrawnSendsNothing) {
    ReportRun f;
    reportleague::BuildReportLeague(f);
    Present(f.console);
    const int presents = f.keys.presents;
    LeagueTables leagues;
    LoadLeagues(f.files, reportDataPath, leagues);
    LoadTeam(f.files, reportDataPath, f.app.team, 1);
    EXPECT_EQ(f.keys.presents, presents);
}

// The terminal's screen and the buffer at each moment work began.
struct Moment {
    ScreenBuffer shown;
    ScreenBuffer buffer;
};

// Records the terminal's screen (every present and key wait) and, on top of the organizer's own
// hooks, the moments files are worked on and the printer is driven.
struct WorkWatch {
    ScreenBuffer shown;
    std::vector<Moment> fileWork;
    std::vector<Moment> printerOutput;

    explicit WorkWatch(ReportRun& f) {
        auto recordWait = f.keys.onWait;
        f.keys.onWait = [this, recordWait](const ScreenBuffer& s) {
            shown = s;
            recordWait(s);
        };
        f.keys.onPresent = [this](const ScreenBuffer& s) { shown = s; };
        auto presentFiles = f.files.beforeFileWork;
        EXPECT_TRUE(presentFiles) << "the organizer sets no hook on the files";
        f.files.beforeFileWork = [this, &f, presentFiles] {
            if (presentFiles) presentFiles();
            fileWork.push_back({shown, f.console.screen});
        };
        auto presentPrinter = f.printer.beforeOutput;
        EXPECT_TRUE(presentPrinter) << "the organizer sets no hook on the printer";
        f.printer.beforeOutput = [this, &f, presentPrinter] {
            if (presentPrinter) presentPrinter();
            printerOutput.push_back({shown, f.console.screen});
        };
    }
};

enum class Work { files, printer };

struct StepCase {
    const char* name;
    std::function<void(ReportRun&)> run;
    Work work;
    int row, col;
    std::string text;
};

void RunLeagueLeaders(ReportRun& f) {
    reportleague::BuildReportLeague(f);
    f.Choose(2);   // League stats
    f.Choose(2);   // Printer
    f.Choose(3);   // Done
    ShowLeaders(f.app);
}

void RunRatingsPrint(ReportRun& f) {
    reportleague::BuildReportLeague(f);
    f.Choose(2);   // Printer
    ShowRatings(f.app);
}

void RunImport(ReportRun& f) {
    importtest::BuildTwoTeams(f);
    WriteFileText(f.DataDir() / "GAMES.EXP", importtest::ExportText({importtest::Game(2, 1, 98, 100)}));
    f.Choose(2);   // Begin
    f.TypeLine("GAMES");
    f.Choose(1);   // Update
    f.Choose(4);   // Done
    RunImportMenu(f.app);
}

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class StepBeforeWork : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepBeforeWork, TheTerminalShowsTheTextWhenTheWorkBegins) {
    const StepCase& c = GetParam();
    ReportRun f;
    WorkWatch watch(f);
    c.run(f);
    EXPECT_TRUE(f.keys.script.empty());
    const std::vector<Moment>& moments = c.work == Work::files ? watch.fileWork : watch.printerOutput;
    const int length = static_cast<int>(c.text.size());
    const Moment* first = nullptr;   // the first work begun with the text drawn
    for (std::size_t i = 0; i < moments.size(); ++i) {
        const Moment& m = moments[i];
        ASSERT_EQ(m.shown.cells, m.buffer.cells) << "moment " << i << ": the terminal shows \"" << RowText(m.shown, c.row)
                                                 << "\" on row " << c.row << ", the buffer \"" << RowText(m.buffer, c.row)
                                                 << "\"";
        if (first == nullptr && TextAt(m.buffer, c.row, c.col, length) == c.text) first = &m;
    }
    ASSERT_NE(first, nullptr) << "no work began while \"" << c.text << "\" was drawn";
    EXPECT_EQ(TextAt(first->shown, c.row, c.col, length), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    PresentBeforeWork, StepBeforeWork,
    ::testing::Values(StepCase{"leadersCompiling", RunLeagueLeaders, Work::files, 25, 1, "Compiling: "},
                      StepCase{"leadersPrinting", RunLeagueLeaders, Work::printer, 25, 1, "Printing..."},
                      StepCase{"ratingsPrinting", RunRatingsPrint, Work::printer, 25, 1, "Printing..."},
                      StepCase{"importProcessing", RunImport, Work::files, 7, 27, "PROCESSING IMPORT FILE..."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
