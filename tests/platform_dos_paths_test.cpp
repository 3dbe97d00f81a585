/*
 * Checks how DOS file names become host paths, with a temporary folder playing the host's disk.
 * The DosPaths cases start from a small directory tree and a DosFiles value built on it; they
 * change its default drive, current directories and diskette folders, then ask HostPath where a
 * name lands. That state lives in the DosFiles value, so the order of the calls within a case
 * matters. The DosEnvironment cases build theirs from HXL_DRIVE_ variables instead, which must be
 * cleared or set before DosFilesFromEnvironment is called.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "platform/dos_files.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

// Sets or clears environment variables for one test and puts the old values back.
struct EnvironmentGuard {
    // The value each variable had before its first Set; nullopt records that it was not set at
    // all, so the destructor removes it again.
    std::map<std::string, std::optional<std::string>> saved;
    void Set(const std::string& name, const char* value) {
        // Only the first Set of a name saves. A case that clears HXL_DRIVE_A and then gives it a
        // list would otherwise save the cleared state and lose the host's value.
        if (!saved.count(name)) {
            const char* old = std::getenv(name.c_str());
            // Copied into a string, since the pointer from getenv may not outlive the setenv or
            // unsetenv below.
            saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        // Null removes the variable, while "" sets it to an empty value; the two give a drive
        // different meanings.
        if (value) {
            setenv(name.c_str(), value, 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    ~EnvironmentGuard() {
        for (const auto& [name, value] : saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
};

// Works through the caller's guard, so the variables stay cleared until the end of the test and
// not just of this call.
void ClearDriveVariables(EnvironmentGuard& env) {
    for (char letter = 'A'; letter <= 'Z'; ++letter) env.Set(std::string("HXL_DRIVE_") + letter, nullptr);
}

class DosPaths : public ::testing::Test {
protected:
    TempDir tmp;
    // Must stay declared after tmp, because its initializer reads tmp.path.
    DosFiles files = DosFilesForTest(tmp.path);
    void SetUp() override {
        // Existing entries in the host's own spelling, which DOS names must find whatever their case.
        fs::create_directories(tmp.path / "C" / "hxl3" / "HxlData1");
        WriteFileText(tmp.path / "C" / "hxl3" / "HxlData1" / "team.dat", "");
        // Names without a drive resolve here as long as no default drive is chosen.
        fs::create_directories(tmp.path / "START");
        WriteFileText(tmp.path / "START" / "Config.Hxl", "");
        fs::create_directories(tmp.path / "A");
    }
    fs::path Host(std::string_view dosName) {
        auto host = HostPath(files, dosName);
        return host ? *host : fs::path("<none>");
    }
};

TEST_F(DosPaths, ResolvesNamesToHostPaths) {
    struct Case {
        const char* dosName;
        const char* expected;   // relative to the test root
    };
    // Parts that exist take the host's spelling and missing ones keep the given one:
    // C:\HXL3\NEWDIR\X.DAT gives hxl3, then NEWDIR/X.DAT. Surplus ".." parts stop at the root of
    // the drive, or at START for names without a drive.
    const Case cases[] = {
        {"C:\\HXL3\\HXLDATA1\\TEAM.DAT", "C/hxl3/HxlData1/team.dat"},
        {"c:\\Hxl3\\hxldata1\\Team.Dat", "C/hxl3/HxlData1/team.dat"},
        {"C:\\HXL3\\HXLDATA1\\LEAGUE.DAT", "C/hxl3/HxlData1/LEAGUE.DAT"},
        {"C:\\HXL3\\NEWDIR\\X.DAT", "C/hxl3/NEWDIR/X.DAT"},
        {"C:\\NOPE\\DEEPER\\X.DAT", "C/NOPE/DEEPER/X.DAT"},
        {"C:\\HXL3\\", "C/hxl3"},
        {"C:\\", "C"},
        {"C:", "C"},
        {"C:TEAM.DAT", "C/TEAM.DAT"},
        {"C:\\..\\..\\HXL3\\.\\HXLDATA1", "C/hxl3/HxlData1"},
        {"C:\\HXL3\\..\\..\\..\\X", "C/X"},
        {"C:..", "C"},
        {"A:", "A"},
        {"A:PARAM.HXL", "A/PARAM.HXL"},
        {"Z:\\X", "Z/X"},
        {"CONFIG.HXL", "START/Config.Hxl"},
        {"OPEN.SCN", "START/OPEN.SCN"},
        {"\\OPEN.SCN", "START/OPEN.SCN"},
        {"..\\..\\CONFIG.HXL", "START/Config.Hxl"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Host(c.dosName), tmp.path / c.expected) << c.dosName;
    }
}

TEST_F(DosPaths, RefusesMalformedNames) {
    // The explicit length 6 keeps the zero byte and the B after it; without it the string would
    // end at C:\A, a well-formed name.
    const std::string names[] = {"C:\\A\\\\B", "C:\\A/B", "C:\\A:B", "LPT1:", std::string("C:\\A\0B", 6)};
    for (const auto& name : names) {
        EXPECT_FALSE(HostPath(files, name).has_value()) << name;
        EXPECT_EQ(ResolveDosPath(files, name).dosError, 64) << name;
    }
}

TEST_F(DosPaths, ExactSpellingWinsOverOtherCases) {
    // Needs a host file system that tells case apart, as team.dat and TEAM.DAT must exist side by
    // side.
    WriteFileText(tmp.path / "C" / "hxl3" / "HxlData1" / "TEAM.DAT", "");
    EXPECT_EQ(Host("C:\\HXL3\\HXLDATA1\\TEAM.DAT"), tmp.path / "C/hxl3/HxlData1/TEAM.DAT");
    EXPECT_EQ(Host("C:\\HXL3\\HXLDATA1\\team.dat"), tmp.path / "C/hxl3/HxlData1/team.dat");
}

TEST_F(DosPaths, RelativeNamesFollowTheDefaultDriveAndItsCurrentDirectory) {
    // While no drive has been chosen there is no current directory to change.
    EXPECT_FALSE(ChangeDosDirectory(files, "HXL3"));

    EXPECT_TRUE(ChangeDosDirectory(files, "C:\\hxl3"));
    // Index 2 is C, counted from A = 0. The directory is kept in upper case, although it was given
    // as hxl3.
    EXPECT_EQ(files.currentDir[2], "\\HXL3");
    // A drive letter without a backslash is relative to that drive even with no default drive.
    EXPECT_EQ(Host("C:HXLDATA1\\TEAM.DAT"), tmp.path / "C/hxl3/HxlData1/team.dat");
    // Changing the directory of C: does not make C: the default drive, so a bare name still goes
    // to START.
    EXPECT_EQ(Host("CONFIG.HXL"), tmp.path / "START/Config.Hxl");

    files.defaultDrive = 'C';
    EXPECT_EQ(Host("HXLDATA1\\TEAM.DAT"), tmp.path / "C/hxl3/HxlData1/team.dat");
    // START/Config.Hxl is no longer considered once a default drive is set; the name lands in C:'s
    // current directory, where no such file exists.
    EXPECT_EQ(Host("CONFIG.HXL"), tmp.path / "C/hxl3/CONFIG.HXL");
    EXPECT_EQ(Host("\\CONFIG.HXL"), tmp.path / "C/CONFIG.HXL");
    EXPECT_EQ(Host("A:X"), tmp.path / "A/X");

    EXPECT_TRUE(ChangeDosDirectory(files, "HXLDATA1"));
    EXPECT_EQ(files.currentDir[2], "\\HXL3\\HXLDATA1");
    EXPECT_EQ(Host("TEAM.DAT"), tmp.path / "C/hxl3/HxlData1/team.dat");
    EXPECT_TRUE(ChangeDosDirectory(files, ".."));
    EXPECT_EQ(files.currentDir[2], "\\HXL3");

    // Missing folders and files are refused and leave the current directory alone.
    EXPECT_FALSE(ChangeDosDirectory(files, "MISSING"));
    // TEAM.DAT exists but is a file, not a folder.
    EXPECT_FALSE(ChangeDosDirectory(files, "HXLDATA1\\TEAM.DAT"));
    EXPECT_EQ(files.currentDir[2], "\\HXL3");
    // Another drive's current directory is its own.
    EXPECT_TRUE(ChangeDosDirectory(files, "A:\\"));
    EXPECT_EQ(files.currentDir[2], "\\HXL3");
}

TEST_F(DosPaths, InstallerStepsBuildTheProgramDirectoryOnC) {
    files.defaultDrive = 'C';
    EXPECT_TRUE(MakeDosDirectory(files, "C:\\HXL4"));
    EXPECT_FALSE(MakeDosDirectory(files, "C:\\hxl4"));   // exists, whatever its case
    EXPECT_TRUE(ChangeDosDirectory(files, "C:\\HXL4"));
    EXPECT_TRUE(MakeDosDirectory(files, "HXLDATA1"));
    EXPECT_TRUE(ChangeDosDirectory(files, "HXLDATA1"));
    // The bare name must follow the directory change just made; the text is checked below with the
    // CR LF that ends each line.
    EXPECT_TRUE(WriteTextLines(files, "PARAM.HXL", {"400"}));
    EXPECT_TRUE(ChangeDosDirectory(files, "C:\\HXL4"));
    EXPECT_TRUE(WriteTextLines(files, "CONFIG.HXL", {"1"}));
    EXPECT_EQ(ReadFileText(tmp.path / "C/HXL4/HXLDATA1/PARAM.HXL"), "400\r\n");
    EXPECT_EQ(ReadFileText(tmp.path / "C/HXL4/CONFIG.HXL"), "1\r\n");
    EXPECT_FALSE(MakeDosDirectory(files, "C:\\NOPE\\SUB"));   // parent missing
}

TEST_F(DosPaths, DisketteDrivesRotateThroughTheirFolders) {
    // Index 0 is drive A. The first folder of the list is the diskette in the drive at the start.
    files.drives.folders[0] = {tmp.path / "DISK1", tmp.path / "DISK2", tmp.path / "DISK3"};
    fs::create_directories(tmp.path / "DISK1" / "SUB");
    EXPECT_EQ(Host("A:X"), tmp.path / "DISK1/X");
    EXPECT_TRUE(ChangeDosDirectory(files, "A:\\SUB"));
    EXPECT_EQ(Host("A:X"), tmp.path / "DISK1/SUB/X");

    InsertNextDiskette(files, 'a');
    EXPECT_EQ(files.currentDir[0], "\\");   // a new diskette starts at its root
    EXPECT_EQ(Host("A:X"), tmp.path / "DISK2/X");
    InsertNextDiskette(files, 'A');
    EXPECT_EQ(Host("A:\\X"), tmp.path / "DISK3/X");
    // The third change wraps round: DISK1, DISK2, DISK3, then DISK1 again.
    InsertNextDiskette(files, 'A');
    EXPECT_EQ(Host("A:\\X"), tmp.path / "DISK1/X");
    EXPECT_EQ(Host("B:\\X"), tmp.path / "B/X");
}

TEST(DosEnvironment, UnsetVariablesGiveTheStartFolderAndItsLetterFolders) {
    EnvironmentGuard env;
    ClearDriveVariables(env);
    TempDir tmp;
    DosFiles files = DosFilesFromEnvironment(tmp.path);
    EXPECT_EQ(files.startDir, tmp.path);
    EXPECT_EQ(files.defaultDrive, 0);
    // An unset A: is the start folder itself, whereas the other letters get a subfolder named
    // after them.
    EXPECT_EQ(*HostPath(files, "A:PARAM.HXL"), tmp.path / "PARAM.HXL");
    EXPECT_EQ(*HostPath(files, "B:PARAM.HXL"), tmp.path / "B/PARAM.HXL");
    EXPECT_EQ(*HostPath(files, "C:\\HXL3\\HXLDATA1\\TEAM.DAT"), tmp.path / "C/HXL3/HXLDATA1/TEAM.DAT");
    EXPECT_EQ(*HostPath(files, "CONFIG.HXL"), tmp.path / "CONFIG.HXL");
}

TEST(DosEnvironment, VariablesNameFoldersAndDisketteLists) {
    EnvironmentGuard env;
    ClearDriveVariables(env);
    TempDir tmp;
    // Splits at the colons into two folders, the empty piece at the end being dropped. The
    // relative "prog" is taken from the start folder; the absolute one stays as it is.
    env.Set("HXL_DRIVE_A", "prog:/data/season:");
    env.Set("HXL_DRIVE_C", "/hard:disk");   // only diskette drives take a list
    env.Set("HXL_DRIVE_D", "");
    DosFiles files = DosFilesFromEnvironment(tmp.path);
    ASSERT_EQ(files.drives.folders[0].size(), 2u);
    EXPECT_EQ(*HostPath(files, "A:X"), tmp.path / "prog/X");
    InsertNextDiskette(files, 'A');
    EXPECT_EQ(*HostPath(files, "A:X"), fs::path("/data/season/X"));
    EXPECT_EQ(*HostPath(files, "C:\\X"), fs::path("/hard:disk/X"));
    // Set but empty leaves D: without a folder, unlike the unset E: below. The error is 76 here,
    // against 64 for a malformed name.
    EXPECT_FALSE(HostPath(files, "D:\\X").has_value());
    EXPECT_EQ(ResolveDosPath(files, "D:\\X").dosError, 76);
    EXPECT_EQ(*HostPath(files, "E:\\X"), tmp.path / "E/X");
}

}  // namespace
