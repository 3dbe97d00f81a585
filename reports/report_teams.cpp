/*
 * Fills app.team and app.roster for the reports, the team first, since the roster load works from
 * it.
 */
#include "reports/report_teams.h"

#include <array>
#include <cstdint>

#include "data/league_lists.h"

void LoadReportTeam(Organizer& app, int recordNo) {
    if (!IsTeamRecordNo(recordNo)) {
        std::array<std::uint8_t, teamRecordSize> zeros{};
        app.team = DecodeTeam(zeros);
        return;
    }
    LoadTeam(app.files, DataPath(app), app.team, recordNo);
}

void LoadReportRoster(Organizer& app) {
    // Blanking must come before the load, or it would wipe the names just read.
    for (int s = 1; s <= rosterSlots; ++s) app.roster.rows[static_cast<std::size_t>(s)].text[playerText::lastName] = " ";
    LoadRoster(app.files, DataPath(app), app.roster, app.team);
}
