/*
 * Lets the user move a highlighted entry through a list with the cursor keys until Return.
 * ChangeLeague moves the current league of the menu state itself down a single column, while
 * PickTeam and PickPlayer hand a layout and a label function to RunPickList and get a position
 * back. Both loops repaint the entry in normal colours after a key and before the move, so that
 * only one entry stands out at a time. Neither loop has a key to cancel with.
 */
#include "shell/pickers.h"

#include <algorithm>

#include "shell/main_screen.h"
#include "shell/messages.h"
#include "shell/screen_toolkit.h"

void ChangeLeague(Organizer& app) {
    Console& console = app.console;
    int count = app.leagues.leagueCount;
    if (count <= 0) {
        ShowMessage(console, "*** ERROR *** No Leagues Exist");
        return;
    }
    DiscardDivisionTables(app.leagues);
    int& current = app.menu.currentLeague;
    // Reads current afresh at each call, so the same call prints the old league before a move and
    // the new one after it.
    auto name = [&]() -> const std::string& { return app.leagues.leagueTable[static_cast<std::size_t>(current)].leagueName; };
    // League k stands on row 7 + k: with 5 leagues, Up from league 1 on row 8 goes to row 12.
    int r = 7 + current;
    SetReverseColors(console, app.config);
    PrintAt(console, name(), r, 21);
    for (;;) {
        Key key = ReadKey(console);
        SetNormalColors(console, app.config);
        PrintAt(console, name(), r, 21);
        if (key == keyReturn) break;
        if (key == keyUp) {
            --current;
            --r;
            if (current <= 0) {
                current = count;
                r = 7 + count;
            }
        } else if (key == keyDown) {
            ++current;
            ++r;
            if (current > count) {
                current = 1;
                r = 8;
            }
        } else {
            Beep(console);
        }
        SetReverseColors(console, app.config);
        PrintAt(console, name(), r, 21);
    }
    SetBoldColors(console, app.config);
    PrintAt(console, name(), r, 21);
    SetNormalColors(console, app.config);
    ShowLeagueSummary(app);
}

namespace {

// Both pick lists are two columns of entries: teams 15 to a column from row 8 at columns 35 and
// 49, players 12 to a column from row 6 at columns 24 and 42.
struct PickLayout {
    int perColumn;
    int firstRow;
    int leftColumn;
    int rightColumn;
};

// The position s, the row r and the column c must move together, as no step works r and c out from
// s again. n must lie in 1..2 * perColumn: there is no third column to go on to.
template <typename LabelOf>
int RunPickList(Organizer& app, const PickLayout& layout, int n, LabelOf label) {
    Console& console = app.console;
    const int per = layout.perColumn;
    int s = 1, c = layout.leftColumn, r = layout.firstRow;
    SetReverseColors(console, app.config);
    PrintAt(console, label(s), r, c);
    for (;;) {
        Key key = ReadKey(console);
        SetNormalColors(console, app.config);
        PrintAt(console, label(s), r, c);
        if (key == keyReturn) break;
        if (key == keyUp) {
            --s;
            --r;
            if (s <= 0) {
                s = n;
                // With 20 teams, Up from team 1 goes to the right column at row 20 - 15 + 8 - 1 =
                // 12; with 10 teams, to the left column at row 17.
                if (n > per) {
                    c = layout.rightColumn;
                    r = n - per + layout.firstRow - 1;
                } else {
                    c = layout.leftColumn;
                    r = n + layout.firstRow - 1;
                }
            } else if (s == per) {
                r = layout.firstRow + per - 1;
                c = layout.leftColumn;
            }
        } else if (key == keyDown) {
            ++s;
            ++r;
            if (s > n) {
                s = 1;
                r = layout.firstRow;
                c = layout.leftColumn;
            } else if (s == per + 1) {
                r = layout.firstRow;
                c = layout.rightColumn;
            }
        } else if (key == keyLeft && s > per) {
            s -= per;
            c = layout.leftColumn;
        } else if (key == keyRight && s <= per && s + per <= n) {
            // The row stays, as s moves by a whole column. With 20 teams, Right takes team 5 to
            // team 20, but beeps on team 6, which has no entry beside it.
            s += per;
            c = layout.rightColumn;
        } else {
            Beep(console);
        }
        SetReverseColors(console, app.config);
        PrintAt(console, label(s), r, c);
    }
    SetNormalColors(console, app.config);
    PrintAt(console, label(s), r, c);
    return s;
}

constexpr PickLayout teamLayout{15, 8, 35, 49};
constexpr PickLayout playerLayout{12, 6, 24, 42};

}  // namespace

int PickTeam(Organizer& app) {
    const int n = std::max(CurrentTeamCount(app), 1);
    return RunPickList(app, teamLayout, n,
                       [&](int s) -> const std::string& { return app.leagues.teamCityList[static_cast<std::size_t>(s)]; });
}

std::string PlayerPickLabel(const PlayerArrays& player) {
    const std::string& first = player.text[playerText::firstName];
    // An empty first name gives a blank initial, so the last name still starts at the third
    // character.
    return std::string(1, first.empty() ? ' ' : first[0]) + " " + player.text[playerText::lastName];
}

int PickPlayer(Organizer& app, int rosterCount) {
    // Kept within 1..rosterSlots, so that the cursor cannot leave the roster's slots.
    const int n = std::clamp(rosterCount, 1, rosterSlots);
    return RunPickList(app, playerLayout, n,
                       [&](int s) { return PlayerPickLabel(app.roster.rows[static_cast<std::size_t>(s)]); });
}
