#pragma once
// The two-key descending ranking of the standings and the leader lists. The figures stay where
// they are; only a vector of row numbers is permuted.
#include <vector>

// A table of reals indexed (row, column) from 1.
struct RankTable {
    int rows = 0;
    int columns = 0;
    std::vector<float> values;   // (row, column) at (row - 1) * columns + (column - 1)
};

RankTable MakeRankTable(int rows, int columns);   // all values 0
float& RankValue(RankTable& table, int row, int column);
float RankValue(const RankTable& table, int row, int column);

// Row numbers 1..n in order[1..n]; order[0] is not used.
using RankOrder = std::vector<int>;
RankOrder IdentityOrder(int count);

// Puts order[1..count] into descending order of the primary column, ties broken by the
// descending secondary column. A Shell sort with the gaps 2^k - 1 below the smallest power of
// two above count, each gap repeated until a pass exchanges nothing: rows equal in both keys end
// wherever those passes leave them, which is not necessarily their starting order. count is
// held to the order's size; every order entry must name a row of the table.
void RankDescending(const RankTable& table, RankOrder& order, int primaryColumn, int secondaryColumn, int count);
