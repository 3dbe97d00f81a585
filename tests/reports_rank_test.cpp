#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "reports/rank.h"

namespace {

// The standings columns: 6 losses, 7 winning percentage (stored thousandths).
constexpr int lossesColumn = 6;
constexpr int pctColumn = 7;

RankTable StandingsFigures(const std::vector<std::pair<int, int>>& pctAndLosses) {
    RankTable table = MakeRankTable(15, 8);
    for (std::size_t i = 0; i < pctAndLosses.size(); ++i) {
        int row = static_cast<int>(i) + 1;
        RankValue(table, row, pctColumn) = static_cast<float>(pctAndLosses[i].first) / 1000.0f;
        RankValue(table, row, lossesColumn) = static_cast<float>(pctAndLosses[i].second);
    }
    return table;
}

std::vector<int> Ranked(const RankOrder& order, int count) {
    return std::vector<int>(order.begin() + 1, order.begin() + 1 + count);
}

TEST(RankDescending, EqualPercentagesGoByMoreLossesFirst) {
    // Rows: 2-1 (.667), 4-2 (.667), 0-1, 0-2, 1-1 (.500).
    RankTable table = StandingsFigures({{667, 1}, {667, 2}, {0, 1}, {0, 2}, {500, 1}});
    RankOrder order = IdentityOrder(5);
    RankDescending(table, order, pctColumn, lossesColumn, 5);
    EXPECT_EQ(Ranked(order, 5), (std::vector<int>{2, 1, 5, 4, 3}));
}

TEST(RankDescending, TheSecondKeyCountsOnlyOnEqualFirstKeys) {
    RankTable table = StandingsFigures({{400, 9}, {500, 0}});
    RankOrder order = IdentityOrder(2);
    RankDescending(table, order, pctColumn, lossesColumn, 2);
    EXPECT_EQ(Ranked(order, 2), (std::vector<int>{2, 1}));
}

TEST(RankDescending, WorksOnAnyTwoColumnsOfTheTable) {
    // A leader list: rate in column 1, a count in column 2 that must not matter, total in 3.
    RankTable table = MakeRankTable(4, 3);
    const float figures[4][3] = {{20.5f, 99, 1400}, {25.0f, 1, 1700}, {20.5f, 0, 1500}, {10.0f, 50, 2000}};
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 3; ++c) RankValue(table, r, c) = figures[r - 1][c - 1];
    RankOrder order = IdentityOrder(4);
    RankDescending(table, order, 1, 3, 4);
    EXPECT_EQ(Ranked(order, 4), (std::vector<int>{2, 3, 1, 4}));
}

TEST(RankDescending, RowsEqualInBothKeysEndWhereThePassesLeaveThem) {
    // Gap 3, then 1: the best row (4) is exchanged with row 1 across the gap, which leaves row 1
    // behind the equal rows 2 and 3 rather than in its starting place.
    RankTable table = StandingsFigures({{500, 1}, {500, 1}, {500, 1}, {900, 0}});
    RankOrder order = IdentityOrder(4);
    RankDescending(table, order, pctColumn, lossesColumn, 4);
    EXPECT_EQ(Ranked(order, 4), (std::vector<int>{4, 2, 3, 1}));
}

// Rows 1 .. count-1 equal, the last row best: where the equal rows end shows the gaps used.
struct GapCase {
    const char* name;
    int count;
    std::vector<int> expected;
};

void PrintTo(const GapCase& c, std::ostream* os) { *os << c.name; }

class GapCases : public ::testing::TestWithParam<GapCase> {};

TEST_P(GapCases, TheGapsDecideWhereEqualRowsEnd) {
    const GapCase& c = GetParam();
    std::vector<std::pair<int, int>> rows(static_cast<std::size_t>(c.count), {500, 3});
    rows.back() = {750, 1};
    RankTable table = StandingsFigures(rows);
    RankOrder order = IdentityOrder(c.count);
    RankDescending(table, order, pctColumn, lossesColumn, c.count);
    EXPECT_EQ(Ranked(order, c.count), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    RankDescending, GapCases,
    ::testing::Values(
        // Gaps 3 and 1: row 7 moves to position 4, then 1; row 4 ends last, row 1 fourth.
        GapCase{"sevenUsesGapsThreeAndOne", 7, {7, 2, 3, 1, 5, 6, 4}},
        // Gaps 7, 3 and 1: row 8 is exchanged with row 1 in one step.
        GapCase{"eightStartsWithGapSeven", 8, {8, 2, 3, 4, 5, 6, 7, 1}},
        GapCase{"fifteenStartsWithGapSeven", 15, {15, 2, 3, 4, 5, 6, 7, 1, 9, 10, 11, 12, 13, 14, 8}},
        GapCase{"twoUsesGapOne", 2, {2, 1}},
        GapCase{"threeBubblesToTheTop", 3, {3, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RankDescending, NothingOrOneRowLeavesTheOrder) {
    RankTable table = StandingsFigures({{100, 1}, {900, 0}});
    RankOrder order = IdentityOrder(2);
    RankDescending(table, order, pctColumn, lossesColumn, 0);
    EXPECT_EQ(Ranked(order, 2), (std::vector<int>{1, 2}));
    RankDescending(table, order, pctColumn, lossesColumn, 1);
    EXPECT_EQ(Ranked(order, 2), (std::vector<int>{1, 2}));
}

TEST(RankDescending, ACountBeyondTheOrderIsHeldToIt) {
    RankTable table = StandingsFigures({{100, 1}, {900, 0}, {500, 0}});
    RankOrder order = IdentityOrder(3);
    RankDescending(table, order, pctColumn, lossesColumn, 12);
    EXPECT_EQ(Ranked(order, 3), (std::vector<int>{2, 3, 1}));
}

}  // namespace
