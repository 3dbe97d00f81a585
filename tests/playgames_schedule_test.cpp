#include "playgames/season_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

namespace {

struct ScheduleCase {
    int teams;
    int seasonLength;
};

std::string CaseName(const testing::TestParamInfo<ScheduleCase>& info) {
    return std::to_string(info.param.teams) + "Teams" + std::to_string(info.param.seasonLength) + "Games";
}

class BalancedScheduleTest : public testing::TestWithParam<ScheduleCase> {};

TEST_P(BalancedScheduleTest, IsBalanced) {
    const auto [teams, length] = GetParam();
    std::vector<int> records;
    for (int t = 1; t <= teams; ++t) records.push_back(3 * t + 1);   // record numbers, not positions
    const std::vector<SeasonDay> days = BalancedSchedule(records, length, 99);

    std::map<int, std::vector<bool>> sides;   // per team, home games as true, in day order
    std::map<std::pair<int, int>, std::pair<int, int>> meetings;   // (low, high) -> games, low at home
    for (std::size_t d = 0; d < days.size(); ++d) {
        std::set<int> today;
        for (const Pairing& p : days[d]) {
            ASSERT_NE(p.visitor, p.home);
            ASSERT_TRUE(today.insert(p.visitor).second) << "day " << d + 1 << ": team " << p.visitor << " twice";
            ASSERT_TRUE(today.insert(p.home).second) << "day " << d + 1 << ": team " << p.home << " twice";
            sides[p.home].push_back(true);
            sides[p.visitor].push_back(false);
            auto& m = meetings[{std::min(p.visitor, p.home), std::max(p.visitor, p.home)}];
            ++m.first;
            if (p.home < p.visitor) ++m.second;
        }
    }
    // Every team its season; when the league's games cannot pair up, one team one fewer.
    int short1 = 0;
    for (int record : records) {
        const int games = static_cast<int>(sides[record].size());
        if (games == length - 1) ++short1;
        else EXPECT_EQ(games, length) << "team " << record;
    }
    EXPECT_EQ(short1, (teams * length) % 2);

    // Home and away in turn: never three in a row, and as many of each as the count allows
    // (an odd league, whose teams rest in turn, may end a season two apart).
    const int allowedSpread = teams % 2 == 0 ? 1 : 2;
    for (const auto& [record, list] : sides) {
        int run = 0, longest = 0, balance = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            run = i > 0 && list[i] == list[i - 1] ? run + 1 : 1;
            longest = std::max(longest, run);
            balance += list[i] ? 1 : -1;
        }
        EXPECT_LE(longest, 2) << "team " << record;
        EXPECT_LE(std::abs(balance), allowedSpread) << "team " << record;
    }
    // Opponents as even as the count allows, and two teams take turns at home.
    int fewest = length, most = 0;
    for (std::size_t a = 0; a < records.size(); ++a)
        for (std::size_t b = a + 1; b < records.size(); ++b) {
            auto m = meetings[{records[a], records[b]}];
            fewest = std::min(fewest, m.first), most = std::max(most, m.first);
            EXPECT_LE(std::abs(2 * m.second - m.first), 1) << records[a] << " and " << records[b];
        }
    EXPECT_LE(most - fewest, 1);
}

INSTANTIATE_TEST_SUITE_P(LeagueSizes, BalancedScheduleTest,
                         testing::Values(ScheduleCase{2, 1}, ScheduleCase{2, 82}, ScheduleCase{3, 1}, ScheduleCase{3, 10},
                                         ScheduleCase{4, 6}, ScheduleCase{5, 20}, ScheduleCase{6, 84},
                                         ScheduleCase{7, 13}, ScheduleCase{8, 82}, ScheduleCase{9, 30}, ScheduleCase{9, 6}, ScheduleCase{11, 84},
                                         ScheduleCase{12, 82}, ScheduleCase{15, 41}, ScheduleCase{16, 82},
                                         ScheduleCase{29, 82}, ScheduleCase{30, 82}, ScheduleCase{30, 1}),
                         CaseName);

TEST(BalancedSchedule, TheSameSeedGivesTheSameSeasonAndAnotherADifferentOne) {
    const std::vector<int> records{1, 2, 3, 4, 5, 6};
    auto flat = [](const std::vector<SeasonDay>& days) {
        std::vector<int> all;
        for (const auto& day : days)
            for (const Pairing& p : day) all.insert(all.end(), {p.visitor, p.home});
        return all;
    };
    EXPECT_EQ(flat(BalancedSchedule(records, 20, 1)), flat(BalancedSchedule(records, 20, 1)));
    EXPECT_NE(flat(BalancedSchedule(records, 20, 1)), flat(BalancedSchedule(records, 20, 2)));
}

}  // namespace
