// A game is applied whole or not at all: a write that fails part-way through a game takes back
// what the game had written, and the report names the export file, the game and the outcome.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "import/import_menu.h"
#include "platform/program_end.h"
#include "tests/import_test_support.h"

namespace {

using namespace importtest;

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

struct ImportRun {
    ShellFixture f;
    DataBytes before;
    DataBytes afterFirstGame;

    explicit ImportRun(int games) {
        BuildTwoTeams(f);
        std::vector<GameExportRecord> list{Game(2, 1, 98, 100), Game(1, 2, 110, 90)};
        list.resize(static_cast<std::size_t>(games));
        WriteFileText(f.DataDir() / "GAMES.EXP", ExportText(list));
        before = ReadDataBytes(f);
        afterFirstGame = before;
        ApplyGame(afterFirstGame, list[0]);
        f.Choose(2);
        f.TypeLine("GAMES");
        for (int g = 0; g < games; ++g) f.Choose(1);
        f.Choose(4);
    }

    // The report the program ends with; empty when it did not end.
    std::string Report() {
        try {
            RunImportMenu(f.app);
        } catch (const ProgramEnd& end) {
            return Joined(end.report);
        }
        return {};
    }
};

TEST(ImportWholeGame, AFullDiskAtAPlayerTakesTheTeamsBack) {
    ImportRun run(1);
    FileFaults diskFull{FileStep::write, 3};   // the teams are written, then the first player fails
    run.f.files.faults = &diskFull;
    std::string report = run.Report();

    EXPECT_EQ(ReadDataBytes(run.f), run.before);
    EXPECT_NE(report.find("Error 61: Disk full"), std::string::npos) << report;
    EXPECT_NE(report.find("file: C:\\DATA\\PLAYERS.DAT"), std::string::npos) << report;
    EXPECT_NE(report.find("game 1 of C:\\DATA\\GAMES.EXP was not applied"), std::string::npos) << report;
}

TEST(ImportWholeGame, AShortWriteLeavesNoTornTeamRecord) {
    ImportRun run(1);
    FileFaults torn{FileStep::write, 2, false, true};   // half of the home team, then a full disk
    run.f.files.faults = &torn;
    std::string report = run.Report();

    EXPECT_EQ(ReadDataBytes(run.f), run.before);
    EXPECT_NE(report.find("file: C:\\DATA\\TEAM.DAT"), std::string::npos) << report;
    EXPECT_NE(report.find("was not applied"), std::string::npos) << report;
}

TEST(ImportWholeGame, TheGamesBeforeTheFailedOneStayApplied) {
    ImportRun run(2);
    FileFaults diskFull{FileStep::write, 10 + 4};   // game 1 writes 2 teams and 8 players
    run.f.files.faults = &diskFull;
    std::string report = run.Report();

    EXPECT_EQ(ReadDataBytes(run.f), run.afterFirstGame);
    EXPECT_NE(report.find("game 2 of C:\\DATA\\GAMES.EXP was not applied"), std::string::npos) << report;
}

TEST(ImportWholeGame, AWriteBackThatFailsNamesTheRecordsThatHoldTheGame) {
    ImportRun run(1);
    FileFaults staysFull{FileStep::write, 2, true};   // the visitor is written, then nothing more
    run.f.files.faults = &staysFull;
    std::string report = run.Report();

    EXPECT_NE(report.find("game 1 of C:\\DATA\\GAMES.EXP is partly applied"), std::string::npos) << report;
    EXPECT_NE(report.find("    C:\\DATA\\TEAM.DAT record 2 (No space left on device)"), std::string::npos) << report;
    EXPECT_EQ(report.find("PLAYERS.DAT record"), std::string::npos) << report;
    DataBytes now = ReadDataBytes(run.f);
    EXPECT_EQ(now.players, run.before.players);
    EXPECT_NE(now.team, run.before.team);
}

// A real file-size limit, as `ulimit -f` sets it, in a child process that ignores SIGXFSZ as
// the organizer does: the write the limit stops fails like one on a full disk and is undone.
TEST(ImportWholeGame, AFileSizeLimitIsAFailedWriteThatIsTakenBack) {
    ImportRun run(1);
    // Player records are 194 bytes: record 5 ends at 970, record 6 crosses the limit.
    constexpr rlim_t limit = 1000;
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit fileSize{limit, limit};
        setrlimit(RLIMIT_FSIZE, &fileSize);
        std::string report = run.Report();
        ssize_t put = write(pipeFds[1], report.data(), report.size());
        _exit(put == static_cast<ssize_t>(report.size()) && !report.empty() ? 0 : 1);
    }
    close(pipeFds[1]);
    std::string report;
    char buffer[512];
    for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child was killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    EXPECT_EQ(ReadDataBytes(run.f), run.before);
    EXPECT_NE(report.find("Error 61: Disk full"), std::string::npos) << report;
    EXPECT_NE(report.find("file: C:\\DATA\\PLAYERS.DAT"), std::string::npos) << report;
    EXPECT_NE(report.find("game 1 of C:\\DATA\\GAMES.EXP was not applied"), std::string::npos) << report;
}

}  // namespace
