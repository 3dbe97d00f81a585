// The quick way a random file is opened (the name spelled as given, without a look at the disk)
// must name exactly the file the full resolution names, and reads of several records at once
// must give what one read per record gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/program_end.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

class OpenSpelling : public ::testing::Test {
protected:
    TempDir tmp;
    DosFiles files = DosFilesForTest(tmp.path);
    void SetUp() override { fs::create_directories(tmp.path / "C" / "DATA"); }
    fs::path Data(const std::string& name) const { return tmp.path / "C" / "DATA" / name; }

    Bytes ReadOne(const std::string& dosName, std::size_t length) {
        RandomFile file = OpenRandomFile(files, dosName, length);
        Bytes record(length);
        ReadRecord(file, 1, record);
        CloseRandomFile(file);
        return record;
    }
};

TEST_F(OpenSpelling, GivesSpellDosPathsHostPathOrLeavesTheNameToIt) {
    files.currentDir[2] = "\\HXL3\\DATA";
    files.currentDir[3] = "\\";
    files.drives.folders[4] = {tmp.path / "E" / ""};   // a folder named with a trailing separator
    files.drives.folders[5].clear();                     // F: has no folder
    struct Case {
        std::string dosName;
        char defaultDrive;
        bool spelled;   // false: left to the full resolution
    };
    const Case cases[] = {
        {"C:\\DATA\\TEAM.DAT", 0, true},  {"c:\\data\\team.dat", 0, true}, {"C:TEAM.DAT", 0, true},
        {"C:SUB\\X.DAT", 0, true},        {"D:X.DAT", 0, true},            {"C:\\DATA\\", 0, true},
        {"C:\\", 0, true},                {"C:", 0, true},                 {"E:\\X.DAT", 0, true},
        {"E:X", 0, true},                 {"CONFIG.HXL", 0, true},         {"\\CONFIG.HXL", 0, true},
        {"TEAM.DAT", 'c', true},          {"\\TEAM.DAT", 'C', true},       {"A\\B...\\C", 0, true},
        {"C:\\DATA\\..\\X", 0, false},    {"C:.\\X", 0, false},            {"..", 'C', false},
        {"C:\\DATA\\\\X", 0, false},      {"C:\\DATA\\A/B", 0, false},     {"C:\\DATA\\A:B", 0, false},
        {"F:\\X.DAT", 0, false},          {"X.DAT", '1', false},           {std::string("C:\\A\0B", 6), 0, false},
    };
    for (const Case& c : cases) {
        files.defaultDrive = c.defaultDrive;
        std::string host = "left over";
        bool spelled = SpellHostPath(files, c.dosName, host);
        EXPECT_EQ(spelled, c.spelled) << c.dosName;
        if (spelled) {
            DosPath path = SpellDosPath(files, c.dosName);
            EXPECT_EQ(path.dosError, 0) << c.dosName;
            EXPECT_EQ(host, path.host.native()) << c.dosName;
        }
    }
    // A current directory that is not plain goes the full way too.
    files.defaultDrive = 0;
    files.currentDir[2] = "\\HXL3\\..\\DATA";
    std::string host;
    EXPECT_FALSE(SpellHostPath(files, "C:TEAM.DAT", host));
    EXPECT_TRUE(SpellHostPath(files, "C:\\TEAM.DAT", host));
    EXPECT_EQ(host, SpellDosPath(files, "C:\\TEAM.DAT").host.native());
}

// Between two opens the file may be renamed, deleted or joined by another spelling: each open
// looks again, so the second open finds what a first one would.
TEST_F(OpenSpelling, EachOpenFindsTheFileAsItIsThen) {
    WriteBytes(Data("TEAM.DAT"), {1, 1});
    EXPECT_EQ(ReadOne("C:\\DATA\\TEAM.DAT", 2), (Bytes{1, 1}));

    fs::rename(Data("TEAM.DAT"), Data("team.dat"));   // now only in another case
    EXPECT_EQ(ReadOne("C:\\DATA\\TEAM.DAT", 2), (Bytes{1, 1}));
    EXPECT_FALSE(fs::exists(Data("TEAM.DAT")));   // found, not created beside it

    WriteBytes(Data("TEAM.DAT"), {2, 2});   // the exact spelling wins once it exists
    EXPECT_EQ(ReadOne("C:\\DATA\\TEAM.DAT", 2), (Bytes{2, 2}));
    // No exact spelling: the first match in name order.
    EXPECT_EQ(ReadOne("C:\\DATA\\Team.Dat", 2), (Bytes{2, 2}));

    fs::remove(Data("TEAM.DAT"));
    fs::remove(Data("team.dat"));
    EXPECT_EQ(ReadOne("C:\\DATA\\Team.Dat", 2), (Bytes{0, 0}));   // created empty, as spelled
    EXPECT_TRUE(fs::exists(Data("Team.Dat")));
    EXPECT_EQ(fs::file_size(Data("Team.Dat")), 0u);

    // A folder that changes case between opens is found again as well.
    fs::rename(tmp.path / "C" / "DATA", tmp.path / "C" / "Data");
    WriteBytes(tmp.path / "C" / "Data" / "Team.Dat", {3, 3});
    EXPECT_EQ(ReadOne("C:\\DATA\\TEAM.DAT", 2), (Bytes{3, 3}));
    EXPECT_FALSE(fs::exists(tmp.path / "C" / "DATA"));
}

TEST_F(OpenSpelling, ARunOfRecordsReadsAsOneReadPerRecord) {
    // Three records of 3 bytes and one cut short.
    WriteBytes(Data("P.DAT"), {1, 1, 1, 2, 2, 2, 3, 3, 3, 4});
    RandomFile file = OpenRandomFile(files, "C:\\DATA\\P.DAT", 3);
    for (long first : {1L, 2L, 3L, 4L, 6L}) {
        for (std::size_t count : {1u, 2u, 4u}) {
            Bytes run(3 * count, 0xee);
            ReadRecords(file, first, run);
            Bytes expected;
            for (std::size_t k = 0; k < count; ++k) {
                Bytes one(3, 0xee);
                ReadRecord(file, first + static_cast<long>(k), one);
                expected.insert(expected.end(), one.begin(), one.end());
            }
            EXPECT_EQ(run, expected) << first << " x" << count;
        }
    }
    CloseRandomFile(file);
}

TEST_F(OpenSpelling, ARunWithABadRecordNumberEndsTheProgramNamingThatRecord) {
    RandomFile file = OpenRandomFile(files, "C:\\DATA\\P.DAT", 2);
    struct Case {
        long first;
        std::size_t count;
        const char* named;
    };
    for (Case c : {Case{0, 2, "record 0"}, Case{-3, 1, "record -3"}, Case{16777214, 3, "record 16777216"}}) {
        Bytes run(2 * c.count);
        try {
            ReadRecords(file, c.first, run);
            ADD_FAILURE() << "the program did not end for " << c.first;
        } catch (const ProgramEnd& end) {
            std::string all;
            for (const std::string& line : end.report) all += line + "\n";
            EXPECT_NE(all.find("Error 63: Bad record number"), std::string::npos) << all;
            EXPECT_NE(all.find(c.named), std::string::npos) << all;
        }
    }
    CloseRandomFile(file);
}

}  // namespace
