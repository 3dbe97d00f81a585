#include "shell/menus.h"

#include "config/setup_screen.h"
#include "import/import_menu.h"
#include "organize/division_maintenance.h"
#include "organize/league_maintenance.h"
#include "organize/roster.h"
#include "organize/team_maintenance.h"
#include "reports/standings.h"
#include "shell/main_screen.h"
#include "shell/menu_bar.h"
#include "shell/messages.h"
#include "shell/pickers.h"

namespace {
int Choose(Organizer& app, const MenuItems& items, int n) { return MenuBar(app.console, app.config, items, n); }
}  // namespace

void RunMainMenu(Organizer& app) {
    for (;;) {
        switch (Choose(app, mainMenu, 6)) {
            case 1: ChangeLeague(app); break;
            case 2: RunReportsMenu(app); break;
            case 3: RunOrganizeMenu(app); break;
            case 4: RunImportMenu(app); break;
            case 5: break;   // AutoPlay
            case 6: return;
        }
    }
}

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

void RunReportsMenu(Organizer& app) {
    if (!CurrentLeagueHasTeams(app)) return;
    for (;;) {
        switch (Choose(app, reportsMenu, 7)) {
            case 1: ShowStandings(app); break;
            case 7: return;
            default: break;   // Leaders, Team, Player, Analyze, Records
        }
    }
}

void RunOrganizeMenu(Organizer& app) {
    for (;;) {
        int choice = Choose(app, organizeMenu, 6);
        switch (choice) {
            case 1: RunLeagueMenu(app); break;
            case 2: RunDivisionMenu(app); break;
            case 3: RunTeamMenu(app); break;
            case 4:
                app.setup.dataPathInvalid = false;
                RunSetup(app);
                break;
            case 5: break;   // AllRate
            case 6: return;
        }
        if (choice <= 4 && app.menu.screenDirty) RedrawMainScreen(app);
    }
}

void RunLeagueMenu(Organizer& app) {
    app.menu.leagueDataDirty = false;
    for (;;) {
        int choice = Choose(app, leagueMenu, 6);
        switch (choice) {
            case 1:
                ChangeLeague(app);
                app.menu.screenDirty = false;
                break;
            case 2: CreateLeague(app); break;
            case 3: DeleteLeague(app); break;
            case 4: ChangeLeagueOptions(app); break;
            case 5:
                ZeroLeague(app);
                app.menu.screenDirty = true;
                break;
            case 6:
                if (app.menu.leagueDataDirty) SaveLeagues(app.files, DataPath(app), app.leagues);
                return;
        }
        if ((choice == 2 || choice == 4 || choice == 5) && app.menu.screenDirty) RedrawMainScreen(app);
    }
}

void RunDivisionMenu(Organizer& app) {
    for (;;) {
        int choice = Choose(app, divisionMenu, 5);
        switch (choice) {
            case 1:
                // The division rows belong to the current league and are reloaded for the new
                // one: a rename still waiting for "Done" is written first, or it would be lost.
                if (app.menu.leagueDataDirty && app.leagues.leagueCount > 0) {
                    SaveDivisions(app.files, DataPath(app), app.leagues, app.menu.currentLeague);
                }
                ChangeLeague(app);
                break;
            case 2: CreateDivision(app); break;
            case 3: DeleteDivision(app); break;
            case 4: RenameDivision(app); break;
            case 5:
                if (app.menu.leagueDataDirty) {
                    SaveLeagues(app.files, DataPath(app), app.leagues);
                    SaveDivisions(app.files, DataPath(app), app.leagues, app.menu.currentLeague);
                }
                return;
        }
        if (choice == 2 && app.menu.screenDirty) RedrawMainScreen(app);
    }
}

void RunTeamMenu(Organizer& app) {
    app.freeAgents.loaded = false;
    for (;;) {
        switch (Choose(app, teamMenu, 7)) {
            case 1: ChangeLeague(app); break;
            case 2:
                CreateTeam(app);
                ShowLeaguePanel(app);
                break;
            case 3: MoveTeam(app); break;
            case 4:
                DeleteTeam(app);
                ShowLeaguePanel(app);
                break;
            case 5:
                RenameTeam(app);
                ShowLeaguePanel(app);
                break;
            case 6:
                RunRosterMenu(app);
                RedrawMainScreen(app);
                break;
            case 7: return;
        }
    }
}
