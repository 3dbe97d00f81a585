// The Info menu of the roster: statistics, the ratings of all players, one player's profile.
#include "organize/roster.h"

#include <cmath>
#include <string>

#include "organize/player_profile.h"
#include "reports/stat_blocks.h"
#include "reports/statistics_sheet.h"
#include "shell/messages.h"
#include "shell/screen_toolkit.h"

// Loads the team and its players again and then shows two sheets from that one load, the actual
// statistics first and the league statistics second. The two calls differ in title, block offset
// and the final flag.
void ShowRosterStats(Organizer& app, const RosterState& roster) {
    if (roster.rosterCount <= 0) {
        ShowMessage(app.console, "*** NOTICE *** No Players For Statistics Display");
        return;
    }
    // The sheets find the end of the roster by a blank last name.
    for (int s = 1; s <= rosterSlots; ++s) app.roster.rows[static_cast<std::size_t>(s)].text[playerText::lastName].clear();
    LoadTeam(app.files, DataPath(app), app.team, roster.currentTeamRecord);
    LoadRoster(app.files, DataPath(app), app.roster, app.team);
    ShowStatisticsSheet(app, app.roster, app.team, actualStatsTitle, actualBlockOffset, false);
    ShowStatisticsSheet(app, app.roster, app.team, leagueStatsTitle, leagueBlockOffset, true);
}

namespace {

// "A" for an available player, "I" and the games he is still out otherwise.
std::string InjuryText(float injuryGames) {
    // Zero is the one value that means available. Otherwise lround gives a whole number, so 12.0
    // prints as "I12" and not with the decimals std::to_string would give a float.
    if (injuryGames == 0.0f) return "A";
    return "I" + std::to_string(std::lround(injuryGames));
}

// The columns match the headings that ShowRosterRatings prints, so the two must be changed
// together. The name starts at column 7 and the position at 21; the initial and its period take
// two of those 14 columns, which leaves 12 for the last name.
void ShowRatingsRow(Organizer& app, const PlayerArrays& player, int row) {
    Console& c = app.console;
    const auto& t = player.text;
    PrintAt(c, InjuryText(player.values[playerValue::injuryGames]), row, 1);
    PrintAt(c, FirstInitial(t[playerText::firstName]) + "." + t[playerText::lastName], row, 7);
    PrintAt(c, t[playerText::position], row, 21);
    PrintAt(c, t[playerText::fgRating], row, 27);
    PrintAt(c, t[playerText::threePtRating], row, 31);
    PrintAt(c, t[playerText::ftRating], row, 35);
    PrintAt(c, t[playerText::offRebRating], row, 39);
    PrintAt(c, t[playerText::defRebRating], row, 43);
    PrintAt(c, t[playerText::totRebRating], row, 47);
    PrintAt(c, t[playerText::prRating], row, 50);
    PrintAt(c, t[playerText::drRating], row, 53);
    PrintAt(c, t[playerText::bkRating], row, 56);
    // The steal rating is kept as a number and needs turning into a word, while the ratings around
    // it are already text.
    PrintAt(c, StealRatingWord(player.values[playerValue::stealRating]), row, 59);
    PrintAt(c, t[playerText::foulRating], row, 63);
    PrintAt(c, t[playerText::duraRating], row, 68);
    PrintAt(c, t[playerText::staRating], row, 73);
}

}  // namespace

// Shows the rows already in app.roster without reading the files again.
void ShowRosterRatings(Organizer& app, const RosterState& roster) {
    Console& c = app.console;
    ClearScreen(c);
    PrintAt(c, "------------------ PLAYER DATA -------------------", 1, 26);
    PrintAt(c, "FG  3PT FT  - REBOUND -", 3, 26);
    PrintAt(c, "S     PLAYER        POS  PCT PCT PCT OFF DEF TOT PR", 4, 1);
    PrintAt(c, "DR BK STL FOUL DUR  STA", 4, 53);
    PrintAt(c, app.team.teamText[teamText::cityName], 1, 1);
    PrintAt(c, app.team.teamText[teamText::nickname], 2, 1);
    SetBoldColors(c, app.config);
    // Slot 1 lands on row 5, right under the headings, and slot 19 on row 23, so a full roster
    // fits on one screen.
    for (int p = 1; p <= roster.rosterCount && p <= rosterSlots; ++p)
        ShowRatingsRow(app, app.roster.rows[static_cast<std::size_t>(p)], 4 + p);
    SetNormalColors(c, app.config);
    PressReturnClear(c);
}

// A slot outside 1 to rosterSlots is ignored, which keeps the index below within the player rows.
void ShowPlayerProfile(Organizer& app, int slot) {
    if (slot < 1 || slot > rosterSlots) return;
    ShowProfile(app, app.roster.rows[static_cast<std::size_t>(slot)], "* * *  P L A Y E R   P R O F I L E  * * *",
                20);
}
