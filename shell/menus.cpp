/*
 * Ties the top menus to the functions that do the work, as constant tables run by RunMenu.
 * Choosing a submenu in the main table starts a nested RunMenu loop, and its leaving entry returns
 * to the main menu's loop. The main table asks for no redraw, so whatever it starts must leave the
 * screen in order itself.
 */
#include "shell/menus.h"

#include <array>

#include "autoplay/autoplay_menu.h"
#include "config/setup_screen.h"
#include "import/import_menu.h"
#include "organize/organize_menus.h"
#include "records/record_book_menu.h"
#include "reports/analysis.h"
#include "reports/leaders.h"
#include "reports/player_stats.h"
#include "reports/ratings.h"
#include "reports/standings.h"
#include "reports/team_reports.h"
#include "shell/main_screen.h"
#include "shell/menu_table.h"
#include "shell/pickers.h"

namespace {

// Clears the invalid-path flag before setup opens, so a mark left from earlier does not carry into
// a visit made by choice from the menu.
void RunSetupFromOrganize(Organizer& app) {
    app.setup.dataPathInvalid = false;
    RunSetup(app);
}

// The array sizes are written out and must be kept equal to the number of entries: a missing entry
// would leave an empty label with nothing to run.
constexpr std::array<MenuEntry, 6> mainMenu{{
    {"Change", ChangeLeague, After::nothing},
    {"Reports", RunReportsMenu, After::nothing},
    {"Organize", RunOrganizeMenu, After::nothing},
    {"Import", RunImportMenu, After::nothing},
    {"AutoPlay", RunAutoPlayMenu, After::nothing},
    {"Exit", nullptr, After::leave},
}};

// The reports restore the main screen themselves when they have used the whole screen.
constexpr std::array<MenuEntry, 7> reportsMenu{{
    {"Stand", ShowStandings, After::nothing},
    {"Leaders", ShowLeaders, After::nothing},
    {"Team", ShowTeamReports, After::nothing},
    {"Player", ShowPlayerStats, After::nothing},
    {"Analyze", ShowAnalysis, After::nothing},
    {"Records", RunRecordsMenu, After::nothing},
    {"Done", nullptr, After::leave},
}};

// "AllRate" restores the screen itself.
constexpr std::array<MenuEntry, 6> organizeMenu{{
    {"League", RunLeagueMenu, After::mainScreenIfDirty},
    {"Division", RunDivisionMenu, After::mainScreenIfDirty},
    {"Team", RunTeamMenu, After::mainScreenIfDirty},
    {"Setup", RunSetupFromOrganize, After::mainScreenIfDirty},
    {"AllRate", ShowRatings, After::nothing},
    {"Done", nullptr, After::leave},
}};

}  // namespace

void RunMainMenu(Organizer& app) { RunMenu(app, mainMenu); }

void RunReportsMenu(Organizer& app) {
    // Checked once on the way in. When it fails the message has already been shown, and control
    // goes back to the main menu.
    if (!CurrentLeagueHasTeams(app)) return;
    RunMenu(app, reportsMenu);
}

// Has no check for leagues or teams, so this menu opens even when there are none.
void RunOrganizeMenu(Organizer& app) { RunMenu(app, organizeMenu); }
