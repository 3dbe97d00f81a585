/*
 * Puts one team's statistics sheet on the screen as two or three pages, or on paper as one run of
 * lines. The text of the figures comes from the sheet row functions; the code here sets the
 * headings, positions, colors and print width. On the screen a page is cleared, given its headings
 * in normal colors, filled in bold colors and held until Return. The roster and team are passed in
 * already loaded and are not changed.
 */
#include "reports/statistics_sheet.h"

#include <cstddef>
#include <string>

#include "reports/sheet_rows.h"
#include "reports/stat_blocks.h"
#include "shell/messages.h"
#include "shell/screen_toolkit.h"

namespace {

// Clears the page, so it must run before the headings. A 12-character title such as "ACTUAL STATS"
// fills columns 68 to 79.
void ShowTitle(Organizer& app, const TeamArrays& team, std::string_view title, int blockOffset) {
    ClearScreen(app.console);
    PrintAt(app.console, SheetTitleLine(team, blockOffset), 1, 1);
    PrintAt(app.console, title, 1, 68);
}

// The figures parameter is the row function of the page, which lets both player pages share this
// loop. Slot i goes to row 4 + i, so the 19 slots at most end on row 23. With no listed players
// the page shows its headings and still waits for Return.
void ShowPlayerRows(Organizer& app, const RosterTables& roster, int blockOffset,
                    std::string (*figures)(const PlayerArrays&, int)) {
    Console& c = app.console;
    SetBoldColors(c, app.config);
    int rows = ListedRosterRows(roster);
    for (int i = 1; i <= rows; ++i) {
        const PlayerArrays& player = roster.rows[static_cast<std::size_t>(i)];
        PrintAt(c, RosterNameColumn(player), 4 + i, 1);
        PrintAt(c, figures(player, blockOffset), 4 + i, 13);
    }
    SetNormalColors(c, app.config);
    PressReturnClear(c);
}

void ShowCountingPage(Organizer& app, const RosterTables& roster, const TeamArrays& team, std::string_view title,
                      int blockOffset) {
    Console& c = app.console;
    ShowTitle(app, team, title, blockOffset);
    PrintAt(c, "-FIELD-   -3PT-", 3, 22);
    PrintAt(c, "PLAYER", 4, 1);
    PrintAt(c, "GM  MIN  FGM  FGA FGM FGA  FTM  FTA  REB  AST PFS STL", 4, 13);
    PrintAt(c, "TO BLK  PTS", 4, 68);
    ShowPlayerRows(app, roster, blockOffset, SheetCountingFigures);
}

void ShowAveragesPage(Organizer& app, const RosterTables& roster, const TeamArrays& team, std::string_view title,
                      int blockOffset) {
    Console& c = app.console;
    ShowTitle(app, team, title, blockOffset);
    PrintAt(c, "FG    3PT   FT   - REBOUND -   -REBOUND AVG- AST  STL", 3, 14);
    PrintAt(c, "BLK  -SCORE-", 3, 69);
    PrintAt(c, "PLAYER", 4, 1);
    PrintAt(c, "PCT.  PCT.  PCT. OFF DEF  TOT  OFF  DEF  TOT AVG.", 4, 14);
    PrintAt(c, "AVG. AVG. AVG. HI", 4, 64);
    ShowPlayerRows(app, roster, blockOffset, SheetAverageFigures);
}

// A block takes two rows: the counting figures on row, and the percentages on row + 1 behind the
// labels that ShowTeamTotalsPage has put there.
void ShowTeamBlock(Organizer& app, const TeamArrays& team, int teamBlockOffset, int row) {
    Console& c = app.console;
    PrintAt(c, TeamTotalsScreenFigures(team, teamBlockOffset), row, 5);
    TeamPercentages pct = TeamTotalsScreenPercentages(team, teamBlockOffset);
    PrintAt(c, pct.fieldGoal, row + 1, 24);
    PrintAt(c, pct.threePoint, row + 1, 47);
    PrintAt(c, pct.freeThrow, row + 1, 73);
}

void ShowTeamTotalsPage(Organizer& app, const TeamArrays& team) {
    Console& c = app.console;
    ClearScreen(c);
    PrintAt(c, "- 3 PT -            - REBOUNDS -", 3, 16);
    PrintAt(c, "FGM  FGA  FGM  FGA  FTM  FTA  OFF  DEF  TOT  AST", 4, 6);
    PrintAt(c, "PFS  STL  TO  BLK  PTS", 4, 56);
    // Rows 6 and 8 are the second rows of the blocks at 5 and 7. The labels end in columns 22, 45
    // and 71, which leaves one blank column before the percentages at 24, 47 and 73.
    for (int row : {6, 8}) {
        PrintAt(c, "Field Goal Pct. -", row, 6);
        PrintAt(c, "3 Point Pct. -", row, 32);
        PrintAt(c, "Free Throw Pct. -", row, 55);
    }
    SetBoldColors(c, app.config);
    PrintAt(c, "OFF", 5, 1);
    PrintAt(c, "DEF", 7, 1);
    ShowTeamBlock(app, team, offenseBlockOffset, 5);
    ShowTeamBlock(app, team, defenseBlockOffset, 7);
    SetNormalColors(c, app.config);
    PressReturnClear(c);
}

}  // namespace

void ShowStatisticsSheet(Organizer& app, const RosterTables& roster, const TeamArrays& team, std::string_view title,
                         int blockOffset, bool withTeamTotals) {
    ShowCountingPage(app, roster, team, title, blockOffset);
    ShowAveragesPage(app, roster, team, title, blockOffset);
    if (withTeamTotals) ShowTeamTotalsPage(app, team);
}

void PrintStatisticsSheet(PrintJob& job, const RosterTables& roster, const TeamArrays& team, std::string_view title,
                          int blockOffset, bool withTeamTotals) {
    // A player line can run to 132 characters, hence the wide print.
    SetWidePrint(job);
    for (const std::string& line : PrintedSheetLines(roster, team, title, blockOffset, withTeamTotals))
        PrintLine(job, line);
    // Normal print is restored before the form feed, so what the job prints next does not start
    // out wide.
    SetNormalPrint(job);
    FormFeed(job);
}
