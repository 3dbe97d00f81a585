// The player ratings of the whole pool from the Organize menu's "AllRate": screen pages of 15,
// printed pages of 50, and a PARAM.HXL that counts more players than PLAYERS.DAT holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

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

const std::string shortFileNotice = "*** NOTICE *** Only 12 Players In PLAYERS.DAT...  Press [RETURN] to Continue";

// A damaged PARAM.HXL: 20 players counted, 12 in the file.
TEST(Ratings, APoolCountBeyondTheFileListsWhatTheFileHoldsOnTheScreen) {
    ReportRun f;
    WritePool(f, 12, 20);
    const auto before = ReadBytes(f.DataDir() / "PLAYERS.DAT");
    f.Choose(1);
    f.Type(keyReturn);   // the notice
    f.Type(keyReturn);   // the page
    ShowRatings(f.app);
    ASSERT_EQ(f.MessagesShown(shortFileNotice), 1);
    ASSERT_EQ(f.pages.size(), 1u);
    // The notice stands under the listing it explains.
    const ScreenBuffer* notice = nullptr;
    for (const ScreenBuffer& s : f.waits)
        if (RowText(s, 25).starts_with("*** NOTICE ***")) notice = &s;
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(TextAt(*notice, 16, 1, 79), LineOf(10));
    EXPECT_EQ(TextAt(*notice, 19, 1, 79), LineOf(12));
    EXPECT_EQ(RowText(*notice, 20), std::string(80, ' '));
    EXPECT_EQ(ReadBytes(f.DataDir() / "PLAYERS.DAT"), before);
    EXPECT_EQ(RowText(f.pages[0], 25).substr(22, 32), pressReturnPrompt);
}

TEST(Ratings, APoolCountBeyondTheFilePrintsWhatTheFileHoldsAndWritesNoFile) {
    ReportRun f;
    WritePool(f, 12, 20);
    const auto before = ReadBytes(f.DataDir() / "PLAYERS.DAT");
    const auto modified = fs::last_write_time(f.DataDir() / "PLAYERS.DAT");
    f.Choose(2);
    f.Type(keyReturn);   // the notice, once the printout is done
    ShowRatings(f.app);
    const std::string printed = f.Printed();
    EXPECT_NE(printed.find(LineOf(12) + "\r\n\x0C\r\n"), std::string::npos);
    EXPECT_EQ(printed.find("Player13 "), std::string::npos);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 7 + 12 + 1 + 1);   // heading, lines, gap, form feed
    EXPECT_EQ(f.MessagesShown(shortFileNotice), 1);
    EXPECT_EQ(ReadBytes(f.DataDir() / "PLAYERS.DAT"), before);
    EXPECT_EQ(fs::last_write_time(f.DataDir() / "PLAYERS.DAT"), modified);
    EXPECT_TRUE(f.keys.script.empty());
}

TEST(Ratings, AMissingPlayerFileIsNotCreated) {
    ReportRun f;
    f.WriteParam(5);
    f.app.setup.playerRecordCount = 5;
    f.Choose(1);
    f.Type(keyReturn);
    f.Type(keyReturn);
    ShowRatings(f.app);
    EXPECT_EQ(f.MessagesShown("*** NOTICE *** Only 0 Players In PLAYERS.DAT...  Press [RETURN] to Continue"), 1);
    ASSERT_EQ(f.pages.size(), 1u);
    EXPECT_EQ(RowText(f.pages[0], 6), std::string(80, ' '));
    EXPECT_FALSE(fs::exists(f.DataDir() / "PLAYERS.DAT"));
    EXPECT_TRUE(f.keys.script.empty());
}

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
