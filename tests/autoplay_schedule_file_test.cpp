/*
 * Tests loading and saving the two schedule files, AUTO.SKD with the numbers and AUTO.NMS with the
 * names, on a temporary drive. A typical test installs file texts, loads them into an
 * AutoPlaySchedule and compares its fields, the report in ScheduleLoad and the bytes that
 * SaveSchedule writes back. Parameterized suites cover odd values that must survive a round trip,
 * files that cannot be read to the end, and saves that fail. The files belong together, so a
 * failed save must leave the old pair, or no games file where there was none.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <utility>

#include "autoplay/schedule_file.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

const char* const dataPath = "C:\\DATA\\";

fs::path Golden(const std::string& name) { return fs::path(HXL_SOURCE_DIR) / "tests" / "golden" / name; }

struct ScheduleDrive {
    // dir comes first because files and data are initialized from its path, in order of
    // declaration.
    TempDir dir;
    DosFiles files = DosFilesForTest(dir.path);
    fs::path data = dir.path / "C" / "DATA";
    ScheduleDrive() { fs::create_directories(data); }
    void Install(const std::string& skd, const std::string& nms) {
        WriteFileText(data / "AUTO.SKD", skd);
        WriteFileText(data / "AUTO.NMS", nms);
    }
    std::string Skd() const { return ReadFileText(data / "AUTO.SKD"); }
    std::string Nms() const { return ReadFileText(data / "AUTO.NMS"); }
};

std::string EmptySkd() { return ReadFileText(Golden("schedule_empty.skd")); }
std::string EmptyNms() { return ReadFileText(Golden("schedule_empty.nms")); }

// The AUTO.SKD text of these slot lines, the rest free.
std::string SkdWith(int count, const std::vector<std::string>& slots) {
    // The count is written as given, whatever the number of slot lines, so a case can claim 17
    // games over 15 lines.
    std::string text = std::to_string(count) + "\r\n";
    for (int s = 1; s <= maxScheduledGames; ++s) {
        // A line holds visitor, home, stats mode, hardcopy, three visitor out slots and three home
        // out slots. Slots count from 1 but the vector from 0, hence s - 1.
        text += (s <= static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(s - 1)] : "0,0,0,0,0,0,0,0,0,0") + "\r\n";
    }
    return text;
}

TEST(ScheduleFile, TwoGamesAreReadIntoTheirFieldsAndWrittenBackByteForByte) {
    ScheduleDrive d;
    d.Install(ReadFileText(Golden("schedule_two_games.skd")), ReadFileText(Golden("schedule_two_games.nms")));
    AutoPlaySchedule s;
    ScheduleLoad load = LoadSchedule(d.files, dataPath, s);
    EXPECT_EQ(load.games, ScheduleFileState::loaded);
    EXPECT_EQ(load.names, ScheduleFileState::loaded);
    EXPECT_EQ(load.problem, "");
    ASSERT_EQ(s.scheduledGameCount, 2);
    // Games sit in slots from 1, so the line after the count is slot 1.
    const ScheduledGame& g1 = s.scheduledGames[1];
    EXPECT_EQ(g1.visitorTeamRecord, 3);
    EXPECT_EQ(g1.homeTeamRecord, 7);
    EXPECT_EQ(g1.statsMode, statsUpdate);
    EXPECT_EQ(g1.homeOutSlots[1], 2);
    EXPECT_EQ(g1.homeOutSlots[2], 5);
    // Names keep their padding to 11 characters, and a free place is one blank; trimming either
    // would change the bytes on saving.
    EXPECT_EQ(g1.homeOutNames[2], "Jones      ");
    EXPECT_EQ(g1.homeOutNames[3], " ");
    EXPECT_EQ(s.scheduledGames[2].hardcopy, 1);
    EXPECT_EQ(s.scheduledGames[2].visitorOutNames[1], "Adams      ");
    EXPECT_EQ(s.scheduledGames[2].homeAbbreviation, "LAL");

    // With the old files gone, the bytes compared below must come from SaveSchedule.
    fs::remove(d.data / "AUTO.SKD");
    fs::remove(d.data / "AUTO.NMS");
    ASSERT_EQ(SaveSchedule(d.files, dataPath, s), ScheduleSave::saved);
    EXPECT_EQ(d.Skd(), ReadFileText(Golden("schedule_two_games.skd")));
    EXPECT_EQ(d.Nms(), ReadFileText(Golden("schedule_two_games.nms")));
}

TEST(ScheduleFile, ACleanScheduleWritesAllFifteenFreeSlots) {
    ScheduleDrive d;
    d.Install(ReadFileText(Golden("schedule_two_games.skd")), ReadFileText(Golden("schedule_two_games.nms")));
    AutoPlaySchedule s;
    s.scheduledGameCount = 4;
    // Slot 9 lies beyond the count of 4, so a clear that stopped at the count would leave this
    // name to be written.
    s.scheduledGames[9].homeOutNames[2] = "Stale";
    ClearSchedule(s);
    ASSERT_EQ(SaveSchedule(d.files, dataPath, s), ScheduleSave::saved);
    EXPECT_EQ(d.Skd(), EmptySkd());
    EXPECT_EQ(d.Nms(), EmptyNms());
}

TEST(ScheduleFile, MissingFilesGiveAnEmptySchedule) {
    ScheduleDrive d;
    AutoPlaySchedule s;
    // A left-over count shows that loading resets the schedule even when it finds no file.
    s.scheduledGameCount = 3;
    ScheduleLoad load = LoadSchedule(d.files, dataPath, s);
    EXPECT_EQ(load.games, ScheduleFileState::missing);
    EXPECT_EQ(load.names, ScheduleFileState::missing);
    EXPECT_EQ(s.scheduledGameCount, 0);
    EXPECT_EQ(ScheduleNameLines(s), ScheduleNameLines(AutoPlaySchedule{}));
    EXPECT_FALSE(fs::exists(d.data / "AUTO.SKD"));   // reading never writes
}

TEST(ScheduleFile, ReadingAcceptsAnyLayoutOfTheSameItems) {
    ScheduleDrive d;
    // LF only, one game spread over two lines, blanks around numbers, a fraction rounded.
    std::string skd = "1\n 5 , 9,2\n0,3.4,0,0,0,0,0\n";
    // Slot 1 above has its ten items split 3 and 7 over two lines: 5, 9, 2, then 0, 3.4 and five
    // zeros. So 3.4 is the first visitor out slot and becomes 3. The other fourteen slots follow
    // here.
    for (int i = 2; i <= 15; ++i) skd += "0,0,0,0,0,0,0,0,0,0\n";
    d.Install(skd, EmptyNms());
    AutoPlaySchedule s;
    ScheduleLoad load = LoadSchedule(d.files, dataPath, s);
    EXPECT_EQ(load.games, ScheduleFileState::loaded) << load.problem;
    EXPECT_EQ(s.scheduledGames[1].homeTeamRecord, 9);
    EXPECT_EQ(s.scheduledGames[1].visitorOutSlots[1], 3);
}

// The AUTO.NMS text of these slot lines, the rest free.
std::string NmsWith(const std::vector<std::string>& slots) {
    std::string text;
    // The names file has no count line, so line s is slot s: visitor and home abbreviation, three
    // visitor names, three home names. A free slot is eight quoted blanks.
    for (int s = 1; s <= maxScheduledGames; ++s) {
        text += (s <= static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(s - 1)]
                                                     : "\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \"") +
                "\r\n";
    }
    return text;
}

// Smith is the first visitor name, Jones and Reed the first two home names.
const std::string namedGame = "\"BOS\",\"NYK\",\"Smith\",\" \",\" \",\"Jones\",\"Reed\",\" \"";

// Values outside their ranges that run past no table: the file holds them as a user or the game
// module left them, and an unchanged schedule goes back byte for byte. Only a count outside
// 0..15 is mended, and only that line changes.
struct RoundTripCase {
    const char* name;
    std::string skd;
    std::string nms;
    std::optional<int> countWritten;   // the mended count; nullopt: nothing is mended
};

std::vector<RoundTripCase> RoundTripCases() {
    const std::string two = "0,0,0,0,0,0,0,0,0,0";
    std::vector<std::string> fifteen(15, "1,2,0,0,0,0,0,0,0,0");
    // The last slot differs from the others, so a fifteenth game that is lost or moved shows in
    // the bytes.
    fifteen[14] = "7,8,3,1,12,11,10,9,8,7";
    // In the case with stale figures the count is 1, yet slots 2 and 4 hold values that must come
    // back. A count of 17 is cut to 15 and one of -3 becomes 0, and in both the filled slots are
    // kept.
    return {
        {"StatsModeFive", SkdWith(1, {"3,4,5,0,0,0,0,0,0,0"}), NmsWith({namedGame}), std::nullopt},
        {"StatsModeMinusOne", SkdWith(1, {"3,4,-1,0,0,0,0,0,0,0"}), NmsWith({namedGame}), std::nullopt},
        {"HardcopyTwo", SkdWith(1, {"3,4,1,2,0,0,0,0,0,0"}), NmsWith({namedGame}), std::nullopt},
        {"VisitorOutSlotThirteen", SkdWith(1, {"3,4,1,0,13,0,0,2,5,0"}), NmsWith({namedGame}), std::nullopt},
        {"HomeOutSlotMinusOne", SkdWith(1, {"3,4,1,0,0,0,0,2,-1,0"}), NmsWith({namedGame}), std::nullopt},
        {"TeamRecordZero", SkdWith(2, {"0,4,1,0,0,0,0,0,0,0", "5,6,0,0,0,0,0,0,0,0"}), NmsWith({namedGame, namedGame}),
         std::nullopt},
        {"TeamRecord151", SkdWith(1, {"3,151,1,0,0,0,0,0,0,0"}), NmsWith({namedGame}), std::nullopt},
        {"StaleFiguresInFreeSlots", SkdWith(1, {"3,4,1,0,0,0,0,0,0,0", "9,9,9,9,99,0,0,0,0,0", two, "-4,0,7,0,0,0,0,0,0,0"}),
         NmsWith({namedGame, "\"OLD\",\"GON\",\"Left\",\" \",\" \",\" \",\" \",\"Over\""}), std::nullopt},
        {"CountSeventeen", SkdWith(17, fifteen), NmsWith({namedGame}), 15},
        {"CountMinusThree", SkdWith(-3, {"3,4,1,0,0,0,0,0,0,0", "5,6,2,1,1,2,3,4,5,6"}), NmsWith({namedGame, namedGame}), 0},
    };
}

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class ScheduleRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ScheduleRoundTrip, SavesTheBytesReadExceptAMendedCount) {
    const RoundTripCase& c = GetParam();
    ScheduleDrive d;
    d.Install(c.skd, c.nms);
    AutoPlaySchedule s;
    ScheduleLoad load = LoadSchedule(d.files, dataPath, s);
    EXPECT_EQ(load.names, ScheduleFileState::loaded);
    std::string expectSkd = c.skd;
    if (c.countWritten) {
        // The count as text, such as 17, up to the first line end; the expected message quotes it.
        const std::string countRead = c.skd.substr(0, c.skd.find("\r\n"));
        EXPECT_EQ(load.games, ScheduleFileState::damaged);
        EXPECT_EQ(load.gameCountRead, std::stoi(countRead));
        EXPECT_EQ(load.problem, "AUTO.SKD line 1: the count " + countRead + " is not 0 to 15");
        EXPECT_EQ(s.scheduledGameCount, *c.countWritten);
        expectSkd.replace(0, countRead.size(), std::to_string(*c.countWritten));
    } else {
        EXPECT_EQ(load.games, ScheduleFileState::loaded);
        EXPECT_EQ(load.problem, "");
        EXPECT_EQ(load.gameCountRead, std::nullopt);
    }
    EXPECT_EQ(load.gamesCleared.line, 0);
    EXPECT_EQ(load.namesCleared.line, 0);
    EXPECT_EQ(d.Skd(), c.skd);   // reading never writes

    fs::remove(d.data / "AUTO.SKD");
    fs::remove(d.data / "AUTO.NMS");
    ASSERT_EQ(SaveSchedule(d.files, dataPath, s), ScheduleSave::saved);
    EXPECT_EQ(d.Skd(), expectSkd);
    EXPECT_EQ(d.Nms(), c.nms);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScheduleRoundTrip, ::testing::ValuesIn(RoundTripCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Team record 0 in slot 1 is no reason to drop the game: slot 2 must still pair its own figures
// with CHI, LAL and Reed, since the two files match by slot.
TEST(ScheduleFile, AGameWithAnOddTeamRecordKeepsItsPlaceAndItsNames) {
    ScheduleDrive d;
    d.Install(SkdWith(2, {"0,2,0,0,0,0,0,0,0,0", "4,5,0,0,0,0,0,6,0,0"}),
              NmsWith({"\"BAD\",\"XXX\",\" \",\" \",\" \",\" \",\" \",\" \"", "\"CHI\",\"LAL\",\" \",\" \",\" \",\"Reed\",\" \",\" \""}));
    AutoPlaySchedule s;
    LoadSchedule(d.files, dataPath, s);
    ASSERT_EQ(s.scheduledGameCount, 2);
    EXPECT_EQ(s.scheduledGames[1].visitorTeamRecord, 0);
    EXPECT_EQ(s.scheduledGames[1].visitorAbbreviation, "BAD");
    EXPECT_EQ(s.scheduledGames[2].visitorAbbreviation, "CHI");
    EXPECT_EQ(s.scheduledGames[2].homeOutSlots[1], 6);
    EXPECT_EQ(s.scheduledGames[2].homeOutNames[1], "Reed");
}

// What could not be read keeps its cleared value, and the load says where that was.
struct UnreadableCase {
    const char* name;
    std::string skd;
    std::string nms;
    ScheduleFileState games;
    ScheduleFileState names;
    int count;                      // what the editor starts from
    int firstVisitor;               // slot 1
    int firstHomeOut;               // slot 1, home out position 1
    ScheduleItemPlace gamesCleared;
    ScheduleItemPlace namesCleared;
    const char* problemStart;
};

std::vector<UnreadableCase> UnreadableCases() {
    using S = ScheduleFileState;
    return {
        {"TextWhereTheCountBelongs", SkdWith(0, {}).replace(0, 1, "x"), EmptyNms(), S::damaged, S::loaded, 0, 0, 0,
         {1, 1, false}, {}, "AUTO.SKD line 1 item 1: \"x\" is not a number"},
        {"TextInAGame", SkdWith(1, {"3,4,1,0,0,0,0,7,y,0"}), EmptyNms(), S::damaged, S::loaded, 1, 3, 7, {2, 9, false}, {},
         "AUTO.SKD line 2 item 9: \"y\" is not a number"},
        {"ShortGamesFileKeepsWhatWasRead", "1\r\n3,4,1,0,0,0,0,7\r\n", EmptyNms(), S::damaged, S::loaded, 1, 3, 7,
         {2, 9, true}, {}, "AUTO.SKD ends early, at line 2 item 9"},
        {"EmptyGamesFile", "", EmptyNms(), S::damaged, S::loaded, 0, 0, 0, {1, 1, true}, {},
         "AUTO.SKD ends early, at line 1 item 1"},
        {"ShortNamesFile", SkdWith(1, {"3,4,1,0,0,0,0,0,0,0"}), "\"BOS\",\"NYK\"\r\n", S::loaded, S::damaged, 1, 3, 0, {},
         {1, 3, true}, "AUTO.NMS ends early, at line 1 item 3"},
        {"NamesFileMissing", SkdWith(1, {"3,4,1,0,0,0,0,0,0,0"}), "", S::loaded, S::missing, 1, 3, 0, {}, {}, ""},
    };
}

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadableSchedule : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableSchedule, KeepsWhatWasReadAndSaysWhereItStopped) {
    const UnreadableCase& c = GetParam();
    ScheduleDrive d;
    d.Install(c.skd, c.nms);
    // Install writes both files, so a missing one has to be taken away again.
    if (c.names == ScheduleFileState::missing) fs::remove(d.data / "AUTO.NMS");
    AutoPlaySchedule s;
    ScheduleLoad load = LoadSchedule(d.files, dataPath, s);
    EXPECT_EQ(load.games, c.games);
    EXPECT_EQ(load.names, c.names);
    // Just the start is compared, so the message may go on after it.
    EXPECT_EQ(load.problem.substr(0, std::string(c.problemStart).size()), c.problemStart) << load.problem;
    EXPECT_EQ(s.scheduledGameCount, c.count);
    EXPECT_EQ(s.scheduledGames[1].visitorTeamRecord, c.firstVisitor);
    EXPECT_EQ(s.scheduledGames[1].homeOutSlots[1], c.firstHomeOut);
    for (auto [got, want] : {std::pair{load.gamesCleared, c.gamesCleared}, std::pair{load.namesCleared, c.namesCleared}}) {
        EXPECT_EQ(got.line, want.line);
        EXPECT_EQ(got.item, want.item);
        EXPECT_EQ(got.fileEnded, want.fileEnded);
    }
    // The count read is reported when it is a number out of range; in these cases it was in range
    // or could not be read.
    EXPECT_EQ(load.gameCountRead, std::nullopt);
    EXPECT_EQ(d.Skd(), c.skd);   // reading never repairs the file itself
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableSchedule, ::testing::ValuesIn(UnreadableCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScheduleFile, AQuoteInANameCannotBreakTheLine) {
    AutoPlaySchedule s;
    s.scheduledGameCount = 1;
    // A double quote would end the quoted name early, so it is written as an apostrophe. Index 0
    // of the lines is slot 1.
    s.scheduledGames[1].homeOutNames[1] = "O\"Neil";
    EXPECT_EQ(ScheduleNameLines(s)[0], "\" \",\" \",\" \",\" \",\" \",\"O'Neil\",\" \",\" \"");
}

// A folder in a file's place makes its replacement fail, as a full or read-only disk would.
struct FailedSaveCase {
    const char* name;
    const char* blocked;
    ScheduleSave result;
};

void PrintTo(const FailedSaveCase& c, std::ostream* os) { *os << c.name; }

class FailedScheduleSave : public ::testing::TestWithParam<FailedSaveCase> {};

TEST_P(FailedScheduleSave, LeavesBothOldFilesWhole) {
    const FailedSaveCase& c = GetParam();
    ScheduleDrive d;
    const std::string oldSkd = ReadFileText(Golden("schedule_two_games.skd"));
    const std::string oldNms = ReadFileText(Golden("schedule_two_games.nms"));
    d.Install(oldSkd, oldNms);
    fs::remove(d.data / c.blocked);
    fs::create_directory(d.data / c.blocked);
    AutoPlaySchedule s;   // the erased schedule
    EXPECT_EQ(SaveSchedule(d.files, dataPath, s), c.result);
    // The blocked name is now a folder with no text to compare, so the check covers the other
    // file. With the names blocked, the old games file must be in place with its old bytes.
    if (std::string(c.blocked) != "AUTO.SKD") {
        EXPECT_EQ(d.Skd(), oldSkd);
    }
    if (std::string(c.blocked) != "AUTO.NMS") {
        EXPECT_EQ(d.Nms(), oldNms);
    }
    // A failed save must also clear away its working files, recognized by the start of their
    // names.
    for (const auto& entry : fs::directory_iterator(d.data)) {
        EXPECT_NE(entry.path().filename().string().substr(0, 4), "~HXL") << "left behind: " << entry.path();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedScheduleSave,
                         ::testing::Values(FailedSaveCase{"GamesFile", "AUTO.SKD", ScheduleSave::gamesNotWritten},
                                           FailedSaveCase{"NamesFile", "AUTO.NMS", ScheduleSave::namesNotWritten}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScheduleFile, NamesThatCannotBeWrittenRemoveANewGamesFile) {
    ScheduleDrive d;
    // There is no AUTO.SKD beforehand, so there is nothing to put back: a games file without its
    // names would be a half-saved schedule.
    fs::create_directory(d.data / "AUTO.NMS");
    AutoPlaySchedule s;
    EXPECT_EQ(SaveSchedule(d.files, dataPath, s), ScheduleSave::namesNotWritten);
    EXPECT_FALSE(fs::exists(d.data / "AUTO.SKD"));
}

}  // namespace
