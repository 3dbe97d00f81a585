/*
 * Builds the HTML table of the games queued for unattended play, one row per game in schedule
 * order. ScheduleBody walks the schedule and turns every field into cell text through the helpers
 * above it. Team links come from the caller's TeamLinker, so nothing here decides where a team's
 * page is. No state is kept between calls.
 */
#include "leaguesite/site_schedule.h"

#include "leaguesite/html_text.h"

namespace {

// A mode outside the four named ones still gets a readable cell: 7 shows as "Mode 7".
std::string StatsModeText(int mode) {
    switch (mode) {
    case statsNothing: return "Nothing kept";
    case statsUpdate: return "Statistics updated";
    case statsExport: return "Exported";
    case statsBoth: return "Updated and exported";
    default: return "Mode " + std::to_string(mode);
    }
}

// The schedule keeps a value outside its range as the file holds it; such a team is named by
// the abbreviation AUTO.NMS gives it, never looked up.
std::string ScheduledTeam(const SiteData& data, int record, const std::string& abbreviation, const TeamLinker& teamLink) {
    if (SiteTeam(data, record)) return teamLink(record);
    // The test is on what HtmlName returns, so an abbreviation it reduces to nothing also falls
    // back to the number, as in "Team 300".
    std::string name = HtmlName(abbreviation);
    return name.empty() ? "Team " + std::to_string(record) : name;
}

std::string OutNames(const std::array<std::string, maxPlayersOut + 1>& names) {
    std::string text;
    // Slot 0 is never read; the array has one element more than maxPlayersOut so that k can index
    // it directly.
    for (int k = 1; k <= maxPlayersOut; ++k) {
        std::string name = HtmlName(names[static_cast<std::size_t>(k)]);
        if (name.empty()) continue;
        text += (text.empty() ? "" : ", ") + name;
    }
    return text.empty() ? "None" : text;
}

}  // namespace

std::string ScheduleBody(const SiteData& data, const AutoPlaySchedule& schedule, const TeamLinker& teamLink) {
    HtmlTable table{"The games scheduled for the game module to play",
                    {{"Game", "", false},
                     {"Visitors", "", false},
                     {"Home", "", false},
                     {"Statistics", "What is done with the game's statistics", false},
                     {"Printed", "Whether the game is printed", false},
                     {"Visitors out", "Visiting players kept out", false},
                     {"Home out", "Home players kept out", false}},
                    {},
                    {}};
    // Games are numbered from 1 in both the array and the label. A count of 0 leaves a table with
    // headings and no rows.
    for (int s = 1; s <= schedule.scheduledGameCount; ++s) {
        const ScheduledGame& g = schedule.scheduledGames[static_cast<std::size_t>(s)];
        table.rows.push_back({{"Game " + std::to_string(s),
                               ScheduledTeam(data, g.visitorTeamRecord, g.visitorAbbreviation, teamLink),
                               ScheduledTeam(data, g.homeTeamRecord, g.homeAbbreviation, teamLink),
                               StatsModeText(g.statsMode), g.hardcopy == 1 ? "Yes" : "No", OutNames(g.visitorOutNames),
                               OutNames(g.homeOutNames)}});
    }
    return TableHtml(table);
}
