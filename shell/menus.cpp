#include "shell/menus.h"

#include <array>

#include "config/setup_screen.h"
#include "import/import_menu.h"
#include "organize/organize_menus.h"
#include "reports/leaders.h"
#include "reports/player_stats.h"
#include "reports/standings.h"
#include "reports/team_reports.h"
#include "shell/main_screen.h"
#include "shell/menu_table.h"
#include "shell/pickers.h"

namespace {

void RunSetupFromOrganize(Organizer& app) {
    app.setup.dataPathInvalid = false;
    RunSetup(app);
}

// "AutoPlay", "Analyze" and "Records" are still to come: their entries run nothing yet.
constexpr std::array<MenuEntry, 6> mainMenu{{
    {"Change", ChangeLeague, After::nothing},
    {"Reports", RunReportsMenu, After::nothing},
    {"Organize", RunOrganizeMenu, After::nothing},
    {"Import", RunImportMenu, After::nothing},
    {"AutoPlay", nullptr, After::nothing},
    {"Exit", nullptr, After::leave},
}};

// The reports restore the main screen themselves when they have used the whole screen.
constexpr std::array<MenuEntry, 7> reportsMenu{{
    {"Stand", ShowStandings, After::nothing},
    {"Leaders", ShowLeaders, After::nothing},
    {"Team", ShowTeamReports, After::nothing},
    {"Player", ShowPlayerStats, After::nothing},
    {"Analyze", nullptr, After::nothing},
    {"Records", nullptr, After::nothing},
    {"Done", nullptr, After::leave},
}};

// "AllRate" restores the screen itself.
constexpr std::array<MenuEntry, 6> organizeMenu{{
    {"League", RunLeagueMenu, After::mainScreenIfDirty},
    {"Division", RunDivisionMenu, After::mainScreenIfDirty},
    {"Team", RunTeamMenu, After::mainScreenIfDirty},
    {"Setup", RunSetupFromOrganize, After::mainScreenIfDirty},
    {"AllRate", nullptr, After::nothing},
    {"Done", nullptr, After::leave},
}};

}  // namespace

void RunMainMenu(Organizer& app) { RunMenu(app, mainMenu); }

void RunReportsMenu(Organizer& app) {
    if (!CurrentLeagueHasTeams(app)) return;
    RunMenu(app, reportsMenu);
}

void RunOrganizeMenu(Organizer& app) { RunMenu(app, organizeMenu); }
