/*
 * Shows one team's players on a full screen and lets the user switch them between playing and kept
 * out. SelectPlayersOut first gives each row a fresh status from the roster, draws the list and
 * then runs the menu. A "Change" hands over to ChangeOnePlayer, which edits the caller's status
 * table directly and returns +1 or -1 for the running count. That count decides whether "Done" is
 * accepted, so it has to agree with the number of out entries in the table.
 */
#include "autoplay/players_out.h"

#include <string>

#include "reports/picture_format.h"
#include "shell/menu_bar.h"
#include "shell/menu_tables.h"
#include "shell/messages.h"
#include "shell/screen_toolkit.h"

namespace {

// ChangeOnePlayer takes F3 as Up, F5 as Down and F10 as Return.
constexpr Key keyF3{true, 61};
constexpr Key keyF5{true, 63};
constexpr Key keyF10{true, 68};

const PlayerArrays& Player(const Organizer& app, int i) { return app.roster.rows[static_cast<std::size_t>(i)]; }

// The reference leads into the caller's table, so assigning to it changes the result. The index is
// not checked and must stay within 1..12.
char& StatusOf(PlayerStatusTable& playerStatus, int i) { return playerStatus[static_cast<std::size_t>(i)]; }

// The test for an empty text comes first, as it has no first letter to compare. Accented capitals
// do not count.
bool StartsWithCapital(const std::string& text) { return !text.empty() && text[0] >= 'A' && text[0] <= 'Z'; }

std::string NameText(const PlayerArrays& p) { return p.text[playerText::firstName] + " " + p.text[playerText::lastName]; }

// Player 1 stands on row 6, just under the rule on row 5, and player 12 on row 17.
int RowOf(int i) { return 5 + i; }

void DrawHeading(Organizer& app) {
    Console& console = app.console;
    float leagueGames = app.team.teamValues[teamValue::leagueWinLoss + 3] + app.team.teamValues[teamValue::leagueWinLoss + 6];
    PrintAt(console, app.team.teamText[teamText::cityName], 1, 1);
    PrintAt(console, Picture(leagueGames, "## League Games Played"), 1, 57);
    // Starting at column 15 puts POS over column 38, where DrawPlayerRow prints the position.
    // Headings and row columns have to be moved together.
    PrintAt(console, "       NAME            POS  ACTUAL  LEAGUE  STATUS", 4, 15);
    PrintAt(console, std::string(50, '\xC4'), 5, 15);
}

// Prints in whatever colors are set, so the caller chooses them first.
void DrawPlayerRow(Organizer& app, const PlayerStatusTable& playerStatus, int i) {
    Console& console = app.console;
    const PlayerArrays& p = Player(app, i);
    int row = RowOf(i);
    PrintAt(console, NameText(p), row, 15);
    PrintAt(console, p.text[playerText::position], row, 38);
    PrintAt(console, Picture(p.values[playerValue::actualBase + statPos::games], "##"), row, 45);
    PrintAt(console, Picture(p.values[playerValue::leagueBase + statPos::games], "##"), row, 53);
    PrintAt(console, std::string(1, playerStatus[static_cast<std::size_t>(i)]), row, 61);
}

// The cursor row: its name reversed, its status bold.
void DrawCursor(Organizer& app, const PlayerStatusTable& playerStatus, int i, bool reversed) {
    Console& console = app.console;
    if (reversed) SetReverseColors(console, app.config);
    else SetBoldColors(console, app.config);
    PrintAt(console, NameText(Player(app, i)), RowOf(i), 15);
    // Set again so that a reversed name does not make the status reversed too.
    SetBoldColors(console, app.config);
    PrintAt(console, std::string(1, playerStatus[static_cast<std::size_t>(i)]), RowOf(i), 61);
}

// One "Change" round: moves the cursor until one player's status changes. Returns the change in
// the number of players out.
int ChangeOnePlayer(Organizer& app, PlayerStatusTable& playerStatus, int n) {
    Console& console = app.console;
    // With nobody on the list there is no player to move to.
    if (n < 1) {
        Beep(console);
        return 0;
    }
    // The position is not kept between rounds: a new "Change" starts at the first player again.
    int i = 1;
    DrawCursor(app, playerStatus, i, true);
    for (;;) {
        Key key = ReadKey(console);
        // The highlight is taken off before the key can move i, or the old row would stay
        // reversed.
        DrawCursor(app, playerStatus, i, false);
        int change = 0;
        bool changed = false;
        // F10 is an extended key as well, so it is let past here to reach the Return branch below.
        if (key.extended && key != keyF10) {
            if (key == keyUp || key == keyF3) {
                // With 12 players, Up on player 1 goes to 12, and Down on 12 goes back to 1.
                i = i == 1 ? n : i - 1;
            } else if (key == keyDown || key == keyF5) {
                i = i == n ? 1 : i + 1;
            } else {
                Beep(console);
            }
        } else if (key == keyReturn || key == keyF10) {
            // A reference, so the new status is already in the table when the cursor is redrawn
            // below.
            char& status = StatusOf(playerStatus, i);
            // An injured player cannot be switched, so the round goes on until another player is
            // chosen.
            if (status == statusInjured) {
                Beep(console);
            } else if (status == statusActive) {
                status = statusOut;
                change = 1;
                changed = true;
            } else {
                status = statusActive;
                change = -1;
                changed = true;
            }
        } else {
            Beep(console);
        }
        DrawCursor(app, playerStatus, i, true);
        if (changed) {
            // Redrawing the whole row in bold removes the cursor before control returns to the
            // menu.
            SetBoldColors(console, app.config);
            DrawPlayerRow(app, playerStatus, i);
            SetNormalColors(console, app.config);
            return change;
        }
    }
}

}  // namespace

void SelectPlayersOut(Organizer& app, PlayerStatusTable& playerStatus, int n) {
    Console& console = app.console;
    ClearScreen(console);
    for (int i = 1; i <= n; ++i) {
        const PlayerArrays& p = Player(app, i);
        // A name that does not start with a capital gets no status of its own elsewhere; here
        // such a player simply plays.
        if (StartsWithCapital(p.text[playerText::lastName]) && p.values[playerValue::injuryGames] > 0) {
            StatusOf(playerStatus, i) = statusInjured;
        } else {
            StatusOf(playerStatus, i) = statusActive;
        }
    }
    // Zero is right here because the loop above has left no player marked out. From now on the
    // count follows the changes and is not taken from the table again.
    int outCount = 0;
    DrawHeading(app);
    SetBoldColors(console, app.config);
    for (int i = 1; i <= n; ++i) DrawPlayerRow(app, playerStatus, i);
    SetNormalColors(console, app.config);
    for (;;) {
        int choice = MenuBar(console, app.config, playersOutMenu);
        if (choice == 1) {
            outCount += ChangeOnePlayer(app, playerStatus, n);
            SetNormalColors(console, app.config);
            continue;
        }
        // A fourth player may be marked out while choosing. The limit is tested at "Done", which
        // sends the user back to the menu until one of them is switched to active.
        if (outCount > maxPlayersOut) {
            ShowMessage(console, "*** ERROR *** Maximum players out: 3");
            continue;
        }
        return;
    }
}
