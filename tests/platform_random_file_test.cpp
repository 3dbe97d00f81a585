/*
 * Opens files of fixed-length records by their DOS names and checks the bytes on the host's disk,
 * then the report a failure ends the program with. Record n starts at byte (n - 1) * length, and
 * the length is set at the open. The fixture gives each test its own drive C:, and EndOf turns the
 * ProgramEnd exception into a value whose report Contains can search.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/dos_files.h"
#include "platform/program_end.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

class DosRandomFile : public ::testing::Test {
protected:
    TempDir tmp;
    DosFiles files = DosFilesForTest(tmp.path);
    // The folder is "Data" while the tests ask for "DATA", so the opens also have to find it in
    // another case.
    void SetUp() override { fs::create_directories(tmp.path / "C" / "Data"); }
};

// Runs an operation that must end the program and returns the report it ends with.
ProgramEnd EndOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const ProgramEnd& end) {
        return end;
    }
    // Adds a failure without leaving, since gtest's fatal checks cannot be used in a function that
    // returns a value. The empty result lets the caller go on. Other exceptions pass through to
    // gtest.
    ADD_FAILURE() << "the program did not end";
    return {};
}

bool Contains(const std::vector<std::string>& lines, std::string_view text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST_F(DosRandomFile, OpeningCreatesAMissingFileEmpty) {
    RandomFile file = OpenRandomFile(files, "C:\\DATA\\LEAGUE.DAT", 94);
    CloseRandomFile(file);
    EXPECT_EQ(file.fd, -1);
    ASSERT_TRUE(fs::exists(tmp.path / "C/Data/LEAGUE.DAT"));
    EXPECT_EQ(fs::file_size(tmp.path / "C/Data/LEAGUE.DAT"), 0u);
}

TEST_F(DosRandomFile, RecordsBeyondTheEndReadAsZeroAndWritesExtendWithZeros) {
    // Six bytes: record 1 whole, record 2 cut short after two bytes.
    WriteBytes(tmp.path / "C/Data/team.dat", {1, 2, 3, 4, 5, 6});
    RandomFile file = OpenRandomFile(files, "C:\\DATA\\TEAM.DAT", 4);
    // The filler 0xee shows that a read sets the whole buffer and leaves no old bytes.
    std::vector<std::uint8_t> record(4, 0xee);
    ReadRecord(file, 1, record);
    EXPECT_EQ(record, (std::vector<std::uint8_t>{1, 2, 3, 4}));
    ReadRecord(file, 2, record);
    EXPECT_EQ(record, (std::vector<std::uint8_t>{5, 6, 0, 0}));
    // Filled again because the last read left zeros at the end, which could pass for the zeros
    // expected from record 9.
    std::fill(record.begin(), record.end(), std::uint8_t{0xee});
    ReadRecord(file, 9, record);
    EXPECT_EQ(record, (std::vector<std::uint8_t>{0, 0, 0, 0}));

    const std::vector<std::uint8_t> fourth{9, 8, 7, 6};
    // Record 4 starts at byte 12 and the file has 6 bytes, so bytes 6 to 11 must be filled with
    // zeros.
    WriteRecord(file, 4, fourth);
    ReadRecord(file, 4, record);   // read straight after a write, in the same open
    EXPECT_EQ(record, fourth);
    const std::vector<std::uint8_t> first{0xa, 0xb, 0xc, 0xd};
    // Replaces bytes 0 to 3 only; the rest of the file must neither move nor be cut off.
    WriteRecord(file, 1, first);
    CloseRandomFile(file);

    EXPECT_EQ(ReadBytes(tmp.path / "C/Data/team.dat"),
              (std::vector<std::uint8_t>{0xa, 0xb, 0xc, 0xd, 5, 6, 0, 0, 0, 0, 0, 0, 9, 8, 7, 6}));
}

TEST_F(DosRandomFile, BadRecordNumbersEndTheProgram) {
    RandomFile file = OpenRandomFile(files, "C:\\DATA\\PLAYERS.DAT", 10);
    std::vector<std::uint8_t> record(10);
    // 16777216 is 2 to the power of 24, one more than the highest record number allowed.
    for (long recordNo : {0L, -1L, 16777216L}) {
        ProgramEnd end = EndOf([&] { ReadRecord(file, recordNo, record); });
        EXPECT_EQ(end.status, exitFileError);
        EXPECT_TRUE(Contains(end.report, "Error 63: Bad record number")) << recordNo;
        EXPECT_TRUE(Contains(end.report, "C:\\DATA\\PLAYERS.DAT"));
        EXPECT_TRUE(Contains(end.report, (tmp.path / "C/Data/PLAYERS.DAT").string()));
    }
    ProgramEnd end = EndOf([&] { WriteRecord(file, 0, record); });
    EXPECT_TRUE(Contains(end.report, "Error 63: Bad record number"));
    // A refused number must not touch the file, not even lengthen it.
    EXPECT_EQ(fs::file_size(tmp.path / "C/Data/PLAYERS.DAT"), 0u);
}

TEST_F(DosRandomFile, FilesThatCannotBeOpenedEndTheProgramWithTheirDosError) {
    fs::create_directories(tmp.path / "C/Data/TEAM.DAT");   // a folder where the file should be
    struct Case {
        const char* dosName;
        const char* errorLine;
        const char* host;   // relative to the test root; empty when the name has no host path
    };
    // The rows fail for different reasons: a missing folder, a drive without one, a folder in the
    // file's place, and a name that is refused before it has a host path.
    const Case cases[] = {
        {"C:\\NOPE\\TEAM.DAT", "Error 76: Path not found", "C/NOPE/TEAM.DAT"},
        {"A:TEAM.DAT", "Error 71: Disk not ready", "A/TEAM.DAT"},   // A: has no folder: an empty drive
        {"C:\\DATA\\TEAM.DAT", "Error 75: Path/File access error", "C/Data/TEAM.DAT"},
        {"C:\\DATA\\A/B", "Error 64: Bad file name", ""},
    };
    for (const auto& c : cases) {
        ProgramEnd end = EndOf([&] { OpenRandomFile(files, c.dosName, 10); });
        EXPECT_EQ(end.status, exitFileError) << c.dosName;
        EXPECT_TRUE(Contains(end.report, c.errorLine)) << c.dosName << ": " << testing::PrintToString(end.report);
        EXPECT_TRUE(Contains(end.report, c.dosName)) << c.dosName;
        if (*c.host) {
            EXPECT_TRUE(Contains(end.report, (tmp.path / c.host).string())) << c.dosName;
        }
    }
}

// The write waits for the open's own transaction, which its close commits.
TEST_F(DosRandomFile, AFullDiskEndsTheProgramAtTheClose) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // Every write to /dev/full fails for lack of space, and the link gives it a name on drive C:.
    fs::create_symlink("/dev/full", tmp.path / "C/Data/FULL.DAT");
    RandomFile file = OpenRandomFile(files, "C:\\DATA\\FULL.DAT", 4);
    const std::vector<std::uint8_t> record{1, 2, 3, 4};
    // Both steps are inside because the write only waits; the error comes when the close commits
    // it.
    ProgramEnd end = EndOf([&] {
        WriteRecord(file, 1, record);
        CloseRandomFile(file);
    });
    EXPECT_EQ(end.status, exitFileError);
    EXPECT_TRUE(Contains(end.report, "Error 61: Disk full")) << testing::PrintToString(end.report);
    EXPECT_TRUE(Contains(end.report, "C:\\DATA\\FULL.DAT"));
}

TEST_F(DosRandomFile, MovingHandsOverTheOpenFile) {
    RandomFile first = OpenRandomFile(files, "C:\\DATA\\X.DAT", 2);
    RandomFile second = std::move(first);
    // The source gives up its descriptor, so that one object alone owns it and closes it.
    EXPECT_EQ(first.fd, -1);
    const std::vector<std::uint8_t> record{7, 7};
    WriteRecord(second, 2, record);
    RandomFile third;
    // Assignment must hand the file over just as construction does, so closing the third is
    // enough.
    third = std::move(second);
    CloseRandomFile(third);
    // Record 2 of length 2 starts at byte 2, and the skipped record 1 reads as zeros.
    EXPECT_EQ(ReadBytes(tmp.path / "C/Data/X.DAT"), (std::vector<std::uint8_t>{0, 0, 7, 7}));
}

}  // namespace
