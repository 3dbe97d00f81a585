// The real organizer killed dead (SIGKILL, as the out-of-memory killer or a power cut stops it)
// at each step of an imported game's transaction: strace stops it at its Nth sync or where it
// ends the journal. The next start puts the game's journal back before the title screen, says
// so, and the files (the game archive too) are as they were before the game.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e_fixture.h"

namespace fs = std::filesystem;

namespace {

bool StraceAvailable() { return RunCommand("strace -V >/dev/null 2>&1").status == 0; }

struct KillPoint {
    const char* name;
    const char* syscall;
    int when;
    bool teamsWritten;   // TEAM.DAT holds the game's new bytes when the kill comes
};

class KilledImport : public OrganizerRun, public testing::WithParamInterface<KillPoint> {};

TEST_P(KilledImport, LeavesAGameThatTheNextStartPutsBack) {
    if (!StraceAvailable()) GTEST_SKIP() << "strace is not installed";
    InstallDemoSeason(dataDir);
    WriteFile(dataDir / "GAME1.EXP", OneGameExport());
    const std::string team = ReadFile(dataDir / "TEAM.DAT"), players = ReadFile(dataDir / "PLAYERS.DAT");
    const fs::path archive = dataDir / "ARCHIVE" / "LEAGUE1.ARC";
    const std::string archived = ReadFile(archive);
    ASSERT_FALSE(archived.empty()) << "the demo season comes with the games of its first days";

    const KillPoint& point = GetParam();
    WriteFile(dir / "killed.sh", "#!/bin/sh\nexec strace -f -o /dev/null -e trace=" + std::string(point.syscall) +
                                     " -e inject=" + point.syscall + ":signal=KILL:when=" + std::to_string(point.when) + " " +
                                     ShellQuote((fs::path(HXL_BINARY_DIR) / "organizer").string()) + "\n");
    ::chmod((dir / "killed.sh").c_str(), 0755);
    {
        SessionOptions options = Options();
        options.command = "sh run.sh ./killed.sh";
        TmuxSession session;
        ASSERT_TRUE(StartSession(session, options));
        UpdateFirstGameOf(session, "game1");
        // Nothing can give a killed program's terminal back: only its end is waited for.
        ASSERT_TRUE(WaitForText(session, "organizer ended with status 137")) << ScreenDump(session);
    }
    ASSERT_EQ(ReadFile(dataDir / "HOOPLEX.JNL").substr(0, 8), "HXLJNL01") << "killed before its game began";
    EXPECT_EQ(ReadFile(dataDir / "TEAM.DAT") != team, point.teamsWritten);

    TmuxSession next;
    ASSERT_TRUE(StartSession(next, Options()));
    ASSERT_TRUE(WaitForText(next, "*** NOTICE *** Unfinished Update Put Back")) << ScreenDump(next);
    SendKeys(next, {"Enter"});
    PassTitleScreen(next);
    ExitFromMainMenu(next);
    ExpectEnded(next, 0);
    EXPECT_EQ(ReadFile(dataDir / "TEAM.DAT"), team);
    EXPECT_EQ(ReadFile(dataDir / "PLAYERS.DAT"), players);
    EXPECT_EQ(ReadFile(archive), archived);
    EXPECT_NE(ReadFile(dataDir / "HOOPLEX.JNL").substr(0, 8), "HXLJNL01");   // gone, or ended as a commit leaves it
}

// The journal is synced first, then TEAM.DAT, PLAYERS.DAT and the game archive; ending the
// journal commits. Its write is the game's sixth: the lock file's holder, the journal, the two
// record files and the archive come first.
INSTANTIATE_TEST_SUITE_P(Steps, KilledImport,
                         testing::Values(KillPoint{"AtTheJournalsSync", "fdatasync", 1, false},
                                         KillPoint{"AtTheTeamsSync", "fdatasync", 2, true},
                                         KillPoint{"AtThePlayersSync", "fdatasync", 3, true},
                                         KillPoint{"AtTheArchivesSync", "fdatasync", 4, true},
                                         KillPoint{"AtTheCommit", "pwrite64", 6, true}),
                         [](const testing::TestParamInfo<KillPoint>& info) { return std::string(info.param.name); });

}  // namespace
