/*
 * Lets the user page through a numbered list of unsigned players, open a profile, or add one
 * player to the team held in memory. The menu loop fills the list if its loaded flag is down, then
 * passes each choice to the matching function. Entries are counted from 1, which leaves 0 free to
 * mean no choice at the number prompt. Signing saves the player and the team before it drops the
 * entry from the list, and a signing that cannot be saved ends the menu and forces a fresh load.
 */
#include "organize/free_agents.h"

#include <string>

#include "organize/player_profile.h"
#include "organize/roster_questions.h"
#include "reports/picture_format.h"
#include "shell/edit_field.h"
#include "shell/menu_bar.h"
#include "shell/messages.h"
#include "shell/one_change.h"
#include "shell/screen_toolkit.h"

namespace {

constexpr int agentsPerPage = 80;
// An offset is one less than the first number on its page, so the last one is 400 - 80 = 320.
constexpr int lastPageOffset = maxFreeAgents - agentsPerPage;   // the page 321 to 400

// The entry number is used directly as the index, with no shift and no range check; callers must
// keep k within the list.
FreeAgentEntry& Entry(Organizer& app, int k) { return app.freeAgents.entries[static_cast<std::size_t>(k)]; }

// The later entries move up and the last one is emptied.
void RemoveEntry(Organizer& app, int k) {
    FreeAgentList& list = app.freeAgents;
    // With k = 3 and five entries, 4 moves to 3 and 5 to 4; slot 5 is then blanked and the count
    // becomes 4. The count must drop last, because both the loop and the blanking use the old
    // value.
    for (int i = k; i < list.freeAgentCount; ++i) Entry(app, i) = Entry(app, i + 1);
    Entry(app, list.freeAgentCount) = FreeAgentEntry{};
    --list.freeAgentCount;
}

}  // namespace

void LoadFreeAgentsWithProgress(Organizer& app) {
    Console& c = app.console;
    LoadFreeAgentList(app.files, DataPath(app), app.setup.playerRecordCount, app.freeAgents,
                      [&c](const std::string& lastName) {
                          // The label is 20 characters long, so the name starts in column 21;
                          // clearing from there removes the tail of a longer name shown before.
                          MoveCursor(c, 25, 21);
                          ClearToLineEnd(c);
                          PrintAt(c, "Loading Free Agent: " + lastName, 25, 1);
                      });
    app.freeAgents.loaded = true;
}

void RunFreeAgentsMenu(Organizer& app, RosterState& roster) {
    if (!app.freeAgents.loaded) LoadFreeAgentsWithProgress(app);
    for (;;) {
        switch (MenuBar(app.console, app.config, freeAgentsMenu)) {
            case 1:
                // Not signed after all: the list is read again when the menu is next opened.
                if (!SaveAsOneChange(app, [&] { SignFreeAgent(app, roster); })) {
                    // The entry may already be gone from the list in memory although the signing
                    // was not kept, so the list can no longer be relied on.
                    app.freeAgents.loaded = false;
                    return;
                }
                break;
            case 2: ShowFreeAgentStats(app); break;
            case 3: BrowseFreeAgents(app); break;
            case 4: return;
        }
    }
}

// The list is not extended beyond its 400 entries: the player is a free agent in the player
// file all the same, and the next load of the list in a later Team-menu visit may offer him.
void AddFreeAgent(Organizer& app, const std::string& firstName, const std::string& lastName, int recordNo) {
    FreeAgentList& list = app.freeAgents;
    // A count of 399 still lets the player in as entry 400. A negative count is refused too, since
    // it would lead to an index outside the list.
    if (list.freeAgentCount < 0 || list.freeAgentCount >= maxFreeAgents) return;
    ++list.freeAgentCount;
    Entry(app, list.freeAgentCount) = FreeAgentEntry{firstName, lastName, recordNo};
}

int AskFreeAgentNumber(Organizer& app) {
    Console& c = app.console;
    const int count = app.freeAgents.freeAgentCount;
    for (;;) {
        MoveCursor(c, 25, 43);
        ClearToLineEnd(c);
        PrintAt(c, "Enter a free agent number from 0 to " + std::to_string(count) + ": ", 25, 1);
        const std::string text = EditField(c, FieldMode::number, 3, 25, 43);
        // Pressing Return on an empty field means 0; the test comes first because std::stoi throws
        // on empty text.
        const int k = text.empty() ? 0 : std::stoi(text);
        if (k >= 0 && k <= count) return k;
    }
}

void ShowFreeAgentPage(Organizer& app) {
    Console& c = app.console;
    const FreeAgentList& list = app.freeAgents;
    ClearScreen(c);
    PrintAt(c, "* * *   F R E E   A G E N T S   * * *", 1, 21);
    for (int i = 1; i <= agentsPerPage; ++i) {
        const int n = list.pageOffset + i;
        // Four columns of 20 fill the page. For i = 45 the group is 44 / 20 + 1 = 3, which gives
        // column 20 * 3 - 19 = 41 and row 3 + 44 % 20 = 7.
        const int group = (i - 1) / 20 + 1;
        std::string line = Picture(n, "###  ");
        // Numbers past the end of the list are still printed, but without a name. The second test
        // keeps the index inside the table even if the count is too large.
        if (n <= list.freeAgentCount && n <= maxFreeAgents) {
            const FreeAgentEntry& entry = list.entries[static_cast<std::size_t>(n)];
            line += FirstInitial(entry.firstName) + " " + entry.lastName;
        }
        PrintAt(c, line, 3 + (i - 1) % 20, 20 * group - 19);
    }
}

// The pages cycle through entries 1 to 400 whatever the count.
void BrowseFreeAgents(Organizer& app) {
    if (app.freeAgents.freeAgentCount <= 0) {
        ShowMessage(app.console, "*** NOTICE *** No Free Agents");
        return;
    }
    // This refers to the shared offset that ShowFreeAgentPage reads, so changing it here is enough
    // to turn the page.
    int& offset = app.freeAgents.pageOffset;
    offset = 0;
    ShowFreeAgentPage(app);
    for (;;) {
        switch (MenuBar(app.console, app.config, browseMenu)) {
            // Forward steps give 0, 80, 160, 240, 320 and then 0 again; backward from 0 goes to
            // 320.
            case 1: offset = offset >= lastPageOffset ? 0 : offset + agentsPerPage; break;
            case 2: offset = offset <= 0 ? lastPageOffset : offset - agentsPerPage; break;
            case 3: return;
        }
        ShowFreeAgentPage(app);
    }
}

void ShowFreeAgentStats(Organizer& app) {
    if (app.freeAgents.freeAgentCount <= 0) {
        ShowMessage(app.console, "*** NOTICE *** No Free Agents Found");
        return;
    }
    const int k = AskFreeAgentNumber(app);
    if (k == 0) return;
    LoadPlayer(app.files, DataPath(app), app.playerBuffer, Entry(app, k).recordNo);
    ShowProfile(app, app.playerBuffer, "* * *  F R E E   A G E N T   P R O F I L E  * * *", 16);
    // The profile cleared the screen, so the list page is drawn again at the offset last used for
    // browsing.
    ShowFreeAgentPage(app);
}

void SignFreeAgent(Organizer& app, RosterState& roster) {
    const int count = app.freeAgents.freeAgentCount;
    if (roster.rosterCount >= rosterSlots || count <= 0) {
        ShowMessage(app.console, count > 0 ? "*** ERROR *** This Team Is Full" : "*** NOTICE *** No Free Agents Found");
        return;
    }
    const int k = AskFreeAgentNumber(app);
    if (k == 0) return;
    const int recordNo = Entry(app, k).recordNo;
    ++roster.rosterCount;
    PlayerArrays& player = app.playerBuffer;
    LoadPlayer(app.files, DataPath(app), player, recordNo);
    player.values[playerValue::onRoster] = 1.0f;
    OfferLeagueStatsDelete(app, player, "Player has league statistics, delete them?");
    ClearRows(app.console, 24, 25);
    PrintAt(app.console, "Adding player to team", 25, 1);
    // Saving after the question writes the record once, with the roster flag and any change the
    // question left in the buffer.
    SavePlayer(app.files, DataPath(app), player, recordNo);
    // The count was already raised, so this is the first slot after the old roster: with 7 players
    // before, the number goes to rosterBase + 8.
    app.team.teamValues[static_cast<std::size_t>(teamValue::rosterBase + roster.rosterCount)] =
        static_cast<float>(recordNo);
    SaveTeam(app.files, DataPath(app), app.team, roster.currentTeamRecord);
    // The roster is loaded again only now, because LoadRoster works from the record numbers in the
    // team values.
    LoadRoster(app.files, DataPath(app), app.roster, app.team);
    RemoveEntry(app, k);
    DrawRosterScreen(app);
    DrawRosterList(app);
}
