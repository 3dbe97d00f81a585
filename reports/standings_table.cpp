/*
 * Turns the win-loss groups of a division's teams into a ranked table. Rows 1 to count are filled
 * first, then ranked; the games behind come last because they are measured from the row ranked
 * first.
 */
#include "reports/standings_table.h"

#include <algorithm>
#include <cmath>

namespace {

// The figures are whole numbers held as reals; the gaps are taken as integers before halving.
int WholeGap(float difference) { return static_cast<int>(std::nearbyint(difference)); }

// Half the sum of the win gap and the loss gap. With a leader at 50-20, a team at 45-26 has gaps
// of 5 and 6 and stands 5.5 games behind; the leader gets 0.
void ComputeGamesBehind(StandingsTable& table, int count) {
    if (count < 1) return;
    int leader = table.standingsOrder[1];
    float leaderWins = RankValue(table.figures, leader, standingsColumn::wins);
    float leaderLosses = RankValue(table.figures, leader, standingsColumn::losses);
    for (int i = 1; i <= count; ++i) {
        int r = table.standingsOrder[static_cast<std::size_t>(i)];
        int winGap = WholeGap(leaderWins - RankValue(table.figures, r, standingsColumn::wins));
        int lossGap = WholeGap(RankValue(table.figures, r, standingsColumn::losses) - leaderLosses);
        RankValue(table.figures, r, standingsColumn::gamesBehind) = static_cast<float>(winGap + lossGap) / 2.0f;
    }
}

}  // namespace

void SetStandingsRow(StandingsTable& table, int slot, const TeamArrays& team, int groupOffset) {
    table.teamName[static_cast<std::size_t>(slot)] = team.teamText[teamText::cityName];
    table.standingsOrder[static_cast<std::size_t>(slot)] = slot;
    // Columns 1 to 7 match the positions in the win-loss group, so n serves both sides.
    for (int n = standingsColumn::homeWins; n <= standingsColumn::winPct; ++n) {
        RankValue(table.figures, slot, n) = team.teamValues[static_cast<std::size_t>(groupOffset + n)];
    }
}

void RankStandings(StandingsTable& table, int count) {
    RankDescending(table.figures, table.standingsOrder, standingsColumn::winPct, standingsColumn::losses, count);
    ComputeGamesBehind(table, count);
}
