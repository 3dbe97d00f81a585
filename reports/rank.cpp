/*
 * Sorts row numbers against a table of floats by two keys. A caller makes the table, fills its
 * cells through RankValue, takes an IdentityOrder and hands both to RankDescending. The table is
 * only read during the sort, so one table can serve several orders.
 */
#include "reports/rank.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

// Row 2, column 3 of a five-column table is 1 * 5 + 2 = 7. The column must lie within 1 to
// columns: at() checks the final index only, and a larger column can land in the next row.
std::size_t CellIndex(const RankTable& table, int row, int column) {
    return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(table.columns) +
           static_cast<std::size_t>(column - 1);
}

}  // namespace

RankTable MakeRankTable(int rows, int columns) {
    RankTable table;
    table.rows = std::max(rows, 0);
    table.columns = std::max(columns, 0);
    table.values.assign(static_cast<std::size_t>(table.rows) * static_cast<std::size_t>(table.columns), 0.0f);
    return table;
}

float& RankValue(RankTable& table, int row, int column) { return table.values.at(CellIndex(table, row, column)); }

float RankValue(const RankTable& table, int row, int column) { return table.values.at(CellIndex(table, row, column)); }

RankOrder IdentityOrder(int count) {
    // One entry more than count, for the unused place 0: a count of 3 gives 0, 1, 2, 3, and a
    // count of 0 or less gives a single 0.
    RankOrder order(static_cast<std::size_t>(std::max(count, 0)) + 1, 0);
    for (int i = 1; i <= count; ++i) order[static_cast<std::size_t>(i)] = i;
    return order;
}

void RankDescending(const RankTable& table, RankOrder& order, int primaryColumn, int secondaryColumn, int count) {
    count = std::clamp(count, 0, static_cast<int>(order.size()) - 1);
    // Row b goes before row a when it is greater in the first key, or equal there and greater in
    // the second. Equal in both, the two stay as they are.
    auto goesBefore = [&](int b, int a) {
        float primaryA = RankValue(table, a, primaryColumn);
        float primaryB = RankValue(table, b, primaryColumn);
        if (primaryB > primaryA) return true;
        return primaryB == primaryA && RankValue(table, b, secondaryColumn) > RankValue(table, a, secondaryColumn);
    };
    // A count of 10 doubles the gap up to 16, and the step below then yields 7, 3 and 1. A count
    // of 0 leaves the gap at 1 and skips the sort.
    int gap = 1;
    while (count >= gap) gap *= 2;
    while (gap > 1) {
        gap = (gap - 1) / 2;
        bool exchanged = true;
        while (exchanged) {
            exchanged = false;
            for (int i = 1; i <= count - gap; ++i) {
                std::size_t a = static_cast<std::size_t>(i);
                std::size_t b = static_cast<std::size_t>(i + gap);
                // The comparison is strict, so equal rows are never exchanged; otherwise they
                // would swap in every pass and the loop would not end.
                if (goesBefore(order[b], order[a])) {
                    std::swap(order[a], order[b]);
                    exchanged = true;
                }
            }
        }
    }
}
