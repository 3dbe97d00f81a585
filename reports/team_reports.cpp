/*
 * Runs the team offense and defense reports and the scoring comparison, on the screen or the
 * printer. The offense and defense reports go division by division, after the division table has
 * been reloaded; the comparison walks the league's own team list and needs no divisions. Either
 * way a team is loaded into the shared app.team, formatted at once and replaced by the next one.
 * Printed reports send their lines between arming and disarming the printer error handling.
 */
#include "reports/team_reports.h"

#include <string>

#include "data/league_lists.h"
#include "reports/picture_format.h"
#include "reports/report_teams.h"
#include "reports/stat_blocks.h"
#include "reports/team_report_rows.h"
#include "shell/main_screen.h"
#include "shell/menu_bar.h"
#include "shell/menu_tables.h"
#include "shell/messages.h"
#include "shell/screen_toolkit.h"

namespace {

// The comparison screen holds 15 teams in a column; the rest go to a second one.
constexpr int comparisonColumnRows = 15;

// Shows the stored percentages, but leaves out the made and attempted counts that the printed line
// has room for. The column numbers belong to the headings in ShowTeamStats, so the two must be
// changed together.
void ShowTeamRow(Organizer& app, const TeamArrays& team, int teamBlockOffset, int row) {
    Console& c = app.console;
    auto figure = [&](int field, std::string_view picture, int col) {
        PrintAt(c, Picture(TeamFigure(team, teamBlockOffset, field), picture), row, col);
    };
    PrintAt(c, team.teamText[teamText::cityName], row, 1);
    PrintAt(c, Picture(TeamGames(team, teamBlockOffset), "###"), row, 14);
    figure(teamStat::fieldGoalPct, "#.###", 18);
    figure(teamStat::threePointPct, "#.###", 24);
    figure(teamStat::freeThrowPct, "#.###", 30);
    figure(teamStat::offensiveRebounds, "####", 36);
    figure(teamStat::defensiveRebounds, "####", 41);
    figure(teamStat::totalRebounds, "####", 46);
    figure(teamStat::assists, "####", 51);
    figure(teamStat::personalFouls, "####", 56);
    figure(teamStat::steals, "####", 61);
    figure(teamStat::turnovers, "####", 66);
    figure(teamStat::blocks, "####", 71);
    figure(teamStat::pointsAvg, "###.#", 76);
}

// Serves offense and defense alike; teamBlockOffset picks the figures and the title. A league
// without divisions gets a notice and nothing is loaded or printed.
void RunTeamStatsReport(Organizer& app, int teamBlockOffset, int device) {
    const LeagueRecord& league = CurrentLeague(app);
    if (league.divisionCount <= 0) {
        ShowMessage(app.console, "*** NOTICE *** No Division In This League");
        return;
    }
    // Loading re-creates the division table, so the rows are fresh from the file.
    LoadDivisions(app.files, DataPath(app), app.leagues, app.menu.currentLeague);
    const int divisions = DivisionCount(league);
    // Looks the division up in the table by its number, counted from 1, and returns a reference
    // rather than a copy. It is used after LoadDivisions, so it sees the rows just read.
    auto division = [&app](int d) -> const DivisionRecord& {
        return app.leagues.divisionTable[static_cast<std::size_t>(d)];
    };
    if (device == reportScreen) {
        for (int d = 1; d <= divisions; ++d) ShowTeamStats(app, division(d), teamBlockOffset);
        return;
    }
    // One print job for the report, so that its closing form feed is covered by the printer
    // error handling too.
    PrintJob job = ArmPrinterErrors(app);
    // Passed by reference to PrintTeamStats, which clears it after the first division. The report
    // title is therefore printed once, while the division heading is repeated.
    bool titlePending = true;
    for (int d = 1; d <= divisions; ++d) {
        ShowPrintingStatus(app);
        PrintTeamStats(job, division(d), teamBlockOffset, titlePending);
    }
    FormFeed(job);
    DisarmPrinterErrors(job);
}

}  // namespace

void ShowTeamStats(Organizer& app, const DivisionRecord& division, int teamBlockOffset) {
    Console& c = app.console;
    ClearScreen(c);
    PrintAt(c, TeamStatsTitle(teamBlockOffset), 1, 64);
    PrintAt(c, "DIVISION:  " + division.divisionName, 3, 32);
    PrintAt(c, "FG    3PT   FT    OFF  DEF  TOT", 5, 19);
    PrintAt(c, "TEAM", 6, 1);
    PrintAt(c, "GM  FCT.  PCT.  PCT.  REB  REB  REB  AST  PFS  ", 6, 15);
    PrintAt(c, "STL  TO   BLK  AVG.", 6, 62);
    SetBoldColors(c, app.config);
    const int teams = TeamCount(division);
    for (int k = 1; k <= teams; ++k) {
        // The load overwrites app.team, so the row has to be shown before the next pass.
        LoadReportTeam(app, division.teamRecord[static_cast<std::size_t>(k)]);
        ShowTeamRow(app, app.team, teamBlockOffset, 6 + k);
    }
    SetNormalColors(c, app.config);
    PressReturnClear(c);
}

// The caller keeps titlePending across the divisions of one report and sets it to true before the
// first. With the title still due, the two blank lines follow it; otherwise they stand alone and
// separate this division from the one before.
void PrintTeamStats(PrintJob& job, const DivisionRecord& division, int teamBlockOffset, bool& titlePending) {
    if (titlePending) {
        PrintLine(job, "");
        PrintLine(job, std::string(32, ' ') + std::string(TeamStatsTitle(teamBlockOffset)));
        // The title goes out before wide print is switched on, so its 32 leading spaces are
        // counted in normal-width characters.
        SetWidePrint(job);
        PrintLine(job, "");
        PrintLine(job, "");
        titlePending = false;
    } else {
        SetWidePrint(job);
        PrintLine(job, " ");
        PrintLine(job, " ");
    }
    for (const std::string& line : PrintedTeamStatsHeading(division.divisionName)) PrintLine(job, line);
    const int teams = TeamCount(division);
    for (int k = 1; k <= teams; ++k) {
        LoadReportTeam(job.app, division.teamRecord[static_cast<std::size_t>(k)]);
        PrintLine(job, PrintedTeamStatsLine(job.app.team, teamBlockOffset));
    }
    // Ends the wide print begun in either branch above, so the next call or the closing form feed
    // starts from normal print.
    SetNormalPrint(job);
}

// Lists the teams in league order, not sorted by any figure. The second pair of headings appears
// from the sixteenth team on, when the right column comes into use.
void ShowScoringComparison(Organizer& app) {
    Console& c = app.console;
    const LeagueRecord& league = CurrentLeague(app);
    const int teams = TeamCount(league);
    ClearScreen(c);
    PrintAt(c, "OFFENSE/DEFENSE SCORING COMPARISON", 2, 23);
    PrintAt(c, "TEAM", 4, 1);
    PrintAt(c, "OFF    DEF    DIF", 4, 16);
    if (teams > comparisonColumnRows) {
        PrintAt(c, "TEAM", 4, 41);
        PrintAt(c, "OFF    DEF    DIF", 4, 56);
    }
    SetBoldColors(c, app.config);
    for (int k = 1; k <= teams; ++k) {
        LoadReportTeam(app, league.teamRecord[static_cast<std::size_t>(k)]);
        ScoringRow row = ScoringComparisonRow(app.team);
        const bool left = k <= comparisonColumnRows;
        // Both columns start on row 5. Team 15 stands on row 19 at the left, and team 16 gives (16
        // - 15) + 4 = 5, the top of the right column, whose positions lie 40 further on.
        const int r = left ? 4 + k : (k - comparisonColumnRows) + 4;
        PrintAt(c, row.city, r, left ? 1 : 41);
        PrintAt(c, Picture(row.offense, "###.#"), r, left ? 15 : 55);
        PrintAt(c, Picture(row.defense, "###.#"), r, left ? 22 : 62);
        PrintAt(c, Picture(row.difference, "###.#"), r, left ? 29 : 69);
    }
    SetNormalColors(c, app.config);
    PressReturnClear(c);
}

// Unlike the screen, paper takes the teams in a single column. The 17 spaces before the heading
// match the indent in PrintedScoringLine.
void PrintScoringComparison(Organizer& app) {
    const LeagueRecord& league = CurrentLeague(app);
    const int teams = TeamCount(league);
    PrintJob job = ArmPrinterErrors(app);
    for (int i = 0; i < 3; ++i) PrintLine(job, "");
    PrintLine(job, std::string(22, ' ') + "OFFENSE/DEFENSE SCORING COMPARISON");
    PrintLine(job, "");
    PrintLine(job, "");
    PrintLine(job, std::string(17, ' ') + "TEAM               OFF        DEF        DIF");
    for (int k = 1; k <= teams; ++k) {
        LoadReportTeam(app, league.teamRecord[static_cast<std::size_t>(k)]);
        PrintLine(job, PrintedScoringLine(ScoringComparisonRow(app.team)));
    }
    FormFeed(job);
    DisarmPrinterErrors(job);
}

// Choice 4 leaves, 3 is the scoring comparison, 1 the offense report and the remaining choice the
// defense report. The device is asked for after the report is chosen, and the menu returns when
// the report is done.
void ShowTeamReports(Organizer& app) {
    for (;;) {
        int choice = MenuBar(app.console, app.config, teamReportMenu);
        if (choice == 4) return;
        int device = ChooseDevice(app);
        if (choice == 3) {
            // The printed comparison goes out without the "Printing..." line.
            if (device == reportScreen) ShowScoringComparison(app);
            else PrintScoringComparison(app);
        } else {
            RunTeamStatsReport(app, choice == 1 ? offenseBlockOffset : defenseBlockOffset, device);
        }
        // The screen reports have overwritten the main screen, so it is drawn again; after
        // printing this step is skipped.
        if (device == reportScreen) RedrawMainScreen(app);
    }
}
