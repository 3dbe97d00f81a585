/*
 * Builds the body of a league's team statistics page: an offense and a defense section with one
 * table per division, then one scoring comparison for the whole league. The section figures are
 * cut out of the printed report line and matched to the columns by position alone. The comparison
 * takes numbers from ScoringComparisonRow and formats them itself. Teams that SiteTeam does not
 * find are left out of both parts.
 */
#include "leaguesite/site_team_stats.h"

#include <array>
#include <string_view>
#include <vector>

#include "data/league_lists.h"
#include "leaguesite/html_text.h"
#include "reports/picture_format.h"
#include "reports/stat_blocks.h"
#include "reports/team_report_rows.h"

namespace {

// The printed team line starts with the city in this many characters; the figures follow.
constexpr std::size_t printedCityWidth = 12;

// The order must follow the figures of the printed line, because TeamStatsBody pairs them by
// position. The first column is the linked name; the other 22 take figures 0 to 21.
const std::vector<TableColumn> teamColumns = {
    {"Team", "", false},
    {"GM", "Games", true},
    {"FGM", "Field goals made", true},
    {"FGA", "Field goals attempted", true},
    {"FG%", "Field goal percentage", true},
    {"3PM", "Three-pointers made", true},
    {"3PA", "Three-pointers attempted", true},
    {"3P%", "Three-point percentage", true},
    {"FTM", "Free throws made", true},
    {"FTA", "Free throws attempted", true},
    {"FT%", "Free throw percentage", true},
    {"OREB", "Offensive rebounds", true},
    {"DREB", "Defensive rebounds", true},
    {"REB", "Total rebounds", true},
    {"RPG", "Rebounds per game", true},
    {"AST", "Assists", true},
    {"PF", "Personal fouls", true},
    {"STL", "Steals", true},
    {"SPG", "Steals per game", true},
    {"TO", "Turnovers", true},
    {"TOPG", "Turnovers per game", true},
    {"BLK", "Blocks", true},
    {"PPG", "Points per game", true}};

// The block offset picks which record is read, so the same code gives both the league and the
// actual one, as in "10-4".
std::string WinLoss(const TeamArrays& team, int blockOffset) {
    return FigureCell(FreeNumber(GroupWins(team, blockOffset))) + "-" + FigureCell(FreeNumber(GroupLosses(team, blockOffset)));
}

}  // namespace

std::string LeagueTeamStatsFile(int leagueRecord) { return "league-" + std::to_string(leagueRecord) + "-team-statistics.html"; }

std::string TeamStatsBody(const SiteData& data, const SiteLeague& league, const TeamLinker& teamLink) {
    std::string body;
    for (int offset : {offenseBlockOffset, defenseBlockOffset}) {
        const std::string side = offset == offenseBlockOffset ? "Offense" : "Defense";
        body += "<h2>" + side + "</h2>\n";
        for (const SiteDivision& d : league.divisions) {
            HtmlTable table{side + ", division " + HtmlName(d.division.divisionName), teamColumns, {}, {}};
            for (int slot = 1; slot <= TeamCount(d.division); ++slot) {
                const long record = d.division.teamRecord[static_cast<std::size_t>(slot)];
                const TeamArrays* team = SiteTeam(data, record);
                // A slot whose record has no team behind it gives no row, and the later slots
                // still follow.
                if (!team) continue;
                const std::string line = PrintedTeamStatsLine(*team, offset);
                // substr throws when its start lies past the end, so the start is capped at the
                // line's length: a line of 8 characters yields an empty rest, not an exception.
                std::vector<std::string> figures = SplitFigures(std::string_view(line).substr(std::min(line.size(), printedCityWidth)));
                TableRow row{{teamLink(record)}};
                // Column i takes figure i - 1, since the name fills column 0. With only 20
                // figures, columns 21 and 22 get an empty text, so the row still has a cell for
                // every column; figures beyond the last column are dropped.
                for (std::size_t i = 1; i < teamColumns.size(); ++i)
                    row.cells.push_back(FigureCell(i - 1 < figures.size() ? figures[i - 1] : ""));
                table.rows.push_back(std::move(row));
            }
            body += TableHtml(table);
        }
        // This stands inside the offset loop, so the sentence appears under both headings and
        // neither is left bare.
        if (league.divisions.empty()) body += "<p>The league has no divisions.</p>\n";
    }
    body += "<h2>Scoring comparison</h2>\n";
    HtmlTable compare{"Points scored and allowed per game, with each team's record",
                      {{"Team", "", false},
                       {"OFF", "Points scored per game", true},
                       {"DEF", "Points allowed per game", true},
                       {"DIF", "Scored minus allowed", true},
                       {"League", "League wins and losses", false},
                       {"Actual", "Actual wins and losses", false}},
                      {},
                      {}};
    // The teams come from the league's own list here, not from its divisions, so the comparison
    // does not depend on the division tables above.
    for (int k = 1; k <= TeamCount(league.league); ++k) {
        const long record = league.league.teamRecord[static_cast<std::size_t>(k)];
        const TeamArrays* team = SiteTeam(data, record);
        if (!team) continue;
        const ScoringRow row = ScoringComparisonRow(*team);
        compare.rows.push_back({{teamLink(record), FigureCell(Picture(row.offense, "###.#")),
                                 FigureCell(Picture(row.defense, "###.#")), FigureCell(Picture(row.difference, "###.#")),
                                 WinLoss(*team, leagueBlockOffset), WinLoss(*team, actualBlockOffset)}});
    }
    // The rows are tested rather than the team count, so a league whose listed teams are all
    // missing also gets the sentence.
    body += compare.rows.empty() ? std::string("<p>The league has no teams.</p>\n") : TableHtml(compare);
    return body;
}
