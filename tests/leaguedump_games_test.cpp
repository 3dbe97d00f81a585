/*
 * Checks that leaguedump carries archived games into its CSV files and its SQLite database whole
 * and in order. Games are made with figures computed from a salt, the row and the item number,
 * archived through the same transaction and archive calls the programs use, dumped, and then
 * compared with the games read back, with the CSV cells, or with league totals in the data files.
 * Further tests cut an archive short and read the playerGameLog listing. Expected row positions
 * and counts follow from the rosters and the order of archiving, so changing a game in a test
 * changes those numbers too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "data/team_file.h"
#include "import/game_archive.h"
#include "platform/dos_files.h"
#include "tests/import_test_support.h"
#include "tests/leaguedump_support.h"
#include "tests/league_builder.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

const std::string dataPath = "C:\\DATA\\";

// Item i of a team line is 100 * salt + i, so that no two columns and no two games share a
// figure; the points as given.
TeamGameLine TeamLineOf(int salt, float points) {
    // Salt 2 gives item 3 the figure 203, so a value in the wrong column or game shows at once
    // where it came from.
    TeamGameLine line{};
    for (int i = 1; i <= teamLineItems; ++i) line[static_cast<std::size_t>(i)] = static_cast<float>(100 * salt + i);
    line[teamLine::points] = points;
    return line;
}

// Item i of a player's line is i + row + salt; played, injury and record as given.
PlayerGameLine PlayerLineOf(int salt, int row, int record, float played = 1, float injury = 0) {
    // Points are item 20, so row 1 of salt 2 scores 20 + 1 + 2 = 23. The three given items are set
    // after the loop because it has filled their places too.
    PlayerGameLine line{};
    for (int i = 1; i <= playerLineItems; ++i) line[static_cast<std::size_t>(i)] = static_cast<float>(i + row + salt);
    line[playerLine::played] = played;
    line[playerLine::injuryGames] = injury;
    line[playerLine::playerRecord] = static_cast<float>(record);
    return line;
}

struct Side {
    int team = 0;
    float points = 0;
    // Record numbers in row order: the first entry goes to row 1.
    std::vector<int> players;
};

// A side's players fill its first rows; the rows after them are empty (record 0) but hold
// figures, which must not show. The home side's figures are those of salt + 50.
GameExportRecord MakeGame(int salt, const Side& visitor, const Side& home) {
    GameExportRecord game;
    auto fill = [salt](const Side& side, int& teamRecord, TeamGameLine& line, PlayerGameRows& rows, int offset) {
        teamRecord = side.team;
        line = TeamLineOf(salt + offset, side.points);
        for (int row = 1; row <= playerRowsPerTeam; ++row) {
            std::size_t r = static_cast<std::size_t>(row);
            // Rows count from 1 and the vector from 0, so row 1 takes players[0]. With three
            // players, rows 4 and up get record 0, the mark of an empty row, while their other
            // items are still filled.
            rows[r] = PlayerLineOf(salt + offset, row, r <= side.players.size() ? side.players[r - 1] : 0);
        }
    };
    fill(visitor, game.visitorTeamRecord, game.visitorTeamLine, game.visitorPlayerRows, 0);
    // The offset keeps the two sides of a game apart: with salt 1, item 2 of the team line is 102
    // for the visitors and 5102 for the home side.
    fill(home, game.homeTeamRecord, game.homeTeamLine, game.homePlayerRows, 50);
    return game;
}

// Each game in a transaction of its own, as the import and playgames archive them.
void Archive(ShellFixture& f, int league, const GameExportRecord& game, const GameSource& source) {
    ArchiveIndex index;
    index.dosName = ArchiveFileName(dataPath, league);
    std::optional<ArchiveRefusal> refused;
    // The refusal is carried out of the transaction by reference, so it can be checked, with its
    // text, after the transaction has ended.
    RunTransaction(f.files, dataPath, [&] { refused = ArchiveGame(f.files, dataPath, index, game, source); });
    ASSERT_FALSE(refused) << refused->text;
}

std::vector<ArchivedGame> ArchivedGames(ShellFixture& f, int league) {
    std::vector<ArchivedGame> games;
    ReadGameArchive(f.files, ArchiveFileName(dataPath, league), [&](const ArchivedGame& g) { games.push_back(g); });
    return games;
}

void SaveCity(ShellFixture& f, int record, const std::string& city) {
    // Only the city is set. The team is not marked as in use and has no roster, yet a game can
    // refer to its record and show its city.
    TeamArrays team;
    team.teamText[teamText::cityName] = city;
    SaveTeam(f.files, dataPath, team, record);
}

// The figure columns of a line, with the item of a team line and of a player line each holds.
struct FigureColumn {
    std::string name;
    int teamItem;
    int playerItem;
};
// A player's item number is one higher than the team's in each row of this list. The numbers have
// gaps (team items 4, 7 and 10), so a column's place in the list can't be used as its item number.
// The order is that of the CSV columns, as the header check builds its expected names from it.
const std::vector<FigureColumn> figureColumns = {
    {"minutes", 1, 2},           {"fieldGoalsMade", 2, 3},         {"fieldGoalsAttempted", 3, 4},
    {"threePointersMade", 5, 6}, {"threePointersAttempted", 6, 7}, {"freeThrowsMade", 8, 9},
    {"freeThrowsAttempted", 9, 10}, {"offensiveRebounds", 11, 12}, {"defensiveRebounds", 12, 13},
    {"totalRebounds", 13, 14},   {"assists", 14, 15},              {"personalFouls", 15, 16},
    {"steals", 16, 17},          {"turnovers", 17, 18},            {"blocks", 18, 19},
    {"points", 19, 20}};

// A figure as the CSV writes it: whole numbers without a decimal point.
std::string Shown(float value) { return importtest::Number(value); }

// PRO: EAST Phila (players 1-3) and Boston (4-6); free agents 7 and 8; Omaha (3) and Tulsa (4)
// are teams of no league.
struct ArchiveDump : ShellFixture {
    fs::path out = dir.path / "out";
    ArchiveDump() {
        BuildOrganization(*this, {LeagueSpec{"PRO", {DivisionSpec{"EAST", {{"Phila", 3}, {"Boston", 3}}}}}}, 2);
        SaveCity(*this, 3, "Omaha");
        SaveCity(*this, 4, "Tulsa");
    }
    // Both outputs come from a single run, so a difference between them can't be due to a change
    // in the data.
    DumpRun Dump() {
        return RunDump({"--csv", (out / "csv").string(), "--sqlite", (out / "league.db").string(), dataPath}, dir.path);
    }
};

// Every cell of the table in the database equals its CSV cell: the same text, the same number,
// or a null for an empty cell.
void ExpectSameTable(const CsvTable& csv, const DumpDb& db, const std::string& table, const std::string& order) {
    // The order given must reproduce the CSV's row order, because rows are compared by position.
    std::vector<std::vector<std::string>> rows = db.Query("SELECT * FROM " + table + " ORDER BY " + order);
    ASSERT_EQ(rows.size(), csv.rows.size()) << table;
    // Names and their order must both match, as the cells below are paired by column number.
    EXPECT_EQ(db.Column("SELECT name FROM pragma_table_info('" + table + "')"), csv.header);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < csv.header.size(); ++c) {
            const std::string& fromCsv = csv.rows[r].at(c);
            const std::string& fromDb = rows[r].at(c);
            if (fromCsv.empty()) {
                EXPECT_EQ(fromDb, "NULL") << table << " row " << r << " " << csv.header[c];
            } else if (fromCsv.find_first_not_of("-0123456789.") == std::string::npos && fromCsv.size() < 16) {
                // Numbers are compared by value because the database shows a real as "90.0" where
                // the CSV has "90". The length limit sends long digit strings to the text
                // comparison: a double can't tell the 20-digit seed used below from its
                // neighbours.
                EXPECT_EQ(std::stod(fromDb), std::stod(fromCsv)) << table << " row " << r << " " << csv.header[c];
            } else {
                EXPECT_EQ(fromDb, fromCsv) << table << " row " << r << " " << csv.header[c];
            }
        }
}

TEST(LeagueDumpGames, EveryGameAndEveryLineOfTheArchivesIsInBothOutputs) {
    ArchiveDump f;
    // Phila's second player sits out game 2 injured; row 4 on is empty in every game.
    GameExportRecord second = MakeGame(2, {1, 95, {1, 2, 3}}, {2, 99, {4, 5, 6}});
    // The line keeps the figures of salt 2, row 2, though he did not play, so the dump is seen to
    // copy them instead of blanking them.
    second.visitorPlayerRows[2] = PlayerLineOf(2, 2, 2, 0, 3);
    second.homePlayerRows[1][playerLine::minutes] = 30.5f;
    const std::vector<std::tuple<int, GameExportRecord, GameSource>> archived = {
        {1, MakeGame(1, {2, 90, {4, 5, 6}}, {1, 101, {1, 2, 3}}),
         GameSource{GameSourceKind::season, "-", 1, 18446744073709551615ull, 12, 1}},
        {1, second, GameSource{GameSourceKind::import, "ONE.EXP", 2, 0, 0, 0}},
        {1, MakeGame(3, {2, 80, {4, 5}}, {1, 70, {1, 2, 3}}), GameSource{GameSourceKind::autoPlay, "-", 1, 7, 0, 0}},
        {0, MakeGame(4, {3, 60, {7}}, {4, 62, {8}}), GameSource{GameSourceKind::game, "-", 1, 42, 0, 0}}};
    // League 0's game is archived last but must come out first, and its sequence starts at 1 again
    // because each archive numbers its own games.
    for (const auto& [league, game, source] : archived) Archive(f, league, game, source);

    DumpRun run = f.Dump();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    CsvTable games = ReadCsvTable(f.out / "csv" / "games.csv");
    EXPECT_EQ(games.header, (std::vector<std::string>{"sequence", "league", "day", "source", "sourceFile", "sourceGame",
                                                      "seed", "archivedAt", "visitorTeamRecord", "visitorCity",
                                                      "homeTeamRecord", "homeCity", "visitorPoints", "homePoints",
                                                      "identity"}));
    // Archive by archive from league 0.
    const std::vector<std::vector<std::string>> expectedGames = {
        {"1", "0", "0", "GAME", "", "1", "42", "3", "Omaha", "4", "Tulsa", "60", "62"},
        {"1", "1", "12", "SEASON", "", "1", "18446744073709551615", "2", "Boston", "1", "Phila", "90", "101"},
        {"2", "1", "0", "IMPORT", "ONE.EXP", "2", "0", "1", "Phila", "2", "Boston", "95", "99"},
        {"3", "1", "0", "AUTO", "", "1", "7", "2", "Boston", "1", "Phila", "80", "70"}};
    std::vector<std::pair<int, ArchivedGame>> notes;
    // The archives are read back in the order the dump must use, league 0 before league 1, so that
    // entry r here belongs to row r of games.csv.
    for (int league : {0, 1})
        for (const ArchivedGame& g : ArchivedGames(f, league)) notes.emplace_back(league, g);
    ASSERT_EQ(games.rows.size(), expectedGames.size());
    ASSERT_EQ(notes.size(), expectedGames.size());
    for (std::size_t r = 0; r < games.rows.size(); ++r) {
        std::vector<std::string> row = games.rows[r];
        // The time of archiving and the identity have no fixed expected text, so they are compared
        // with what the archive holds and then taken out of the row.
        EXPECT_EQ(row.at(7), notes[r].second.note.when);
        EXPECT_EQ(row.at(14), IdentityText(GameIdentity(notes[r].second.game)));
        // Column 14 goes before column 7, since removing the earlier one first would shift the
        // later one to 13.
        row.erase(row.begin() + 14);
        row.erase(row.begin() + 7);
        EXPECT_EQ(row, expectedGames[r]) << "game " << r;
    }

    CsvTable lines = ReadCsvTable(f.out / "csv" / "gameLines.csv");
    std::vector<std::string> header = {"sequence", "league", "side", "teamRecord", "playerRecord", "row", "played"};
    for (const FigureColumn& column : figureColumns) header.push_back(column.name);
    header.push_back("injuryGames");
    EXPECT_EQ(lines.header, header);
    // Each game's lines in order: the visitors' team line and players, then the home side's.
    std::size_t at = 0;
    for (const auto& [league, g] : notes) {
        // Checks one side's block of lines and moves the shared position past it: one team line,
        // then one line for each filled row. A missing or extra line puts each later comparison
        // out of step, so the first failure reported is the one to look at.
        auto side = [&](const std::string& name, int team, const TeamGameLine& teamLine, const PlayerGameRows& rows) {
            ASSERT_LT(at, lines.rows.size());
            std::string where = "game " + std::to_string(g.note.sequence) + " " + name;
            // On a team line the last three of these seven cells, playerRecord, row and played,
            // are empty; that is what tells it from a player's line.
            EXPECT_EQ(std::vector<std::string>(lines.rows[at].begin(), lines.rows[at].begin() + 7),
                      (std::vector<std::string>{std::to_string(g.note.sequence), std::to_string(league), name,
                                                std::to_string(team), "", "", ""}))
                << where;
            for (const FigureColumn& column : figureColumns)
                EXPECT_EQ(lines.At(at, column.name), Shown(teamLine[static_cast<std::size_t>(column.teamItem)]))
                    << where << " " << column.name;
            EXPECT_EQ(lines.At(at, "injuryGames"), "") << where;
            ++at;
            for (int r = 1; r <= playerRowsPerTeam; ++r) {
                const PlayerGameLine& p = rows[static_cast<std::size_t>(r)];
                // An empty row must have no line in the CSV, so the position stays where it is.
                if (p[playerLine::playerRecord] == 0) continue;
                ASSERT_LT(at, lines.rows.size());
                std::string line = where + " row " + std::to_string(r);
                EXPECT_EQ(std::vector<std::string>(lines.rows[at].begin(), lines.rows[at].begin() + 7),
                          (std::vector<std::string>{std::to_string(g.note.sequence), std::to_string(league), name,
                                                    std::to_string(team), Shown(p[playerLine::playerRecord]),
                                                    std::to_string(r), p[playerLine::played] == 1 ? "1" : "0"}))
                    << line;
                for (const FigureColumn& column : figureColumns)
                    EXPECT_EQ(lines.At(at, column.name), Shown(p[static_cast<std::size_t>(column.playerItem)]))
                        << line << " " << column.name;
                EXPECT_EQ(lines.At(at, "injuryGames"), Shown(p[playerLine::injuryGames])) << line;
                ++at;
            }
        };
        side("visitor", g.game.visitorTeamRecord, g.game.visitorTeamLine, g.game.visitorPlayerRows);
        side("home", g.game.homeTeamRecord, g.game.homeTeamLine, g.game.homePlayerRows);
    }
    // The walk must end exactly at the last line, which rules out extra lines after the final
    // game.
    EXPECT_EQ(at, lines.rows.size());
    // Two team lines for each of 4 games, plus 19 filled player rows, make 27.
    EXPECT_EQ(lines.rows.size(), 4u * 2 + 3 + 3 + 3 + 3 + 2 + 3 + 1 + 1);
    // The injured player's line is there, not played, with his injury; a broken minute stays.
    EXPECT_EQ(lines.At(14, "playerRecord"), "2");
    EXPECT_EQ(lines.At(14, "played"), "0");
    EXPECT_EQ(lines.At(14, "injuryGames"), "3");
    EXPECT_EQ(lines.At(17, "minutes"), "30.5");

    DumpDb db(f.out / "league.db");
    ExpectSameTable(games, db, "games", "league, sequence");
    // SQLite gives 0 or 1 for a comparison, so side = 'home' puts the visitors first, and row IS
    // NOT NULL puts the team line ahead of the players' rows.
    ExpectSameTable(lines, db, "gameLines", "league, sequence, side = 'home', row IS NOT NULL, row");
    // The seed is kept as text because this one, the largest unsigned 64-bit number, is beyond
    // SQLite's signed 64-bit integers. The source file "-" of a season game becomes a null.
    EXPECT_EQ(db.Query("SELECT typeof(seed), typeof(homePoints), typeof(sourceFile) FROM games WHERE league = 1 "
                       "ORDER BY sequence LIMIT 1"),
              (std::vector<std::vector<std::string>>{{"text", "real", "null"}}));
    // The check returns one row for each broken reference, so no rows means that the references
    // hold, even for the game between teams of no league.
    EXPECT_TRUE(db.Query("PRAGMA foreign_key_check").empty());
}

// The league is built with no league games; every game is applied to TEAM.DAT and PLAYERS.DAT
// as the import applies it, and archived.
TEST(LeagueDumpGames, TheLinesAddUpToTheLeagueTotalsOfPlayersAndTeams) {
    ShellFixture f;
    BuildOrganization(f, {LeagueSpec{"PRO", {DivisionSpec{"EAST", {{"Phila", 3}, {"Boston", 3}}},
                                             DivisionSpec{"WEST", {{"Denver", 2}}}}}});
    const std::map<int, std::vector<int>> rosters = {{1, {1, 2, 3}}, {2, {4, 5, 6}}, {3, {7, 8}}};
    // The data files are held as bytes in memory while the games are applied, and written back
    // once after the loop. The dump has to run after that, or it would read totals without any
    // games in them.
    importtest::DataBytes data = importtest::ReadDataBytes(f);
    int salt = 0;
    // Seven games: teams 1 and 2 play five each and team 3 plays four.
    for (auto [visitor, home] : {std::pair{1, 2}, {2, 3}, {3, 1}, {2, 1}, {3, 2}, {1, 3}, {1, 2}}) {
        ++salt;
        GameExportRecord game = MakeGame(salt, {visitor, 80.0f + static_cast<float>(salt), rosters.at(visitor)},
                                         {home, 85.0f - static_cast<float>(salt), rosters.at(home)});
        // Now and then the second man of the visitors is hurt and does not play.
        if (salt % 3 == 0) game.visitorPlayerRows[2] = PlayerLineOf(salt, 2, rosters.at(visitor)[1], 0, salt);
        importtest::ApplyGame(data, game);
        Archive(f, 1, game, GameSource{GameSourceKind::season, "-", 1, 5, salt, 1});
    }
    WriteBytes(f.DataDir() / "TEAM.DAT", data.team);
    WriteBytes(f.DataDir() / "PLAYERS.DAT", data.players);

    fs::path database = f.dir.path / "league.db";
    DumpRun run = RunDump({"--sqlite", database.string(), dataPath}, f.dir.path);
    ASSERT_EQ(run.status, 0) << run.err;
    DumpDb db(database);

    // After the record number the columns come in pairs, the stored total and the same figure
    // added up from the lines. The condition on played is part of the join, so a player without
    // lines would still give a row, with a count and totals of 0.
    std::vector<std::vector<std::string>> players = db.Query(
        "SELECT p.playerRecord, p.leagueGames, COUNT(l.playerRecord), p.leaguePoints, TOTAL(l.points), "
        "p.leagueTotalRebounds, TOTAL(l.totalRebounds), p.leagueAssists, TOTAL(l.assists), p.leagueSteals, "
        "TOTAL(l.steals) "
        "FROM players p LEFT JOIN gameLines l ON l.playerRecord = p.playerRecord AND l.played = 1 "
        "GROUP BY p.playerRecord ORDER BY p.playerRecord");
    ASSERT_EQ(players.size(), 8u);
    for (const auto& row : players) {
        // Player 8 has the fewest, 3, from team 3's four games less the one he missed. The lower
        // bound makes sure that the pairs below aren't equal merely because both are 0.
        EXPECT_GE(std::stod(row[1]), 3) << "player " << row[0];
        for (std::size_t c = 1; c < row.size(); c += 2)
            EXPECT_EQ(std::stod(row[c]), std::stod(row[c + 1])) << "player " << row[0] << " column " << c;
    }
    // The hurt men's lines are kept, and the injury of his latest line is the one on his record.
    EXPECT_EQ(db.Query("SELECT playerRecord, injuryGames FROM gameLines WHERE played = 0 ORDER BY sequence"),
              (std::vector<std::vector<std::string>>{{"8", "3.0"}, {"2", "6.0"}}));
    // Lists players whose record disagrees with their latest line, so none may come back. Players
    // 2 and 8 have each played since being hurt, so their latest lines carry 0 and not the 6 and 3
    // of the hurt ones.
    EXPECT_EQ(db.Query("SELECT p.playerRecord FROM players p WHERE p.injuryGames != (SELECT l.injuryGames FROM gameLines l "
                       "WHERE l.playerRecord = p.playerRecord ORDER BY l.sequence DESC LIMIT 1)"),
              (std::vector<std::vector<std::string>>{}));

    // Pairs as in the players' query. Team lines are picked out by their null playerRecord;
    // without that condition the players' figures would be added to their team's.
    std::vector<std::vector<std::string>> teams = db.Query(
        "SELECT t.teamRecord, t.offenseGames, COUNT(l.teamRecord), t.offensePoints, TOTAL(l.points), "
        "t.offenseTotalRebounds, TOTAL(l.totalRebounds), t.offenseFieldGoalsMade, TOTAL(l.fieldGoalsMade), "
        "t.offenseSteals, TOTAL(l.steals) "
        "FROM teams t LEFT JOIN gameLines l ON l.teamRecord = t.teamRecord AND l.playerRecord IS NULL "
        "GROUP BY t.teamRecord ORDER BY t.teamRecord");
    ASSERT_EQ(teams.size(), 3u);
    for (const auto& row : teams) {
        EXPECT_GT(std::stod(row[1]), 3) << "team " << row[0];
        for (std::size_t c = 1; c < row.size(); c += 2)
            EXPECT_EQ(std::stod(row[c]), std::stod(row[c + 1])) << "team " << row[0] << " column " << c;
    }
}

struct CutCase {
    std::string name;
    // Where in the last game's text the file is cut: in the middle of the line of our own, or of
    // the last line of figures before it.
    bool inFigures;
};

class LeagueDumpDamagedArchive : public testing::TestWithParam<CutCase> {};

TEST_P(LeagueDumpDamagedArchive, GivesTheWholeGamesAndAWarning) {
    ArchiveDump f;
    // Three games, so that two whole ones stand before the one that gets cut.
    for (int salt = 1; salt <= 3; ++salt)
        Archive(f, 1, MakeGame(salt, {2, 90, {4, 5, 6}}, {1, 100, {1, 2, 3}}),
                GameSource{GameSourceKind::season, "-", 1, 9, salt, 1});
    Archive(f, 0, MakeGame(9, {3, 60, {7}}, {4, 62, {8}}), GameSource{GameSourceKind::game, "-", 1, 42, 0, 0});
    fs::path archive = f.DataDir() / "ARCHIVE" / "LEAGUE1.ARC";
    std::string text = ReadFileText(archive);
    std::size_t ownLine = text.rfind("\r\nARCHIVED,") + 2;
    // The search starts three characters before the ARCHIVED line in order to skip the line break
    // that ends the line before it. If ownLine is 100, that break is at 98; searching back from 97
    // finds the one before, and adding 2 gives the start of the last line of figures.
    std::size_t lastFigures = text.rfind("\r\n", ownLine - 3) + 2;
    std::size_t lineStart = GetParam().inFigures ? lastFigures : ownLine;
    std::size_t lineEnd = text.find("\r\n", lineStart);
    // Keeps the text up to the middle of the chosen line: for a line from 100 to 140, the first
    // 120 characters. Its line break is lost as well.
    WriteFileText(archive, text.substr(0, (lineStart + lineEnd) / 2));
    // No callback is passed, as only the state and the broken sequence number are needed here. The
    // scan also supplies the wording of the warning expected from the dump.
    ArchiveScan scan = ReadGameArchive(f.files, ArchiveFileName(dataPath, 1), nullptr);
    ASSERT_EQ(scan.state, ArchiveState::damaged);
    ASSERT_EQ(scan.brokenSequence, 3);

    DumpRun run = f.Dump();
    // A damaged archive is a warning and not a refusal: the status is 0 and both outputs are
    // written.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "leaguedump: " + DamageText(ArchiveFileName(dataPath, 1), scan) + "\n");
    EXPECT_NE(run.err.find("C:\\DATA\\ARCHIVE\\LEAGUE1.ARC"), std::string::npos);
    CsvTable games = ReadCsvTable(f.out / "csv" / "games.csv");
    // League 0's single game and the first two of league 1; damage in one archive doesn't hold
    // back the other.
    ASSERT_EQ(games.rows.size(), 3u);
    EXPECT_EQ(games.At(0, "league"), "0");
    EXPECT_EQ(games.At(2, "sequence"), "2");
    // League 0 gives 2 team lines and 2 players, and league 1 gives two games of 8 lines each: 20
    // in all, the same 4 and 16 that the database query counts.
    EXPECT_EQ(ReadCsvTable(f.out / "csv" / "gameLines.csv").rows.size(), 2u + 2 + 2 * (2 + 3 + 3));
    DumpDb db(f.out / "league.db");
    EXPECT_EQ(db.Query("SELECT league, COUNT(*), MAX(sequence) FROM gameLines GROUP BY league"),
              (std::vector<std::vector<std::string>>{{"0", "4", "1"}, {"1", "16", "2"}}));
}

INSTANTIATE_TEST_SUITE_P(Cuts, LeagueDumpDamagedArchive,
                         testing::Values(CutCase{"InTheArchiveLine", false}, CutCase{"InTheLastLineOfFigures", true}),
                         [](const testing::TestParamInfo<CutCase>& info) { return info.param.name; });

TEST(LeagueDumpGames, ThePlayerGameLogListsEachPlayersGamesInOrderWithTheResult) {
    ArchiveDump f;
    // Phila is team 1 (players 1-3), Boston team 2 (4-6).
    std::vector<GameExportRecord> games = {MakeGame(1, {2, 90, {4, 5, 6}}, {1, 100, {1, 2, 3}}),
                                           MakeGame(2, {1, 95, {1, 2, 3}}, {2, 99, {4, 5, 6}}),
                                           MakeGame(3, {2, 80, {4, 5, 6}}, {1, 77, {1, 2, 3}}),
                                           MakeGame(4, {1, 101, {1, 2, 3}}, {2, 88, {4, 5, 6}}),
                                           MakeGame(5, {2, 90, {4, 5, 6}}, {1, 90, {1, 2, 3}})};
    // This replaces his whole line, so game 3 must be absent from his log below, which goes from
    // sequence 2 to 4, while player 4 keeps all five games.
    games[2].homePlayerRows[1] = PlayerLineOf(3, 1, 1, 0, 2);   // player 1 hurt in game 3
    for (std::size_t g = 0; g < games.size(); ++g)
        Archive(f, 1, games[g], GameSource{GameSourceKind::season, "-", 1, 3, static_cast<int>(g) + 1, 1});
    // A game of another league's archive is not one of theirs.
    Archive(f, 0, MakeGame(9, {3, 60, {7}}, {4, 62, {8}}), GameSource{GameSourceKind::game, "-", 1, 42, 0, 0});
    ASSERT_EQ(f.Dump().status, 0);
    DumpDb db(f.out / "league.db");
    // Points as the database shows them, with ".0" since the column is real. For game index 0 on
    // the home side, row 1, the salt is 51, so the figure is 20 + 1 + 51 = 72 and the text "72.0".
    auto points = [&](std::size_t g, bool home, int row) {
        const PlayerGameRows& rows = home ? games[g].homePlayerRows : games[g].visitorPlayerRows;
        return Shown(rows[static_cast<std::size_t>(row)][playerLine::points]) + ".0";
    };
    // The query has no ORDER BY, so the order by player and then by game is that of playerGameLog
    // itself. A win needs more points than the opponent: the 90 to 90 game is an "L" for both
    // sides.
    EXPECT_EQ(db.Query("SELECT playerRecord, lastName, sequence, day, teamCity, opponentCity, homeAway, teamPoints, "
                       "opponentPoints, result, points FROM playerGameLog WHERE playerRecord IN (1, 4)"),
              (std::vector<std::vector<std::string>>{
                  {"1", "Last1", "1", "1", "Phila", "Boston", "home", "100.0", "90.0", "W", points(0, true, 1)},
                  {"1", "Last1", "2", "2", "Phila", "Boston", "away", "95.0", "99.0", "L", points(1, false, 1)},
                  {"1", "Last1", "4", "4", "Phila", "Boston", "away", "101.0", "88.0", "W", points(3, false, 1)},
                  {"1", "Last1", "5", "5", "Phila", "Boston", "home", "90.0", "90.0", "L", points(4, true, 1)},
                  {"4", "Last4", "1", "1", "Boston", "Phila", "away", "90.0", "100.0", "L", points(0, false, 1)},
                  {"4", "Last4", "2", "2", "Boston", "Phila", "home", "99.0", "95.0", "W", points(1, true, 1)},
                  {"4", "Last4", "3", "3", "Boston", "Phila", "away", "80.0", "77.0", "W", points(2, false, 1)},
                  {"4", "Last4", "4", "4", "Boston", "Phila", "home", "88.0", "101.0", "L", points(3, true, 1)},
                  {"4", "Last4", "5", "5", "Boston", "Phila", "away", "90.0", "90.0", "L", points(4, false, 1)}}));
    // One row for every line played, and nothing from a team line.
    EXPECT_EQ(db.Column("SELECT COUNT(*) FROM playerGameLog"),
              db.Column("SELECT COUNT(*) FROM gameLines WHERE played = 1 AND playerRecord IS NOT NULL"));
    // Five games of six players, less the hurt man's line, plus the two players of league 0's
    // game: 31.
    EXPECT_EQ(db.Column("SELECT COUNT(*) FROM playerGameLog"), std::vector<std::string>{std::to_string(5 * 6 - 1 + 2)});
}

}  // namespace
