#include "organize/organize_menus.h"

#include <array>

#include "organize/division_maintenance.h"
#include "organize/league_maintenance.h"
#include "organize/roster.h"
#include "organize/team_maintenance.h"
#include "shell/menu_table.h"
#include "shell/pickers.h"

namespace {

// Picking another league only redraws the names on the main screen.
void ChangeLeagueInPlace(Organizer& app) {
    ChangeLeague(app);
    app.menu.screenDirty = false;
}

void ZeroLeagueAndRedraw(Organizer& app) {
    ZeroLeague(app);
    app.menu.screenDirty = true;
}

void SaveLeaguesIfChanged(Organizer& app) {
    if (app.menu.leagueDataDirty) SaveLeagues(app.files, DataPath(app), app.leagues);
}

// The division rows belong to the current league and are reloaded for the new one: a rename
// still waiting for "Done" is written first, or it would be lost.
void ChangeLeagueKeepingRenames(Organizer& app) {
    if (app.menu.leagueDataDirty && app.leagues.leagueCount > 0) {
        SaveDivisions(app.files, DataPath(app), app.leagues, app.menu.currentLeague);
    }
    ChangeLeague(app);
}

void SaveLeaguesAndDivisionsIfChanged(Organizer& app) {
    if (app.menu.leagueDataDirty) {
        SaveLeagues(app.files, DataPath(app), app.leagues);
        SaveDivisions(app.files, DataPath(app), app.leagues, app.menu.currentLeague);
    }
}

constexpr std::array<MenuEntry, 6> leagueMenu{{
    {"Change", ChangeLeagueInPlace, After::nothing},
    {"New", CreateLeague, After::mainScreenIfDirty, true},
    {"Delete", DeleteLeague, After::nothing, true},
    {"Options", ChangeLeagueOptions, After::mainScreenIfDirty, true},
    {"Zero", ZeroLeagueAndRedraw, After::mainScreenIfDirty, true},
    {"Done", SaveLeaguesIfChanged, After::leave, true},
}};

constexpr std::array<MenuEntry, 5> divisionMenu{{
    {"Change", ChangeLeagueKeepingRenames, After::nothing, true},
    {"New", CreateDivision, After::mainScreenIfDirty, true},
    {"Delete", DeleteDivision, After::nothing, true},
    {"Rename", RenameDivision, After::nothing, true},
    {"Done", SaveLeaguesAndDivisionsIfChanged, After::leave, true},
}};

constexpr std::array<MenuEntry, 7> teamMenu{{
    {"Change", ChangeLeague, After::nothing},
    {"New", CreateTeam, After::leaguePanel, true},
    {"Move", MoveTeam, After::nothing, true},
    {"Delete", DeleteTeam, After::leaguePanel, true},
    {"Rename", RenameTeam, After::leaguePanel, true},
    {"Roster", RunRosterMenu, After::mainScreen},
    {"Done", nullptr, After::leave},
}};

}  // namespace

void RunLeagueMenu(Organizer& app) {
    app.menu.leagueDataDirty = false;
    RunMenu(app, leagueMenu);
}

void RunDivisionMenu(Organizer& app) { RunMenu(app, divisionMenu); }

// The free-agent list is loaded on its first use within one visit of this menu.
void RunTeamMenu(Organizer& app) {
    app.freeAgents.loaded = false;
    RunMenu(app, teamMenu);
}
