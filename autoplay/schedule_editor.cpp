/*
 * Changes the list of scheduled games in memory for the AutoPlay menu. The games in use fill slots
 * 1 to scheduledGameCount without a gap: adding takes the slot after the last one, and deleting
 * moves the later slots down. Adding a game collects teams and options, then shows the players-out
 * screen once for the visitors and once for the home team. Both rounds load their team into
 * app.team and app.roster, replacing what was there.
 */
#include "autoplay/schedule_editor.h"

#include <algorithm>

#include "autoplay/players_out.h"
#include "reports/picture_format.h"
#include "shell/main_screen.h"
#include "shell/menu_bar.h"
#include "shell/menu_tables.h"
#include "shell/messages.h"
#include "shell/pickers.h"
#include "shell/screen_toolkit.h"

namespace {

constexpr Key keyF3{true, 61};
constexpr Key keyF5{true, 63};
constexpr Key keyF10{true, 68};

// Slots run from 1 to 15, and the number is not checked here.
ScheduledGame& Slot(AutoPlaySchedule& schedule, int s) { return schedule.scheduledGames[static_cast<std::size_t>(s)]; }

// The team record at a picked position of the current league.
int PickedTeamRecord(Organizer& app, std::string_view prompt) {
    // The row is cleared first because a new prompt may be shorter than the old text: "Select Home
    // Team:" has 17 characters, "Select Visiting Team:" has 21.
    MoveCursor(app.console, 25, 1);
    ClearToLineEnd(app.console);
    PrintAt(app.console, prompt, 25, 1);
    int position = PickTeam(app);
    // The pick is a position within the league. The schedule stores the record number found there,
    // which does not depend on the current league.
    return CurrentLeague(app).teamRecord[static_cast<std::size_t>(position)];
}

// Refers to one side of a ScheduledGame, so that ChooseOutPlayers serves visitors and home team
// alike. The game must outlive it.
struct OutPlayers {
    std::string& abbreviation;
    std::array<int, maxPlayersOut + 1>& slots;
    std::array<std::string, maxPlayersOut + 1>& names;
};

// Loads the team and its roster, lets the user keep players out, and fills the game's out
// positions in roster order.
void ChooseOutPlayers(Organizer& app, int teamRecord, OutPlayers out) {
    // The team comes first, since both the roster count and the roster itself are read by way of
    // app.team.
    LoadTeam(app.files, DataPath(app), app.team, teamRecord);
    out.abbreviation = app.team.teamText[teamText::cityAbbreviation];
    // Only the active slots can play, and they are filled from slot 1 on.
    int n = std::min(RosterCount(app.team), maxOutRosterSlot);
    // Emptied first so that no row of the previously loaded team is carried over.
    app.roster = RosterTables{};
    LoadRoster(app.files, DataPath(app), app.roster, app.team);
    PlayerStatusTable playerStatus{};
    SelectPlayersOut(app, playerStatus, n);
    int k = 1;
    // With players 2 and 7 out, slots 1 and 2 receive 2 and 7, while slot 3 keeps the 0 and blank
    // name of a cleared game. The limit on k guards the three places.
    for (int i = 1; i <= n && k <= maxPlayersOut; ++i) {
        if (playerStatus[static_cast<std::size_t>(i)] != statusOut) continue;
        out.slots[static_cast<std::size_t>(k)] = i;
        out.names[static_cast<std::size_t>(k)] = app.roster.rows[static_cast<std::size_t>(i)].text[playerText::lastName];
        ++k;
    }
}

// Repaints just the number in column 1; the row has to match ShowSchedule, which puts game 1 on
// row 6.
void DrawGameNumber(Organizer& app, int s, bool selected) {
    if (selected) SetReverseColors(app.console, app.config);
    else SetNormalColors(app.console, app.config);
    PrintAt(app.console, Picture(s, "## "), 5 + s, 1);
}

// Up or F3 and Down or F5 move through the games, wrapping at both ends; Return or F10 chooses.
int SelectScheduledGame(Organizer& app, int count) {
    // Needs at least one game, which DeleteScheduledGame checks before calling.
    int s = 1;
    DrawGameNumber(app, s, true);
    for (;;) {
        Key key = ReadKey(app.console);
        DrawGameNumber(app, s, false);
        if (key == keyUp || key == keyF3) {
            s = s == 1 ? count : s - 1;
        } else if (key == keyDown || key == keyF5) {
            s = s == count ? 1 : s + 1;
        } else if (key == keyReturn || key == keyF10) {
            // The chosen number stays reversed while the user is asked to confirm.
            DrawGameNumber(app, s, true);
            return s;
        } else {
            Beep(app.console);
        }
        DrawGameNumber(app, s, true);
    }
}

}  // namespace

void EraseSchedule(Organizer& app, AutoPlaySchedule& schedule) {
    if (MenuBar(app.console, app.config, scheduleEraseConfirmation) == 1) ClearSchedule(schedule);
}

void AddScheduledGame(Organizer& app, AutoPlaySchedule& schedule) {
    // Tested before anything is asked, so the user does not pick teams for a game that has no
    // slot.
    if (schedule.scheduledGameCount >= maxScheduledGames) {
        ShowMessage(app.console, "*** NOTICE *** AUTO.SKD Contains 15 Games");
        return;
    }
    int visitor = PickedTeamRecord(app, "Select Visiting Team:");
    int home = 0;
    for (;;) {
        home = PickedTeamRecord(app, "Select Home Team:");
        // The visitors are kept and just the home team is asked for again.
        if (home != visitor) break;
        ShowMessage(app.console, "*** ERROR *** Home Team The Same As Visitors");
    }
    // The last way out: from the next line on the game counts as scheduled.
    if (MenuBar(app.console, app.config, gameContinueConfirmation) == 2) return;

    // The count goes up first and then names the new slot: with 4 games, the new one is number 5.
    int s = ++schedule.scheduledGameCount;
    ScheduledGame& game = Slot(schedule, s);
    // A free slot may still hold a game's figures from the file; none of them belong to this one.
    game = ScheduledGame{};
    game.visitorTeamRecord = visitor;
    game.homeTeamRecord = home;
    // Indexed by the menu choice, which starts at 1, so entry 0 is a filler. The menu order
    // differs from the codes: choice 4 stores statsNothing, which is 0.
    const int statsModes[] = {0, statsUpdate, statsExport, statsBoth, statsNothing};
    game.statsMode = statsModes[MenuBar(app.console, app.config, statisticsDispositionMenu)];
    if (MenuBar(app.console, app.config, hardcopyMenu) == 1) game.hardcopy = 1;

    // The visitors' screen is finished before the home team replaces them in app.team and
    // app.roster.
    ChooseOutPlayers(app, visitor, {game.visitorAbbreviation, game.visitorOutSlots, game.visitorOutNames});
    ChooseOutPlayers(app, home, {game.homeAbbreviation, game.homeOutSlots, game.homeOutNames});
}

void DeleteScheduledGame(Organizer& app, AutoPlaySchedule& schedule) {
    if (schedule.scheduledGameCount == 0) {
        ShowMessage(app.console, "*** NOTICE *** No AutoLoad Games Scheduled");
        return;
    }
    // Drawn first because SelectScheduledGame repaints the game numbers and nothing else.
    ShowSchedule(app, schedule);
    PrintAt(app.console, "Select a game to be deleted:", 25, 1);
    int s = SelectScheduledGame(app, schedule.scheduledGameCount);
    SetNormalColors(app.console, app.config);
    PromptOnRow24(app.console, "Are you sure you want to delete this game?");
    if (MenuBar(app.console, app.config, yesNoMenu) != 1) return;
    --schedule.scheduledGameCount;
    // Deleting game 2 of 4 moves slot 3 to 2 and slot 4 to 3. The loop runs through the free slots
    // too, so their contents keep their order, and it stops at 14 because it reads slot k + 1.
    for (int k = s; k < maxScheduledGames; ++k) Slot(schedule, k) = Slot(schedule, k + 1);
    // After the move, slot 15 still holds what was copied to slot 14, so it is cleared.
    Slot(schedule, maxScheduledGames) = ScheduledGame{};
}
