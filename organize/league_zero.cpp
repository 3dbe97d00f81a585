#include <algorithm>
#include <string_view>

#include "data/codec.h"
#include "organize/league_maintenance.h"
#include "shell/main_screen.h"
#include "shell/menu_bar.h"
#include "shell/messages.h"
#include "shell/screen_toolkit.h"

namespace {

// Zeroing writes every team and roster of the league; a record number outside the pools would
// make it write past them. Returns the reason to refuse, or nothing when every number fits.
std::string_view BadRecordNumbers(Organizer& app, const LeagueRecord& league, int teams) {
    for (int t = 1; t <= teams; ++t) {
        int record = league.teamRecord[static_cast<std::size_t>(t)];
        if (record < 1 || record > teamRecordPool) return "*** ERROR *** League Lists A Bad Team Record";
    }
    for (int t = 1; t <= teams; ++t) {
        TeamArrays team;
        LoadTeam(app.files, DataPath(app), team, league.teamRecord[static_cast<std::size_t>(t)]);
        for (int s = 1; s <= rosterSlots; ++s) {
            long player = ListedRecordNo(team.teamValues[static_cast<std::size_t>(teamValue::rosterBase + s)]);
            if (player > app.setup.playerRecordCount) return "*** ERROR *** Roster Names A Bad Player Record";
        }
    }
    return {};
}

}  // namespace

// The league-play figures of every team and rostered player of the current league go back to
// zero for a new season; the actual figures, names and rosters stay. Written team by team.
void ZeroLeague(Organizer& app) {
    PrintAt(app.console, "Are you sure you want to zero out this league?", 24, 1);
    if (MenuBar(app.console, app.config, yesNoMenu) != 1) return;

    const LeagueRecord& league = CurrentLeague(app);
    const int teams = std::clamp(league.teamCount, 0, maxTeamsPerLeague);
    if (std::string_view refusal = BadRecordNumbers(app, league, teams); !refusal.empty()) {
        ShowMessage(app.console, refusal);
        ClearRows(app.console, 24, 25);
        return;
    }
    for (int t = 1; t <= teams; ++t) {
        int record = league.teamRecord[static_cast<std::size_t>(t)];
        LoadTeam(app.files, DataPath(app), app.team, record);
        ClearRows(app.console, 25, 25);
        PrintAt(app.console, "Zero Out: " + app.team.teamText[1], 25, 1);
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
