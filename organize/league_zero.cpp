#include "data/league_lists.h"
#include "organize/league_maintenance.h"
#include "shell/main_screen.h"
#include "shell/menu_bar.h"
#include "shell/messages.h"
#include "shell/screen_toolkit.h"

namespace {

// Zeroing writes every team and roster of the league; a record number outside the pools would
// make it write past them. Returns the reason to refuse, none when every number fits.
ListFault BadRecordNumbers(Organizer& app, const LeagueRecord& league) {
    for (int t = 1; t <= TeamCount(league); ++t)
        if (!IsTeamRecordNo(league.teamRecord[static_cast<std::size_t>(t)])) return ListFault::badTeamRecord;
    for (int t = 1; t <= TeamCount(league); ++t) {
        TeamArrays team;
        LoadTeam(app.files, DataPath(app), team, league.teamRecord[static_cast<std::size_t>(t)]);
        if (ListFault fault = CheckRosterList(team, app.setup.playerRecordCount); fault != ListFault::none)
            return fault;
    }
    return ListFault::none;
}

}  // namespace

// The league-play figures of every team and rostered player of the current league go back to
// zero for a new season; the actual figures, names and rosters stay. Written team by team.
void ZeroLeague(Organizer& app) {
    PromptOnRow24(app.console, "Are you sure you want to zero out this league?");
    if (MenuBar(app.console, app.config, yesNoMenu) != 1) return;

    const LeagueRecord& league = CurrentLeague(app);
    if (ListFault fault = BadRecordNumbers(app, league); fault != ListFault::none) {
        ShowMessage(app.console, FaultMessage(fault));
        ClearRows(app.console, 24, 25);
        return;
    }
    for (int t = 1; t <= TeamCount(league); ++t) {
        int record = league.teamRecord[static_cast<std::size_t>(t)];
        LoadTeam(app.files, DataPath(app), app.team, record);
        PromptOnRow25(app.console, "Zero Out: " + app.team.teamText[teamText::cityName]);
        // LoadRoster fills only the slots that name a player; starting from empty rows keeps
        // the previous team's players out of this team's roster.
        app.roster = RosterTables{};
        LoadRoster(app.files, DataPath(app), app.roster, app.team);
        ZeroTeamSeason(app.team);
        ZeroRosterSeason(app.roster);
        SaveTeam(app.files, DataPath(app), app.team, record);
        SaveRoster(app.files, DataPath(app), app.roster, app.team);
    }
    ClearRows(app.console, 24, 25);
}
