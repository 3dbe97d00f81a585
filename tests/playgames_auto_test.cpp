/*
 * Runs the `auto` command on schedules that the tests write themselves, then checks what it leaves
 * on disk. A test installs the demo league in its own ShellFixture, saves AUTO.SKD through
 * WriteSchedule, calls Play, and then reads the schedule, the team records and the export file
 * back to compare them with the entries. The fixture's data folder is the only link between these
 * steps, so any change to a team has to be saved before Play. Refusal tests take DataFolderBytes
 * once their setup is complete and expect the same bytes after the run.
 */
#include <gtest/gtest.h>

#include "autoplay/schedule_file.h"
#include "data/team_file.h"
#include "tests/playgames_support.h"

namespace {

using namespace playtest;

// Position n of an out array pairs with position n of the matching out names, which this helper
// leaves unset. The tests keep position 0 at 0 and list players from position 1, so {0, 12, 0, 0}
// keeps out roster slot 12 alone.
ScheduledGame Scheduled(int visitor, int home, int statsMode, std::array<int, 4> visitorOut = {}, std::array<int, 4> homeOut = {}) {
    ScheduledGame g;
    g.visitorTeamRecord = visitor;
    g.homeTeamRecord = home;
    g.statsMode = statsMode;
    g.visitorOutSlots = visitorOut;
    g.homeOutSlots = homeOut;
    return g;
}

// Games are stored from index 1: the count goes up before it is used as the index, so the first
// game lands at 1 and index 0 stays unused. The ASSERT needs a void function and returns from this
// helper only; the calling test goes on after a failed save.
void WriteSchedule(ShellFixture& f, const std::vector<ScheduledGame>& games) {
    AutoPlaySchedule schedule;
    ClearSchedule(schedule);
    for (const ScheduledGame& g : games) schedule.scheduledGames[static_cast<std::size_t>(++schedule.scheduledGameCount)] = g;
    ASSERT_EQ(SaveSchedule(f.files, DataPath(f.app), schedule), ScheduleSave::saved);
}

// Loads the schedule from the data folder afresh, so a test sees what the run left on disk and not
// what it passed in.
AutoPlaySchedule ReadSchedule(ShellFixture& f) {
    AutoPlaySchedule schedule;
    LoadSchedule(f.files, DataPath(f.app), schedule);
    return schedule;
}

// `index` is a position in teamValues, such as teamValue::offenseGames. The record is loaded again
// on each call, so calls before and after a run can be compared.
float TeamValue(ShellFixture& f, int record, int index) {
    TeamArrays team;
    LoadTeam(f.files, DataPath(f.app), team, record);
    return team.teamValues[static_cast<std::size_t>(index)];
}

// One game for each statistics mode, with eight different teams, so the games count of a team can
// only come from its own entry's mode. The checks by team record below rely on that.
TEST(PlaygamesAuto, PlaysEachGameAsItsEntrySaysAndEmptiesTheSchedule) {
    ShellFixture f;
    InstallDemo(f);
    WriteSchedule(f, {Scheduled(1, 2, statsUpdate, {0, 1, 2, 3}), Scheduled(3, 4, statsExport), Scheduled(5, 6, statsBoth),
                      Scheduled(7, 8, statsNothing)});
    RunResult run = Play(f, {"auto", "--seed", "4", "--export", "games"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Game 4: "), std::string::npos) << run.out;
    EXPECT_EQ(ReadSchedule(f).scheduledGameCount, 0);

    EXPECT_EQ(TeamValue(f, 1, teamValue::offenseGames), 1);   // update
    EXPECT_EQ(TeamValue(f, 3, teamValue::offenseGames), 0);   // export only
    EXPECT_EQ(TeamValue(f, 5, teamValue::offenseGames), 1);   // both
    EXPECT_EQ(TeamValue(f, 7, teamValue::offenseGames), 0);   // neither
    // Only games 2 and 3 ask for an export, so the file holds two records in schedule order: 3
    // against 4, then 5 against 6. The `--export games` option gives the name GAMES.EXP; runs
    // without it are read from AUTO.EXP.
    std::vector<GameExportRecord> exported = ReadExportGames(ReadFileText(f.DataDir() / "GAMES.EXP"));
    ASSERT_EQ(exported.size(), 2u);
    EXPECT_EQ(exported[0].visitorTeamRecord, 3);
    EXPECT_EQ(exported[1].homeTeamRecord, 6);
    // The leading line break and ends_with together require the summary to be a line of its own
    // and the last thing printed. It gives the DOS path first and the host path in brackets.
    const std::string summary = "\n2 games written to " + DataPath(f.app) + "GAMES.EXP (" + (f.DataDir() / "GAMES.EXP").string() + ").\n";
    EXPECT_TRUE(run.out.ends_with(summary)) << run.out;
}

TEST(PlaygamesAuto, AMissingNamesFileIsNamedAndNothingIsPlayed) {
    ShellFixture f;
    InstallDemo(f);
    WriteSchedule(f, {Scheduled(1, 2, statsUpdate)});
    // Removed after the schedule is saved, so AUTO.SKD stands without its names, and before the
    // snapshot, so the removal itself does not count as a change.
    std::filesystem::remove(f.DataDir() / "AUTO.NMS");
    const auto before = DataFolderBytes(f);
    RunResult run = Play(f, {"auto", "--seed", "4"});
    EXPECT_EQ(run.status, 1);
    // Compared whole rather than searched, so any further output on the error stream fails the
    // test too.
    EXPECT_EQ(run.err, "playgames: no C:\\DATA\\AUTO.NMS beside AUTO.SKD: the players kept out are not known; nothing was played\n");
    EXPECT_EQ(DataFolderBytes(f), before);
}

TEST(PlaygamesAuto, PlayersKeptOutDoNotPlay) {
    ShellFixture f;
    InstallDemo(f);
    // The names as the organizer writes them, the stored last names with their padding.
    ScheduledGame game = Scheduled(1, 2, statsExport, {0, 1, 5, 0}, {0, 12, 0, 0});
    PlayerArrays first;
    LoadPlayer(f.files, DataPath(f.app), first, 1);   // team record 1, roster slot 1
    // The name comes from the stored player, so it agrees with the man now in slot 1. Slots 5 and
    // 12 are given without names, which must not stop the game.
    game.visitorOutNames[1] = first.text[playerText::lastName];
    WriteSchedule(f, {game});
    ASSERT_EQ(Play(f, {"auto", "--seed", "1"}).status, 0);
    std::vector<GameExportRecord> games = ReadExportGames(ReadFileText(f.DataDir() / "AUTO.EXP"));
    ASSERT_EQ(games.size(), 1u);
    // Player rows are indexed by roster slot, so row 1 belongs to the player kept out of slot 1.
    EXPECT_EQ(games[0].visitorPlayerRows[1][playerLine::played], 0);
    EXPECT_EQ(games[0].visitorPlayerRows[5][playerLine::played], 0);
    EXPECT_EQ(games[0].homePlayerRows[12][playerLine::played], 0);
    EXPECT_GT(games[0].visitorPlayerRows[1][playerLine::playerRecord], 0);   // the row still names him
    // The counterpart to the zeros above: a player not kept out is marked as played, so the zeros
    // do not come from rows that were never filled.
    EXPECT_EQ(games[0].visitorPlayerRows[2][playerLine::played], 1);
}

// Team 4's offense points stand so high that its next game cannot be stored.
void OverflowTeamFoursNextGame(ShellFixture& f) {
    TeamArrays team;
    LoadTeam(f.files, DataPath(f.app), team, 4);
    // The record can still be saved and loaded with this value. It is the next game's points on
    // top of it that are refused, so the run gets as far as applying team 4's game.
    team.teamValues[teamValue::offenseGames + 18] = 32700;
    SaveTeam(f.files, DataPath(f.app), team, 4);
}

// Each played game is written out of the schedule at once: when a later game is refused, the
// schedule holds exactly the games not played.
TEST(PlaygamesAuto, ARefusedGameStaysFirstWithTheGamesAfterIt) {
    ShellFixture f;
    InstallDemo(f);
    OverflowTeamFoursNextGame(f);
    // The refused game stands in the middle, so the test sees both sides: game 1 must be gone from
    // the schedule, and game 3 must be kept although nothing is wrong with it.
    WriteSchedule(f, {Scheduled(1, 2, statsUpdate), Scheduled(3, 4, statsUpdate), Scheduled(5, 6, statsUpdate)});
    RunResult run = Play(f, {"auto", "--seed", "2"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("game 2 was not applied"), std::string::npos) << run.err;
    AutoPlaySchedule left = ReadSchedule(f);
    // The games left move down: the old games 2 and 3 are now at indexes 1 and 2. The count is
    // asserted first because the next lines depend on it.
    ASSERT_EQ(left.scheduledGameCount, 2);
    EXPECT_EQ(left.scheduledGames[1].visitorTeamRecord, 3);
    EXPECT_EQ(left.scheduledGames[2].visitorTeamRecord, 5);
    EXPECT_EQ(TeamValue(f, 1, teamValue::offenseGames), 1);
    EXPECT_EQ(TeamValue(f, 3, teamValue::offenseGames), 0);
}

// A run stopped by a game says what the games before it left in the export file.
TEST(PlaygamesAuto, ARunStoppedByAGameNamesTheGamesItExportedBeforeIt) {
    ShellFixture f;
    InstallDemo(f);
    OverflowTeamFoursNextGame(f);
    // Game 2 asks for both export and update, so its refusal must also keep it out of the export
    // file. That is why one record is expected at the end, not two.
    WriteSchedule(f, {Scheduled(1, 2, statsExport), Scheduled(3, 4, statsBoth)});
    RunResult run = Play(f, {"auto", "--seed", "2"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("game 2 was not applied"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("\n  before it, 1 game written to " + DataPath(f.app) + "AUTO.EXP (" +
                           (f.DataDir() / "AUTO.EXP").string() + ")\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ReadExportGames(ReadFileText(f.DataDir() / "AUTO.EXP")).size(), 1u);
}

TEST(PlaygamesAuto, TheSameSeedGivesTheSameGamesExportedOrApplied) {
    // Two separate data folders, so neither run sees the other's files. The second game is there
    // to show whether applying the first one disturbs the games that follow, as the whole export
    // files are compared byte for byte.
    ShellFixture exported, applied;
    InstallDemo(exported);
    InstallDemo(applied);
    WriteSchedule(exported, {Scheduled(1, 2, statsExport), Scheduled(3, 4, statsExport)});
    WriteSchedule(applied, {Scheduled(1, 2, statsBoth), Scheduled(3, 4, statsBoth)});
    ASSERT_EQ(Play(exported, {"auto", "--seed", "8"}).status, 0);
    ASSERT_EQ(Play(applied, {"auto", "--seed", "8"}).status, 0);
    EXPECT_EQ(ReadFileText(exported.DataDir() / "AUTO.EXP"), ReadFileText(applied.DataDir() / "AUTO.EXP"));
}

// Home team record `home` keeps out the player of roster slot `slot`, named `name` in AUTO.NMS.
ScheduledGame OutByName(int visitor, int home, int slot, const std::string& name) {
    // Slot and name both go to position 1, since they are matched by position.
    ScheduledGame g = Scheduled(visitor, home, statsUpdate, {}, {0, slot, 0, 0});
    g.homeOutNames[1] = name;
    return g;
}

// One refused schedule. `name` becomes part of the test's name, so it has to be unique and made of
// letters, digits or underscores; `message` need only be a part of the error output.
struct BadSchedule {
    std::string name;
    std::vector<ScheduledGame> games;
    std::string message;
};

class PlaygamesAutoRefuses : public testing::TestWithParam<BadSchedule> {};

TEST_P(PlaygamesAutoRefuses, BeforeAnyGameWithAMessage) {
    ShellFixture f;
    InstallDemo(f);
    // Team record 1 without the player of roster slot 12.
    TeamArrays team;
    LoadTeam(f.files, DataPath(f.app), team, 1);
    // Clears every slot from 12 to the end rather than slot 12 alone, so the roster has no gap
    // followed by more players.
    for (int slot = 12; slot <= rosterSlots; ++slot) team.teamValues[static_cast<std::size_t>(teamValue::rosterBase + slot)] = 0;
    SaveTeam(f.files, DataPath(f.app), team, 1);
    WriteSchedule(f, GetParam().games);
    // Several cases put a good game before the bad one. Equal bytes afterwards show that the whole
    // schedule is checked before its first game is played.
    auto before = DataFolderBytes(f);
    RunResult run = Play(f, {"auto", "--seed", "1"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_EQ(DataFolderBytes(f), before);
}

// The cases sit on the edges of the accepted ranges where they can: team records 0 and 151 around
// 1 to 150, and a slot below zero. Where the bad game comes second, the message must say "game 2",
// so the number counts from 1 in schedule order.
INSTANTIATE_TEST_SUITE_P(
    Schedules, PlaygamesAutoRefuses,
    testing::Values(BadSchedule{"TeamNotInUse", {Scheduled(1, 2, statsUpdate), Scheduled(3, 20, statsUpdate)},
                                "game 2: team record 20 is not in use"},
                    BadSchedule{"SameTeamTwice", {Scheduled(2, 2, statsUpdate)}, "a team cannot play itself"},
                    BadSchedule{"EmptyRosterSlotOut", {Scheduled(2, 3, statsUpdate), Scheduled(1, 2, statsBoth, {0, 12, 0, 0})},
                                "game 2: the visitors' player kept out in roster slot 12 is not there"},
                    BadSchedule{"OutPlayerNoLongerInHisSlot", {OutByName(2, 3, 4, "Nobody")},
                                "roster slot 4 is "},
                    // The organizer keeps these as the file holds them; the game module refuses them.
                    BadSchedule{"TeamRecordPastTheTeamFile", {Scheduled(1, 2, statsUpdate), Scheduled(151, 2, statsUpdate)},
                                "game 2: team record 151 is not 1 to 150"},
                    BadSchedule{"TeamRecordZero", {Scheduled(0, 2, statsUpdate)}, "game 1: team record 0 is not 1 to 150"},
                    BadSchedule{"StatsModeOutsideTheMenu", {Scheduled(1, 2, 5)}, "game 1: the statistics mode is 5, not 0 to 3"},
                    BadSchedule{"OutSlotPastTheActiveSlots", {Scheduled(1, 2, statsUpdate, {0, 13, 0, 0})},
                                "roster slot 13 is not there"},
                    BadSchedule{"OutSlotNegative", {Scheduled(1, 2, statsUpdate, {}, {0, 0, -1, 0})},
                                "roster slot -1 is not there"}),
    [](const testing::TestParamInfo<BadSchedule>& info) { return info.param.name; });

TEST(PlaygamesAuto, ADamagedScheduleOrATeamOutsideTheLeagueChangesNothing) {
    ShellFixture f;
    InstallDemo(f);
    WriteSchedule(f, {Scheduled(1, 2, statsUpdate)});
    // The first line announces one game, and the eighth field of that game is a letter where the
    // others are numbers. WriteSchedule ran before this, so the schedule file alone is wrong.
    WriteFileText(f.DataDir() / "AUTO.SKD", "1\r\n1,2,1,0,0,0,0,X,0,0\r\n");
    auto before = DataFolderBytes(f);
    RunResult run = Play(f, {"auto"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("the schedule is damaged"), std::string::npos) << run.err;
    EXPECT_EQ(DataFolderBytes(f), before);

    // A team in use that no league lists.
    TeamArrays stray;
    LoadTeam(f.files, DataPath(f.app), stray, 1);
    // Record 30 gets team 1's whole roster, so it passes the earlier checks and only the league
    // check can refuse it. The snapshot is taken again below because this setup changes the
    // folder.
    SaveTeam(f.files, DataPath(f.app), stray, 30);
    WriteSchedule(f, {Scheduled(30, 2, statsUpdate)});
    before = DataFolderBytes(f);
    run = Play(f, {"auto"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("are not teams of one league"), std::string::npos) << run.err;
    EXPECT_EQ(DataFolderBytes(f), before);
}

}  // namespace

namespace {

using namespace playtest;

TEST(PlaygamesAutoHardcopy, PrintsTheBoxScoreOfAGameMarkedForIt) {
    ShellFixture f;
    InstallDemo(f);
    ScheduledGame printed = Scheduled(1, 2, statsUpdate);
    printed.hardcopy = 1;
    WriteSchedule(f, {printed, Scheduled(3, 4, statsUpdate)});
    ASSERT_EQ(Play(f, {"auto", "--seed", "3"}).status, 0);
    std::string paper = ReadFileText(f.StartDir() / "LPT1.TXT");
    int totals = 0;
    // Each search starts one past the last match, otherwise the same line would be found for ever.
    for (std::size_t at = paper.find("\r\nTOTALS"); at != std::string::npos; at = paper.find("\r\nTOTALS", at + 1)) ++totals;
    EXPECT_EQ(totals, 2) << paper;   // one game: a line of totals for each team
    // The printout has to end with a form feed, which makes the printer eject the page.
    EXPECT_EQ(paper.back(), '\f');
    EXPECT_EQ(paper.find("Orrin Point"), std::string::npos) << "game 2 asked for no printout";
}

}  // namespace

namespace {

using namespace playtest;

TEST(PlaygamesAutoHardcopy, APrinterThatFailsIsReportedAndTheGameStaysPlayed) {
    ShellFixture f;
    InstallDemo(f);
    ScheduledGame printed = Scheduled(1, 2, statsUpdate);
    printed.hardcopy = 1;
    WriteSchedule(f, {printed});
    setenv("HXL_PRINTER", "|exit 3", 1);
    RunResult run = Play(f, {"auto", "--seed", "3"});
    // The variable belongs to the whole test process, so it is cleared right after the run, before
    // any check, and later tests do not inherit the failing printer.
    unsetenv("HXL_PRINTER");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("the box score of game 1 was not printed"), std::string::npos) << run.err;
    // Printing fails after the game has been applied, so the status is 1 and yet the entry is gone
    // and team 1 has its game. Keeping the entry would play the game a second time on the next
    // run.
    EXPECT_EQ(ReadSchedule(f).scheduledGameCount, 0);
    EXPECT_EQ(TeamValue(f, 1, teamValue::offenseGames), 1);
}

}  // namespace

namespace {

using namespace playtest;

TEST(PlaygamesAuto, ATeamLeftWithFewerThanFiveIsRefused) {
    ShellFixture f;
    InstallDemo(f);
    TeamArrays team;
    LoadTeam(f.files, DataPath(f.app), team, 2);
    // Leaves at most slots 1 to 7. The schedule then keeps out slots 1, 2 and 3, so 7 - 3 = 4
    // players remain, one short of a side.
    for (int slot = 8; slot <= rosterSlots; ++slot) team.teamValues[static_cast<std::size_t>(teamValue::rosterBase + slot)] = 0;
    SaveTeam(f.files, DataPath(f.app), team, 2);
    WriteSchedule(f, {Scheduled(1, 2, statsUpdate, {}, {0, 1, 2, 3})});
    auto before = DataFolderBytes(f);
    RunResult run = Play(f, {"auto"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("game 1: the home team's side has fewer than five players"), std::string::npos) << run.err;
    EXPECT_EQ(DataFolderBytes(f), before);
}

}  // namespace
