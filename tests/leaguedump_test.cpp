/*
 * Checks the CSV side of the dump against the same in-memory data that was written to the data
 * files. Tests either build a whole demo season or change a few records of a small league, run the
 * command, and read the tables back through ReadCsvTable. Most expected cells are computed with
 * the program's own scale, title and print functions, so literal values are mixed in to pin column
 * positions and rounding. The quoting and decimal formatting functions are also called directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/codec.h"
#include "leaguedump/csv_output.h"
#include "leaguedump/dump_tables.h"
#include "records/record_book.h"
#include "records/record_book_lines.h"
#include "tests/leaguedump_support.h"
#include "tests/league_builder.h"
#include "tests/test_support.h"
#include "tools/demo_season.h"

namespace fs = std::filesystem;

namespace {

// A CSV figure is the integer the record stores: a percentage in thousandths, an average in
// tenths, never the real they stand for.
void ExpectFigure(const std::string& cell, float decoded, int scale, const std::string& what) {
    // With a scale of 1000, a decoded 0.625 is expected as 625; with a scale of 1 the number is
    // expected as it stands.
    EXPECT_EQ(cell, std::to_string(ScaleToStored(decoded, scale).value())) << what;
}

// Texts in the arrays may carry trailing blanks that the CSV doesn't. The parameter is a copy, so
// the array stays untouched; an all-blank text becomes empty because npos + 1 is 0.
std::string Trimmed(std::string text) { return text.erase(text.find_last_not_of(' ') + 1); }

// The season stays in memory after it is written, and serves as the expected result for what the
// dump reads from disk. Members are initialised in the order declared, so dir has to stand before
// data.
struct DemoDump {
    TempDir dir;
    fs::path data = dir.path / "DATA";
    DemoSeason season = BuildDemoSeason();
    DemoDump() {
        fs::create_directories(data);
        WriteDemoSeason(season, data);
    }
    // The output name is relative and resolved against dir.path, so the results of Dump("out") are
    // found under dir.path / "out". Tables and database share that folder, which lets one
    // FolderContents call cover both.
    DumpRun Dump(const std::string& out) {
        return RunDump({"--csv", out + "/csv", "--sqlite", out + "/league.db", data.string()}, dir.path);
    }
};

TEST(LeagueDump, TheDemoSeasonComesOutFigureForFigure) {
    DemoDump d;
    DumpRun run = d.Dump("out");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    CsvTable teams = ReadCsvTable(d.dir.path / "out/csv/teams.csv");
    // The size checks are fatal because the loops below index straight into rows and headers.
    ASSERT_EQ(teams.rows.size(), 8u);
    // After the eight identifying columns come the figures of values 1-7, 10-16, 36-55, 57-76.
    std::vector<int> teamIndexes;
    // The list holds 54 value numbers, as 8, 9, 17-35 and 56 are left out. Position in the list
    // and value number therefore drift apart: 13 is value 16 and 14 is value 36, which the two
    // header checks below confirm on either side of the gap.
    for (int i = 1; i <= teamValueCount; ++i)
        if (i <= 7 || (i >= 10 && i <= 16) || (i >= 36 && i <= 55) || (i >= 57 && i <= 76)) teamIndexes.push_back(i);
    ASSERT_EQ(teams.header.size(), 8 + teamIndexes.size());
    EXPECT_EQ(teams.header[8], "actualHomeWins");
    EXPECT_EQ(teams.header[8 + 13], "leagueWinPct");
    EXPECT_EQ(teams.header[8 + 14], "offenseGames");
    EXPECT_EQ(teams.header.back(), "defensePointsAvg");
    for (std::size_t row = 0; row < teams.rows.size(); ++row) {
        int record = std::stoi(teams.At(row, "teamRecord"));
        // Record numbers start at 1 and the vector at 0. The record is taken from the row itself,
        // so this loop doesn't depend on the order of the team rows.
        const TeamArrays& team = d.season.teams.at(static_cast<std::size_t>(record - 1));
        EXPECT_EQ(teams.At(row, "cityName"), Trimmed(team.teamText[1]));
        EXPECT_EQ(teams.At(row, "nickname"), Trimmed(team.teamText[3]));
        for (std::size_t c = 0; c < teamIndexes.size(); ++c) {
            int i = teamIndexes[c];
            ExpectFigure(teams.rows[row][8 + c], team.teamValues[static_cast<std::size_t>(i)], TeamValueScale(i),
                         "team " + std::to_string(record) + " " + teams.header[8 + c]);
        }
    }

    CsvTable players = ReadCsvTable(d.dir.path / "out/csv/players.csv");
    ASSERT_EQ(players.rows.size(), d.season.players.size());
    // The 56 figures start here, 28 for the real season and then 28 for the league, followed by
    // the two team columns. A column added before them must be counted in this sum.
    std::size_t firstActual = 1 + playerTextCount + 4;
    ASSERT_EQ(players.header.size(), firstActual + 56 + 2);
    EXPECT_EQ(players.header[firstActual], "actualGames");
    EXPECT_EQ(players.header[firstActual + 55], "leagueHighGame");
    EXPECT_EQ(players.header[firstActual + 56], "teamRecord");
    EXPECT_EQ(players.header.back(), "teamCity");
    for (std::size_t row = 0; row < players.rows.size(); ++row) {
        // Unlike the teams, players are matched by position: row 0 must be record 1, which the
        // playerRecord check confirms.
        const PlayerArrays& player = d.season.players[row];
        EXPECT_EQ(players.At(row, "playerRecord"), std::to_string(row + 1));
        EXPECT_EQ(players.At(row, "lastName"), Trimmed(player.text[playerText::lastName]));
        EXPECT_EQ(players.At(row, "foulRating"), Trimmed(player.text[playerText::foulRating]));
        ExpectFigure(players.At(row, "onRoster"), player.values[playerValue::onRoster], 1, "onRoster");
        EXPECT_EQ(players.At(row, "stealRatingWord"), StealRatingWord(player.values[playerValue::stealRating]));
        for (int n = 1; n <= 56; ++n) {
            // n counts figures from 1, so figure n is value actualBase + n but column firstActual
            // + n - 1.
            int i = playerValue::actualBase + n;
            const std::string& cell = players.rows[row][firstActual + static_cast<std::size_t>(n - 1)];
            float value = player.values[static_cast<std::size_t>(i)];
            // A negative number marks a figure as unrecorded only in the real-season half, n up to
            // 28. League figures get no such exception and are always compared as numbers.
            if (n <= 28 && value < 0) {
                EXPECT_EQ(cell, "") << "an unrecorded figure";
                continue;
            }
            ExpectFigure(cell, value, PlayerValueScale(i), "player " + std::to_string(row + 1) + " " + players.header[firstActual + static_cast<std::size_t>(n - 1)]);
        }
    }

    CsvTable rosters = ReadCsvTable(d.dir.path / "out/csv/rosters.csv");
    CsvTable freeAgents = ReadCsvTable(d.dir.path / "out/csv/freeAgents.csv");
    // The two sizes add up to the number of players. Together with the size of teamOf below, where
    // a repeated player would collapse into one key, this shows that nobody is listed twice or
    // left out.
    EXPECT_EQ(rosters.rows.size() + freeAgents.rows.size(), d.season.players.size());
    EXPECT_EQ(freeAgents.rows.size(), static_cast<std::size_t>(demoFreeAgentCount));

    // Each player names the team whose roster lists him; a free agent names none.
    std::map<std::string, std::string> cityOf;
    for (std::size_t row = 0; row < teams.rows.size(); ++row) cityOf[teams.At(row, "teamRecord")] = teams.At(row, "cityName");
    std::map<std::string, std::string> teamOf;
    for (std::size_t row = 0; row < rosters.rows.size(); ++row) teamOf[rosters.At(row, "playerRecord")] = rosters.At(row, "teamRecord");
    // An empty team marks a free agent, and the same empty text is what both team columns of his
    // player row must hold.
    for (std::size_t row = 0; row < freeAgents.rows.size(); ++row) teamOf[freeAgents.At(row, "playerRecord")] = "";
    ASSERT_EQ(teamOf.size(), players.rows.size());
    for (std::size_t row = 0; row < players.rows.size(); ++row) {
        // at() throws for a player in neither list, where operator[] would quietly add an empty
        // entry and pass him off as a free agent.
        const std::string& team = teamOf.at(players.At(row, "playerRecord"));
        EXPECT_EQ(players.At(row, "teamRecord"), team) << "player " << row + 1;
        EXPECT_EQ(players.At(row, "teamCity"), team.empty() ? "" : cityOf.at(team)) << "player " << row + 1;
    }
}

TEST(LeagueDump, TheSameSeasonGivesTheSameBytesAndLeavesTheDataAlone) {
    DemoDump d;
    // The snapshot is taken after the fixture has written the season and before the first dump, so
    // any difference at the end comes from the dumps.
    std::map<std::string, std::string> before = FolderContents(d.data);
    ASSERT_EQ(d.Dump("first").status, 0);
    ASSERT_EQ(d.Dump("second").status, 0);
    std::map<std::string, std::string> first = FolderContents(d.dir.path / "first");
    EXPECT_EQ(first.size(), 14u);   // the csv folder, twelve tables and the database
    // The two runs write to different folders, so equal bytes also mean that neither the time of
    // the run nor the output path ends up in the tables or the database.
    EXPECT_EQ(first, FolderContents(d.dir.path / "second"));
    EXPECT_EQ(FolderContents(d.data), before);
}

TEST(LeagueDump, UnrecordedRealSeasonFiguresAreEmptyCells) {
    ShellFixture f;
    BuildOrganization(f, {LeagueSpec{"PRO", {DivisionSpec{"EAST", {{"Phila", 1}}}}}});
    PlayerArrays player = ReadPlayer(f, 1);
    // The real season uses -1 for a figure that was not recorded, both for the count and for its
    // average. The league's 0 is a real count and must stay a 0 in its cell.
    player.values[playerValue::actualBase + statPos::steals] = -1;
    player.values[playerValue::actualBase + statPos::stealAvg] = -1;
    player.values[playerValue::leagueBase + statPos::steals] = 0;
    SavePlayer(f.files, "C:\\DATA\\", player, 1);
    ASSERT_EQ(RunDump({"--csv", "out", "C:\\DATA\\"}, f.dir.path).status, 0);
    CsvTable players = ReadCsvTable(f.dir.path / "out/players.csv");
    ASSERT_EQ(players.rows.size(), 1u);
    EXPECT_EQ(players.At(0, "actualSteals"), "");
    EXPECT_EQ(players.At(0, "actualStealAvg"), "");
    // A neighbouring real-season figure keeps its value, so one unrecorded figure doesn't blank
    // the others.
    EXPECT_EQ(players.At(0, "actualPoints"), "700");
    EXPECT_EQ(players.At(0, "leagueSteals"), "0");
}

// Beside entries in their empty state (0, and 1000 or 2 for the fewest allowed), a record of
// each kind: percentages, one of them an exact half of a thousandth, counts, and a fewest-allowed
// count of 0, which there is a real record.
RecordBook SampleRecordBook() {
    RecordBook book;
    // Must come first: it puts all entries in their empty state and would wipe any record set
    // before it.
    ResetRecordBook(book);
    book.individualRecords[1] = {53, 1, "Ray Moss", "Phila", "at Boston"};
    book.individualRecords[4] = {11.0f / 13.0f, 1, "Ray Moss", "Phila", "at Boston"};
    // A holder count of 2 stands for a shared record; the cell is checked below as holderCount of
    // row 18.
    book.individualRecords[19] = {41, 2, "Ray Moss", "Phila", "at Boston"};
    // 0.8125 is 13/16 and exact in binary, so it is a true tie at 812.5 thousandths. Rounding half
    // to even gives 812, where rounding half up would give 813.
    book.teamRecords[3] = {0.8125f, 1, "vs Boston", "Phila"};
    book.teamRecords[25] = {0, 1, "vs Phila", "Boston"};
    book.teamRecords[27] = {0.25f, 1, "vs Phila", "Boston"};
    return book;
}

TEST(LeagueDump, TheRecordBookIsAsItsPagesShowIt) {
    ShellFixture f;
    BuildOrganization(f, {LeagueSpec{"PRO", {DivisionSpec{"EAST", {{"Phila", 1}, {"Boston", 1}}}}}});
    const RecordBook book = SampleRecordBook();
    ASSERT_TRUE(WriteRecordBook(f.files, "C:\\DATA\\", book));
    ASSERT_EQ(RunDump({"--csv", "out", "C:\\DATA\\"}, f.dir.path).status, 0);
    CsvTable records = ReadCsvTable(f.dir.path / "out/recordBook.csv");
    EXPECT_EQ(records.header, (std::vector<std::string>{"section", "entry", "title", "recordValue", "holderCount",
                                                        "holderText1", "holderText2", "holderText3"}));
    // Entries without a record still have a row, so the table's length is fixed and the row
    // positions used below can be relied on.
    ASSERT_EQ(records.rows.size(), static_cast<std::size_t>(individualRecordCount + teamRecordCount));
    int shown = 0;
    for (std::size_t row = 0; row < records.rows.size(); ++row) {
        RecordRef ref{records.At(row, "section") == "Team", std::stoi(records.At(row, "entry"))};
        std::string what = records.At(row, "section") + " " + records.At(row, "entry");
        EXPECT_EQ(records.At(row, "title"), RecordTitle(ref)) << what;
        // The printed line starts with the value as the page rounds it: its digits are the figure.
        std::string printed = PrintedRecordLine(book, ref);
        // An entry printed as None must leave all five value and holder cells empty, while its
        // title has already been checked above.
        if (printed == "   None") {
            for (const char* column : {"recordValue", "holderCount", "holderText1", "holderText2", "holderText3"})
                EXPECT_EQ(records.At(row, column), "") << what << " " << column;
            continue;
        }
        ++shown;
        std::string digits;
        // The value stands in the first five characters. Dropping blanks and the point turns .846
        // into 846, and stoi then removes leading zeros, so .050 would compare as 50.
        for (char c : printed.substr(0, 5)) {
            if (c != ' ' && c != '.') digits += c;
        }
        EXPECT_EQ(records.At(row, "recordValue"), std::to_string(std::stoi(digits))) << what << ": " << printed;
        EXPECT_NE(records.At(row, "holderText1"), "") << what;
    }
    // Three individual and three team records were set. The count proves that the comparison of
    // values really ran and that no empty entry was printed as a record.
    EXPECT_EQ(shown, 6);
    EXPECT_EQ(records.At(0, "title"), "Most Minutes, Game");
    EXPECT_EQ(records.At(3, "title"), "Field Goal Percentage, Game (Minimum: 10 Shots Made)");
    EXPECT_EQ(records.At(3, "recordValue"), "846");
    EXPECT_EQ(records.At(18, "holderCount"), "2");
    // Individual entries come first and entries count from 1, so entry 4 is row 3. With this base,
    // team entry n is simply row team + n.
    const std::size_t team = individualRecordCount - 1;
    EXPECT_EQ(records.At(team + 3, "recordValue"), "812") << "rounded to the even thousandth, as printed";
    EXPECT_EQ(records.At(team + 25, "recordValue"), "0");
    EXPECT_EQ(records.At(team + 27, "recordValue"), "250");
    EXPECT_EQ(records.At(team + 22, "title"), "Defense, Fewest Points Allowed, Quarter (Overtime Excluded)");
    EXPECT_EQ(records.At(team + 22, "recordValue"), "") << "the empty 1000 of a fewest-allowed entry";
    EXPECT_EQ(records.At(team + 38, "title"), "") << "an entry no page shows has no title";
}

// The name becomes part of the test's name, so it may hold only letters and digits and must differ
// from case to case. The other two are the input and the expected field.
struct FieldCase {
    std::string name;
    std::string text;
    std::string field;
};

class CsvFields : public testing::TestWithParam<FieldCase> {};

TEST_P(CsvFields, AreQuotedOnlyWhenTheyMustBe) { EXPECT_EQ(CsvField(GetParam().text), GetParam().field); }

// A comma, a double quote or a line break forces quotes around the field, and quotes inside are
// doubled. An empty text stays empty without quotes, and a CR LF within a field is kept as it is.
INSTANTIATE_TEST_SUITE_P(Texts, CsvFields,
                         testing::Values(FieldCase{"Plain", "Boston", "Boston"}, FieldCase{"Empty", "", ""},
                                         FieldCase{"Comma", "Wash, DC", "\"Wash, DC\""},
                                         FieldCase{"DoubleQuote", "The \"Bay\"", "\"The \"\"Bay\"\"\""},
                                         FieldCase{"LineBreak", "A\r\nB", "\"A\r\nB\""}),
                         [](const testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

TEST(LeagueDump, ACityWithACommaAndAQuoteReadsBackWhole) {
    ShellFixture f;
    BuildOrganization(f, {LeagueSpec{"PRO", {DivisionSpec{"EAST", {{"Wash, \"DC\""}, {"Boston"}}}}}});
    // Byte 130 of code page 437 is an e with an acute accent.
    TeamArrays team = ReadTeam(f, 2);
    // A hex escape takes in all hex digits that follow, so a text continuing with a digit or a
    // letter from a to f would need a split literal here.
    team.teamText[3] = "Caf\x82";
    SaveTeam(f.files, "C:\\DATA\\", team, 2);
    ASSERT_EQ(RunDump({"--csv", "out", "C:\\DATA\\"}, f.dir.path).status, 0);
    std::string text = ReadFileText(f.dir.path / "out/teams.csv");
    // The raw bytes are checked before parsing, since a writer and a parser with the same mistake
    // would still agree with each other. The commas on both sides show that the quotes enclose the
    // whole field.
    EXPECT_NE(text.find(",\"Wash, \"\"DC\"\"\","), std::string::npos);
    CsvTable teams = ReadCsvTable(f.dir.path / "out/teams.csv");
    ASSERT_EQ(teams.rows.size(), 2u);
    EXPECT_EQ(teams.At(0, "cityName"), "Wash, \"DC\"");
    // The character is U+00E9, which is the two bytes C3 A9 in UTF-8, so the dump converts the
    // text and doesn't copy the byte.
    EXPECT_EQ(teams.At(1, "nickname"), "Caf\xC3\xA9");
    // A comma that escaped its quotes would split the city and give this row one cell more than
    // the header.
    EXPECT_EQ(teams.rows[0].size(), teams.header.size());
}

// The scale sets the number of decimals: 1000 gives three, 10 gives one and 1 gives no point at
// all. Trailing zeros stay, as in 1.000. For -5 with scale 10 the whole part is 0 and carries no
// sign, so the minus has to be kept separately. -32768 is the lowest 16-bit value, whose positive
// counterpart doesn't fit in 16 bits.
TEST(LeagueDump, ScaledFiguresKeepTheirDecimals) {
    EXPECT_EQ(ScaledDecimal(457, 1000), "0.457");
    EXPECT_EQ(ScaledDecimal(1012, 10), "101.2");
    EXPECT_EQ(ScaledDecimal(112, 100), "1.12");
    EXPECT_EQ(ScaledDecimal(-5, 10), "-0.5");
    EXPECT_EQ(ScaledDecimal(1000, 1000), "1.000");
    EXPECT_EQ(ScaledDecimal(-32768, 1), "-32768");
}

}  // namespace
