/*
 * Lets the user pick one team of the current league and then runs its menu until the last choice
 * returns. The team and its players are loaded into app.team and app.roster, which the menu's
 * functions share, while RosterState carries the team record number and the player count between
 * them. The team has to be loaded before the roster, because LoadRoster works from app.team.
 * Release, position, swap and zero run as callbacks inside ChangeRoster, which rereads the files
 * when the change was not saved.
 */
#include "organize/roster.h"

#include <functional>

#include "data/league_lists.h"
#include "organize/free_agents.h"
#include "shell/main_screen.h"
#include "shell/menu_bar.h"
#include "shell/messages.h"
#include "shell/one_change.h"
#include "shell/pickers.h"
#include "shell/screen_toolkit.h"

namespace {

void RunInfoMenu(Organizer& app, RosterState& roster) {
    switch (MenuBar(app.console, app.config, infoMenu)) {
        case 1: ShowRosterStats(app, roster); break;
        case 2: ShowRosterRatings(app, roster); break;
        case 3:
            // With no players there is no slot to pick, so the choice does nothing.
            if (roster.rosterCount > 0) {
                PromptOnRow25(app.console, "Select player for profile");
                ShowPlayerProfile(app, PickPlayer(app, roster.rosterCount));
            }
            break;
    }
}

void RedrawRoster(Organizer& app) {
    DrawRosterScreen(app);
    DrawRosterList(app);
}

// A roster change that was not saved (another program held the folder or changed the team
// meanwhile): the screen and the free-agent list show what the files hold again.
void ChangeRoster(Organizer& app, RosterState& roster, const std::function<void()>& change) {
    // By the time a failed save is known, the callback has already altered the team, the rows and
    // perhaps rosterCount, so all three are rebuilt from the files.
    if (SaveAsOneChange(app, change)) return;
    LoadTeam(app.files, DataPath(app), app.team, roster.currentTeamRecord);
    LoadRoster(app.files, DataPath(app), app.roster, app.team);
    roster.rosterCount = RosterCount(app.team);
    // A release calls AddFreeAgent before the outcome is known, so the list in memory can no
    // longer be relied on.
    app.freeAgents.loaded = false;
    RedrawRoster(app);
}

}  // namespace

void RunRosterMenu(Organizer& app) {
    if (CurrentTeamCount(app) <= 0) {
        ShowMessage(app.console, "*** ERROR *** No Teams In This League");
        return;
    }
    for (int s = 1; s <= rosterSlots; ++s) app.roster.rows[static_cast<std::size_t>(s)].text[playerText::lastName].clear();
    RosterState roster;
    // PickTeam answers with a position in the league's list, not a record number: pick 3 means the
    // record held in teamRecord[3].
    roster.currentTeamRecord = CurrentLeague(app).teamRecord[static_cast<std::size_t>(PickTeam(app))];
    // A league entry outside the pool would have every roster change written to no team.
    if (!IsTeamRecordNo(roster.currentTeamRecord)) {
        ShowMessage(app.console, FaultMessage(ListFault::badTeamRecord));
        return;
    }
    LoadTeam(app.files, DataPath(app), app.team, roster.currentTeamRecord);
    LoadRoster(app.files, DataPath(app), app.roster, app.team);
    roster.rosterCount = RosterCount(app.team);
    RedrawRoster(app);
    for (;;) {
        switch (MenuBar(app.console, app.config, rosterMenu)) {
            case 1:
                ChangeRoster(app, roster, [&] { ReleasePlayer(app, roster); });
                DrawRosterList(app);
                break;
            case 2:
                RunInfoMenu(app, roster);
                RedrawRoster(app);
                break;
            case 3:
                ChangeRoster(app, roster, [&] { ChangePosition(app, roster); });
                DrawRosterList(app);
                break;
            case 4:
                ChangeRoster(app, roster, [&] { SwapPlayers(app, roster); });
                DrawRosterList(app);
                break;
            case 5: ChangeRoster(app, roster, [&] { ZeroTeam(app, roster); }); break;
            case 6:
                RunFreeAgentsMenu(app, roster);
                if (!app.freeAgents.loaded) {   // a signing another program kept out
                    LoadTeam(app.files, DataPath(app), app.team, roster.currentTeamRecord);
                    LoadRoster(app.files, DataPath(app), app.roster, app.team);
                    roster.rosterCount = RosterCount(app.team);
                }
                RedrawRoster(app);
                break;
            case 7: return;
        }
    }
}
