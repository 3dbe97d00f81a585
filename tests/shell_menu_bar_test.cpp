/*
 * Drives MenuBar with scripted keys and checks the position it returns, the colours it leaves on
 * row 25 and what becomes of keys typed too early. A table of cases covers movement, wrapping and
 * refused keys, and separate tests cover spacing, type-ahead and long labels. The keys are
 * scripted before each call, because MenuBar reads until Return.
 */
#include <gtest/gtest.h>

#include "shell/menu_bar.h"
#include "tests/shell_fixture.h"

namespace {

constexpr auto mainMenu = Labels("Change", "Reports", "Organize", "Import", "AutoPlay", "Exit");

struct BarCase {
    const char* name;
    int n;
    std::vector<Key> keys;   // Return is added
    int expected;
    int beeps;
};

void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class MenuBarCases : public ::testing::TestWithParam<BarCase> {};

TEST_P(MenuBarCases, ReturnsThePositionUnderTheCursor) {
    const BarCase& c = GetParam();
    ShellFixture f;
    for (Key k : c.keys) f.Type(k);
    f.Type(keyReturn);
    int choice = MenuBar(f.console, f.app.config, std::span(mainMenu).first(c.n));
    EXPECT_EQ(choice, c.expected);
    EXPECT_EQ(f.keys.beeps, c.beeps);
    int col = 12 * (choice - 1) + 1;
    for (int i = 1; i <= c.n; ++i) {
        // Item i starts at column 12 * (i - 1) + 1, so item 3 is at 25. Only the chosen item may
        // still be 1 on 7 when the bar returns.
        int at = 12 * (i - 1) + 1;
        EXPECT_EQ(f.AttrAt(25, at), i == choice ? Attr(1, 7) : Attr(7, 1)) << "item " << i;
    }
    EXPECT_EQ(f.At(25, col, static_cast<int>(mainMenu[static_cast<std::size_t>(choice - 1)].size())),
              mainMenu[static_cast<std::size_t>(choice - 1)]);
}

INSTANTIATE_TEST_SUITE_P(
    Shell, MenuBarCases,
    ::testing::Values(BarCase{"returnTakesFirst", 6, {}, 1, 0},
                      BarCase{"rightMoves", 6, {keyRight, keyRight}, 3, 0},
                      BarCase{"leftOnFirstWrapsToLast", 6, {keyLeft}, 6, 0},
                      BarCase{"rightOnLastWrapsToFirst", 6, {keyLeft, keyRight}, 1, 0},
                      BarCase{"singleItemStays", 1, {keyLeft, keyRight, keyRight}, 1, 0},
                      BarCase{"otherKeysBeep", 6, {keyUp, CharKey('E'), keyEscape, keyF1, keyRight}, 2, 4},
                      BarCase{"leftFromSecond", 4, {keyRight, keyLeft, keyLeft}, 4, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Shell, MenuBarDrawsLabelsAtTwelveColumnSpacing) {
    ShellFixture f;
    f.Type(keyReturn);
    MenuBar(f.console, f.app.config, mainMenu);
    EXPECT_EQ(f.Row(25).substr(0, 69), "Change      Reports     Organize    Import      AutoPlay    Exit     ");
}

TEST(Shell, MenuBarDiscardsTypeAheadButNotLaterKeys) {
    ShellFixture f;
    f.Type(keyRight);        // arrives when the first bar waits
    f.keys.TypeAhead(keyRight);
    f.keys.TypeAhead(keyReturn);   // typed before the next wait: discarded
    f.Type(keyReturn);
    // The one Right that counts moves from 1 to 2. Had the type-ahead been kept, its Right would
    // have given 3.
    EXPECT_EQ(MenuBar(f.console, f.app.config, mainMenu), 2);
    EXPECT_EQ(f.keys.keysDiscarded, 2);
}

// The second label starts at column 13 and has 44 characters, so it ends at 56, well past position
// 3 at column 25: labels are not cut to the spacing.
TEST(Shell, LongLabelsRunOverTheNextPositions) {
    ShellFixture f;
    f.Type(keyRight);
    f.Type(keyReturn);
    EXPECT_EQ(MenuBar(f.console, f.app.config, gameContinueConfirmation), 2);
    EXPECT_EQ(f.At(25, 13, 44), "Stop...Don't want to continue with this game");
}

}  // namespace
