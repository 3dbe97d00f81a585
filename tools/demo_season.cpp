/*
 * Builds a whole season in memory from one seed: leagues, divisions, teams with win-loss records,
 * rosters and free agents. BuildDemoSeason hands one random generator by reference to the steps
 * that draw, so the order of the draws is part of the result: adding, dropping or moving one
 * changes what follows for the same seed. Records point to each other by numbers that start at 1,
 * while the vectors start at 0. The league lists divisions and teams, a division lists its teams,
 * and a team lists its players.
 */
#include "tools/demo_season.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "tools/demo_names.h"
#include "tools/demo_player.h"
#include "tools/demo_random.h"

namespace {

constexpr int demoTeamCount = demoDivisionCount * demoTeamsPerDivision;

// Roster slot s plays the position of entry s: a starting five, then the bench.
constexpr std::array<std::string_view, demoLargestRoster> rosterPositions{
    "G  ", "G  ", "F  ", "F  ", "C  ", "G-F", "F-C", "G  ", "F-G", "C-F", "F  ", "G  ", "C  ", "G-F", "F  "};

// Free agents are drawn from this list; the plain positions come up more often.
constexpr std::array<std::string_view, 10> freeAgentPositions{"G  ", "G  ", "F  ", "F  ", "C  ",
                                                              "G-F", "F-G", "C-F", "F-C", "G  "};

// Slots count from 1: 1 to 5 start, 6 to 9 are the rotation and 10 to 15 the reserves.
DemoRole RoleOfSlot(int slot) {
    if (slot <= 5) return DemoRole::starter;
    if (slot <= 9) return DemoRole::rotation;
    return DemoRole::reserve;
}

// Some players come from older seasons whose records leave figures out.
DemoEra DrawEra(DemoRandom& random, bool freeAgent) {
    // One roll is held against stacked limits, so the smaller limit has to be tested first. A
    // rostered player gets totalReboundsOnly on 1 to 6, noTurnovers on 7 to 12 and modern on the
    // other 88 rolls; for a free agent the shares are 15, 12 and 73.
    const int roll = RandomBetween(random, 1, 100);
    const int oldest = freeAgent ? 15 : 6;
    const int older = freeAgent ? 27 : 12;
    if (roll <= oldest) return DemoEra::totalReboundsOnly;
    if (roll <= older) return DemoEra::noTurnovers;
    return DemoEra::modern;
}

// Hands out names: a first name at random, and to each player the next last name of the list
// shuffled once for the season. No two players of the demo share a last name, so a report that
// shows a player by his last name and team ("Kinnerwold VEL") always means one player.
struct NameDraw {
    std::array<std::string_view, demoLastNames.size()> lastNames = demoLastNames;
    // Index of the next unused last name. It only moves forward, so no entry is dealt twice.
    std::size_t next = 0;
};

// DrawName has no bounds check and relies on this: 8 teams of at most 15 players and 60 free
// agents need 180 names.
static_assert(demoLastNames.size() >= std::size_t{demoTeamCount * demoLargestRoster + demoFreeAgentCount},
              "every player of the demo needs a last name of his own");

NameDraw ShuffledNames(DemoRandom& random) {
    NameDraw draw;
    // Swaps each place, from the end down, with one at or below it, itself included; swapping
    // loses and doubles no name.
    for (std::size_t i = draw.lastNames.size() - 1; i > 0; --i) {
        const auto pick = static_cast<std::size_t>(RandomBetween(random, 0, static_cast<int>(i)));
        std::swap(draw.lastNames[i], draw.lastNames[pick]);
    }
    return draw;
}

std::pair<std::string_view, std::string_view> DrawName(DemoRandom& random, NameDraw& draw) {
    const auto first = static_cast<std::size_t>(RandomBetween(random, 0, int(demoFirstNames.size()) - 1));
    return {demoFirstNames[first], draw.lastNames[draw.next++]};
}

void SetWinLoss(TeamArrays& team, int homeWins, int awayWins, int homeLosses, int awayLosses) {
    const int wins = homeWins + awayWins;
    const int losses = homeLosses + awayLosses;
    const std::array<float, 8> group{0,
                                     static_cast<float>(homeWins),
                                     static_cast<float>(awayWins),
                                     static_cast<float>(wins),
                                     static_cast<float>(homeLosses),
                                     static_cast<float>(awayLosses),
                                     static_cast<float>(losses),
                                     static_cast<float>(wins) / static_cast<float>(wins + losses)};
    // Place 0 of the group is filler, so that n can serve as the offset on both sides. Place 7 is
    // the share of games won, 0.5 for 41 wins and 41 losses, and needs at least one game played.
    for (int n = 1; n <= 7; ++n)
        team.teamValues[static_cast<std::size_t>(teamValue::actualWinLoss + n)] = group[static_cast<std::size_t>(n)];
}

// Real-season records of teams that played each other: the wins of all teams equal their
// losses, which also makes all home wins equal all away losses.
void FillActualWinLoss(DemoRandom& random, std::vector<TeamArrays>& teams) {
    const int homeGames = demoSeasonLength - demoSeasonLength / 2;
    const int awayGames = demoSeasonLength / 2;
    const int fewest = demoSeasonLength / 4;
    const int most = demoSeasonLength - fewest;
    std::vector<int> wins;
    int total = 0;
    for (std::size_t t = 0; t < teams.size(); ++t) {
        wins.push_back(RandomBetween(random, fewest, most));
        total += wins.back();
    }
    // Each game has one winner, so 8 teams with 82 games each share 8 * 82 / 2 = 328 wins.
    const int target = static_cast<int>(teams.size()) * demoSeasonLength / 2;
    // Moves one win per team and round until the sum fits, passing over teams already at their
    // limit. It ends because 328 lies between 8 * 20 = 160 and 8 * 62 = 496; limits that shut the
    // target out would keep it looping forever.
    for (std::size_t t = 0; total != target; t = (t + 1) % wins.size()) {
        if (total > target && wins[t] > fewest) { --wins[t]; --total; }
        else if (total < target && wins[t] < most) { ++wins[t]; ++total; }
    }
    for (std::size_t t = 0; t < teams.size(); ++t) {
        // For 50 wins the home share is 50 * 3 / 5 = 30, give or take 2. The clamp keeps every
        // count possible: with 41 away games, 50 wins need at least 9 at home, and no more than 41
        // fit there. 30 home wins then leave 20 away wins, 11 home losses and 21 away losses.
        const int w = wins[t];
        // Teams win more often at home.
        const int homeWins =
            std::clamp(w * 3 / 5 + RandomBetween(random, -2, 2), std::max(0, w - awayGames), std::min(w, homeGames));
        const int awayWins = w - homeWins;
        SetWinLoss(teams[t], homeWins, awayWins, homeGames - homeWins, awayGames - awayWins);
    }
}

LeagueRecord DemoLeague() {
    LeagueRecord league = EmptyLeagueSlot();
    league.leagueName = std::string(demoLeagueName);
    league.divisionCount = demoDivisionCount;
    league.teamCount = demoTeamCount;
    for (int d = 1; d <= demoDivisionCount; ++d) league.divisionRecord[static_cast<std::size_t>(d)] = d;
    league.seasonLength = demoSeasonLength;
    league.threePointShot = "Y";
    league.intentionalFoul = "N";
    league.injuryType = "A";
    league.quarterLength = 12;
    for (int k = 1; k <= demoTeamCount; ++k) league.teamRecord[static_cast<std::size_t>(k)] = k;
    return league;
}

std::vector<DivisionRecord> DemoDivisions() {
    std::vector<DivisionRecord> divisions;
    for (int d = 1; d <= demoDivisionCount; ++d) {
        DivisionRecord division = BlankDivisionRow();
        division.inUse = 1;
        division.divisionName = std::string(demoDivisionNames[static_cast<std::size_t>(d - 1)]);
        division.teamCount = demoTeamsPerDivision;
        // Division 1 gets team records 1 to 4 and division 2 gets 5 to 8, so the order of
        // demoTeamNames decides which teams share a division.
        for (int i = 1; i <= demoTeamsPerDivision; ++i)
            division.teamRecord[static_cast<std::size_t>(i)] = (d - 1) * demoTeamsPerDivision + i;
        divisions.push_back(division);
    }
    return divisions;
}

TeamArrays DemoTeam(const DemoTeamName& name) {
    TeamArrays team;
    team.teamText[teamText::cityName] = std::string(name.cityName);
    team.teamText[teamText::cityAbbreviation] = std::string(name.abbreviation);
    team.teamText[teamText::nickname] = std::string(name.nickname);
    team.teamValues[teamValue::value8] = 600;
    team.teamValues[teamValue::value9] = 400;
    team.teamValues[teamValue::inUse] = 1;
    return team;
}

}  // namespace

DemoSeason BuildDemoSeason(std::uint64_t seed) {
    DemoRandom random{seed};
    NameDraw names = ShuffledNames(random);
    DemoSeason season;
    season.leagues[1] = DemoLeague();
    for (int r = 2; r <= maxLeagues; ++r) season.leagues[static_cast<std::size_t>(r)] = EmptyLeagueSlot();
    season.divisions = DemoDivisions();
    for (const DemoTeamName& name : demoTeamNames) season.teams.push_back(DemoTeam(name));
    FillActualWinLoss(random, season.teams);

    // Each team's players take the next records of the pool; the free agents follow them all.
    for (TeamArrays& team : season.teams) {
        const int size = RandomBetween(random, demoSmallestRoster, demoLargestRoster);
        for (int slot = 1; slot <= size; ++slot) {
            const auto [first, last] = DrawName(random, names);
            DemoPlayerPlan plan{first, last, rosterPositions[static_cast<std::size_t>(slot - 1)], RoleOfSlot(slot),
                                DrawEra(random, false), demoSeasonLength, true};
            season.players.push_back(MakeDemoPlayer(random, plan));
            // The size after push_back is the record number, counted from 1, of the player just
            // added. If the first team has 13 players it holds 1 to 13, and the second team starts
            // at 14.
            team.teamValues[static_cast<std::size_t>(teamValue::rosterBase + slot)] =
                static_cast<float>(season.players.size());
        }
    }
    // These names go on where the rosters stopped, and no team slot is set to these records.
    for (int n = 1; n <= demoFreeAgentCount; ++n) {
        const auto [first, last] = DrawName(random, names);
        const auto pick = static_cast<std::size_t>(RandomBetween(random, 0, int(freeAgentPositions.size()) - 1));
        DemoPlayerPlan plan{first, last, freeAgentPositions[pick], DemoRole::freeAgent, DrawEra(random, true),
                            demoSeasonLength, false};
        season.players.push_back(MakeDemoPlayer(random, plan));
    }
    return season;
}
