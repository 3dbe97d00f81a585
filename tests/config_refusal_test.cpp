// One table of CONFIG.HXL files that neither program can work with: the organizer refuses each at
// start-up and the installer before it makes or copies anything, both with the same report.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "config/config_codec.h"
#include "config/config_file.h"
#include "platform/program_end.h"
#include "tests/installer_fixture.h"
#include "tests/shell_fixture.h"

namespace {

// One valid value for each of the 13 items, in file order. The table below spoils one item at a
// time, so a refusal can come only from that item.
const std::vector<std::string> goodItems{"1", "\"A:\"", "\"\"", "\"\"", "\"\"", "\"\"", "7", "0", "14", "2", "1", "7", "1"};

// The good configuration with one item (1-based) written otherwise.
std::string WithItem(std::size_t item, const std::string& text) {
    std::vector<std::string> items = goodItems;
    // The text goes in as it is, without quotes added, so an empty string gives an empty line.
    // Item must be 1 to 13, as the index is not checked.
    items[item - 1] = text;
    return CrLfLines(items);
}

// Cuts the file off after count items; a count above 13 would run past the end of the list.
std::string FirstItems(std::size_t count) {
    return CrLfLines(std::vector<std::string>(goodItems.begin(), goodItems.begin() + static_cast<long>(count)));
}

// The error number gives the first line of the expected report, and the problem is its last line
// without the two leading blanks.
struct RefusedConfig {
    const char* name;
    std::optional<std::string> text;   // nullopt: there is no CONFIG.HXL
    int dosError;
    std::string problem;
};

void PrintTo(const RefusedConfig& c, std::ostream* os) { *os << c.name; }

// Builds the first report line from the number, for example "Error 13: Type mismatch" for 13.
std::string ErrorLine(int dosErrorNo) { return "Error " + std::to_string(dosErrorNo) + ": " + DosErrorText(dosErrorNo); }

// Three tests run over each row of the table, so the codec, the organizer and the installer are
// held to the same number and the same wording.
class RefusedConfiguration : public ::testing::TestWithParam<RefusedConfig> {};

TEST_P(RefusedConfiguration, CodecRefusesItAndKeepsTheConfiguration) {
    const RefusedConfig& c = GetParam();
    Configuration config;
    // A mark in the caller's configuration: if it is still there after a refusal, no half-read
    // values have been copied over it.
    config.pathTable[2] = "KEPT";
    // With no file there is no text to parse, so this case goes through the reading function,
    // which throws where the parser returns false.
    if (!c.text) {
        TempDir tmp;
        // The directory is made but left empty, so that CONFIG.HXL is the only thing missing.
        std::filesystem::create_directories(tmp.path / "START");
        try {
            config = ReadConfigurationOrEnd(DosFilesForTest(tmp.path), "CONFIG.HXL");
            FAIL() << "accepted";
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.report.front(), ErrorLine(c.dosError));
            EXPECT_EQ(end.report.back(), "  " + c.problem);
        }
        return;
    }
    FileFault fault;
    // The parser reports a refusal by its return value and fills in the fault; it is the callers
    // that turn this into the end of the program.
    EXPECT_FALSE(ParseConfiguration(SplitTextItems(*c.text), config, fault));
    EXPECT_EQ(fault.dosError, c.dosError);
    EXPECT_EQ(fault.problem, c.problem);
    EXPECT_EQ(config.pathTable[2], "KEPT");
}

TEST_P(RefusedConfiguration, OrganizerEndsAtStartUp) {
    const RefusedConfig& c = GetParam();
    ShellFixture f;
    if (c.text) WriteFileText(f.StartDir() / "CONFIG.HXL", *c.text);
    try {
        LoadConfiguration(f.app);
        FAIL() << "accepted";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, exitFileError);
        // ASSERT stops the test here, as the lines below index into the report. Its length is not
        // fixed, so the problem is looked for at the back.
        ASSERT_GE(end.report.size(), 3u);
        EXPECT_EQ(end.report[0], ErrorLine(c.dosError));
        EXPECT_EQ(end.report[1], "  file: CONFIG.HXL");
        EXPECT_EQ(end.report.back(), "  " + c.problem);
    }
}

TEST_P(RefusedConfiguration, InstallerStopsBeforeCopying) {
    const RefusedConfig& c = GetParam();
    TempDir tmp;
    // Diskettes takes a text for CONFIG.HXL, so the missing case first gets an empty file, which
    // is then removed.
    Diskettes disks(tmp.path, c.text.value_or(""));
    if (!c.text) std::filesystem::remove(disks.disk1 / "CONFIG.HXL");
    DosFiles files = disks.Files();
    RecordedIo screen;

    // Install hands back the ending as a value instead of throwing it; an empty optional would
    // mean that the installation went through.
    std::optional<ProgramEnd> end = Install(files, screen);
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->status, exitFileError);
    ASSERT_GE(end->report.size(), 3u);
    EXPECT_EQ(end->report[0], ErrorLine(c.dosError));
    // The installer reads from the diskette, so its file line carries the drive, where the
    // organizer's has the bare name.
    EXPECT_EQ(end->report[1], "  file: A:CONFIG.HXL");
    EXPECT_EQ(end->report.back(), "  " + c.problem);
    // Nothing may follow the instruction screen: the configuration is refused after it is shown
    // and before any copying is reported.
    EXPECT_EQ(screen.events, instructionScreen);
    EXPECT_FALSE(std::filesystem::exists(disks.ProgramDir())) << "a second run would stop at the directory";
}

constexpr int inputPastEnd = dosError::inputPastEnd;
constexpr int typeMismatch = dosError::typeMismatch;
constexpr int overflow = dosError::overflow;
// A value outside its range is reported under the number that also stands for a bad file name;
// only the problem line tells what is wrong.
constexpr int outOfRange = dosError::badFileName;

// The rows cover a missing file, too few items, text that is no number, a number too big for 16
// bits, and a value out of range. Values are rounded before the range check: 5.5 lies halfway,
// goes to the even 6 and is refused. 40000 is above 32767 and so counts as an overflow, although
// it is also outside 1 to 2.
INSTANTIATE_TEST_SUITE_P(
    Config, RefusedConfiguration,
    ::testing::Values(
        RefusedConfig{"missing", std::nullopt, dosError::fileNotFound, "cannot open: No such file or directory"},
        RefusedConfig{"empty", "", inputPastEnd, "CONFIG.HXL: it holds 0 of its 13 items"},
        RefusedConfig{"twelveItems", FirstItems(12), inputPastEnd, "CONFIG.HXL: it holds 12 of its 13 items"},
        RefusedConfig{"activePathNine", WithItem(1, "9"), outOfRange,
                      "CONFIG.HXL: item 1, the active path, is 9 and must be 1 to 5"},
        RefusedConfig{"activePathZero", WithItem(1, "0"), outOfRange,
                      "CONFIG.HXL: item 1, the active path, is 0 and must be 1 to 5"},
        RefusedConfig{"activePath5Point5IsSix", WithItem(1, "5.5"), outOfRange,
                      "CONFIG.HXL: item 1, the active path, is 6 and must be 1 to 5"},
        RefusedConfig{"activePathEmpty", WithItem(1, ""), typeMismatch, "CONFIG.HXL: item 1 (\"\") is not a number"},
        RefusedConfig{"normalColourAText", WithItem(7, "RED"), typeMismatch,
                      "CONFIG.HXL: item 7 (\"RED\") is not a number"},
        RefusedConfig{"backgroundColourSixteen", WithItem(8, "16"), outOfRange,
                      "CONFIG.HXL: item 8, the background colour, is 16 and must be 0 to 15"},
        RefusedConfig{"boldColourNegative", WithItem(9, "-1"), outOfRange,
                      "CONFIG.HXL: item 9, the bold colour, is -1 and must be 0 to 15"},
        RefusedConfig{"normalPlaceEight", WithItem(10, "8"), outOfRange,
                      "CONFIG.HXL: item 10, the normal colour's place in the list, is 8 and must be 1 to 7"},
        RefusedConfig{"backgroundPlaceSix", WithItem(11, "6"), outOfRange,
                      "CONFIG.HXL: item 11, the background colour's place in the list, is 6 and must be 1 to 5"},
        RefusedConfig{"boldPlaceZero", WithItem(12, "0"), outOfRange,
                      "CONFIG.HXL: item 12, the bold colour's place in the list, is 0 and must be 1 to 7"},
        RefusedConfig{"programDriveThree", WithItem(13, "3"), outOfRange,
                      "CONFIG.HXL: item 13, the program drive, is 3 and must be 1 or 2"},
        RefusedConfig{"programDrive40000", WithItem(13, "40000"), overflow,
                      "CONFIG.HXL: item 13 (\"40000\") does not fit a 16-bit integer"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
