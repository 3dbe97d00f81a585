/*
 * Shows or prints the scoring, rebound and passing analyses of a picked team. ShowAnalysis loops
 * over the menu: it loads the team and its roster into the organizer's shared arrays, asks for a
 * device and calls the matching function from a table. Screen and paper take their rows from the
 * same computation and their texts from one layout per analysis, so the two differ only in
 * placing. The team and roster must be loaded before either output runs, because both read them
 * from those arrays.
 */
#include "reports/analysis.h"

#include <array>
#include <string>
#include <string_view>

#include "data/league_lists.h"
#include "reports/analysis_rates.h"
#include "reports/report_output.h"
#include "shell/main_screen.h"
#include "shell/menu_bar.h"
#include "shell/menu_tables.h"
#include "shell/messages.h"
#include "shell/pickers.h"
#include "shell/screen_toolkit.h"

namespace {

// The texts of one analysis: the three heading lines over the rate columns (the screen's, which
// paper repeats but for the passing analysis' first line) and the title that only paper has.
struct AnalysisLayout {
    // The columns of these texts have to line up with the rate texts of the rows, which are built
    // elsewhere and placed as they come.
    std::array<std::string_view, 3> heading;
    std::string_view paperFirstHeading;
    std::string_view paperTitle;
    // Blanks printed before the title on paper.
    int paperTitleIndent;
};

constexpr AnalysisLayout scoringLayout{
    {"---------- ACTUAL -----------   ---------- LEAGUE -----------",
     "SHOTS  PTS   2PT   3PT   TOT    SHOTS  PTS   2PT   3PT   TOT",
     "P/MIN P/MIN  PCT   PCT   PCT    P/MIN P/MIN  PCT   PCT   PCT"},
    "---------- ACTUAL -----------   ---------- LEAGUE -----------",
    "S C O R I N G   A N A L Y S I S",
    22,
};

constexpr AnalysisLayout reboundLayout{
    {"---------- ACTUAL -----------   ---------- LEAGUE -----------",
     " ORB   DRB   TRB   STL   BLK     ORB   DRB   TRB   STL   BLK",
     "P/MIN P/MIN P/MIN P/MIN P/MIN   P/MIN P/MIN P/MIN P/MIN P/MIN"},
    "---------- ACTUAL -----------   ---------- LEAGUE -----------",
    "R E B O U N D / D E F E N S E   A N A L Y S I S",
    15,
};

// The only layout whose first line differs between screen and paper, which is why that line has a
// field of its own.
constexpr AnalysisLayout passingLayout{
    {"----------- ACTUAL ------------   ----------- LEAGUE ------------",
     "SHOTS  AST   TO   SHOTS    TO     SHOTS  AST   TO   SHOTS    TO",
     "P/MIN P/MIN P/MIN P/AST  P/AST    P/MIN P/MIN P/MIN P/AST  P/AST"},
    "----------- ACTUAL -----------    ---------- LEAGUE ------------",
    "P A S S I N G   A N A L Y S I S",
    22,
};

const AnalysisLayout& LayoutOf(Analysis analysis) {
    switch (analysis) {
        case Analysis::scoring: return scoringLayout;
        case Analysis::rebound: return reboundLayout;
        case Analysis::passing: return passingLayout;
    }
    // Reached only by a value outside the enumeration; the switch covers all three analyses.
    return scoringLayout;
}

// A reference into the loaded team, so the text changes when another team is loaded.
const std::string& CityName(const Organizer& app) { return app.team.teamText[teamText::cityName]; }

void ShowAnalysisScreen(Organizer& app, Analysis analysis) {
    Console& console = app.console;
    const AnalysisLayout& layout = LayoutOf(analysis);
    const AnalysisRows rows = ComputeAnalysisRows(analysis, app.roster);
    ClearScreen(console);
    PrintAt(console, "TEAM: " + CityName(app), 1, 1);
    PrintAt(console, "PLAYER", 5, 1);
    PrintAt(console, layout.heading[0], 3, 13);
    PrintAt(console, layout.heading[1], 4, 13);
    PrintAt(console, layout.heading[2], 5, 13);
    SetBoldColors(console, app.config);
    // Rows count from 1, and the column headings end on screen row 5, so player 1 stands on row 6
    // and player 8 on row 13.
    for (int i = 1; i <= rows.count; ++i) {
        const AnalysisRow& row = rows.rows[static_cast<std::size_t>(i)];
        PrintAt(console, row.name, 5 + i, 1);
        // The actual and league rates are printed as one text, so the gap between the two groups
        // has to be part of the row texts themselves.
        PrintAt(console, row.actual + row.league, 5 + i, 13);
    }
    SetNormalColors(console, app.config);
    PressReturnClear(console);
}

void PrintAnalysis(Organizer& app, Analysis analysis) {
    const AnalysisLayout& layout = LayoutOf(analysis);
    const AnalysisRows rows = ComputeAnalysisRows(analysis, app.roster);
    PrintJob job = ArmPrinterErrors(app);
    PrintLine(job, "");
    PrintLine(job, "TEAM: " + CityName(app));
    PrintLine(job, "");
    PrintLine(job, std::string(static_cast<std::size_t>(layout.paperTitleIndent), ' ') + std::string(layout.paperTitle));
    PrintLine(job, "");
    // Twelve blanks start the text at column 13, where the screen has it. The third line reaches
    // the same column with the six letters of PLAYER and six blanks.
    PrintLine(job, std::string(12, ' ') + std::string(layout.paperFirstHeading));
    PrintLine(job, std::string(12, ' ') + std::string(layout.heading[1]));
    PrintLine(job, "PLAYER" + std::string(6, ' ') + std::string(layout.heading[2]));
    for (int i = 1; i <= rows.count; ++i) {
        const AnalysisRow& row = rows.rows[static_cast<std::size_t>(i)];
        // Paper sets the actual columns one blank further right than the screen does.
        PrintLine(job, row.name + " " + row.actual + row.league);
    }
    // Sends out the page before the printer error handling is taken down again.
    FormFeed(job);
    DisarmPrinterErrors(job);
}

// These six wrappers fix the analysis, so that each one fits the plain function pointers of the
// table below.
void ShowScoringAnalysis(Organizer& app) { ShowAnalysisScreen(app, Analysis::scoring); }
void ShowReboundAnalysis(Organizer& app) { ShowAnalysisScreen(app, Analysis::rebound); }
void ShowPassingAnalysis(Organizer& app) { ShowAnalysisScreen(app, Analysis::passing); }
void PrintScoringAnalysis(Organizer& app) { PrintAnalysis(app, Analysis::scoring); }
void PrintReboundAnalysis(Organizer& app) { PrintAnalysis(app, Analysis::rebound); }
void PrintPassingAnalysis(Organizer& app) { PrintAnalysis(app, Analysis::passing); }

struct AnalysisOutputs {
    void (*show)(Organizer&);
    void (*print)(Organizer&);
};

// Items 1 to 3 of the analysis menu; item 4 is "Done".
constexpr std::array<AnalysisOutputs, 3> analysisOutputs{{
    {ShowScoringAnalysis, PrintScoringAnalysis},
    {ShowReboundAnalysis, PrintReboundAnalysis},
    {ShowPassingAnalysis, PrintPassingAnalysis},
}};

// The picked team into the team arrays and its players into the roster; false, after saying
// so, when the league names a record outside the team file.
bool ReadPickedTeam(Organizer& app) {
    // Empty slots keep whatever their rows held: a blank last name ends the list at them.
    for (int s = 1; s <= rosterSlots; ++s) app.roster.rows[static_cast<std::size_t>(s)].text[playerText::lastName] = " ";
    // The picker gives a position in the current league's list, and the list gives the record
    // number in the team file. The names were blanked before this, so a refused pick leaves the
    // roster list empty.
    const int recordNo = CurrentLeague(app).teamRecord[static_cast<std::size_t>(PickTeam(app))];
    // A damaged league list that names no team record is refused, not followed.
    if (!IsTeamRecordNo(recordNo)) {
        ShowMessage(app.console, FaultMessage(ListFault::badTeamRecord));
        return false;
    }
    // The team has to be loaded first, because the roster is loaded from the team arrays.
    LoadTeam(app.files, DataPath(app), app.team, recordNo);
    LoadRoster(app.files, DataPath(app), app.roster, app.team);
    return true;
}

}  // namespace

void ShowAnalysis(Organizer& app) {
    for (;;) {
        const int choice = MenuBar(app.console, app.config, analysisMenu);
        if (choice == 4) return;
        // A refused team leads back to the menu without asking for a device.
        if (!ReadPickedTeam(app)) continue;
        // Menu items count from 1 and the table from 0, so choice 2 takes index 1, the rebound
        // analysis. Choice 4 has already left the function.
        const AnalysisOutputs& outputs = analysisOutputs[static_cast<std::size_t>(choice - 1)];
        const int reportDevice = ChooseDevice(app);
        if (reportDevice == reportScreen) {
            outputs.show(app);
            // The analysis cleared the whole screen, so the main screen is drawn again before the
            // menu returns. Printing does not clear it and needs no redraw.
            RedrawMainScreen(app);
        } else {
            ShowPrintingStatus(app);
            outputs.print(app);
        }
    }
}
