/*
 * Checks that CheckLeagueLists reports the right fault for damaged league and division lists, that
 * the count functions hold stored counts within their tables, and that record numbers are accepted
 * only inside their pools. The list cases share one pattern: Consistent builds a valid league, the
 * case's change damages its own copy, and the first fault found is compared. The roster cases put
 * one value in a team's last slot. Lists are counted from 1, so element 0 of each array is a
 * filler.
 */
#include "data/league_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

namespace {

// A consistent league: divisions in records 3 and 30, teams in records 1, 2, 150 (east) and
// 4, 5 (west), and stale entries past every count, which no check may look at.
struct Lists {
    LeagueRecord league;
    DivisionTable divisions{};
};

// Row d of divisions belongs to entry d of divisionRecord, not to the record number: row 1
// describes record 3 and row 2 describes record 30.
Lists Consistent() {
    Lists l;
    l.league.divisionCount = 2;
    // Entry 3 holds 999, which would be a bad division record if the check read past divisionCount
    // 2.
    l.league.divisionRecord = {0, 3, 30, 999, 0, 0, 0};
    l.league.teamCount = 5;
    l.league.teamRecord = {0, 1, 2, 150, 4, 5, -9, 32767};
    l.divisions[1].teamCount = 3;
    // The 400 sits in slot 13, past both this row's count of 3 and the limit of 12 teams.
    l.divisions[1].teamRecord = {0, 1, 2, 150, 0, 0, 0, 0, 0, 0, 0, 0, 0, 400};
    l.divisions[2].teamCount = 2;
    l.divisions[2].teamRecord = {0, 4, 5, -1};
    l.divisions[3].teamCount = 99;   // a row past the league's divisionCount
    return l;
}

struct ListCase {
    const char* name;
    std::function<void(Lists&)> change;
    ListFault fault;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the
// object's raw bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class LeagueListsCheck : public ::testing::TestWithParam<ListCase> {};

TEST_P(LeagueListsCheck, FindsTheFirstFault) {
    Lists l = Consistent();
    GetParam().change(l);
    EXPECT_EQ(CheckLeagueLists(l.league, l.divisions), GetParam().fault);
}

// Bad values sit just outside each limit where possible: 7 divisions, 31 teams, 13 teams in a
// division, team record 151, division record 31, and 0 for each kind of record number.
INSTANTIATE_TEST_SUITE_P(
    DataLeagueLists, LeagueListsCheck,
    ::testing::Values(
        ListCase{"consistent", [](Lists&) {}, ListFault::none},
        ListCase{"emptyLeague", [](Lists& l) { l = Lists{}; }, ListFault::none},
        ListCase{"fullLeague",
                 [](Lists& l) {
                     l.league.teamCount = maxTeamsPerLeague;
                     // Raising the count to 30 brings the stale slots 6 and 7 into use, so they
                     // must be overwritten. Team 150 leaves the league list but stays in division
                     // row 1, and no fault is expected: the two lists are not compared with each
                     // other.
                     for (int k = 1; k <= maxTeamsPerLeague; ++k) l.league.teamRecord[static_cast<std::size_t>(k)] = k;
                 },
                 ListFault::none},
        ListCase{"divisionCount7", [](Lists& l) { l.league.divisionCount = 7; }, ListFault::badDivisionCount},
        ListCase{"divisionCountNegative", [](Lists& l) { l.league.divisionCount = -1; }, ListFault::badDivisionCount},
        // Both counts are wrong: the division count is looked at first.
        ListCase{"bothCounts",
                 [](Lists& l) {
                     l.league.divisionCount = 7;
                     l.league.teamCount = 31;
                 },
                 ListFault::badDivisionCount},
        ListCase{"teamCount31", [](Lists& l) { l.league.teamCount = 31; }, ListFault::badTeamCount},
        ListCase{"teamCountNegative", [](Lists& l) { l.league.teamCount = -2; }, ListFault::badTeamCount},
        ListCase{"leagueTeamRecord0", [](Lists& l) { l.league.teamRecord[2] = 0; }, ListFault::badTeamRecord},
        ListCase{"leagueTeamRecord151", [](Lists& l) { l.league.teamRecord[5] = 151; }, ListFault::badTeamRecord},
        ListCase{"divisionRecord0", [](Lists& l) { l.league.divisionRecord[2] = 0; }, ListFault::badDivisionRecord},
        ListCase{"divisionRecord31", [](Lists& l) { l.league.divisionRecord[1] = 31; }, ListFault::badDivisionRecord},
        ListCase{"divisionTeamCount13", [](Lists& l) { l.divisions[2].teamCount = 13; },
                 ListFault::badDivisionTeamCount},
        ListCase{"divisionTeamCountNegative", [](Lists& l) { l.divisions[1].teamCount = -1; },
                 ListFault::badDivisionTeamCount},
        ListCase{"divisionTeamRecordNegative", [](Lists& l) { l.divisions[2].teamRecord[2] = -25536; },
                 ListFault::badTeamRecord},
        ListCase{"divisionTeamRecord151", [](Lists& l) { l.divisions[1].teamRecord[3] = 151; },
                 ListFault::badTeamRecord}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataLeagueLists, EachFaultHasItsOwnErrorThatFitsRow25) {
    EXPECT_EQ(FaultMessage(ListFault::none), "");
    std::set<std::string_view> seen;
    for (ListFault fault : {ListFault::badDivisionCount, ListFault::badTeamCount, ListFault::badTeamRecord,
                            ListFault::badDivisionRecord, ListFault::badDivisionTeamCount, ListFault::badPlayerRecord}) {
        std::string_view message = FaultMessage(fault);
        SCOPED_TRACE(std::string(message));
        EXPECT_EQ(message.rfind("*** ERROR *** ", 0), 0u);
        // The prompt takes 31 characters, so a message may have at most 48, its 14-character
        // prefix included.
        EXPECT_LE(message.size() + std::string_view("...  Press [RETURN] to Continue").size(), 79u);
        EXPECT_TRUE(seen.insert(message).second);
    }
}

TEST(DataLeagueLists, CountsStayWithinTheTables) {
    LeagueRecord league;
    DivisionRecord division;
    LeagueTables tables;
    for (int stored : {-32768, -1, 0, 3, 6, 7, 12, 13, 30, 31, 32767}) {
        SCOPED_TRACE(stored);
        // One stored value goes into all four counts, and each is held to its own limit: 13 gives
        // 6 divisions, 30 at most leaves 13 league teams, 12 division teams and 5 leagues.
        league.divisionCount = league.teamCount = division.teamCount = tables.leagueCount = stored;
        EXPECT_EQ(DivisionCount(league), std::clamp(stored, 0, 6));
        EXPECT_EQ(TeamCount(league), std::clamp(stored, 0, 30));
        EXPECT_EQ(TeamCount(division), std::clamp(stored, 0, 12));
        EXPECT_EQ(LeagueCount(tables), std::clamp(stored, 0, 5));
        // The fit test looks at the stored value, not the clamped one: 7 is counted as 6 but does
        // not fit.
        EXPECT_EQ(DivisionCountFits(league), stored >= 0 && stored <= 6);
    }
}

TEST(DataLeagueLists, RecordNumbersWithinThePools) {
    EXPECT_FALSE(IsTeamRecordNo(0));
    EXPECT_TRUE(IsTeamRecordNo(1));
    EXPECT_TRUE(IsTeamRecordNo(150));
    EXPECT_FALSE(IsTeamRecordNo(151));
    EXPECT_FALSE(IsDivisionRecordNo(0));
    EXPECT_TRUE(IsDivisionRecordNo(30));
    EXPECT_FALSE(IsDivisionRecordNo(31));
    EXPECT_FALSE(IsPlayerRecordNo(0, 400));
    EXPECT_TRUE(IsPlayerRecordNo(400, 400));
    EXPECT_FALSE(IsPlayerRecordNo(401, 400));
}

// Slot values as the team record stores them: empty slots (0, or anything below 1) name no
// player and are fine; a slot past the pool is not.
struct RosterCase {
    const char* name;
    float slotValue;
    ListFault fault;
};
void PrintTo(const RosterCase& c, std::ostream* os) { *os << c.name; }

class RosterListCheck : public ::testing::TestWithParam<RosterCase> {};

TEST_P(RosterListCheck, EveryFilledSlotNamesAPoolRecord) {
    TeamArrays team;
    team.teamValues[teamValue::rosterBase + 1] = 7.0f;
    // This is the last slot, while slot 1 holds a valid record. A fault here is found only if the
    // check carries on past the empty slots between them.
    team.teamValues[teamValue::rosterBase + rosterSlots] = GetParam().slotValue;
    EXPECT_EQ(CheckRosterList(team, 400), GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(DataLeagueLists, RosterListCheck,
                         ::testing::Values(RosterCase{"empty", 0.0f, ListFault::none},
                                           RosterCase{"lastOfPool", 400.0f, ListFault::none},
                                           RosterCase{"belowOne", 0.4f, ListFault::none},
                                           RosterCase{"pastPool", 401.0f, ListFault::badPlayerRecord},
                                           RosterCase{"pastAnyField", 40000.0f, ListFault::badPlayerRecord}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
