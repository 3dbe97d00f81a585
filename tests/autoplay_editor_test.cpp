/*
 * Drives the AutoPlay menu with scripted keys and checks the schedule files AUTO.SKD and AUTO.NMS
 * and the screens shown on the way. A test prepares the files, queues its keys in the order the
 * menu will ask for them, and then makes one call of RunAutoPlayMenu, which runs until Done.
 * During that call a hook keeps a copy of the screen at the waits for a key; afterwards the tests
 * search these copies for messages and views. A script that ends up empty shows that the menu took
 * all the keys queued for it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "autoplay/autoplay_menu.h"
#include "autoplay/schedule_file.h"
#include "platform/program_end.h"
#include "tests/league_builder.h"

namespace fs = std::filesystem;

namespace {

// The numbers are the PC's extended key codes, which count up from 59 for F1: F3 is 59 + 2 = 61.
constexpr Key keyF3{true, 61};
constexpr Key keyF5{true, 63};
constexpr Key keyF10{true, 68};

fs::path Golden(const std::string& name) { return fs::path(HXL_SOURCE_DIR) / "tests" / "golden" / name; }

// A line of AUTO.SKD holds the visitors' and the home team's record, the stats mode, the hardcopy
// flag, three visitors' and three home players' slots that are out. A line of AUTO.NMS holds the
// two team names and the six player names in the same order. A free slot has zeros in the one and
// single blanks in the other.
const std::string freeSlot = "0,0,0,0,0,0,0,0,0,0";
const std::string freeNames = "\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \"";

// The lines of a file without their CR LF; fails the test on a line without one.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "a line without CR LF";
        // EXPECT_NE notes the failure but goes on. Without the break, end + 2 would wrap round to
        // 1 and the loop would start over from the second character without end.
        if (end == std::string::npos) break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The inverse of Lines: the last line gets its CR LF too, so the result can be compared with a
// whole file.
std::string FileOf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// A schedule of n games among the first two teams, with names "Gk" for game k.
void InstallGames(ShellFixture& f, int n) {
    // Both files always get all 15 slots, whatever n is. AUTO.SKD has the count as a line of its
    // own in front, so game k is at index k there but at k - 1 in AUTO.NMS.
    std::vector<std::string> skd{std::to_string(n)}, nms;
    for (int k = 1; k <= maxScheduledGames; ++k) {
        // Odd games have team 1 visiting and even games team 2, and k % 4 takes the stats mode
        // through 0..3: game 3 is "1,2,3" and game 4 "2,1,0", each followed by seven zeros.
        skd.push_back(k <= n ? (k % 2 ? "1,2," : "2,1,") + std::to_string(k % 4) + ",0,0,0,0,0,0,0" : freeSlot);
        nms.push_back(k <= n ? "\"G" + std::to_string(k) + "\",\"H" + std::to_string(k) + "\",\" \",\" \",\" \",\" \",\" \",\" \""
                             : freeNames);
    }
    WriteFileText(f.DataDir() / "AUTO.SKD", FileOf(skd));
    WriteFileText(f.DataDir() / "AUTO.NMS", FileOf(nms));
}

// A fixture with one league of three teams. Boston's 12 players take records 1 to 12 and Denver's
// 10 take 13 to 22; Chicago has none, which gives the tests an empty player list.
struct AutoPlayRun : ShellFixture {
    std::vector<ScreenBuffer> waits;
    std::vector<std::string> skdAtMenu;   // AUTO.SKD each time the AutoPlay menu bar waits

    AutoPlayRun() {
        // Recognizable text on rows 1 to 24 of the opening screen, so that a part of it left
        // standing where a view should be blank would show up in the comparisons.
        for (int r = 1; r <= 24; ++r) app.setup.openingScreen[static_cast<std::size_t>(r)] = "BACKGROUND " + std::to_string(r);
        BuildOrganization(*this, {LeagueSpec{"PRO", {DivisionSpec{"EAST", {{"Boston", 12}, {"Denver", 10}, {"Chicago", 0}}}}}});
        // The hook holds the address of this object, so a run has to stay where it was built.
        keys.onWait = [this](const ScreenBuffer& screen) {
            waits.push_back(screen);
            // The first 30 columns of row 25 tell the menu bar from the other prompts. The copy of
            // the file taken here shows what was on disk before Done.
            if (RowText(screen, 25).compare(0, 30, "View        Erase       Add   ") == 0) skdAtMenu.push_back(Skd());
        };
    }
    std::string Skd() const { return ReadFileText(DataDir() / "AUTO.SKD"); }
    std::string Nms() const { return ReadFileText(DataDir() / "AUTO.NMS"); }
    void PickTeamAt(int position) {
        // The list opens on its first team, so position 3 takes two Downs and a Return.
        for (int k = 1; k < position; ++k) Type(keyDown);
        Type(keyReturn);
    }
    // Players-out rounds: each listed player marked out, then Done.
    void KeepOut(const std::vector<int>& players) {
        for (int i : players) {
            // Each round goes through "Change" and starts again from the first player, so the
            // Downs are counted from 1 and not from the player marked before.
            Choose(1);
            for (int k = 1; k < i; ++k) Type(keyDown);
            Type(keyReturn);
        }
        Choose(2);
    }
    // "Add" through to the end; stats is the position on the stats menu, hardcopy 1 or 2.
    void AddGame(int visitor, int home, int stats, int hardcopy, const std::vector<int>& visitorOut = {},
                 const std::vector<int>& homeOut = {}) {
        // The calls follow the program's questions one for one. Position 4 of the stats menu is
        // stored as 0 and hardcopy 2 as 0; the other positions used here are stored as they are.
        // Both teams are asked for players out, so an empty list still queues a Done.
        Choose(3);
        PickTeamAt(visitor);
        PickTeamAt(home);
        Choose(1);   // Continue
        Choose(stats);
        Choose(hardcopy);
        KeepOut(visitorOut);
        KeepOut(homeOut);
    }
    int Shown(const std::string& text) const {
        int count = 0;
        // Counts waits, not messages: a message that stayed up through two keys would count twice.
        // Only the start of the row is compared, so a short text also finds the longer messages
        // that begin with it.
        for (const ScreenBuffer& s : waits) count += RowText(s, 25).compare(0, text.size(), text) == 0;
        return count;
    }
};

// Add changes the schedule in memory alone; the file on disk must stay as it was until Done.
TEST(AutoPlay, AGameWithTwoHomePlayersOutReachesTheFilesAtDone) {
    AutoPlayRun f;
    InstallGames(f, 0);
    const std::string before = f.Skd();
    // Home team Denver (record 2, players 13..22); out in the order 5, then 2.
    f.AddGame(1, 2, 4, 2, {}, {5, 2});
    f.Choose(5);
    RunAutoPlayMenu(f.app);
    EXPECT_TRUE(f.keys.script.empty());
    ASSERT_FALSE(f.skdAtMenu.empty());
    EXPECT_EQ(f.skdAtMenu.back(), before);   // after Add, at the Done key

    std::vector<std::string> skd = Lines(f.Skd());
    // The count line and the 15 slots.
    ASSERT_EQ(skd.size(), 16u);
    EXPECT_EQ(skd[0], "1");
    // Marked in the order 5, 2 but stored as 2, 5. Denver's players start at record 13, so slots 2
    // and 5 are records 14 and 17, and the names below are Last14 and Last17.
    EXPECT_EQ(skd[1], "1,2,0,0,0,0,0,2,5,0");
    for (std::size_t k = 2; k < 16; ++k) EXPECT_EQ(skd[k], freeSlot);
    std::vector<std::string> nms = Lines(f.Nms());
    ASSERT_EQ(nms.size(), 15u);
    EXPECT_EQ(nms[0], "\"Bos\",\"Den\",\" \",\" \",\" \",\"Last14     \",\"Last17     \",\" \"");
    EXPECT_EQ(nms[1], freeNames);
}

TEST(AutoPlay, TheScheduleShowsEachGame) {
    AutoPlayRun f;
    WriteFileText(f.DataDir() / "AUTO.SKD", ReadFileText(Golden("schedule_two_games.skd")));
    WriteFileText(f.DataDir() / "AUTO.NMS", ReadFileText(Golden("schedule_two_games.nms")));
    // Added behind the two games of the golden files, so the view has to show three.
    f.AddGame(2, 1, 4, 1, {1});   // Nothing, Hardcopy, the visitors' first player out
    f.Choose(1);                  // View
    f.Type(keyReturn);
    f.Choose(5);
    RunAutoPlayMenu(f.app);
    EXPECT_TRUE(f.keys.script.empty());
    const ScreenBuffer* view = nullptr;
    for (const ScreenBuffer& s : f.waits) {
        // Keeps the last match. The pointer stays good because the menu has returned and no more
        // screens are added to waits.
        if (TextAt(s, 2, 29, 22) == "AUTOLOAD GAME SCHEDULE") view = &s;
    }
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(*view, 4, 1, 44), " #   A    H   S   P    # 1      # 2      # 3");
    EXPECT_EQ(TextAt(*view, 4, 51, 21), "# 4      # 5      # 6");
    EXPECT_EQ(TextAt(*view, 5, 1, 80), std::string(80, '\xC4'));
    EXPECT_EQ(TextAt(*view, 6, 1, 23), " 1  BOS  NYK  U   N    ");
    EXPECT_EQ(TextAt(*view, 6, 51, 18), "Smith    Jones    ");
    EXPECT_EQ(TextAt(*view, 7, 1, 28), " 2  CHI  LAL  B   Y    Adams");
    // The game added above: stats 0 is shown as N and hardcopy 1 as Y, and Denver's first player
    // is record 13.
    EXPECT_EQ(TextAt(*view, 8, 1, 32), " 3  Den  Bos  N   Y    Last13   ");
    EXPECT_EQ(TextAt(*view, 8, 32, 49), std::string(49, ' '));
    EXPECT_EQ(TextAt(*view, 9, 1, 40), std::string(40, ' '));
    std::vector<std::string> skd = Lines(f.Skd());
    EXPECT_EQ(skd[3], "2,1,0,1,1,0,0,0,0,0");
}

TEST(AutoPlay, FourteenGamesTakeOneMoreAndThenGiveTheNotice) {
    AutoPlayRun f;
    InstallGames(f, 14);
    f.AddGame(1, 2, 1, 2);
    // The notice comes before any team is asked for, so a single Return is all this second Add
    // needs.
    f.Choose(3);          // Add again
    f.Type(keyReturn);    // the notice
    f.Choose(5);
    RunAutoPlayMenu(f.app);
    EXPECT_TRUE(f.keys.script.empty());
    EXPECT_EQ(f.Shown("*** NOTICE *** AUTO.SKD Contains 15 Games"), 1);
    std::vector<std::string> skd = Lines(f.Skd());
    EXPECT_EQ(skd[0], "15");
    EXPECT_EQ(skd[15], "1,2,1,0,0,0,0,0,0,0");
}

TEST(AutoPlay, TheSameTeamTwiceAsksForTheHomeTeamAgain) {
    AutoPlayRun f;
    InstallGames(f, 0);
    f.Choose(3);
    f.PickTeamAt(2);
    f.PickTeamAt(2);      // the visitors again
    f.Type(keyReturn);    // the message
    // Only the home team is asked for again: the visitors stay Denver, and the list opens on its
    // first team once more, so position 3 is Chicago.
    f.PickTeamAt(3);
    f.Choose(1);
    f.Choose(3);          // Both
    f.Choose(2);
    f.KeepOut({});
    f.Choose(1);          // Change on an empty list: beep
    f.Choose(2);
    f.Choose(5);
    RunAutoPlayMenu(f.app);
    EXPECT_TRUE(f.keys.script.empty());
    EXPECT_EQ(f.Shown("*** ERROR *** Home Team The Same As Visitors"), 1);
    EXPECT_EQ(Lines(f.Skd())[1], "2,3,3,0,0,0,0,0,0,0");
    EXPECT_EQ(Lines(f.Nms())[0], "\"Den\",\"Chi\",\" \",\" \",\" \",\" \",\" \",\" \"");
}

// Stop comes before the stats question, so no answers are queued for the questions after it.
TEST(AutoPlay, StopAddsNothing) {
    AutoPlayRun f;
    InstallGames(f, 2);
    const std::string before = f.Skd();
    f.Choose(3);
    f.PickTeamAt(1);
    f.PickTeamAt(2);
    f.Choose(2);   // Stop...
    f.Choose(5);
    RunAutoPlayMenu(f.app);
    EXPECT_TRUE(f.keys.script.empty());
    EXPECT_EQ(f.Skd(), before);
}

// The keys are those of the selection alone; the test adds Delete before them and Yes and Done
// after them. The deleted game counts from 1. The name becomes part of the test's name, so it may
// hold letters and digits only and must be unique.
struct DeleteCase {
    const char* name;
    std::vector<Key> keys;
    int deleted;
    int beeps;
};

// GoogleTest finds this function by its argument's type and prints the name with a failure;
// without it the report would show the raw bytes of the case.
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class DeleteGame : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteGame, MovesTheLaterGamesUp) {
    const DeleteCase& c = GetParam();
    AutoPlayRun f;
    InstallGames(f, 3);
    std::vector<std::string> oldSkd = Lines(f.Skd()), oldNms = Lines(f.Nms());
    f.Choose(4);
    for (Key k : c.keys) f.Type(k);
    f.Choose(1);   // Yes
    f.Choose(5);
    RunAutoPlayMenu(f.app);
    EXPECT_TRUE(f.keys.script.empty());
    EXPECT_EQ(f.keys.beeps, c.beeps);
    // The expected files are the old lines without the deleted game, filled up with free slots to
    // their full length. This pins the order of the games that move up as well as the count of 3 -
    // 1 = 2.
    std::vector<std::string> expectSkd{"2"}, expectNms;
    for (int k = 1; k <= 3; ++k) {
        if (k == c.deleted) continue;
        expectSkd.push_back(oldSkd[static_cast<std::size_t>(k)]);
        expectNms.push_back(oldNms[static_cast<std::size_t>(k - 1)]);
    }
    while (expectSkd.size() < 16) expectSkd.push_back(freeSlot);
    while (expectNms.size() < 15) expectNms.push_back(freeNames);
    EXPECT_EQ(f.Skd(), FileOf(expectSkd));
    EXPECT_EQ(f.Nms(), FileOf(expectNms));
}

// With three games, three Downs go 2, 3, 1, and F10 takes the game as Return does. F5, F5, F3 go
// 2, 3, 2. In the last case the letter and Left each beep and leave the selection where it is, so
// the one Down ends on game 2.
INSTANTIATE_TEST_SUITE_P(
    Keys, DeleteGame,
    ::testing::Values(DeleteCase{"ReturnTakesTheFirstGame", {keyReturn}, 1, 0},
                      DeleteCase{"UpOnTheFirstGoesToTheLast", {keyUp, keyReturn}, 3, 0},
                      DeleteCase{"DownOnTheLastGoesToTheFirst", {keyDown, keyDown, keyDown, keyF10}, 1, 0},
                      DeleteCase{"F5AndF3MoveLikeDownAndUp", {keyF5, keyF5, keyF3, keyReturn}, 2, 0},
                      DeleteCase{"OtherKeysBeep", {CharKey('d'), keyLeft, keyDown, keyReturn}, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutoPlay, DeleteShowsTheSelectionAndNoKeepsTheGame) {
    AutoPlayRun f;
    InstallGames(f, 3);
    const std::string before = f.Skd();
    f.Choose(4);
    f.Type(keyDown);
    f.Type(keyReturn);
    f.Choose(2);   // No
    f.Choose(5);
    RunAutoPlayMenu(f.app);
    EXPECT_EQ(f.Skd(), before);
    const ScreenBuffer* selecting = nullptr;   // the last key of the selection, after Down
    const ScreenBuffer* asking = nullptr;
    for (const ScreenBuffer& s : f.waits) {
        // selecting is overwritten at each match to end with the screen after Down, while asking
        // keeps the first match.
        if (TextAt(s, 25, 1, 28) == "Select a game to be deleted:") selecting = &s;
        if (!asking && TextAt(s, 24, 1, 42) == "Are you sure you want to delete this game?") asking = &s;
    }
    ASSERT_NE(selecting, nullptr);
    ASSERT_NE(asking, nullptr);
    // Game k is drawn on row 5 + k, so game 2 is on row 7. Its colours are those of game 1
    // swapped.
    EXPECT_EQ(CellAt(*selecting, 7, 1).attr, Attr(1, 7));    // game 2 reversed
    EXPECT_EQ(CellAt(*selecting, 6, 1).attr, Attr(7, 1));
    EXPECT_EQ(TextAt(*asking, 25, 1, 16), "Yes         No  ");
}

// No schedule files are installed, so the menu starts with no games.
TEST(AutoPlay, DeleteOnAnEmptyListGivesTheNotice) {
    AutoPlayRun f;
    f.Choose(4);
    f.Type(keyReturn);
    f.Choose(5);
    RunAutoPlayMenu(f.app);
    EXPECT_TRUE(f.keys.script.empty());
    EXPECT_EQ(f.Shown("*** NOTICE *** No AutoLoad Games Scheduled"), 1);
}

TEST(AutoPlay, EraseThenDoneWritesTheEmptyFiles) {
    AutoPlayRun f;
    InstallGames(f, 5);
    f.Choose(2);
    f.Choose(1);   // Continue
    f.Choose(5);
    RunAutoPlayMenu(f.app);
    // Compared byte for byte, so the line ends and the free slots' blanks count too.
    EXPECT_EQ(f.Skd(), ReadFileText(Golden("schedule_empty.skd")));
    EXPECT_EQ(f.Nms(), ReadFileText(Golden("schedule_empty.nms")));
}

TEST(AutoPlay, StopErasesNothing) {
    AutoPlayRun f;
    InstallGames(f, 5);
    const std::string before = f.Skd();
    f.Choose(2);
    f.Choose(2);   // Stop...
    f.Choose(5);
    RunAutoPlayMenu(f.app);
    EXPECT_EQ(f.Skd(), before);
}

// A first visit: no beep for the files that are not there, and Done creates them.
TEST(AutoPlay, MissingFilesStartAnEmptyScheduleQuietly) {
    AutoPlayRun f;
    f.Choose(5);
    RunAutoPlayMenu(f.app);
    EXPECT_EQ(f.keys.beeps, 0);
    EXPECT_EQ(f.Skd(), ReadFileText(Golden("schedule_empty.skd")));
}

TEST(AutoPlay, ACountPastTheTablesIsNamedAndOnlyDoneWritesItCut) {
    AutoPlayRun f;
    InstallGames(f, 15);
    const std::string nms = f.Nms();
    std::string damaged = f.Skd();
    // Both counts are two characters long, so only the count changes and the 15 games behind it
    // stay whole.
    damaged.replace(0, 2, "17");
    WriteFileText(f.DataDir() / "AUTO.SKD", damaged);
    f.Type(keyReturn);   // the notice
    f.Choose(1);         // View
    f.Type(keyReturn);
    f.Choose(5);
    RunAutoPlayMenu(f.app);
    EXPECT_TRUE(f.keys.script.empty());
    EXPECT_EQ(f.Shown("*** NOTICE *** AUTO.SKD Game Count 17 Cut To 15...  Press [RETURN] to Continue"), 1);
    // The short text also matches the notice above, so a total of 1 means that no other notice
    // came up.
    EXPECT_EQ(f.Shown("*** NOTICE ***"), 1);
    ASSERT_FALSE(f.skdAtMenu.empty());
    // Showing the cut count does not mend the file: at the menu it still holds 17.
    EXPECT_EQ(f.skdAtMenu.back(), damaged);
    std::string cut = damaged;
    cut.replace(0, 2, "15");
    EXPECT_EQ(f.Skd(), cut);
    EXPECT_EQ(f.Nms(), nms);
}

// Three games and two free slots holding values outside their ranges, as a user or the game
// module may leave them: none of them is a mend, and none is lost.
struct OddSchedule {
    // With a count of 3, the first three slots are games and the fourth is free in spite of its
    // figures.
    std::vector<std::string> skd{"3",
                                 "1,2,5,2,13,-1,0,0,0,0",         // stats 5, hardcopy 2, out slots 13 and -1
                                 "0,151,-1,0,0,0,0,12,0,0",       // team records 0 and 151, stats -1
                                 "2,1,12345,0,0,0,0,0,0,0",       // a stats mode wider than its column
                                 "9,9,9,9,99,0,0,0,0,0"};         // a free slot's stale figures
    std::vector<std::string> nms{"\"G1\",\"H1\",\"Far\",\"Neg\",\" \",\" \",\" \",\" \"",
                                 "\"G2\",\"H2\",\" \",\" \",\" \",\"Twelve\",\" \",\" \"",
                                 "\"G3\",\"H3\",\" \",\" \",\" \",\" \",\" \",\" \"",
                                 "\"OLD\",\"GON\",\"Stale\",\" \",\" \",\" \",\" \",\" \""};
    OddSchedule() {
        while (skd.size() < 15) skd.push_back(freeSlot);
        // Slot 15, the last one: the loop above stops at the count line and 14 slots. It shows
        // whether a free slot at the very end is kept as well.
        skd.push_back("-7,3,0,0,0,0,0,0,0,0");
        while (nms.size() < 14) nms.push_back(freeNames);
        nms.push_back("\"END\",\" \",\" \",\" \",\" \",\" \",\" \",\" \"");
    }
};

// The keys hold the edit without the Done, which the test adds. expect changes copies of the lines
// that were read, so an empty one demands that both files come back unchanged.
struct OddCase {
    const char* name;
    std::function<void(AutoPlayRun&)> keys;
    // The files written at Done, from the files read.
    std::function<void(std::vector<std::string>& skd, std::vector<std::string>& nms)> expect;
};

void PrintTo(const OddCase& c, std::ostream* os) { *os << c.name; }

class OddValues : public ::testing::TestWithParam<OddCase> {};

TEST_P(OddValues, SurviveTheEditor) {
    AutoPlayRun f;
    const OddSchedule odd;
    WriteFileText(f.DataDir() / "AUTO.SKD", FileOf(odd.skd));
    WriteFileText(f.DataDir() / "AUTO.NMS", FileOf(odd.nms));
    GetParam().keys(f);
    f.Choose(5);
    RunAutoPlayMenu(f.app);
    EXPECT_TRUE(f.keys.script.empty());
    // Values out of range raise no notice, unlike a count past the tables.
    EXPECT_EQ(f.Shown("*** NOTICE ***"), 0);
    std::vector<std::string> skd = odd.skd, nms = odd.nms;
    GetParam().expect(skd, nms);
    EXPECT_EQ(f.Skd(), FileOf(skd));
    EXPECT_EQ(f.Nms(), FileOf(nms));
}

INSTANTIATE_TEST_SUITE_P(
    Editing, OddValues,
    ::testing::Values(OddCase{"View",
                              [](AutoPlayRun& f) {
                                  f.Choose(1);
                                  f.Type(keyReturn);
                              },
                              [](std::vector<std::string>&, std::vector<std::string>&) {}},
                      // The new game takes the stale slot whole: none of its old figures stay.
                      OddCase{"Add", [](AutoPlayRun& f) { f.AddGame(1, 2, 1, 2); },
                              [](std::vector<std::string>& skd, std::vector<std::string>& nms) {
                                  // The count goes from 3 to 4, and the new game lands in slot 4:
                                  // index 4 behind the count line, index 3 in AUTO.NMS.
                                  skd[0] = "4";
                                  skd[4] = "1,2,1,0,0,0,0,0,0,0";
                                  nms[3] = "\"Bos\",\"Den\",\" \",\" \",\" \",\" \",\" \",\" \"";
                              }},
                      // The later slots move up, the stale ones with them, as the game module
                      // moves them when it has played a game.
                      OddCase{"DeleteTheSecond",
                              [](AutoPlayRun& f) {
                                  f.Choose(4);
                                  f.Type(keyDown);
                                  f.Type(keyReturn);
                                  f.Choose(1);
                              },
                              [](std::vector<std::string>& skd, std::vector<std::string>& nms) {
                                  skd[0] = "2";
                                  // Index 2 is game 2 behind the count line, as index 1 is in
                                  // AUTO.NMS. The slot at the end moves from 15 to 14, and the
                                  // free slot put behind it keeps both files at their length.
                                  skd.erase(skd.begin() + 2);
                                  skd.push_back(freeSlot);
                                  nms.erase(nms.begin() + 1);
                                  nms.push_back(freeNames);
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutoPlay, OddCodesAreShownAsTheirNumbersOrLeftBlank) {
    AutoPlayRun f;
    const OddSchedule odd;
    WriteFileText(f.DataDir() / "AUTO.SKD", FileOf(odd.skd));
    WriteFileText(f.DataDir() / "AUTO.NMS", FileOf(odd.nms));
    f.Choose(1);
    f.Type(keyReturn);
    f.Choose(5);
    RunAutoPlayMenu(f.app);
    const ScreenBuffer* view = nullptr;
    for (const ScreenBuffer& s : f.waits) {
        if (TextAt(s, 2, 29, 22) == "AUTOLOAD GAME SCHEDULE") view = &s;
    }
    ASSERT_NE(view, nullptr);
    // Codes without a letter of their own appear as numbers: stats 5 and hardcopy 2. The names
    // come from AUTO.NMS, not from the league's teams.
    EXPECT_EQ(TextAt(*view, 6, 1, 32), " 1  G1   H1   5   2    Far      ");
    EXPECT_EQ(TextAt(*view, 7, 1, 23), " 2  G2   H2   -1  N    ");
    // The stats mode 12345 does not fit its column and is left blank, so the columns after it keep
    // their place.
    EXPECT_EQ(TextAt(*view, 8, 1, 23), " 3  G3   H3       N    ");
    EXPECT_EQ(TextAt(*view, 9, 1, 40), std::string(40, ' '));   // only the games are shown
}

TEST(AutoPlay, AFailedWriteIsReportedAndTheOldFilesStay) {
    AutoPlayRun f;
    InstallGames(f, 2);
    const std::string oldSkd = f.Skd();
    // The file has to go first, as a directory cannot be created under a name that is taken. The
    // directory then makes the write of AUTO.NMS fail.
    fs::remove(f.DataDir() / "AUTO.NMS");
    fs::create_directory(f.DataDir() / "AUTO.NMS");   // cannot be replaced
    f.Choose(2);
    f.Choose(1);
    f.Choose(5);
    f.Type(keyReturn);   // the message
    RunAutoPlayMenu(f.app);
    EXPECT_TRUE(f.keys.script.empty());
    EXPECT_EQ(f.Shown("*** ERROR *** AUTO.NMS Could Not Be Written"), 1);
    // AUTO.SKD could have been written, yet it keeps its two games: the two files are replaced
    // together or not at all.
    EXPECT_EQ(f.Skd(), oldSkd);
}

TEST(AutoPlay, NeedsALeagueWithTeams) {
    // The plain fixture, since AutoPlayRun would build a league with teams. The one Return answers
    // the message.
    ShellFixture f;
    f.Type(keyReturn);
    RunAutoPlayMenu(f.app);
    EXPECT_TRUE(f.keys.script.empty());
    EXPECT_FALSE(fs::exists(f.DataDir() / "AUTO.SKD"));
}

// The same missing files that start an empty schedule elsewhere end the program here, because on a
// shared drive they mean that the wrong diskette is in.
TEST(AutoPlay, OnASharedDisketteDriveAMissingFileEndsTheProgram) {
    AutoPlayRun f;
    f.app.config.activePath = 3;   // A:
    f.app.config.programDrive = 1;
    try {
        RunAutoPlayMenu(f.app);
        // Reached only if the menu returns. FAIL leaves the test with a return and not an
        // exception, so the handler below does not catch it.
        FAIL();
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.report, std::vector<std::string>{"*** ABORT *** You did not switch disks when prompted to..."});
    }
}

}  // namespace
