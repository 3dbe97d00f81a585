/*
 * Turns the season totals of a roster's players into ready-made text columns, one string for the
 * actual block and one for the league block. ComputeAnalysisRows walks the listed slots and calls
 * AnalysisColumns twice for each; that wraps the chosen block in a Block view and hands it to the
 * scoring, rebound or passing formatter. The formatters divide only after checking the
 * denominator, and put dashes or a fixed zero where there is no rate to work out. Nothing is kept
 * between calls.
 */
#include "reports/analysis_rates.h"

#include <string_view>

#include "reports/picture_format.h"

namespace {

constexpr std::string_view rate = "#.### ";
constexpr std::string_view lastRate = "#.###   ";
constexpr std::string_view perAssist = "###.## ";
constexpr std::string_view lastPerAssist = "###.##   ";
constexpr std::string_view dashes = "----- ";
constexpr std::string_view lastDashes = "-----   ";
constexpr std::string_view assistDashes = "------ ";
constexpr std::string_view lastAssistDashes = "------   ";
constexpr std::string_view noAssists = "  0.00 ";
constexpr std::string_view lastNoAssists = "  0.00   ";

// One statistics block of a player: position n of the block is value base + n.
struct Block {
    // Held by reference, so a Block must not outlive its player.
    const PlayerArrays& player;
    int base;
    float operator[](int pos) const { return player.values[static_cast<std::size_t>(base + pos)]; }
};

Block BlockOf(const PlayerArrays& player, StatBlock block) {
    return Block{player, block == StatBlock::actual ? playerValue::actualBase : playerValue::leagueBase};
}

// A block that cannot be rated: count per-minute dash columns, then the closing column.
std::string DashColumns(int count, std::string_view closing) {
    std::string out;
    for (int i = 0; i < count; ++i) out += dashes;
    out += closing;
    return out;
}

// Rates are worked out in single precision, as the figures are held.
std::string Rate(float numerator, float denominator, std::string_view picture) {
    // The denominator must be above zero, which the callers check first. 300 points in 2000
    // minutes come out as "0.150 ".
    return Picture(numerator / denominator, picture);
}

std::string ScoringColumns(const Block& b, bool actual) {
    const float minutes = b[statPos::minutes];
    // Without minutes a league block is all dashes, while an actual block goes on: its percentages
    // do not depend on minutes, so only the two per-minute columns turn to dashes.
    if (!actual && minutes <= 0) return DashColumns(4, lastDashes);
    std::string out;
    if (minutes > 0) {
        out += Rate(b[statPos::fieldGoalsAttempted], minutes, rate);
        out += Rate(b[statPos::points], minutes, rate);
    } else {
        out += dashes;
        out += dashes;
    }
    const float attempts = b[statPos::fieldGoalsAttempted];
    // Field goals include the three-pointers, so those are taken out of both sides. With 240 made
    // of 500, 40 of 100 from three, the rate is 200 / 400, "0.500 ".
    const float twoPointAttempts = attempts - b[statPos::threePointersAttempted];
    if (attempts > 0 && twoPointAttempts > 0) {
        out += Rate(b[statPos::fieldGoalsMade] - b[statPos::threePointersMade], twoPointAttempts, rate);
    } else {
        out += "0.000 ";
    }
    // The last two percentages are printed as the block stores them, not worked out from made and
    // attempted shots.
    out += Picture(b[statPos::threePointPct], rate);
    out += Picture(b[statPos::fieldGoalPct], lastRate);
    return out;
}

std::string ReboundColumns(const Block& b, bool actual) {
    const float minutes = b[statPos::minutes];
    // The league side closes without the blanks that separate the two blocks.
    if (minutes <= 0) return DashColumns(4, actual ? lastDashes : "-----");
    if (!actual) {
        std::string out = Rate(b[statPos::offensiveRebounds], minutes, rate);
        out += Rate(b[statPos::defensiveRebounds], minutes, rate);
        out += Rate(b[statPos::totalRebounds], minutes, rate);
        out += Rate(b[statPos::steals], minutes, rate);
        out += Rate(b[statPos::blocks], minutes, rate);
        return out;
    }
    std::string out;
    // A negative offensive figure blanks the defensive column as well; the total is still rated.
    if (b[statPos::offensiveRebounds] < 0) {
        out += dashes;
        out += dashes;
    } else {
        out += Rate(b[statPos::offensiveRebounds], minutes, rate);
        out += Rate(b[statPos::defensiveRebounds], minutes, rate);
    }
    out += Rate(b[statPos::totalRebounds], minutes, rate);
    out += b[statPos::steals] < 0 ? std::string(dashes) : Rate(b[statPos::steals], minutes, rate);
    out += b[statPos::blocks] < 0 ? std::string(lastDashes) : Rate(b[statPos::blocks], minutes, lastRate);
    return out;
}

std::string PassingColumns(const Block& b, bool actual) {
    const float minutes = b[statPos::minutes];
    // The closing argument serves as the fourth column here, so dashes fill 3 x 6 + 7 + 9 = 34
    // characters, the width of a rated block.
    if (minutes <= 0) return DashColumns(3, assistDashes) + std::string(lastAssistDashes);
    const float attempts = b[statPos::fieldGoalsAttempted];
    const float assists = b[statPos::assists];
    const float turnovers = b[statPos::turnovers];
    // Turnovers the real season did not record leave both turnover rates unknown.
    const bool turnoversUnrecorded = actual && turnovers < 0;
    std::string out = Rate(attempts, minutes, rate);
    out += Rate(assists, minutes, rate);
    out += turnoversUnrecorded ? std::string(dashes) : Rate(turnovers, minutes, rate);
    if (assists > 0) {
        out += Rate(attempts, assists, perAssist);
        out += turnoversUnrecorded ? std::string(lastAssistDashes) : Rate(turnovers, assists, lastPerAssist);
    } else {
        out += noAssists;
        out += turnoversUnrecorded ? lastAssistDashes : lastNoAssists;
    }
    return out;
}

}  // namespace

std::string AnalysisColumns(Analysis analysis, StatBlock block, const PlayerArrays& player) {
    const Block b = BlockOf(player, block);
    const bool actual = block == StatBlock::actual;
    switch (analysis) {
        case Analysis::scoring: return ScoringColumns(b, actual);
        case Analysis::rebound: return ReboundColumns(b, actual);
        case Analysis::passing: return PassingColumns(b, actual);
    }
    return {};
}

AnalysisRows ComputeAnalysisRows(Analysis analysis, const RosterTables& roster) {
    AnalysisRows rows;
    // Rows keep the roster's slot numbers, so entry 0 stays empty and the count must not exceed
    // rosterSlots.
    rows.count = ListedRosterRows(roster);
    for (int i = 1; i <= rows.count; ++i) {
        const PlayerArrays& player = roster.rows[static_cast<std::size_t>(i)];
        AnalysisRow& row = rows.rows[static_cast<std::size_t>(i)];
        row.name = RosterNameColumn(player);
        row.actual = AnalysisColumns(analysis, StatBlock::actual, player);
        row.league = AnalysisColumns(analysis, StatBlock::league, player);
    }
    return rows;
}
