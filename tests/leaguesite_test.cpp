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

#include "data/league_file.h"
#include "data/league_lists.h"
#include "data/player_file.h"
#include "data/team_file.h"
#include "leaguesite/site_command.h"
#include "reports/picture_format.h"
#include "reports/standings_table.h"
#include "tests/leaguedump_support.h"
#include "tests/playgames_support.h"

namespace {

using namespace playtest;
namespace fs = std::filesystem;

struct SiteRun {
    int status = -1;
    std::string out;
    std::string err;
};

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
const std::string cityOnPage = "Z\xC3\xBCrich&lt;&amp;";
const std::string lastNameOnFile = "M\x81ller&<";
const std::string lastNameOnPage = "M\xC3\xBCller&amp;&lt;";

class LeagueSite : public ::testing::Test {
protected:
    ShellFixture f;
    int markedTeam = 0;
    long markedPlayer = 0;

    void SetUp() override {
        InstallDemo(f);
        const std::string dp = DataPath(f.app);
        markedTeam = f.app.leagues.leagueTable[1].teamRecord[1];
        TeamArrays team;
        LoadTeam(f.files, dp, team, markedTeam);
        team.teamText[teamText::cityName] = cityOnFile;
        SaveTeam(f.files, dp, team, markedTeam);
        markedPlayer = static_cast<long>(team.teamValues[teamValue::rosterBase + 1]);
        PlayerArrays player;
        LoadPlayer(f.files, dp, player, static_cast<int>(markedPlayer));
        player.text[playerText::lastName] = lastNameOnFile;
        SavePlayer(f.files, dp, player, static_cast<int>(markedPlayer));
        RunResult played = Play(f, {"season", "--league", "1", "--days", "2", "--update", "--seed", "7"});
        ASSERT_EQ(played.status, 0) << played.err;
    }

    fs::path Site(const std::string& name = "site") {
        SiteRun run = RunSite({"--out", name, f.DataDir().string()}, f.dir.path);
        EXPECT_EQ(run.status, 0) << run.err;
        return f.dir.path / name;
    }
};

std::string ReadText(const fs::path& file) {
    std::vector<std::uint8_t> bytes = ReadBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> Captures(const std::string& text, const std::regex& pattern, int group = 1) {
    std::vector<std::string> found;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), pattern); m != std::sregex_iterator(); ++m)
        found.push_back((*m)[group].str());
    return found;
}

std::string Trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

TEST_F(LeagueSite, EveryLinkNamesAFileOfTheSiteAndNothingComesFromOutside) {
    const fs::path site = Site();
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
            EXPECT_TRUE(fs::is_regular_file(site / target)) << name << " links to " << target;
        }
    }
    // Every archived game has its box score, and the site holds more than the front page.
    std::vector<ArchivedGame> archived;
    ReadGameArchive(f.files, ArchiveFileName(DataPath(f.app), 1), [&](const ArchivedGame& g) { archived.push_back(g); });
    ASSERT_FALSE(archived.empty());
    EXPECT_EQ(games, static_cast<int>(archived.size()));
    EXPECT_GT(pages, games + 10);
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
    for (int group : {teamValue::leagueWinLoss, teamValue::actualWinLoss}) {
        for (int d = 1; d <= DivisionCount(tables.leagueTable[1]); ++d) {
            const DivisionRecord& division = tables.divisionTable[static_cast<std::size_t>(d)];
            StandingsTable table;
            const int count = TeamCount(division);
            for (int slot = 1; slot <= count; ++slot) {
                TeamArrays team;
                LoadTeam(f.files, dp, team, division.teamRecord[static_cast<std::size_t>(slot)]);
                SetStandingsRow(table, slot, team, group);
            }
            RankStandings(table, count);
            for (int i = 1; i <= count; ++i) {
                int r = table.standingsOrder[static_cast<std::size_t>(i)];
                std::string wins = Trimmed(Picture(RankValue(table.figures, r, standingsColumn::wins), "##"));
                if (group == teamValue::leagueWinLoss && wins != "0") someWins = true;
                expected.emplace_back(std::to_string(division.teamRecord[static_cast<std::size_t>(r)]), wins,
                                      Trimmed(Picture(RankValue(table.figures, r, standingsColumn::losses), "##")));
            }
        }
    }
    ASSERT_TRUE(someWins) << "the games played must show in the league standings";
    const std::string page = ReadText(site / "league-1-standings.html");
    const std::regex row(
        R"re(<tr><th scope="row"><a href="team-(\d+)\.html">[^<]*</a></th><td class="num">([^<]*)</td><td class="num">([^<]*)</td>)re");
    std::vector<Row> shown;
    for (auto m = std::sregex_iterator(page.begin(), page.end(), row); m != std::sregex_iterator(); ++m)
        shown.emplace_back((*m)[1].str(), (*m)[2].str(), (*m)[3].str());
    EXPECT_EQ(shown, expected);
    EXPECT_NE(page.find("<caption>League standings, division "), std::string::npos);
    EXPECT_NE(page.find("<th scope=\"col\" class=\"num\"><abbr title=\"Winning percentage\">PCT</abbr></th>"), std::string::npos);
}

TEST_F(LeagueSite, TheSameLeagueGivesTheSameBytesAndARebuildReplacesTheSiteWhole) {
    const fs::path first = Site("one");
    const std::map<std::string, std::string> once = FolderContents(first);
    const fs::path second = Site("two");
    EXPECT_EQ(FolderContents(second), once);
    // Built again over itself: the same bytes, and neither side folder is left beside it.
    Site("one");
    EXPECT_EQ(FolderContents(first), once);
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
        EXPECT_EQ(text.find("rich<&"), std::string::npos) << entry.path().filename();
        EXPECT_EQ(text.find("ller&<"), std::string::npos) << entry.path().filename();
        EXPECT_EQ(text.find('\x81'), std::string::npos) << entry.path().filename() << " holds a code page 437 byte";
    }
}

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
    std::string firstLine;   // of standard error when refused, of standard output else
};

class LeagueSiteCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(LeagueSiteCommandLine, IsAnsweredWithItsStatus) {
    TempDir dir;
    SiteRun run = RunSite(GetParam().args, dir.path);
    EXPECT_EQ(run.status, GetParam().status);
    const std::string& text = GetParam().status == 0 ? run.out : run.err;
    EXPECT_EQ(text.substr(0, text.find('\n')), GetParam().firstLine);
    if (GetParam().status == siteUsageStatus) {
        EXPECT_TRUE(run.out.empty());
    }
    EXPECT_FALSE(fs::exists(dir.path / "site")) << "nothing is written for a refused or informative run";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeagueSiteCommandLine,
    ::testing::Values(CommandLineCase{{}, 64, "leaguesite: no data path"},
                      CommandLineCase{{"--out"}, 64, "leaguesite: --out needs a folder"},
                      CommandLineCase{{"--colour", "C:\\DATA\\"}, 64, "leaguesite: unknown option \"--colour\""},
                      CommandLineCase{{"one", "two"}, 64, "leaguesite: more than one data path (\"one\", \"two\")"},
                      CommandLineCase{{"--help"}, 0, "Usage: leaguesite [--out DIR] DATAPATH"},
                      CommandLineCase{{"--version"}, 0, "leaguesite 1.0"},
                      CommandLineCase{{"missing"}, 1, "leaguesite: no folder for the data path \"missing\""}));

}  // namespace
