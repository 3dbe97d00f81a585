/*
 * Builds one player's table of seasons, with a footer that adds them up. CareerTable takes the
 * past seasons in the order the site data holds them, then the present one, and sums each into a
 * PlayerArrays laid out like a season's, so that the career line is formatted by the same
 * CareerRow. The positions, the headings and the printed figures are matched by index alone and
 * must stay in one order.
 */
#include "leaguesite/site_career.h"

#include <array>
#include <vector>

#include "leaguesite/html_text.h"
#include "reports/sheet_rows.h"
#include "reports/stat_blocks.h"

namespace {

// The figures SheetCountingFigures writes, in its order: the ones a career adds up.
constexpr std::array<int, 15> countingPositions{
    statPos::games,          statPos::minutes,         statPos::fieldGoalsMade, statPos::fieldGoalsAttempted,
    statPos::threePointersMade, statPos::threePointersAttempted, statPos::freeThrowsMade,
    statPos::freeThrowsAttempted, statPos::totalRebounds, statPos::assists, statPos::personalFouls,
    statPos::steals,         statPos::turnovers,       statPos::blocks,         statPos::points};

// After the two text columns come fifteen figures in the order of countingPositions; figure i
// stands under column i + 2.
const std::vector<TableColumn> careerColumns = {
    {"Season", "", false},
    {"Team", "", false},
    {"G", "Games", true},
    {"MIN", "Minutes", true},
    {"FGM", "Field goals made", true},
    {"FGA", "Field goals attempted", true},
    {"3PM", "Three-pointers made", true},
    {"3PA", "Three-pointers attempted", true},
    {"FTM", "Free throws made", true},
    {"FTA", "Free throws attempted", true},
    {"REB", "Total rebounds", true},
    {"AST", "Assists", true},
    {"PF", "Personal fouls", true},
    {"STL", "Steals", true},
    {"TO", "Turnovers", true},
    {"BLK", "Blocks", true},
    {"PTS", "Points", true}};

// Returns a reference so that the career can be summed and marked in place.
float& LeagueValue(PlayerArrays& player, int position) {
    return player.values[static_cast<std::size_t>(playerValue::actualBase + leagueBlockOffset + position)];
}

// Season and team must already be HTML, as they go into the cells unescaped. The figures are taken
// from the printed line, so they look as they do in the reports; if the line splits into fewer
// than fifteen, the rest show as unrecorded.
TableRow CareerRow(std::string season, std::string team, const PlayerArrays& player) {
    TableRow row{{std::move(season), std::move(team)}};
    const std::vector<std::string> figures = SplitFigures(SheetCountingFigures(player, leagueBlockOffset));
    for (std::size_t i = 0; i < countingPositions.size(); ++i) row.cells.push_back(FigureCell(i < figures.size() ? figures[i] : ""));
    return row;
}

}  // namespace

std::string CareerTable(const SiteData& data, long playerRecord, int leagueRecord, const std::string& teamCity) {
    const PlayerArrays* now = SitePlayer(data, playerRecord);
    if (now == nullptr) return "";
    HtmlTable table{"Seasons and career: league statistics", careerColumns, {}, {}};
    PlayerArrays career;
    // A figure a season did not record (a negative one) adds nothing; the career shows it
    // unrecorded only when no season recorded it.
    std::array<bool, countingPositions.size()> recorded{};
    auto add = [&](const PlayerArrays& season) {
        for (std::size_t i = 0; i < countingPositions.size(); ++i) {
            const float value = StatFigure(season, leagueBlockOffset, countingPositions[i]);
            // Seasons of 10, -1 and 5 therefore give a career figure of 15, not 14.
            if (value < 0.0f) continue;
            recorded[i] = true;
            LeagueValue(career, countingPositions[i]) += value;
        }
    };
    for (const SitePastSeason& past : data.pastSeasons) {
        // With leagueRecord 0 the first test fails and seasons of every league pass.
        if (leagueRecord != 0 && past.note.league != leagueRecord) continue;
        auto found = past.players.find(playerRecord);
        if (found == past.players.end()) continue;
        table.rows.push_back(CareerRow(HtmlName(past.note.leagueName) + " season " + std::to_string(past.note.season),
                                       HtmlName(found->second.teamCity), found->second.player));
        add(found->second.player);
    }
    table.rows.push_back(CareerRow("This season", teamCity, *now));
    add(*now);
    // This has to follow the last add and precede the career row. A season that recorded 0 has set
    // its flag, so a true zero is kept apart from a figure nobody recorded.
    for (std::size_t i = 0; i < countingPositions.size(); ++i)
        if (!recorded[i]) LeagueValue(career, countingPositions[i]) = -1.0f;
    table.footer.push_back(CareerRow("Career", "", career));
    return TableHtml(table);
}
