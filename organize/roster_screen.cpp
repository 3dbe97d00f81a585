/*
 * Draws the roster screen in two layers: a fixed frame with headings, and the list inside it,
 * which can be redrawn alone after a change. The list takes names from app.roster but decides from
 * the team's slots where each column ends.
 */
#include "organize/roster_screen.h"

#include "organize/player_profile.h"
#include "shell/screen_toolkit.h"

void DrawRosterScreen(Organizer& app) {
    Console& c = app.console;
    ClearScreen(c);
    DrawBox(c, 2, 19, 19, 59);
    PrintAt(c, "ACTIVE            INACTIVE", 4, 24);
    PrintAt(c, "------            --------", 5, 24);
}

namespace {

bool SlotNamesRecord(const Organizer& app, int slot) {
    return app.team.teamValues[static_cast<std::size_t>(teamValue::rosterBase + slot)] != 0.0f;
}

void PrintSlot(Organizer& app, int slot, int row, int col) {
    const PlayerArrays& player = app.roster.rows[static_cast<std::size_t>(slot)];
    PrintAt(app.console, FirstInitial(player.text[playerText::firstName]) + ".", row, col);
    PrintAt(app.console, player.text[playerText::lastName], row, col + 2);
}

}  // namespace

// Slots 1 to 12 down the ACTIVE column from row 6, slots 13 to 19 down the INACTIVE column:
// the places the player pick list uses.
void DrawRosterList(Organizer& app) {
    Console& c = app.console;
    // The cleared block lies inside the frame and below the headings, so both survive.
    ClearBlock(c, 6, 24, 17, 57);
    ClearRows(c, 21, 21);
    for (int s = 1; s <= 12 && SlotNamesRecord(app, s); ++s) PrintSlot(app, s, 5 + s, 24);
    // Slot 13 goes to row 6 and slot 19 to row 12. Each column stops at its own first empty slot.
    for (int s = 13; s <= rosterSlots && SlotNamesRecord(app, s); ++s) PrintSlot(app, s, s - 7, 42);
    PrintAt(c, app.team.teamText[teamText::cityName], 21, 33);
}
