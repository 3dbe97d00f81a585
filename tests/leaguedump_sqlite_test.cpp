/*
 * Each test builds a small league in a temporary folder, runs the dump in-process with --sqlite,
 * then opens the finished database read-only and compares query results with literal rows.
 * Anything a test changes in the data files has to be saved before RunDump, because the dump reads
 * those files. Results arrive as text, so numbers are compared as strings and an SQL null as the
 * word NULL. Where the storage type matters, the query asks for typeof as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "records/record_book.h"
#include "tests/golden_standings_league.h"
#include "tests/league_builder.h"
#include "tests/leaguedump_support.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

// The ShellFixture base is constructed before the members, so dir.path is already valid when
// database is initialised from it.
struct GoldenDump : ShellFixture {
    fs::path database = dir.path / "out" / "league.db";
    GoldenDump() {
        BuildGoldenStandingsLeague(*this);
        fs::create_directories(dir.path / "out");
    }
};

// The team lines of the golden printout, in the order printed: the 12 characters of the name.
std::vector<std::string> PrintedTeamOrder() {
    // The golden file is found through the source directory macro, so the result doesn't depend on
    // the folder the test is started from.
    std::string golden = ReadFileText(fs::path(HXL_SOURCE_DIR) / "tests" / "golden" / "standings_league.txt");
    std::vector<std::string> names;
    bool inTable = false;
    for (std::size_t at = 0; at < golden.size();) {
        // Relies on each line, the last one too, ending in CR LF: at then lands on the next line
        // or exactly on size(), which ends the loop.
        std::size_t end = golden.find("\r\n", at);
        std::string line = golden.substr(at, end - at);
        at = end + 2;
        // A heading line opens a table and itself adds no name. Lines longer than 12 characters
        // are then team rows, and the first shorter one closes the table until another TEAM
        // heading. Names from successive tables go into one list, in printed order.
        if (line.rfind("TEAM ", 0) == 0) {
            inTable = true;
        } else if (inTable && line.size() > 12 && line != " ") {
            std::string name = line.substr(0, 12);
            // For "Boston" padded to 12 characters the last non-blank is at 5, so erasing starts
            // at 6. An all-blank name gives npos, and npos + 1 wraps to 0, which leaves an empty
            // string.
            names.push_back(name.erase(name.find_last_not_of(' ') + 1));
        } else {
            inTable = false;
        }
    }
    return names;
}

TEST(LeagueDumpSqlite, TheStandingsViewHasThePrintedOrder) {
    GoldenDump f;
    DumpRun run = RunDump({"--sqlite", f.database.string(), "C:\\DATA\\"}, f.dir.path);
    ASSERT_EQ(run.status, 0) << run.err;
    DumpDb db(f.database);
    std::vector<std::string> printed = PrintedTeamOrder();
    // Pins the parser itself. Without this an empty parse and an empty view would agree, and the
    // next check would pass without proving anything.
    ASSERT_EQ(printed, (std::vector<std::string>{"Boston", "New York", "Phila", "Denver", "Seattle"}));
    // There is no ORDER BY on purpose in this check: the rows must come out of the view already in
    // printed order.
    EXPECT_EQ(db.Column("SELECT cityName FROM standingsView WHERE source = 'League'"), printed);
    // 10 wins in 11 games is 0.90909, held as 909. Seattle ranks second with games behind of -4.0,
    // so the rank can't be derived from the sign or size of that column.
    EXPECT_EQ(db.Query("SELECT divisionName, rank, wins, losses, winPct, gamesBehind FROM standingsView "
                       "WHERE source = 'League' AND cityName = 'Seattle'"),
              (std::vector<std::vector<std::string>>{{"WEST", "2", "10", "1", "909", "-4.0"}}));
    // Games behind is text with one decimal, so the division leader reads 0.0 and not 0.
    EXPECT_EQ(db.Column("SELECT gamesBehind FROM standingsView WHERE source = 'League' AND divisionName = 'EAST'"),
              (std::vector<std::string>{"0.0", "0.5", "3.0"}));
}

TEST(LeagueDumpSqlite, TablesAreKeyedByRecordNumberAndReferToEachOther) {
    GoldenDump f;
    ASSERT_EQ(RunDump({"--sqlite", f.database.string(), "C:\\DATA\\"}, f.dir.path).status, 0);
    DumpDb db(f.database);
    // The lists are exact and sorted by name, so a table or view added to the schema has to be
    // added here in its alphabetical place.
    EXPECT_EQ(db.Column("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
              (std::vector<std::string>{"careerTotals", "divisions", "freeAgents", "gameLines", "games", "leagues",
                                        "players", "recordBook", "rosters", "seasons", "standings", "teams"}));
    EXPECT_EQ(db.Column("SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name"),
              (std::vector<std::string>{"playerAverages", "playerGameLog", "standingsView", "teamAverages"}));
    auto keyOf = [&](const std::string& table) {
        return db.Column("SELECT name FROM pragma_table_info('" + table + "') WHERE pk > 0 ORDER BY pk");
    };
    EXPECT_EQ(keyOf("leagues"), std::vector<std::string>{"leagueRecord"});
    EXPECT_EQ(keyOf("divisions"), std::vector<std::string>{"divisionRecord"});
    EXPECT_EQ(keyOf("teams"), std::vector<std::string>{"teamRecord"});
    EXPECT_EQ(keyOf("players"), std::vector<std::string>{"playerRecord"});
    EXPECT_EQ(keyOf("rosters"), (std::vector<std::string>{"teamRecord", "slot"}));
    EXPECT_EQ(keyOf("games"), (std::vector<std::string>{"league", "sequence"}));
    auto referencesOf = [&](const std::string& table) {
        std::set<std::string> references;
        for (const auto& row : db.Query("SELECT \"from\", \"table\" FROM pragma_foreign_key_list('" + table + "')"))
            references.insert(row[0] + "->" + row[1]);
        return references;
    };
    EXPECT_EQ(referencesOf("teams"), (std::set<std::string>{"leagueRecord->leagues", "divisionRecord->divisions"}));
    EXPECT_EQ(referencesOf("rosters"), (std::set<std::string>{"teamRecord->teams", "playerRecord->players"}));
    EXPECT_EQ(referencesOf("gameLines"), (std::set<std::string>{"league->games", "sequence->games"}));
    EXPECT_EQ(referencesOf("standings"),
              (std::set<std::string>{"leagueRecord->leagues", "divisionRecord->divisions", "teamRecord->teams"}));
    EXPECT_TRUE(db.Query("PRAGMA foreign_key_check").empty());
    EXPECT_EQ(db.Column("SELECT divisionName FROM divisions d JOIN teams t USING (divisionRecord) WHERE t.cityName = 'Denver'"),
              std::vector<std::string>{"WEST"});
}

TEST(LeagueDumpSqlite, PerGameAveragesDivideByTheGamesPlayed) {
    ShellFixture f;
    // Phila's two players get 4 league games each, and Boston's single player gets none, which
    // supplies the case of a zero divisor.
    BuildOrganization(f, {LeagueSpec{"PRO", {DivisionSpec{"EAST", {{"Phila", 2, 4}, {"Boston", 1, 0}}}}}});
    fs::path database = f.dir.path / "league.db";
    ASSERT_EQ(RunDump({"--sqlite", database.string(), "C:\\DATA\\"}, f.dir.path).status, 0);
    DumpDb db(database);
    // The builder gives each player 10 points a league game and 700 points in 70 real games.
    EXPECT_EQ(db.Query("SELECT playerRecord, source, games, pointsPerGame FROM playerAverages ORDER BY playerRecord, source"),
              (std::vector<std::vector<std::string>>{{"1", "Actual", "70", "10.0"}, {"1", "League", "4", "10.0"},
                                                     {"2", "Actual", "70", "10.0"}, {"2", "League", "4", "10.0"},
                                                     {"3", "Actual", "70", "10.0"}, {"3", "League", "0", "NULL"}}));
    // The team's own game count is still 0 here although its players have games, so the team
    // average is NULL as well.
    EXPECT_EQ(db.Query("SELECT cityName, games, pointsPerGame FROM teamAverages"),
              (std::vector<std::vector<std::string>>{{"Phila", "0", "NULL"}, {"Boston", "0", "NULL"}}));
}

// Stored percentages are integers in thousandths, in the tables and in the record book, whose
// entries that hold no record have neither value nor holder.
TEST(LeagueDumpSqlite, PercentagesAreThousandthsAndAnEmptyRecordIsNull) {
    ShellFixture f;
    BuildOrganization(f, {LeagueSpec{"PRO", {DivisionSpec{"EAST", {{"Phila", 1}}}}}});
    TeamArrays team = ReadTeam(f, 1);
    // This one stored value must surface in two places, teams.leagueWinPct and standings.winPct,
    // as 625 in both.
    team.teamValues[teamValue::leagueWinLoss + 7] = 0.625f;
    SaveTeam(f.files, "C:\\DATA\\", team, 1);
    RecordBook book;
    // The reset comes before the one record is set, so that all other entries are in their empty
    // state and the final count can be exactly 1.
    ResetRecordBook(book);
    book.individualRecords[4] = {11.0f / 13.0f, 1, "Ray Moss", "Phila", "at Boston"};
    ASSERT_TRUE(WriteRecordBook(f.files, "C:\\DATA\\", book));
    fs::path database = f.dir.path / "league.db";
    ASSERT_EQ(RunDump({"--sqlite", database.string(), "C:\\DATA\\"}, f.dir.path).status, 0);
    DumpDb db(database);
    // typeof is needed because Query turns values into text: an integer 625 and a text 625 would
    // look the same.
    EXPECT_EQ(db.Query("SELECT leagueWinPct, typeof(leagueWinPct) FROM teams"),
              (std::vector<std::vector<std::string>>{{"625", "integer"}}));
    EXPECT_EQ(db.Query("SELECT winPct, typeof(winPct) FROM standings WHERE source = 'League'"),
              (std::vector<std::vector<std::string>>{{"625", "integer"}}));
    // 11/13 is 0.84615, stored as 846. Entry 5 was left empty; typeof reports it as the lower-case
    // word null, while the null columns themselves read NULL.
    EXPECT_EQ(db.Query("SELECT entry, title, recordValue, typeof(recordValue), holderCount, holderText1, holderText3 "
                       "FROM recordBook WHERE section = 'Individual' AND entry IN (4, 5)"),
              (std::vector<std::vector<std::string>>{
                  {"4", "Field Goal Percentage, Game (Minimum: 10 Shots Made)", "846", "integer", "1", "Ray Moss", "at Boston"},
                  {"5", "Most Three Point Field Goals Made, Game", "NULL", "null", "NULL", "NULL", "NULL"}}));
    // An empty entry is not always 0: team entry 22 rests at 1000 because it records the fewest
    // points. A check for zero alone would dump that as a record.
    EXPECT_EQ(db.Query("SELECT entry, recordValue, holderText1 FROM recordBook WHERE section = 'Team' AND entry IN (22, 27)"),
              (std::vector<std::vector<std::string>>{{"22", "NULL", "NULL"}, {"27", "NULL", "NULL"}}));
    EXPECT_EQ(db.Column("SELECT count(*) FROM recordBook WHERE recordValue IS NOT NULL"), std::vector<std::string>{"1"});
}

// Free agents come last in the builder's records: 1 and 2 play for Phila, 3 for Boston.
TEST(LeagueDumpSqlite, APlayerNamesTheTeamHeIsOnAndAFreeAgentNone) {
    ShellFixture f;
    // The final argument adds one free agent, who becomes player 4.
    BuildOrganization(f, {LeagueSpec{"PRO", {DivisionSpec{"EAST", {{"Phila", 2}, {"Boston", 1}}}}}}, 1);
    fs::path database = f.dir.path / "league.db";
    ASSERT_EQ(RunDump({"--sqlite", database.string(), "C:\\DATA\\"}, f.dir.path).status, 0);
    DumpDb db(database);
    const std::vector<std::vector<std::string>> expected{
        {"1", "1", "Phila"}, {"2", "1", "Phila"}, {"3", "2", "Boston"}, {"4", "NULL", "NULL"}};
    EXPECT_EQ(db.Query("SELECT playerRecord, teamRecord, teamCity FROM players ORDER BY playerRecord"), expected);
    // The view has a row per source, so the filter leaves one row per player and the same expected
    // list fits. The free agent must stay in the view with null team columns, which an inner join
    // to teams would not allow.
    EXPECT_EQ(db.Query("SELECT playerRecord, teamRecord, teamCity FROM playerAverages WHERE source = 'League'"), expected);
    EXPECT_EQ(db.Column("SELECT \"table\" FROM pragma_foreign_key_list('players') WHERE \"from\" = 'teamRecord'"),
              std::vector<std::string>{"teams"});
    // A null teamRecord satisfies the foreign key, whereas a 0 for no team would be listed here as
    // a violation.
    EXPECT_TRUE(db.Query("PRAGMA foreign_key_check").empty());
}

}  // namespace
