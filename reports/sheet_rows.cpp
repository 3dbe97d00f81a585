#include "reports/sheet_rows.h"

#include <cstddef>

#include "reports/picture_format.h"
#include "reports/stat_blocks.h"

namespace {

// Cut or padded with blanks to exactly width characters.
std::string Fixed(const std::string& text, std::size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

// One block's figures of one player, and the dash rules that go with them.
struct Block {
    const PlayerArrays& player;
    int offset;

    float operator()(int position) const { return StatFigure(player, offset, position); }
    // The figure, or the dashes when the figure it depends on was not recorded.
    std::string Or(int position, int recordedPosition, std::string_view picture, std::string_view dashes) const {
        if ((*this)(recordedPosition) < 0.0f) return std::string(dashes);
        return Picture((*this)(position), picture);
    }
    std::string Figure(int position, std::string_view picture) const { return Picture((*this)(position), picture); }
};

struct TeamBlock {
    const TeamArrays& team;
    int offset;
    std::string Figure(int field, std::string_view picture) const { return Picture(TeamFigure(team, offset, field), picture); }
};

// The printed totals line of one team block, after "OFFENSE  " or "DEFENSE  ".
std::string PrintedTotalsFigures(const TeamArrays& team, int teamBlockOffset) {
    TeamBlock b{team, teamBlockOffset};
    std::string line;
    line += b.Figure(teamStat::fieldGoalsMade, "#### ");
    line += b.Figure(teamStat::fieldGoalsAttempted, "#### ");
    line += b.Figure(teamStat::fieldGoalPct, "#.### ");
    line += b.Figure(teamStat::threePointersMade, "#### ");
    line += b.Figure(teamStat::threePointersAttempted, "#### ");
    line += b.Figure(teamStat::threePointPct, "#.### ");
    line += b.Figure(teamStat::freeThrowsMade, "#### ");
    line += b.Figure(teamStat::freeThrowsAttempted, "#### ");
    line += b.Figure(teamStat::freeThrowPct, "#.### ");
    for (int field : {teamStat::offensiveRebounds, teamStat::defensiveRebounds, teamStat::totalRebounds,
                      teamStat::assists, teamStat::personalFouls, teamStat::steals, teamStat::turnovers})
        line += b.Figure(field, "#### ");
    line += b.Figure(teamStat::blocks, "### ");
    line += b.Figure(teamStat::points, "##### ");
    line += b.Figure(teamStat::pointsAvg, "###.#");
    return line;
}

}  // namespace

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
    if (last.size() >= 10 && last[9] >= 'a' && last[9] <= 'z') return Fixed(last, 11);
    const std::string& first = player.text[playerText::firstName];
    return std::string(1, first.empty() ? ' ' : first[0]) + "." + Fixed(last, 9);
}

std::string SheetTitleLine(const TeamArrays& team, int blockOffset) {
    return "TEAM: " + Fixed(team.teamText[teamText::nickname], 12) + " " + FreeNumber(GroupWins(team, blockOffset)) + "-" +
           FreeNumber(GroupLosses(team, blockOffset));
}

std::string SheetCountingFigures(const PlayerArrays& player, int blockOffset) {
    Block b{player, blockOffset};
    std::string row;
    row += b.Figure(statPos::games, "## ");
    row += b.Figure(statPos::minutes, "#### ");
    row += b.Figure(statPos::fieldGoalsMade, "#### ");
    row += b.Figure(statPos::fieldGoalsAttempted, "#### ");
    row += b.Figure(statPos::threePointersMade, "### ");
    row += b.Figure(statPos::threePointersAttempted, "### ");
    row += b.Figure(statPos::freeThrowsMade, "#### ");
    row += b.Figure(statPos::freeThrowsAttempted, "#### ");
    row += b.Figure(statPos::totalRebounds, "#### ");
    row += b.Figure(statPos::assists, "#### ");
    row += b.Figure(statPos::personalFouls, "### ");
    row += b.Or(statPos::steals, statPos::steals, "### ", "--- ");
    row += b.Or(statPos::turnovers, statPos::turnovers, "### ", "--- ");
    row += b.Or(statPos::blocks, statPos::blocks, "### ", "--- ");
    row += b.Figure(statPos::points, "#### ");
    return row;
}

std::string SheetAverageFigures(const PlayerArrays& player, int blockOffset) {
    Block b{player, blockOffset};
    // Defensive rebounds were recorded in exactly the seasons that recorded offensive ones.
    constexpr int offensive = statPos::offensiveRebounds;
    std::string row;
    row += b.Figure(statPos::fieldGoalPct, "#.### ");
    row += b.Figure(statPos::threePointPct, "#.### ");
    row += b.Figure(statPos::freeThrowPct, "#.### ");
    row += b.Or(statPos::offensiveRebounds, offensive, "### ", "--- ");
    row += b.Or(statPos::defensiveRebounds, offensive, "### ", "--- ");
    row += b.Figure(statPos::totalRebounds, "#### ");
    row += b.Or(statPos::offensiveReboundAvg, offensive, "##.# ", "---- ");
    row += b.Or(statPos::defensiveReboundAvg, offensive, "##.# ", "---- ");
    row += b.Figure(statPos::totalReboundAvg, "##.# ");
    row += b.Figure(statPos::assistAvg, "##.# ");
    row += b.Or(statPos::stealAvg, statPos::steals, "#.## ", "---- ");
    row += b.Or(statPos::blockAvg, statPos::blocks, "#.## ", "---- ");
    row += b.Figure(statPos::pointsAvg, "##.# ");
    row += b.Or(statPos::highGame, statPos::highGame, "##", "--");
    return row;
}

std::string TeamTotalsScreenFigures(const TeamArrays& team, int teamBlockOffset) {
    TeamBlock b{team, teamBlockOffset};
    std::string row;
    for (int field : {teamStat::fieldGoalsMade, teamStat::fieldGoalsAttempted, teamStat::threePointersMade,
                      teamStat::threePointersAttempted, teamStat::freeThrowsMade, teamStat::freeThrowsAttempted,
                      teamStat::offensiveRebounds, teamStat::defensiveRebounds, teamStat::totalRebounds,
                      teamStat::assists, teamStat::personalFouls, teamStat::steals, teamStat::turnovers})
        row += b.Figure(field, "#### ");
    row += b.Figure(teamStat::blocks, "### ");
    row += b.Figure(teamStat::pointsAvg, "###.# ");
    return row;
}

TeamPercentages TeamTotalsScreenPercentages(const TeamArrays& team, int teamBlockOffset) {
    TeamBlock b{team, teamBlockOffset};
    return {b.Figure(teamStat::fieldGoalPct, "#.###"), b.Figure(teamStat::threePointPct, "#.###"),
            b.Figure(teamStat::freeThrowPct, "#.###")};
}

std::string PrintedSheetPlayerLine(const PlayerArrays& player, int blockOffset) {
    Block b{player, blockOffset};
    constexpr int offensive = statPos::offensiveRebounds;
    std::string line = RosterNameColumn(player);
    line += b.Figure(statPos::games, " ## ");
    line += b.Figure(statPos::minutes, "#### ");
    line += b.Figure(statPos::fieldGoalsMade, "#### ");
    line += b.Figure(statPos::fieldGoalsAttempted, "#### ");
    line += b.Figure(statPos::fieldGoalPct, "#.### ");
    line += b.Figure(statPos::threePointersMade, "### ");
    line += b.Figure(statPos::threePointersAttempted, "### ");
    line += b.Figure(statPos::threePointPct, "#.### ");
    line += b.Figure(statPos::freeThrowsMade, "#### ");
    line += b.Figure(statPos::freeThrowsAttempted, "#### ");
    line += b.Figure(statPos::freeThrowPct, "#.### ");
    line += b.Or(statPos::offensiveRebounds, offensive, "### ", "--- ");
    line += b.Or(statPos::defensiveRebounds, offensive, "### ", "--- ");
    line += b.Figure(statPos::totalRebounds, "#### ");
    line += b.Figure(statPos::totalReboundAvg, "##.# ");
    line += b.Figure(statPos::assists, "#### ");
    line += b.Figure(statPos::assistAvg, "##.# ");
    line += b.Figure(statPos::personalFouls, "### ");
    line += b.Or(statPos::steals, statPos::steals, "### ", "--- ");
    line += b.Or(statPos::stealAvg, statPos::steals, "#.## ", "---- ");
    line += b.Or(statPos::turnovers, statPos::turnovers, "### ", "--- ");
    line += b.Or(statPos::blocks, statPos::blocks, "### ", "--- ");
    line += b.Or(statPos::blockAvg, statPos::blocks, "#.## ", "---- ");
    line += b.Figure(statPos::points, "#### ");
    line += b.Figure(statPos::pointsAvg, "##.# ");
    line += b.Or(statPos::highGame, statPos::highGame, "##", "--");
    return line;
}

std::vector<std::string> PrintedSheetLines(const RosterTables& roster, const TeamArrays& team, std::string_view title,
                                           int blockOffset, bool withTeamTotals) {
    std::vector<std::string> lines{" ", " ", " "};
    lines.push_back(SheetTitleLine(team, blockOffset) + std::string(84, ' ') + std::string(title));
    lines.emplace_back();
    lines.push_back(std::string(21, ' ') + "-FIELD-         -3PT-" + std::string(24, ' ') + "OFF DEF  TOT");
    lines.push_back("PLAYER" + std::string(6, ' ') + "GM  MIN  FGM  FGA  PCT. FGM FGA  PCT.  FTM  FTA  " +
                    "PCT. REB REB  REB AVG.  AST AVG. PFS STL " + "AVG.  TO BLK AVG.  PTS AVG. HI");
    int rows = ListedRosterRows(roster);
    for (int i = 1; i <= rows; ++i)
        lines.push_back(PrintedSheetPlayerLine(roster.rows[static_cast<std::size_t>(i)], blockOffset));
    if (withTeamTotals) {
        lines.emplace_back();
        lines.emplace_back();
        lines.push_back(std::string(10, ' ') + "-FIELD-         - 3 PT -" + std::string(25, ' ') + "- REBOUNDS -");
        lines.push_back(std::string(10, ' ') + "FGM  FGA  PCT.  FGM  FGA  PCT.  FTM  FTA  PCT.  OFF  " +
                        "DEF  TOT  AST  PFS  STL  TO  BLK  PTS   AVG.");
        lines.push_back("OFFENSE  " + PrintedTotalsFigures(team, offenseBlockOffset));
        lines.push_back("DEFENSE  " + PrintedTotalsFigures(team, defenseBlockOffset));
    }
    return lines;
}
