// leaguesite on the demo season with two days played and archived: the site's pages hang
// together, show the figures the reports rank, come out the same twice, and a refused run
// leaves the site that was there.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "autoplay/schedule_file.h"
#include "data/league_file.h"
#include "data/league_lists.h"
#include "data/player_file.h"
#include "data/season_history.h"
#include "data/team_file.h"
#include "leaguesite/html_text.h"
#include "leaguesite/site_command.h"
#include "platform/version.h"
#include "reports/picture_format.h"
#include "reports/standings_table.h"
#include "reports/stat_blocks.h"
#include "reports/team_report_rows.h"
#include "tests/leaguedump_support.h"
#include "tests/playgames_support.h"

namespace {

using namespace playtest;
namespace fs = std::filesystem;

// The status starts at -1, which none of the tests below expects, so a run that was never filled
// in cannot pass for a success.
struct SiteRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the site builder inside the test process, with string streams in place of standard output
// and standard error, so that a test can check the two apart. A relative data path or output
// folder is taken from startDir, not from the folder the tests run in.
SiteRun RunSite(const std::vector<std::string>& args, const fs::path& startDir) {
    std::ostringstream out, err;
    SiteRun run;
    run.status = RunLeagueSite(args, startDir, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// The first team of league 1 and the first player of its roster carry a code page 437 letter
// (0x81, u with diaeresis) and the characters HTML gives a meaning.
const std::string cityOnFile = "Z\x81rich<&";
// The single byte 0x81 becomes the two UTF-8 bytes C3 BC, and the markup characters become
// entities. The ampersand has to be escaped before the less-than sign: the other way round, "<"
// would turn into "&lt;" and then into "&amp;lt;", and the comparison would fail.
const std::string cityOnPage = "Z\xC3\xBCrich&lt;&amp;";
// A hex escape in a C++ string runs on for as long as hex digits follow it. The letter l ends this
// one, as r does in the city; a name going on with a to f would need the literal split in two.
const std::string lastNameOnFile = "M\x81ller&<";
const std::string lastNameOnPage = "M\xC3\xBCller&amp;&lt;";

// Gives each test its own demo data with the two marked names on file and two days of league 1
// played. The tests then build a site from that folder and compare its pages with what the data
// code and report code make of the same files.
class LeagueSite : public ::testing::Test {
protected:
    ShellFixture f;
    // Record numbers in the team and player files, which also name the pages: team-N.html and
    // player-N.html.
    int markedTeam = 0;
    long markedPlayer = 0;

    void SetUp() override {
        InstallDemo(f);
        const std::string dp = DataPath(f.app);
        // The league, team and roster tables are used from index 1, so this is the first team of
        // the first league.
        markedTeam = f.app.leagues.leagueTable[1].teamRecord[1];
        TeamArrays team;
        LoadTeam(f.files, dp, team, markedTeam);
        team.teamText[teamText::cityName] = cityOnFile;
        // Both names are saved before the season is played, so the games are played with them
        // already on file.
        SaveTeam(f.files, dp, team, markedTeam);
        // Roster slots hold player record numbers counted from rosterBase + 1; the career test
        // takes rosterBase + 2 for a second player.
        markedPlayer = static_cast<long>(team.teamValues[teamValue::rosterBase + 1]);
        PlayerArrays player;
        LoadPlayer(f.files, dp, player, static_cast<int>(markedPlayer));
        player.text[playerText::lastName] = lastNameOnFile;
        SavePlayer(f.files, dp, player, static_cast<int>(markedPlayer));
        // Later tests depend on these games: they assert that the archive is not empty, that some
        // team has a league win and that the marked player has played.
        RunResult played = Play(f, {"season", "--league", "1", "--days", "2", "--update", "--seed", "7"});
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to compare
        // pages of an unplayed season.
        ASSERT_EQ(played.status, 0) << played.err;
    }

    // Builds the site in a folder of the given name beside the data and returns its path. A test
    // that needs several builds passes different names; the same name again rebuilds over the old
    // site.
    fs::path Site(const std::string& name = "site") {
        SiteRun run = RunSite({"--out", name, f.DataDir().string()}, f.dir.path);
        // The ASSERT macros work only in functions returning void, so this is an EXPECT: after a
        // failed build the test is marked failed but still carries on with the path.
        EXPECT_EQ(run.status, 0) << run.err;
        return f.dir.path / name;
    }
};

// The file is taken as raw bytes, so the text holds exactly what was written and a stray 0x81 or a
// changed line ending stays visible.
std::string ReadText(const fs::path& file) {
    std::vector<std::uint8_t> bytes = ReadBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

// Returns the chosen group of each match in text order, or an empty string where that group took
// no part. The iterator refers to both text and pattern, but the results are copies, so a caller
// may pass a temporary string.
std::vector<std::string> Captures(const std::string& text, const std::regex& pattern, int group = 1) {
    std::vector<std::string> found;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), pattern); m != std::sregex_iterator(); ++m)
        found.push_back((*m)[group].str());
    return found;
}

// Takes off blanks at both ends, not tabs or line ends. For " 12 " the first figure is at 1 and
// the last at 2, so substr(1, 2) gives "12"; a text of blanks alone gives an empty string.
std::string Trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Looks for outside addresses in all files of the site, style sheet and script included, but
// follows links in the HTML pages alone.
TEST_F(LeagueSite, EveryLinkNamesAFileOfTheSiteAndNothingComesFromOutside) {
    const fs::path site = Site();
    // The raw string needs its re delimiter because the pattern itself contains a parenthesis
    // followed by a quote, which would end a plain raw string.
    const std::regex link(R"re((?:href|src)="([^"]*)")re");
    int pages = 0, games = 0, links = 0;
    for (const auto& entry : fs::directory_iterator(site)) {
        const std::string name = entry.path().filename().string();
        const std::string text = ReadText(entry.path());
        for (const char* outside : {"http://", "https://", "src=\"//", "href=\"//", "url("})
            EXPECT_EQ(text.find(outside), std::string::npos) << name << " holds " << outside;
        if (entry.path().extension() != ".html") continue;
        ++pages;
        if (name.rfind("game-", 0) == 0) ++games;
        EXPECT_NE(text.find("href=\"style.css\""), std::string::npos) << name;
        EXPECT_NE(text.find("src=\"sort.js\""), std::string::npos) << name;
        for (const std::string& target : Captures(text, link)) {
            ++links;
            // The target is joined to the folder exactly as written, so a link must be a bare file
            // name; one with a fragment or query added would fail here.
            EXPECT_TRUE(fs::is_regular_file(site / target)) << name << " links to " << target;
        }
    }
    // Every archived game has its box score, and the site holds more than the front page.
    std::vector<ArchivedGame> archived;
    // The callback copies the archived games out in the order the archive gives them, which is
    // what makes back() below the last one.
    ReadGameArchive(f.files, ArchiveFileName(DataPath(f.app), 1), [&](const ArchivedGame& g) { archived.push_back(g); });
    ASSERT_FALSE(archived.empty());
    // Equality catches an archived game without a page as well as a game page too many.
    EXPECT_EQ(games, static_cast<int>(archived.size()));
    EXPECT_GT(pages, games + 10);
    // The style sheet and the script already give a page two links, so an average above three
    // shows that pages link to one another too. These lower bounds also keep the loop from passing
    // on a nearly empty folder.
    EXPECT_GT(links, pages * 3);
    for (const char* page : {"index.html", "league-1-standings.html", "league-1-leaders.html", "records.html"})
        EXPECT_TRUE(fs::is_regular_file(site / page)) << page;
    const std::string index = ReadText(site / "index.html");
    EXPECT_NE(index.find("game-1-" + std::to_string(archived.back().note.sequence) + ".html"), std::string::npos)
        << "the latest game is on the front page";
}

// Each division's rows in the order and with the W-L that the standings report ranks, League
// figures first, then Actual.
TEST_F(LeagueSite, TheStandingsPageRanksAsTheStandingsTable) {
    const fs::path site = Site();
    const std::string dp = DataPath(f.app);
    LeagueTables tables;
    LoadLeagues(f.files, dp, tables);
    ASSERT_GE(tables.leagueCount, 1);
    LoadDivisions(f.files, dp, tables, 1);
    using Row = std::tuple<std::string, std::string, std::string>;   // team record, W, L
    std::vector<Row> expected;
    bool someWins = false;
    // The order of these two groups is the order the page must have: all divisions by League
    // figures, then all of them again by Actual figures.
    for (int group : {teamValue::leagueWinLoss, teamValue::actualWinLoss}) {
        for (int d = 1; d <= DivisionCount(tables.leagueTable[1]); ++d) {
            const DivisionRecord& division = tables.divisionTable[static_cast<std::size_t>(d)];
            // A fresh table for each division, so no row of a larger division before it can be
            // left over.
            StandingsTable table;
            const int count = TeamCount(division);
            for (int slot = 1; slot <= count; ++slot) {
                TeamArrays team;
                LoadTeam(f.files, dp, team, division.teamRecord[static_cast<std::size_t>(slot)]);
                SetStandingsRow(table, slot, team, group);
            }
            RankStandings(table, count);
            for (int i = 1; i <= count; ++i) {
                // standingsOrder turns a rank into a slot of the division, not into a team record.
                // If standingsOrder[1] is 3, the top row is the team in slot 3, and its record
                // number is division.teamRecord[3].
                int r = table.standingsOrder[static_cast<std::size_t>(i)];
                std::string wins = Trimmed(Picture(RankValue(table.figures, r, standingsColumn::wins), "##"));
                // With no wins the comparison would match zeros with zeros and prove little about
                // the figures. League wins alone count here.
                if (group == teamValue::leagueWinLoss && wins != "0") someWins = true;
                expected.emplace_back(std::to_string(division.teamRecord[static_cast<std::size_t>(r)]), wins,
                                      Trimmed(Picture(RankValue(table.figures, r, standingsColumn::losses), "##")));
            }
        }
    }
    ASSERT_TRUE(someWins) << "the games played must show in the league standings";
    const std::string page = ReadText(site / "league-1-standings.html");
    // Picks up the record number from the team's link and the first two figure cells after it. The
    // pattern for the name stops at a "<", which works for the marked city because the page holds
    // its "<" as an entity.
    const std::regex row(
        R"re(<tr><th scope="row"><a href="team-(\d+)\.html">[^<]*</a></th><td class="num">([^<]*)</td><td class="num">([^<]*)</td>)re");
    std::vector<Row> shown;
    for (auto m = std::sregex_iterator(page.begin(), page.end(), row); m != std::sregex_iterator(); ++m)
        shown.emplace_back((*m)[1].str(), (*m)[2].str(), (*m)[3].str());
    EXPECT_EQ(shown, expected);
    EXPECT_NE(page.find("<caption>League standings, division "), std::string::npos);
    EXPECT_NE(page.find("<th scope=\"col\" class=\"num\"><abbr title=\"Winning percentage\">PCT</abbr></th>"), std::string::npos);
}

// A team's offense row, defense row and scoring comparison row carry the figures of the
// organizer's printed team reports, and every page leads to the page.
TEST_F(LeagueSite, TheTeamStatisticsPageShowsThePrintedTeamReportFigures) {
    const fs::path site = Site();
    const std::string dp = DataPath(f.app);
    LeagueTables tables;
    LoadLeagues(f.files, dp, tables);
    TeamArrays team;
    int record = 0;
    // The loop ends as soon as a record is found, before another team is loaded, so team still
    // holds the arrays of that record for the comparisons below.
    for (int k = 1; k <= TeamCount(tables.leagueTable[1]) && record == 0; ++k) {
        LoadTeam(f.files, dp, team, tables.leagueTable[1].teamRecord[static_cast<std::size_t>(k)]);
        if (TeamGames(team, offenseBlockOffset) > 0.0f) record = tables.leagueTable[1].teamRecord[static_cast<std::size_t>(k)];
    }
    ASSERT_NE(record, 0) << "a team of league 1 must have played";
    const std::string page = ReadText(site / "league-1-team-statistics.html");
    // Taking in the ".html" after the number keeps team 1 from matching the row of team 12.
    const std::string rowStart = "<tr><th scope=\"row\"><a href=\"team-" + std::to_string(record) + ".html\">";
    const std::regex cell(R"re(<td[^>]*>([^<]*)</td>)re");
    std::vector<std::vector<std::string>> rows;
    // Each search starts one character past the last hit. The row is cut at its own closing tag,
    // and the cell pattern takes td cells alone, so the name in the th cell is left out.
    for (std::size_t at = page.find(rowStart); at != std::string::npos; at = page.find(rowStart, at + 1))
        rows.push_back(Captures(page.substr(at, page.find("</tr>", at) - at), cell));
    // The rows are indexed 0 to 2 below, so a wrong count has to stop the test here.
    ASSERT_EQ(rows.size(), 3u) << "offense, defense and the comparison";
    for (int side = 0; side < 2; ++side) {
        const std::string line = PrintedTeamStatsLine(team, side == 0 ? offenseBlockOffset : defenseBlockOffset);
        std::vector<std::string> printed;
        // The first 12 characters are the name field, which is dropped before splitting at blanks
        // because a name can hold blanks itself.
        std::istringstream figures(line.substr(12));
        for (std::string figure; figures >> figure;) printed.push_back(figure);
        EXPECT_EQ(rows[static_cast<std::size_t>(side)], printed) << line;
    }
    const ScoringRow scoring = ScoringComparisonRow(team);
    // The comparison row may have more cells than these; the first three are the ones checked.
    ASSERT_GE(rows[2].size(), 3u);
    EXPECT_EQ(rows[2][0], Trimmed(Picture(scoring.offense, "###.#")));
    EXPECT_EQ(rows[2][1], Trimmed(Picture(scoring.defense, "###.#")));
    EXPECT_EQ(rows[2][2], Trimmed(Picture(scoring.difference, "###.#")));
    EXPECT_NE(ReadText(site / "records.html").find("href=\"league-1-team-statistics.html\""), std::string::npos);
}

// The schedule page lists each scheduled game with the names AUTO.NMS keeps out; a data path
// without a schedule gets no page, and reading it leaves the files absent.
TEST_F(LeagueSite, TheSchedulePageListsTheScheduledGamesAndReadingCreatesNoFile) {
    const std::string dp = DataPath(f.app);
    LeagueTables tables;
    LoadLeagues(f.files, dp, tables);
    const int home = tables.leagueTable[1].teamRecord[2];
    AutoPlaySchedule schedule;
    // The schedule is cleared first because the loop sets just the teams and the mode; the
    // remaining fields must be empty for game 1 to show "None".
    ClearSchedule(schedule);
    schedule.scheduledGameCount = 2;
    for (int s = 1; s <= 2; ++s) {
        ScheduledGame& g = schedule.scheduledGames[static_cast<std::size_t>(s)];
        g.visitorTeamRecord = markedTeam;
        g.homeTeamRecord = home;
        g.statsMode = s == 1 ? statsBoth : statsNothing;
    }
    // Slot and name are separate fields and both are filled. The name goes in as code page 437 and
    // must come out on the page in its escaped UTF-8 form.
    schedule.scheduledGames[2].visitorOutSlots[1] = 1;
    schedule.scheduledGames[2].visitorOutNames[1] = lastNameOnFile;
    ASSERT_EQ(SaveSchedule(f.files, dp, schedule), ScheduleSave::saved);
    fs::path site = Site();
    ASSERT_TRUE(fs::is_regular_file(site / "schedule.html"));
    const std::string page = ReadText(site / "schedule.html");
    const std::string visitor = "<a href=\"team-" + std::to_string(markedTeam) + ".html\">";
    const std::string homeLink = "<a href=\"team-" + std::to_string(home) + ".html\">";
    // The team cells hold links, so they are matched lazily up to the closing tag. The cell
    // between the mode and the players out is matched but not captured, so its text is not
    // checked.
    const std::regex row(R"re(<tr><th scope="row">Game (\d+)</th><td>(.*?)</td><td>(.*?)</td><td>([^<]*)</td><td>[^<]*</td><td>([^<]*)</td>)re");
    std::vector<std::vector<std::string>> rows;
    // The team cells are cut to the length of the expected opening link tag, so the record number
    // is compared and the team name after it is not.
    for (auto m = std::sregex_iterator(page.begin(), page.end(), row); m != std::sregex_iterator(); ++m)
        rows.push_back({(*m)[1].str(), (*m)[2].str().substr(0, visitor.size()), (*m)[3].str().substr(0, homeLink.size()),
                        (*m)[4].str(), (*m)[5].str()});
    const std::vector<std::vector<std::string>> expected{{"1", visitor, homeLink, "Updated and exported", "None"},
                                                         {"2", visitor, homeLink, "Nothing kept", lastNameOnPage}};
    EXPECT_EQ(rows, expected);
    EXPECT_NE(ReadText(site / "index.html").find("href=\"schedule.html\""), std::string::npos);

    fs::remove(f.DataDir() / "AUTO.SKD");
    fs::remove(f.DataDir() / "AUTO.NMS");
    site = Site("again");
    EXPECT_FALSE(fs::exists(site / "schedule.html"));
    EXPECT_EQ(ReadText(site / "index.html").find("schedule.html"), std::string::npos);
    // Opening a file in a mode that creates it would leave an empty one behind after the build;
    // these checks catch that.
    EXPECT_FALSE(fs::exists(f.DataDir() / "AUTO.SKD"));
    EXPECT_FALSE(fs::exists(f.DataDir() / "AUTO.NMS"));
}

// A past season kept as the season's end keeps it shows on the player's page with his league
// line, and the career adds it to this season's; a record number that named another player then
// is not his season. seasons.html ranks the season's teams from its own files.
TEST_F(LeagueSite, PastSeasonsGiveTheirFinalStandingsAndThePlayersTheyRosteredACareer) {
    const std::string dp = DataPath(f.app);
    const fs::path past = f.DataDir() / "HISTORY" / "LEAGUE1" / "SEASON1";
    fs::create_directories(past);
    // Season files that the demo data lacks are skipped, since copying an absent file would throw.
    for (std::string_view name : seasonFileNames)
        if (fs::exists(f.DataDir() / name)) fs::copy_file(f.DataDir() / name, past / name);
    LeagueTables tables;
    LoadLeagues(f.files, dp, tables);
    std::string note;
    for (const std::string& line : SeasonNoteLines(SeasonNote{1, tables.leagueTable[1].leagueName, 1, "2026-03-01T10:00:00", 0}))
        note += line + "\r\n";
    WriteFileText(past / "SEASON.TXT", note);
    TeamArrays team;
    LoadTeam(f.files, dp, team, markedTeam);
    const int other = static_cast<int>(team.teamValues[teamValue::rosterBase + 2]);
    PlayerArrays renamed;
    LoadPlayer(f.files, SeasonDataPath(dp, 1, 1), renamed, other);
    renamed.text[playerText::lastName] = "Someoneelse";
    // Saved under the past season's path, so the present record keeps its name and the same number
    // now stands for two different names.
    SavePlayer(f.files, SeasonDataPath(dp, 1, 1), renamed, other);
    // The season ended with the marked team, under its name of then, first of its division.
    TeamArrays then;
    LoadTeam(f.files, SeasonDataPath(dp, 1, 1), then, markedTeam);
    then.teamText[teamText::cityName] = "Pastcity";
    then.teamValues[teamValue::leagueWinLoss + standingsColumn::wins] = 40;
    then.teamValues[teamValue::leagueWinLoss + standingsColumn::losses] = 0;
    // The percentage is a stored value of its own, so it is set by hand to agree with 40 wins and
    // no losses.
    then.teamValues[teamValue::leagueWinLoss + standingsColumn::winPct] = 1.0f;
    SaveTeam(f.files, SeasonDataPath(dp, 1, 1), then, markedTeam);

    const fs::path site = Site();
    PlayerArrays player;
    LoadPlayer(f.files, dp, player, static_cast<int>(markedPlayer));
    const float games = StatFigure(player, leagueBlockOffset, statPos::games);
    const float points = StatFigure(player, leagueBlockOffset, statPos::points);
    ASSERT_GT(games, 0.0f) << "the marked player must have played";
    const std::string page = ReadText(site / ("player-" + std::to_string(markedPlayer) + ".html"));
    const std::size_t start = page.find("<caption>Seasons and career");
    ASSERT_NE(start, std::string::npos);
    // Cut down to this one table, so rows of the page's other tables cannot match the pattern
    // below.
    const std::string table = page.substr(start, page.find("</table>", start) - start);
    // Captures the season label, the games and the points, with one text cell and 13 figure cells
    // passed over. The count is exact: a column added to the table or taken from it leaves no row
    // matching.
    const std::regex row(R"re(<tr><th scope="row">([^<]*)</th><td>[^<]*</td><td class="num">([^<]*)</td>(?:<td class="num">[^<]*</td>){13}<td class="num">([^<]*)</td></tr>)re");
    std::vector<std::vector<std::string>> rows;
    for (auto m = std::sregex_iterator(table.begin(), table.end(), row); m != std::sregex_iterator(); ++m)
        rows.push_back({(*m)[1].str(), (*m)[2].str(), (*m)[3].str()});
    const std::string g = Trimmed(Picture(games, "##")), pts = Trimmed(Picture(points, "####"));
    // The past season is a copy, so both seasons show the same figures and the career is twice
    // them: 2 games in each would give 4.
    const std::vector<std::vector<std::string>> expected{
        {HtmlName(tables.leagueTable[1].leagueName) + " season 1", g, pts},
        {"This season", g, pts},
        {"Career", Trimmed(Picture(2 * games, "##")), Trimmed(Picture(2 * points, "####"))}};
    EXPECT_EQ(rows, expected);
    const std::string otherPage = ReadText(site / ("player-" + std::to_string(other) + ".html"));
    EXPECT_NE(otherPage.find("This season</th>"), std::string::npos);
    // The leading blank and the closing tag tie the search to a label such as "League name season
    // 1"; "This season" does not match it.
    EXPECT_EQ(otherPage.find(" season 1</th>"), std::string::npos) << "record " << other << " was another player then";
    const std::string seasons = ReadText(site / "seasons.html");
    // The row must follow the opening of the table body directly, which proves that the team ranks
    // first there, and under its past name.
    EXPECT_NE(seasons.find("<tbody>\n<tr><th scope=\"row\">Pastcity</th><td class=\"num\">40</td><td class=\"num\">0</td>"
                           "<td class=\"num\">1.000</td>"),
              std::string::npos);
}

// FolderContents pairs file names with contents, so the comparison covers which files there are as
// well as their bytes. A folder name or a time of day written into a page would make the builds
// differ.
TEST_F(LeagueSite, TheSameLeagueGivesTheSameBytesAndARebuildReplacesTheSiteWhole) {
    const fs::path first = Site("one");
    const std::map<std::string, std::string> once = FolderContents(first);
    const fs::path second = Site("two");
    EXPECT_EQ(FolderContents(second), once);
    // Built again over itself: the same bytes, and neither side folder is left beside it.
    Site("one");
    EXPECT_EQ(FolderContents(first), once);
    // The names a rebuild could leave beside the site: the new copy and the one it replaces.
    EXPECT_FALSE(fs::exists(f.dir.path / "one.new"));
    EXPECT_FALSE(fs::exists(f.dir.path / "one.old"));
}

TEST_F(LeagueSite, ANameInCodePage437WithMarkupComesOutAsEscapedUtf8) {
    const fs::path site = Site();
    const std::string team = ReadText(site / ("team-" + std::to_string(markedTeam) + ".html"));
    EXPECT_NE(team.find(cityOnPage), std::string::npos);
    EXPECT_NE(team.find(lastNameOnPage), std::string::npos) << "the roster names the player";
    const std::string player = ReadText(site / ("player-" + std::to_string(markedPlayer) + ".html"));
    EXPECT_NE(player.find("<title>"), std::string::npos);
    EXPECT_NE(player.find(lastNameOnPage), std::string::npos);
    EXPECT_NE(ReadText(site / "league-1-standings.html").find(cityOnPage), std::string::npos);
    for (const auto& entry : fs::directory_iterator(site)) {
        const std::string text = ReadText(entry.path());
        // The search leaves out the start of the name, so unescaped markup is found whichever way
        // the letter before it was encoded.
        EXPECT_EQ(text.find("rich<&"), std::string::npos) << entry.path().filename();
        EXPECT_EQ(text.find("ller&<"), std::string::npos) << entry.path().filename();
        // 0x81 can also be the second byte of a UTF-8 letter, as in C3 81 for a capital A with
        // acute, so the check holds as long as the demo data has no such letter.
        EXPECT_EQ(text.find('\x81'), std::string::npos) << entry.path().filename() << " holds a code page 437 byte";
    }
}

// The failing run names the same output folder as the good one, so a builder that cleared or
// replaced it before reading the data would be caught. The status is 1, not the usage status,
// because the command line itself is well formed.
TEST_F(LeagueSite, AMissingDataPathFailsAndLeavesTheSiteThatWasThere) {
    const fs::path site = Site();
    const std::map<std::string, std::string> before = FolderContents(site);
    SiteRun run = RunSite({"--out", "site", (f.dir.path / "nowhere").string()}, f.dir.path);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("leaguesite: ", 0), 0u) << run.err;
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(FolderContents(site), before);
    EXPECT_FALSE(fs::exists(f.dir.path / "site.new"));
}

struct CommandLineCase {
    std::vector<std::string> args;
    int status;
    std::string firstLine;   // of standard error when refused, of standard output else; <dir> the start folder
};

// Needs no demo data: the runs start in a temporary folder, and none of them gets as far as
// reading a league.
class LeagueSiteCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(LeagueSiteCommandLine, IsAnsweredWithItsStatus) {
    TempDir dir;
    SiteRun run = RunSite(GetParam().args, dir.path);
    EXPECT_EQ(run.status, GetParam().status);
    std::string text = GetParam().status == 0 ? run.out : run.err;
    // The temporary folder's name changes from run to run, so it is replaced by a fixed mark
    // before comparing. The search may resume at the same place because "<dir>" does not contain
    // the path.
    for (std::size_t at = text.find(dir.path.string()); at != std::string::npos; at = text.find(dir.path.string(), at))
        text.replace(at, dir.path.string().size(), "<dir>");
    // Help and other longer answers are judged by their first line; a text without a line end is
    // compared whole.
    EXPECT_EQ(text.substr(0, text.find('\n')), GetParam().firstLine);
    if (GetParam().status == siteUsageStatus) {
        EXPECT_TRUE(run.out.empty());
    }
    EXPECT_FALSE(fs::exists(dir.path / "site")) << "nothing is written for a refused or informative run";
}

// Status 64 stands for a command line that cannot be followed, 1 for a data path that is not
// there, and 0 for help and version. The version text comes from VersionLine, so a new version
// number needs no change here.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeagueSiteCommandLine,
    ::testing::Values(CommandLineCase{{}, 64, "leaguesite: no data path"},
                      CommandLineCase{{"--out"}, 64, "leaguesite: --out needs a folder"},
                      CommandLineCase{{"--colour", "C:\\DATA\\"}, 64, "leaguesite: unknown option \"--colour\""},
                      CommandLineCase{{"one", "two"}, 64, "leaguesite: more than one data path (\"one\", \"two\")"},
                      CommandLineCase{{"--help"}, 0, "Usage: leaguesite [--out DIR] DATAPATH"},
                      CommandLineCase{{"--version"}, 0, VersionLine("leaguesite")},
                      CommandLineCase{{"missing"}, 1, "leaguesite: no folder for the data path \"missing\" (looked for <dir>/missing)"}));

}  // namespace
