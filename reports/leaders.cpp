/*
 * Runs the Leaders menu: the user picks actual or league statistics, the lists are compiled if
 * they do not already hold that source, and the result goes to the screen or the printer.
 * Compiling loads the league's teams one after another into the shared app.team and app.roster, so
 * whatever those held before is replaced. The display and print functions only read the finished
 * lists.
 */
#include "reports/leaders.h"

#include <string>

#include "data/league_lists.h"
#include "reports/report_output.h"
#include "reports/report_teams.h"
#include "reports/stat_blocks.h"
#include "shell/main_screen.h"
#include "shell/menu_bar.h"
#include "shell/menu_tables.h"
#include "shell/messages.h"
#include "shell/screen_toolkit.h"

namespace {

// What the lists held since the Leaders menu was entered.
enum LeadersCompiled { nothingCompiled = 0, actualCompiled = 1, leagueCompiled = 2 };

// Reads every team and roster of the league once and collects the leaders of one block.
void CompileLeagueLeaders(Organizer& app, int blockOffset, LeaderLists& lists) {
    ClearLeaderLists(lists);
    auto progress = [&app](const std::string& lastName) {
        // The row is cleared first so that a short name leaves no tail of a longer one before it.
        ClearRows(app.console, 25, 25);
        PrintAt(app.console, "Compiling: " + lastName, 25, 1);
    };
    const LeagueRecord& league = CurrentLeague(app);
    const int teams = TeamCount(league);
    for (int k = 1; k <= teams; ++k) {
        // The team comes before its roster and its qualification: the roster call is given no team
        // number, and the league minimums are read from app.team.
        LoadReportTeam(app, league.teamRecord[static_cast<std::size_t>(k)]);
        LoadReportRoster(app);
        // Worked out anew for each team, since league schedules may differ: a team with 41 games
        // asks for 35, the integer part of 35.0017.
        Qualification q = blockOffset == actualBlockOffset
                              ? ActualQualification()
                              : LeagueQualification(app.team.teamValues[teamValue::offenseGames]);
        CompileLeaders(app.roster, lists, app.team.teamText[teamText::cityAbbreviation], blockOffset, q.minGames, q.seasonGames, progress);
    }
    SortLeaderLists(lists);
}

void ShowLeaderColumn(Organizer& app, const LeaderLists& lists, int category, int column) {
    const LeaderList& list = lists[static_cast<std::size_t>(category)];
    for (int i = 1; i <= leaderListSize; ++i) {
        int e = list.leaderOrder[static_cast<std::size_t>(i)];
        // Ranks 1 to 10 go to rows 6 to 15, below the rule in row 5. Empty entries are skipped,
        // which relies on the caller having cleared the screen.
        if (!IsEmptyLeader(list, e)) PrintAt(app.console, LeaderEntryText(category, list, e), 5 + i, column);
    }
}

}  // namespace

void ShowLeadersScreen(Organizer& app, const LeaderLists& lists, std::string_view title) {
    Console& c = app.console;
    for (int left = 1; left < leaderCategoryCount; left += 2) {
        const int right = left + 1;
        ClearScreen(c);
        PrintAt(c, "LEADERS:  " + std::string(title), 1, 1);
        PrintAt(c, leaderCategories[static_cast<std::size_t>(left)].heading, 4, 1);
        PrintAt(c, leaderCategories[static_cast<std::size_t>(right)].heading, 4, 45);
        PrintAt(c, leaderCategories[static_cast<std::size_t>(left)].rule, 5, 1);
        PrintAt(c, leaderCategories[static_cast<std::size_t>(right)].rule, 5, 45);
        // Bold covers the entries alone; normal colors are back before the prompt that ends each
        // page.
        SetBoldColors(c, app.config);
        ShowLeaderColumn(app, lists, left, 1);
        ShowLeaderColumn(app, lists, right, 45);
        SetNormalColors(c, app.config);
        PressReturnClear(c);
    }
}

void PrintLeaders(Organizer& app, const LeaderLists& lists, std::string_view title) {
    PrintJob job = ArmPrinterErrors(app);
    for (const std::string& line : PrintedLeaderLines(title, lists)) PrintLine(job, line);
    // The page is ejected while the printer error handling is still armed.
    FormFeed(job);
    DisarmPrinterErrors(job);
}

void ShowLeaders(Organizer& app) {
    // The lists last while the menu is open: showing the same source again, on the other
    // device, does not read the files again.
    int leadersCompiled = nothingCompiled;
    // One set of lists serves both sources, so going from actual to league and back compiles three
    // times.
    LeaderLists lists;
    for (;;) {
        int choice = MenuBar(app.console, app.config, statisticsBasisMenu);
        // Choice 3 leaves the menu and drops the lists; 1 means actual, and any other value is
        // taken as league.
        if (choice == 3) return;
        const bool actual = choice == 1;
        const int blockOffset = actual ? actualBlockOffset : leagueBlockOffset;
        const int wanted = actual ? actualCompiled : leagueCompiled;
        if (leadersCompiled != wanted) {
            CompileLeagueLeaders(app, blockOffset, lists);
            leadersCompiled = wanted;
        }
        const std::string_view title = actual ? actualStatsTitle : leagueStatsTitle;
        if (ChooseDevice(app) == reportScreen) {
            ShowLeadersScreen(app, lists, title);
        } else {
            ShowPrintingStatus(app);
            PrintLeaders(app, lists, title);
        }
        // Needed after either device, as the progress line, the leader pages or the printing
        // status have written over the main screen.
        RedrawMainScreen(app);
    }
}
