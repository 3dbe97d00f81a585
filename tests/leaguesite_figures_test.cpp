// The site against the organizer's own printouts of the demo season after five days of league
// games: a page that draws its figures from the same formats-tier code can still pick the wrong
// block, column, row or order, and only the printed report says what the league owner expects.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "data/league_file.h"
#include "data/league_lists.h"
#include "data/player_file.h"
#include "leaguesite/html_text.h"
#include "leaguesite/site_command.h"
#include "leaguesite/site_pages.h"
#include "reports/leader_lists.h"
#include "reports/leaders.h"
#include "reports/player_stats.h"
#include "reports/sheet_rows.h"
#include "reports/standings.h"
#include "tests/playgames_support.h"
#include "tests/report_run.h"

namespace {

using namespace playtest;
namespace fs = std::filesystem;

constexpr int printerDevice = 2, done = 3;
constexpr int oneTeam = 1;
const std::string dash(unrecordedFigure);

std::string Trim(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A printed figure as the site shows it: a run of dashes is the unrecorded mark.
std::string AsShown(const std::string& printed) {
    std::string figure = Trim(printed);
    return figure.empty() || figure.find_first_not_of('-') == std::string::npos ? dash : figure;
}

// The printout as lines, without its carriage returns and printer codes.
std::vector<std::string> PrintedLines(const std::string& printed) {
    std::vector<std::string> lines(1);
    for (char c : printed) {
        if (c == '\n') {
            lines.emplace_back();
        } else if (static_cast<unsigned char>(c) >= 0x20) {
            lines.back() += c;
        }
    }
    return lines;
}

std::string CellText(const std::string& html) {
    static const std::regex tag("<[^>]*>");
    std::string text = std::regex_replace(html, tag, "");
    for (auto [entity, plain] : {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}, std::pair{"&quot;", "\""},
                                 std::pair{"&#39;", "'"}, std::pair{"&amp;", "&"}})
        for (std::size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, std::string(entity).size(), plain);
    return text;
}

struct PageRow {
    std::vector<std::string> cells;   // tags stripped
    std::string firstCellHtml;        // to follow the row's link to its player
};

struct PageTable {
    std::string caption;
    std::vector<std::string> labels;
    std::vector<PageRow> rows;   // the body, in the order of the page

    int Column(const std::string& label) const {
        for (std::size_t c = 0; c < labels.size(); ++c)
            if (labels[c] == label) return static_cast<int>(c);
        return -1;
    }
};

// The tables of a page in document order; a "nobody qualifies" note stands as a table without rows,
// so that the lists keep their places.
std::vector<PageTable> PageTables(const std::string& page) {
    static const std::regex item(R"re(<table[^>]*>\n<caption>(.*?)</caption>\n<thead>(.*?)</thead>\n<tbody>\n([\s\S]*?)</tbody>|<p>([^<]*): nobody qualifies yet\.</p>)re");
    static const std::regex headCell("<th[^>]*>(.*?)</th>");
    static const std::regex row("<tr>(.*?)</tr>");
    static const std::regex cell("<t[hd][^>]*>(.*?)</t[hd]>");
    std::vector<PageTable> tables;
    for (auto m = std::sregex_iterator(page.begin(), page.end(), item); m != std::sregex_iterator(); ++m) {
        PageTable table;
        if ((*m)[4].matched) {
            table.caption = CellText((*m)[4].str());
            tables.push_back(table);
            continue;
        }
        table.caption = CellText((*m)[1].str());
        const std::string head = (*m)[2].str(), body = (*m)[3].str();
        for (auto h = std::sregex_iterator(head.begin(), head.end(), headCell); h != std::sregex_iterator(); ++h)
            table.labels.push_back(CellText((*h)[1].str()));
        for (auto r = std::sregex_iterator(body.begin(), body.end(), row); r != std::sregex_iterator(); ++r) {
            const std::string cells = (*r)[1].str();
            PageRow shown;
            for (auto c = std::sregex_iterator(cells.begin(), cells.end(), cell); c != std::sregex_iterator(); ++c) {
                if (shown.cells.empty()) shown.firstCellHtml = (*c)[1].str();
                shown.cells.push_back(CellText((*c)[1].str()));
            }
            table.rows.push_back(shown);
        }
        tables.push_back(table);
    }
    return tables;
}

std::vector<PageTable> CaptionsStartingWith(const std::vector<PageTable>& tables, const std::string& prefix) {
    std::vector<PageTable> found;
    for (const PageTable& t : tables)
        if (t.caption.rfind(prefix, 0) == 0) found.push_back(t);
    return found;
}

// The two figure blocks of the reports' first menu, and the word the site heads them with.
struct Basis {
    int choice;
    std::string name;
};

class SiteAgainstPrintout : public ::testing::TestWithParam<Basis> {
protected:
    ReportRun f;
    fs::path site;

    void SetUp() override {
        InstallDemo(f);
        RunResult played = Play(f, {"season", "--league", "1", "--days", "5", "--update", "--seed", "7"});
        ASSERT_EQ(played.status, 0) << played.err;
        LoadLeagues(f.files, DataPath(f.app), f.app.leagues);
        f.app.menu.currentLeague = 1;
        std::ostringstream out, err;
        ASSERT_EQ(RunLeagueSite({"--out", "site", f.DataDir().string()}, f.dir.path, out, err), 0) << err.str();
        site = f.dir.path / "site";
    }

    // What one run of a report sent to the printer, alone.
    std::vector<std::string> Printout(void (*report)(Organizer&)) {
        fs::remove(f.dir.path / "LPT1.TXT");
        report(f.app);
        EXPECT_TRUE(f.keys.script.empty()) << "the report asked for fewer keys than were scripted";
        return PrintedLines(f.Printed());
    }

    std::string Page(const std::string& name) const { return ReadFileText(site / name); }
};

// Every division in the printed order, each team's name and figures in the printed ranking.
TEST_P(SiteAgainstPrintout, StandingsPageShowsThePrintedStandings) {
    f.Choose(GetParam().choice);
    f.Choose(printerDevice);
    f.Choose(done);
    const std::vector<std::string> printed = Printout(ShowStandings);

    struct Division {
        std::string name;
        std::vector<std::vector<std::string>> rows;   // the name, then W L PCT GB HW HL AW AL
    };
    std::vector<Division> expected;
    bool inTeams = false, someWins = false;
    for (const std::string& line : printed) {
        if (std::size_t at = line.find("DIVISION:  "); at != std::string::npos) {
            expected.push_back({Trim(line.substr(at + 11)), {}});
            inTeams = false;
        } else if (line.rfind("TEAM ", 0) == 0) {
            inTeams = true;
        } else if (inTeams && !expected.empty() && !Trim(line).empty()) {
            // The name is a fixed field that may hold blanks; the eight figures end the line.
            std::vector<std::string> figures = SplitFigures(line);
            ASSERT_GE(figures.size(), 9u) << line;
            std::string name = line;
            for (std::size_t i = 0; i < 8; ++i) name = name.substr(0, name.rfind(figures[figures.size() - 1 - i]));
            std::vector<std::string> row{Trim(name)};
            for (std::size_t i = figures.size() - 8; i < figures.size(); ++i) row.push_back(AsShown(figures[i]));
            if (row[1] != "0") someWins = true;
            expected.back().rows.push_back(row);
        } else {
            inTeams = false;
        }
    }
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(DivisionCount(f.app.leagues.leagueTable[1])));
    ASSERT_TRUE(someWins) << "the block must hold played games, or the comparison proves little";

    const std::vector<PageTable> shown = CaptionsStartingWith(PageTables(Page(LeagueStandingsFile(1))), GetParam().name + " standings, division ");
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t d = 0; d < expected.size(); ++d) {
        EXPECT_EQ(shown[d].caption, GetParam().name + " standings, division " + expected[d].name);
        ASSERT_EQ(shown[d].rows.size(), expected[d].rows.size()) << expected[d].name;
        for (std::size_t r = 0; r < expected[d].rows.size(); ++r)
            EXPECT_EQ(shown[d].rows[r].cells, expected[d].rows[r]) << "division " << expected[d].name << ", row " << r + 1;
    }
}

// Each of the eight lists: who, of which team, with which three figures, in the printed order.
TEST_P(SiteAgainstPrintout, LeadersPageShowsThePrintedLeaders) {
    f.Choose(GetParam().choice);
    f.Choose(printerDevice);
    f.Choose(done);
    const std::vector<std::string> printed = Printout(ShowLeaders);
    const std::vector<PageTable> shown = CaptionsStartingWith(PageTables(Page(LeagueLeadersFile(1))), GetParam().name + " leaders: ");
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(leaderCategoryCount));

    int entries = 0;
    for (int c = 1; c <= leaderCategoryCount; ++c) {
        const LeaderCategory& category = leaderCategories[static_cast<std::size_t>(c)];
        const std::size_t width = static_cast<std::size_t>(LeaderColumnWidth(c));
        std::size_t headingLine = 0, column = std::string::npos;
        for (std::size_t i = 0; i < printed.size() && column == std::string::npos; ++i)
            if ((column = printed[i].find(category.heading)) != std::string::npos) headingLine = i;
        ASSERT_NE(column, std::string::npos) << category.heading;

        std::vector<std::vector<std::string>> expected;
        for (std::size_t i = headingLine + 2; i < headingLine + 2 + leaderListSize && i < printed.size(); ++i) {
            const std::string entry = printed[i].size() > column ? printed[i].substr(column, width) : "";
            if (Trim(entry).empty()) continue;
            std::vector<std::string> row{Trim(entry.substr(0, 11)), Trim(entry.substr(12, 3))};
            for (const std::string& figure : SplitFigures(entry.substr(15))) row.push_back(AsShown(figure));
            expected.push_back(row);
        }
        entries += static_cast<int>(expected.size());

        const PageTable& list = shown[static_cast<std::size_t>(c - 1)];
        ASSERT_EQ(list.rows.size(), expected.size()) << list.caption;
        for (std::size_t r = 0; r < expected.size(); ++r) {
            std::vector<std::string> cells = list.rows[r].cells;
            ASSERT_EQ(cells.size(), 5u) << list.caption << ", row " << r + 1;
            // The printout has room for eleven letters of a name; the page shows all of it.
            EXPECT_EQ(Trim(cells[0].substr(0, 11)), expected[r][0]) << list.caption << ", row " << r + 1 << ": " << cells[0];
            cells[0] = expected[r][0];
            EXPECT_EQ(cells, expected[r]) << list.caption << ", row " << r + 1;
        }
    }
    EXPECT_GT(entries, 3 * leaderCategoryCount) << "the block must qualify players, or the comparison proves little";
}

// Where a figure of a printed sheet line stands on the team page: the totals or the averages
// table, under its label. The printed line has no per-game offensive and defensive rebounds.
struct SheetColumn {
    std::size_t printed;   // the figure's place in the printed line after the name
    bool totals;
    std::string label;
};
const std::vector<SheetColumn> sheetColumns = {
    {0, true, "G"},       {1, true, "MIN"},     {2, true, "FGM"},    {3, true, "FGA"},   {4, false, "FG%"},
    {5, true, "3PM"},     {6, true, "3PA"},     {7, false, "3P%"},   {8, true, "FTM"},   {9, true, "FTA"},
    {10, false, "FT%"},   {11, false, "OREB"},  {12, false, "DREB"}, {13, true, "REB"},  {13, false, "REB"},
    {14, false, "RPG"},   {15, true, "AST"},    {16, false, "APG"},  {17, true, "PF"},   {18, true, "STL"},
    {19, false, "SPG"},   {20, true, "TO"},     {21, true, "BLK"},   {22, false, "BPG"}, {23, true, "PTS"},
    {24, false, "PPG"},   {25, false, "HIGH"}};
constexpr std::size_t printedSheetFigures = 26;

// Every team's sheet, one at a time as the owner prints it: the record in the title, the
// players in roster order, and each figure cell.
TEST_P(SiteAgainstPrintout, TeamPagesShowThePrintedSheets) {
    const LeagueRecord& league = f.app.leagues.leagueTable[1];
    ASSERT_GE(TeamCount(league), 2);
    int played = 0;
    for (int position = 1; position <= TeamCount(league); ++position) {
        SCOPED_TRACE("team " + std::to_string(position) + " of the league");
        f.Choose(GetParam().choice);
        f.Choose(oneTeam);
        for (int i = 1; i < position; ++i) f.Type(keyDown);
        f.Type(keyReturn);
        f.Choose(printerDevice);
        f.Choose(done);
        const std::vector<std::string> printed = Printout(ShowPlayerStats);

        std::string title;
        std::vector<std::string> names;
        std::vector<std::vector<std::string>> lines;
        for (std::size_t i = 0; i < printed.size(); ++i) {
            if (printed[i].rfind("TEAM: ", 0) == 0) title = printed[i];
            if (printed[i].rfind("PLAYER ", 0) != 0) continue;
            for (std::size_t p = i + 1; p < printed.size() && !Trim(printed[p]).empty(); ++p) {
                names.push_back(Trim(printed[p].substr(0, 11)));
                std::vector<std::string> figures;
                for (const std::string& figure : SplitFigures(printed[p].substr(12))) figures.push_back(AsShown(figure));
                ASSERT_EQ(figures.size(), printedSheetFigures) << printed[p];
                lines.push_back(figures);
            }
            break;
        }
        ASSERT_FALSE(title.empty());
        ASSERT_FALSE(lines.empty()) << "a demo team has players";
        // "TEAM: nickname  W - L ... LEAGUE STATS"
        std::vector<std::string> record = SplitFigures(title.substr(6 + 12));
        ASSERT_GE(record.size(), 3u) << title;
        if (record[0] != "0" || record[2] != "0") ++played;

        const long teamRecord = league.teamRecord[static_cast<std::size_t>(position)];
        const std::string page = Page(TeamFile(teamRecord));
        EXPECT_NE(page.find("<h2>" + GetParam().name + " statistics (" + record[0] + "-" + record[2] + ")</h2>"), std::string::npos) << title;
        const std::vector<PageTable> tables = PageTables(page);
        const std::vector<PageTable> totals = CaptionsStartingWith(tables, GetParam().name + " totals");
        const std::vector<PageTable> averages = CaptionsStartingWith(tables, GetParam().name + " averages");
        ASSERT_EQ(totals.size(), 1u);
        ASSERT_EQ(averages.size(), 1u);
        ASSERT_EQ(totals[0].rows.size(), lines.size());
        ASSERT_EQ(averages[0].rows.size(), lines.size());

        static const std::regex playerLink(R"re(href="player-(\d+)\.html")re");
        for (std::size_t r = 0; r < lines.size(); ++r) {
            // The row is the printed line's player: the sheet's name column of the player it links to.
            std::smatch link;
            const std::string& html = totals[0].rows[r].firstCellHtml;
            ASSERT_TRUE(std::regex_search(html, link, playerLink)) << html;
            PlayerArrays player;
            LoadPlayer(f.files, DataPath(f.app), player, std::stoi(link[1].str()));
            EXPECT_EQ(Trim(RosterNameColumn(player)), names[r]) << "row " << r + 1;
            EXPECT_EQ(averages[0].rows[r].firstCellHtml, html) << "row " << r + 1;

            for (const SheetColumn& column : sheetColumns) {
                const PageTable& table = column.totals ? totals[0] : averages[0];
                const int c = table.Column(column.label);
                ASSERT_GT(c, 0) << table.caption << " has no " << column.label;
                ASSERT_LT(static_cast<std::size_t>(c), table.rows[r].cells.size()) << table.caption << ", row " << r + 1;
                EXPECT_EQ(table.rows[r].cells[static_cast<std::size_t>(c)], lines[r][column.printed])
                    << TeamFile(teamRecord) << ", " << table.caption << ", row " << r + 1 << " (" << names[r] << "), "
                    << column.label;
            }
        }
    }
    EXPECT_GT(played, 0) << "the block must hold played games, or the comparison proves little";
}

INSTANTIATE_TEST_SUITE_P(LeagueSiteFigures, SiteAgainstPrintout, ::testing::Values(Basis{2, "League"}, Basis{1, "Actual"}),
                         [](const ::testing::TestParamInfo<Basis>& info) { return info.param.name; });

}  // namespace
