/*
 * Draws the league panel over the opening screen and keeps the loaded division and team tables in
 * line with the current league. ShowLeagueSummary is the path that reads files; ShowLeaguePanel
 * and RedrawMainScreen print what is already in memory, so the summary must have run for a league
 * before they can show its teams. Leagues and teams are numbered from 1, and the screen rows are
 * computed from those numbers.
 */
#include "shell/main_screen.h"

#include "data/league_lists.h"
#include "reports/picture_format.h"
#include "shell/messages.h"
#include "shell/screen_toolkit.h"

// The reference points into the table itself, so changes made through it change the league in
// memory. With no leagues there is no current one, so callers check leagueCount first.
LeagueRecord& CurrentLeague(Organizer& app) {
    return app.leagues.leagueTable[static_cast<std::size_t>(app.menu.currentLeague)];
}

int CurrentTeamCount(const Organizer& app) {
    const LeagueRecord& league = app.leagues.leagueTable[static_cast<std::size_t>(app.menu.currentLeague)];
    return TeamCount(league);
}

void ShowLeagueNames(Organizer& app) {
    ClearBlock(app.console, 8, 20, 12, 32);
    // League 1 goes on row 8 and league 5 on row 12, the last row of the cleared block.
    for (int i = 1; i <= app.leagues.leagueCount; ++i) {
        PrintAt(app.console, app.leagues.leagueTable[static_cast<std::size_t>(i)].leagueName, 7 + i, 21);
    }
}

// Prints from teamCityList, which must already hold the current league's teams. The block is
// cleared first so that a shorter list leaves no old names behind.
void ShowTeamNames(Organizer& app) {
    ClearBlock(app.console, 8, 34, 22, 61);
    int count = CurrentTeamCount(app);
    for (int i = 1; i <= count; ++i) {
        const std::string& city = app.leagues.teamCityList[static_cast<std::size_t>(i)];
        // Two columns of fifteen: team 15 is on row 22 at column 35, team 16 starts again on row 8
        // at column 49, and team 30 ends on row 22.
        if (i <= 15) {
            PrintAt(app.console, city, 7 + i, 35);
        } else {
            PrintAt(app.console, city, i - 8, 49);
        }
    }
}

namespace {

void ShowLeagueValues(Organizer& app) {
    const LeagueRecord& league = CurrentLeague(app);
    PrintAt(app.console, Picture(league.seasonLength, "##"), 16, 30);
    PrintAt(app.console, Picture(league.quarterLength, "##"), 17, 30);
    PrintAt(app.console, league.injuryType, 18, 31);
    PrintAt(app.console, league.threePointShot, 19, 31);
    PrintAt(app.console, league.intentionalFoul, 20, 31);
}

void ClearTeamArea(Organizer& app) { ClearBlock(app.console, 8, 34, 22, 61); }

// Prints over the name ShowLeagueNames has drawn, then goes back to normal colours so that later
// text is not bold.
void ShowCurrentLeagueBold(Organizer& app) {
    SetBoldColors(app.console, app.config);
    PrintAt(app.console, CurrentLeague(app).leagueName, 7 + app.menu.currentLeague, 21);
    SetNormalColors(app.console, app.config);
}

}  // namespace

// Called when the current league's tables have to be loaded afresh. Each path either loads the
// lists or empties them, apart from the one for no leagues, which just clears the screen.
void ShowLeagueSummary(Organizer& app) {
    ClearBlock(app.console, 16, 30, 20, 32);
    if (app.leagues.leagueCount <= 0) {
        ClearTeamArea(app);
        return;
    }
    ShowLeagueValues(app);
    const LeagueRecord& league = CurrentLeague(app);
    if (league.divisionCount >= 1) {
        // Divisions are loaded before the team names, and teams are looked for only in a league
        // that has divisions.
        LoadDivisions(app.files, DataPath(app), app.leagues, app.menu.currentLeague);
        if (league.teamCount >= 1) {
            LoadTeamCityList(app.files, DataPath(app), app.leagues, app.menu.currentLeague);
            ShowTeamNames(app);
        } else {
            // Empties the list, or the names of the league shown before would remain in memory.
            app.leagues.teamCityList.fill(std::string());
            ClearTeamArea(app);
        }
    } else {
        DiscardDivisionTables(app.leagues);
        ClearTeamArea(app);
    }
}

void ShowLeaguePanel(Organizer& app) {
    if (app.leagues.leagueCount > 0) {
        ShowLeagueNames(app);
        ShowCurrentLeagueBold(app);
        ShowLeagueValues(app);
        ShowTeamNames(app);
    } else {
        ClearBlock(app.console, 8, 20, 12, 32);
        ClearBlock(app.console, 16, 30, 20, 32);
        ClearTeamArea(app);
    }
}

void RedrawMainScreen(Organizer& app) {
    // The background goes first, since it would otherwise cover the panel. Its 24 lines leave the
    // menu bar's row 25 alone.
    PrintLines(app.console, app.setup.openingScreen, 1, 1, 24);
    ShowLeaguePanel(app);
}

// The league count is tested first, because CurrentLeague needs an existing league.
bool CurrentLeagueHasTeams(Organizer& app) {
    if (app.leagues.leagueCount <= 0) {
        ShowMessage(app.console, "*** ERROR *** No Leagues Exist");
        return false;
    }
    if (CurrentLeague(app).teamCount <= 0) {
        ShowMessage(app.console, "*** NOTICE *** No Teams In This League");
        return false;
    }
    return true;
}
