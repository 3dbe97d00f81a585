// The installer end to end on a temporary drive C: with three diskette folders in drive A:.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "movein/install.h"
#include "platform/dos_files.h"
#include "platform/drive_map.h"
#include "platform/program_end.h"
#include "tests/installer_fixture.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

// Both target folders are compared with exact sets of names, so a missing file and an unexpected
// extra one fail alike.
TEST(InstallerRun, CopiesTheDiskettesAndPointsTheConfigurationAtTheHardDisk) {
    TempDir tmp;
    Diskettes disks(tmp.path);
    DosFiles files = disks.Files();
    RecordedIo screen;

    // Install hands back a ProgramEnd only when it stops early; an empty optional is success.
    ASSERT_FALSE(Install(files, screen).has_value());

    // Eight files stay from the first diskette, since MOVEIN.EXE is deleted after the copy, and
    // two come from the second. The eleventh name is the drive map, which the installer writes
    // itself.
    std::set<std::string> programFiles{"AUTO.NMS", "AUTO.SKD", "CONFIG.HXL", "INIT.HXL", "INIT.NEW", "OPEN.SCN",
                                       "ORGANIZE.EXE", "RECORDS.HXL", "README.TXT", "GAME.EXE", driveMapFileName};
    EXPECT_EQ(FileNames(disks.ProgramDir()), programFiles);
    EXPECT_EQ(FileNames(disks.DataDir()),
              (std::set<std::string>{"DIVISON.DAT", "LEAGUE.DAT", "PARAM.HXL", "PLAYERS.DAT", "TEAM.DAT"}));
    // One file from each diskette is read back, because the names alone would not show which
    // diskette the contents came from.
    EXPECT_EQ(ReadFileText(disks.ProgramDir() / "ORGANIZE.EXE"), "disk 1 ORGANIZE.EXE");
    EXPECT_EQ(ReadFileText(disks.ProgramDir() / "README.TXT"), "disk 2 README");
    EXPECT_EQ(ReadFileText(disks.DataDir() / "TEAM.DAT"), "disk 3 TEAM.DAT");
    EXPECT_TRUE(fs::exists(disks.disk1 / "MOVEIN.EXE")) << "only the hard disk copy goes";
    EXPECT_EQ(FileNames(disks.disk1).size(), 9u) << "the diskettes are only read";

    EXPECT_EQ(ReadFileText(disks.ProgramDir() / "CONFIG.HXL"),
              CrLfLines({"1", "\"C:\\HXL3\\HXLDATA1\\\"", "\"B:\"", "\"C:\\HXL3\\HXLDATA2\\\"", "\"\"", "\"\"", "7", "0",
                         "14", "2", "1", "7", "2"}));
    EXPECT_EQ(ReadFileText(disks.disk1 / "CONFIG.HXL"), shippedConfig);
    EXPECT_EQ(screen.pauses, 3);
    // The session ends on drive C: in the program directory, although the data directory was
    // current during the last copy. The index counts letters from A, so C is 2.
    EXPECT_EQ(files.defaultDrive, 'C');
    EXPECT_EQ(files.currentDir['C' - 'A'], "\\HXL3");
}

TEST(InstallerRun, ShowsEveryStepInOrder) {
    TempDir tmp;
    Diskettes disks(tmp.path);
    DosFiles files = disks.Files();
    RecordedIo screen;
    ASSERT_FALSE(Install(files, screen).has_value());

    std::vector<std::string> expected = instructionScreen;
    // MOVEIN.EXE is in the first list and in its count of 9 because it is copied with the rest and
    // deleted afterwards. The delete shows nothing when it succeeds, so the next event is already
    // the CLS before the second prompt.
    for (const std::string& line : std::vector<std::string>{
             "Make sure the Organization and Reports disk is still in drive a:", "PAUSE",
             "CLS", "A:AUTO.NMS", "A:AUTO.SKD", "A:CONFIG.HXL", "A:INIT.HXL", "A:INIT.NEW", "A:MOVEIN.EXE",
             "A:OPEN.SCN", "A:ORGANIZE.EXE", "A:RECORDS.HXL", "        9 File(s) copied",
             "CLS", "Place Game disk is in drive a:", "PAUSE",
             "CLS", "A:GAME.EXE", "A:README.TXT", "        2 File(s) copied",
             "CLS", "Place Season data disk in drive a:", "PAUSE",
             "CLS", "A:DIVISON.DAT", "A:LEAGUE.DAT", "A:PARAM.HXL", "A:PLAYERS.DAT", "A:TEAM.DAT",
             "        5 File(s) copied",
             "CLS", "@1 HXL 3.01 now ready for play."}) {
        expected.push_back(line);
    }
    EXPECT_EQ(screen.events, expected);
}

// Each pause is where the user changes diskettes, so what lies where at that moment matters.
TEST(InstallerRun, EachPauseComesBeforeItsDisketteIsRead) {
    TempDir tmp;
    Diskettes disks(tmp.path);
    DosFiles files = disks.Files();
    RecordedIo screen;
    // The callback runs inside Install, at the moment of each pause, so it sees the folders and
    // the DosFiles state halfway through. It has to be set before Install is called.
    screen.onPause = [&](int pauseNo) {
        SCOPED_TRACE("pause " + std::to_string(pauseNo));
        // The first two pauses find the first diskette in the drive; the next one goes in only
        // after the key of the second.
        EXPECT_EQ(files.drives.inDrive[0], pauseNo == 3 ? 1u : 0u);
        EXPECT_EQ(files.defaultDrive, 'C');
        // By the first pause the program directory has been made and entered but nothing has been
        // copied, so the user can still put the right diskette in.
        if (pauseNo == 1) {
            EXPECT_TRUE(fs::is_directory(disks.ProgramDir()));
            EXPECT_TRUE(FileNames(disks.ProgramDir()).empty());
            EXPECT_EQ(files.currentDir['C' - 'A'], "\\HXL3");
        } else if (pauseNo == 2) {
            EXPECT_TRUE(fs::exists(disks.ProgramDir() / "OPEN.SCN"));
            // The installer's own copy is already gone here, which places the delete between the
            // first copy and the second prompt.
            EXPECT_FALSE(fs::exists(disks.ProgramDir() / "MOVEIN.EXE"));
            EXPECT_FALSE(fs::exists(disks.ProgramDir() / "GAME.EXE"));
        } else {
            // The data directory is made and entered before the third prompt; the copy that
            // follows puts the season files there.
            EXPECT_TRUE(fs::exists(disks.ProgramDir() / "GAME.EXE"));
            EXPECT_TRUE(fs::is_directory(disks.DataDir()));
            EXPECT_TRUE(FileNames(disks.DataDir()).empty());
            EXPECT_EQ(files.currentDir['C' - 'A'], "\\HXL3\\HXLDATA1");
        }
    };
    ASSERT_FALSE(Install(files, screen).has_value());
    // The checks above run only if the callback is called, so the count proves that all three
    // branches were reached.
    EXPECT_EQ(screen.pauses, 3);
}

// A configuration holds thirteen items: the active path, five paths and seven numbers. The install
// replaces item 2 with the data directory on the hard disk and ends with 2 as item 13. Whatever
// the layout of the shipped file, the written one has one item to a line, with paths in quotes and
// numbers without blanks.
TEST(InstallerRun, ConfigurationKeepsEveryValueButPathOneAndTheProgramDrive) {
    struct Case {
        const char* name;
        std::string shipped;
        std::vector<std::string> written;
    };
    const std::vector<Case> cases{
        {"first path empty", "1\r\n\"\"\r\n\"B:\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n7\r\n0\r\n14\r\n2\r\n1\r\n7\r\n1\r\n",
         {"1", "\"C:\\HXL3\\HXLDATA1\\\"", "\"B:\"", "\"\"", "\"\"", "\"\"", "7", "0", "14", "2", "1", "7", "2"}},
        {"blanks around numbers, LF line ends, active path 3 kept",
         " 3 \n\"A:\"\n\"B:\"\n\"D:\\LEAGUE\\\"\n\"\"\n\"E:\"\n  7\n0 \n 14 \n2\n1\n7\n 1 \n",
         {"3", "\"C:\\HXL3\\HXLDATA1\\\"", "\"B:\"", "\"D:\\LEAGUE\\\"", "\"\"", "\"E:\"", "7", "0", "14", "2", "1", "7",
          "2"}},
        {"several items on a line, unquoted and comma-holding paths",
         "2,\"A:\",B:\r\n\"D:\\A,B\\\", \"  lead\" ,\"\"\r\n7,0,14,2,1,7,1\r\n",
         {"2", "\"C:\\HXL3\\HXLDATA1\\\"", "\"B:\"", "\"D:\\A,B\\\"", "\"  lead\"", "\"\"", "7", "0", "14", "2", "1",
          "7", "2"}},
        {"numbers that are reals round to the nearest, halves to even",
         "2.5\r\n\"A:\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n14.5\r\n0.6\r\n1E1\r\n1.5\r\n3.5\r\n6.5\r\n1.4\r\n",
         {"2", "\"C:\\HXL3\\HXLDATA1\\\"", "\"\"", "\"\"", "\"\"", "\"\"", "14", "1", "10", "2", "4", "6", "2"}},
        {"a shipped program drive of Drive A: becomes Other than A:, 2 stays 2",
         "1\r\n\"A:\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n0\r\n15\r\n0\r\n7\r\n5\r\n1\r\n2\r\n",
         {"1", "\"C:\\HXL3\\HXLDATA1\\\"", "\"\"", "\"\"", "\"\"", "\"\"", "0", "15", "0", "7", "5", "1", "2"}},
        {"items after the thirteenth are dropped",
         "5\r\n\"A:\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n2\r\n\"EXTRA\"\r\n99\r\n",
         {"5", "\"C:\\HXL3\\HXLDATA1\\\"", "\"\"", "\"\"", "\"\"", "\"\"", "1", "2", "3", "4", "5", "6", "2"}},
    };
    // Each case needs its own temporary drive, since a second install onto the same one would be
    // refused with Error 75.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        Diskettes disks(tmp.path, c.shipped);
        DosFiles files = disks.Files();
        RecordedIo screen;
        ASSERT_FALSE(Install(files, screen).has_value());
        EXPECT_EQ(ReadFileText(disks.ProgramDir() / "CONFIG.HXL"), CrLfLines(c.written));
    }
}

// The first diskette's CONFIG.HXL is checked before anything is made; the one in C:\HXL3 is read
// again after the copies, since a later diskette may have brought another.
TEST(InstallerRun, AConfigurationBroughtByALaterDisketteIsCheckedAfterTheCopies) {
    TempDir tmp;
    Diskettes disks(tmp.path);
    // Only the first item is out of range here, 9 where 1 to 5 is allowed, so no other check can
    // be the one that stops the install.
    const std::string gameDiskConfig =
        "9\r\n\"A:\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n7\r\n0\r\n14\r\n2\r\n1\r\n7\r\n1\r\n";
    // The second diskette is copied into the same program directory, so this file replaces the
    // valid one that passed the early check.
    WriteFileText(disks.disk2 / "CONFIG.HXL", gameDiskConfig);
    DosFiles files = disks.Files();
    RecordedIo screen;

    std::optional<ProgramEnd> end = Install(files, screen);
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->status, exitFileError);
    EXPECT_EQ(end->report.front(), "Error 52: Bad file name or number");
    EXPECT_EQ(end->report.back(), "  CONFIG.HXL: item 1, the active path, is 9 and must be 1 to 5");
    // Three pauses show that the refusal came after the last diskette and not when the second one
    // brought the file.
    EXPECT_EQ(screen.pauses, 3);
    EXPECT_EQ(FileNames(disks.DataDir()).size(), 5u) << "the steps already done stay done";
    EXPECT_EQ(ReadFileText(disks.ProgramDir() / "CONFIG.HXL"), gameDiskConfig) << "refused, so not rewritten";
}

// Both cases fail at the same step, making the program directory: once because it exists already,
// once because the drive's folder is missing. The first report line tells them apart, and the last
// line is the same for both.
TEST(InstallerRun, StopsBeforeCopyingWhenTheProgramDirectoryCannotBeMade) {
    struct Case {
        const char* name;
        bool programDirExists;
        bool driveCExists;
        std::string reportLine;
    };
    const std::vector<Case> cases{
        {"already installed", true, true, "Error 75: Path/File access error"},
        {"no drive C:", false, false, "Error 76: Path not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        Diskettes disks(tmp.path);
        if (c.programDirExists) {
            fs::create_directories(disks.ProgramDir());
            // A file with known text in the existing directory lets the checks below show that the
            // refused install neither replaced it nor added others.
            WriteFileText(disks.ProgramDir() / "CONFIG.HXL", "earlier install");
        }
        // The folder is removed before the installer runs, and it must still be missing
        // afterwards: a drive that is not there is reported, not created.
        if (!c.driveCExists) fs::remove_all(disks.driveC);
        DosFiles files = disks.Files();
        RecordedIo screen;

        std::optional<ProgramEnd> end = Install(files, screen);
        ASSERT_TRUE(end.has_value());
        EXPECT_EQ(end->status, exitFileError);
        ASSERT_FALSE(end->report.empty());
        EXPECT_EQ(end->report[0], c.reportLine);
        EXPECT_EQ(end->report.back(), "  cannot make the directory; drive C: is the host folder " + disks.driveC.string() +
                                          ", since HXL_DRIVE_C is not set");
        // No pause means the user is never asked for a diskette that would not be read.
        EXPECT_EQ(screen.pauses, 0);
        if (c.programDirExists) {
            EXPECT_EQ(FileNames(disks.ProgramDir()), std::set<std::string>{"CONFIG.HXL"});
            EXPECT_EQ(ReadFileText(disks.ProgramDir() / "CONFIG.HXL"), "earlier install");
            EXPECT_FALSE(fs::exists(disks.DataDir()));
        } else {
            EXPECT_FALSE(fs::exists(disks.driveC));
        }
        // The instructions are shown before the directory is tried, so they are expected even
        // though the install fails. Taking the smaller size keeps the range inside the recorded
        // events; if too few were recorded, the comparison fails instead.
        std::vector<std::string> shown(screen.events.begin(),
                                       screen.events.begin() + std::min(screen.events.size(), instructionScreen.size()));
        EXPECT_EQ(shown, instructionScreen);
    }
}

// Copy and delete failures are the command interpreter's to report; the install goes on.
TEST(InstallerRun, CommandFailuresAreReportedAndTheInstallGoesOn) {
    TempDir tmp;
    Diskettes disks(tmp.path);
    // Without this file the first copy counts 8, and the delete that follows it has nothing to
    // remove.
    fs::remove(disks.disk1 / "MOVEIN.EXE");
    // FileNames has collected the names before the loop starts, so removing the files does not
    // disturb a walk through the directory.
    for (const auto& name : FileNames(disks.disk2)) fs::remove(disks.disk2 / name);
    fs::create_directories(disks.disk2 / "SUBDIR");
    // A copy takes plain files only, so a diskette holding just a folder counts as empty.
    WriteFileText(disks.disk2 / "SUBDIR" / "HIDDEN.TXT", "not copied");
    // The lower-case name has to arrive as OPEN.SCN. It goes to the data directory, so the first
    // diskette's file of that name in the program directory must survive.
    WriteFileText(disks.disk3 / "open.scn", "disk 3 opening screen");
    DosFiles files = disks.Files();
    RecordedIo screen;

    ASSERT_FALSE(Install(files, screen).has_value());

    // The range from at + 1 up to at + 5 holds the four events that follow the first match. An
    // event that was never recorded fails the test and gives an empty list, so the caller's
    // comparison fails too.
    auto after = [&](const std::string& event) {
        auto at = std::find(screen.events.begin(), screen.events.end(), event);
        EXPECT_NE(at, screen.events.end()) << event;
        return at == screen.events.end() ? std::vector<std::string>{}
                                         : std::vector<std::string>(at + 1, std::min(at + 5, screen.events.end()));
    };
    // This "File not found" belongs to the delete of MOVEIN.EXE; it does not keep the second
    // prompt from coming.
    EXPECT_EQ(after("        8 File(s) copied"), (std::vector<std::string>{"File not found", "CLS",
                                                                              "Place Game disk is in drive a:", "PAUSE"}));
    std::vector<std::string> secondCopy = after("Place Game disk is in drive a:");
    // Here the copy itself found nothing, and it still shows its total of 0 before the install
    // moves on.
    EXPECT_EQ(secondCopy, (std::vector<std::string>{"PAUSE", "CLS", "File not found", "        0 File(s) copied"}));
    EXPECT_FALSE(fs::exists(disks.ProgramDir() / "SUBDIR"));
    EXPECT_EQ(ReadFileText(disks.DataDir() / "OPEN.SCN"), "disk 3 opening screen");
    EXPECT_EQ(ReadFileText(disks.ProgramDir() / "OPEN.SCN"), "disk 1 OPEN.SCN");
    EXPECT_EQ(screen.events.back(), "@1 HXL 3.01 now ready for play.");
}

// The programs started in the program directory find drive C: through the file (the binary
// tests below start one there); the organizer's own listings must not show it.
TEST(InstallerRun, RecordsTheHostFolderOfTheDriveItInstalledTo) {
    TempDir tmp;
    Diskettes disks(tmp.path);
    DosFiles files = disks.Files();
    RecordedIo screen;
    ASSERT_FALSE(Install(files, screen).has_value());

    // The file is read back with the project's own reader, so the test depends on what the map
    // means and not on how it is laid out.
    std::vector<DriveMapEntry> map = ReadDriveMap(disks.ProgramDir() / driveMapFileName);
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map[0].drive, 'C');
    EXPECT_EQ(map[0].folder, disks.driveC);
    std::vector<std::string> listed = ListFiles(files, "C:\\HXL3\\*.*");
    // Eleven files lie in the directory, and the listing gives ten because it leaves the map out.
    EXPECT_EQ(listed.size(), 10u);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), std::string(driveMapFileName)), 0);
}

TEST(InstallerRun, AFailedDriveMapEndsTheInstallNamingTheVariableInstead) {
    TempDir tmp;
    Diskettes disks(tmp.path);
    DosFiles files = disks.Files();
    RecordedIo screen;
    // A folder in the file's place: the rename cannot put the file there.
    screen.onPause = [&](int pauseNo) {
        // The first pause is the earliest moment that works: the program directory exists by then
        // and is still empty. Making the folder before the install would end it with Error 75
        // instead. The inner "busy" folder keeps the outer one from being empty, so a rename
        // cannot replace it.
        if (pauseNo == 1) fs::create_directories(disks.ProgramDir() / driveMapFileName / "busy");
    };
    std::optional<ProgramEnd> end = Install(files, screen);
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->status, exitFileError);
    ASSERT_EQ(end->report.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
    // reason after the colon comes from the host system and is left uncompared.
    EXPECT_EQ(end->report[0].rfind("movein: cannot write " + (disks.ProgramDir() / driveMapFileName).string() + ": ", 0), 0u)
        << end->report[0];
    EXPECT_EQ(end->report[1], "movein: the rest is installed; start the programs with HXL_DRIVE_C=" + disks.driveC.string());
    // The season files are in place despite the failure, which bears out the report's claim that
    // the rest is installed.
    EXPECT_EQ(FileNames(disks.DataDir()).size(), 5u);
}

TEST(InstallerRun, ALaterDisketteReplacesAFileOfTheSameName) {
    TempDir tmp;
    Diskettes disks(tmp.path);
    // The name is in lower case to show that a file is replaced whatever its case. On a host that
    // tells cases apart, a plain copy would leave open.scn beside OPEN.SCN, which is why both
    // spellings are counted below.
    WriteFileText(disks.disk2 / "open.scn", "disk 2 opening screen");
    DosFiles files = disks.Files();
    RecordedIo screen;

    ASSERT_FALSE(Install(files, screen).has_value());
    EXPECT_EQ(FileNames(disks.ProgramDir()).count("OPEN.SCN"), 1u);
    EXPECT_EQ(FileNames(disks.ProgramDir()).count("open.scn"), 0u);
    EXPECT_EQ(ReadFileText(disks.ProgramDir() / "OPEN.SCN"), "disk 2 opening screen");
}

#ifdef HXL_MOVEIN_BINARY
// The real program, driven by a script: each pause takes one line, end of input counts as a key.
struct BinaryRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Single quotes keep the shell from splitting a path at blanks or expanding characters such as $;
// the path must not hold a single quote of its own.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Runs the program through the shell from the first diskette's folder, with the input taken from a
// file and both outputs caught in files. Those files lie in disks.root and not in the installed
// folders, so the file counts in the tests are not disturbed. Each run overwrites them, so a
// result has to be read before the next run starts, as is done here.
BinaryRun RunMovein(const Diskettes& disks, const std::string& input) {
    WriteFileText(disks.root / "input.txt", input);
    // HXL_DRIVE_A lists the three folders with colons between them, in the order in which the
    // diskettes go in. Assignments in front of a command hold for that command alone and leave the
    // test's own environment as it was.
    std::string command = "cd " + Quoted(disks.disk1) + " && HXL_DRIVE_A=" +
                          Quoted(disks.disk1.string() + ":" + disks.disk2.string() + ":" + disks.disk3.string()) +
                          " HXL_DRIVE_C=" + Quoted(disks.driveC) + " " + Quoted(HXL_MOVEIN_BINARY) + " < " +
                          Quoted(disks.root / "input.txt") + " > " + Quoted(disks.root / "out.txt") + " 2> " +
                          Quoted(disks.root / "err.txt");
    int raw = std::system(command.c_str());
    BinaryRun run;
    // std::system returns a wait status that has to be unpacked to get the exit code. A program
    // ended by a signal gives -1, which no normal exit code can equal.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadFileText(disks.root / "out.txt");
    run.err = ReadFileText(disks.root / "err.txt");
    return run;
}

// The search goes on one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(MoveinBinary, InstallsFromAScriptAndRefusesASecondRun) {
    // The path is fixed when the test is compiled, but the program may not have been built; that
    // skips the test instead of failing it.
    if (!fs::exists(HXL_MOVEIN_BINARY)) GTEST_SKIP() << "movein is not built";
    TempDir tmp;
    Diskettes disks(tmp.path);

    // One empty line answers each of the three pauses.
    BinaryRun first = RunMovein(disks, "\n\n\n");
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(Count(first.out, "Press any key to continue . . ."), 3u);
    EXPECT_NE(first.out.find("HXL 3.01 now ready for play.\n"), std::string::npos) << first.out;
    EXPECT_EQ(first.out.find("\x1b["), std::string::npos) << "no cursor controls into a file";
    EXPECT_EQ(FileNames(disks.ProgramDir()).size(), 11u) << "the ten files and the drive map";
    EXPECT_EQ(FileNames(disks.DataDir()).size(), 5u);
    // The program was started from this folder, so this also shows that its delete reached the
    // copy on the hard disk and not the file on the diskette.
    EXPECT_TRUE(fs::exists(disks.disk1 / "MOVEIN.EXE"));
    std::string config = ReadFileText(disks.ProgramDir() / "CONFIG.HXL");
    EXPECT_EQ(config, CrLfLines({"1", "\"C:\\HXL3\\HXLDATA1\\\"", "\"B:\"", "\"C:\\HXL3\\HXLDATA2\\\"", "\"\"", "\"\"",
                                 "7", "0", "14", "2", "1", "7", "2"}));

    // Empty input cannot make this run hang, and the count of 0 prompts below shows that it is
    // refused before the first pause.
    BinaryRun second = RunMovein(disks, "");
    EXPECT_NE(second.status, 0);
    EXPECT_NE(second.err.find("Error 75: Path/File access error"), std::string::npos) << second.err;
    EXPECT_EQ(Count(second.out, "Press any key"), 0u);
    EXPECT_EQ(ReadFileText(disks.ProgramDir() / "CONFIG.HXL"), config);
}

TEST(MoveinBinary, ProgramsStartedInTheInstalledFolderNeedNoDriveVariable) {
    if (!fs::exists(HXL_MOVEIN_BINARY)) GTEST_SKIP() << "movein is not built";
    TempDir tmp;
    Diskettes disks(tmp.path);
    // A league file set the programs can read: no leagues yet, a pool of seven players.
    WriteFileText(disks.disk3 / "PARAM.HXL", "7\r\n");
    // These files replace the fixture's own on the third diskette before the install, so the
    // installer itself carries them into the data directory.
    for (const char* name : {"LEAGUE.DAT", "DIVISON.DAT", "TEAM.DAT", "PLAYERS.DAT"}) WriteFileText(disks.disk3 / name, "");
    ASSERT_EQ(RunMovein(disks, "\n\n\n").status, 0);

    struct Case {
        const char* name;
        std::string drive;   // what goes before the program on its command line
        int status;
        std::string err;
    };
    const std::string map = (disks.ProgramDir() / driveMapFileName).string();
    // env -u removes a variable inherited from the test's surroundings, so in the first case only
    // the drive map can say where drive C: is. The second case names a folder without the data
    // path; the error it expects proves that the variable is used although a valid map lies in the
    // current directory.
    const std::vector<Case> cases{
        {"drive map alone", "env -u HXL_DRIVE_C", 0, ""},
        {"the variable wins", "HXL_DRIVE_C=" + Quoted(disks.root / "elsewhere"), 1,
         "playgames: no folder for the data path \"C:\\HXL3\\HXLDATA1\\\" (drive C: is the host folder " +
             (disks.root / "elsewhere").string() + ", set by HXL_DRIVE_C; looked for " +
             (disks.root / "elsewhere" / "HXL3" / "HXLDATA1").string() + ")\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The program is started in the installed folder because that is where it finds the drive
        // map.
        std::string command = "cd " + Quoted(disks.ProgramDir()) + " && " + c.drive + " " + Quoted(HXL_PLAYGAMES_BINARY) +
                              " seasons > " + Quoted(disks.root / "out.txt") + " 2> " + Quoted(disks.root / "err.txt");
        int raw = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, c.status);
        EXPECT_EQ(ReadFileText(disks.root / "err.txt"), c.err);
        if (c.status == 0) {
            // This path in the output shows that the data folder was really reached, which status
            // 0 and an empty error file would not prove alone.
            EXPECT_NE(ReadFileText(disks.root / "out.txt").find("archived in C:\\HXL3\\HXLDATA1\\HISTORY"), std::string::npos);
        }
    }
}

// The install takes no arguments; the two every program of the project answers are all it knows.
TEST(MoveinBinary, AnswersHelpAndVersionAndRefusesOtherArguments) {
    if (!fs::exists(HXL_MOVEIN_BINARY)) GTEST_SKIP() << "movein is not built";
    TempDir tmp;
    struct Case {
        std::string args;
        int status;
        std::string outStart, errStart;
    };
    const std::vector<Case> cases{
        {"--help", 0, "Usage: movein [--help | --version]\n", ""},
        {"--version", 0, "movein (HOOPLEX) ", ""},
        {"--install", 64, "", "movein: unknown argument \"--install\"\nusage: movein [--help | --version]"},
        {"--help --version", 64, "", "movein: too many arguments\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // The arguments go in without quotes so that the shell splits "--help --version" into two.
        // The redirected files are created in the temporary folder, which is why exactly those two
        // names are expected there at the end.
        std::string command = "cd " + Quoted(tmp.path) + " && " + Quoted(HXL_MOVEIN_BINARY) + " " + c.args + " > out.txt 2> err.txt";
        int raw = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, c.status);
        std::string out = ReadFileText(tmp.path / "out.txt");
        std::string err = ReadFileText(tmp.path / "err.txt");
        // Only the beginnings are compared, and an empty expected beginning matches anything. The
        // checks by status below therefore require the unused stream to be empty.
        EXPECT_EQ(out.substr(0, c.outStart.size()), c.outStart);
        EXPECT_EQ(err.substr(0, c.errStart.size()), c.errStart);
        if (c.status == 0) {
            EXPECT_EQ(err, "");
        } else {
            EXPECT_EQ(out, "");
        }
        EXPECT_EQ(FileNames(tmp.path), (std::set<std::string>{"err.txt", "out.txt"})) << "nothing is installed";
    }
}

TEST(MoveinBinary, EndOfInputCountsAsAKey) {
    if (!fs::exists(HXL_MOVEIN_BINARY)) GTEST_SKIP() << "movein is not built";
    TempDir tmp;
    Diskettes disks(tmp.path);

    // The single line answers the first pause as a whole, not once for each letter, and the other
    // two pauses meet the end of the input.
    BinaryRun run = RunMovein(disks, "go\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Count(run.out, "Press any key to continue . . ."), 3u);
    EXPECT_EQ(FileNames(disks.DataDir()).size(), 5u) << "the third diskette was reached";
}
#endif

}  // namespace
