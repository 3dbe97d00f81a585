// The real playgames program as a user meets it: stopped dead (SIGKILL, as the out-of-memory
// killer or a power cut stops it) at random moments, run twice at once, run beside a writer that
// holds the data folder, on a disk that fills up and on one that is read-only. No game may be
// lost, counted twice or torn, and every refusal says why and what stands.
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "autoplay/schedule_file.h"
#include "data/team_file.h"
#include "tests/playgames_support.h"

#ifdef HXL_PLAYGAMES_BINARY

namespace {

namespace fs = std::filesystem;
using namespace playtest;

// What a finished run left. `status` stays -1 when a signal ended the program, so it cannot be
// mistaken for an exit status.
struct Ran {
    int status = -1;
    bool killed = false;
    std::string out, err;
};

// A child still to be waited for. Each one goes to Finish once, since waiting for it there
// releases its process id.
struct Started {
    pid_t pid = -1;
    fs::path out, err;
};

// The program in the fixture's start folder, with drive C: its drive.
Started Start(const ShellFixture& f, const std::vector<std::string>& args, const std::string& tag,
              rlim_t fileSizeLimit = RLIM_INFINITY) {
    // The tag names the two output files, so runs that overlap need different tags or they would
    // write over each other's output.
    Started s{-1, f.dir.path / ("out-" + tag + ".txt"), f.dir.path / ("err-" + tag + ".txt")};
    std::vector<std::string> words{HXL_PLAYGAMES_BINARY};
    words.insert(words.end(), args.begin(), args.end());
    const std::string start = f.StartDir().string(), driveC = (f.dir.path / "C").string();
    // Empties the stdio buffers, so the child does not start with a copy of test output not yet
    // written.
    std::fflush(nullptr);
    s.pid = fork();
    if (s.pid == 0) {
        // 120 here and 121 after execv mark a child that never became the program. Both differ
        // from the 0, 1 and 2 that the tests expect, so a broken setup shows itself.
        if (chdir(start.c_str()) != 0) _exit(120);
        setenv("HXL_DRIVE_C", driveC.c_str(), 1);
        // Set in the child only, so the test process keeps its own limit. The limit outlives execv
        // and so holds for the program.
        rlimit limit{fileSizeLimit, fileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
        int out = ::open(s.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open(s.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv failed. _exit leaves at once, without running the test program's
        // own exit handlers in the child.
        _exit(121);
    }
    return s;
}

Ran Finish(const Started& s) {
    int status = 0;
    // The output files are read only after the child has ended, so they are complete.
    waitpid(s.pid, &status, 0);
    Ran ran;
    ran.killed = WIFSIGNALED(status);
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ran.out = ReadFileText(s.out);
    ran.err = ReadFileText(s.err);
    return ran;
}

// Uses one fixed tag, so each call overwrites the output files of the last one. The Ran returned
// already holds their text.
Ran RunBinary(const ShellFixture& f, const std::vector<std::string>& args) { return Finish(Start(f, args, "run")); }

// Each file by its size and a digest of its bytes, so a difference reads as a line.
std::vector<std::string> Files(const ShellFixture& f, const std::vector<std::string>& names) {
    std::vector<std::string> all;
    for (const std::string& name : names) {
        if (!fs::exists(f.DataDir() / name)) {
            // A missing file gets a line of its own, so it equals only another missing file and
            // never an empty one.
            all.push_back(name + " (none)");
            continue;
        }
        std::string bytes = ReadFileText(f.DataDir() / name);
        // std::hash promises equal results only within one run of a program, so these lines are
        // for comparing here and not for keeping as expected values.
        all.push_back(name + " " + std::to_string(bytes.size()) + " " + std::to_string(std::hash<std::string>{}(bytes)));
    }
    return all;
}

void ExpectNothingLeftBehind(const ShellFixture& f) {
    for (const auto& entry : fs::recursive_directory_iterator(f.DataDir())) {
        std::string name = entry.path().filename().string();
        // The journal file itself may remain, as long as it holds no unfinished update. A file
        // with "~HXL" in its name may not remain at all.
        if (name == journalFileName) {
            EXPECT_FALSE(FolderHoldsUpdate(entry.path().parent_path().string() + "/")) << "an update left unfinished";
        }
        EXPECT_EQ(name.find("~HXL"), std::string::npos) << name;
    }
}

// Killed again and again, each time at a random moment of its run, then run to its end: the
// files are those of a run that was never stopped.
using Compare = std::function<void(ShellFixture& killed, ShellFixture& clean)>;

// `prepare` must give both folders the same starting files, because `compare` sets the killed
// folder against the clean one at the end. `args` must be a command that can be given again after
// it was cut short.
void KillAtRandomMoments(const std::vector<std::string>& args, const std::function<void(ShellFixture&)>& prepare,
                         const Compare& compare, int kills) {
    ShellFixture clean, killed;
    prepare(clean);
    prepare(killed);
    const auto began = std::chrono::steady_clock::now();
    // The uninterrupted run serves twice: it makes the files to compare with, and its duration
    // sets the range from which the kill moments are drawn.
    Ran whole = RunBinary(clean, args);
    ASSERT_EQ(whole.status, 0) << whole.err;
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);

    // The fixed seed repeats the same delays each time, though where the program stands at those
    // moments still varies with the machine.
    std::mt19937 random(20261225);
    std::uniform_int_distribution<long> moment(0, took.count());
    int stopped = 0;
    for (int k = 0; k < kills; ++k) {
        Started run = Start(killed, args, "killed");
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(run.pid, SIGKILL);
        // A run may end before its signal comes; it then counts as not stopped. Signalling it is
        // still harmless, because its process id stays taken until Finish waits for it.
        stopped += Finish(run).killed ? 1 : 0;
    }
    // This run has to succeed even if an earlier one already reached the end and left nothing to
    // play.
    Ran rest = RunBinary(killed, args);
    ASSERT_EQ(rest.status, 0) << rest.err;
    // Without at least one real kill the comparison would prove nothing.
    EXPECT_GT(stopped, 0);
    compare(killed, clean);
    ExpectNothingLeftBehind(killed);
}

Compare SameBytes(const std::vector<std::string>& names) {
    // The names are captured by value, because the returned function is called after the argument
    // list is gone.
    return [names](ShellFixture& killed, ShellFixture& clean) { EXPECT_EQ(Files(killed, names), Files(clean, names)); };
}

TEST(PlaygamesKilled, ASeasonKilledAtRandomMomentsEndsAsOneThatWasNot) {
    // Bytes can be compared here because a season that goes on after a kill must play the same
    // games as one run through with the same seed.
    KillAtRandomMoments({"season", "--league", "1", "--update", "--seed", "7"}, InstallDemo,
                        SameBytes({"TEAM.DAT", "PLAYERS.DAT", "RECORDS.HXL", "SEASON1.PLY"}), 12);
}

TEST(PlaygamesKilled, AnExportedSeasonKilledAtRandomMomentsHoldsEachGameOnce) {
    KillAtRandomMoments({"season", "--league", "1", "--seed", "7"}, InstallDemo,
                        SameBytes({"SEASN1.EXP", "RECORDS.HXL", "SEASON1.PLY"}), 12);
}

void DemoWithFifteenGames(ShellFixture& f) {
    InstallDemo(f);
    AutoPlaySchedule schedule;
    ClearSchedule(schedule);
    // Teams 1 to 4 visit teams 5 to 8: game 1 is 2 against 6, game 4 is 1 against 5. Every third
    // game is only exported, five in all, and the other ten are also applied, so all fifteen reach
    // the export file but not all count for the teams.
    for (int g = 1; g <= maxScheduledGames; ++g) {
        ScheduledGame& game = schedule.scheduledGames[static_cast<std::size_t>(++schedule.scheduledGameCount)];
        game.visitorTeamRecord = 1 + (g % 4);
        game.homeTeamRecord = 5 + (g % 4);
        game.statsMode = g % 3 == 0 ? statsExport : statsBoth;
    }
    ASSERT_EQ(SaveSchedule(f.files, DataPath(f.app), schedule), ScheduleSave::saved);
}

float TeamGames(ShellFixture& f, int record);

// Each run numbers its games from 1 (and draws them from its seed so), so a run that goes on
// after a kill plays other scores: what must match is that every game was played once.
TEST(PlaygamesKilled, AutoPlayKilledAtRandomMomentsPlaysEachGameOnce) {
    KillAtRandomMoments({"auto", "--seed", "7"}, DemoWithFifteenGames,
                        [](ShellFixture& killed, ShellFixture& clean) {
                            EXPECT_EQ(Files(killed, {"AUTO.SKD", "AUTO.NMS"}), Files(clean, {"AUTO.SKD", "AUTO.NMS"}));
                            // Fourteen would mean a lost game and sixteen one exported twice. The
                            // team counts below make the same check for the games applied.
                            EXPECT_EQ(ReadExportGames(ReadFileText(killed.DataDir() / "AUTO.EXP")).size(), 15u);
                            for (int team = 1; team <= 8; ++team)
                                EXPECT_EQ(TeamGames(killed, team), TeamGames(clean, team)) << "team " << team;
                        },
                        12);
}

// Two at once: the second waits for the first or is refused naming it; either way the season
// is played once.
TEST(PlaygamesAtOnce, TwoSeasonRunsPlayTheSeasonOnce) {
    ShellFixture clean, both;
    InstallDemo(clean);
    InstallDemo(both);
    const std::vector<std::string> args{"season", "--league", "1", "--update", "--seed", "7"};
    ASSERT_EQ(RunBinary(clean, args).status, 0);
    Started first = Start(both, args, "first"), second = Start(both, args, "second");
    // Both children are already running here, so waiting for the first does not hold back the
    // second. Either may be the one refused.
    for (const Ran& ran : {Finish(first), Finish(second)}) {
        if (ran.status != 0) {
            EXPECT_EQ(ran.status, 1) << ran.err;
            EXPECT_NE(ran.err.find("is being written by playgames (process "), std::string::npos) << ran.err;
        }
    }
    // Plays whatever the two left undone. If the season is already complete, it must still succeed
    // and change nothing, or the files would differ from the clean ones.
    Ran rest = RunBinary(both, args);
    ASSERT_EQ(rest.status, 0) << rest.err;
    const std::vector<std::string> compared{"TEAM.DAT", "PLAYERS.DAT", "RECORDS.HXL", "SEASON1.PLY"};
    EXPECT_EQ(Files(both, compared), Files(clean, compared));
}

float TeamGames(ShellFixture& f, int record) {
    TeamArrays team;
    LoadTeam(f.files, DataPath(f.app), team, record);
    return team.teamValues[teamValue::offenseGames];
}

TEST(PlaygamesAtOnce, ThirtySingleGamesAreEachAppliedOnceOrRefused) {
    ShellFixture f;
    InstallDemo(f);
    const float before = TeamGames(f, 1);
    std::vector<Started> runs;
    for (int k = 0; k < 30; ++k)
        runs.push_back(Start(f, {"game", "1", "2", "--update", "--seed", std::to_string(k)}, std::to_string(k)));
    int applied = 0;
    // Every child is started before the first is waited for, so they truly compete for the folder.
    for (const Started& run : runs) {
        Ran ran = Finish(run);
        if (ran.status == 0) {
            ++applied;
        } else {
            EXPECT_EQ(ran.status, 1) << ran.err;
            EXPECT_NE(ran.err.find("nothing was played"), std::string::npos) << ran.err;
        }
    }
    EXPECT_GT(applied, 0);
    // Each status 0 must stand for exactly one game in the files: if 12 runs report success, both
    // teams have 12 more games. A lost update would leave fewer, and a refused run that still
    // wrote would leave more.
    EXPECT_EQ(TeamGames(f, 1), before + static_cast<float>(applied));
    EXPECT_EQ(TeamGames(f, 2), before + static_cast<float>(applied));
    RecordBook book;
    EXPECT_EQ(ReadRecordBook(f.files, DataPath(f.app), book), RecordBookLoad::loaded);
    ExpectNothingLeftBehind(f);
}

TEST(PlaygamesAtOnce, AWriterThatHoldsTheFolderIsNamedAndNothingIsPlayed) {
    ShellFixture f;
    InstallDemo(f);
    const auto before = DataFolderBytes(f);
    DosFiles holder = f.files;
    // The copy gets a write state of its own, so the hold is taken in the name of "organizer" and
    // apart from the fixture's own files. The test process holds it, which is why the message must
    // give getpid().
    holder.writes = WriteState{};
    holder.writes.program = "organizer";
    ASSERT_FALSE(HoldDataFolder(holder, DataPath(f.app)));
    Ran ran = RunBinary(f, {"game", "1", "2", "--update", "--seed", "1"});
    // Let go before the folder is compared, since `before` was taken while nobody held it.
    LetGoOfDataFolder(holder, DataPath(f.app));
    EXPECT_EQ(ran.status, 1);
    EXPECT_NE(ran.err.find("is being written by organizer (process " + std::to_string(getpid()) + "); nothing was played"),
              std::string::npos)
        << ran.err;
    EXPECT_EQ(DataFolderBytes(f), before);
}

// `ulimit -f 2`, as a user sets it: the limit fails the write like a full disk, instead of
// killing the program half way through the game.
TEST(PlaygamesDisk, AFileSizeLimitIsAFullDiskAndChangesNothing) {
    ShellFixture f;
    InstallDemo(f);
    const auto before = DataFolderBytes(f);
    // RLIMIT_FSIZE counts bytes, hence 2 * 1024 for two blocks of 1024.
    Ran ran = Finish(Start(f, {"game", "1", "2", "--update", "--seed", "1"}, "limited", 2 * 1024));
    // Writing past the limit raises SIGXFSZ, which ends a process by default. The program has to
    // get past the signal and see the failed write, reported as "File too large".
    EXPECT_FALSE(ran.killed) << "killed by a signal";
    EXPECT_EQ(ran.status, 2) << ran.err;
    EXPECT_NE(ran.err.find("Error 61: Disk full"), std::string::npos) << ran.err;
    EXPECT_NE(ran.err.find("File too large"), std::string::npos) << ran.err;
    EXPECT_NE(ran.err.find("not applied: the league files are as they were before it"), std::string::npos) << ran.err;
    EXPECT_EQ(DataFolderBytes(f), before);
    ExpectNothingLeftBehind(f);
}

// A small file system of its own over the data folder, where the machine lets a test mount one.
struct SmallDisk {
    fs::path at;
    bool mounted = false;
    SmallDisk(const fs::path& folder, const std::string& size) : at(folder) {
        fs::path keep = folder.string() + ".kept";
        // The files are moved aside first because a mount would hide them, then copied onto the
        // new file system. If the mount fails, they are copied into a plain folder instead, and
        // `mounted` tells the test to skip.
        fs::rename(folder, keep);
        fs::create_directory(folder);
        mounted = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
        fs::copy(keep, folder, fs::copy_options::recursive);
        fs::remove_all(keep);
    }
    // Takes "ro" or a tmpfs option such as "size=4m". Remounting keeps the files, so a test can
    // change the disk under data already written.
    bool Remount(const std::string& options) {
        return ::mount("tmpfs", at.c_str(), "tmpfs", MS_REMOUNT | (options == "ro" ? MS_RDONLY : 0),
                       options == "ro" ? nullptr : options.c_str()) == 0;
    }
    ~SmallDisk() {
        // MNT_DETACH detaches the folder even if something still has it open. Declare a SmallDisk
        // after its fixture, so that it is destroyed first and the mount is gone before the
        // fixture is.
        if (mounted) ::umount2(at.c_str(), MNT_DETACH);
    }
};

TEST(PlaygamesDisk, AFullDiskStopsTheSeasonAtAWholeDayAndTheNextRunGoesOn) {
    ShellFixture clean, full;
    InstallDemo(clean);
    InstallDemo(full);
    const std::vector<std::string> args{"season", "--league", "1", "--days", "30", "--seed", "5"};
    ASSERT_EQ(RunBinary(clean, args).status, 0);
    // The demo files must fit in this size, while the export of thirty days must not; the ASSERT
    // below fails if the disk never fills.
    SmallDisk disk(full.DataDir(), "96k");
    if (!disk.mounted) GTEST_SKIP() << "this machine lets no test mount a file system";
    Ran stopped = RunBinary(full, args);
    ASSERT_NE(stopped.status, 0) << "the disk never filled";
    EXPECT_NE(stopped.err.find("Disk full"), std::string::npos) << stopped.err;
    EXPECT_NE(stopped.err.find("No space left on device"), std::string::npos) << stopped.err;
    EXPECT_NE(stopped.err.find("not applied: the league files are as they were before it"), std::string::npos) << stopped.err;
    ExpectNothingLeftBehind(full);
    ASSERT_TRUE(disk.Remount("size=4m"));
    Ran rest = RunBinary(full, {"season", "--league", "1", "--days", "30"});
    ASSERT_EQ(rest.status, 0) << rest.err;
    // Days played before the disk filled and after make the thirty days of the clean run.
    Ran more = RunBinary(clean, {"season", "--league", "1", "--days", "30"});
    ASSERT_EQ(more.status, 0) << more.err;
    std::string cleanExport = ReadFileText(clean.DataDir() / "SEASN1.EXP");
    std::string fullExport = ReadFileText(full.DataDir() / "SEASN1.EXP");
    // The clean folder was asked for thirty days twice, the full one for thirty after a run cut
    // short, so its export may be shorter. If the disk filled after 10 days, it holds 40 days
    // against 60, and those 40 must be the same games in the same order.
    ASSERT_LE(fullExport.size(), cleanExport.size());
    EXPECT_EQ(cleanExport.substr(0, fullExport.size()), fullExport);
    // The check takes four games as a day, so any remainder means that part of a day was written.
    EXPECT_EQ(ReadExportGames(fullExport).size() % 4, 0u) << "a day was cut in two";
}

TEST(PlaygamesDisk, AReadOnlyDataFolderChangesNothingAndSaysSo) {
    ShellFixture f;
    InstallDemo(f);
    SmallDisk disk(f.DataDir(), "4m");
    // The folder is made read-only only after the files are copied in. Remount is not tried when
    // the first mount failed.
    if (!disk.mounted || !disk.Remount("ro")) GTEST_SKIP() << "this machine lets no test mount a file system";
    const auto before = DataFolderBytes(f);
    Ran ran = RunBinary(f, {"game", "1", "2", "--update", "--seed", "1"});
    EXPECT_NE(ran.status, 0);
    EXPECT_NE(ran.err.find("Error 70: Permission denied"), std::string::npos) << ran.err;
    EXPECT_NE(ran.err.find("Read-only file system"), std::string::npos) << ran.err;
    EXPECT_NE(ran.err.find("not applied: the league files are as they were before it"), std::string::npos) << ran.err;
    // The message must not speak of a game partly applied, as no write can have succeeded here.
    EXPECT_EQ(ran.err.find("partly"), std::string::npos) << ran.err;
    EXPECT_EQ(DataFolderBytes(f), before);
}

}  // namespace

#endif
