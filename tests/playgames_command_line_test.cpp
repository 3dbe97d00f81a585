#include "playgames/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "tests/test_support.h"

namespace {

struct BadLine {
    std::string name;
    std::vector<std::string> args;
    std::string message;
};

class CommandLineRefuses : public testing::TestWithParam<BadLine> {};

TEST_P(CommandLineRefuses, WithAMessage) {
    RunOptions options;
    std::string problem;
    EXPECT_FALSE(ParseCommandLine(GetParam().args, options, problem));
    EXPECT_NE(problem.find(GetParam().message), std::string::npos) << problem;
}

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
                    BadLine{"GameWithOneTeam", {"game", "3"}, "two team record numbers"},
                    BadLine{"GameTeamOutOfPool", {"game", "3", "151"}, "from 1 to 150"},
                    BadLine{"DaysOutsideSeason", {"game", "1", "2", "--days", "2"}, "belong to season"}),
    [](const testing::TestParamInfo<BadLine>& info) { return info.param.name; });

TEST(CommandLine, TakesOptionsInAnyOrderAndWithEquals) {
    RunOptions options;
    std::string problem;
    ASSERT_TRUE(ParseCommandLine({"--days=3", "season", "--export", "demo", "--league", "2", "--seed=42"}, options, problem))
        << problem;
    EXPECT_EQ(options.mode, RunMode::season);
    EXPECT_EQ(options.league, 2);
    EXPECT_EQ(options.days, 3);
    EXPECT_EQ(options.exportName, "DEMO");
    EXPECT_EQ(options.seed, 42u);
}

#ifdef HXL_PLAYGAMES_BINARY
struct Ran {
    int status = -1;
    std::string out, err;
};

// The real program in an empty folder (no CONFIG.HXL there).
Ran RunBinary(const std::string& args) {
    TempDir dir;
    const std::string outFile = (dir.path / "out.txt").string(), errFile = (dir.path / "err.txt").string();
    std::string command = "cd '" + dir.path.string() + "' && '" HXL_PLAYGAMES_BINARY "' " + args + " >'" + outFile +
                          "' 2>'" + errFile + "'";
    int raw = std::system(command.c_str());
    Ran ran;
    ran.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    ran.out = ReadFileText(outFile);
    ran.err = ReadFileText(errFile);
    return ran;
}

TEST(PlaygamesBinary, HelpGoesToStandardOutput) {
    Ran ran = RunBinary("--help");
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.out.rfind("usage: playgames", 0), 0u) << ran.out;
    EXPECT_EQ(ran.err, "");
}

TEST(PlaygamesBinary, ABadCommandLineExits64WithItsReasonOnStandardError) {
    Ran ran = RunBinary("season --league 9");
    EXPECT_EQ(ran.status, 64);
    EXPECT_EQ(ran.out, "");
    EXPECT_NE(ran.err.find("playgames: --league takes a league number from 1 to 5"), std::string::npos) << ran.err;
    EXPECT_NE(ran.err.find("Try 'playgames --help'."), std::string::npos);
}

TEST(PlaygamesBinary, AFolderWithoutTheOrganizerExits1) {
    Ran ran = RunBinary("season --league 1 --seed 1");
    EXPECT_EQ(ran.status, 1);
    EXPECT_NE(ran.err.find("no CONFIG.HXL here"), std::string::npos) << ran.err;
}
#endif

}  // namespace
