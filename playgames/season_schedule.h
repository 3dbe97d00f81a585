#pragma once
// A balanced season for a league: every team plays seasonLength games (one fewer for one team
// when the league's games cannot pair up), no team twice a day, the opponents met as evenly as
// the count allows, and home and away games taken in turn as far as the days let them.
#include <cstdint>
#include <vector>

struct Pairing {
    int visitor = 0;   // team record numbers
    int home = 0;
};
using SeasonDay = std::vector<Pairing>;

// teamOrder: the league's team records. seed shuffles who meets whom when.
std::vector<SeasonDay> BalancedSchedule(const std::vector<int>& teamRecords, int seasonLength, std::uint64_t seed);
