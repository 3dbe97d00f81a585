/*
 * Runs the per-league game archive end to end: games are appended inside transactions, read back
 * through a callback, looked up by their figures, and broken in the host file to see where the
 * damage is reported. An ArchiveIndex carries what is known of one archive file from call to call,
 * and ArchiveCommitted settles an appended game in it after the commit. The same file is reached
 * by two names: the DOS path given to the archive functions and the host path used to inspect or
 * change its bytes. Sequence numbers run from 1 without gaps, and several checks lean on that.
 */
#include "import/game_archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "import/export_text.h"
#include "tests/import_test_support.h"

namespace {

using namespace importtest;
namespace fs = std::filesystem;

// The trailing backslash is part of the path: archive names are built straight onto it, as in
// C:\DATA\ARCHIVE\LEAGUE0.ARC.
const std::string dataPath = "C:\\DATA\\";

GameSource FromFile(int game) { return {GameSourceKind::import, "ONE.EXP", game, 0, 0, 1}; }

// Archives each game in a transaction of its own, as the import does.
void Archive(ShellFixture& f, ArchiveIndex& index, const std::vector<GameExportRecord>& games, int firstGame = 1) {
    for (const GameExportRecord& game : games) {
        CommitResult result = RunTransaction(f.files, dataPath, [&] {
            // ArchiveGame answers with an optional refusal, so an empty result means the game was
            // taken.
            ASSERT_FALSE(ArchiveGame(f.files, dataPath, index, game, FromFile(firstGame)));
        });
        ASSERT_EQ(result.outcome, CommitOutcome::committed);
        // The index may count the game for good only once the commit has succeeded, so this call
        // has to follow the check of the outcome.
        ArchiveCommitted(f.files, index);
        ++firstGame;
    }
}

// A new index knows just its file's name; what the archive holds is learnt by the first call that
// uses it.
ArchiveIndex IndexOf(int league) {
    ArchiveIndex index;
    index.dosName = ArchiveFileName(dataPath, league);
    return index;
}

// Whole games ahead of a break still reach the callback, so the vector can hold games even when
// scan reports damage.
std::vector<ArchivedGame> ReadAll(ShellFixture& f, ArchiveScan& scan, int league = 1) {
    std::vector<ArchivedGame> games;
    scan = ReadGameArchive(f.files, ArchiveFileName(dataPath, league), [&](const ArchivedGame& g) { games.push_back(g); });
    return games;
}

fs::path ArchivePath(const ShellFixture& f) { return f.DataDir() / "ARCHIVE" / "LEAGUE1.ARC"; }

// The scores differ from game to game, so a lookup by figures can match just one of the three.
std::vector<GameExportRecord> ThreeGames() {
    GameExportRecord odd = Game(2, 1, 98, 100);
    odd.homePlayerRows[1][playerLine::minutes] = 12.5f;   // a figure that is not whole
    odd.visitorPlayerRows[2][playerLine::played] = 0;     // did not play, injured
    odd.visitorPlayerRows[2][playerLine::injuryGames] = 4;
    return {odd, Game(1, 2, 110, 90), Game(2, 1, 77, 77)};
}

TEST(GameArchive, KeepsEveryFigureAndWhereEachGameCameFrom) {
    ShellFixture f;
    BuildTwoTeams(f);
    ArchiveIndex index = IndexOf(1);
    const std::vector<GameExportRecord> games = ThreeGames();
    Archive(f, index, games);

    ArchiveScan scan;
    std::vector<ArchivedGame> read = ReadAll(f, scan);
    EXPECT_EQ(scan.state, ArchiveState::whole);
    EXPECT_EQ(scan.games, 3);
    ASSERT_EQ(read.size(), 3u);
    for (std::size_t k = 0; k < read.size(); ++k) {
        // k counts from 0 while the sequence and the source game count from 1, so the entry at k =
        // 2 must carry 3 in both.
        EXPECT_EQ(read[k].note.sequence, static_cast<int>(k) + 1);
        EXPECT_EQ(read[k].note.source.file, "ONE.EXP");
        EXPECT_EQ(read[k].note.source.game, static_cast<int>(k) + 1);
        EXPECT_EQ(read[k].note.source.kind, GameSourceKind::import);
        EXPECT_EQ(read[k].note.when, ArchiveTimeNow());   // the tests' clock stands still
        EXPECT_EQ(ExportGameText(read[k].game), ExportGameText(games[k]));
        EXPECT_EQ(read[k].note.identity, GameIdentity(games[k]));
    }
    // Each game is the export file's own lines of it, then a line of our own.
    std::string text = ReadFileText(ArchivePath(f));
    EXPECT_EQ(text.substr(0, ExportGameText(games[0]).size()), ExportGameText(games[0]));
    // The note starts right where the export text ends, and its first field after the tag is the
    // sequence: "ARCHIVED,1," is 11 characters.
    EXPECT_EQ(text.substr(ExportGameText(games[0]).size(), 11), "ARCHIVED,1,");
    // The index learnt every game without reading them back, and finds them by their figures.
    ArchiveIndex fresh = IndexOf(1);
    // fresh was given only the file name, so its lookup has to read the archive; both indexes must
    // still end with the same 3 games.
    for (ArchiveIndex* i : {&index, &fresh}) {
        std::optional<ArchiveNote> found = FindArchivedGame(f.files, *i, games[1]);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->sequence, 2);
        EXPECT_EQ(i->scan.games, 3);
    }
}

TEST(GameArchive, AGameIsKnownByEveryFigureOfIt) {
    const GameExportRecord game = Game(2, 1, 98, 100);
    // Read back from the text an export file holds, it is the same game.
    ExportFile file;
    OpenExportText(ExportGameText(game), file);
    GameExportRecord again;
    ASSERT_EQ(ReadExportGame(file, again).status, ExportRead::game);
    EXPECT_EQ(GameIdentity(again), GameIdentity(game));

    GameExportRecord minusZero = game;
    // The figure must be zero beforehand, so that the next line changes its sign and nothing else.
    // The two zeros compare equal but differ in their bits, and the identity must not tell them
    // apart.
    ASSERT_EQ(minusZero.visitorPlayerRows[1][playerLine::injuryGames], 0.0f);
    minusZero.visitorPlayerRows[1][playerLine::injuryGames] = -0.0f;
    EXPECT_EQ(GameIdentity(minusZero), GameIdentity(game));

    struct Change {
        const char* what;
        void (*apply)(GameExportRecord&);
    };
    const Change changes[] = {
        {"teams swapped", [](GameExportRecord& g) { std::swap(g.visitorTeamRecord, g.homeTeamRecord); }},
        {"one point", [](GameExportRecord& g) { g.homeTeamLine[teamLine::points] += 1; }},
        {"a spare value", [](GameExportRecord& g) { g.visitorPlayerRows[3][playerLine::spare22] = 1; }},
        {"an empty row's figure", [](GameExportRecord& g) { g.homePlayerRows[11][playerLine::points] += 1; }},
        {"an injury", [](GameExportRecord& g) { g.visitorPlayerRows[1][playerLine::injuryGames] = 2; }},
    };
    for (const Change& change : changes) {
        // Each change starts from a new copy, so a differing identity can be put down to that one
        // change.
        GameExportRecord other = game;
        change.apply(other);
        EXPECT_NE(GameIdentity(other), GameIdentity(game)) << change.what;
    }
}

struct Damage {
    const char* name;
    // What is done to the archive of three whole games.
    void (*apply)(std::string& text);
    // The sequence, counted from 1, of the first game that cannot be read. With 3, two games stay
    // readable, and the next game archived after the cut gets number 3 again.
    int brokenAt;
    const char* problem;
};

// Gives the offset of the n-th note line, with n from 1. Each search starts one past the last
// match; starting the first at 1 misses nothing, because a game's figures stand before its note.
// The text must hold at least n notes.
std::size_t NthNote(const std::string& text, int n) {
    std::size_t at = 0;
    for (int k = 0; k < n; ++k) at = text.find("ARCHIVED,", at + 1);
    return at;
}

class DamagedArchive : public testing::TestWithParam<Damage> {};

// The games before the break stay readable; appending is refused until the archive is cut back
// to them, and then it goes on with the next sequence number.
TEST_P(DamagedArchive, IsNamedWhereItBreaksAndCutBackToItsWholeGames) {
    ShellFixture f;
    BuildTwoTeams(f);
    ArchiveIndex index = IndexOf(1);
    const std::vector<GameExportRecord> games = ThreeGames();
    Archive(f, index, games);
    std::string text = ReadFileText(ArchivePath(f));
    GetParam().apply(text);
    // The file changes behind the index, which still remembers three whole games from the appends
    // above.
    WriteFileText(ArchivePath(f), text);

    ArchiveScan scan;
    std::vector<ArchivedGame> read = ReadAll(f, scan);
    ASSERT_EQ(scan.state, ArchiveState::damaged);
    EXPECT_EQ(scan.brokenSequence, GetParam().brokenAt);
    EXPECT_EQ(scan.problem, GetParam().problem);
    EXPECT_EQ(static_cast<int>(read.size()), GetParam().brokenAt - 1);
    EXPECT_EQ(DamageText("LEAGUE1.ARC", scan), "LEAGUE1.ARC is damaged at game " + std::to_string(GetParam().brokenAt) + " (" +
                                                   GetParam().problem + "); the " +
                                                   std::to_string(GetParam().brokenAt - 1) + " games before it can be read");

    std::optional<ArchiveRefusal> refused;
    // A figure changed in place leaves the file size as it was, so neither the remembered count
    // nor the size is enough to refuse here: the damage itself has to be noticed.
    RunTransaction(f.files, dataPath, [&] { refused = ArchiveGame(f.files, dataPath, index, games[0], FromFile(9)); });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text, DamageText(index.dosName, scan));
    EXPECT_EQ(ReadFileText(ArchivePath(f)), text) << "nothing appended to a damaged archive";

    std::string problem;
    // The scan that found the damage also tells where the whole games end, so it must come from
    // the file as it stands now.
    ASSERT_TRUE(CutArchiveBack(f.files, dataPath, index.dosName, scan, problem)) << problem;
    ArchiveScan cut;
    read = ReadAll(f, cut);
    EXPECT_EQ(cut.state, ArchiveState::whole);
    // With a break at game 1 this is 0: an archive without games counts as whole.
    EXPECT_EQ(cut.games, GetParam().brokenAt - 1);
    // Source game 4 differs from any sequence expected here, so the two numbers cannot be mistaken
    // for each other below.
    Archive(f, index, {games[2]}, 4);
    read = ReadAll(f, cut);
    EXPECT_EQ(cut.state, ArchiveState::whole);
    ASSERT_EQ(cut.games, GetParam().brokenAt);
    EXPECT_EQ(read.back().note.sequence, GetParam().brokenAt);
    EXPECT_EQ(read.back().note.source.game, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, DamagedArchive,
    testing::Values(
        Damage{"CutInsideTheLastLine", [](std::string& t) { t.resize(t.size() - 10); }, 3, "its line is cut short or changed"},
        Damage{"CutBeforeTheLastLine", [](std::string& t) { t.resize(NthNote(t, 3)); }, 3, "its line is missing"},
        Damage{"CutInsideFigures", [](std::string& t) { t.resize(NthNote(t, 2) - 300); }, 2, "the file ends inside its figures"},
        Damage{"AFigureChanged",
               [](std::string& t) {
                   // Skips the rest of the first note and its two line-end characters, landing on
                   // the first character of game 2.
                   std::size_t at = t.find("\r\n", NthNote(t, 1)) + 2;   // the second game's team number
                   // The digit stays a valid number (the second game's 1 becomes 2), so reading it
                   // succeeds and only the check over the figures can object.
                   t[at] = t[at] == '1' ? '2' : '1';
               },
               2, "its figures were changed"},
        Damage{"TextInAFigure", [](std::string& t) { t[NthNote(t, 1) - 5] = 'x'; }, 1, "a figure of it is not a number"},
        Damage{"ANumberSkipped",
               [](std::string& t) {
                   // "ARCHIVED," is 9 characters, so this is the offset of the sequence digit, the
                   // same place as line[9] below.
                   std::size_t at = NthNote(t, 2) + 9;   // sequence 2 read as 3, the check made to fit
                   std::size_t end = t.find("\r\n", at);
                   std::string line = t.substr(NthNote(t, 2), end - NthNote(t, 2));
                   line[9] = '3';
                   // Drops the old check with its comma; the new one is computed over exactly what
                   // is left, so the sequence is all that remains wrong with the line.
                   line = line.substr(0, line.rfind(','));
                   t.replace(NthNote(t, 2), end - NthNote(t, 2), line + "," + IdentityText(BytesHash(line.data(), line.size())));
               },
               2, "it is numbered 3"}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// A game archived in a transaction that is not committed is not in the archive, and the index
// does not count it.
TEST(GameArchive, AGameOfATransactionTakenBackIsForgotten) {
    ShellFixture f;
    BuildTwoTeams(f);
    ArchiveIndex index = IndexOf(1);
    const std::vector<GameExportRecord> games = ThreeGames();
    Archive(f, index, {games[0]});
    struct TakenBack {};
    // The exception undoes the transaction and still reaches the caller, which is how the test can
    // see it.
    EXPECT_THROW(RunTransaction(f.files, dataPath,
                                [&] {
                                    ASSERT_FALSE(ArchiveGame(f.files, dataPath, index, games[1], FromFile(2)));
                                    ASSERT_TRUE(FindArchivedGame(f.files, index, games[1]));   // its own transaction sees it
                                    throw TakenBack{};
                                }),
                 TakenBack);
    EXPECT_FALSE(FindArchivedGame(f.files, index, games[1]));
    // The number 2 given to the undone game is free again, while source game 3 shows which game
    // now holds it.
    Archive(f, index, {games[2]}, 3);
    ArchiveScan scan;
    std::vector<ArchivedGame> read = ReadAll(f, scan);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].note.sequence, 2);
    EXPECT_EQ(read[1].note.source.game, 3);
}

// Another program's games, appended since this one last looked, are read from where it stopped.
TEST(GameArchive, AnIndexFollowsGamesAnotherProgramArchived) {
    ShellFixture f;
    BuildTwoTeams(f);
    // Two indexes over one file stand for two programs, each knowing only what it has read or
    // appended itself.
    ArchiveIndex mine = IndexOf(1), theirs = IndexOf(1);
    const std::vector<GameExportRecord> games = ThreeGames();
    Archive(f, mine, {games[0]});
    Archive(f, theirs, {games[1]}, 2);
    // mine last saw one game. Unless it takes in the other's game first, it would hand out
    // sequence 2 a second time and the archive would no longer read as whole.
    Archive(f, mine, {games[2]}, 3);
    ArchiveScan scan;
    std::vector<ArchivedGame> read = ReadAll(f, scan);
    ASSERT_EQ(scan.state, ArchiveState::whole);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[2].note.sequence, 3);
    std::optional<ArchiveNote> theirGame = FindArchivedGame(f.files, mine, games[1]);
    ASSERT_TRUE(theirGame);
    EXPECT_EQ(theirGame->sequence, 2);
}

TEST(GameArchive, EachLeagueHasItsOwnFileAndTeamsOfNoLeagueShareOne) {
    ShellFixture f;
    BuildTwoTeams(f);
    LoadLeagues(f.files, dataPath, f.app.leagues);
    GameExportRecord game = Game(2, 1, 98, 100);
    EXPECT_EQ(ArchiveLeagueOf(f.app.leagues, game), 1);
    game.homeTeamRecord = 9;   // no team of a league
    EXPECT_EQ(ArchiveLeagueOf(f.app.leagues, game), 1);
    // One team of a league was enough to place the game; with both unknown it falls to league 0.
    game.visitorTeamRecord = 9;
    EXPECT_EQ(ArchiveLeagueOf(f.app.leagues, game), 0);
    EXPECT_EQ(ArchiveFileName(dataPath, 0), "C:\\DATA\\ARCHIVE\\LEAGUE0.ARC");
}

}  // namespace
