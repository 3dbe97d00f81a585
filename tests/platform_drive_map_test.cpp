// The drive map file movein leaves in the program folder, and the words that name a drive's host
// folder and what set it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/drive_map.h"
#include "platform/drive_report.h"
#include "tests/leaguedump_support.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

// HXL_DRIVE_C and HXL_DRIVE_D as a case wants them, the old values put back afterwards.
struct DriveVariables {
    // One entry for each letter, holding nullopt where the variable was not set.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    // Clears all 26 letters first, so a variable of the host cannot decide a case. An argument of
    // nullopt leaves its drive unset; an empty string sets it to an empty value.
    DriveVariables(std::optional<std::string> c, std::optional<std::string> d) {
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            const std::string name = std::string("HXL_DRIVE_") + letter;
            const char* old = std::getenv(name.c_str());
            // The old value must be copied before unsetenv, which may make the pointer in old
            // invalid.
            saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            unsetenv(name.c_str());
        }
        if (c) setenv("HXL_DRIVE_C", c->c_str(), 1);
        if (d) setenv("HXL_DRIVE_D", d->c_str(), 1);
    }
    ~DriveVariables() {
        for (const auto& [name, value] : saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
};

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that itself contains the
    // searched text is not replaced again without end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// <dir> in a case stands for the temporary folder, <map> for the drive map file in it.
struct MapCase {
    const char* name;
    std::optional<std::string> file;         // the drive map file's text; none: no file
    std::optional<std::string> variableC;    // HXL_DRIVE_C
    std::string hostC, hostD;                // where C:\X and D:\X lie
    // The whole sentence DescribeDrive must give for C:, with the same placeholders.
    std::string describedC;
};

TEST(DriveMapFile, FillsTheDrivesTheEnvironmentLeavesUnset) {
    // In the damaged file the C: line has a colon for its equals sign, the A= line names a
    // diskette drive and the last C= has no folder, so C: falls back to <dir>/C. The D= line still
    // counts although it ends in CR LF. In the last case "c=" is accepted in lower case and wins
    // over the later "C=".
    const std::vector<MapCase> cases{
        {"file used when unset", "# drives\nC=<dir>/hard\nD=<dir>/other\n", std::nullopt, "<dir>/hard/X", "<dir>/other/X",
         "drive C: is the host folder <dir>/hard, set by <map>; HXL_DRIVE_C overrides it"},
        {"variable wins", "# drives\nC=<dir>/hard\nD=<dir>/other\n", "<dir>/env", "<dir>/env/X", "<dir>/other/X",
         "drive C: is the host folder <dir>/env, set by HXL_DRIVE_C"},
        {"empty variable wins too", "C=<dir>/hard\n", "", "<none>", "<dir>/D/X",
         "drive C: has no host folder: HXL_DRIVE_C is set but empty"},
        {"missing file", std::nullopt, std::nullopt, "<dir>/C/X", "<dir>/D/X",
         "drive C: is the host folder <dir>/C, since HXL_DRIVE_C is not set"},
        {"damaged lines passed over", "# drives\nC:<dir>/colon\nD=<dir>/other\r\n\nA=<dir>/diskette\nC=\n", std::nullopt,
         "<dir>/C/X", "<dir>/other/X", "drive C: is the host folder <dir>/C, since HXL_DRIVE_C is not set"},
        {"relative folder refused", "C=hard\nD=<dir>/other\n", std::nullopt, "<dir>/C/X", "<dir>/other/X",
         "drive C: is the host folder <dir>/C, since HXL_DRIVE_C is not set"},
        {"first line of a drive counts", "c=<dir>/first\nC=<dir>/second\n", std::nullopt, "<dir>/first/X", "<dir>/D/X",
         "drive C: is the host folder <dir>/first, set by <map>; HXL_DRIVE_C overrides it"},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        const std::string dir = tmp.path.string();
        const std::string map = (tmp.path / driveMapFileName).string();
        // The table is built before the temporary folder exists, so placeholders are filled in for
        // each case, in the inputs and the expected texts alike.
        auto filled = [&](const std::string& text) { return Replaced(Replaced(text, "<map>", map), "<dir>", dir); };
        if (c.file) WriteFileText(tmp.path / driveMapFileName, filled(*c.file));
        // Must come before DosFilesFromEnvironment, and lives until the end of the loop body, so
        // one case's variable does not reach the next. HXL_DRIVE_D stays unset in every case,
        // which leaves D: to the file or the default.
        DriveVariables env(c.variableC ? std::optional<std::string>(filled(*c.variableC)) : std::nullopt, std::nullopt);
        DosFiles files = DosFilesFromEnvironment(tmp.path);
        auto host = [&](std::string_view name) {
            std::optional<fs::path> path = HostPath(files, name);
            return path ? path->string() : std::string("<none>");
        };
        EXPECT_EQ(host("C:\\X"), filled(c.hostC));
        EXPECT_EQ(host("D:\\X"), filled(c.hostD));
        EXPECT_EQ(host("A:X"), dir + "/X") << "A: is never taken from the file";
        // The drive is asked for in lower case, but the sentence names it as C:.
        EXPECT_EQ(DescribeDrive(files, 'c'), filled(c.describedC));
    }
}

TEST(DriveMapFile, IsWrittenWholeAndReadBackAndNoDosListingShowsIt) {
    TempDir tmp;
    const fs::path file = tmp.path / driveMapFileName;
    // An older map is in place first: the write must replace it, not add to it.
    WriteFileText(file, "C=/old\n");
    const std::vector<DriveMapEntry> entries{{'C', tmp.path / "C"}, {'E', "/mnt/e"}};
    // WriteDriveMap returns an empty string on success and a message otherwise.
    ASSERT_EQ(WriteDriveMap(file, entries), "");
    EXPECT_EQ(ReadFileText(file), "# Host folders of the drives movein installed to; HXL_DRIVE_<X> overrides a line.\n"
                                  "C=" + (tmp.path / "C").string() + "\nE=/mnt/e\n");
    std::vector<DriveMapEntry> read = ReadDriveMap(file);
    // The heading line starting with # does not count as an entry, which leaves the two drives.
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].drive, 'E');
    EXPECT_EQ(read[1].folder, fs::path("/mnt/e"));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(tmp.path)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{driveMapFileName}) << "no side file stays";

    WriteFileText(tmp.path / "CONFIG.HXL", "");
    DosFiles files = DosFilesForTest(tmp.path);
    // Makes the start folder the one that holds the map, so the listing below would show the map
    // if it were not left out.
    files.startDir = tmp.path;
    EXPECT_EQ(ListFiles(files, "*.*"), std::vector<std::string>{"CONFIG.HXL"});

    // The parent folder does not exist: the write must report that, and must not create the
    // folder.
    EXPECT_NE(WriteDriveMap(tmp.path / "missing" / driveMapFileName, entries), "");
    EXPECT_FALSE(fs::exists(tmp.path / "missing"));
}

// Each message about a missing data path names the host folder tried and what set the drive.
TEST(DataPathMessages, NameTheHostFolderTriedAndWhatSetTheDrive) {
    TempDir tmp;
    const std::string dir = tmp.path.string();
    // HXLDATA1 exists but holds no PARAM.HXL, and HXLDATA2 does not exist, so the two reports
    // below take different forms.
    fs::create_directories(tmp.path / "hard" / "HXL3" / "HXLDATA1");
    WriteFileText(tmp.path / driveMapFileName, "C=" + dir + "/hard\n");
    // Without this a host's own HXL_DRIVE_C would win over the map file and change the sentence
    // expected below.
    DriveVariables env(std::nullopt, std::nullopt);
    DosFiles files = DosFilesFromEnvironment(tmp.path);
    // The part both reports share: which host folder C: is, what set it, and what would override
    // it.
    const std::string drive = "drive C: is the host folder " + dir + "/hard, set by " + dir + "/" + driveMapFileName +
                              "; HXL_DRIVE_C overrides it";
    EXPECT_EQ(MissingDataFileReport(files, "C:\\HXL3\\HXLDATA2\\", "PARAM.HXL"),
              "no folder for the data path \"C:\\HXL3\\HXLDATA2\\\" (" + drive + "; looked for " + dir + "/hard/HXL3/HXLDATA2)");
    // The data path is quoted as it was typed, in lower case, while the folder looked for has the
    // spelling found on disk.
    EXPECT_EQ(MissingDataFileReport(files, "c:\\hxl3\\hxldata1\\", "PARAM.HXL"),
              "the data path \"c:\\hxl3\\hxldata1\\\" holds no PARAM.HXL (" + drive + "; looked for " + dir +
                  "/hard/HXL3/HXLDATA1/PARAM.HXL)");

    // The leaguedump program must give the same explanation as the direct call, behind its own
    // name and with status 1.
    DumpRun run = RunDump({"--csv", "out", "C:\\HXL3\\HXLDATA2\\"}, tmp.path);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "leaguedump: no folder for the data path \"C:\\HXL3\\HXLDATA2\\\" (" + drive + "; looked for " + dir +
                           "/hard/HXL3/HXLDATA2)\n");
}

}  // namespace
