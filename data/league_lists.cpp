#include "data/league_lists.h"

#include <array>
#include <cstddef>

#include "data/codec.h"

namespace {

std::size_t At(int index) { return static_cast<std::size_t>(index); }

// Each fault's refusal, in the order of ListFault. With "...  Press [RETURN] to Continue"
// after it each must still fit row 25.
constexpr std::array<std::string_view, 7> faultMessages{
    "",
    "*** ERROR *** Bad Division Count In League",
    "*** ERROR *** Bad Team Count In League",
    "*** ERROR *** Bad Team Record Number In List",
    "*** ERROR *** Bad Division Record Number",
    "*** ERROR *** Bad Team Count In Division",
    "*** ERROR *** Roster Names A Bad Player Record",
};

}  // namespace

ListFault CheckLeagueLists(const LeagueRecord& league, const DivisionTable& divisions) {
    if (!DivisionCountFits(league)) return ListFault::badDivisionCount;
    if (TeamCount(league) != league.teamCount) return ListFault::badTeamCount;
    for (int k = 1; k <= TeamCount(league); ++k)
        if (!IsTeamRecordNo(league.teamRecord[At(k)])) return ListFault::badTeamRecord;
    for (int d = 1; d <= DivisionCount(league); ++d) {
        // A division without a record of the pool would not reach the division file with the
        // others, and the league file would then list teams that no division lists.
        if (!IsDivisionRecordNo(league.divisionRecord[At(d)])) return ListFault::badDivisionRecord;
        const DivisionRecord& division = divisions[At(d)];
        if (TeamCount(division) != division.teamCount) return ListFault::badDivisionTeamCount;
        for (int p = 1; p <= TeamCount(division); ++p)
            if (!IsTeamRecordNo(division.teamRecord[At(p)])) return ListFault::badTeamRecord;
    }
    return ListFault::none;
}

ListFault CheckRosterList(const TeamArrays& team, int playerRecordCount) {
    for (int s = 1; s <= rosterSlots; ++s) {
        long player = ListedRecordNo(team.teamValues[At(teamValue::rosterBase + s)]);
        if (player != 0 && !IsPlayerRecordNo(player, playerRecordCount)) return ListFault::badPlayerRecord;
    }
    return ListFault::none;
}

std::string_view FaultMessage(ListFault fault) {
    auto index = static_cast<std::size_t>(fault);
    return index < faultMessages.size() ? faultMessages[index] : faultMessages[0];
}
