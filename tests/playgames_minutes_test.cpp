#include "playgames/minutes.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

struct ShareCase {
    std::string name;
    std::vector<double> weights;
    int total;
    int cap;
    std::vector<int> minutes;
};

class ShareMinutesTest : public testing::TestWithParam<ShareCase> {};

TEST_P(ShareMinutesTest, SharesWholeMinutesUnderTheCap) {
    const ShareCase& c = GetParam();
    std::vector<int> minutes = ShareMinutes(c.weights, c.total, c.cap);
    EXPECT_EQ(minutes, c.minutes);
    EXPECT_EQ(std::accumulate(minutes.begin(), minutes.end(), 0), c.total);
    for (int m : minutes) EXPECT_LE(m, c.cap);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShareMinutesTest,
    testing::Values(ShareCase{"EvenFive", {1, 1, 1, 1, 1}, 240, 48, {48, 48, 48, 48, 48}},
                    ShareCase{"ZeroWeightPlaysNot", {1, 1, 0, 1, 1, 1}, 240, 48, {48, 48, 0, 48, 48, 48}},
                    // Two stars over the cap: their share above 48 goes to the others.
                    ShareCase{"CapHandedOn", {60, 60, 20, 20, 20, 20}, 240, 48, {48, 48, 36, 36, 36, 36}},
                    // Remainders: 100 / 3 each, the leftover minute to the first largest.
                    ShareCase{"Remainders", {1, 1, 1}, 100, 48, {34, 33, 33}},
                    // Five-minute quarters: the first over the cap, the next two just at it.
                    ShareCase{"ShortQuarters", {35, 30, 30, 25, 20, 10, 5}, 5 * 4 * 5, 20,
                              {20, 20, 20, 17, 13, 7, 3}}),
    [](const testing::TestParamInfo<ShareCase>& info) { return info.param.name; });

}  // namespace
