#include "organize/league_editor.h"

#include <charconv>
#include <string>

#include "data/league_lists.h"
#include "platform/ascii_case.h"
#include "shell/edit_field.h"
#include "shell/screen_toolkit.h"

namespace {

constexpr int markerColumn = 54;
constexpr int fieldColumn = 55;

constexpr int nameRow = 6;
constexpr int seasonRow = 7;
constexpr int quarterRow = 8;
constexpr int injuryRow = 9;
constexpr int threePointRow = 10;
constexpr int foulRow = 11;

// A number field holds at most two digits; nothing typed counts as 0, which no range accepts.
int FieldNumber(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Re-prompts a two-digit field until its number lies in low..high; the two blanks after the
// marker wipe the digits of a refused attempt.
int EnterNumber(Organizer& app, int row, int low, int high) {
    int value = 0;
    do {
        PrintAt(app.console, ">  ", row, markerColumn);
        value = FieldNumber(EditField(app.console, FieldMode::number, 2, row, fieldColumn));
    } while (value < low || value > high);
    PrintAt(app.console, " ", row, markerColumn);
    return value;
}

// Re-prompts a one-letter field until its upper-cased letter is one of accepted.
std::string EnterLetter(Organizer& app, int row, std::string_view accepted) {
    std::string letter;
    do {
        PrintAt(app.console, "> ", row, markerColumn);
        letter = UpperAscii(EditField(app.console, FieldMode::text, 1, row, fieldColumn));
    } while (letter.size() != 1 || accepted.find(letter[0]) == std::string_view::npos);
    PrintAt(app.console, " ", row, markerColumn);
    return letter;
}

}  // namespace

void DrawLeagueEditorScreen(Organizer& app) {
    Console& console = app.console;
    ClearScreen(console);
    DrawBox(console, 3, 10, 14, 70);
    PrintAt(console, "League Name ..........................  ", nameRow, 15);
    PrintAt(console, "Season Length (1-84) .................  ", seasonRow, 15);
    PrintAt(console, "Quarter Length (1-12) ................  ", quarterRow, 15);
    PrintAt(console, "Injury Type ([A]ctual/[R]andom/[N]one)  ", injuryRow, 15);
    PrintAt(console, "3-Point Shot (Y - Yes  N - No) .......  ", threePointRow, 15);
    PrintAt(console, "Intentional Foul (Y - Yes  N - No) ...  ", foulRow, 15);
}

// Every field starts empty: an old value is never offered, so "Options" re-enters all six.
void EditLeagueValues(Organizer& app, int slot) {
    if (!IsLeagueSlot(slot)) return;
    LeagueRecord& league = app.leagues.leagueTable[static_cast<std::size_t>(slot)];

    PrintAt(app.console, ">", nameRow, markerColumn);
    league.leagueName = EditField(app.console, FieldMode::textAndDigits, 11, nameRow, fieldColumn);
    PrintAt(app.console, " ", nameRow, markerColumn);

    league.seasonLength = EnterNumber(app, seasonRow, 1, 84);
    league.quarterLength = EnterNumber(app, quarterRow, 1, 12);
    league.injuryType = EnterLetter(app, injuryRow, "ARN");
    league.threePointShot = EnterLetter(app, threePointRow, "YN");
    league.intentionalFoul = EnterLetter(app, foulRow, "YN");
}
