/*
 * Runs whole seasons on a demo league, rolls them over with new-season and checks both sides of
 * the step: the season folder under HISTORY holds the league as it ended, and the live league is
 * back at zero with names, rosters and actual figures untouched. The helpers read standings,
 * figures, game notes and raw bytes from the live data path, and some from an archived season's
 * path too, so the two can be compared. Further tests cover exported games that were never
 * applied, a roll-over that stopped halfway, refusals that must change nothing, and the seasons
 * list over damaged folders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "data/codec.h"
#include "data/league_lists.h"
#include "data/player_file.h"
#include "data/season_history.h"
#include "data/team_file.h"
#include "import/game_archive.h"
#include "reports/standings_table.h"
#include "tests/leaguedump_support.h"
#include "tests/playgames_support.h"
#include "tools/demo_names.h"

namespace {

using namespace playtest;
namespace fs = std::filesystem;

// Each game uses up one game of two teams, hence the half: 2 divisions of 4 teams with 82 games
// each make 2 * 4 * 82 / 2 = 328.
constexpr int demoGames = demoDivisionCount * demoTeamsPerDivision * demoSeasonLength / 2;

// Plain substring search, case and spacing included; the checks for two spaces after a season
// number rely on that.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct StandingsRow {
    std::string division;
    std::string team;
    int wins = 0;
    int losses = 0;
    // Compares all four fields, so two equal vectors of rows agree in ranking as well as in wins
    // and losses.
    bool operator==(const StandingsRow&) const = default;
};

// GoogleTest finds this operator by argument type when a comparison of rows fails, and prints
// "division team 50-32" instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const StandingsRow& row) {
    return out << row.division << " " << row.team << " " << row.wins << "-" << row.losses;
}

// Text fields can carry trailing spaces or NUL bytes as padding. Only the end is cut, so "Orrin
// Point  " keeps its inner space, and a field of nothing but padding becomes an empty string.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
    return text;
}

// League 1's standings as the organizer's report ranks them (League source), division by
// division in their order, read from any data path.
std::vector<StandingsRow> Standings(ShellFixture& f, const std::string& dataPath) {
    // Local tables, so that reading an archived season leaves the tables in f.app alone.
    LeagueTables tables;
    LoadLeagues(f.files, dataPath, tables);
    LoadDivisions(f.files, dataPath, tables, 1);
    std::vector<StandingsRow> rows;
    // Leagues, divisions, slots and ranks are all counted from 1 here. The division count comes
    // from the league record, so LoadLeagues has to run first.
    for (int d = 1; d <= DivisionCount(tables.leagueTable[1]); ++d) {
        const DivisionRecord& division = tables.divisionTable[static_cast<std::size_t>(d)];
        // A new table for each division, so that teams are ranked only against their own division.
        StandingsTable table;
        for (int slot = 1; slot <= TeamCount(division); ++slot) {
            TeamArrays team;
            LoadTeam(f.files, dataPath, team, division.teamRecord[static_cast<std::size_t>(slot)]);
            SetStandingsRow(table, slot, team, teamValue::leagueWinLoss);
        }
        // Ranking needs every row of the division in place, which is why the teams are loaded in
        // one loop and read out in a second.
        RankStandings(table, TeamCount(division));
        for (int i = 1; i <= TeamCount(division); ++i) {
            // standingsOrder turns a place into a row: if its entry 1 is 3, the team from slot 3
            // leads and is pushed first. The first row of each division is therefore its leader,
            // which the champions check relies on.
            const int r = table.standingsOrder[static_cast<std::size_t>(i)];
            rows.push_back({Trimmed(division.divisionName), Trimmed(table.teamName[static_cast<std::size_t>(r)]),
                            static_cast<int>(RankValue(table.figures, r, standingsColumn::wins)),
                            static_cast<int>(RankValue(table.figures, r, standingsColumn::losses))});
        }
    }
    return rows;
}

// The league-play figures of league 1's teams and rostered players: every one of them, in
// order, so that a season played shows and a zeroed league is all zeros. The actual season,
// the names and the rosters are kept apart in `kept`, which a roll-over must leave alone.
struct LeagueFigures {
    // Bare numbers without labels, enough for the all-zero question.
    std::vector<float> league;
    // Labelled with team or player and value number, so a failed comparison says which value a
    // roll-over changed.
    std::vector<std::string> kept;
};

LeagueFigures FiguresOf(ShellFixture& f) {
    LeagueFigures figures;
    const std::string path = DataPath(f.app);
    LeagueTables tables;
    LoadLeagues(f.files, path, tables);
    const LeagueRecord& league = tables.leagueTable[1];
    for (int t = 1; t <= TeamCount(league); ++t) {
        TeamArrays team;
        LoadTeam(f.files, path, team, league.teamRecord[static_cast<std::size_t>(t)]);
        for (int v = 1; v <= teamValueCount; ++v) {
            // Two ranges of a team's values belong to league play: those after leagueWinLoss up to
            // and including rosterBase, and those from offenseGames up to but not including inUse.
            // Whatever lies outside both goes to `kept`, so a value put on the wrong side makes
            // the roll-over test fail.
            const bool leaguePlay = (v > teamValue::leagueWinLoss && v <= teamValue::rosterBase) ||
                                    (v > teamValue::offenseGames - 1 && v < teamValue::inUse);
            if (leaguePlay) figures.league.push_back(team.teamValues[static_cast<std::size_t>(v)]);
            else figures.kept.push_back("team " + std::to_string(t) + " value " + std::to_string(v) + " = " +
                                        std::to_string(team.teamValues[static_cast<std::size_t>(v)]));
        }
        figures.kept.push_back(team.teamText[teamText::cityName]);
        for (int s = 1; s <= rosterSlots; ++s) {
            // Roster slots are stored as floats among the team's values; slot s is at rosterBase +
            // s, and a record number of 0 means the slot is empty.
            const long record = ListedRecordNo(team.teamValues[static_cast<std::size_t>(teamValue::rosterBase + s)]);
            if (record == 0) continue;
            PlayerArrays player;
            LoadPlayer(f.files, path, player, static_cast<int>(record));
            // A player's values above leagueBase are his league figures; the loop below takes the
            // stretch from actualBase up to leagueBase, his actual season, which must survive.
            for (int v = playerValue::leagueBase + 1; v <= playerValueCount; ++v)
                figures.league.push_back(player.values[static_cast<std::size_t>(v)]);
            for (int v = playerValue::actualBase + 1; v <= playerValue::leagueBase; ++v)
                figures.kept.push_back("player " + std::to_string(record) + " value " + std::to_string(v) + " = " +
                                       std::to_string(player.values[static_cast<std::size_t>(v)]));
            figures.kept.push_back(player.text[playerText::lastName]);
        }
    }
    return figures;
}

// True for an empty list as well, so the main test first makes sure that the list is not all zero
// before the roll-over.
bool AllZero(const std::vector<float>& values) {
    return std::all_of(values.begin(), values.end(), [](float v) { return v == 0.0f; });
}

// Every file under the data folder, history included, byte for byte; only the lock, which is
// how programs take turns, is left out.
std::map<std::string, std::vector<std::uint8_t>> AllBytes(const ShellFixture& f) {
    // Keyed by the path relative to the data folder, for example "ARCHIVE/LEAGUE1.ARC", so
    // comparing two snapshots shows added, removed and changed files alike. Folders have no entry
    // of their own.
    std::map<std::string, std::vector<std::uint8_t>> all;
    for (const auto& entry : fs::recursive_directory_iterator(f.DataDir()))
        if (entry.is_regular_file() && entry.path().filename() != lockFileName)
            all[fs::relative(entry.path(), f.DataDir()).string()] = ReadBytes(entry.path());
    return all;
}

// The folder as the host's file system sees it, for touching files directly. SeasonDataPath gives
// the same season as a data path for the program's own loaders.
fs::path SeasonFolder(const ShellFixture& f, int season) {
    return f.DataDir() / "HISTORY" / "LEAGUE1" / ("SEASON" + std::to_string(season));
}

std::vector<ArchiveNote> ArchivedNotes(ShellFixture& f, const std::string& dataPath, ArchiveState* state = nullptr) {
    std::vector<ArchiveNote> notes;
    // The reader hands over the games one at a time and returns how the scan ended. An empty list
    // alone does not tell an empty archive from an unreadable one, so a caller who cares passes
    // `state`.
    ArchiveScan scan =
        ReadGameArchive(f.files, ArchiveFileName(dataPath, 1), [&](const ArchivedGame& game) { notes.push_back(game.note); });
    if (state) *state = scan.state;
    return notes;
}

// Each turn plays a full season, notes how it ended, rolls it over and then checks the kept copy
// before the live league. After the third turn come the seasons list and the career totals, which
// need all three folders.
TEST(PlaygamesNewSeason, ThreeSeasonsRolledOverAreKeptAsTheyEndedAndTheLeagueStartsAfreshEachTime) {
    ShellFixture f;
    InstallDemo(f);
    const std::string live = DataPath(f.app);
    std::vector<std::vector<StandingsRow>> ended;
    for (int season = 1; season <= 3; ++season) {
        SCOPED_TRACE("season " + std::to_string(season));
        // Seeds 41, 42 and 43 give three different seasons. If two ended alike, a folder holding
        // the wrong season could pass; the checks after the loop rule that out for neighbouring
        // seasons.
        RunResult play = Play(f, {"season", "--league", "1", "--update", "--seed", std::to_string(40 + season)});
        ASSERT_EQ(play.status, 0) << play.err;
        // In the second and third turn, starting at day 1 also proves that the roll-over before it
        // reset the schedule.
        ASSERT_TRUE(Has(play.out, "days 1 to 82 of 82")) << play.out;
        ended.push_back(Standings(f, live));
        // Guards the all-zero check after the roll-over, which would mean nothing if the season
        // had left no figures.
        ASSERT_FALSE(AllZero(FiguresOf(f).league));
        const LeagueFigures before = FiguresOf(f);
        // RECORDS.HXL must come through the roll-over byte for byte, unlike the season's figures.
        const std::vector<std::uint8_t> records = ReadBytes(f.DataDir() / "RECORDS.HXL");

        RunResult roll = Play(f, {"new-season", "--league", "1"});
        ASSERT_EQ(roll.status, 0) << roll.err;
        const std::string path = SeasonDataPath(live, 1, season);
        EXPECT_TRUE(Has(roll.out, "season " + std::to_string(season) + " archived in " + path + " with its " +
                                      std::to_string(demoGames) + " games"))
            << roll.out;
        EXPECT_TRUE(Has(roll.out, "8 teams and ")) << roll.out;
        EXPECT_FALSE(Has(roll.out, "is not in the data folder")) << roll.out;

        // The same reader run on the archived path has to give the standings noted before the
        // roll-over, in the same order.
        EXPECT_EQ(Standings(f, path), ended.back());
        const std::vector<ArchiveNote> kept = ArchivedNotes(f, path);
        ASSERT_EQ(kept.size(), static_cast<std::size_t>(demoGames));
        EXPECT_EQ(kept.front().sequence, 1);   // the season's own games, numbered from its start
        SeasonNote note;
        std::string problem;
        ASSERT_TRUE(ParseSeasonNote(*ReadTextItems(f.files, path + "SEASON.TXT"), note, problem)) << problem;
        EXPECT_EQ(note.season, season);
        EXPECT_EQ(note.games, demoGames);
        EXPECT_EQ(note.leagueName, Trimmed(f.app.leagues.leagueTable[1].leagueName));

        const LeagueFigures after = FiguresOf(f);
        EXPECT_TRUE(AllZero(after.league));
        EXPECT_EQ(after.kept, before.kept);
        EXPECT_EQ(ReadBytes(f.DataDir() / "RECORDS.HXL"), records);
        // Starts as damaged, so the `whole` expected below can only come from the scan itself.
        ArchiveState state = ArchiveState::damaged;
        EXPECT_TRUE(ArchivedNotes(f, live, &state).empty());
        EXPECT_EQ(state, ArchiveState::whole);
        EXPECT_EQ(ReadFileText(f.DataDir() / "SEASON1.PLY"), "");
        for (const StandingsRow& row : Standings(f, live)) EXPECT_EQ(row.wins + row.losses, 0) << row;
    }
    EXPECT_NE(ended[0], ended[1]);
    EXPECT_NE(ended[1], ended[2]);
    EXPECT_EQ(ArchivedSeasons(f.files, live, 1), (std::vector<int>{1, 2, 3}));

    // Listing is read-only: the snapshot taken here must equal the one taken after the command.
    const auto before = AllBytes(f);
    RunResult list = Play(f, {"seasons"});
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.err, "");
    EXPECT_EQ(AllBytes(f), before);
    EXPECT_TRUE(Has(list.out, "League 1: 3 seasons archived")) << list.out;
    for (int season = 1; season <= 3; ++season) {
        const std::vector<StandingsRow>& rows = ended[static_cast<std::size_t>(season - 1)];
        // The demo's two divisions of four: each one's first row is its champion.
        std::string line = "season " + std::to_string(season) + "  ";
        std::size_t at = list.out.find(line);
        ASSERT_NE(at, std::string::npos) << list.out;
        // Cuts the list down to this season's line, so that a champion printed for another season
        // cannot satisfy the checks below.
        line = list.out.substr(at, list.out.find('\n', at) - at);
        EXPECT_TRUE(Has(line, std::to_string(demoGames) + " games")) << line;
        // Rows 0 to 3 are the first division and 4 to 7 the second, each in ranking order.
        for (std::size_t first : {std::size_t{0}, std::size_t{4}})
            EXPECT_TRUE(Has(line, rows[first].division + " " + rows[first].team + " " + std::to_string(rows[first].wins) +
                                      "-" + std::to_string(rows[first].losses)))
                << line;
    }
    // Only league 1 has archived seasons, so naming it must give the same text as naming none.
    RunResult one = Play(f, {"seasons", "--league", "1"});
    EXPECT_EQ(one.out, list.out);

    // Each player's career is the sum of his three seasons, read from each season's own files.
    std::map<int, std::array<double, 2>> summed;   // games and points of every rostered player
    for (int season = 1; season <= 3; ++season) {
        const std::string path = SeasonDataPath(live, 1, season);
        LeagueTables tables;
        LoadLeagues(f.files, path, tables);
        for (int t = 1; t <= TeamCount(tables.leagueTable[1]); ++t) {
            TeamArrays team;
            LoadTeam(f.files, path, team, tables.leagueTable[1].teamRecord[static_cast<std::size_t>(t)]);
            for (int slot = 1; slot <= rosterSlots; ++slot) {
                const long record = ListedRecordNo(team.teamValues[static_cast<std::size_t>(teamValue::rosterBase + slot)]);
                if (record == 0) continue;
                PlayerArrays player;
                LoadPlayer(f.files, path, player, static_cast<int>(record));
                // A player met for the first time starts at zero, because the map's operator[]
                // value-initializes the array. Offsets 1 and 26 are the figures compared below
                // with leagueGames and leaguePoints.
                summed[static_cast<int>(record)][0] += player.values[playerValue::leagueBase + 1];
                summed[static_cast<int>(record)][1] += player.values[playerValue::leagueBase + 26];
            }
        }
    }
    const fs::path database = f.dir.path / "careers.db";
    DumpRun dump = RunDump({"--sqlite", database.string(), live}, f.dir.path);
    ASSERT_EQ(dump.status, 0) << dump.err;
    DumpDb db(database);
    // Four rows, the three archived seasons and the live one, of which exactly one is marked
    // current.
    EXPECT_EQ(db.Query("SELECT COUNT(*), SUM(current) FROM seasons WHERE league = 1"),
              (std::vector<std::vector<std::string>>{{"4", "1"}}));
    const std::vector<std::vector<std::string>> careers =
        db.Query("SELECT playerRecord, career, seasons, leagueGames, leaguePoints FROM careerTotals ORDER BY playerRecord");
    // Equal sizes first: the loop below finds extra players in the database, but not players
    // missing from it.
    ASSERT_EQ(careers.size(), summed.size());
    for (const auto& row : careers) {
        SCOPED_TRACE("player " + row[0]);
        EXPECT_EQ(row[1], "1");
        EXPECT_EQ(row[2], "4");   // three past seasons and the current one, at zero
        EXPECT_EQ(std::stod(row[3]), summed.at(std::stoi(row[0]))[0]);
        EXPECT_EQ(std::stod(row[4]), summed.at(std::stoi(row[0]))[1]);
    }
    // 3 * 328 * 150 = 147600 points, or 150 for both teams together in each game. A single season
    // would need 450 a game to get there, so the bound tells three summed seasons from one.
    EXPECT_EQ(db.Query("SELECT SUM(leaguePoints) > 3 * 328 * 150 FROM careerTotals"),
              (std::vector<std::vector<std::string>>{{"1"}}));   // three seasons of points, not one
    // The demo has no league 2, and new-season refuses it, yet the list answers with an empty
    // result and status 0.
    RunResult none = Play(f, {"seasons", "--league", "2"});
    EXPECT_EQ(none.status, 0);
    EXPECT_TRUE(Has(none.out, "League 2: no seasons archived")) << none.out;
}

// Follows two export files through two roll-overs: DAY.EXP, whose games were only exported, and
// ONE.EXP, whose game was applied too. Only the first may hold things up.
TEST(PlaygamesNewSeason, GamesExportedButNotAppliedStopTheRollOverUntilItIsToldToGoOn) {
    ShellFixture f;
    InstallDemo(f);
    // No --update here, so the day's 4 games exist in DAY.EXP and nowhere in the league.
    ASSERT_EQ(Play(f, {"season", "--league", "1", "--days", "1", "--export", "DAY", "--seed", "8"}).status, 0);
    // A game applied and exported both is in the archive: it is no reason to stop.
    ASSERT_EQ(Play(f, {"game", "1", "2", "--update", "--export", "ONE", "--seed", "9"}).status, 0);
    const auto before = AllBytes(f);

    RunResult refused = Play(f, {"new-season", "--league", "1"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err.rfind("playgames: ", 0), 0u) << refused.err;
    EXPECT_TRUE(Has(refused.err, "DAY.EXP: 4 games of league 1 not applied")) << refused.err;
    EXPECT_FALSE(Has(refused.err, "ONE.EXP")) << refused.err;
    EXPECT_TRUE(Has(refused.err, "--leave-unimported")) << refused.err;
    // A refusal leaves the data folder as it was, which also makes this snapshot the reference for
    // the second attempt.
    EXPECT_EQ(AllBytes(f), before);

    // A league file the data folder lacks is said so, and the season is archived without it.
    fs::remove(f.DataDir() / "RECORDS.HXL");
    RunResult goOn = Play(f, {"new-season", "--league", "1", "--leave-unimported"});
    ASSERT_EQ(goOn.status, 0) << goOn.err;
    EXPECT_TRUE(Has(goOn.out, "RECORDS.HXL is not in the data folder; not archived")) << goOn.out;
    EXPECT_FALSE(fs::exists(SeasonFolder(f, 1) / "RECORDS.HXL"));
    // One game, not five: the archive holds what was applied, and the 4 games of DAY.EXP were not.
    EXPECT_TRUE(Has(goOn.out, "season 1 archived in " + SeasonDataPath(DataPath(f.app), 1, 1) + " with its 1 game."))
        << goOn.out;
    EXPECT_EQ(ReadBytes(f.DataDir() / "DAY.EXP"), before.at("DAY.EXP"));
    // The kept team file equals the one from before the roll-over, so the copy was made before the
    // figures were zeroed.
    EXPECT_EQ(ReadBytes(SeasonFolder(f, 1) / "TEAM.DAT"), before.at("TEAM.DAT"));
    EXPECT_EQ(ReadBytes(SeasonFolder(f, 1) / "ARCHIVE" / "LEAGUE1.ARC"), before.at("ARCHIVE/LEAGUE1.ARC"));
    EXPECT_EQ(ReadFileText(f.DataDir() / "SEASON1.PLY"), "");
    EXPECT_TRUE(AllZero(FiguresOf(f).league));
    RunResult list = Play(f, {"seasons", "--league", "1"});
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_TRUE(Has(list.out, "season 1  " + std::string(demoLeagueName) + "  archived ")) << list.out;

    // A year on, the game of ONE.EXP is in season 1's archive, no longer in the live one: it was
    // applied all the same, and still no reason to stop.
    RunResult nextYear = Play(f, {"new-season", "--league", "1"});
    // The earlier --leave-unimported counted for that run only; DAY.EXP is still there and stops
    // the next roll-over again.
    EXPECT_EQ(nextYear.status, 1);
    EXPECT_TRUE(Has(nextYear.err, "DAY.EXP: 4 games of league 1 not applied")) << nextYear.err;
    EXPECT_FALSE(Has(nextYear.err, "ONE.EXP")) << nextYear.err;
}

// Builds by hand the state between keeping and zeroing, then expects new-season to finish the job
// without making a second season folder.
TEST(PlaygamesNewSeason, ARollOverStoppedAfterKeepingTheSeasonOnlyZeroesWhenRunAgain) {
    ShellFixture f;
    InstallDemo(f);
    ASSERT_EQ(Play(f, {"season", "--league", "1", "--days", "3", "--update", "--seed", "5"}).status, 0);
    const std::vector<StandingsRow> standings = Standings(f, DataPath(f.app));
    // What the copy leaves when the program dies before the zeroing step: the season folder
    // whole, the league as it was.
    const fs::path folder = SeasonFolder(f, 1);
    fs::create_directories(folder / "ARCHIVE");
    for (std::string_view name : seasonFileNames) fs::copy_file(f.DataDir() / name, folder / name);
    fs::copy_file(f.DataDir() / "ARCHIVE" / "LEAGUE1.ARC", folder / "ARCHIVE" / "LEAGUE1.ARC");
    std::string note;
    // The values are league 1, its name, season 1, the time and 12 games. They have to fit the
    // folder: three days of 4 games are 12, and a note that disagreed would describe some other
    // season.
    for (const std::string& line : SeasonNoteLines({1, Trimmed(f.app.leagues.leagueTable[1].leagueName), 1,
                                                    "2026-06-30T12:00:00", 12}))
        note += line + "\r\n";
    WriteFileText(folder / "SEASON.TXT", note);
    std::map<std::string, std::vector<std::uint8_t>> kept;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) kept[entry.path().string()] = ReadBytes(entry.path());

    RunResult again = Play(f, {"new-season", "--league", "1"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(Has(again.out, "it is not archived again")) << again.out;
    EXPECT_FALSE(Has(again.out, "archived in")) << again.out;
    EXPECT_TRUE(Has(again.out, "8 teams and ")) << again.out;
    // Still season 1 alone; keeping the same games again as season 2 would count them twice in the
    // careers.
    EXPECT_EQ(ArchivedSeasons(f.files, DataPath(f.app), 1), std::vector<int>{1});
    std::map<std::string, std::vector<std::uint8_t>> afterwards;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) afterwards[entry.path().string()] = ReadBytes(entry.path());
    // The folder is compared byte for byte, so rewriting the note, with a new time for instance,
    // would show.
    EXPECT_EQ(afterwards, kept);
    EXPECT_TRUE(AllZero(FiguresOf(f).league));
    EXPECT_TRUE(ArchivedNotes(f, DataPath(f.app)).empty());
    EXPECT_EQ(Standings(f, SeasonDataPath(DataPath(f.app), 1, 1)), standings);
}

// One reason for new-season to refuse, with the change that brings it about.
struct Refusal {
    std::string name;
    // Runs after the demo has two days of applied games, and before the snapshot.
    std::function<void(ShellFixture&)> spoil;
    std::vector<std::string> args;
    std::string message;
};

// Goes through the program's own load and save, so the team file stays well formed and only the
// one slot is wrong.
void SetRosterSlot(ShellFixture& f, int teamRecord, int slot, float value) {
    TeamArrays team;
    LoadTeam(f.files, DataPath(f.app), team, teamRecord);
    team.teamValues[static_cast<std::size_t>(teamValue::rosterBase + slot)] = value;
    SaveTeam(f.files, DataPath(f.app), team, teamRecord);
}

// Lets GoogleTest print a case by its name; a std::function has no readable form.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class PlaygamesNewSeasonRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(PlaygamesNewSeasonRefuses, AndKeepsAndZeroesNothing) {
    ShellFixture f;
    InstallDemo(f);
    ASSERT_EQ(Play(f, {"season", "--league", "1", "--days", "2", "--update", "--seed", "6"}).status, 0);
    GetParam().spoil(f);
    // Taken after spoil, so the damage made on purpose belongs to the state that must stay
    // unchanged.
    const auto before = AllBytes(f);
    RunResult run = Play(f, GetParam().args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("playgames: ", 0), 0u) << run.err;
    EXPECT_TRUE(Has(run.err, GetParam().message)) << run.err;
    EXPECT_TRUE(Has(run.err, "nothing was rolled over")) << run.err;
    EXPECT_EQ(AllBytes(f), before);
    // The snapshot lists files only, so an empty HISTORY folder left by a refused run would escape
    // it.
    EXPECT_FALSE(fs::exists(f.DataDir() / "HISTORY"));
}

// The second case puts record 5000, outside the pool, into a slot of team 4. In the third, two
// days of 4 games make 8, so an archive cut at its end is damaged at game 8; --leave-unimported is
// given there to show that it does not excuse a damaged archive.
INSTANTIATE_TEST_SUITE_P(
    Data, PlaygamesNewSeasonRefuses,
    testing::Values(
        Refusal{"NoSuchLeague", [](ShellFixture&) {}, {"new-season", "--league", "2"}, "there is no league 2"},
        Refusal{"RosterOutsideThePool", [](ShellFixture& f) { SetRosterSlot(f, 4, 15, 5000); },
                {"new-season", "--league", "1"}, "the roster of team record 4 names a player record outside the pool"},
        Refusal{"DamagedArchive",
                [](ShellFixture& f) {
                    const fs::path archive = f.DataDir() / "ARCHIVE" / "LEAGUE1.ARC";
                    fs::resize_file(archive, fs::file_size(archive) - 40);
                },
                {"new-season", "--league", "1", "--leave-unimported"}, "LEAGUE1.ARC is damaged at game 8"}),
    [](const testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// One way to spoil a kept season and the words the list must use for it. The same words are
// expected in the season's line and on standard error.
struct Damage {
    std::string name;
    // Gets the season's folder instead of the fixture, so a case can reach only the season it is
    // meant to spoil.
    std::function<void(const fs::path& season)> spoil;
    std::string problem;
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class PlaygamesSeasonsDamaged : public testing::TestWithParam<Damage> {};

// Two short seasons kept; the first is spoiled, the second must still be listed whole.
TEST_P(PlaygamesSeasonsDamaged, NamesTheSeasonAndWhatIsWrongAndListsTheOthers) {
    ShellFixture f;
    InstallDemo(f);
    for (int season = 1; season <= 2; ++season) {
        // One day a season gives 4 games, the count that the good season's line and the archive
        // cases rely on.
        ASSERT_EQ(Play(f, {"season", "--league", "1", "--days", "1", "--update", "--seed", std::to_string(season)}).status, 0);
        ASSERT_EQ(Play(f, {"new-season", "--league", "1"}).status, 0);
    }
    GetParam().spoil(SeasonFolder(f, 1));
    const auto before = AllBytes(f);
    RunResult list = Play(f, {"seasons"});
    // One damaged season is enough for status 1, although the list is still printed in full.
    EXPECT_EQ(list.status, 1);
    EXPECT_TRUE(Has(list.out, "season 1  damaged: " + GetParam().problem)) << list.out;
    EXPECT_TRUE(Has(list.out, "season 2  ")) << list.out;
    EXPECT_TRUE(Has(list.out, " 4 games  champions: ")) << list.out;
    EXPECT_TRUE(Has(list.err, "playgames: " + SeasonDataPath(DataPath(f.app), 1, 1) + " is damaged: " + GetParam().problem))
        << list.err;
    EXPECT_FALSE(Has(list.err, "SEASON2")) << list.err;
    // Reporting damage must not repair or rewrite anything in the folder.
    EXPECT_EQ(AllBytes(f), before);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, PlaygamesSeasonsDamaged,
    testing::Values(
        Damage{"NoteMissing", [](const fs::path& s) { fs::remove(s / "SEASON.TXT"); }, "SEASON.TXT is missing"},
        Damage{"NoteGarbled", [](const fs::path& s) { WriteFileText(s / "SEASON.TXT", "\"HOOPLEX PAST SEASON\"\r\n7\r\n"); },
               "SEASON.TXT: it is not the note of a past season"},
        Damage{"NoteOfAnotherSeason",
               [](const fs::path& s) {
                   // A well-formed note with the right league and game count but season 5, placed
                   // in the folder of season 1, so only the comparison with the folder can catch
                   // it.
                   std::string note;
                   for (const std::string& line : SeasonNoteLines({1, "x", 5, "2026-01-01T00:00:00", 4})) note += line + "\r\n";
                   WriteFileText(s / "SEASON.TXT", note);
               },
               "SEASON.TXT is the note of league 1, season 5"},
        Damage{"TeamFileMissing", [](const fs::path& s) { fs::remove(s / "TEAM.DAT"); }, "TEAM.DAT is missing"},
        Damage{"TeamFileCutShort", [](const fs::path& s) { fs::resize_file(s / "TEAM.DAT", teamRecordSize * 3); },
               "TEAM.DAT ends before team record 4"},
        Damage{"LeagueFileEmpty", [](const fs::path& s) { fs::resize_file(s / "LEAGUE.DAT", 0); }, "LEAGUE.DAT holds no league 1"},
        Damage{"ArchiveMissing", [](const fs::path& s) { fs::remove(s / "ARCHIVE" / "LEAGUE1.ARC"); },
               "ARCHIVE\\LEAGUE1.ARC is missing, SEASON.TXT counts 4"},
        Damage{"ArchiveCut",
               [](const fs::path& s) {
                   const fs::path archive = s / "ARCHIVE" / "LEAGUE1.ARC";
                   fs::resize_file(archive, fs::file_size(archive) - 40);
               },
               "ARCHIVE\\LEAGUE1.ARC is damaged at game 4"}),
    [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

}  // namespace
