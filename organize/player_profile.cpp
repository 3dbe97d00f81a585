/*
 * Draws a one-screen player profile in three bands: ratings on row 7, season totals on row 12, and
 * percentages and averages on row 17. ShowProfile clears the screen and prints the title and first
 * headings, then calls one function for each band and ends with PressReturnClear. The two lower
 * bands read the actual statistics block and show dashes for certain figures that were not
 * recorded. Values there are printed one after another from a single starting column, so the width
 * of each picture decides where the next value lands.
 */
#include "organize/player_profile.h"

#include "reports/picture_format.h"
#include "shell/messages.h"
#include "shell/screen_toolkit.h"

// The result is one character long even for an empty name, where a blank stands in, so text
// printed after it keeps its column.
std::string FirstInitial(const std::string& firstName) {
    return std::string(1, firstName.empty() ? ' ' : firstName[0]);
}

namespace {

// A figure of the actual statistics block.
float Actual(const PlayerArrays& player, int position) {
    // Positions count from the start of the actual block, not from the start of the value table;
    // the caller must pass one that lies within the block.
    return player.values[static_cast<std::size_t>(playerValue::actualBase + position)];
}

// An actual figure below 0 was not recorded that season: dashes take its place.
std::string FigureOrDashes(const PlayerArrays& player, int position, float recorded, std::string_view picture,
                           std::string_view dashes) {
    // The figure tested may differ from the figure printed, which lets one total decide for
    // related values. Zero counts as recorded and is printed as a number.
    if (recorded < 0.0f) return std::string(dashes);
    return Picture(Actual(player, position), picture);
}

void ShowRatingsLine(Organizer& app, const PlayerArrays& player) {
    Console& c = app.console;
    const auto& t = player.text;
    SetBoldColors(c, app.config);
    PrintAt(c, FirstInitial(t[playerText::firstName]) + "." + t[playerText::lastName], 7, 8);
    PrintAt(c, t[playerText::position], 7, 22);
    PrintAt(c, t[playerText::fgRating], 7, 28);
    PrintAt(c, t[playerText::threePtRating], 7, 32);
    PrintAt(c, t[playerText::ftRating], 7, 36);
    PrintAt(c, t[playerText::offRebRating], 7, 40);
    PrintAt(c, t[playerText::defRebRating], 7, 44);
    PrintAt(c, t[playerText::totRebRating], 7, 48);
    PrintAt(c, t[playerText::prRating], 7, 51);
    PrintAt(c, t[playerText::drRating], 7, 54);
    PrintAt(c, t[playerText::bkRating], 7, 57);
    // The steal rating is stored as a number among the values, unlike the other ratings on this
    // line, which are ready-made text, so it is turned into a word first.
    PrintAt(c, StealRatingWord(player.values[playerValue::stealRating]), 7, 60);
    PrintAt(c, t[playerText::foulRating], 7, 64);
    PrintAt(c, t[playerText::duraRating], 7, 69);
    PrintAt(c, t[playerText::staRating], 7, 74);
}

void ShowTotalsLine(Organizer& app, const PlayerArrays& p) {
    Console& c = app.console;
    const float steals = Actual(p, statPos::steals);
    const float turnovers = Actual(p, statPos::turnovers);
    const float blocks = Actual(p, statPos::blocks);
    SetNormalColors(c, app.config);
    PrintAt(c, "-FIELD-   -3PT-", 10, 17);
    PrintAt(c, "GM  MIN  FGM  FGA FGM FGA  FTM  FTA  REB  AST PFS STL", 11, 8);
    PrintAt(c, "TO BLK  PTS", 11, 63);
    SetBoldColors(c, app.config);
    // Only this first value is given a position; the later ones follow at the cursor. Games take
    // three characters from column 8, so minutes start in column 11. Changing a picture's width
    // shifts every value after it away from its heading.
    PrintAt(c, Picture(Actual(p, statPos::games), "## "), 12, 8);
    Print(c, Picture(Actual(p, statPos::minutes), "#### "));
    Print(c, Picture(Actual(p, statPos::fieldGoalsMade), "#### "));
    Print(c, Picture(Actual(p, statPos::fieldGoalsAttempted), "#### "));
    Print(c, Picture(Actual(p, statPos::threePointersMade), "### "));
    Print(c, Picture(Actual(p, statPos::threePointersAttempted), "### "));
    Print(c, Picture(Actual(p, statPos::freeThrowsMade), "#### "));
    Print(c, Picture(Actual(p, statPos::freeThrowsAttempted), "#### "));
    Print(c, Picture(Actual(p, statPos::totalRebounds), "#### "));
    Print(c, Picture(Actual(p, statPos::assists), "#### "));
    Print(c, Picture(Actual(p, statPos::personalFouls), "### "));
    // The dashes are as wide as the picture, trailing blank included, so turnovers start in column
    // 62 whether or not steals were recorded.
    Print(c, FigureOrDashes(p, statPos::steals, steals, "### ", "--- "));
    Print(c, FigureOrDashes(p, statPos::turnovers, turnovers, "### ", "--- "));
    Print(c, FigureOrDashes(p, statPos::blocks, blocks, "### ", "--- "));
    Print(c, Picture(Actual(p, statPos::points), "#### "));
}

void ShowPercentagesLine(Organizer& app, const PlayerArrays& p) {
    Console& c = app.console;
    // Defensive rebounds were only recorded in the seasons that recorded offensive ones.
    const float offensive = Actual(p, statPos::offensiveRebounds);
    const float steals = Actual(p, statPos::steals);
    const float blocks = Actual(p, statPos::blocks);
    SetNormalColors(c, app.config);
    PrintAt(c, "FG    3PT   FT   - REBOUND -   -REBOUND AVG- AST  STL", 15, 8);
    PrintAt(c, "BLK  -SCORE-", 15, 63);
    PrintAt(c, "PCT.  PCT.  PCT. OFF DEF  TOT  OFF  DEF  TOT AVG.", 16, 8);
    PrintAt(c, "AVG. AVG. AVG. HI", 16, 58);
    SetBoldColors(c, app.config);
    PrintAt(c, Picture(Actual(p, statPos::fieldGoalPct), "#.### "), 17, 7);
    Print(c, Picture(Actual(p, statPos::threePointPct), "#.### "));
    Print(c, Picture(Actual(p, statPos::freeThrowPct), "#.### "));
    Print(c, FigureOrDashes(p, statPos::offensiveRebounds, offensive, "### ", "--- "));
    // The offensive total decides here, not the defensive figure itself: if it is -1, dashes
    // appear whatever the defensive position holds. The two averages below follow the same test.
    Print(c, FigureOrDashes(p, statPos::defensiveRebounds, offensive, "### ", "--- "));
    Print(c, Picture(Actual(p, statPos::totalRebounds), "#### "));
    Print(c, FigureOrDashes(p, statPos::offensiveReboundAvg, offensive, "##.# ", "---- "));
    Print(c, FigureOrDashes(p, statPos::defensiveReboundAvg, offensive, "##.# ", "---- "));
    Print(c, Picture(Actual(p, statPos::totalReboundAvg), "##.# "));
    Print(c, Picture(Actual(p, statPos::assistAvg), "##.# "));
    // The average is judged by the steals total, so an unrecorded season shows dashes even if the
    // average position holds some other number; blocks work the same way.
    Print(c, FigureOrDashes(p, statPos::stealAvg, steals, "#.## ", "---- "));
    Print(c, FigureOrDashes(p, statPos::blockAvg, blocks, "#.## ", "---- "));
    Print(c, Picture(Actual(p, statPos::pointsAvg), "##.# "));
    // High game has no related total to go by and is tested on its own value. It ends the line in
    // columns 73 and 74 under its heading, so it needs no trailing blank.
    Print(c, FigureOrDashes(p, statPos::highGame, Actual(p, statPos::highGame), "##", "--"));
}

}  // namespace

// The caller supplies both the title and its column, because titles differ in length and nothing
// here centres them. The player is only read, so the record must be loaded beforehand.
void ShowProfile(Organizer& app, const PlayerArrays& player, std::string_view title, int titleColumn) {
    Console& c = app.console;
    ClearScreen(c);
    PrintAt(c, title, 1, titleColumn);
    PrintAt(c, "FG  3PT FT  - REBOUND -", 5, 27);
    PrintAt(c, "       PLAYER        POS  PCT PCT PCT OFF DEF TOT PR", 6, 1);
    PrintAt(c, "DR BK STL FOUL DUR  STA", 6, 54);
    ShowRatingsLine(app, player);
    ShowTotalsLine(app, player);
    ShowPercentagesLine(app, player);
    // The last band leaves bold colors set; they are put back before the closing prompt so that it
    // and later screens do not inherit them.
    SetNormalColors(c, app.config);
    PressReturnClear(c);
}
