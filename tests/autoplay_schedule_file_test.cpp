#include <gtest/gtest.h>

#include <filesystem>

#include "autoplay/schedule_file.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

const char* const dataPath = "C:\\DATA\\";

fs::path Golden(const std::string& name) { return fs::path(HXL_SOURCE_DIR) / "tests" / "golden" / name; }

struct ScheduleDrive {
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
    std::string text = std::to_string(count) + "\r\n";
    for (int s = 1; s <= maxScheduledGames; ++s) {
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
    const ScheduledGame& g1 = s.scheduledGames[1];
    EXPECT_EQ(g1.visitorTeamRecord, 3);
    EXPECT_EQ(g1.homeTeamRecord, 7);
    EXPECT_EQ(g1.statsMode, statsUpdate);
    EXPECT_EQ(g1.homeOutSlots[1], 2);
    EXPECT_EQ(g1.homeOutSlots[2], 5);
    EXPECT_EQ(g1.homeOutNames[2], "Jones      ");
    EXPECT_EQ(g1.homeOutNames[3], " ");
    EXPECT_EQ(s.scheduledGames[2].hardcopy, 1);
    EXPECT_EQ(s.scheduledGames[2].visitorOutNames[1], "Adams      ");
    EXPECT_EQ(s.scheduledGames[2].homeAbbreviation, "LAL");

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
    s.scheduledGames[9].homeOutNames[2] = "Stale";
    ClearSchedule(s);
    ASSERT_EQ(SaveSchedule(d.files, dataPath, s), ScheduleSave::saved);
    EXPECT_EQ(d.Skd(), EmptySkd());
    EXPECT_EQ(d.Nms(), EmptyNms());
}

TEST(ScheduleFile, MissingFilesGiveAnEmptySchedule) {
    ScheduleDrive d;
    AutoPlaySchedule s;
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
    for (int i = 2; i <= 15; ++i) skd += "0,0,0,0,0,0,0,0,0,0\n";
    d.Install(skd, EmptyNms());
    AutoPlaySchedule s;
    ScheduleLoad load = LoadSchedule(d.files, dataPath, s);
    EXPECT_EQ(load.games, ScheduleFileState::loaded) << load.problem;
    EXPECT_EQ(s.scheduledGames[1].homeTeamRecord, 9);
    EXPECT_EQ(s.scheduledGames[1].visitorOutSlots[1], 3);
}

struct DamagedCase {
    const char* name;
    std::string skd;
    std::string nms;
    ScheduleFileState games;
    ScheduleFileState names;
    int count;                    // what the editor starts from
    int firstVisitor;             // slot 1
    int firstHomeOut;             // slot 1, home out position 1
    const char* problemStart;
};

std::vector<DamagedCase> DamagedCases() {
    using S = ScheduleFileState;
    return {
        {"TextWhereTheCountBelongs", SkdWith(0, {}).replace(0, 1, "x"), EmptyNms(), S::damaged, S::loaded, 0, 0, 0,
         "AUTO.SKD line 1: \"x\" is not a number"},
        {"CountAboveFifteenIsClamped", SkdWith(16, std::vector<std::string>(15, "1,2,0,0,0,0,0,0,0,0")), EmptyNms(),
         S::damaged, S::loaded, 15, 1, 0, "AUTO.SKD line 1: the count 16"},
        {"NegativeCountIsZero", SkdWith(-1, {"1,2,0,0,0,0,0,0,0,0"}), EmptyNms(), S::damaged, S::loaded, 0, 0, 0,
         "AUTO.SKD line 1: the count -1"},
        {"GameWithTeamRecordAbove150IsDropped", SkdWith(2, {"151,2,0,0,0,0,0,0,0,0", "4,5,0,0,0,0,0,6,0,0"}), EmptyNms(),
         S::damaged, S::loaded, 1, 4, 6, "AUTO.SKD line 2: a team record"},
        {"GameWithTeamRecordZeroIsDropped", SkdWith(1, {"3,0,0,0,0,0,0,0,0,0"}), EmptyNms(), S::damaged, S::loaded, 0,
         0, 0, "AUTO.SKD line 2: a team record"},
        {"RosterSlotAbove12IsCleared", SkdWith(1, {"3,4,1,0,0,0,0,13,2,0"}), EmptyNms(), S::damaged, S::loaded, 1, 3, 0,
         "AUTO.SKD line 2: an out player's roster slot"},
        {"StatsModeAbove3BecomesNothing", SkdWith(1, {"3,4,4,0,0,0,0,0,0,0"}), EmptyNms(), S::damaged, S::loaded, 1, 3,
         0, "AUTO.SKD line 2: the stats mode 4"},
        {"ShortGamesFileKeepsWhatWasRead", "1\r\n3,4,1,0,0,0,0,7\r\n", EmptyNms(), S::damaged, S::loaded, 1, 3, 7,
         "AUTO.SKD ends early, at line 2 item 9"},
        {"ShortNamesFile", SkdWith(1, {"3,4,1,0,0,0,0,0,0,0"}), "\"BOS\",\"NYK\"\r\n", S::loaded, S::damaged, 1, 3, 0,
         "AUTO.NMS ends early, at line 1 item 3"},
        {"NamesFileMissing", SkdWith(1, {"3,4,1,0,0,0,0,0,0,0"}), "", S::loaded, S::missing, 1, 3, 0, ""},
        {"StaleFiguresInAFreeSlotAreClearedQuietly", SkdWith(1, {"3,4,1,0,0,0,0,0,0,0", "9,9,9,9,99,0,0,0,0,0"}),
         EmptyNms(), S::loaded, S::loaded, 1, 3, 0, ""},
    };
}

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedSchedule : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedSchedule, IsNotFollowedIntoTheTables) {
    const DamagedCase& c = GetParam();
    ScheduleDrive d;
    d.Install(c.skd, c.nms);
    if (c.names == ScheduleFileState::missing) fs::remove(d.data / "AUTO.NMS");
    AutoPlaySchedule s;
    ScheduleLoad load = LoadSchedule(d.files, dataPath, s);
    EXPECT_EQ(load.games, c.games);
    EXPECT_EQ(load.names, c.names);
    EXPECT_EQ(load.problem.substr(0, std::string(c.problemStart).size()), c.problemStart) << load.problem;
    EXPECT_EQ(s.scheduledGameCount, c.count);
    EXPECT_EQ(s.scheduledGames[1].visitorTeamRecord, c.firstVisitor);
    EXPECT_EQ(s.scheduledGames[1].homeOutSlots[1], c.firstHomeOut);
    for (int slot = s.scheduledGameCount + 1; slot <= maxScheduledGames; ++slot) {
        const ScheduledGame& free = s.scheduledGames[static_cast<std::size_t>(slot)];
        EXPECT_EQ(free.visitorTeamRecord + free.homeTeamRecord + free.statsMode + free.hardcopy, 0) << "slot " << slot;
    }
    EXPECT_EQ(d.Skd(), c.skd);   // reading never repairs the file itself
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedSchedule, ::testing::ValuesIn(DamagedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScheduleFile, ADroppedGameTakesItsNamesWithIt) {
    ScheduleDrive d;
    std::string nms = EmptyNms();
    nms.replace(0, nms.find("\r\n"), "\"BAD\",\"XXX\",\" \",\" \",\" \",\" \",\" \",\" \"");
    std::size_t second = nms.find("\r\n") + 2;
    nms.replace(second, nms.find("\r\n", second) - second, "\"CHI\",\"LAL\",\" \",\" \",\" \",\"Reed\",\" \",\" \"");
    d.Install(SkdWith(2, {"0,2,0,0,0,0,0,0,0,0", "4,5,0,0,0,0,0,6,0,0"}), nms);
    AutoPlaySchedule s;
    LoadSchedule(d.files, dataPath, s);
    ASSERT_EQ(s.scheduledGameCount, 1);
    EXPECT_EQ(s.scheduledGames[1].visitorAbbreviation, "CHI");
    EXPECT_EQ(s.scheduledGames[1].homeOutNames[1], "Reed");
    EXPECT_EQ(s.scheduledGames[2].visitorAbbreviation, " ");
}

TEST(ScheduleFile, AQuoteInANameCannotBreakTheLine) {
    AutoPlaySchedule s;
    s.scheduledGameCount = 1;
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
    if (std::string(c.blocked) != "AUTO.SKD") {
        EXPECT_EQ(d.Skd(), oldSkd);
    }
    if (std::string(c.blocked) != "AUTO.NMS") {
        EXPECT_EQ(d.Nms(), oldNms);
    }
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
    fs::create_directory(d.data / "AUTO.NMS");
    AutoPlaySchedule s;
    EXPECT_EQ(SaveSchedule(d.files, dataPath, s), ScheduleSave::namesNotWritten);
    EXPECT_FALSE(fs::exists(d.data / "AUTO.SKD"));
}

}  // namespace
