/*
 * Builds organizations with past seasons in their history folders, runs leaguedump on them and
 * checks the seasons and careerTotals tables, the dump of one past season, the handling of a
 * damaged season and the refusal of wrong calls. The fixture plays games into the live files, and
 * ending a season copies those files away and zeroes the league's figures, so the order of the
 * calls decides what each season holds. Expected sums are worked out from the player files
 * themselves and compared with the database and the CSV tables.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "data/codec.h"
#include "data/season_history.h"
#include "import/game_archive.h"
#include "tests/import_test_support.h"
#include "tests/leaguedump_support.h"
#include "tests/league_builder.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

// The DOS form of the data folder, as the options and messages use it; DataDir() is the same
// folder on the host.
const std::string dataPath = "C:\\DATA\\";

using Rows = std::vector<std::vector<std::string>>;

// The count columns of careerTotals, with the league block position each sums.
const std::vector<std::pair<std::string, int>> countColumns = {
    {"leagueGames", statPos::games},
    {"leagueMinutes", statPos::minutes},
    {"leagueFieldGoalsMade", statPos::fieldGoalsMade},
    {"leagueFieldGoalsAttempted", statPos::fieldGoalsAttempted},
    {"leagueThreePointersMade", statPos::threePointersMade},
    {"leagueThreePointersAttempted", statPos::threePointersAttempted},
    {"leagueFreeThrowsMade", statPos::freeThrowsMade},
    {"leagueFreeThrowsAttempted", statPos::freeThrowsAttempted},
    {"leagueOffensiveRebounds", statPos::offensiveRebounds},
    {"leagueDefensiveRebounds", statPos::defensiveRebounds},
    {"leagueTotalRebounds", statPos::totalRebounds},
    {"leagueAssists", statPos::assists},
    {"leaguePersonalFouls", statPos::personalFouls},
    {"leagueSteals", statPos::steals},
    {"leagueTurnovers", statPos::turnovers},
    {"leagueBlocks", statPos::blocks},
    {"leaguePoints", statPos::points}};

// Each name is led by ", ", so the list can follow the last fixed column of a SELECT directly. The
// order is that of countColumns, which the expected rows follow too.
std::string CountColumnList() {
    std::string list;
    for (const auto& [name, position] : countColumns) list += ", " + name;
    return list;
}

// Record r of a PLAYERS.DAT, read straight from the file.
PlayerArrays PlayerIn(const fs::path& folder, int record) {
    std::vector<std::uint8_t> bytes = ReadBytes(folder / "PLAYERS.DAT");
    // Records are numbered from 1, so record 1 starts at byte 0 and record 3 at twice the record
    // size. Reading the folder's own file lets the same function serve a past season and the live
    // data.
    return DecodePlayer(std::span<const std::uint8_t>(bytes).subspan(static_cast<std::size_t>(record - 1) * playerRecordSize,
                                                                     playerRecordSize));
}

// League 1 PRO: Phila (players 1, 2) and Boston (3, 4); league 2 AMA: Denver (5, 6) and Tulsa
// (7, 8); free agent 9. Past seasons are made by hand, as the season's end makes them: the
// league files and the league's archive copied into its history folder with a note, then the
// league's figures zeroed and its archive begun afresh.
struct HistoryFixture : ShellFixture {
    fs::path out = dir.path / "out";
    // Counts the games played, so that each gets its own figures and its own number in the
    // archive.
    int salt = 0;

    HistoryFixture() {
        BuildOrganization(*this,
                          {LeagueSpec{"PRO", {DivisionSpec{"EAST", {{"Phila", 2, 2}, {"Boston", 2, 2}}}}},
                           LeagueSpec{"AMA", {DivisionSpec{"WEST", {{"Denver", 2, 2}, {"Tulsa", 2, 2}}}}}},
                          1);
    }

    // Season 2 of league 1 lies in HISTORY/LEAGUE1/SEASON2 under the data folder. Nothing is
    // created here.
    fs::path SeasonDir(int league, int season) const {
        return DataDir() / "HISTORY" / ("LEAGUE" + std::to_string(league)) / ("SEASON" + std::to_string(season));
    }

    std::vector<float> RosterOf(int team) {
        std::vector<float> players;
        TeamArrays t = ReadTeam(*this, team);
        // Slots count from 1, and an entry of 0 is an empty slot. Empty slots are passed over, so
        // the list has no gaps: slots holding 1, 2 and 8 give those three players in that order.
        for (int slot = 1; slot <= rosterSlots; ++slot)
            if (long p = ListedRecordNo(t.teamValues[static_cast<std::size_t>(teamValue::rosterBase + slot)]); p != 0)
                players.push_back(static_cast<float>(p));
        return players;
    }

    // A game between the rosters as they stand, applied as the import applies it and archived.
    void Play(int league, int visitor, int home) {
        ++salt;
        // The salt moves the two figures in opposite directions, 81 and 89 for the first game and
        // 82 and 88 for the second, so no two games of a test are alike.
        GameExportRecord game = importtest::Game(visitor, home, 80.0f + static_cast<float>(salt),
                                                 90.0f - static_cast<float>(salt), RosterOf(visitor), RosterOf(home));
        // The files are read afresh for each game, so it adds to what earlier games, roster moves
        // and season ends have left there.
        importtest::DataBytes data = importtest::ReadDataBytes(*this);
        importtest::ApplyGame(data, game);
        WriteBytes(DataDir() / "TEAM.DAT", data.team);
        WriteBytes(DataDir() / "PLAYERS.DAT", data.players);
        ArchiveIndex index;
        index.dosName = ArchiveFileName(dataPath, league);
        // Declared outside the transaction so that the answer of ArchiveGame can still be checked
        // when it is over.
        std::optional<ArchiveRefusal> refused;
        RunTransaction(files, dataPath, [&] {
            refused = ArchiveGame(files, dataPath, index, game, GameSource{GameSourceKind::season, "-", 1, 5, salt, league});
        });
        ASSERT_FALSE(refused) << refused->text;
    }

    // Puts a player into a roster slot (0: empties it).
    void SetSlot(int team, int slot, int player) {
        TeamArrays t = ReadTeam(*this, team);
        float& entry = t.teamValues[static_cast<std::size_t>(teamValue::rosterBase + slot)];
        // Taken before the entry is overwritten, since the man who leaves the slot has to lose his
        // roster mark below.
        int before = static_cast<int>(ListedRecordNo(entry));
        entry = static_cast<float>(player);
        SaveTeam(files, dataPath, t, team);
        // First the old player is marked as off the roster, then the new one as on it. With player
        // 4 in the slot and 9 coming in, 4 gets 0 and 9 gets 1; record 0 stands for nobody and is
        // skipped. Putting the same man back leaves him marked, because the 1 is written last.
        // Other teams are not searched, so a man who changes teams must be taken out of his old
        // slot first.
        for (auto [record, onRoster] : {std::pair{before, 0.0f}, std::pair{player, 1.0f}}) {
            if (record == 0) continue;
            PlayerArrays p = ReadPlayer(*this, record);
            p.values[playerValue::onRoster] = onRoster;
            SavePlayer(files, dataPath, p, record);
        }
    }

    // Changes the name alone; the figures stay with the record, as when a record number is given
    // to another man.
    void Rename(int record, const std::string& first, const std::string& last) {
        PlayerArrays p = ReadPlayer(*this, record);
        p.text[playerText::firstName] = first;
        p.text[playerText::lastName] = last;
        SavePlayer(files, dataPath, p, record);
    }

    // The order matters: the files are copied and the games counted while the season's figures and
    // archive are still there, and only then is the archive removed and the league zeroed.
    void EndSeason(int league, int season, const std::string& when) {
        fs::path folder = SeasonDir(league, season);
        // Makes the season's own folder on the way, which the copies below need.
        fs::create_directories(folder / "ARCHIVE");
        // The files are copied whole, so a season's folder also holds the teams and players of the
        // other league as they stood that day.
        for (std::string_view name : seasonFileNames)
            if (fs::exists(DataDir() / name)) fs::copy_file(DataDir() / name, folder / name);
        const std::string arc = "LEAGUE" + std::to_string(league) + ".ARC";
        int games = 0;
        // The count goes into the note, so it has to be taken before the archive is removed.
        ReadGameArchive(files, ArchiveFileName(dataPath, league), [&](const ArchivedGame&) { ++games; });
        // A season may end without a game played, and then there may be no archive to move.
        if (fs::exists(DataDir() / "ARCHIVE" / arc)) {
            fs::copy_file(DataDir() / "ARCHIVE" / arc, folder / "ARCHIVE" / arc);
            fs::remove(DataDir() / "ARCHIVE" / arc);
        }
        const LeagueRecord l = ReadLeagues(*this).leagueTable[static_cast<std::size_t>(league)];
        WriteNote(league, season, SeasonNote{league, l.leagueName, season, when, games});
        // Only this league's teams are gone through, so the other league's season runs on
        // undisturbed. Both tables count from 1.
        for (int k = 1; k <= l.teamCount; ++k) {
            int record = l.teamRecord[static_cast<std::size_t>(k)];
            TeamArrays t = ReadTeam(*this, record);
            auto zero = [&](int first, int count) {
                for (int i = first; i < first + count; ++i) t.teamValues[static_cast<std::size_t>(i)] = 0;
            };
            zero(teamValue::leagueWinLoss + 1, 7);
            zero(teamValue::offenseGames, 20);
            zero(teamValue::defenseGames, 20);
            SaveTeam(files, dataPath, t, record);
            // Only the men on a roster at this moment are zeroed. One who was released earlier in
            // the season keeps his league figures in the live file, though no roster of the league
            // lists him.
            for (float player : RosterOf(record)) {
                PlayerArrays p = ReadPlayer(*this, static_cast<int>(player));
                // The league block starts one past leagueBase; its 28 entries go to zero and the
                // rest of the record is kept.
                for (int n = 1; n <= 28; ++n) p.values[static_cast<std::size_t>(playerValue::leagueBase + n)] = 0;
                SavePlayer(files, dataPath, p, static_cast<int>(player));
            }
        }
    }

    // The folder is chosen by league and season and the text by the note, so a test can put the
    // note of one season into the folder of another.
    void WriteNote(int league, int season, const SeasonNote& note) {
        std::string text;
        for (const std::string& line : SeasonNoteLines(note)) text += line + "\r\n";
        WriteFileText(SeasonDir(league, season) / "SEASON.TXT", text);
    }

    DumpRun Dump(std::vector<std::string> args, const std::string& path = dataPath) {
        // Both outputs go under out, and the data path comes last, after the options. A test that
        // dumps twice changes out in between to keep the first result.
        args.insert(args.end(), {"--csv", (out / "csv").string(), "--sqlite", (out / "league.db").string(), path});
        return RunDump(args, dir.path);
    }
};

// League 1 plays two past seasons and a current one, league 2 one past season and a current
// one. Player 8 leaves league 2 for league 1 after league 2's season. Player 4 plays a game of
// league 1's second season and is released before it ends; free agent 9 signs in his place.
void PlayTwoLeagues(HistoryFixture& f) {
    // League 1's first season has two games, so each of its four players gets two on top of what
    // the builder gave him.
    f.Play(1, 1, 2);
    f.Play(1, 2, 1);
    f.Play(2, 3, 4);   // in league 1's copy of the files too, and not one of its games
    f.EndSeason(1, 1, "2026-03-01T10:00:00");
    f.Play(2, 4, 3);
    f.EndSeason(2, 1, "2026-04-01T10:00:00");
    // Player 8 is taken out of Tulsa's second slot before he is put into Phila's third. The other
    // way round, emptying the old slot would clear the roster mark he had just been given.
    f.SetSlot(4, 2, 0);
    f.SetSlot(1, 3, 8);
    f.Play(1, 1, 2);
    // Player 9 takes the slot of player 4 between the two games of the season, so each of them
    // plays one of the two.
    f.SetSlot(2, 2, 9);
    f.Play(1, 2, 1);
    f.EndSeason(1, 2, "2026-06-01T10:00:00");
    // These two games belong to seasons that have not ended: the third of league 1 and the second
    // of league 2.
    f.Play(1, 1, 2);
    f.Play(2, 3, 4);
}

TEST(LeagueDumpSeasons, CareerTotalsAreEachPlayersLeagueFiguresSummedOverHisSeasons) {
    HistoryFixture f;
    PlayTwoLeagues(f);
    DumpRun run = f.Dump({});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    struct Season {
        fs::path folder;
        // League and season as the table writes them: "1:2" is the second season of league 1.
        std::string label;
        std::vector<int> roster;
    };
    // In the order they ended; each counts the rosters of its own league's teams in its files.
    const std::vector<Season> seasons = {{f.SeasonDir(1, 1), "1:1", {1, 2, 3, 4}},
                                         {f.SeasonDir(2, 1), "2:1", {5, 6, 7, 8}},
                                         {f.SeasonDir(1, 2), "1:2", {1, 2, 8, 3, 9}},
                                         {f.DataDir(), "1:3", {1, 2, 8, 3, 9}},
                                         {f.DataDir(), "2:2", {5, 6, 7}}};
    // record -> its row: playerRecord, career, the names, firstSeason, lastSeason, seasons, the sums
    std::map<int, std::vector<std::string>> expected;
    // Works through the seasons in the order they ended, with the current ones last, so a player's
    // first visit gives his firstSeason and his latest one his lastSeason.
    for (const Season& season : seasons)
        for (int record : season.roster) {
            std::vector<std::string>& row = expected[record];
            if (row.empty()) {
                row = {std::to_string(record), "1", BuiltFirstName(record), BuiltLastName(record), season.label, "", "0"};
                // Seven fixed columns come before the sums, so count column c stands at 7 + c.
                row.resize(7 + countColumns.size(), "0");
            }
            row[5] = season.label;
            row[6] = std::to_string(std::stoi(row[6]) + 1);
            PlayerArrays p = PlayerIn(season.folder, record);
            for (std::size_t c = 0; c < countColumns.size(); ++c) {
                float figure = p.values[static_cast<std::size_t>(playerValue::leagueBase + countColumns[c].second)];
                // Each season's figure is rounded to a whole number before it is added, so the sum
                // is made of whole numbers alone.
                row[7 + c] = std::to_string(std::stol(row[7 + c]) + std::lround(figure));
            }
        }
    Rows expectedRows;
    // The map is ordered by record number, which is the order the query below asks for; each
    // player has one career here because nobody is renamed.
    for (const auto& [record, row] : expected) expectedRows.push_back(row);
    // Player 4's game after his release is in no season's rosters, so not in his career.
    EXPECT_EQ(expected.at(4)[6], "1");
    // Two games from the builder and two of the first season make 4. His game in the second season
    // would make it 5.
    EXPECT_EQ(expected.at(4)[7], std::to_string(2 + 2));
    // The builder's two, two in each past season and one in the current season make 7.
    EXPECT_EQ(expected.at(1)[7], std::to_string(2 + 2 + 2 + 1));
    EXPECT_EQ(expected.at(9)[4], "1:2");
    // A career runs in the order the seasons ended, from league to league.
    EXPECT_EQ(std::vector<std::string>(expected.at(8).begin() + 4, expected.at(8).begin() + 7),
              (std::vector<std::string>{"2:1", "1:3", "3"}));

    DumpDb db(f.out / "league.db");
    EXPECT_EQ(db.Query("SELECT playerRecord, career, firstName, lastName, firstSeason, lastSeason, seasons" +
                       CountColumnList() + " FROM careerTotals ORDER BY playerRecord, career"),
              expectedRows);
    // League 2's first game was played before league 1's season ended and is in its copied files,
    // yet league 1's first season counts 2 games, those of its own archive. A current season has
    // no end, so archivedAt is NULL.
    EXPECT_EQ(db.Query("SELECT league, season, leagueName, archivedAt, games, current FROM seasons ORDER BY league, season"),
              (Rows{{"1", "1", "PRO", "2026-03-01T10:00:00", "2", "0"},
                    {"1", "2", "PRO", "2026-06-01T10:00:00", "2", "0"},
                    {"1", "3", "PRO", "NULL", "1", "1"},
                    {"2", "1", "AMA", "2026-04-01T10:00:00", "2", "0"},
                    {"2", "2", "AMA", "NULL", "1", "1"}}));
    auto keyOf = [&](const std::string& table) {
        // SQLite gives pk as the place of a column in the primary key, counted from 1, and 0 for
        // the rest, so this lists the key's columns in key order.
        return db.Column("SELECT name FROM pragma_table_info('" + table + "') WHERE pk > 0 ORDER BY pk");
    };
    EXPECT_EQ(keyOf("careerTotals"), (std::vector<std::string>{"playerRecord", "career"}));
    EXPECT_EQ(keyOf("seasons"), (std::vector<std::string>{"league", "season"}));
    // The CSV table has the database's columns and rows.
    CsvTable csv = ReadCsvTable(f.out / "csv" / "careerTotals.csv");
    EXPECT_EQ(csv.header, db.Column("SELECT name FROM pragma_table_info('careerTotals')"));
    EXPECT_EQ(csv.rows, expectedRows);
    // The third row is league 1's current season: the date that is NULL in the database is an
    // empty field in the CSV.
    EXPECT_EQ(ReadCsvTable(f.out / "csv" / "seasons.csv").rows.at(2),
              (std::vector<std::string>{"1", "3", "PRO", "", "1", "1"}));
}

TEST(LeagueDumpSeasons, ARecordNumberUnderAnotherNameIsAnotherCareer) {
    HistoryFixture f;
    f.Play(1, 1, 2);
    f.EndSeason(1, 1, "2026-03-01T10:00:00");
    f.Rename(2, "Paul", "Newman");   // record 2 given to a new man
    f.Rename(3, "F3", "Newman");     // the same first name, or the same last name, is not the same man
    f.Rename(4, "Otto", "Last4");
    f.Play(1, 1, 2);
    f.EndSeason(1, 2, "2026-06-01T10:00:00");
    // The rename comes after the second season was copied, so that season keeps "Otto" and only
    // the current one has the old name again.
    f.Rename(4, BuiltFirstName(4), BuiltLastName(4));   // and back: the name joins its career
    f.Play(1, 1, 2);
    DumpRun run = f.Dump({});
    ASSERT_EQ(run.status, 0) << run.err;
    DumpDb db(f.out / "league.db");
    // Each of the three seasons gave every player one game on top of the builder's two.
    EXPECT_EQ(db.Query("SELECT playerRecord, career, firstName, lastName, firstSeason, lastSeason, seasons, leagueGames "
                       "FROM careerTotals WHERE playerRecord <= 4 ORDER BY playerRecord, career"),
              (Rows{{"1", "1", "F1", "Last1", "1:1", "1:3", "3", "5"},
                    {"2", "1", "F2", "Last2", "1:1", "1:1", "1", "3"},
                    {"2", "2", "Paul", "Newman", "1:2", "1:3", "2", "2"},
                    {"3", "1", "F3", "Last3", "1:1", "1:1", "1", "3"},
                    {"3", "2", "F3", "Newman", "1:2", "1:3", "2", "2"},
                    {"4", "1", "F4", "Last4", "1:1", "1:3", "2", "4"},
                    {"4", "2", "Otto", "Last4", "1:2", "1:2", "1", "1"}}));
    // Never merged: each career has the points of its own seasons' files.
    auto points = [&](const fs::path& folder) {
        return std::lround(PlayerIn(folder, 2).values[playerValue::leagueBase + statPos::points]);
    };
    EXPECT_EQ(db.Column("SELECT leaguePoints FROM careerTotals WHERE playerRecord = 2 ORDER BY career"),
              (std::vector<std::string>{std::to_string(points(f.SeasonDir(1, 1))),
                                        std::to_string(points(f.SeasonDir(1, 2)) + points(f.DataDir()))}));
}

// What a table's CSV file holds, for tables that must come out byte for byte alike.
std::string CsvOf(const fs::path& out, const std::string& table) { return ReadFileText(out / "csv" / (table + ".csv")); }

TEST(LeagueDumpSeasons, APastSeasonDumpsAsItsFilesLeftItAndNothingIsWritten) {
    HistoryFixture f;
    PlayTwoLeagues(f);
    // Taken after the last game and season end, so a later difference can only come from a dump.
    const std::map<std::string, std::string> before = FolderContents(f.DataDir());
    DumpRun run = f.Dump({"--league", "1", "--season", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(FolderContents(f.DataDir()), before);

    // Its players table is what its PLAYERS.DAT holds, not the live figures.
    DumpDb db(f.out / "league.db");
    Rows players = db.Query(
        "SELECT playerRecord, firstName, leagueGames, leaguePoints, leagueMinutes FROM players ORDER BY playerRecord");
    // All nine players are in the season's file, league 2's four and the free agent among them,
    // since the file was copied whole.
    ASSERT_EQ(players.size(), 9u);
    for (const auto& row : players) {
        int record = std::stoi(row[0]);
        const PlayerArrays past = PlayerIn(f.SeasonDir(1, 1), record);
        auto figure = [&](int position) {
            return std::to_string(std::lround(past.values[static_cast<std::size_t>(playerValue::leagueBase + position)]));
        };
        EXPECT_EQ(row, (std::vector<std::string>{row[0], BuiltFirstName(record), figure(statPos::games),
                                                 figure(statPos::points), figure(statPos::minutes)}))
            << "player " << record;
    }
    // The builder's two games and the two of the first season.
    EXPECT_EQ(players[0][2], "4");
    // Two season ends have zeroed the live figure since, and one game was played after them, so it
    // cannot be the 4 of the past season. This shows that the dump did not read the live file.
    const long liveGames = std::lround(ReadPlayer(f, 1).values[playerValue::leagueBase + statPos::games]);
    EXPECT_NE(db.Column("SELECT leagueGames FROM players WHERE playerRecord = 1"),
              std::vector<std::string>{std::to_string(liveGames)});
    // Its games are those of its own archive, and the tables that reach across seasons hold it alone.
    EXPECT_EQ(db.Query("SELECT league, COUNT(*) FROM games GROUP BY league"), (Rows{{"1", "2"}}));
    EXPECT_EQ(db.Query("SELECT league, season, leagueName, archivedAt, games, current FROM seasons"),
              (Rows{{"1", "1", "PRO", "2026-03-01T10:00:00", "2", "0"}}));
    // Only league 1's players have a career here. Those of league 2 are in the same file but on
    // none of league 1's rosters.
    EXPECT_EQ(db.Query("SELECT playerRecord, firstSeason, lastSeason, seasons, leagueGames FROM careerTotals"),
              (Rows{{"1", "1:1", "1:1", "1", "4"}, {"2", "1:1", "1:1", "1", "4"}, {"3", "1:1", "1:1", "1", "4"},
                    {"4", "1:1", "1:1", "1", "4"}}));

    // The very tables of its folder dumped as a data path of its own; the host folder of the data
    // path finds the season as its DOS path does.
    const fs::path dosOut = f.out;
    f.out = f.dir.path / "plain";
    ASSERT_EQ(f.Dump({}, f.SeasonDir(1, 1).string()).status, 0);
    f.out = f.dir.path / "host";
    // The options are given in the other order here too, and the result must be the same.
    ASSERT_EQ(f.Dump({"--season", "1", "--league", "1"}, f.DataDir().string()).status, 0);
    // The seasons and careerTotals tables are left out of this comparison and checked only against
    // the dump made through the host folder.
    for (const std::string table : {"leagues", "divisions", "teams", "players", "rosters", "freeAgents", "standings",
                                    "recordBook", "games", "gameLines"})
        EXPECT_EQ(CsvOf(dosOut, table), CsvOf(f.dir.path / "plain", table)) << table;
    for (const std::string table : {"players", "games", "gameLines", "seasons", "careerTotals"})
        EXPECT_EQ(CsvOf(dosOut, table), CsvOf(f.out, table)) << table;
    // Checked again at the end, so it covers all three dumps.
    EXPECT_EQ(FolderContents(f.DataDir()), before);
}

struct DamageCase {
    std::string name;
    std::function<void(HistoryFixture&)> damage;
    std::string message;   // after the season's folder
};

class LeagueDumpDamagedSeason : public testing::TestWithParam<DamageCase> {};

// League 1's first season is damaged; its second season, the current one and league 2 stand.
TEST_P(LeagueDumpDamagedSeason, IsNamedAndLeftOut) {
    HistoryFixture f;
    f.Play(1, 1, 2);
    f.EndSeason(1, 1, "2026-03-01T10:00:00");
    f.Play(1, 1, 2);
    f.EndSeason(1, 2, "2026-06-01T10:00:00");
    f.Play(1, 1, 2);
    // The damage comes after every season is made, so the fixture's own steps never read the
    // damaged folder and only the dump meets it.
    GetParam().damage(f);
    DumpRun run = f.Dump({});
    // A damaged past season costs its own rows and a line of warning, not the dump.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "leaguedump: C:\\DATA\\HISTORY\\LEAGUE1\\SEASON1\\" + GetParam().message +
                           "; season 1 of league 1 is left out of seasons and careerTotals\n");
    DumpDb db(f.out / "league.db");
    EXPECT_EQ(db.Query("SELECT league, season, current FROM seasons"),
              (Rows{{"1", "2", "0"}, {"1", "3", "1"}, {"2", "1", "1"}}));
    // One game in the second season and one in the current one make 2. With the damaged season,
    // its 3 games would make it 5 and firstSeason would be 1:1.
    EXPECT_EQ(db.Query("SELECT firstSeason, lastSeason, seasons, leagueGames FROM careerTotals WHERE playerRecord = 1"),
              (Rows{{"1:2", "1:3", "2", "2"}}));
    // The players table comes from the live files, so it keeps all nine players.
    EXPECT_EQ(db.Column("SELECT COUNT(*) FROM players"), std::vector<std::string>{"9"});
}

// Changes one roster slot of team record 1 in the copied TEAM.DAT of league 1's first season. The
// live files are not touched, and neither is the player's own roster mark.
void PokeRoster(HistoryFixture& f, int slot, int player) {
    fs::path file = f.SeasonDir(1, 1) / "TEAM.DAT";
    std::vector<std::uint8_t> bytes = ReadBytes(file);
    // The first record starts at byte 0. It is decoded, changed and encoded back into the same
    // bytes, so the records after it stay as they were.
    TeamArrays team = DecodeTeam(std::span<const std::uint8_t>(bytes).subspan(0, teamRecordSize));
    team.teamValues[static_cast<std::size_t>(teamValue::rosterBase + slot)] = static_cast<float>(player);
    EncodeTeam(team, std::span<std::uint8_t>(bytes).subspan(0, teamRecordSize));
    WriteBytes(file, bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, LeagueDumpDamagedSeason,
    testing::Values(
        DamageCase{"NoNote", [](HistoryFixture& f) { fs::remove(f.SeasonDir(1, 1) / "SEASON.TXT"); },
                   "SEASON.TXT: not found"},
        DamageCase{"NotANote",
                   [](HistoryFixture& f) {
                       // The opening lines are there but the rest is missing, so the file exists
                       // and still cannot be read as a note.
                       WriteFileText(f.SeasonDir(1, 1) / "SEASON.TXT", "\"HOOPLEX PAST SEASON\"\r\n\"league\",1\r\n");
                   },
                   "SEASON.TXT: it is not the note of a past season"},
        DamageCase{"TheNoteOfAnotherSeason",
                   [](HistoryFixture& f) { f.WriteNote(1, 1, SeasonNote{1, "PRO", 2, "2026-06-01T10:00:00", 1}); },
                   "SEASON.TXT: it is the note of season 2 of league 1"},
        DamageCase{"NoPlayersFile", [](HistoryFixture& f) { fs::remove(f.SeasonDir(1, 1) / "PLAYERS.DAT"); },
                   "PLAYERS.DAT: not found"},
        DamageCase{"ARosterBeyondThePlayerCount", [](HistoryFixture& f) { PokeRoster(f, 2, 99); },
                   "TEAM.DAT record 1: roster slot 2 names player 99, outside 1 to 9 (PARAM.HXL)"}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

struct SeasonCall {
    std::string name;
    std::vector<std::string> args;
    // 64 answers a call that is put wrongly, and 1 a call that is put well but asks for a season
    // that is not there.
    int status;
    std::string message;
};

class LeagueDumpSeasonCalls : public testing::TestWithParam<SeasonCall> {};

TEST_P(LeagueDumpSeasonCalls, AnswerWithTheirStatusAndWriteNothing) {
    HistoryFixture f;
    // League 1 has one past season and league 2 none, so both season 2 of league 1 and season 1 of
    // league 2 are missing from the history.
    f.EndSeason(1, 1, "2026-03-01T10:00:00");
    DumpRun run = f.Dump(GetParam().args);
    EXPECT_EQ(run.status, GetParam().status);
    // Only the first line is compared, so more text may follow it. If there is no line end, the
    // whole text is taken.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "leaguedump: " + GetParam().message);
    EXPECT_EQ(run.out, "");
    // Not even the folder for the outputs may be made, so a call has to be refused before any
    // output is opened.
    EXPECT_FALSE(fs::exists(f.out));
}

INSTANTIATE_TEST_SUITE_P(
    Calls, LeagueDumpSeasonCalls,
    testing::Values(
        SeasonCall{"SeasonWithoutLeague", {"--season", "1"}, 64, "--season needs --league N, the league whose season it is"},
        SeasonCall{"LeagueWithoutSeason", {"--league", "1"}, 64, "--league goes with --season K, the past season to dump"},
        SeasonCall{"NoSuchLeague", {"--league", "6", "--season", "1"}, 64, "--league takes a number from 1 to 5, not \"6\""},
        SeasonCall{"SeasonNotANumber", {"--league", "1", "--season", "1st"}, 64,
                   "--season takes a number from 1 to 99, not \"1st\""},
        SeasonCall{"SeasonNotArchived", {"--league", "1", "--season", "2"}, 1,
                   "no season 2 of league 1 in the history: C:\\DATA\\HISTORY\\LEAGUE1\\SEASON2\\ is not there"},
        SeasonCall{"LeagueWithoutHistory", {"--league", "2", "--season", "1"}, 1,
                   "no season 1 of league 2 in the history: C:\\DATA\\HISTORY\\LEAGUE2\\SEASON1\\ is not there"}),
    [](const testing::TestParamInfo<SeasonCall>& info) { return info.param.name; });

}  // namespace
