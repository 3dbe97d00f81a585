#pragma once
// The one place that bounds the counts and record numbers the league, division and team files
// hold. Those files are only as good as whatever wrote them last, so a loop over leagues,
// divisions, teams or a division's teams takes its count from here (the counts themselves sit in
// league_tables.h, which the record files need too), and anything that edits the lists asks
// CheckLeagueLists first:
//     for (int d = 1; d <= DivisionCount(league); ++d)
//         for (int p = 1; p <= TeamCount(tables.divisionTable[d]); ++p) ...
// A roster's count is RosterCount (player file), its check CheckRosterList.
#include <string_view>

#include "data/league_file.h"
#include "data/league_tables.h"
#include "data/team_file.h"

// Record numbers within the shared pools: team records 1 to 150, division records 1 to 30.
inline bool IsTeamRecordNo(long recordNo) { return recordNo >= 1 && recordNo <= teamRecordPool; }
inline bool IsDivisionRecordNo(long recordNo) { return recordNo >= 1 && recordNo <= divisionRecordPool; }
// Player records 1 to the pool size that PARAM.HXL gives.
inline bool IsPlayerRecordNo(long recordNo, int playerRecordCount) {
    return recordNo >= 1 && recordNo <= playerRecordCount;
}

// Why a league's lists, or a team's roster, cannot be followed.
enum class ListFault {
    none,
    badDivisionCount,       // the league claims fewer than 0 or more than 6 divisions
    badTeamCount,           // the league claims fewer than 0 or more than 30 teams
    badTeamRecord,          // a league or division list names a record outside 1..150
    badDivisionRecord,      // one of the league's divisions names a record outside 1..30
    badDivisionTeamCount,   // a division claims fewer than 0 or more than 12 teams
    badPlayerRecord,        // a roster slot names a record outside the player pool
};

// The league's counts, its team list, and for each of its divisions the division record, the
// division's team count and its team list; divisions is the league's divisionTable. The first
// fault found, or none: then every count and record number of the lists may be followed.
ListFault CheckLeagueLists(const LeagueRecord& league, const DivisionTable& divisions);

// A team's 19 roster slots: each is empty or names a record of the player pool
// (1..playerRecordCount). badPlayerRecord or none.
ListFault CheckRosterList(const TeamArrays& team, int playerRecordCount);

// The refusal shown for a fault ("" for none): one wording for each, with "*** ERROR *** " first.
std::string_view FaultMessage(ListFault fault);
