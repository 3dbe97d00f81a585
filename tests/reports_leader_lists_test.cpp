// The leaders' compile step as tables: who qualifies, who gets into a list, and in which order.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "reports/leader_lists.h"
#include "reports/stat_blocks.h"

namespace {

// Input for one roster slot. Figures are keyed by position, so a case names only those its
// category needs.
struct Player {
    std::string last;
    std::map<int, float> figures;   // block positions; the rest are 0
};

// Players go into the slots from 1 on in the given order, and the blank names behind them end the
// roster, so the list must not be longer than rosterSlots. The block offset moves the same
// positions from the actual to the league block.
RosterTables Roster(const std::vector<Player>& players, int blockOffset) {
    RosterTables roster;
    for (int s = 1; s <= rosterSlots; ++s) roster.rows[static_cast<std::size_t>(s)].text[playerText::lastName] = " ";
    for (std::size_t i = 0; i < players.size(); ++i) {
        PlayerArrays& p = roster.rows[i + 1];
        p.text[playerText::lastName] = players[i].last;
        for (auto [position, value] : players[i].figures)
            p.values[static_cast<std::size_t>(playerValue::actualBase + blockOffset + position)] = value;
    }
    return roster;
}

// The names of a list in rank order, empty entries left out.
std::vector<std::string> Ranked(const LeaderLists& lists, int category) {
    // leaderOrder holds an entry number for each rank, not a name, so a name is reached in two
    // steps. Both arrays are used from index 1.
    const LeaderList& list = lists[static_cast<std::size_t>(category)];
    std::vector<std::string> names;
    for (int i = 1; i <= leaderListSize; ++i) {
        int e = list.leaderOrder[static_cast<std::size_t>(i)];
        if (!IsEmptyLeader(list, e)) names.push_back(list.leaderName[static_cast<std::size_t>(e)]);
    }
    return names;
}

// Takes the steps in the order they need: clearing makes the lists start filling at entry 1, then
// the roster is offered, and the entries are ranked once they are complete.
LeaderLists Compile(const std::vector<Player>& players, int blockOffset, Qualification q) {
    LeaderLists lists;
    ClearLeaderLists(lists);
    CompileLeaders(Roster(players, blockOffset), lists, "BOS", blockOffset, q.minGames, q.seasonGames);
    SortLeaderLists(lists);
    return lists;
}

Player Scorer(const std::string& name, float games, float points, float average) {
    return {name, {{statPos::games, games}, {statPos::points, points}, {statPos::pointsAvg, average}}};
}

// n scorers of 82 games whose averages rise by one from `from`, named prefix + number.
std::vector<Player> Scorers(int n, float from, const std::string& prefix = "S") {
    // The last scorer is the best: Scorers(3, 5.0f) gives S1 5, S2 6 and S3 7, so the expected
    // rankings read backwards. The 82 games put them above the minimum of 70, which leaves the
    // average alone to decide.
    std::vector<Player> players;
    for (int i = 0; i < n; ++i) {
        float average = from + static_cast<float>(i);
        players.push_back(Scorer(prefix + std::to_string(i + 1), 82, average * 82, average));
    }
    return players;
}

// Appends to its own copy of the first list. The order matters, because a player offered after ten
// others meets a full list.
template <typename T>
std::vector<T> Then(std::vector<T> first, const std::vector<T>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

struct CompileCase {
    const char* name;
    int blockOffset;
    Qualification qualification;
    std::vector<Player> players;   // one roster, offered in this order
    int category;
    std::vector<std::string> ranked;
};

class LeaderCompile : public ::testing::TestWithParam<CompileCase> {};

// One comparison checks admission and order together: a name too many, a name too few or a wrong
// rank makes the vectors differ. Only the list of the case's own category is looked at.
TEST_P(LeaderCompile, AdmitsAndRanksAsTheQualificationTableSays) {
    const CompileCase& c = GetParam();
    EXPECT_EQ(Ranked(Compile(c.players, c.blockOffset, c.qualification), c.category), c.ranked);
}

const Qualification actual = ActualQualification();
// Category numbers count from 1 and index the lists directly; 5 and 6 have no constant because no
// case here needs them.
constexpr int scoring = 1, fieldGoals = 2, threePoints = 3, freeThrows = 4, steals = 7, blocks = 8;

// Scoring takes enough games or enough points: 70 games with 100 points get in, as do 69 games
// with 1399, but not 69 with 1398. Free throws qualify by shots made alone, so 123 over 82 games
// stay out and 124 in one game get in. A list holds ten, and once it is full a newcomer must beat
// the lowest rate: 11.0 against 11.0 is turned away, 11.5 replaces S1. A total of -1 steals or
// blocks keeps a player out despite his games.
INSTANTIATE_TEST_SUITE_P(
    Leaders, LeaderCompile,
    ::testing::Values(
        CompileCase{"minGamesExactlyQualifies", actualBlockOffset, actual,
                    {Scorer("Seventy", 70, 100, 1.4f), Scorer("ShortOfBoth", 69, 1398, 20.3f),
                     Scorer("PointsEnough", 69, 1399, 20.3f)},
                    scoring, {"PointsEnough", "Seventy"}},
        CompileCase{"fieldGoals299Out300In", actualBlockOffset, actual,
                    {{"Made299", {{statPos::games, 82}, {statPos::fieldGoalsMade, 299}, {statPos::fieldGoalPct, 0.6f}}},
                     {"Made300", {{statPos::games, 82}, {statPos::fieldGoalsMade, 300}, {statPos::fieldGoalPct, 0.45f}}}},
                    fieldGoals, {"Made300"}},
        CompileCase{"shootingHasNoGamesAlternative", actualBlockOffset, actual,
                    {{"Made123", {{statPos::games, 82}, {statPos::freeThrowsMade, 123}, {statPos::freeThrowPct, 0.9f}}},
                     {"Made124", {{statPos::games, 1}, {statPos::freeThrowsMade, 124}, {statPos::freeThrowPct, 0.8f}}}},
                    freeThrows, {"Made124"}},
        CompileCase{"tieOnRateGoesToTheHigherTotal", actualBlockOffset, actual,
                    {Scorer("FewerPoints", 70, 1400, 20.0f), Scorer("Low", 82, 820, 10.0f),
                     Scorer("MorePoints", 82, 1640, 20.0f)},
                    scoring, {"MorePoints", "FewerPoints", "Low"}},
        CompileCase{"equalToTheTenthDoesNotDisplaceIt", actualBlockOffset, actual,
                    Then(Scorers(10, 11.0f), {Scorer("EqualsTenth", 82, 11.0f * 82, 11.0f)}), scoring,
                    {"S10", "S9", "S8", "S7", "S6", "S5", "S4", "S3", "S2", "S1"}},
        CompileCase{"aboveTheTenthReplacesIt", actualBlockOffset, actual,
                    Then(Scorers(10, 11.0f), {Scorer("BeatsTenth", 82, 11.5f * 82, 11.5f)}), scoring,
                    {"S10", "S9", "S8", "S7", "S6", "S5", "S4", "S3", "S2", "BeatsTenth"}},
        CompileCase{"twelveQualifiersKeepTheBestTen", actualBlockOffset, actual,
                    Then(Scorers(6, 20.0f, "H"), Scorers(6, 1.0f, "L")), scoring,
                    {"H6", "H5", "H4", "H3", "H2", "H1", "L6", "L5", "L4", "L3"}},
        CompileCase{"fewerThanTenLeaveTheRestEmpty", actualBlockOffset, actual, Scorers(3, 5.0f), scoring,
                    {"S3", "S2", "S1"}},
        CompileCase{"aRateOfZeroNeverEnters", actualBlockOffset, actual, {Scorer("NoPoints", 82, 0, 0)}, scoring, {}},
        CompileCase{"unrecordedStealsNeverEnter", actualBlockOffset, actual,
                    {{"NotKept", {{statPos::games, 82}, {statPos::steals, -1}, {statPos::stealAvg, 1.5f}}},
                     {"Kept", {{statPos::games, 82}, {statPos::steals, 41}, {statPos::stealAvg, 0.5f}}}},
                    steals, {"Kept"}},
        CompileCase{"unrecordedBlocksNeverEnter", actualBlockOffset, actual,
                    {{"NotKept", {{statPos::games, 82}, {statPos::blocks, -1}, {statPos::blockAvg, -0.01f}}}}, blocks,
                    {}},
        CompileCase{"leagueTenGamesNeedEight", leagueBlockOffset, LeagueQualification(10),
                    {Scorer("Eight", 8, 16, 2.0f), Scorer("SevenFew", 7, 169, 24.1f), Scorer("SevenMany", 7, 170, 24.3f)},
                    scoring, {"SevenMany", "Eight"}},
        CompileCase{"leagueNoGamesTakesEveryPositiveRate", leagueBlockOffset, LeagueQualification(0),
                    {Scorer("OneGame", 1, 2, 2.0f), Scorer("Nothing", 0, 0, 0),
                     {"Shooter", {{statPos::threePointersMade, 1}, {statPos::threePointPct, 0.5f}}}},
                    scoring, {"OneGame"}},
        CompileCase{"leagueNoGamesShootingToo", leagueBlockOffset, LeagueQualification(0),
                    {{"Shooter", {{statPos::threePointersMade, 1}, {statPos::threePointPct, 0.5f}}}}, threePoints,
                    {"Shooter"}},
        CompileCase{"aBlankLastNameEndsTheRoster", actualBlockOffset, actual,
                    {Scorer("First", 82, 820, 10), Scorer(" ", 82, 1640, 20), Scorer("Third", 82, 2460, 30)},
                    scoring, {"First"}}),
    [](const auto& info) { return std::string(info.param.name); });

// What one qualification has to yield: the games needed, and the minimum total of each category in
// the order of the category numbers.
struct MinimumCase {
    const char* name;
    Qualification qualification;
    int minGames;
    std::vector<int> minimums;   // categories 1..8
};

class LeaderMinimums : public ::testing::TestWithParam<MinimumCase> {};

// The fraction is cut off only after multiplying. Scoring asks for 17 points over one game and 170
// over ten, but 1399 over 82, where 17 * 82 would give just 1394.
TEST_P(LeaderMinimums, AreTheIntegerPartOfTheRateTimesTheSeason) {
    const MinimumCase& c = GetParam();
    EXPECT_EQ(c.qualification.minGames, c.minGames);
    std::vector<int> minimums;
    // Category k lands at index k - 1 of the vector, so the expected lists start with category 1.
    // Comparing whole vectors also fixes the number of categories at eight.
    for (int k = 1; k <= leaderCategoryCount; ++k)
        minimums.push_back(CategoryMinimum(leaderCategories[static_cast<std::size_t>(k)], c.qualification.seasonGames));
    EXPECT_EQ(minimums, c.minimums);
}

// An 82-game league must ask for the same as the actual season. Short schedules bring minimums
// down to 0: one game asks for no games and no made threes, and a league without games asks for
// nothing, which leaves a positive rate as the only condition.
INSTANTIATE_TEST_SUITE_P(
    Leaders, LeaderMinimums,
    ::testing::Values(MinimumCase{"actual", ActualQualification(), 70, {1399, 300, 25, 124, 799, 399, 124, 100}},
                      MinimumCase{"leagueEightyTwo", LeagueQualification(82), 70, {1399, 300, 25, 124, 799, 399, 124, 100}},
                      MinimumCase{"leagueTen", LeagueQualification(10), 8, {170, 36, 3, 15, 97, 48, 15, 12}},
                      MinimumCase{"leagueOne", LeagueQualification(1), 0, {17, 3, 0, 1, 9, 4, 1, 1}},
                      MinimumCase{"leagueNone", LeagueQualification(0), 0, {0, 0, 0, 0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Offers two rosters to the same lists under different qualifications and sorts once after both,
// so the lists have to collect across calls.
TEST(Leaders, EachRosterCarriesItsOwnTeamAndQualification) {
    LeaderLists lists;
    ClearLeaderLists(lists);
    // The same line qualifies against a 10-game schedule (8 games needed) but not an 82-game one.
    std::vector<Player> line{Scorer("Eight", 8, 160, 20.0f)};
    // Fails both ways here: 8 games against 70 and 160 points against 1399.
    CompileLeaders(Roster(line, leagueBlockOffset), lists, "BOS", leagueBlockOffset, 70, 82);
    Qualification ten = LeagueQualification(10);
    // Eight games meet the minimum for a 10-game schedule, although 120 points fall short of its
    // 170.
    CompileLeaders(Roster({Scorer("Other", 8, 120, 15.0f)}, leagueBlockOffset), lists, "DEN", leagueBlockOffset,
                   ten.minGames, ten.seasonGames);
    SortLeaderLists(lists);
    // ASSERT, because leaderOrder[1] leads to a filled entry only if the list has one.
    ASSERT_EQ(Ranked(lists, scoring), std::vector<std::string>{"Other"});
    const LeaderList& list = lists[scoring];
    // The text gives name, team, games, total and average; DEN shows that the entry carries the
    // team passed with its own roster.
    EXPECT_EQ(LeaderEntryText(scoring, list, list.leaderOrder[1]), "Other       DEN   8   120  15.0");
}

// Neither player would make the list, Bird with 1 game and 1 point and McHale with a rate of zero,
// yet both are reported. The blank slots behind them are not.
TEST(Leaders, ProgressHearsEveryOfferedPlayer) {
    LeaderLists lists;
    ClearLeaderLists(lists);
    std::vector<std::string> heard;
    CompileLeaders(Roster({Scorer("Bird", 1, 1, 1), Scorer("McHale", 0, 0, 0)}, actualBlockOffset), lists, "BOS",
                   actualBlockOffset, 70, 82, [&](const std::string& name) { heard.push_back(name); });
    EXPECT_EQ(heard, (std::vector<std::string>{"Bird", "McHale"}));
}

TEST(Leaders, ClearingEmptiesTheListsForTheNextCompile) {
    // Twelve scorers overfill the scoring list, so clearing has ten real entries to remove.
    LeaderLists lists = Compile(Scorers(12, 1.0f), actualBlockOffset, ActualQualification());
    ClearLeaderLists(lists);
    for (int k = 1; k <= leaderCategoryCount; ++k) {
        EXPECT_TRUE(Ranked(lists, k).empty()) << k;
        // Filling has to start at entry 1 again; a position left at the end would make the list
        // look full to the next compile.
        EXPECT_EQ(lists[static_cast<std::size_t>(k)].fillPosition, 1);
    }
    // An average of 0.5 is below the 1 to 12 of the first compile, so rates left behind in a full
    // list would keep this player out.
    CompileLeaders(Roster(Scorers(1, 0.5f), actualBlockOffset), lists, "BOS", actualBlockOffset, 70, 82);
    EXPECT_EQ(Ranked(lists, scoring), std::vector<std::string>{"S1"});
}

}  // namespace
