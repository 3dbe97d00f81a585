// The player ratings of the whole pool from the Organize menu's "AllRate": screen pages of 15,
// printed pages of 50, and a PARAM.HXL that counts more players than PLAYERS.DAT holds (those past
// the end list as zero records).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "reports/ratings.h"
#include "reports/ratings_line.h"
#include "shell/menus.h"
#include "shell/screen_toolkit.h"
#include "tests/league_builder.h"
#include "tests/report_run.h"

namespace fs = std::filesystem;

namespace {

const std::string heading1 = "                   FG   3PT  FT   - REBOUNDS -";
const std::string heading2 = "NAME          POS  PCT  PCT  PCT  OFF  DEF  TOT  PR  DR  BK STL  FOUL  DURA STA";
const std::string rule(79, '-');

std::string TwoDigits(int n) { return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10); }

// Player r of the test pool: his record number in his name and in his ratings, so a line shows
// which record it came from.
PlayerArrays PoolPlayer(int r) {
    const char* positions[] = {"F  ", "C  ", "G  ", "F-G", "G-F", "C-F", "F-C"};
    PlayerArrays player;
    player.text[playerText::firstName] = static_cast<char>('A' + r % 26) + std::string("irst");
    player.text[playerText::lastName] = "Player" + std::to_string(r);
    player.text[playerText::position] = positions[r % 7];
    for (int t = playerText::fgRating; t <= playerText::bkRating; ++t)
        player.text[static_cast<std::size_t>(t)] = TwoDigits(r + t);
    player.text[playerText::foulRating] = "F" + TwoDigits(r) + "x";
    player.text[playerText::duraRating] = "D" + TwoDigits(r) + "y";
    player.text[playerText::staRating] = TwoDigits(r * 3);
    player.values[playerValue::onRoster] = static_cast<float>(r % 2);
    player.values[playerValue::stealRating] = static_cast<float>((r * 13) % 75 - 5);
    return player;
}

// PLAYERS.DAT of `count` records, and a pool size of `playerRecordCount` as PARAM.HXL gives it.
void WritePool(ReportRun& f, int count, int playerRecordCount) {
    for (int r = 1; r <= count; ++r) SavePlayer(f.files, reportDataPath, PoolPlayer(r), r);
    f.WriteParam(playerRecordCount);
    f.app.setup.playerRecordCount = playerRecordCount;
}

std::string LineOf(int r) {
    PlayerArrays player = PoolPlayer(r);
    return RatingsLine(player);
}

void ExpectScreenHeading(const ScreenBuffer& page) {
    EXPECT_EQ(TextAt(page, 1, 1, 80), std::string(32, ' ') + "PLAYER RATINGS" + std::string(34, ' '));
    EXPECT_EQ(RowText(page, 2), std::string(80, ' '));
    EXPECT_EQ(TextAt(page, 3, 1, 80), heading1 + std::string(80 - heading1.size(), ' '));
    EXPECT_EQ(TextAt(page, 4, 1, 79), heading2);
    EXPECT_EQ(TextAt(page, 5, 1, 80), rule + " ");
}

TEST(Ratings, SixteenRecordsOnTheScreenMakeAFullPageAndOneLineMore) {
    ReportRun f;
    WritePool(f, 16, 16);
    f.Choose(1);         // Screen
    f.Type(keyReturn);   // page 1
    f.Type(keyReturn);   // page 2
    ShowRatings(f.app);
    ASSERT_EQ(f.pages.size(), 2u);
    const ScreenBuffer& first = f.pages[0];
    ExpectScreenHeading(first);
    // Three groups of five, each after an empty row.
    const int rows[] = {6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22};
    for (int i = 0; i < 15; ++i) EXPECT_EQ(TextAt(first, rows[i], 1, 79), LineOf(i + 1)) << "player " << i + 1;
    for (int row : {11, 17, 23, 24}) EXPECT_EQ(RowText(first, row), std::string(80, ' ')) << row;
    EXPECT_EQ(CellAt(first, 6, 1).attr, Attr(7, 1));   // the lines are in the normal colours
    const ScreenBuffer& second = f.pages[1];
    ExpectScreenHeading(second);
    EXPECT_EQ(TextAt(second, 6, 1, 79), LineOf(16));
    EXPECT_EQ(RowText(second, 7), std::string(80, ' '));
    EXPECT_TRUE(f.keys.script.empty());
    // The main screen is back: the background lines and the league panel.
    EXPECT_EQ(f.At(1, 1, 12), "BACKGROUND 1");
    EXPECT_EQ(f.At(24, 1, 13), "BACKGROUND 24");
}

TEST(Ratings, FiftyOneRecordsPrintTwoPagesAsTheGoldenFile) {
    ReportRun f;
    WritePool(f, 51, 51);
    PrintAt(f.console, "MAIN SCREEN", 1, 1);
    f.Choose(2);   // Printer
    ShowRatings(f.app);
    const std::string printed = f.Printed();
    ExpectGolden(printed, "ratings_two_pages.txt");
    // Page 2 opens with a form feed, its number right-aligned in four places, and player 51.
    const std::string page2 = std::string("\x0C\r\n\r\nPLAYER RATINGS") + std::string(50, ' ') + "Page    2\r\n\r\n\r\n" +
                              heading1 + "\r\n" + heading2 + "\r\n" + rule + "\r\n" + LineOf(51) + "\r\n\x0C\r\n";
    ASSERT_GE(printed.size(), page2.size());
    EXPECT_EQ(printed.substr(printed.size() - page2.size()), page2);
    EXPECT_EQ(printed.find('\x0C'), printed.size() - page2.size()) << "no form feed before page 2";
    EXPECT_EQ(f.At(1, 1, 11), "MAIN SCREEN");   // the main screen is not redrawn after printing
    EXPECT_EQ(f.At(25, 1, 11), "Printing...");
    EXPECT_TRUE(f.keys.script.empty());
}

TEST(Ratings, AnEmptyPoolShowsTheHeadingAloneAndPrintsPageOneAndAFormFeed) {
    ReportRun f;
    WritePool(f, 0, 0);
    f.Choose(1);
    f.Type(keyReturn);
    ShowRatings(f.app);
    ASSERT_EQ(f.pages.size(), 1u);
    ExpectScreenHeading(f.pages[0]);
    for (int row = 6; row <= 24; ++row) EXPECT_EQ(RowText(f.pages[0], row), std::string(80, ' ')) << row;

    f.Choose(2);
    ShowRatings(f.app);
    EXPECT_EQ(f.Printed(), "\r\nPLAYER RATINGS" + std::string(50, ' ') + "Page    1\r\n\r\n\r\n" + heading1 + "\r\n" +
                               heading2 + "\r\n" + rule + "\r\n\x0C\r\n");
    EXPECT_EQ(f.MessagesShown("*** NOTICE ***"), 0);
}

// The line of a record past the end of PLAYERS.DAT, all zero bytes: NUL texts at their widths
// and the steal word of a rating of 0.
std::string ZeroRecordLine() {
    auto nuls = [](std::size_t n) { return std::string(n, '\0'); };
    std::string line = nuls(1) + "." + nuls(11) + " " + nuls(3);
    for (int i = 0; i < 6; ++i) line += "   " + nuls(2);
    for (int i = 0; i < 3; ++i) line += "  " + nuls(2);
    line += "  " + StealRatingWord(0.0f) + "  " + nuls(4) + "  " + nuls(4) + "  " + nuls(2);
    return line;
}

std::string ExpectedLine(int r, int recordsInFile) { return r <= recordsInFile ? LineOf(r) : ZeroRecordLine(); }

// A damaged PARAM.HXL that counts more players than PLAYERS.DAT holds, or a missing PLAYERS.DAT.
struct PastTheEndCase {
    const char* name;
    int recordsInFile;   // -1: no PLAYERS.DAT at all
    int playerRecordCount;
};

class RatingsPastTheEnd : public ::testing::TestWithParam<PastTheEndCase> {
protected:
    ReportRun f;
    std::vector<std::uint8_t> before;
    void SetUp() override {
        const PastTheEndCase& c = GetParam();
        if (c.recordsInFile >= 0) {
            WritePool(f, c.recordsInFile, c.playerRecordCount);
            if (!fs::exists(f.DataDir() / "PLAYERS.DAT")) WriteFileText(f.DataDir() / "PLAYERS.DAT", "");
            before = ReadBytes(f.DataDir() / "PLAYERS.DAT");
        } else {
            f.WriteParam(c.playerRecordCount);
            f.app.setup.playerRecordCount = c.playerRecordCount;
        }
    }
    int InFile() const { return std::max(GetParam().recordsInFile, 0); }
    // The report reads the file and writes none.
    void ExpectFileUntouched() {
        const fs::path players = f.DataDir() / "PLAYERS.DAT";
        if (GetParam().recordsInFile < 0) {
            EXPECT_FALSE(fs::exists(players));
        } else {
            EXPECT_TRUE(fs::exists(players));
            EXPECT_EQ(ReadBytes(players), before);
        }
        EXPECT_EQ(f.MessagesShown("*** NOTICE ***"), 0);
        EXPECT_TRUE(f.keys.script.empty());
    }
};

TEST_P(RatingsPastTheEnd, TheScreenListsEveryCountedRecord) {
    const int count = GetParam().playerRecordCount;
    const int screens = (count + 14) / 15;
    f.Choose(1);
    for (int p = 0; p < screens; ++p) f.Type(keyReturn);
    ShowRatings(f.app);
    ASSERT_EQ(f.pages.size(), static_cast<std::size_t>(screens));
    const int rows[] = {6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22};
    for (int r = 1; r <= count; ++r)
        EXPECT_EQ(TextAt(f.pages[static_cast<std::size_t>((r - 1) / 15)], rows[(r - 1) % 15], 1, 79), ExpectedLine(r, InFile()))
            << "record " << r;
    const int lastRows = count - (screens - 1) * 15;
    if (lastRows < 15) {
        EXPECT_EQ(RowText(f.pages.back(), rows[lastRows]), std::string(80, ' '));
    }
    EXPECT_EQ(RowText(f.pages.back(), 25).substr(22, 32), pressReturnPrompt);
    ExpectFileUntouched();
}

TEST_P(RatingsPastTheEnd, ThePrintoutListsEveryCountedRecord) {
    const int count = GetParam().playerRecordCount;
    f.Choose(2);
    ShowRatings(f.app);
    std::string expected = "\r\nPLAYER RATINGS" + std::string(50, ' ') + "Page    1\r\n\r\n\r\n" + heading1 + "\r\n" +
                           heading2 + "\r\n" + rule + "\r\n";
    for (int r = 1; r <= count; ++r) {
        if (r == 11) expected += "\r\n";
        expected += ExpectedLine(r, InFile()) + "\r\n";
    }
    EXPECT_EQ(f.Printed(), expected + "\x0C\r\n");
    ExpectFileUntouched();
}

INSTANTIATE_TEST_SUITE_P(Ratings, RatingsPastTheEnd,
                         ::testing::Values(PastTheEndCase{"countBeyondTheFile", 12, 20},
                                           PastTheEndCase{"emptyFile", 0, 3},
                                           PastTheEndCase{"missingFile", -1, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Ratings, AllRateOfTheOrganizeMenuRestoresTheMainScreenItself) {
    ReportRun f;
    BuildOrganization(f, {LeagueSpec{"PRO", {DivisionSpec{"EAST", {{"Phila", 2}}}}}}, 1);
    f.Choose(5);         // AllRate
    f.Choose(1);         // Screen
    f.Type(keyReturn);
    f.Choose(6);         // Done
    RunOrganizeMenu(f.app);
    ASSERT_EQ(f.pages.size(), 1u);
    EXPECT_EQ(TextAt(f.pages[0], 6, 1, 9), "F.Last1  ");
    EXPECT_EQ(TextAt(f.pages[0], 8, 1, 9), "F.Last3  ");   // the free agent as well
    EXPECT_EQ(f.At(1, 1, 12), "BACKGROUND 1");
    EXPECT_EQ(f.At(8, 21, 3), "PRO");
    EXPECT_EQ(f.At(8, 35, 5), "Phila");
    EXPECT_TRUE(f.keys.script.empty());
}

}  // namespace
