#include "reports/report_teams.h"

#include <algorithm>
#include <array>
#include <cstdint>

int ReportDivisionCount(const LeagueRecord& league) { return std::clamp(league.divisionCount, 0, maxDivisionsPerLeague); }

int ReportDivisionTeamCount(const DivisionRecord& division) {
    return std::clamp(division.teamCount, 0, maxTeamsPerDivision);
}

int ReportLeagueTeamCount(const LeagueRecord& league) { return std::clamp(league.teamCount, 0, maxTeamsPerLeague); }

void LoadReportTeam(Organizer& app, int recordNo) {
    if (recordNo < 1 || recordNo > teamRecordPool) {
        std::array<std::uint8_t, teamRecordSize> zeros{};
        app.team = DecodeTeam(zeros);
        return;
    }
    LoadTeam(app.files, DataPath(app), app.team, recordNo);
}

void LoadReportRoster(Organizer& app) {
    for (int s = 1; s <= rosterSlots; ++s) app.roster.rows[static_cast<std::size_t>(s)].text[playerText::lastName] = " ";
    LoadRoster(app.files, DataPath(app), app.roster, app.team);
}
