#include "playgames/season_schedule.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <utility>

#include "playgames/game_random.h"

namespace {

// A game of a round by team position.
struct RoundGame {
    int home = 0;
    int away = 0;
};

// One round robin by the circle method: position 0 stays, the others turn. Position 0's game
// changes sides every round and game i of a round has its first team at home when i is odd,
// which gives every team home and away in turn with at most two in a row. An odd league puts
// the resting place (-1) at position 0, so that resting never breaks the turns.
std::vector<std::vector<RoundGame>> RoundRobin(int teams) {
    std::vector<int> ring;
    if (teams % 2 == 1) ring.push_back(-1);
    for (int t = 0; t < teams; ++t) ring.push_back(t);
    const std::size_t n = ring.size();
    std::vector<std::vector<RoundGame>> rounds;
    for (std::size_t r = 0; r + 1 < n; ++r) {
        std::vector<RoundGame> round;
        for (std::size_t i = 0; i < n / 2; ++i) {
            const int a = ring[i], b = ring[n - 1 - i];
            if (a < 0 || b < 0) continue;
            const bool firstAtHome = i == 0 ? r % 2 == 0 : i % 2 == 1;
            round.push_back(firstAtHome ? RoundGame{a, b} : RoundGame{b, a});
        }
        rounds.push_back(std::move(round));
        std::rotate(ring.begin() + 1, ring.end() - 1, ring.end());
    }
    return rounds;
}

using GameKey = std::pair<std::size_t, std::size_t>;   // round of the round robin, game within it

// Games that pair off the given teams, each team in one of them: a small search, given up
// after a bounded number of steps.
bool PairOff(const std::vector<std::pair<GameKey, RoundGame>>& games, std::vector<bool>& open, int left,
             std::set<GameKey>& chosen, int& steps) {
    if (left <= 1) return true;   // an odd count leaves one team over
    if (++steps > 200000) return false;
    std::size_t first = 0;
    while (!open[first]) ++first;
    for (const auto& [key, g] : games) {
        const auto a = static_cast<std::size_t>(g.home), b = static_cast<std::size_t>(g.away);
        if ((a != first && b != first) || !open[a] || !open[b]) continue;
        open[a] = open[b] = false;
        chosen.insert(key);
        if (PairOff(games, open, left - 2, chosen, steps)) return true;
        chosen.erase(key);
        open[a] = open[b] = true;
    }
    // With an odd count the first open team may be the one left over.
    if (left % 2 == 1) {
        open[first] = false;
        if (PairOff(games, open, left - 1, chosen, steps)) return true;
        open[first] = true;
    }
    return false;
}

// In an odd league each team rests once in a round robin, so a season that ends inside one
// cannot just take its first rounds. Taking one round more than the games each team still
// needs gives those who rested in them their games; the others have one too many, and a game
// between two of them is left out for each. Returns the games left out (none when the season
// ends with whole round robins, or when no such games are found).
std::set<GameKey> LeftOutOfLastRoundRobin(const std::vector<std::vector<RoundGame>>& rounds, int teams,
                                          int seasonLength, bool back) {
    std::set<GameKey> leftOut;
    const int remainder = seasonLength % (teams - 1);
    if (teams % 2 == 0 || remainder == 0) return leftOut;
    const std::size_t taken = static_cast<std::size_t>(remainder) + 1;
    std::vector<int> played(static_cast<std::size_t>(teams), 0);
    std::vector<std::pair<GameKey, RoundGame>> games;
    for (std::size_t k = 0; k < taken; ++k) {
        const std::size_t r = back ? rounds.size() - 1 - k : k;
        for (std::size_t i = 0; i < rounds[r].size(); ++i) {
            games.push_back({{k, i}, rounds[r][i]});
            ++played[static_cast<std::size_t>(rounds[r][i].home)];
            ++played[static_cast<std::size_t>(rounds[r][i].away)];
        }
    }
    std::vector<bool> over(static_cast<std::size_t>(teams), false);
    int overCount = 0;
    for (std::size_t t = 0; t < over.size(); ++t)
        if (played[t] > remainder) over[t] = true, ++overCount;
    if (overCount == 0) return leftOut;
    // Best left out: a game at home for a team with a home game too many in these rounds and
    // away for one with an away game too many, which evens both out.
    std::vector<int> surplus(static_cast<std::size_t>(teams), 0);
    for (const auto& [key, g] : games) {
        ++surplus[static_cast<std::size_t>(back ? g.away : g.home)];
        --surplus[static_cast<std::size_t>(back ? g.home : g.away)];
    }
    std::vector<std::pair<GameKey, RoundGame>> evening;
    for (const auto& entry : games) {
        const int home = back ? entry.second.away : entry.second.home, away = back ? entry.second.home : entry.second.away;
        if (surplus[static_cast<std::size_t>(home)] > 0 && surplus[static_cast<std::size_t>(away)] < 0) evening.push_back(entry);
    }
    for (const auto* candidates : {&evening, &games}) {
        std::vector<bool> open = over;
        int steps = 0;
        leftOut.clear();
        if (PairOff(*candidates, open, overCount, leftOut, steps)) return leftOut;
    }
    leftOut.clear();
    return leftOut;
}

}  // namespace

std::vector<SeasonDay> BalancedSchedule(const std::vector<int>& teamRecords, int seasonLength, std::uint64_t seed) {
    const int teams = static_cast<int>(teamRecords.size());
    if (teams < 2 || seasonLength < 1) return {};

    // The league's order, shuffled by the seed, decides the places in the circle.
    std::vector<int> records = teamRecords;
    GameRandom random = GameStream(seed, 0xFFFF'FFFFull);
    for (int i = teams - 1; i > 0; --i)
        std::swap(records[static_cast<std::size_t>(i)], records[static_cast<std::size_t>(RandomBelow(random, i + 1))]);

    const auto rounds = RoundRobin(teams);
    std::vector<int> needed(static_cast<std::size_t>(teams), seasonLength);
    std::vector<SeasonDay> days;
    const int wholeRoundRobins = seasonLength / (teams - 1);
    const std::set<GameKey> leftOut = LeftOutOfLastRoundRobin(rounds, teams, seasonLength, wholeRoundRobins % 2 == 1);
    // Round robins back and forth: every second one runs its rounds backwards with home and
    // away swapped, so the turns go on across the join and two teams take turns at home. A game
    // is played only while both teams still need one, which ends the last round robin early.
    for (int cycle = 0;; ++cycle) {
        bool gave = false;
        const bool back = cycle % 2 == 1;
        for (std::size_t k = 0; k < rounds.size(); ++k) {
            const auto& round = rounds[back ? rounds.size() - 1 - k : k];
            SeasonDay day;
            for (std::size_t i = 0; i < round.size(); ++i) {
                const RoundGame g = round[i];
                if (cycle == wholeRoundRobins && leftOut.count({k, i})) continue;
                auto& home = needed[static_cast<std::size_t>(g.home)];
                auto& away = needed[static_cast<std::size_t>(g.away)];
                if (home == 0 || away == 0) continue;
                --home, --away;
                const int visitor = back ? g.home : g.away, host = back ? g.away : g.home;
                day.push_back({records[static_cast<std::size_t>(visitor)], records[static_cast<std::size_t>(host)]});
            }
            if (!day.empty()) days.push_back(std::move(day)), gave = true;
        }
        if (!gave) return days;
    }
}
