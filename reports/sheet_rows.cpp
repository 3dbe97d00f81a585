/*
 * Turns player and team records into the text of the statistics sheet, for the screen and for
 * paper. A block offset tells StatFigure and TeamFigure which set of statistics to read, and
 * picture strings give every figure its fixed width, so the columns line up only while pictures,
 * dashes and headings agree. The screen functions return separate pieces of a row;
 * PrintedSheetLines puts together the complete printed sheet. Nothing is output here and no record
 * is changed.
 */
#include "reports/sheet_rows.h"

#include <cstddef>

#include "reports/picture_format.h"
#include "reports/stat_blocks.h"

namespace {

// Cut or padded with blanks to exactly width characters.
std::string Fixed(const std::string& text, std::size_t width) {
    // substr cuts a long text and resize fills a short one, so an empty text becomes all blanks.
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

// One block's figures of one player, and the dash rules that go with them, written at the end of
// the line: a sheet's figures go straight into their line, with no text of their own.
struct Block {
    // The player and the line are held by reference, so a Block may not outlive either of them.
    const PlayerArrays& player;
    int offset;
    std::string& line;

    // Gives the raw figure, which is below zero where it was not recorded; Or relies on that sign.
    float operator()(int position) const { return StatFigure(player, offset, position); }
    // The figure, or the dashes when the figure it depends on was not recorded.
    void Or(int position, int recordedPosition, std::string_view picture, std::string_view dashes) const {
        // Only a negative value means not recorded: a recorded 0 is printed as a figure. The
        // tested position may differ from the printed one, as when an average depends on its
        // count. The dashes must be as long as the picture, trailing blank included, or the rest
        // of the line shifts.
        if ((*this)(recordedPosition) < 0.0f) {
            line += dashes;
        } else {
            AppendPicture(line, (*this)(position), picture);
        }
    }
    void Figure(int position, std::string_view picture) const { AppendPicture(line, (*this)(position), picture); }
};

// The same idea for team figures, but without a dash rule: the figure is written whatever its
// value.
struct TeamBlock {
    const TeamArrays& team;
    int offset;
    std::string& line;
    void Figure(int field, std::string_view picture) const { AppendPicture(line, TeamFigure(team, offset, field), picture); }
};

// Room for the longest line, the printed player line of 132 characters, and for a figure that
// runs long.
constexpr std::size_t sheetLineRoom = 160;

// The printed totals line of one team block, after "OFFENSE  " or "DEFENSE  ".
std::string PrintedTotalsFigures(const TeamArrays& team, int teamBlockOffset) {
    // The pictures add up to 98 characters, which with the 9 of the label in front make a line of
    // 107. That is more than the normal 80, so wide print must be set before it goes to the
    // printer.
    std::string line;
    line.reserve(sheetLineRoom);
    TeamBlock b{team, teamBlockOffset, line};
    b.Figure(teamStat::fieldGoalsMade, "#### ");
    b.Figure(teamStat::fieldGoalsAttempted, "#### ");
    b.Figure(teamStat::fieldGoalPct, "#.### ");
    b.Figure(teamStat::threePointersMade, "#### ");
    b.Figure(teamStat::threePointersAttempted, "#### ");
    b.Figure(teamStat::threePointPct, "#.### ");
    b.Figure(teamStat::freeThrowsMade, "#### ");
    b.Figure(teamStat::freeThrowsAttempted, "#### ");
    b.Figure(teamStat::freeThrowPct, "#.### ");
    for (int field : {teamStat::offensiveRebounds, teamStat::defensiveRebounds, teamStat::totalRebounds,
                      teamStat::assists, teamStat::personalFouls, teamStat::steals, teamStat::turnovers})
        b.Figure(field, "#### ");
    b.Figure(teamStat::blocks, "### ");
    b.Figure(teamStat::points, "##### ");
    b.Figure(teamStat::pointsAvg, "###.#");
    return line;
}

}  // namespace

// Counts slots from 1 up to the first whose last name does not begin with a capital A to Z. The
// blank names set by LoadReportRoster stop it, and a filled slot after such a gap is not counted.
// The result runs from 0 to rosterSlots.
int ListedRosterRows(const RosterTables& roster) {
    int count = 0;
    while (count < rosterSlots) {
        const std::string& last = roster.rows[static_cast<std::size_t>(count + 1)].text[playerText::lastName];
        if (last.empty() || last[0] < 'A' || last[0] > 'Z') break;
        ++count;
    }
    return count;
}

std::string RosterNameColumn(const PlayerArrays& player) {
    const std::string& last = player.text[playerText::lastName];
    // A lower-case tenth character means that the name runs to ten letters or more, so the initial
    // gives way to it: "Featherstone" becomes "Featherston". Otherwise John Smith becomes
    // "J.Smith" and four blanks. Both forms are 11 characters wide, which the columns after them
    // count on.
    if (last.size() >= 10 && last[9] >= 'a' && last[9] <= 'z') return Fixed(last, 11);
    const std::string& first = player.text[playerText::firstName];
    return std::string(1, first.empty() ? ' ' : first[0]) + "." + Fixed(last, 9);
}

std::string SheetTitleLine(const TeamArrays& team, int blockOffset) {
    // FreeNumber brings its own blanks, so 50 wins and 32 losses read " 50 - 32 " after the
    // nickname and its blank. The length of the line changes with the number of digits.
    return "TEAM: " + Fixed(team.teamText[teamText::nickname], 12) + " " + FreeNumber(GroupWins(team, blockOffset)) + "-" +
           FreeNumber(GroupLosses(team, blockOffset));
}

// Builds the counting half of a screen row without the player's name. With every figure fitting
// its picture the text is 67 characters long, the last one a blank.
std::string SheetCountingFigures(const PlayerArrays& player, int blockOffset) {
    std::string row;
    row.reserve(sheetLineRoom);
    Block b{player, blockOffset, row};
    b.Figure(statPos::games, "## ");
    b.Figure(statPos::minutes, "#### ");
    b.Figure(statPos::fieldGoalsMade, "#### ");
    b.Figure(statPos::fieldGoalsAttempted, "#### ");
    b.Figure(statPos::threePointersMade, "### ");
    b.Figure(statPos::threePointersAttempted, "### ");
    b.Figure(statPos::freeThrowsMade, "#### ");
    b.Figure(statPos::freeThrowsAttempted, "#### ");
    b.Figure(statPos::totalRebounds, "#### ");
    b.Figure(statPos::assists, "#### ");
    b.Figure(statPos::personalFouls, "### ");
    // These three are tested against themselves, so each can be dashed without the others.
    b.Or(statPos::steals, statPos::steals, "### ", "--- ");
    b.Or(statPos::turnovers, statPos::turnovers, "### ", "--- ");
    b.Or(statPos::blocks, statPos::blocks, "### ", "--- ");
    b.Figure(statPos::points, "#### ");
    return row;
}

// Builds the percentages and averages half of a screen row, also without the name: 68 characters
// when every figure fits.
std::string SheetAverageFigures(const PlayerArrays& player, int blockOffset) {
    // Defensive rebounds were recorded in exactly the seasons that recorded offensive ones.
    constexpr int offensive = statPos::offensiveRebounds;
    std::string row;
    row.reserve(sheetLineRoom);
    Block b{player, blockOffset, row};
    b.Figure(statPos::fieldGoalPct, "#.### ");
    b.Figure(statPos::threePointPct, "#.### ");
    b.Figure(statPos::freeThrowPct, "#.### ");
    // The offensive count decides for all four offensive and defensive rebound figures. If it is
    // -1, both counts and both averages become dashes, while the total and its average are still
    // printed.
    b.Or(statPos::offensiveRebounds, offensive, "### ", "--- ");
    b.Or(statPos::defensiveRebounds, offensive, "### ", "--- ");
    b.Figure(statPos::totalRebounds, "#### ");
    b.Or(statPos::offensiveReboundAvg, offensive, "##.# ", "---- ");
    b.Or(statPos::defensiveReboundAvg, offensive, "##.# ", "---- ");
    b.Figure(statPos::totalReboundAvg, "##.# ");
    b.Figure(statPos::assistAvg, "##.# ");
    // The average follows the sign of its count, not its own: with 0 steals recorded it prints as
    // a figure, and with -1 it is dashed.
    b.Or(statPos::stealAvg, statPos::steals, "#.## ", "---- ");
    b.Or(statPos::blockAvg, statPos::blocks, "#.## ", "---- ");
    b.Figure(statPos::pointsAvg, "##.# ");
    b.Or(statPos::highGame, statPos::highGame, "##", "--");
    return row;
}

// Team counts for one screen row, 75 characters when they fit. The percentages are left out, and
// TeamTotalsScreenPercentages supplies them separately.
std::string TeamTotalsScreenFigures(const TeamArrays& team, int teamBlockOffset) {
    std::string row;
    TeamBlock b{team, teamBlockOffset, row};
    for (int field : {teamStat::fieldGoalsMade, teamStat::fieldGoalsAttempted, teamStat::threePointersMade,
                      teamStat::threePointersAttempted, teamStat::freeThrowsMade, teamStat::freeThrowsAttempted,
                      teamStat::offensiveRebounds, teamStat::defensiveRebounds, teamStat::totalRebounds,
                      teamStat::assists, teamStat::personalFouls, teamStat::steals, teamStat::turnovers})
        b.Figure(field, "#### ");
    b.Figure(teamStat::blocks, "### ");
    b.Figure(teamStat::pointsAvg, "###.# ");
    return row;
}

TeamPercentages TeamTotalsScreenPercentages(const TeamArrays& team, int teamBlockOffset) {
    // The picture has no trailing blank here, because each percentage is returned as a text of its
    // own and not as part of a row.
    auto pct = [&](int field) { return Picture(TeamFigure(team, teamBlockOffset, field), "#.###"); };
    return {pct(teamStat::fieldGoalPct), pct(teamStat::threePointPct), pct(teamStat::freeThrowPct)};
}

// Weaves the counts and averages of the two screen halves into one line, each average close to its
// count: 11 characters of name and 121 of figures. Widening one picture moves everything to its
// right, so the heading in PrintedSheetLines has to change with it.
std::string PrintedSheetPlayerLine(const PlayerArrays& player, int blockOffset) {
    constexpr int offensive = statPos::offensiveRebounds;
    std::string line;
    line.reserve(sheetLineRoom);
    line += RosterNameColumn(player);
    // The Block writes to the same string that already holds the name, so the figures follow
    // straight on.
    Block b{player, blockOffset, line};
    b.Figure(statPos::games, " ## ");
    b.Figure(statPos::minutes, "#### ");
    b.Figure(statPos::fieldGoalsMade, "#### ");
    b.Figure(statPos::fieldGoalsAttempted, "#### ");
    b.Figure(statPos::fieldGoalPct, "#.### ");
    b.Figure(statPos::threePointersMade, "### ");
    b.Figure(statPos::threePointersAttempted, "### ");
    b.Figure(statPos::threePointPct, "#.### ");
    b.Figure(statPos::freeThrowsMade, "#### ");
    b.Figure(statPos::freeThrowsAttempted, "#### ");
    b.Figure(statPos::freeThrowPct, "#.### ");
    b.Or(statPos::offensiveRebounds, offensive, "### ", "--- ");
    b.Or(statPos::defensiveRebounds, offensive, "### ", "--- ");
    b.Figure(statPos::totalRebounds, "#### ");
    b.Figure(statPos::totalReboundAvg, "##.# ");
    b.Figure(statPos::assists, "#### ");
    b.Figure(statPos::assistAvg, "##.# ");
    b.Figure(statPos::personalFouls, "### ");
    b.Or(statPos::steals, statPos::steals, "### ", "--- ");
    b.Or(statPos::stealAvg, statPos::steals, "#.## ", "---- ");
    b.Or(statPos::turnovers, statPos::turnovers, "### ", "--- ");
    b.Or(statPos::blocks, statPos::blocks, "### ", "--- ");
    b.Or(statPos::blockAvg, statPos::blocks, "#.## ", "---- ");
    b.Figure(statPos::points, "#### ");
    b.Figure(statPos::pointsAvg, "##.# ");
    b.Or(statPos::highGame, statPos::highGame, "##", "--");
    return line;
}

std::vector<std::string> PrintedSheetLines(const RosterTables& roster, const TeamArrays& team, std::string_view title,
                                           int blockOffset, bool withTeamTotals) {
    std::vector<std::string> lines{" ", " ", " "};
    // With two-digit wins and losses the team part is 28 characters, so the 84 blanks start the
    // title in column 113; fewer or more digits shift it.
    lines.push_back(SheetTitleLine(team, blockOffset) + std::string(84, ' ') + std::string(title));
    lines.emplace_back();
    // 21 blanks, 21 characters of labels and 24 blanks put OFF in column 67, exactly where the
    // player line begins its offensive rebounds.
    lines.push_back(std::string(21, ' ') + "-FIELD-         -3PT-" + std::string(24, ' ') + "OFF DEF  TOT");
    lines.push_back("PLAYER" + std::string(6, ' ') + "GM  MIN  FGM  FGA  PCT. FGM FGA  PCT.  FTM  FTA  " +
                    "PCT. REB REB  REB AVG.  AST AVG. PFS STL " + "AVG.  TO BLK AVG.  PTS AVG. HI");
    int rows = ListedRosterRows(roster);
    // Roster rows count from 1, so the loop includes rows itself; a roster with no listed player
    // leaves the headings alone.
    for (int i = 1; i <= rows; ++i)
        lines.push_back(PrintedSheetPlayerLine(roster.rows[static_cast<std::size_t>(i)], blockOffset));
    if (withTeamTotals) {
        lines.emplace_back();
        lines.emplace_back();
        lines.push_back(std::string(10, ' ') + "-FIELD-         - 3 PT -" + std::string(25, ' ') + "- REBOUNDS -");
        lines.push_back(std::string(10, ' ') + "FGM  FGA  PCT.  FGM  FGA  PCT.  FTM  FTA  PCT.  OFF  " +
                        "DEF  TOT  AST  PFS  STL  TO  BLK  PTS   AVG.");
        // The totals read the fixed offense and defense blocks; blockOffset affects only the title
        // line and the players.
        lines.push_back("OFFENSE  " + PrintedTotalsFigures(team, offenseBlockOffset));
        lines.push_back("DEFENSE  " + PrintedTotalsFigures(team, defenseBlockOffset));
    }
    return lines;
}
