/*
 * Drives the sheets through a loop of menus: the statistics basis, then one team or all, then the
 * device. The basis selects one of two constant SheetSource values, which travels unchanged to the
 * sheet routines. Every sheet is made from app.team and app.roster, and the next team overwrites
 * both, so loading and output must alternate team by team.
 */
#include "reports/player_stats.h"

#include <string_view>

#include "data/league_lists.h"
#include "reports/report_output.h"
#include "reports/report_teams.h"
#include "reports/stat_blocks.h"
#include "reports/statistics_sheet.h"
#include "shell/main_screen.h"
#include "shell/menu_bar.h"
#include "shell/menu_tables.h"
#include "shell/pickers.h"

namespace {

struct SheetSource {
    std::string_view title;
    int blockOffset;
    bool withTeamTotals;   // only the league figures have team totals beside them
};

constexpr SheetSource actualSheet{actualStatsTitle, actualBlockOffset, false};
constexpr SheetSource leagueSheet{leagueStatsTitle, leagueBlockOffset, true};

void ReadSheetTeam(Organizer& app, int position) {
    LoadReportTeam(app, CurrentLeague(app).teamRecord[static_cast<std::size_t>(position)]);
    LoadReportRoster(app);
}

void ShowSheet(Organizer& app, const SheetSource& source) {
    ShowStatisticsSheet(app, app.roster, app.team, source.title, source.blockOffset, source.withTeamTotals);
}

void PrintSheet(PrintJob& job, const SheetSource& source) {
    PrintStatisticsSheet(job, job.app.roster, job.app.team, source.title, source.blockOffset, source.withTeamTotals);
}

// Returns the device chosen.
int OneTeamSheet(Organizer& app, const SheetSource& source) {
    int position = PickTeam(app);
    ReadSheetTeam(app, position);
    int device = ChooseDevice(app);
    if (device == reportScreen) {
        ShowSheet(app, source);
        return device;
    }
    ShowPrintingStatus(app);
    PrintJob job = ArmPrinterErrors(app);
    PrintSheet(job, source);
    DisarmPrinterErrors(job);
    return device;
}

// The printed sheets go out as one print job, each on its own pages.
int AllTeamSheets(Organizer& app, const SheetSource& source) {
    // The device is asked for once, before any team is read, and holds for the whole run.
    int device = ChooseDevice(app);
    int teams = TeamCount(CurrentLeague(app));
    if (device == reportScreen) {
        for (int k = 1; k <= teams; ++k) {
            ReadSheetTeam(app, k);
            ShowSheet(app, source);
        }
        return device;
    }
    ShowPrintingStatus(app);
    PrintJob job = ArmPrinterErrors(app);
    for (int k = 1; k <= teams; ++k) {
        ReadSheetTeam(app, k);
        // The job refers to the same app that ReadSheetTeam has just filled, so each call prints
        // the team loaded in this pass.
        PrintSheet(job, source);
    }
    DisarmPrinterErrors(job);
    return device;
}

}  // namespace

void ShowPlayerStats(Organizer& app) {
    for (;;) {
        int basis = MenuBar(app.console, app.config, statisticsBasisMenu);
        // This is the loop's only way out; after any finished report the basis menu comes up
        // again.
        if (basis == 3) return;
        const SheetSource& source = basis == 1 ? actualSheet : leagueSheet;
        int scope = MenuBar(app.console, app.config, teamScopeMenu);
        int device = scope == 1 ? OneTeamSheet(app, source) : AllTeamSheets(app, source);
        if (device == reportScreen) RedrawMainScreen(app);
    }
}
