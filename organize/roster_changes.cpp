// The Roster menu functions that change the roster: release, position, swap and zero.
#include "organize/roster.h"

#include <string>
#include <utility>

#include "data/codec.h"
#include "data/league_lists.h"
#include "organize/free_agents.h"
#include "organize/roster_questions.h"
#include "shell/menu_bar.h"
#include "shell/messages.h"
#include "shell/pickers.h"
#include "shell/screen_toolkit.h"

namespace {

// Slots count from 1, so slot 1 is the value just after rosterBase. Each holds a player's record
// number as a float, with 0 for an empty slot; the reference lets callers shift and swap entries
// in place.
float& SlotValue(Organizer& app, int slot) {
    return app.team.teamValues[static_cast<std::size_t>(teamValue::rosterBase + slot)];
}

// Reloading after the slots have moved makes row s of app.roster the player of slot s again.
void SaveTeamAndReloadRoster(Organizer& app, const RosterState& roster) {
    SaveTeam(app.files, DataPath(app), app.team, roster.currentTeamRecord);
    LoadRoster(app.files, DataPath(app), app.roster, app.team);
}

}  // namespace

// Nothing is altered until the first question is answered "Yes". The player then joins the free
// agents, loses his roster mark and may lose his league statistics before the rows, and after them
// the team, are saved.
void ReleasePlayer(Organizer& app, RosterState& roster) {
    if (roster.rosterCount <= 0) {
        ShowMessage(app.console, "*** ERROR *** No Players To Release");
        return;
    }
    PromptOnRow25(app.console, "Select a player to be released");
    const int s = PickPlayer(app, roster.rosterCount);
    // A corrupt slot naming no record of the pool cannot become a free agent: the list would
    // offer a player who is not there, and his write would grow the pool.
    const long recordNo = ListedRecordNo(SlotValue(app, s));
    if (!IsPlayerRecordNo(recordNo, app.setup.playerRecordCount)) {
        ShowMessage(app.console, FaultMessage(ListFault::badPlayerRecord));
        ClearRows(app.console, 24, 25);
        return;
    }
    if (AskYesNoOnRow24(app, "Are you sure you want to delete this player?")) {
        PlayerArrays& player = app.roster.rows[static_cast<std::size_t>(s)];
        AddFreeAgent(app, player.text[playerText::firstName], player.text[playerText::lastName],
                     static_cast<int>(recordNo));
        --roster.rosterCount;
        player.values[playerValue::onRoster] = 0.0f;
        OfferLeagueStatsDelete(app, player, "Do You want to delete the player's statistics?");
        // The rows are saved before the slots shift, while row s and slot s still mean the same
        // player.
        SaveRoster(app.files, DataPath(app), app.roster, app.team);
        // Closes the gap so that filled slots stay in front: releasing slot 3 of 5 moves slot 4 to
        // 3 and 5 to 4, and the empty slot 6 into 5. The last slot has no successor and is emptied
        // separately, or a full roster would list its last player twice.
        for (int slot = s; slot < rosterSlots; ++slot) SlotValue(app, slot) = SlotValue(app, slot + 1);
        SlotValue(app, rosterSlots) = 0.0f;
        SaveTeamAndReloadRoster(app, roster);
    }
    ClearRows(app.console, 24, 25);
}

void ChangePosition(Organizer& app, const RosterState& roster) {
    if (roster.rosterCount <= 0) return;
    PromptOnRow25(app.console, "Select player to be changed");
    const int s = PickPlayer(app, roster.rosterCount);
    ClearRows(app.console, 24, 25);
    PromptOnRow24(app.console, "Select player's position(s) choice");
    // The answer counts from 1 and positionList from 0, so choice 1 takes element 0. The slots do
    // not change, so only the players are saved.
    const int choice = MenuBar(app.console, app.config, positionList);
    app.roster.rows[static_cast<std::size_t>(s)].text[playerText::position] =
        std::string(positionList[static_cast<std::size_t>(choice - 1)]);
    SaveRoster(app.files, DataPath(app), app.roster, app.team);
    ClearRows(app.console, 24, 25);
}

// Exchanges only the two record numbers in the team's slots; the players' own data stays as it is.
// Swapping slot 12 with 13 moves both players across the ACTIVE and INACTIVE columns, and picking
// the same slot twice changes nothing.
void SwapPlayers(Organizer& app, const RosterState& roster) {
    if (roster.rosterCount <= 0) {
        ShowMessage(app.console, "*** ERROR *** No Players To Swap");
        return;
    }
    PromptOnRow25(app.console, "Select first player to be swapped");
    const int a = PickPlayer(app, roster.rosterCount);
    PromptOnRow25(app.console, "Select second player to be swapped");
    const int b = PickPlayer(app, roster.rosterCount);
    std::swap(SlotValue(app, a), SlotValue(app, b));
    SaveTeamAndReloadRoster(app, roster);
}

void ZeroTeam(Organizer& app, const RosterState& roster) {
    if (AskYesNoOnRow24(app, "Are you sure you want to zero out this team?")) {
        // Team and roster are read afresh before zeroing, so what is written back is the files'
        // content with the season cleared.
        LoadTeam(app.files, DataPath(app), app.team, roster.currentTeamRecord);
        PromptOnRow25(app.console, "Zero Out: " + app.team.teamText[teamText::cityName]);
        LoadRoster(app.files, DataPath(app), app.roster, app.team);
        ZeroTeamSeason(app.team);
        ZeroRosterSeason(app.roster);
        SaveTeam(app.files, DataPath(app), app.team, roster.currentTeamRecord);
        SaveRoster(app.files, DataPath(app), app.roster, app.team);
    }
    ClearRows(app.console, 24, 25);
}
