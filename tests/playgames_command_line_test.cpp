/*
 * Checks how the words of a playgames command line become a RunOptions or a refusal. The
 * in-process tests hand word lists to ParseCommandLine and look at its return value, the options
 * it fills and the reason it writes to `problem`; one table of refused lines drives a
 * parameterized test. When the build names the program's binary, further tests run it through the
 * shell and compare exit status, standard output and standard error. Those show what the parser
 * alone cannot: which stream a text goes to, and that a bad line and a failed run end with
 * different statuses.
 */
#include "playgames/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "platform/version.h"
#include "tests/test_support.h"

namespace {

// One command line that must be refused. The words in args leave out the program's own name, so an
// empty list stands for the program started with nothing after it.
struct BadLine {
    // GoogleTest appends this to the test's name, so it must be unique in the table and made of
    // letters and digits, without spaces or dashes.
    std::string name;
    std::vector<std::string> args;
    // Only a part of the expected reason. The test searches for it, so "not both" matches whatever
    // words stand around it.
    std::string message;
};

class CommandLineRefuses : public testing::TestWithParam<BadLine> {};

// A refusal has two halves: the false return and a reason that fits. A line refused for some other
// reason passes the first check and fails the second, which then prints the reason that was given.
TEST_P(CommandLineRefuses, WithAMessage) {
    RunOptions options;
    std::string problem;
    EXPECT_FALSE(ParseCommandLine(GetParam().args, options, problem));
    EXPECT_NE(problem.find(GetParam().message), std::string::npos) << problem;
}

// Range cases sit right beside the limits: league 6 where 5 is the last, team 151 where 150 is the
// last, and the seven letters of SEVENCH where six are allowed. Other rows pair a valid option
// with a command it does not belong to, so a new command or option usually needs rows of both
// kinds.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineRefuses,
    testing::Values(BadLine{"NoCommand", {}, "no command given"},
                    BadLine{"UnknownCommand", {"play"}, "unknown command \"play\""},
                    BadLine{"UnknownOption", {"auto", "--fast"}, "unknown option --fast"},
                    BadLine{"SeasonWithoutLeague", {"season"}, "season needs --league N"},
                    BadLine{"LeagueOutOfRange", {"season", "--league", "6"}, "league number from 1 to 5"},
                    BadLine{"DaysZero", {"season", "--league", "1", "--days", "0"}, "--days takes"},
                    BadLine{"ExportAndUpdate", {"season", "--league", "1", "--update", "--export", "A"}, "not both"},
                    BadLine{"ExportNameTooLong", {"auto", "--export", "SEVENCH"}, "1 to 6 letters or digits"},
                    BadLine{"ExportNameWithDot", {"auto", "--export", "A.EXP"}, "1 to 6 letters or digits"},
                    BadLine{"SeedNotANumber", {"auto", "--seed", "x1"}, "--seed takes a whole number"},
                    BadLine{"SeedWithoutValue", {"auto", "--seed"}, "--seed needs a value"},
                    BadLine{"AutoWithUpdate", {"auto", "--update"}, "auto takes no --update"},
                    BadLine{"GameWithOneTeam", {"game", "3"}, "game takes two teams: VISITOR HOME"},
                    BadLine{"GameTeamOutOfPool", {"game", "3", "151"}, "from 1 to 150"},
                    BadLine{"GameTeamZero", {"game", "0", "Velmora"}, "team record numbers run from 1 to 150"},
                    BadLine{"GameTeamBlank", {"game", "3", " "}, "a team is a city, an abbreviation or a team record number"},
                    BadLine{"GameWithThreeTeams", {"game", "3", "Velmora", "VEL"}, "game takes two teams"},
                    BadLine{"DaysOutsideSeason", {"game", "1", "2", "--days", "2"}, "--days belongs to season"},
                    BadLine{"LeagueWithGame", {"game", "1", "2", "--league", "1"}, "--league belongs to season, box, archive, new-season and seasons"},
                    BadLine{"BoxWithoutLeague", {"box", "--game", "3"}, "box needs --league N"},
                    BadLine{"BoxWithoutPick", {"box", "--league", "1"}, "box needs one of --game SEQ"},
                    BadLine{"BoxGameAndDay", {"box", "--league", "1", "--game", "3", "--day", "2"}, "not two"},
                    BadLine{"BoxDayAndTeam", {"box", "--league", "1", "--team", "4", "--day", "2"}, "not two"},
                    BadLine{"BoxGameZero", {"box", "--league", "1", "--game", "0"}, "--game takes an archived game's number"},
                    BadLine{"BoxTeamOutOfPool", {"box", "--league", "1", "--team", "151"}, "--team takes a team record number"},
                    BadLine{"BoxTeamEmpty", {"box", "--league", "1", "--team="}, "a city or an abbreviation, not \"\""},
                    BadLine{"BoxDateNotADate", {"box", "--league", "1", "--date", "2026-13-01"}, "--date takes a date as YYYY-MM-DD"},
                    BadLine{"BoxWithSeed", {"box", "--league", "1", "--day", "1", "--seed", "3"}, "--seed belongs to auto"},
                    BadLine{"BoxWithWords", {"box", "--league", "1", "--day", "1", "7"}, "box takes no further words"},
                    BadLine{"DayOutsideBox", {"season", "--league", "1", "--day", "2"}, "--day belongs to box"},
                    BadLine{"ArchiveWithUpdate", {"archive", "--update"}, "--update belongs to season and game"},
                    BadLine{"RepairWithoutLeague", {"archive", "--repair"}, "archive --repair needs --league N"},
                    BadLine{"YesWithoutRepair", {"archive", "--league", "1", "--yes"}, "--yes goes with --repair"},
                    BadLine{"RepairOutsideArchive", {"box", "--league", "1", "--day", "1", "--repair"}, "--repair belongs to archive"},
                    BadLine{"RepairWithAValue", {"archive", "--league", "1", "--repair=yes"}, "--repair takes no value"},
                    BadLine{"NewSeasonWithoutLeague", {"new-season", "--leave-unimported"}, "new-season needs --league N"},
                    BadLine{"NewSeasonWithSeed", {"new-season", "--league", "1", "--seed", "3"}, "--seed belongs to auto"},
                    BadLine{"NewSeasonWithWords", {"new-season", "--league", "1", "now"}, "new-season takes no further words"},
                    BadLine{"LeaveUnimportedWithAValue", {"new-season", "--league", "1", "--leave-unimported=yes"},
                            "--leave-unimported takes no value"},
                    BadLine{"LeaveUnimportedOutsideNewSeason", {"season", "--league", "1", "--leave-unimported"},
                            "--leave-unimported belongs to new-season, not to season"},
                    BadLine{"SeasonsWithUpdate", {"seasons", "--update"}, "--update belongs to season and game, not to seasons"},
                    BadLine{"SeasonsLeagueOutOfRange", {"seasons", "--league", "0"}, "league number from 1 to 5"}),
    [](const testing::TestParamInfo<BadLine>& info) { return info.param.name; });

// The same options object goes through three parses, so the test also shows that one line's values
// do not leak into the next.
TEST(CommandLine, ReadsTheArchiveCommands) {
    RunOptions options;
    std::string problem;
    ASSERT_TRUE(ParseCommandLine({"--date=2026-05-01", "box", "--league", "3"}, options, problem)) << problem;
    EXPECT_EQ(options.mode, RunMode::box);
    EXPECT_EQ(options.league, 3);
    EXPECT_EQ(options.archiveDate, "2026-05-01");
    // A box is chosen by one pick, so reading --date has to leave the other three unset.
    EXPECT_FALSE(options.archivedGame || options.seasonDay || options.team);
    ASSERT_TRUE(ParseCommandLine({"archive"}, options, problem)) << problem;
    EXPECT_EQ(options.mode, RunMode::archive);
    // The parse before this one set league to 3. Getting 0 here means ParseCommandLine starts from
    // fresh options, and that archive without --league is accepted with 0 for no league named.
    EXPECT_EQ(options.league, 0);
    // --yes stands before the --repair it depends on, so that rule can only be judged once the
    // whole line has been read.
    ASSERT_TRUE(ParseCommandLine({"archive", "--yes", "--league", "2", "--repair"}, options, problem)) << problem;
    EXPECT_TRUE(options.repair && options.yes);
    EXPECT_EQ(options.league, 2);
}

TEST(CommandLine, ReadsTheSeasonRollOverCommands) {
    RunOptions options;
    std::string problem;
    ASSERT_TRUE(ParseCommandLine({"new-season", "--league", "2"}, options, problem)) << problem;
    EXPECT_EQ(options.mode, RunMode::newSeason);
    EXPECT_EQ(options.league, 2);
    // Checked before the flag is ever given, to pin its default: a roll-over leaves games
    // unimported only when told to.
    EXPECT_FALSE(options.leaveUnimported);
    ASSERT_TRUE(ParseCommandLine({"--leave-unimported", "new-season", "--league=1"}, options, problem)) << problem;
    EXPECT_TRUE(options.leaveUnimported);
    EXPECT_EQ(options.league, 1);
    ASSERT_TRUE(ParseCommandLine({"seasons"}, options, problem)) << problem;
    EXPECT_EQ(options.mode, RunMode::seasons);
    // Back to 0 after the league 1 of the line before: for seasons the league is optional, unlike
    // for new-season.
    EXPECT_EQ(options.league, 0);
    ASSERT_TRUE(ParseCommandLine({"seasons", "--league", "4"}, options, problem)) << problem;
    EXPECT_EQ(options.league, 4);
}

// A word of digits is a team record number; any other word is a name for the data path to
// look up (what it finds is tested with the league files, in playgames_season_test).
TEST(CommandLine, TakesATeamAsARecordNumberOrAName) {
    struct Case {
        std::vector<std::string> args;
        // Exactly one half of each expected value is filled: record 0 goes with a name, and an
        // empty name goes with a record number.
        TeamArgument visitor, home;
    };
    // Leading zeros do not matter, so "007" is record 7, while the one letter in "3B" makes the
    // whole word a name. Names keep their case and are not looked up here: "vel" stays lower case
    // and "Atlantis" is accepted.
    const std::vector<Case> cases{
        {{"game", "3", "150"}, {3, ""}, {150, ""}},
        {{"game", "Orrin Point", "vel"}, {0, "Orrin Point"}, {0, "vel"}},
        {{"game", "007", "Atlantis"}, {7, ""}, {0, "Atlantis"}},
        {{"game", "3B", "12"}, {0, "3B"}, {12, ""}},
    };
    for (const Case& c : cases) {
        // The loop runs inside one test, so this trace tells which pair of teams a failure belongs
        // to.
        SCOPED_TRACE(c.args[1] + " " + c.args[2]);
        RunOptions options;
        std::string problem;
        ASSERT_TRUE(ParseCommandLine(c.args, options, problem)) << problem;
        EXPECT_EQ(options.visitor.record, c.visitor.record);
        EXPECT_EQ(options.visitor.name, c.visitor.name);
        EXPECT_EQ(options.home.record, c.home.record);
        EXPECT_EQ(options.home.name, c.home.name);
    }
    RunOptions options;
    std::string problem;
    ASSERT_TRUE(ParseCommandLine({"box", "--league", "1", "--team", "Kestrel Bay"}, options, problem)) << problem;
    // This has to be an ASSERT: the next lines dereference options.team, which must not happen
    // while it is unset.
    ASSERT_TRUE(options.team);
    EXPECT_EQ(options.team->record, 0);
    EXPECT_EQ(options.team->name, "Kestrel Bay");
    ASSERT_TRUE(ParseCommandLine({"box", "--league", "1", "--team=4"}, options, problem)) << problem;
    ASSERT_TRUE(options.team);
    EXPECT_EQ(options.team->record, 4);
    // The name from the parse before, "Kestrel Bay", must be gone, or the team would carry both a
    // number and a name.
    EXPECT_EQ(options.team->name, "");
}

TEST(CommandLine, HelpAndVersionNeedNoCommand) {
    RunOptions options;
    std::string problem;
    ASSERT_TRUE(ParseCommandLine({"--version"}, options, problem)) << problem;
    EXPECT_EQ(options.mode, RunMode::version);
    // With one team this game line would be refused, as GameWithOneTeam shows; --help wins over
    // that error, even at the end of the line.
    ASSERT_TRUE(ParseCommandLine({"game", "1", "--help"}, options, problem)) << problem;
    EXPECT_EQ(options.mode, RunMode::help);
}

TEST(CommandLine, TakesOptionsInAnyOrderAndWithEquals) {
    RunOptions options;
    std::string problem;
    // Mixes both spellings, --days=3 and --league 2, and puts an option before the command word,
    // so the parser cannot take the first word for the command.
    ASSERT_TRUE(ParseCommandLine({"--days=3", "season", "--export", "demo", "--league", "2", "--seed=42"}, options, problem))
        << problem;
    EXPECT_EQ(options.mode, RunMode::season);
    EXPECT_EQ(options.league, 2);
    EXPECT_EQ(options.days, 3);
    // Export names are turned to upper case, unlike team names, which are kept as typed.
    EXPECT_EQ(options.exportName, "DEMO");
    EXPECT_EQ(options.seed, 42u);
}

#ifdef HXL_PLAYGAMES_BINARY
// What one run of the program left behind. It exists only in builds that define
// HXL_PLAYGAMES_BINARY, like the tests below that use it.
struct Ran {
    // Stays -1 unless the program exited by itself, so it cannot be mistaken for an exit status,
    // which runs from 0 to 255.
    int status = -1;
    std::string out, err;
};

// The real program in an empty folder (no CONFIG.HXL there).
Ran RunBinary(const std::string& args) {
    TempDir dir;
    const std::string outFile = (dir.path / "out.txt").string(), errFile = (dir.path / "err.txt").string();
    // The cd makes the empty folder the program's working folder, so a relative path in
    // HXL_PLAYGAMES_BINARY would be looked up from there. The macro must be a string literal,
    // since it is joined to its neighbours at compile time. args stays unquoted so that the shell
    // splits it into words.
    std::string command = "cd '" + dir.path.string() + "' && '" HXL_PLAYGAMES_BINARY "' " + args + " >'" + outFile +
                          "' 2>'" + errFile + "'";
    int raw = std::system(command.c_str());
    Ran ran;
    // std::system returns a wait status, not the exit number: WEXITSTATUS takes the number out and
    // means something only after WIFEXITED. A run ended by a signal gives -1.
    ran.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    ran.out = ReadFileText(outFile);
    ran.err = ReadFileText(errFile);
    return ran;
}

TEST(PlaygamesBinary, HelpGoesToStandardOutput) {
    Ran ran = RunBinary("--help");
    EXPECT_EQ(ran.status, 0);
    // rfind with start position 0 can match only at the very beginning, so this asks whether the
    // text starts with the usage line.
    EXPECT_EQ(ran.out.rfind("usage: playgames", 0), 0u) << ran.out;
    EXPECT_EQ(ran.err, "");
}

TEST(PlaygamesBinary, VersionGoesToStandardOutput) {
    Ran ran = RunBinary("--version");
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.out, VersionLine("playgames") + "\n");
    EXPECT_EQ(ran.err, "");
}

TEST(PlaygamesBinary, ABadCommandLineExits64WithItsReasonOnStandardError) {
    Ran ran = RunBinary("season --league 9");
    // 64 is kept for lines the parser refuses; a run that starts and then fails ends with 1, as
    // the last test here shows.
    EXPECT_EQ(ran.status, 64);
    EXPECT_EQ(ran.out, "");
    EXPECT_NE(ran.err.find("playgames: --league takes a league number from 1 to 5"), std::string::npos) << ran.err;
    EXPECT_NE(ran.err.find("Try 'playgames --help'."), std::string::npos);
}

TEST(PlaygamesBinary, ABoxWithTwoPicksExits64) {
    Ran ran = RunBinary("box --league 1 --game 3 --team 2");
    EXPECT_EQ(ran.status, 64);
    EXPECT_EQ(ran.out, "");
    EXPECT_NE(ran.err.find("playgames: box takes one of --game, --day, --date and --team, not two"), std::string::npos)
        << ran.err;
}

TEST(PlaygamesBinary, AFolderWithoutTheOrganizerExits1) {
    // The line itself is valid, so the failure comes from the missing CONFIG.HXL and the status is
    // 1 instead of 64.
    Ran ran = RunBinary("season --league 1 --seed 1");
    EXPECT_EQ(ran.status, 1);
    EXPECT_NE(ran.err.find("no CONFIG.HXL here"), std::string::npos) << ran.err;
}
#endif

}  // namespace
