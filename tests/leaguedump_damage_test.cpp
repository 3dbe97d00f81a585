/*
 * Checks how the leaguedump command refuses work: damaged data files, output aimed at the data
 * folder, wrong arguments, and a data folder that a writer has left unfinished or still holds. The
 * tests that need a league build a small one on disk, spoil or hold it, run the command in the
 * fixture's folder, and compare exit status and messages. Where a dump must be refused, they also
 * check that no output appears or that the data folder is unchanged, so a snapshot is taken after
 * the damage and before the run.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/codec.h"
#include "platform/dos_files.h"
#include "platform/version.h"
#include "tests/leaguedump_support.h"
#include "tests/league_builder.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

// EAST: Phila (players 1, 2), Boston (3, 4); WEST: Denver (5).
void BuildSmallLeague(ShellFixture& f) {
    // The damage cases rely on these numbers: divisions 1 and 2, teams 1 to 3, players 1 to 5, all
    // listed by league record 1.
    BuildOrganization(f, {LeagueSpec{"PRO", {DivisionSpec{"EAST", {{"Phila", 2}, {"Boston", 2}}},
                                             DivisionSpec{"WEST", {{"Denver", 1}}}}}});
}

// Puts a 16-bit number into a record of a data file.
void Poke(ShellFixture& f, const std::string& file, std::size_t recordSize, int record, std::size_t offset, int value) {
    std::vector<std::uint8_t> bytes = ReadBytes(f.DataDir() / file);
    // Records count from 1 and offsets from 0. Record 2 of the 75-byte DIVISON.DAT at offset 15
    // gives 75 + 15 = 90, so bytes 90 and 91 change.
    std::size_t at = static_cast<std::size_t>(record - 1) * recordSize + offset;
    // A file that ends before the spot is lengthened with zeros, so the write stays inside the
    // buffer.
    if (bytes.size() < at + 2) bytes.resize(at + 2, 0);
    PutInt16(bytes, at, static_cast<std::int16_t>(value));
    WriteBytes(f.DataDir() / file, bytes);
}

// Offset of a team value within its 183-byte record: the values count from 1, take two bytes each
// and start at byte 27. Value 78 lies at 27 + 154 = 181, the last two bytes; value 18, roster slot
// 2, lies at 61.
std::size_t TeamValueAt(int index) { return 27 + 2 * static_cast<std::size_t>(index - 1); }

struct DamageCase {
    std::string name;
    std::function<void(ShellFixture&)> damage;
    // The whole error text after "leaguedump: ", compared exactly, so rewording a message in the
    // command means changing it here too.
    std::string message;
};

class DamagedFiles : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFiles, AreRefusedByFileAndRecordAndNothingIsWritten) {
    ShellFixture f;
    BuildSmallLeague(f);
    GetParam().damage(f);
    std::map<std::string, std::string> before = FolderContents(f.DataDir());
    DumpRun run = RunDump({"--csv", "out/csv", "--sqlite", "out/league.db", "C:\\DATA\\"}, f.dir.path);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "leaguedump: " + GetParam().message + "\n");
    // Both outputs would go under "out", so the missing folder shows that the refusal came before
    // either was begun.
    EXPECT_FALSE(fs::exists(f.dir.path / "out"));
    EXPECT_EQ(FolderContents(f.DataDir()), before);
}

// Each case breaks one thing, so that the check it names is the one that answers. For
// TeamInTwoDivisions, WEST's first team slot gets 1 in place of 3, and Phila is already in EAST;
// for PlayerOnTwoRosters, Boston's first slot gets player 1 in place of 3. The case names become
// part of the test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFiles,
    testing::Values(
        DamageCase{"LeagueWithTooManyDivisions", [](ShellFixture& f) { Poke(f, "LEAGUE.DAT", 94, 1, 11, 9); },
                   "LEAGUE.DAT record 1: divisionCount 9 is outside 0 to 6"},
        DamageCase{"LeagueTeamOutsideThePool", [](ShellFixture& f) { Poke(f, "LEAGUE.DAT", 94, 1, 36, 400); },
                   "LEAGUE.DAT record 1: teamRecord 2 is 400, outside 1 to 150"},
        DamageCase{"LeagueDivisionOutsideThePool", [](ShellFixture& f) { Poke(f, "LEAGUE.DAT", 94, 1, 17, 0); },
                   "LEAGUE.DAT record 1: divisionRecord 2 is 0, outside 1 to 30"},
        DamageCase{"DivisionWithThirteenTeams", [](ShellFixture& f) { Poke(f, "DIVISON.DAT", 75, 1, 13, 13); },
                   "DIVISON.DAT record 1: teamCount 13 is outside 0 to 12"},
        DamageCase{"DivisionNotInUse", [](ShellFixture& f) { Poke(f, "DIVISON.DAT", 75, 2, 0, 0); },
                   "DIVISON.DAT record 2: not in use, but LEAGUE.DAT record 1 lists it"},
        DamageCase{"TeamInTwoDivisions", [](ShellFixture& f) { Poke(f, "DIVISON.DAT", 75, 2, 15, 1); },
                   "DIVISON.DAT record 2: TEAM.DAT record 1 is in DIVISON.DAT record 1 too"},
        DamageCase{"TeamNotInUse", [](ShellFixture& f) { Poke(f, "TEAM.DAT", 183, 2, TeamValueAt(78), 0); },
                   "TEAM.DAT record 2: not in use, but LEAGUE.DAT record 1 lists it"},
        DamageCase{"RosterBeyondThePlayerCount",
                   [](ShellFixture& f) { Poke(f, "TEAM.DAT", 183, 1, TeamValueAt(16 + 2), 99); },
                   "TEAM.DAT record 1: roster slot 2 names player 99, outside 1 to 5 (PARAM.HXL)"},
        DamageCase{"PlayerOnTwoRosters", [](ShellFixture& f) { Poke(f, "TEAM.DAT", 183, 2, TeamValueAt(16 + 1), 1); },
                   "TEAM.DAT record 2: roster slot 1 names player 1, who is on TEAM.DAT record 1 too"},
        DamageCase{"NoParameterFile", [](ShellFixture& f) { fs::remove(f.DataDir() / "PARAM.HXL"); },
                   "PARAM.HXL: not found in C:\\DATA\\ (not a data path)"},
        DamageCase{"NegativePlayerCount", [](ShellFixture& f) { f.WriteParam(-3); },
                   "PARAM.HXL: the player count is not a number from 0 to 32767"},
        DamageCase{"NoLeagueFile", [](ShellFixture& f) { fs::remove(f.DataDir() / "LEAGUE.DAT"); },
                   "LEAGUE.DAT: not found in C:\\DATA\\"},
        DamageCase{"BrokenRecordBook", [](ShellFixture& f) { WriteFileText(f.DataDir() / "RECORDS.HXL", "1,2\r\n"); },
                   "RECORDS.HXL: not a record book the game module writes"}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST(LeagueDumpCommand, WritesNothingIntoTheDataFolder) {
    ShellFixture f;
    BuildSmallLeague(f);
    std::map<std::string, std::string> before = FolderContents(f.DataDir());
    // Seen from the fixture's folder, C/DATA is the same folder as C:\DATA\, so the command has to
    // notice the match through two different spellings.
    DumpRun csv = RunDump({"--csv", "C/DATA", "C:\\DATA\\"}, f.dir.path);
    EXPECT_EQ(csv.status, 1);
    EXPECT_EQ(csv.err, "leaguedump: the CSV folder is the data folder; leaguedump writes nothing there\n");
    DumpRun sqlite = RunDump({"--sqlite", "C/DATA/league.db", "C:\\DATA\\"}, f.dir.path);
    EXPECT_EQ(sqlite.status, 1);
    EXPECT_EQ(FolderContents(f.DataDir()), before);
}

TEST(LeagueDumpCommand, TakesAHostFolderOrADosPathWithoutItsBackslash) {
    ShellFixture f;
    BuildSmallLeague(f);
    for (const std::string& path : {f.DataDir().string(), std::string("C/DATA"), std::string("C:\\DATA")}) {
        // The last round's output is removed first, so that the three teams counted below can only
        // come from this path's run.
        fs::remove_all(f.dir.path / "out");
        DumpRun run = RunDump({"--csv", "out", path}, f.dir.path);
        ASSERT_EQ(run.status, 0) << path << ": " << run.err;
        EXPECT_EQ(ReadCsvTable(f.dir.path / "out" / "teams.csv").rows.size(), 3u) << path;
    }
}

struct CallCase {
    std::string name;
    std::vector<std::string> args;
    int status;
    std::string message;
};

class LeagueDumpCalls : public testing::TestWithParam<CallCase> {};

TEST_P(LeagueDumpCalls, AnswerWithTheirStatus) {
    TempDir dir;
    DumpRun run = RunDump(GetParam().args, dir.path);
    EXPECT_EQ(run.status, GetParam().status);
    // The message may be on either stream, so both are searched; the checks after this one settle
    // which, as a failed call must print nothing to standard output and a successful one nothing
    // to standard error.
    EXPECT_NE((run.err + run.out).find(GetParam().message), std::string::npos) << run.err << run.out;
    if (GetParam().status != 0) {
        EXPECT_EQ(run.out, "");
    } else {
        EXPECT_EQ(run.err, "");
    }
}

// Calls with wrong arguments end with 64, while a well-formed call whose data folder is missing
// ends with 1.
INSTANTIATE_TEST_SUITE_P(
    Calls, LeagueDumpCalls,
    testing::Values(CallCase{"Help", {"--help"}, 0,
                             "Usage: leaguedump [--csv DIR] [--sqlite FILE] [--league N --season K] DATAPATH"},
                    CallCase{"Version", {"--version"}, 0, VersionLine("leaguedump") + "\n"},
                    CallCase{"NoDataPath", {"--csv", "out"}, 64, "leaguedump: no data path"},
                    CallCase{"NothingToWrite", {"C:\\DATA\\"}, 64, "nothing to write"},
                    CallCase{"UnknownOption", {"--xml", "out", "C:\\"}, 64, "unknown option \"--xml\""},
                    CallCase{"MissingValue", {"C:\\", "--csv"}, 64, "--csv needs a value"},
                    CallCase{"MissingFolder", {"--csv", "out", "no/such/folder"}, 1, "no folder for the data path \"no/such/folder\""}),
    [](const testing::TestParamInfo<CallCase>& info) { return info.param.name; });

}  // namespace

namespace {

// A league half written is never dumped: one a program stopped in the middle of, or one that a
// writer is at work on (after a short wait for it).
TEST(DumpBesideWriters, AnUnfinishedUpdateIsNamedAndNothingIsWritten) {
    ShellFixture f;
    BuildSmallLeague(f);
    WriteFileText(f.DataDir() / "HOOPLEX.JNL", "HXLJNL01 of a program that was killed");
    std::map<std::string, std::string> before = FolderContents(f.DataDir());
    DumpRun run = RunDump({"--csv", "out/csv", "C:\\DATA\\"}, f.dir.path);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "leaguedump: \"C:\\DATA\\\": it holds an update that a program stopped in the middle of (HOOPLEX.JNL); start the "
              "organizer or playgames on this data path to put it back\n");
    EXPECT_FALSE(fs::exists(f.dir.path / "out"));
    // The dump must leave the journal where it is: putting the update back is the work of the
    // programs named in the message.
    EXPECT_EQ(FolderContents(f.DataDir()), before);
}

TEST(DumpBesideWriters, AWriterAtWorkIsNamed) {
    ShellFixture f;
    BuildSmallLeague(f);
    f.files.writes.program = "playgames";
    // The test process itself takes the hold, which is why the message below must show its own
    // process number and the program name set above. A false result means that the hold was
    // obtained.
    ASSERT_FALSE(HoldDataFolder(f.files, "C:\\DATA\\"));
    DumpRun run = RunDump({"--csv", "out/csv", "C:\\DATA\\"}, f.dir.path);
    LetGoOfDataFolder(f.files, "C:\\DATA\\");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("the league is being written by playgames (process " + std::to_string(getpid()) + ")"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(f.dir.path / "out"));
    // The same call succeeds once the hold is released, so the refusal came from the hold and not
    // from the league.
    EXPECT_EQ(RunDump({"--csv", "out/csv", "C:\\DATA\\"}, f.dir.path).status, 0);
}

}  // namespace
