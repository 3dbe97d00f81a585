/*
 * Finds the team record that a command line argument means. TeamsNamed walks the league tables and
 * gathers the teams whose city or abbreviation matches, and ResolveTeam accepts the result only
 * when it is exactly one team. With none or several it ends the program with a report of the
 * candidates.
 */
#include "playgames/team_argument.h"

#include "data/team_file.h"
#include "platform/ascii_case.h"
#include "platform/program_end.h"
#include "playgames/box_score.h"

namespace {

std::string CandidateText(const TeamCandidate& team) {
    return std::to_string(team.record) + " " + team.fullName + " [" + team.abbreviation + "] (league " +
           std::to_string(team.league) + ")";
}

}  // namespace

std::vector<TeamCandidate> TeamsNamed(LeagueNames& names, const std::string& name, int league) {
    // The name goes through the same two conversions as the stored texts below, so both sides are
    // compared in one form.
    const std::string wanted = UpperAscii(StoredText(name));
    std::vector<TeamCandidate> found;
    const LeagueTables& tables = names.data.leagues;
    // The tables count from 1, which leaves 0 free to mean every league. With league 2 of 3, slots
    // 1 and 3 are skipped.
    for (int slot = 1; slot <= tables.leagueCount; ++slot) {
        if (league != 0 && slot != league) continue;
        const LeagueRecord& record = tables.leagueTable[static_cast<std::size_t>(slot)];
        for (int k = 1; k <= record.teamCount; ++k) {
            const int teamRecord = record.teamRecord[static_cast<std::size_t>(k)];
            const TeamArrays* team = TeamOf(names, teamRecord);
            if (!team) continue;
            const std::string city = StoredText(team->teamText[teamText::cityName]);
            const std::string abbreviation = StoredText(team->teamText[teamText::cityAbbreviation]);
            // The whole city or the whole abbreviation has to match; a part of either, or the full
            // name, does not count.
            if (!wanted.empty() && UpperAscii(city) != wanted && UpperAscii(abbreviation) != wanted) continue;
            found.push_back({teamRecord, slot, TeamFullName(names, teamRecord), abbreviation});
        }
    }
    return found;
}

int ResolveTeam(LeagueNames& names, const TeamArgument& team, int league) {
    // An empty name marks an argument given as a number, and then the league is not looked at.
    if (team.name.empty()) return team.record;
    const std::vector<TeamCandidate> found = TeamsNamed(names, team.name, league);
    if (found.size() == 1) return found.front().record;
    const std::string quoted = "\"" + team.name + "\"";
    if (found.empty()) {
        const std::string where = league == 0 ? "the leagues" : "league " + std::to_string(league);
        // The empty name matches every team, so this second search collects the choices to offer.
        const std::vector<TeamCandidate> all = TeamsNamed(names, "", league);
        if (all.empty()) Fail(quoted + " names no team: " + where + (league == 0 ? " hold" : " holds") + " no teams");
        std::vector<std::string> report{"playgames: " + quoted + " names no team of " + where +
                                        "; give a city, an abbreviation or a team record number of these:"};
        for (const TeamCandidate& candidate : all) report.push_back("  " + CandidateText(candidate));
        EndProgram(exitFailed, report);
    }
    std::string list;
    for (const TeamCandidate& candidate : found) list += (list.empty() ? "" : ", ") + CandidateText(candidate);
    EndProgram(exitFailed, {"playgames: " + quoted + " names " + std::to_string(found.size()) + " teams: " + list +
                                "; give the team record number"});
}
