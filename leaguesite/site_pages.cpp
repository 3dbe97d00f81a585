/*
 * Turns the league data of a SiteData into a static web site: a front page, pages for leagues,
 * teams, players and games, the record book, past seasons and the schedule, with one style sheet
 * and one script. Build first works out which teams and players get a page and which games each
 * player appeared in, then makes the pages one after another and hands each to the PagePut
 * callback under its file name. The link helpers consult those sets, so a name is linked when its
 * page will exist and is plain text otherwise. Links, names and the navigation are cached on first
 * use, which is why the sets and the past seasons flag must be complete before the first page is
 * made. Text from the data is turned into HTML before it is joined into a page, as Page itself
 * escapes nothing.
 */
#include "leaguesite/site_pages.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "data/codec.h"
#include "data/league_lists.h"
#include "leaguesite/html_text.h"
#include "leaguesite/site_career.h"
#include "leaguesite/site_schedule.h"
#include "leaguesite/site_team_stats.h"
#include "records/record_book_lines.h"
#include "reports/leader_lists.h"
#include "reports/picture_format.h"
#include "reports/sheet_rows.h"
#include "reports/stat_blocks.h"
#include "reports/standings_table.h"

namespace {

// How many of a league's latest games the front page lists.
constexpr int latestResults = 10;

// The table wrapper is the scrolling box, so the sticky headings hold to its edges and not to the
// window. Borders are kept separate because collapsed borders do not travel with sticky cells. The
// z-index values are layered: row headings at 1 slide under the column headings at 2, and the
// corner cell at 3 covers both. For print the wrapper's height limit and the sticky positions are
// undone, so that a long table prints whole.
constexpr std::string_view styleSheet = R"(*{box-sizing:border-box}
html,body{margin:0;padding:0;max-width:100%;overflow-x:hidden}
body{font-family:system-ui,sans-serif;line-height:1.4;color:#111;background:#fff}
header,main,footer{padding:0 .75rem}
nav ul{list-style:none;margin:0;padding:.5rem 0;display:flex;flex-wrap:wrap;gap:.25rem 1rem}
h1{font-size:1.4rem;overflow-wrap:anywhere}
h2{font-size:1.15rem;overflow-wrap:anywhere}
p,li{overflow-wrap:anywhere}
.table-wrap{max-width:100%;max-height:85vh;overflow:auto;margin:0 0 1.25rem}
table{border-collapse:separate;border-spacing:0;font-variant-numeric:tabular-nums}
caption{text-align:left;font-weight:bold;padding:.25rem 0}
th,td{padding:.2rem .45rem;white-space:nowrap;border-bottom:1px solid #ddd}
thead th{position:sticky;top:0;z-index:2;background:#eee;cursor:pointer}
thead th:first-child{left:0;z-index:3}
tbody th[scope=row],tfoot th[scope=row]{position:sticky;left:0;z-index:1;background:#fff;text-align:left;font-weight:normal}
tfoot th,tfoot td{font-weight:bold}
.num{text-align:right}
abbr{text-decoration:none}
thead th[aria-sort=ascending]::after{content:" \25B2"}
thead th[aria-sort=descending]::after{content:" \25BC"}
@media print{nav{display:none}.table-wrap{max-height:none;overflow:visible}thead th{position:static}th[scope=row]{position:static}}
)";

// Sorts the rows of a table's body by the clicked column; a dash (an unrecorded figure) sorts
// last either way. Without the script the rows keep the order of the report.
constexpr std::string_view sortScript = R"((function () {
  var dash = "\u2013";
  function key(cell) {
    var text = cell.textContent.trim();
    if (text === "" || text === dash) return null;
    var number = Number(text.replace(/^[.]/, "0."));
    return isNaN(number) ? text.toLowerCase() : number;
  }
  function compare(a, b) {
    if (typeof a === typeof b) return a < b ? -1 : a > b ? 1 : 0;
    return typeof a === "number" ? -1 : 1;
  }
  function sortBy(table, column, th) {
    var body = table.tBodies[0];
    if (!body) return;
    var descending = th.getAttribute("aria-sort") === "ascending";
    var heads = table.tHead.rows[0].cells;
    for (var h = 0; h < heads.length; h++) heads[h].removeAttribute("aria-sort");
    th.setAttribute("aria-sort", descending ? "descending" : "ascending");
    var rows = Array.prototype.slice.call(body.rows);
    var keyed = rows.map(function (row, index) { return { row: row, index: index, key: key(row.cells[column]) }; });
    keyed.sort(function (x, y) {
      if (x.key === null || y.key === null) {
        if (x.key === y.key) return x.index - y.index;
        return x.key === null ? 1 : -1;
      }
      var order = compare(x.key, y.key);
      if (descending) order = -order;
      return order !== 0 ? order : x.index - y.index;
    });
    keyed.forEach(function (k) { body.appendChild(k.row); });
  }
  var tables = document.querySelectorAll("table.sortable");
  Array.prototype.forEach.call(tables, function (table) {
    if (!table.tHead) return;
    var heads = table.tHead.rows[0].cells;
    Array.prototype.forEach.call(heads, function (th, column) {
      th.tabIndex = 0;
      th.addEventListener("click", function () { sortBy(table, column, th); });
      th.addEventListener("keydown", function (e) { if (e.key === "Enter") sortBy(table, column, th); });
    });
  });
})();
)";

using Columns = std::vector<TableColumn>;

// The order is that of the figures in a SheetCountingFigures line: FigureCells fills cells by
// position, so moving, adding or dropping a column here without the same change in that line puts
// figures under the wrong headings. Team and player pages both put one column of their own before
// these.
const Columns countingColumns = {
    {"G", "Games", true},          {"MIN", "Minutes", true},
    {"FGM", "Field goals made", true}, {"FGA", "Field goals attempted", true},
    {"3PM", "Three-pointers made", true}, {"3PA", "Three-pointers attempted", true},
    {"FTM", "Free throws made", true}, {"FTA", "Free throws attempted", true},
    {"REB", "Total rebounds", true}, {"AST", "Assists", true},
    {"PF", "Personal fouls", true}, {"STL", "Steals", true},
    {"TO", "Turnovers", true},      {"BLK", "Blocks", true},
    {"PTS", "Points", true}};
// The same rule of position holds here against a SheetAverageFigures line. The size of this list
// is also the number of cells asked of FigureCells, so a column added at the end with no figure
// behind it shows an empty figure and not a short row.
const Columns averageColumns = {
    {"FG%", "Field goal percentage", true}, {"3P%", "Three-point percentage", true},
    {"FT%", "Free throw percentage", true}, {"OREB", "Offensive rebounds", true},
    {"DREB", "Defensive rebounds", true}, {"REB", "Total rebounds", true},
    {"ORPG", "Offensive rebounds per game", true}, {"DRPG", "Defensive rebounds per game", true},
    {"RPG", "Rebounds per game", true}, {"APG", "Assists per game", true},
    {"SPG", "Steals per game", true}, {"BPG", "Blocks per game", true},
    {"PPG", "Points per game", true}, {"HIGH", "High game (points)", true}};

// A game line's figures: the column, and its item in a player's line and in a team's line.
struct GameColumn {
    // Heading of the column, used on the game pages and in the players' game logs alike.
    TableColumn column;
    // Index straight into a PlayerGameLine; there is no mark for a missing item here, so it has to
    // be a real one in each entry.
    int playerItem;
    // Index into a TeamGameLine, or 0 when a team's line has no such figure. TeamGameCells tests
    // for the 0 and does not read the line then.
    int teamItem;
};
// Headings and cells are both made by walking this list, so an entry added or moved here changes
// the two together. Minutes is the entry with no team item, and shows as the unrecorded mark in
// the team totals.
const std::vector<GameColumn> gameColumns = {
    {{"MIN", "Minutes", true}, playerLine::minutes, 0},
    {{"FGM", "Field goals made", true}, playerLine::fieldGoalsMade, teamLine::fieldGoalsMade},
    {{"FGA", "Field goals attempted", true}, playerLine::fieldGoalsAttempted, teamLine::fieldGoalsAttempted},
    {{"3PM", "Three-pointers made", true}, playerLine::threePointersMade, teamLine::threePointersMade},
    {{"3PA", "Three-pointers attempted", true}, playerLine::threePointersAttempted, teamLine::threePointersAttempted},
    {{"FTM", "Free throws made", true}, playerLine::freeThrowsMade, teamLine::freeThrowsMade},
    {{"FTA", "Free throws attempted", true}, playerLine::freeThrowsAttempted, teamLine::freeThrowsAttempted},
    {{"OREB", "Offensive rebounds", true}, playerLine::offensiveRebounds, teamLine::offensiveRebounds},
    {{"DREB", "Defensive rebounds", true}, playerLine::defensiveRebounds, teamLine::defensiveRebounds},
    {{"REB", "Total rebounds", true}, playerLine::totalRebounds, teamLine::totalRebounds},
    {{"AST", "Assists", true}, playerLine::assists, teamLine::assists},
    {{"PF", "Personal fouls", true}, playerLine::personalFouls, teamLine::personalFouls},
    {{"STL", "Steals", true}, playerLine::steals, teamLine::steals},
    {{"TO", "Turnovers", true}, playerLine::turnovers, teamLine::turnovers},
    {{"BLK", "Blocks", true}, playerLine::blocks, teamLine::blocks},
    {{"PTS", "Points", true}, playerLine::points, teamLine::points}};

// One set of statistics a page shows: its name goes into headings and captions, and its offset
// tells the report functions which block of a player's or team's values to read.
struct Block {
    std::string_view name;
    int offset;
};
// The league's own season first: that is what its games made.
constexpr std::array<Block, 2> blocks{{{"League", leagueBlockOffset}, {"Actual", actualBlockOffset}}};

// A game figure; a negative one was not recorded.
std::string GameFigure(float value) {
    // Zero is a real figure and passes this test: a player with 0 steals shows 0, while a value of
    // -1 shows the unrecorded mark.
    if (value < 0.0f) return std::string(unrecordedFigure);
    // Figures are stored as floats but shown whole; lround rounds to the nearest number, halves
    // away from zero, so 23.9999 shows as 24 and not as 23.
    return std::to_string(std::lround(value));
}

// The figures of a report line into exactly count cells.
std::vector<std::string> FigureCells(std::string_view line, std::size_t count) {
    // The line is a formatted report line, taken apart into its figures again so that the site
    // shows the same numbers as the reports.
    std::vector<std::string> figures = SplitFigures(line);
    std::vector<std::string> cells;
    // A line with fewer figures than columns is filled up with empty figures and a longer one is
    // cut, so a row keeps the width of its headings. With 14 columns and 12 figures, the last two
    // cells are made from the empty string.
    for (std::size_t i = 0; i < count; ++i) cells.push_back(FigureCell(i < figures.size() ? figures[i] : ""));
    return cells;
}

// The state of one build of the site. It holds references to the data and the callback, so both
// must outlive it. Build fills teamPages, playerPages, appearances and seasonsPage before it makes
// a page; the members marked mutable are caches that let the const helpers remember their results,
// and nothing clears them, so they are good for a single build.
struct Site {
    const SiteData& data;
    const PagePut& put;
    std::set<long> teamPages;
    std::set<long> playerPages;
    bool seasonsPage = false;
    // Each player's lines of the archived games, in the archive's order: a player's page reads
    // his own, not every game of every league.
    struct Appearance {
        // Points into SiteData's games, which stay in place during the build because the data is
        // const here.
        const SiteGame* game;
        bool home;
        // Row in the home or visitor player rows as home tells, counted from 1.
        int row;
    };
    // Keyed by player record. Build appends game by game, which gives the game log its order.
    std::map<long, std::vector<Appearance>> appearances;

    // Returns HTML ready to be put in a page. League 0 is the archive of teams of no league and
    // normally matches no entry of the list; another number that is not found falls back to a text
    // such as "League 3".
    std::string LeagueName(int leagueRecord) const {
        for (const SiteLeague& l : data.leagues)
            if (l.leagueRecord == leagueRecord) return HtmlName(l.league.leagueName);
        return leagueRecord == 0 ? std::string("Teams of no league") : "League " + std::to_string(leagueRecord);
    }

    // City and nickname as HTML, for titles and full links. An empty city leaves the nickname
    // alone without a leading space, and a team that is not in the pool or has neither name
    // becomes, for record 12, "Team 12".
    std::string TeamName(long record) const {
        const TeamArrays* team = SiteTeam(data, record);
        if (team == nullptr) return "Team " + std::to_string(record);
        std::string name = HtmlName(team->teamText[teamText::cityName]);
        std::string nickname = HtmlName(team->teamText[teamText::nickname]);
        if (!nickname.empty()) name += (name.empty() ? "" : " ") + nickname;
        return name.empty() ? "Team " + std::to_string(record) : name;
    }
    // Names are converted and escaped once: a site names its players and cities thousands of times.
    mutable std::unordered_map<long, std::string> cityNames, playerNames;
    // The short form of a team's name, for table cells. The fallback text is cached like a real
    // name, so the pool is searched once for a record; the result is already escaped and must not
    // go through HtmlName again.
    std::string CityName(long record) const {
        auto known = cityNames.find(record);
        if (known != cityNames.end()) return known->second;
        const TeamArrays* team = SiteTeam(data, record);
        std::string name = team ? HtmlName(team->teamText[teamText::cityName]) : std::string();
        return cityNames.emplace(record, name.empty() ? "Team " + std::to_string(record) : name).first->second;
    }
    // These hold the finished link, or the bare name where the record has no page. An entry made
    // before teamPages or playerPages was complete would stay unlinked on all later pages.
    mutable std::unordered_map<long, std::string> cityLinks, playerLinks;
    // With full set the name is city and nickname, otherwise the city alone. Both forms lead to
    // the same page.
    std::string TeamLink(long record, bool full = false) const {
        // The cache holds the short form only. A full link is made anew each time and must not be
        // stored under the same key, or the nicknames would turn up in the narrow table columns.
        if (!full)
            if (auto known = cityLinks.find(record); known != cityLinks.end()) return known->second;
        std::string name = full ? TeamName(record) : CityName(record);
        // The record may belong to a team without a page, such as one an archive names but the
        // pool does not hold; it then gets its name without a link, so that no link leads nowhere.
        std::string link = teamPages.count(record) ? Link(TeamFile(record), name) : name;
        if (!full) cityLinks.emplace(record, link);
        return link;
    }

    // First and last name as HTML. When one is empty the other stands alone, with no stray space,
    // and when both are empty the result is "Player" and the record number.
    std::string PlayerName(long record) const {
        auto known = playerNames.find(record);
        if (known != playerNames.end()) return known->second;
        const PlayerArrays* player = SitePlayer(data, record);
        // Archived games can name a player the data does not hold; he is still listed, by number.
        // This return skips the name cache, but PlayerLink caches the text it makes of it.
        if (player == nullptr) return "Player " + std::to_string(record);
        std::string first = HtmlName(player->text[playerText::firstName]);
        std::string last = HtmlName(player->text[playerText::lastName]);
        std::string name = first.empty() ? last : last.empty() ? first : first + " " + last;
        return playerNames.emplace(record, name.empty() ? "Player " + std::to_string(record) : name).first->second;
    }
    // Follows the same rule as the team links: linked when playerPages holds the record, plain
    // otherwise. The name inside is escaped already.
    std::string PlayerLink(long record) const {
        if (auto known = playerLinks.find(record); known != playerLinks.end()) return known->second;
        std::string link = playerPages.count(record) ? Link(PlayerFile(record), PlayerName(record)) : PlayerName(record);
        return playerLinks.emplace(record, std::move(link)).first->second;
    }

    // What every page has after its title, the same on each: made once.
    mutable std::string navigation;
    // Builds the text at the first call and returns the same string from then on; a non-empty
    // string is the sign that it is made. It takes in everything from the style sheet link to the
    // opening of the h1, so whoever appends it must go on with the title and close the h1, as Page
    // does.
    const std::string& Navigation() const {
        if (!navigation.empty()) return navigation;
        navigation = "<link rel=\"stylesheet\" href=\"style.css\">\n"
                     "<script src=\"sort.js\" defer></script>\n</head>\n<body>\n<header>\n<nav aria-label=\"Site\"><ul>\n"
                     "<li>" + Link("index.html", "Home") + "</li>\n";
        for (const SiteLeague& l : data.leagues) {
            std::string name = HtmlName(l.league.leagueName);
            navigation += "<li>" + Link(LeagueStandingsFile(l.leagueRecord), name + " standings") + "</li>\n";
            navigation += "<li>" + Link(LeagueLeadersFile(l.leagueRecord), name + " leaders") + "</li>\n";
            navigation += "<li>" + Link(LeagueTeamStatsFile(l.leagueRecord), name + " team statistics") + "</li>\n";
        }
        navigation += "<li>" + Link("records.html", "Record book") + "</li>\n";
        // Read once, at the first page. If seasonsPage were set later, the link to the past
        // seasons would be missing from the whole site.
        if (seasonsPage) navigation += "<li>" + Link("seasons.html", "Past seasons") + "</li>\n";
        navigation += "</ul></nav>\n</header>\n<main>\n<h1>";
        return navigation;
    }

    // Wraps a body in the frame common to all pages. Title and body are inserted as they come, so
    // the caller must have escaped them. The title goes into the title element as well as the
    // heading, so it must be text without links: the callers use TeamName, CityName or PlayerName
    // for it and not the link helpers.
    std::string Page(const std::string& title, const std::string& body) const {
        const std::string& nav = Navigation();
        std::string html;
        // Room for the body, the navigation, the title twice and the fixed markup, so that a large
        // page is put together without repeated reallocation. The 256 is an allowance and not a
        // limit: the string still grows if it is exceeded.
        html.reserve(body.size() + nav.size() + 2 * title.size() + 256);
        html += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
        html += title;
        html += "</title>\n";
        html += nav;
        html += title;
        html += "</h1>\n";
        html += body;
        html += "</main>\n</body>\n</html>\n";
        return html;
    }

    // The figures of a game line as table cells.
    static std::vector<std::string> PlayerGameCells(const PlayerGameLine& line) {
        // One cell for each entry of gameColumns, in that order. The caller puts its own leading
        // cells first: one on a box score, four in a game log.
        std::vector<std::string> cells;
        cells.reserve(gameColumns.size());
        for (const GameColumn& c : gameColumns) cells.push_back(GameFigure(line[static_cast<std::size_t>(c.playerItem)]));
        return cells;
    }
    // Gives as many cells as PlayerGameCells, so the totals line up under the players' columns
    // even where the team has no such figure.
    static std::vector<std::string> TeamGameCells(const TeamGameLine& line) {
        std::vector<std::string> cells;
        for (const GameColumn& c : gameColumns)
            cells.push_back(c.teamItem == 0 ? std::string(unrecordedFigure) : GameFigure(line[static_cast<std::size_t>(c.teamItem)]));
        return cells;
    }

    // Visitors first, as in "Boston 101 at Chicago 99", with both cities linked where they have
    // pages.
    std::string ResultText(const SiteGame& g) const {
        const GameExportRecord& game = g.archived.game;
        return TeamLink(game.visitorTeamRecord) + " " + GameFigure(game.visitorTeamLine[teamLine::points]) + " at " +
               TeamLink(game.homeTeamRecord) + " " + GameFigure(game.homeTeamLine[teamLine::points]);
    }

    // A list of games: the game, the two teams and their points.
    std::string ResultsTable(const std::string& caption, const std::vector<const SiteGame*>& games) const {
        // Two columns share the heading PTS; the full names given with them tell the visitors'
        // points from the home team's.
        HtmlTable table{caption,
                        {{"Game", "Game number in the league's archive", false},
                         {"Visitors", "", false},
                         {"PTS", "Points of the visitors", true},
                         {"Home", "", false},
                         {"PTS", "Points of the home team", true},
                         {"Date", "The day the game was applied", false}},
                        {},
                        {}};
        for (const SiteGame* g : games) {
            const GameExportRecord& game = g->archived.game;
            // The link needs the archive's league and the game's sequence together, since GamePage
            // stores its page under both. The date is the first ten characters of the note's time;
            // it is cut before it is escaped, because cutting afterwards could split an escape
            // sequence, and a shorter text is taken whole.
            table.rows.push_back({{Link(GameFile(g->league, g->archived.note.sequence),
                                        "Game " + std::to_string(g->archived.note.sequence)),
                                   TeamLink(game.visitorTeamRecord), GameFigure(game.visitorTeamLine[teamLine::points]),
                                   TeamLink(game.homeTeamRecord), GameFigure(game.homeTeamLine[teamLine::points]),
                                   EscapeHtml(g->archived.note.when.substr(0, 10))}});
        }
        return TableHtml(table);
    }

    // The front page: the leagues with links to their pages and teams, then the latest results of
    // each archive.
    void Index() {
        std::string body = "<h2>Leagues</h2>\n<ul>\n";
        for (const SiteLeague& l : data.leagues) {
            body += "<li>" + HtmlName(l.league.leagueName) + ": " + Link(LeagueStandingsFile(l.leagueRecord), "standings") +
                    ", " + Link(LeagueLeadersFile(l.leagueRecord), "leaders") + ", " +
                    Link(LeagueTeamStatsFile(l.leagueRecord), "team statistics") + "; teams: ";
            // The league's team records are counted from 1; element 0 is not a team.
            for (int k = 1; k <= TeamCount(l.league); ++k) {
                if (k > 1) body += ", ";
                body += TeamLink(l.league.teamRecord[static_cast<std::size_t>(k)], true);
            }
            body += "</li>\n";
        }
        if (data.leagues.empty()) body += "<li>No leagues</li>\n";
        body += "</ul>\n<p>" + Link("records.html", "The record book") +
                (seasonsPage ? "; " + Link("seasons.html", "past seasons") : std::string()) +
                (data.schedule ? "; " + Link(scheduleFile, "the games scheduled to be played") : std::string()) + ".</p>\n";
        body += "<h2>Latest results</h2>\n";
        bool any = false;
        // Starts at 0 so that the games of teams of no league get their table too, and runs up to
        // maxLeagues inclusive. It counts league numbers and not the entries of data.leagues, so
        // an archive is listed even when its league is not.
        for (int league = 0; league <= maxLeagues; ++league) {
            std::vector<const SiteGame*> games;
            // Walks the games from the end, stepping over those of other leagues, until ten are
            // found or the games run out. For a league with 14 games this gives the fourteenth
            // down to the fifth. The order within an archive is what makes the last one the
            // latest.
            for (auto g = data.games.rbegin(); g != data.games.rend() && games.size() < latestResults; ++g)
                if (g->league == league) games.push_back(&*g);
            if (games.empty()) continue;
            any = true;
            body += ResultsTable(LeagueName(league) + ": the latest games, the last first", games);
        }
        if (!any) body += "<p>No games have been archived this season.</p>\n";
        put("index.html", Page("The leagues", body));
    }

    // One row of figures for row r of the table, where r is the team's slot in the division and
    // not its place in the standings. The name is HTML and goes in as it is: a link on the current
    // pages, plain text for past seasons.
    static TableRow StandingsRow(const StandingsTable& table, int r, const std::string& name) {
        auto figure = [&](int c, std::string_view picture) { return FigureCell(Picture(RankValue(table.figures, r, c), picture)); };
        namespace col = standingsColumn;
        return {{name, figure(col::wins, "##"), figure(col::losses, "##"), figure(col::winPct, "#.###"),
                 figure(col::gamesBehind, "##.#"), figure(col::homeWins, "##"), figure(col::homeLosses, "##"),
                 figure(col::awayWins, "##"), figure(col::awayLosses, "##")}};
    }

    // Makes the standings page of a league: the league's own results first, then the actual ones,
    // with one table for each division in both parts.
    void Standings(const SiteLeague& l) {
        const Columns columns = {{"Team", "", false},
                                 {"W", "Wins", true},
                                 {"L", "Losses", true},
                                 {"PCT", "Winning percentage", true},
                                 {"GB", "Games behind the leader", true},
                                 {"HW", "Home wins", true},
                                 {"HL", "Home losses", true},
                                 {"AW", "Away wins", true},
                                 {"AL", "Away losses", true}};
        std::string body;
        for (auto [source, groupOffset] : {std::pair{"League", teamValue::leagueWinLoss}, std::pair{"Actual", teamValue::actualWinLoss}}) {
            body += std::string("<h2>") + source + " standings</h2>\n";
            for (const SiteDivision& d : l.divisions) {
                // A fresh table for each division, so nothing of the previous one is ranked with
                // it.
                StandingsTable table;
                const int count = TeamCount(d.division);
                for (int slot = 1; slot <= count; ++slot) {
                    const TeamArrays* team = SiteTeam(data, d.division.teamRecord[static_cast<std::size_t>(slot)]);
                    // A team missing from the pool leaves its slot as the new table has it. It is
                    // still ranked and listed, because the loops below run over the full count.
                    if (team) SetStandingsRow(table, slot, *team, groupOffset);
                }
                // Ranking has to follow the loop above, as it orders the rows by the figures set
                // there.
                RankStandings(table, count);
                HtmlTable html{std::string(source) + " standings, division " + HtmlName(d.division.divisionName), columns, {}, {}};
                for (int i = 1; i <= count; ++i) {
                    // The order maps a place to a slot. If its first entry is 3, the first row
                    // shows the division's third team, so both the figures and the name must be
                    // looked up with r and not with i.
                    int r = table.standingsOrder[static_cast<std::size_t>(i)];
                    html.rows.push_back(StandingsRow(table, r, TeamLink(d.division.teamRecord[static_cast<std::size_t>(r)])));
                }
                body += TableHtml(html);
            }
            if (l.divisions.empty()) body += "<p>The league has no divisions.</p>\n";
        }
        put(LeagueStandingsFile(l.leagueRecord), Page(HtmlName(l.league.leagueName) + " standings", body));
    }

    // Copies a team's players into the tables the report functions read. Row s is slot s, which
    // lets TeamPage pair a row with the slot's player record again. A slot whose player is not in
    // the data keeps its default row, so later rows do not move up.
    RosterTables Roster(const TeamArrays& team) const {
        RosterTables roster;
        for (int s = 1; s <= rosterSlots; ++s)
            if (const PlayerArrays* p = SitePlayer(data, SlotPlayerRecord(team, s))) roster.rows[static_cast<std::size_t>(s)] = *p;
        return roster;
    }

    // Makes the leaders page: for both blocks, gathers candidates from all the league's teams into
    // one set of lists, sorts the lists, and prints a table for each category.
    void Leaders(const SiteLeague& l) {
        // Categories are numbered from 1, here as in leaderCategories and the lists, so element 0
        // is an empty filler that keeps the index equal to the category number.
        static constexpr std::array<std::string_view, leaderCategoryCount + 1> titles{
            "", "Scoring", "Field goal percentage", "Three-point percentage", "Free throw percentage",
            "Rebounding", "Assists", "Steals", "Blocks"};
        static constexpr std::array<std::array<std::string_view, 3>, leaderCategoryCount + 1> fullNames{{
            {},
            {"Games", "Points", "Points per game"},
            {"Field goals made", "Field goals attempted", "Field goal percentage"},
            {"Three-pointers made", "Three-pointers attempted", "Three-point percentage"},
            {"Free throws made", "Free throws attempted", "Free throw percentage"},
            {"Games", "Rebounds", "Rebounds per game"},
            {"Games", "Assists", "Assists per game"},
            {"Games", "Steals", "Steals per game"},
            {"Games", "Blocks", "Blocks per game"}}};
        std::string body;
        for (const Block& block : blocks) {
            LeaderLists lists;
            // The lists are cleared once per block and not per team: CompileLeaders adds to what
            // the earlier teams left, and clearing inside the loop would keep the last team's
            // players alone.
            ClearLeaderLists(lists);
            for (int k = 1; k <= TeamCount(l.league); ++k) {
                const TeamArrays* team = SiteTeam(data, l.league.teamRecord[static_cast<std::size_t>(k)]);
                if (!team) continue;
                // The actual figures have one qualification for all teams, while in the league
                // block it depends on how many games the player's own team has played. It is
                // therefore worked out anew for each team, even in the middle of a season when
                // teams have played different numbers.
                Qualification q = block.offset == actualBlockOffset ? ActualQualification()
                                                                    : LeagueQualification(team->teamValues[teamValue::offenseGames]);
                CompileLeaders(Roster(*team), lists, team->teamText[teamText::cityAbbreviation], block.offset, q.minGames,
                               q.seasonGames);
            }
            // Sorting must wait until the last team is compiled, since the loop below reads the
            // places from leaderOrder.
            SortLeaderLists(lists);
            body += "<h2>" + std::string(block.name) + " leaders</h2>\n";
            body += block.offset == actualBlockOffset ? ActualRule() : LeagueRule();
            for (int c = 1; c <= leaderCategoryCount; ++c) {
                const LeaderCategory& category = leaderCategories[static_cast<std::size_t>(c)];
                // The column labels are taken from the report's heading, so that the two agree.
                // The last three words are the figures' labels: with five words, label 0 is word
                // 2, label 1 is word 3 and label 2 is word 4, counted from 0. With fewer than five
                // words the labels are left empty.
                std::vector<std::string> labels = SplitFigures(category.heading);
                auto label = [&](std::size_t i) { return labels.size() >= 5 ? labels[labels.size() - 3 + i] : std::string(); };
                const auto& names = fullNames[static_cast<std::size_t>(c)];
                HtmlTable table{std::string(block.name) + " leaders: " + std::string(titles[static_cast<std::size_t>(c)]),
                                {{"Player", "", false},
                                 {"TM", "Team", false},
                                 {label(0), std::string(names[0]), true},
                                 {label(1), std::string(names[1]), true},
                                 {label(2), std::string(names[2]), true}},
                                {},
                                {}};
                const LeaderList& list = lists[static_cast<std::size_t>(c)];
                for (int i = 1; i <= leaderListSize; ++i) {
                    // A place leads to an entry, and name, team and figures are all read with that
                    // entry number.
                    int e = list.leaderOrder[static_cast<std::size_t>(i)];
                    // A list has a fixed size, so with few qualified players some entries are
                    // empty; they are skipped and do not become blank rows.
                    if (IsEmptyLeader(list, e)) continue;
                    table.rows.push_back({{HtmlName(list.leaderName[static_cast<std::size_t>(e)]),
                                           HtmlName(list.leaderTeam[static_cast<std::size_t>(e)]),
                                           FigureCell(Picture(LeaderFigure(list, e, leaderColumn::leaderCount), category.countPicture)),
                                           FigureCell(Picture(LeaderFigure(list, e, leaderColumn::leaderTotal), category.totalPicture)),
                                           FigureCell(Picture(LeaderFigure(list, e, leaderColumn::leaderRate), category.ratePicture))}});
                }
                if (table.rows.empty()) {
                    body += "<p>" + table.caption + ": nobody qualifies yet.</p>\n";
                } else {
                    body += TableHtml(table);
                }
            }
        }
        put(LeagueLeadersFile(l.leagueRecord), Page(HtmlName(l.league.leagueName) + " leaders", body));
    }

    // Puts the rule for the actual block into words from the same Qualification that Leaders
    // passes to CompileLeaders, so a change there reaches the text by itself.
    static std::string ActualRule() {
        Qualification q = ActualQualification();
        std::string rule = "<p>Who qualifies for the actual leaders: at least " + std::to_string(q.minGames) + " of " +
                           std::to_string(std::lround(q.seasonGames)) + " games, or at least ";
        for (int c = 1; c <= leaderCategoryCount; ++c) {
            const LeaderCategory& category = leaderCategories[static_cast<std::size_t>(c)];
            // The note about games is added for categories where playing enough games is not
            // sufficient by itself. The last category gets no comma, as the closing full stop
            // follows it.
            rule += std::to_string(CategoryMinimum(category, q.seasonGames)) + " " + QualifyingName(c) +
                    (category.gamesQualify ? "" : " (games alone do not qualify)") + (c < leaderCategoryCount ? ", " : "");
        }
        return rule + ".</p>\n";
    }

    // States the league rule with S for a team's games, since the minimum differs from team to
    // team. The factors are read from leaderCategories, but the percentage of games is plain text
    // here: a change in LeagueQualification has to be repeated in this sentence.
    static std::string LeagueRule() {
        std::string rule = "<p>Who qualifies for the league leaders, against each team's own games played (S): "
                           "at least 85.37% of S games, or at least ";
        for (int c = 1; c <= leaderCategoryCount; ++c) {
            const LeaderCategory& category = leaderCategories[static_cast<std::size_t>(c)];
            char factor[32];
            // The %g form drops trailing zeros, so a factor of 3.50 reads 3.5, and with its six
            // significant digits it fits well within the buffer.
            std::snprintf(factor, sizeof factor, "%g", category.minimumPerGame);
            rule += std::string(factor) + " &times; S " + QualifyingName(c) +
                    (category.gamesQualify ? "" : " (games alone do not qualify)") + (c < leaderCategoryCount ? ", " : "");
        }
        return rule + " (whole numbers, rounded down).</p>\n";
    }

    // What a category's minimum counts, which is not the category's title: the one titled by field
    // goal percentage is qualified for by field goals made. c must lie between 1 and
    // leaderCategoryCount, as the index is not checked.
    static std::string QualifyingName(int c) {
        static constexpr std::array<std::string_view, leaderCategoryCount + 1> names{
            "", "points", "field goals made", "three-pointers made", "free throws made",
            "rebounds", "assists", "steals", "blocks"};
        return std::string(names[static_cast<std::size_t>(c)]);
    }

    // Collects a team's games from all archives, home and away, in the order of data.games.
    // TeamPage relies on that order for its running record.
    std::vector<const SiteGame*> GamesOfTeam(long record) const {
        std::vector<const SiteGame*> games;
        for (const SiteGame& g : data.games)
            if (g.archived.game.visitorTeamRecord == record || g.archived.game.homeTeamRecord == record) games.push_back(&g);
        return games;
    }

    // Needs a record that the pool holds, since the team is dereferenced at once. The records come
    // from teamPages, which Build fills with such records alone.
    void TeamPage(long record) {
        const TeamArrays& team = *SiteTeam(data, record);
        std::string body;
        int leagueRecord = data.teamLeague[static_cast<std::size_t>(record - 1)];
        // Records count from 1 and the vector from 0, so record 1 is element 0. The value 0 means
        // that no league lists the team, and then there is no standings page to link to.
        if (leagueRecord != 0) body += "<p>" + LeagueName(leagueRecord) + ", " + Link(LeagueStandingsFile(leagueRecord), "standings") + ".</p>\n";
        RosterTables roster = Roster(team);
        // A team of no league gets 0 rows and so the text for an empty roster: Build does not
        // collect the players of such teams from their rosters. Its archived results are still
        // shown below.
        const int rows = leagueRecord != 0 ? ListedRosterRows(roster) : 0;
        for (const Block& block : blocks) {
            // The record as the team's own block holds it, such as 12-5. It is separate from the
            // running record in the results table, which is counted from the archived games.
            std::string record_ = FigureCell(FreeNumber(GroupWins(team, block.offset))) + "-" +
                                  FigureCell(FreeNumber(GroupLosses(team, block.offset)));
            body += "<h2>" + std::string(block.name) + " statistics (" + record_ + ")</h2>\n";
            if (rows == 0) {
                body += "<p>No players on the roster.</p>\n";
                continue;
            }
            // First the totals, then the averages: two tables over the same players, each with its
            // own columns and its own report line.
            for (bool counting : {true, false}) {
                Columns columns{{"Player", "", false}};
                const Columns& figures = counting ? countingColumns : averageColumns;
                columns.insert(columns.end(), figures.begin(), figures.end());
                HtmlTable table{std::string(block.name) + (counting ? " totals" : " averages and percentages"), columns, {}, {}};
                for (int s = 1; s <= rows; ++s) {
                    // The row number serves as the slot number as well: the figures come from row
                    // s of the roster and the link from slot s of the team, and Roster keeps the
                    // two in step.
                    const PlayerArrays& player = roster.rows[static_cast<std::size_t>(s)];
                    std::string line = counting ? SheetCountingFigures(player, block.offset) : SheetAverageFigures(player, block.offset);
                    TableRow row{{PlayerLink(SlotPlayerRecord(team, s))}};
                    for (std::string& cell : FigureCells(line, figures.size())) row.cells.push_back(std::move(cell));
                    table.rows.push_back(std::move(row));
                }
                body += TableHtml(table);
            }
        }
        std::vector<const SiteGame*> games = GamesOfTeam(record);
        body += "<h2>Results</h2>\n";
        if (games.empty()) {
            body += "<p>No archived games.</p>\n";
        } else {
            HtmlTable table{"Results from the game archive",
                            {{"Game", "Game number in the league's archive", false},
                             {"Opponent", "", false},
                             {"H/A", "Home or away", false},
                             {"W/L", "Won or lost (a tie counts as a loss)", false},
                             {"PTS", "Points", true},
                             {"OPP", "Opponent's points", true},
                             {"Record", "Wins and losses after the game", false}},
                            {},
                            {}};
            // Counted from the listed games alone, starting at 0-0, so it covers what the archives
            // hold and may differ from the record in the headings above.
            int wins = 0, losses = 0;
            for (const SiteGame* g : games) {
                const GameExportRecord& game = g->archived.game;
                // GamesOfTeam returns games this team took part in, so when it is not the home
                // team it is the visitor.
                bool home = game.homeTeamRecord == record;
                float own = home ? game.homeTeamLine[teamLine::points] : game.visitorTeamLine[teamLine::points];
                float other = home ? game.visitorTeamLine[teamLine::points] : game.homeTeamLine[teamLine::points];
                // Strictly greater, so a tie at 98 goes down as a loss, as the column's heading
                // says.
                bool won = own > other;
                (won ? wins : losses) += 1;
                // The record is written after this game has been counted: a win, a loss and a win
                // give 1-0, 1-1 and 2-1.
                table.rows.push_back({{Link(GameFile(g->league, g->archived.note.sequence), "Game " + std::to_string(g->archived.note.sequence)),
                                       TeamLink(home ? game.visitorTeamRecord : game.homeTeamRecord), home ? "Home" : "Away",
                                       won ? "W" : "L", GameFigure(own), GameFigure(other),
                                       std::to_string(wins) + "-" + std::to_string(losses)}});
            }
            body += TableHtml(table);
        }
        put(TeamFile(record), Page(TeamName(record), body));
    }

    // Needs a record for which SitePlayer finds a player; Build puts no other into playerPages.
    // The page shows his current team, his two blocks of figures, his seasons and career, and his
    // game log.
    void PlayerPage(long record) {
        const PlayerArrays& player = *SitePlayer(data, record);
        std::string body;
        std::string position = HtmlName(player.text[playerText::position]);
        if (!position.empty()) body += "<p>Position: " + position + "</p>\n";
        bool found = false;
        int leagueRecord = 0;
        std::string teamCity;
        // Looks through the rosters of the teams that a league lists and stops at the first one
        // holding the player; the found flag ends both loops. If he were on two rosters, the team
        // with the lower record would be shown.
        for (std::size_t t = 0; t < data.teams.size() && !found; ++t) {
            if (data.teamLeague[t] == 0) continue;
            for (int s = 1; s <= rosterSlots && !found; ++s)
                if (SlotPlayerRecord(data.teams[t], s) == record) {
                    found = true;
                    leagueRecord = data.teamLeague[t];
                    // Kept together with the league for CareerTable below. For a player on no
                    // league team both stay at their starting values, 0 and an empty string, and
                    // no team line is printed. The city is already HTML at this point.
                    teamCity = CityName(static_cast<long>(t + 1));
                    body += "<p>Team: " + TeamLink(static_cast<long>(t + 1), true) + "</p>\n";
                }
        }
        for (bool counting : {true, false}) {
            Columns columns{{"Season", "", false}};
            const Columns& figures = counting ? countingColumns : averageColumns;
            columns.insert(columns.end(), figures.begin(), figures.end());
            HtmlTable table{counting ? "Totals" : "Averages and percentages", columns, {}, {}};
            // Here the rows are the blocks and not players, so the two kinds of season stand one
            // above the other in the same table.
            for (const Block& block : blocks) {
                std::string line = counting ? SheetCountingFigures(player, block.offset) : SheetAverageFigures(player, block.offset);
                TableRow row{{std::string(block.name)}};
                for (std::string& cell : FigureCells(line, figures.size())) row.cells.push_back(std::move(cell));
                table.rows.push_back(std::move(row));
            }
            body += TableHtml(table);
        }
        body += "<h2>Seasons and career</h2>\n" + CareerTable(data, record, leagueRecord, teamCity);
        Columns columns{{"Game", "Game number in the league's archive", false},
                        {"Opponent", "", false},
                        {"H/A", "Home or away", false},
                        {"W/L", "Won or lost (a tie counts as a loss)", false}};
        for (const GameColumn& c : gameColumns) columns.push_back(c.column);
        HtmlTable log{"Game log from the game archive", columns, {}, {}};
        // A player who has a page but no archived game is not in the map; the index then creates
        // an empty list for him, the loop does nothing and the text for no games is shown.
        for (const Appearance& a : appearances[record]) {
            const SiteGame& g = *a.game;
            const GameExportRecord& game = g.archived.game;
            const bool home = a.home;
            // The side and the row were noted by Build, so his line is read directly without
            // searching the game for his record.
            const PlayerGameLine& line = (home ? game.homePlayerRows : game.visitorPlayerRows)[static_cast<std::size_t>(a.row)];
            float own = home ? game.homeTeamLine[teamLine::points] : game.visitorTeamLine[teamLine::points];
            float other = home ? game.visitorTeamLine[teamLine::points] : game.homeTeamLine[teamLine::points];
            TableRow row{{Link(GameFile(g.league, g.archived.note.sequence), "Game " + std::to_string(g.archived.note.sequence)),
                          TeamLink(home ? game.visitorTeamRecord : game.homeTeamRecord), home ? "Home" : "Away",
                          own > other ? "W" : "L"}};
            for (std::string& cell : PlayerGameCells(line)) row.cells.push_back(std::move(cell));
            log.rows.push_back(std::move(row));
        }
        body += log.rows.empty() ? std::string("<p>No archived games.</p>\n") : TableHtml(log);
        put(PlayerFile(record), Page(PlayerName(record), body));
    }

    // Makes the box score: the result, where the game came from, then one table of player lines
    // for each team.
    void GamePage(const SiteGame& g) {
        const GameExportRecord& game = g.archived.game;
        std::string body = "<p>" + ResultText(g) + "</p>\n<p>" + LeagueName(g.league) + ", game " +
                           std::to_string(g.archived.note.sequence) + ", applied " + EscapeHtml(g.archived.note.when) +
                           ", from " + EscapeHtml(SourceText(g.archived.note.source)) + ".</p>\n";
        // False stands for the visitors, who therefore come first, as in the result line.
        for (bool home : {false, true}) {
            long team = home ? game.homeTeamRecord : game.visitorTeamRecord;
            Columns columns{{"Player", "", false}};
            for (const GameColumn& c : gameColumns) columns.push_back(c.column);
            // The caption holds a link, so it is HTML and not plain text; what goes into it must
            // be escaped beforehand.
            HtmlTable table{(home ? "Home: " : "Visitors: ") + TeamLink(team, true), columns, {}, {}};
            const PlayerGameRows& rows = home ? game.homePlayerRows : game.visitorPlayerRows;
            for (int r = 1; r <= playerRowsPerTeam; ++r) {
                const PlayerGameLine& line = rows[static_cast<std::size_t>(r)];
                long player = ListedRecordNo(line[playerLine::playerRecord]);
                // Rows without a player and rows of players who did not take part are left out.
                // The mark is a float holding exactly 1, which can be compared directly. Unlike
                // Build, this does not ask whether the player is in the data, so one who is
                // missing there still appears, by number and without a link.
                if (player == 0 || line[playerLine::played] != 1.0f) continue;
                TableRow row{{PlayerLink(player)}};
                for (std::string& cell : PlayerGameCells(line)) row.cells.push_back(std::move(cell));
                table.rows.push_back(std::move(row));
            }
            // Put in the footer and not among the rows, because the script sorts the table's body:
            // the totals stay at the bottom whichever column is clicked.
            TableRow totals{{"Team totals"}};
            for (std::string& cell : TeamGameCells(home ? game.homeTeamLine : game.visitorTeamLine)) totals.cells.push_back(std::move(cell));
            table.footer.push_back(std::move(totals));
            body += TableHtml(table);
        }
        put(GameFile(g.league, g.archived.note.sequence),
            Page("Box score: " + CityName(game.visitorTeamRecord) + " at " + CityName(game.homeTeamRecord), body));
    }

    // Lays out the record book by the same pages and entries as its printed form. When no book was
    // found the page is still written, with a sentence in its place, because the navigation links
    // to it in any case.
    void RecordBookPage() {
        std::string body;
        if (!data.recordBookFound) {
            body = "<p>No record book has been kept yet.</p>\n";
        } else {
            int n = 0;
            for (const RecordPage& page : RecordPrintedPages()) {
                // Counts all the pages, those with a heading too, so an unheaded page is numbered
                // by its position: if the first has a heading and the second has none, the second
                // is called part 2.
                ++n;
                HtmlTable table{page.heading.empty() ? "Records, part " + std::to_string(n) : HtmlName(page.heading),
                                {{"Record", "", false}, {"Value", "", true}, {"Holder", "", false}},
                                {},
                                {}};
                for (const RecordPageEntry& entry : page.entries) {
                    std::string title = HtmlName(RecordTitle(entry.ref));
                    // An entry without a title has nothing to show in the first column and is left
                    // out.
                    if (title.empty()) continue;
                    RecordValueLine line = ScreenRecordLine(data.recordBook, entry.ref);
                    // A record nobody holds yet shows the unrecorded mark and "None", and its
                    // value and holder are not read.
                    table.rows.push_back({{title, line.none ? std::string(unrecordedFigure) : FigureCell(line.value),
                                           line.none ? "None" : HtmlName(line.holder)}});
                }
                body += TableHtml(table);
            }
        }
        put("records.html", Page("The record book", body));
    }

    // A past season's league standings as its own files left them. Its teams are named as they
    // were then and not linked: a team record may since stand for another team.
    std::string PastStandings(const SitePastSeason& s) const {
        const std::string season = HtmlName(s.note.leagueName) + " season " + std::to_string(s.note.season);
        std::string body = "<h2>Final standings: " + season + "</h2>\n";
        const Columns columns = {{"Team", "", false},          {"W", "Wins", true},      {"L", "Losses", true},
                                 {"PCT", "Winning percentage", true}, {"GB", "Games behind the leader", true},
                                 {"HW", "Home wins", true},     {"HL", "Home losses", true}, {"AW", "Away wins", true},
                                 {"AL", "Away losses", true}};
        for (const SiteDivision& d : s.divisions) {
            StandingsTable table;
            const int count = TeamCount(d.division);
            // Finds the team in the season's own files and not in the current pool, so that the
            // figures and names are those of that season. Gives null when the season does not hold
            // the record.
            auto team = [&](int slot) -> const TeamArrays* {
                auto found = s.teams.find(d.division.teamRecord[static_cast<std::size_t>(slot)]);
                return found == s.teams.end() ? nullptr : &found->second;
            };
            // Just the league block is used here, while the current standings page shows the
            // actual one as well. A team that is not found keeps its untouched row and is still
            // listed.
            for (int slot = 1; slot <= count; ++slot)
                if (const TeamArrays* t = team(slot)) SetStandingsRow(table, slot, *t, teamValue::leagueWinLoss);
            RankStandings(table, count);
            HtmlTable html{season + ", division " + HtmlName(d.division.divisionName), columns, {}, {}};
            for (int i = 1; i <= count; ++i) {
                const int r = table.standingsOrder[static_cast<std::size_t>(i)];
                // The row number from the ranking is a slot of the division, so the team is looked
                // up once more to name the row. Without a team or a city name the row gets "Team"
                // and its record number.
                const TeamArrays* t = team(r);
                std::string name = t ? HtmlName(t->teamText[teamText::cityName]) : std::string();
                if (name.empty()) name = "Team " + std::to_string(d.division.teamRecord[static_cast<std::size_t>(r)]);
                html.rows.push_back(StandingsRow(table, r, name));
            }
            body += TableHtml(html);
        }
        if (s.divisions.empty()) body += "<p>The season's files hold no divisions of the league.</p>\n";
        return body;
    }

    // Lists the seasons kept and, below the list, the final standings of each in the same order.
    // Build calls it when there is at least one past season, so the table has rows.
    void SeasonsPage() {
        HtmlTable table{"Seasons kept in the history",
                        {{"League", "", false},
                         {"Season", "", true},
                         {"Games", "Games in its archive", true},
                         {"Kept", "When the season was rolled over", false}},
                        {},
                        {}};
        for (const SitePastSeason& s : data.pastSeasons)
            table.rows.push_back({{HtmlName(s.note.leagueName), std::to_string(s.note.season), std::to_string(s.note.games),
                                   EscapeHtml(s.note.archivedAt)}});
        std::string body = TableHtml(table);
        for (const SitePastSeason& s : data.pastSeasons) body += PastStandings(s);
        put("seasons.html", Page("Past seasons", body));
    }

    // Runs the whole build in two stages: first it settles which pages there will be, then it
    // writes them. The stages must not be mixed, because the link and navigation caches keep what
    // they found on first use.
    void Build() {
        for (std::size_t t = 0; t < data.teams.size(); ++t)
            if (data.teamLeague[t] != 0) teamPages.insert(static_cast<long>(t + 1));
        // At this point teamPages holds the leagues' teams alone. Running this loop after the
        // games below would also draw in the rosters of teams of no league.
        for (long t : teamPages)
            for (int s = 1; s <= rosterSlots; ++s)
                if (long p = SlotPlayerRecord(data.teams[static_cast<std::size_t>(t - 1)], s); SitePlayer(data, p)) playerPages.insert(p);
        // The archived games add the teams they name that the pool holds, and the players who took
        // part, even if those are on no roster now. The sets drop repeats, so a team or player
        // gets one page however often he appears.
        for (const SiteGame& g : data.games) {
            for (long team : {g.archived.game.visitorTeamRecord, g.archived.game.homeTeamRecord})
                if (SiteTeam(data, team)) teamPages.insert(team);
            for (bool home : {false, true}) {
                const PlayerGameRows& rows = home ? g.archived.game.homePlayerRows : g.archived.game.visitorPlayerRows;
                for (int r = 1; r <= playerRowsPerTeam; ++r) {
                    const PlayerGameLine& line = rows[static_cast<std::size_t>(r)];
                    long p = ListedRecordNo(line[playerLine::playerRecord]);
                    // Both conditions are needed: PlayerPage dereferences the player, and a line
                    // of someone who did not play does not belong in his game log.
                    if (line[playerLine::played] != 1.0f || !SitePlayer(data, p)) continue;
                    playerPages.insert(p);
                    // Stores the address of the game inside data.games and not a copy, and the row
                    // number from which PlayerPage reads the line again.
                    appearances[p].push_back({&g, home, r});
                }
            }
        }
        // Must come before the first call of Page, which fixes the navigation for the whole site.
        seasonsPage = !data.pastSeasons.empty();

        // Written under the names that the navigation refers to; the pages look for both files in
        // their own folder.
        put("style.css", std::string(styleSheet));
        put("sort.js", std::string(sortScript));
        Index();
        for (const SiteLeague& l : data.leagues) {
            Standings(l);
            Leaders(l);
            // The body is made elsewhere, so it is given a function for its team links; that way
            // it follows the same teamPages and shares the cache. This page uses the short names,
            // the schedule below the full ones.
            put(LeagueTeamStatsFile(l.leagueRecord),
                Page(HtmlName(l.league.leagueName) + " team statistics",
                     TeamStatsBody(data, l, [this](long record) { return TeamLink(record); })));
        }
        for (long t : teamPages) TeamPage(t);
        for (long p : playerPages) PlayerPage(p);
        for (const SiteGame& g : data.games) GamePage(g);
        RecordBookPage();
        if (seasonsPage) SeasonsPage();
        if (data.schedule)
            put(std::string(scheduleFile),
                Page("Scheduled games", ScheduleBody(data, *data.schedule, [this](long record) { return TeamLink(record, true); })));
    }
};

}  // namespace

// The file name functions serve both for writing a page and for linking to it, so a name changed
// in one of them stays right on both sides. They take the record number and not the name, which
// may be repeated or hold characters unfit for a file name.
std::string LeagueStandingsFile(int leagueRecord) { return "league-" + std::to_string(leagueRecord) + "-standings.html"; }
std::string LeagueLeadersFile(int leagueRecord) { return "league-" + std::to_string(leagueRecord) + "-leaders.html"; }
std::string TeamFile(long teamRecord) { return "team-" + std::to_string(teamRecord) + ".html"; }
std::string PlayerFile(long playerRecord) { return "player-" + std::to_string(playerRecord) + ".html"; }
// A sequence number counts within one archive, so the league is needed as well. The hyphen between
// them keeps game 12 of league 1, "game-1-12.html", apart from game 2 of league 11,
// "game-11-2.html".
std::string GameFile(int league, int sequence) {
    return "game-" + std::to_string(league) + "-" + std::to_string(sequence) + ".html";
}

// Hands over the pages one at a time as they are made, so the caller can write each out without
// holding the whole site in memory. Data and callback are used until this returns and not
// afterwards.
void BuildSitePages(const SiteData& data, const PagePut& put) {
    // Site is filled by position: the data, the callback, the two sets, the seasons flag, the
    // appearances, the four caches and the navigation. A member added to the struct has to be
    // given its place here too.
    Site site{data, put, {}, {}, false, {}, {}, {}, {}, {}, {}};
    site.Build();
}

// Collects the whole site in memory by file name, using the function above. Should a name be
// handed over twice, the later page replaces the earlier one.
SitePages BuildSitePages(const SiteData& data) {
    SitePages pages;
    BuildSitePages(data, [&pages](const std::string& name, std::string bytes) { pages[name] = std::move(bytes); });
    return pages;
}
