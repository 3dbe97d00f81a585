#include "shell/menus.h"

#include "config/setup_screen.h"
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
            case 4: break;   // Import
            case 5: break;   // AutoPlay
            case 6: return;
        }
    }
}

void RunReportsMenu(Organizer& app) {
    if (app.leagues.leagueCount <= 0) {
        ShowMessage(app.console, "*** ERROR *** No Leagues Exist");
        return;
    }
    if (CurrentLeague(app).teamCount <= 0) {
        ShowMessage(app.console, "*** NOTICE *** No Teams In This League");
        return;
    }
    while (Choose(app, reportsMenu, 7) != 7) {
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
            case 2: break;   // New
            case 3: break;   // Delete
            case 4: break;   // Options
            case 5: app.menu.screenDirty = true; break;   // Zero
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
            case 1: ChangeLeague(app); break;
            case 2: break;   // New
            case 3: break;   // Delete
            case 4: break;   // Rename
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
            case 2: ShowLeaguePanel(app); break;    // New
            case 3: break;                          // Move
            case 4: ShowLeaguePanel(app); break;    // Delete
            case 5: ShowLeaguePanel(app); break;    // Rename
            case 6: RedrawMainScreen(app); break;   // Roster
            case 7: return;
        }
    }
}
