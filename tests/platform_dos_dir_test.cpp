/*
 * Checks how DOS paths and wildcards are resolved against a real host folder. Each test gets a
 * fresh fixture whose C/Data folder mixes files that DOS could name with ones it could not, then
 * lists or deletes through DOS paths and compares the result with upper-case short names or the
 * state on disk.
 */
#include <gtest/gtest.h>

#include "platform/dos_files.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

class DosListing : public ::testing::Test {
protected:
    // Must stay the first member: the initializers of files and folder read tmp.path, and members
    // are initialized in declaration order.
    TempDir tmp;
    DosFiles files = DosFilesForTest(tmp.path);
    fs::path folder = tmp.path / "C" / "Data";
    void SetUp() override {
        fs::create_directories(folder / "SUB.EXP");   // a folder is never listed
        // LONGNAME1 has nine characters where a short name allows eight, a.b.exp has two dots,
        // .hidden has no base name and SPACE X.EXP holds a space; none of these may appear in a
        // listing.
        for (const char* name : {"TEAM.DAT", "game1.exp", "GAME2.EXP", "G.EX", "NOEXT", "LONGNAME1.EXP", "a.b.exp",
                                 ".hidden", "SPACE X.EXP"}) {
            WriteFileText(folder / name, "");
        }
    }
};

TEST_F(DosListing, MatchesDosWildcardsOnShortNames) {
    using Names = std::vector<std::string>;
    // In sorted order, which the comparisons below depend on; game1.exp is expected in upper case.
    const Names all{"G.EX", "GAME1.EXP", "GAME2.EXP", "NOEXT", "TEAM.DAT"};
    struct Case {
        const char* pattern;
        Names expected;
    };
    const Case cases[] = {
        {"C:\\DATA\\*.EXP", {"GAME1.EXP", "GAME2.EXP"}},
        {"c:\\data\\*.exp", {"GAME1.EXP", "GAME2.EXP"}},
        {"C:\\DATA\\*.*", all},
        {"C:\\DATA\\", all},
        {"C:\\DATA\\.", all},
        {"C:\\DATA\\GAME?.EXP", {"GAME1.EXP", "GAME2.EXP"}},
        {"C:\\DATA\\GAME1?.EXP", {"GAME1.EXP"}},   // '?' at the end of a field may match nothing
        {"C:\\DATA\\G?.EX", {"G.EX"}},
        {"C:\\DATA\\G*.E*", {"G.EX", "GAME1.EXP", "GAME2.EXP"}},
        {"C:\\DATA\\G*X.EXP", {"GAME1.EXP", "GAME2.EXP"}},   // what follows '*' in a field is ignored
        {"C:\\DATA\\*", {"NOEXT"}},   // no dot: names without extension only
        {"C:\\DATA\\team.dat", {"TEAM.DAT"}},
        {"C:\\DATA\\TEAM.DA", {}},
        {"C:\\DATA\\*.*.*", {}},
        {"C:\\NOPE\\*.*", {}},
        {"C:\\DATA\\TEAM.DAT\\*.*", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ListFiles(files, c.pattern), c.expected) << c.pattern;
    }
}

TEST_F(DosListing, RelativePatternsUseTheCurrentDirectory) {
    ASSERT_TRUE(ChangeDosDirectory(files, "C:\\DATA"));
    EXPECT_EQ(ListFiles(files, "C:*.EXP"), (std::vector<std::string>{"GAME1.EXP", "GAME2.EXP"}));
    // The next pattern names no drive, so it needs the default drive as well as the directory set
    // above.
    files.defaultDrive = 'C';
    EXPECT_EQ(ListFiles(files, "*.DAT"), (std::vector<std::string>{"TEAM.DAT"}));
    // A leading backslash starts at the drive's root, so the files in Data must not show up.
    EXPECT_EQ(ListFiles(files, "\\*.*"), (std::vector<std::string>{}));
}

TEST_F(DosListing, DeletesFilesButNotFolders) {
    EXPECT_TRUE(DeleteDosFile(files, "C:\\DATA\\GAME1.EXP"));
    EXPECT_FALSE(fs::exists(folder / "game1.exp"));
    EXPECT_FALSE(DeleteDosFile(files, "C:\\DATA\\GAME1.EXP"));
    EXPECT_FALSE(DeleteDosFile(files, "C:\\DATA\\SUB.EXP"));
    EXPECT_TRUE(fs::is_directory(folder / "SUB.EXP"));
    EXPECT_FALSE(DeleteDosFile(files, "C:\\DATA\\A/B"));
}

}  // namespace
