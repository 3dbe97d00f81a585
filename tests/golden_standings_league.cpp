/*
 * Builds a league of two divisions and five teams, then overwrites the win-loss figures in their
 * saved records, so the standings rest on fixed numbers instead of played games. The league must
 * be built first, since each figure group is set by loading an existing record and saving it back.
 */
#include "tests/golden_standings_league.h"

namespace {

struct Record {
    int homeWins, awayWins, wins, homeLosses, awayLosses, losses, pctThousandths;
};

void SetRecord(ShellFixture& f, int teamRecord, int groupOffset, const Record& r) {
    TeamArrays team = ReadTeam(f, teamRecord);
    // groupOffset is the slot before the group: the counts fill +1 to +6 and the percentage +7, as
    // a fraction, 667 giving 0.667.
    const int figures[6] = {r.homeWins, r.awayWins, r.wins, r.homeLosses, r.awayLosses, r.losses};
    for (int n = 1; n <= 6; ++n) team.teamValues[static_cast<std::size_t>(groupOffset + n)] = static_cast<float>(figures[n - 1]);
    team.teamValues[static_cast<std::size_t>(groupOffset + 7)] = static_cast<float>(r.pctThousandths) / 1000.0f;
    SaveTeam(f.files, "C:\\DATA\\", team, teamRecord);
}

}  // namespace

void BuildGoldenStandingsLeague(ShellFixture& f) {
    BuildOrganization(f, {LeagueSpec{"PRO", {DivisionSpec{"EAST", {{"Phila"}, {"New York"}, {"Boston"}}},
                                             DivisionSpec{"WEST", {{"Denver"}, {"Seattle"}}}}}});
    SetRecord(f, 1, teamValue::leagueWinLoss, {1, 0, 1, 2, 3, 5, 167});
    SetRecord(f, 2, teamValue::leagueWinLoss, {2, 0, 2, 0, 1, 1, 667});
    SetRecord(f, 3, teamValue::leagueWinLoss, {3, 1, 4, 1, 1, 2, 667});
    SetRecord(f, 4, teamValue::leagueWinLoss, {1, 0, 1, 0, 0, 0, 1000});
    SetRecord(f, 5, teamValue::leagueWinLoss, {6, 4, 10, 0, 1, 1, 909});
    for (int t = 1; t <= 5; ++t) SetRecord(f, t, teamValue::actualWinLoss, {9, 9, 9, 9, 9, 9, 500});
}
