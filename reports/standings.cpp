/*
 * Reports the win-loss standings of the current league's divisions on the screen or the printer. A
 * menu loop picks the win-loss group and the device; the report then reloads the division table
 * and takes the divisions in order. For a division, the teams are read one after another into
 * app.team and copied into a StandingsTable, which is ranked before its rows are shown or printed.
 * Once a team has been read, whatever app.team held before the report is gone.
 */
#include "reports/standings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "data/league_lists.h"
#include "reports/picture_format.h"
#include "reports/report_output.h"
#include "reports/standings_table.h"
#include "shell/main_screen.h"
#include "shell/menu_bar.h"
#include "shell/menu_tables.h"
#include "shell/messages.h"
#include "shell/screen_toolkit.h"

namespace {

namespace column = standingsColumn;

// The standings read either the actual or the league win-loss group of each team.
int GroupOffset(int sourceChoice) { return sourceChoice == 1 ? teamValue::actualWinLoss : teamValue::leagueWinLoss; }

// Into the one team held in memory, as every report reads its teams. A slot number below 1 names
// no record; it reads as an unused record beyond the end of the file does, all zeros.
void ReadStandingsTeam(Organizer& app, int recordNo) {
    if (recordNo < 1) {
        std::array<std::uint8_t, teamRecordSize> zeros{};
        app.team = DecodeTeam(zeros);
        return;
    }
    LoadTeam(app.files, DataPath(app), app.team, recordNo);
}

// Rows go in by division slot, not by rank. SetStandingsRow also puts the order back to slot
// order, which lets one table serve division after division. A row has to be copied before the
// next pass, because the next read replaces app.team.
void BuildDivisionTable(Organizer& app, const DivisionRecord& division, int groupOffset, StandingsTable& table) {
    int count = TeamCount(division);
    for (int slot = 1; slot <= count; ++slot) {
        ReadStandingsTeam(app, division.teamRecord[static_cast<std::size_t>(slot)]);
        SetStandingsRow(table, slot, app.team, groupOffset);
    }
}

// Line i shows table row r = standingsOrder[i], so a team's name and figures stay together and the
// rank decides the line alone. With an order of 3, 1, 2 the first line shows the team of division
// slot 3.
void ShowDivisionScreen(Organizer& app, const DivisionRecord& division, const StandingsTable& table, int count) {
    Console& console = app.console;
    ClearScreen(console);
    PrintAt(console, "DIVISION:  " + division.divisionName, 3, 32);
    PrintAt(console, "HOME RECORD    AWAY RECORD", 5, 44);
    PrintAt(console, "TEAM          W    L   PCT.   GB      W    L", 6, 9);
    PrintAt(console, "W    L", 6, 62);
    SetBoldColors(console, app.config);
    for (int i = 1; i <= count; ++i) {
        int r = table.standingsOrder[static_cast<std::size_t>(i)];
        // The headings end on row 6, so the first team stands on row 7 and a twelfth, the most a
        // division holds, on row 18.
        int row = 6 + i;
        auto figure = [&](int c) { return RankValue(table.figures, r, c); };
        PrintAt(console, table.teamName[static_cast<std::size_t>(r)], row, 9);
        PrintAt(console, Picture(figure(column::wins), "##"), row, 22);
        PrintAt(console, Picture(figure(column::losses), "##"), row, 27);
        PrintAt(console, Picture(figure(column::winPct), "#.###"), row, 31);
        PrintAt(console, Picture(figure(column::gamesBehind), "##.#"), row, 38);
        PrintAt(console, Picture(figure(column::homeWins), "##"), row, 46);
        PrintAt(console, Picture(figure(column::homeLosses), "##"), row, 51);
        PrintAt(console, Picture(figure(column::awayWins), "##"), row, 61);
        PrintAt(console, Picture(figure(column::awayLosses), "##"), row, 66);
    }
    SetNormalColors(console, app.config);
    // Without this pause the next division's ClearScreen would wipe the table before it could be
    // read.
    PressReturnClear(console);
}

void PrintDivision(PrintJob& job, const DivisionRecord& division, const StandingsTable& table, int count) {
    for (int i = 0; i < 4; ++i) PrintLine(job, " ");
    PrintLine(job, std::string(24, ' ') + "DIVISION:  " + division.divisionName);
    PrintLine(job, " ");
    PrintLine(job, std::string(35, ' ') + "HOME RECORD    AWAY RECORD");
    PrintLine(job, "TEAM          W    L   PCT.   GB      W    L         W    L");
    for (int i = 1; i <= count; ++i) {
        int r = table.standingsOrder[static_cast<std::size_t>(i)];
        auto figure = [&](int c) { return RankValue(table.figures, r, c); };
        // The name goes in at its stored width and the figures are simply appended, so their
        // columns depend on it. A 12-character name followed by " ##" puts the last digit of the
        // wins in column 15, under the W of the heading.
        std::string line = table.teamName[static_cast<std::size_t>(r)];
        line += Picture(figure(column::wins), " ##");
        line += Picture(figure(column::losses), "   ##");
        line += Picture(figure(column::winPct), "  #.###");
        line += Picture(figure(column::gamesBehind), " ##.#");
        line += Picture(figure(column::homeWins), "     ##");
        line += Picture(figure(column::homeLosses), "   ##");
        line += Picture(figure(column::awayWins), "        ##");
        line += Picture(figure(column::awayLosses), "   ##");
        PrintLine(job, line);
    }
}

// Builds and ranks division d; returns its team count.
int PrepareDivision(Organizer& app, int d, int groupOffset, StandingsTable& table) {
    const DivisionRecord& division = app.leagues.divisionTable[static_cast<std::size_t>(d)];
    // Ranking works on the figures and the slot order written here, so the build comes first. The
    // division must already be in the division table, which RunStandingsReport loads beforehand.
    BuildDivisionTable(app, division, groupOffset, table);
    int count = TeamCount(division);
    RankStandings(table, count);
    return count;
}

void RunStandingsReport(Organizer& app, int groupOffset, int reportDevice) {
    const LeagueRecord& league = CurrentLeague(app);
    if (league.divisionCount <= 0) {
        ShowMessage(app.console, "*** NOTICE *** No Division In This League");
        return;
    }
    // Loading re-creates the division table, so the rows are fresh from the file.
    LoadDivisions(app.files, DataPath(app), app.leagues, app.menu.currentLeague);
    // One table is reused for the divisions. Rows past the current count may still hold teams of a
    // larger earlier division, so readers must stop at the count PrepareDivision returns.
    StandingsTable table;
    if (reportDevice == reportScreen) {
        for (int d = 1; d <= DivisionCount(league); ++d) {
            int count = PrepareDivision(app, d, groupOffset, table);
            ShowDivisionScreen(app, app.leagues.divisionTable[static_cast<std::size_t>(d)], table, count);
        }
        return;
    }
    // One print job for the whole report, so that its closing form feed is covered by the
    // printer error handling as well and a piped printer gets the report as one job.
    ShowPrintingStatus(app);
    PrintJob job = ArmPrinterErrors(app);
    for (int d = 1; d <= DivisionCount(league); ++d) {
        if (d > 1) ShowPrintingStatus(app);
        int count = PrepareDivision(app, d, groupOffset, table);
        PrintDivision(job, app.leagues.divisionTable[static_cast<std::size_t>(d)], table, count);
    }
    // One form feed closes the whole report, after the last division; it has to go out before the
    // error handling is disarmed.
    FormFeed(job);
    DisarmPrinterErrors(job);
}

}  // namespace

// Choice 1 takes the actual win-loss group, choice 3 leaves, and any other choice falls to the
// league group in GroupOffset. The loop brings the menu back after a report.
void ShowStandings(Organizer& app) {
    for (;;) {
        int choice = MenuBar(app.console, app.config, statisticsBasisMenu);
        if (choice == 3) return;
        int reportDevice = ChooseDevice(app);
        RunStandingsReport(app, GroupOffset(choice), reportDevice);
        // A screen report has cleared the display, so the main screen is drawn again before the
        // menu returns.
        if (reportDevice == reportScreen) RedrawMainScreen(app);
    }
}
