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
    int writesOfOneGame = 0;
    {
        ImportRun one(1);
        FileFaults counting{FileStep::write, 1000000};
        one.f.files.faults = &counting;
        one.Report();
        writesOfOneGame = counting.seen;
    }
    ImportRun run(2);
    FileFaults diskFull{FileStep::write, writesOfOneGame + 2};   // the second game's first file
    run.f.files.faults = &diskFull;
    std::string report = run.Report();

    EXPECT_EQ(ReadDataBytes(run.f), run.afterFirstGame);
    EXPECT_NE(report.find("game 2 of C:\\DATA\\GAMES.EXP was not applied"), std::string::npos) << report;
}

// A disk that stays full once the game's writes have begun cannot take the old bytes back
// either: the journal keeps them, and the next start of a program puts them back.
TEST(ImportWholeGame, WhatCannotBePutBackAtOnceIsPutBackByTheNextStart) {
    ImportRun run(1);
    FileFaults staysFull{FileStep::write, 2, true};   // the journal is written, then nothing more
    run.f.files.faults = &staysFull;
    std::string report = run.Report();
    run.f.files.faults = nullptr;

    EXPECT_NE(report.find("HOOPLEX.JNL keeps the old bytes"), std::string::npos) << report;
    EXPECT_NE(report.find("game 1 of C:\\DATA\\GAMES.EXP is not applied once the next start"), std::string::npos) << report;
    DosFiles next = run.f.files;
    next.writes = WriteState{};
    std::vector<std::string> notices = RecoverDataFolder(next, "C:\\DATA\\");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("TEAM.DAT, PLAYERS.DAT, LEAGUE1.ARC are as they were before it"), std::string::npos) << notices[0];
    EXPECT_EQ(ReadDataBytes(run.f), run.before);
    EXPECT_TRUE(NoJournalToPutBack(run.f.DataDir()));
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
    EXPECT_NE(report.find("File too large"), std::string::npos) << report;
    EXPECT_NE(report.find("game 1 of C:\\DATA\\GAMES.EXP was not applied"), std::string::npos) << report;
}

}  // namespace
