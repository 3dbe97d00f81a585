// The game archive as the programs leave it: a season played by playgames and the same season
// imported by the organizer keep the same games, whose lines add up to the league's totals, and
// a game offered again is known.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/schedule_file.h"
#include "import/game_archive.h"
#include "import/import_menu.h"
#include "tests/leaguedump_support.h"
#include "tests/playgames_support.h"

namespace {

using namespace playtest;
namespace fs = std::filesystem;

// Collects a league's games in the order the scan hands them over, which the tests rely on when
// they index them. A scan that is not whole fails the test but still returns the games read.
std::vector<ArchivedGame> Archived(ShellFixture& f, int league = 1) {
    std::vector<ArchivedGame> games;
    ArchiveScan scan = ReadGameArchive(f.files, ArchiveFileName(DataPath(f.app), league),
                                       [&](const ArchivedGame& g) { games.push_back(g); });
    EXPECT_EQ(scan.state, ArchiveState::whole);
    return games;
}

// "Begin", the name, then each game's answer as keys, then "Done".
void Import(ShellFixture& f, const std::string& name, const std::vector<std::vector<Key>>& answers,
            std::vector<std::string>* notices = nullptr) {
    // All keys are queued before the menu runs, so the answers must match its prompts one for one;
    // a missing or extra key would shift every later answer, the final "Done" included.
    f.Choose(2);
    f.TypeLine(name);
    for (const std::vector<Key>& keys : answers)
        for (Key key : keys) f.Type(key);
    f.Choose(4);
    // The hook runs while the menu waits for a key and keeps row 24 whenever row 25 offers
    // "Update". Nothing here drops repeats, so callers search the list or look at its ends instead
    // of counting on its length.
    if (notices != nullptr)
        f.keys.onWait = [&](const ScreenBuffer& s) {
            if (TextAt(s, 25, 1, 6) == "Update") notices->push_back(RowText(s, 24));
        };
    RunImportMenu(f.app);
    // The hook captures this call's notices parameter by reference, so it must not outlive the
    // call.
    f.keys.onWait = nullptr;
}
const std::vector<Key> takeFirst = {keyReturn};   // Update, or No when the game was applied before

// Sums of every figure that the league totals keep, over the lines of the archived games.
void ExpectLinesAddUpToTheTotals(ShellFixture& f) {
    fs::path database = f.dir.path / "season.db";
    DumpRun run = RunDump({"--sqlite", database.string(), DataPath(f.app)}, f.dir.path);
    ASSERT_EQ(run.status, 0) << run.err;
    DumpDb db(database);
    // After the record number the columns come in pairs, a stored total and the same figure summed
    // from the lines. The played test sits in the join condition, not in a WHERE, so a player
    // without lines keeps his row; COUNT and TOTAL then give 0, where SUM would give NULL.
    const std::vector<std::vector<std::string>> players = db.Query(
        "SELECT p.playerRecord, p.leagueGames, COUNT(l.playerRecord), p.leagueMinutes, TOTAL(l.minutes), "
        "p.leagueFieldGoalsMade, TOTAL(l.fieldGoalsMade), p.leagueFreeThrowsAttempted, TOTAL(l.freeThrowsAttempted), "
        "p.leagueTotalRebounds, TOTAL(l.totalRebounds), p.leagueAssists, TOTAL(l.assists), p.leagueBlocks, "
        "TOTAL(l.blocks), p.leaguePoints, TOTAL(l.points) "
        "FROM players p JOIN rosters r ON r.playerRecord = p.playerRecord "
        "LEFT JOIN gameLines l ON l.playerRecord = p.playerRecord AND l.played = 1 "
        "GROUP BY p.playerRecord ORDER BY p.playerRecord");
    ASSERT_GT(players.size(), 40u);
    int played = 0;
    for (const auto& row : players) {
        played += std::stoi(row[2]) > 0;
        // With 17 columns, c runs 1, 3 and so on to 15, each compared with its right neighbour.
        // They are compared as numbers because TOTAL yields a real, such as 12.0, where a stored
        // count may read 12.
        for (std::size_t c = 1; c + 1 < row.size(); c += 2)
            EXPECT_EQ(std::stod(row[c]), std::stod(row[c + 1])) << "player " << row[0] << " column " << c;
    }
    EXPECT_GT(played, 40);
    // A line without a playerRecord is a team's own line, so the count of these must match both
    // the games and the wins plus losses. Teams that have not played are left out.
    const std::vector<std::vector<std::string>> teams = db.Query(
        "SELECT t.teamRecord, t.offenseGames, COUNT(l.teamRecord), t.offensePoints, TOTAL(l.points), "
        "t.offenseThreePointersMade, TOTAL(l.threePointersMade), t.offenseTurnovers, TOTAL(l.turnovers), "
        "t.leagueWins + t.leagueLosses, COUNT(l.teamRecord) "
        "FROM teams t LEFT JOIN gameLines l ON l.teamRecord = t.teamRecord AND l.playerRecord IS NULL "
        "GROUP BY t.teamRecord HAVING t.offenseGames > 0 ORDER BY t.teamRecord");
    ASSERT_EQ(teams.size(), 8u);
    for (const auto& row : teams)
        for (std::size_t c = 1; c + 1 < row.size(); c += 2)
            EXPECT_EQ(std::stod(row[c]), std::stod(row[c + 1])) << "team " << row[0] << " column " << c;
}

// The same seed and days give both installations the same games: one applies them as they are
// played, the other exports them and applies them through the import menu. The identities must
// agree while the noted sources differ.
TEST(GameArchiveRuns, ASeasonPlayedAndTheSameSeasonImportedKeepTheSameGames) {
    ShellFixture applied, imported;
    InstallDemo(applied);
    InstallDemo(imported);
    RunResult run = Play(applied, {"season", "--league", "1", "--days", "3", "--seed", "11", "--update"});
    ASSERT_EQ(run.status, 0) << run.err;
    run = Play(imported, {"season", "--league", "1", "--days", "3", "--seed", "11", "--export", "PLAYED"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(fs::exists(imported.DataDir() / "ARCHIVE")) << "an exported game is not applied, nor archived";
    Import(imported, "played", std::vector<std::vector<Key>>(12, takeFirst));

    const std::vector<ArchivedGame> played = Archived(applied), fromFile = Archived(imported);
    ASSERT_EQ(played.size(), 12u);
    ASSERT_EQ(fromFile.size(), 12u);
    for (std::size_t k = 0; k < played.size(); ++k) {
        SCOPED_TRACE("game " + std::to_string(k + 1));
        EXPECT_EQ(played[k].note.identity, fromFile[k].note.identity);
        EXPECT_EQ(played[k].note.sequence, static_cast<int>(k) + 1);
        EXPECT_EQ(played[k].note.source.kind, GameSourceKind::season);
        // For k = 5 this expects day 2, game 2, while the import counts straight through its file
        // and expects game 6.
        EXPECT_EQ(played[k].note.source.day, static_cast<int>(k) / 4 + 1);   // eight teams, four games a day
        EXPECT_EQ(played[k].note.source.game, static_cast<int>(k) % 4 + 1);
        EXPECT_EQ(played[k].note.source.seed, 11u);
        EXPECT_EQ(played[k].note.source.league, 1);
        EXPECT_EQ(fromFile[k].note.source.kind, GameSourceKind::import);
        EXPECT_EQ(fromFile[k].note.source.file, "PLAYED.EXP");
        EXPECT_EQ(fromFile[k].note.source.game, static_cast<int>(k) + 1);
    }
    ExpectLinesAddUpToTheTotals(applied);
    ExpectLinesAddUpToTheTotals(imported);
    // Every game's box score prints from either archive, the same figures under the same names.
    for (int game = 1; game <= 12; ++game) {
        RunResult fromPlay = Play(applied, {"box", "--league", "1", "--game", std::to_string(game)});
        RunResult fromImport = Play(imported, {"box", "--league", "1", "--game", std::to_string(game)});
        ASSERT_EQ(fromPlay.status, 0) << fromPlay.err;
        ASSERT_EQ(fromImport.status, 0) << fromImport.err;
        EXPECT_NE(fromPlay.out.find("TOTALS"), std::string::npos) << fromPlay.out;
        // Only the text from the first line end on is compared, so the opening lines of the two
        // outputs may differ.
        EXPECT_EQ(fromPlay.out.substr(fromPlay.out.find('\n')), fromImport.out.substr(fromImport.out.find('\n')))
            << "game " << game;
    }
}

// The second import of a file warns before every game and offers No first: Return through it
// changes nothing. A game AutoPlay applied and exported is known the same way; one it only
// exported is not.
TEST(GameArchiveRuns, AGameAppliedBeforeIsOfferedWithItsNoticeAndNoFirst) {
    ShellFixture f;
    InstallDemo(f);
    RunResult run = Play(f, {"season", "--league", "1", "--days", "1", "--seed", "3", "--export", "DAY"});
    ASSERT_EQ(run.status, 0) << run.err;
    Import(f, "day", std::vector<std::vector<Key>>(4, takeFirst));
    // Taken after the first import, so the second one is measured against records that already
    // hold the games.
    const std::vector<std::uint8_t> team = ReadBytes(f.DataDir() / "TEAM.DAT");
    const std::vector<std::uint8_t> players = ReadBytes(f.DataDir() / "PLAYERS.DAT");
    std::vector<std::string> notices;
    Import(f, "day", std::vector<std::vector<Key>>(4, takeFirst), &notices);
    EXPECT_EQ(ReadBytes(f.DataDir() / "TEAM.DAT"), team);
    EXPECT_EQ(ReadBytes(f.DataDir() / "PLAYERS.DAT"), players);
    ASSERT_FALSE(notices.empty());
    for (int game = 1; game <= 4; ++game) {
        // Rebuilds the row from the current time, its first ten characters and the five from
        // position 11. The kept row is 80 columns wide, so the notice is padded with blanks before
        // the search.
        const std::string notice = "*** NOTICE *** Imported Before, " + ArchiveTimeNow().substr(0, 10) + " " +
                                   ArchiveTimeNow().substr(11, 5) + ", From DAY.EXP Game " + std::to_string(game);
        EXPECT_NE(std::find(notices.begin(), notices.end(), notice + std::string(80 - notice.size(), ' ')), notices.end())
            << notice;
    }
    EXPECT_EQ(Archived(f).size(), 4u);

    AutoPlaySchedule schedule;
    ClearSchedule(schedule);
    schedule.scheduledGameCount = 2;
    // Games are stored from index 1. The first is only exported and the second exported and
    // applied, so AutoPlay adds one game to the four in the archive.
    schedule.scheduledGames[1] = ScheduledGame{};
    schedule.scheduledGames[1].visitorTeamRecord = 1;
    schedule.scheduledGames[1].homeTeamRecord = 2;
    schedule.scheduledGames[1].statsMode = statsExport;
    schedule.scheduledGames[2] = schedule.scheduledGames[1];
    schedule.scheduledGames[2].visitorTeamRecord = 3;
    schedule.scheduledGames[2].homeTeamRecord = 4;
    schedule.scheduledGames[2].statsMode = statsBoth;
    ASSERT_EQ(SaveSchedule(f.files, DataPath(f.app), schedule), ScheduleSave::saved);
    run = Play(f, {"auto", "--seed", "8"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(Archived(f).size(), 5u);
    EXPECT_EQ(Archived(f).back().note.source.kind, GameSourceKind::autoPlay);
    EXPECT_EQ(Archived(f).back().note.source.file, "AUTO.EXP");

    notices.clear();
    // The same key answers the two prompts differently: Return takes Update for game 1, which was
    // never applied, and No for game 2, which was. The archive grows from five to six.
    Import(f, "auto", {takeFirst, takeFirst}, &notices);
    const std::vector<ArchivedGame> archived = Archived(f);
    ASSERT_EQ(archived.size(), 6u) << "the exported game applied, the applied one not again";
    EXPECT_EQ(archived.back().note.source.file, "AUTO.EXP");
    EXPECT_EQ(archived.back().note.source.game, 1);
    EXPECT_EQ(archived.back().game.visitorTeamRecord, 1);
    ASSERT_GE(notices.size(), 2u);
    EXPECT_EQ(notices.front(), std::string(80, ' ')) << "the exported game was never applied";
    // The fixed text takes 31 characters; the date's ten and a blank bring it to 42, so the time
    // of day is not compared.
    EXPECT_EQ(notices.back().substr(0, 42), "*** NOTICE *** Applied Before, " + ArchiveTimeNow().substr(0, 10) + " ");
    EXPECT_NE(notices.back().find(", By AutoPlay Game 2"), std::string::npos) << notices.back();
}

}  // namespace
