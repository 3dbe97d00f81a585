/*
 * Checks the screen and keyboard helpers on a screen buffer and a scripted keyboard. Each test
 * builds its own ShellFixture and queues its keys with Type before the call under test, because
 * the call takes them while it runs. Afterwards it compares characters, colours, the cursor
 * column, beeps or the keys left over. The field editor runs through a table of cases, and where a
 * screen has to be seen in the middle of a call, an onWait callback captures it.
 */
#include <gtest/gtest.h>

#include "shell/edit_field.h"
#include "shell/messages.h"
#include "shell/screen_toolkit.h"
#include "tests/shell_fixture.h"

namespace {

struct EditCase {
    const char* name;
    FieldMode mode;
    int maxLength;
    std::vector<Key> keys;   // Return is added
    std::string expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name when a
// case fails; without it the parameter would be shown as raw bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class EditFieldCases : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditFieldCases, KeepsOnlyWhatTheModeAccepts) {
    const EditCase& c = GetParam();
    ShellFixture f;
    for (Key k : c.keys) f.Type(k);
    f.Type(keyReturn);
    EXPECT_EQ(EditField(f.console, c.mode, c.maxLength, 5, 10), c.expected);
    // One column more than the result is read, so a refused or erased character left on the screen
    // fails the case: for "12" the three columns from 10 must hold "12 ".
    EXPECT_EQ(f.At(5, 10, static_cast<int>(c.expected.size()) + 1), c.expected + " ");
    EXPECT_EQ(f.keys.beeps, 0);
}

std::vector<Key> Chars(const std::string& text) {
    std::vector<Key> keys;
    for (char ch : text) keys.push_back(CharKey(ch));
    return keys;
}

std::vector<Key> Join(std::vector<Key> a, const std::vector<Key>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// In backspaceThenRetype the 3 is refused because the field is full at two, so the backspace takes
// away the 2 and the 5 gives "15". The literal "Montr\x82" "al" is in two pieces because a hex
// escape would otherwise swallow the following a. GoogleTest accepts only letters, digits and
// underscores in the generated names, and they must be unique.
INSTANTIATE_TEST_SUITE_P(
    Toolkit, EditFieldCases,
    ::testing::Values(
        EditCase{"numberStopsAtMaximum", FieldMode::number, 2, Chars("123"), "12"},
        EditCase{"backspaceThenRetype", FieldMode::number, 2, Join(Chars("123"), {keyBackspace, CharKey('5')}), "15"},
        EditCase{"returnFirstGivesEmpty", FieldMode::text, 11, {}, ""},
        EditCase{"backspaceOnEmptyDoesNothing", FieldMode::text, 5, Join({keyBackspace}, Chars("ab")), "ab"},
        EditCase{"textIgnoresDigits", FieldMode::text, 11, Chars("a1b2 -.:\\"), "ab -.:\\"},
        EditCase{"numberIgnoresLettersAndMarks", FieldMode::number, 5, Chars("4a -.:\\2"), "42"},
        EditCase{"textAndDigitsTakeBoth", FieldMode::textAndDigits, 30, Chars("c:\\Hxl3\\"), "c:\\Hxl3\\"},
        EditCase{"otherPunctuationIgnored", FieldMode::textAndDigits, 10, Chars("a,b;c!d\"e"), "abcde"},
        // Names take the letters A to Z and a to z only: a code page 437 letter typed as UTF-8
        // arrives as its byte and is dropped like other punctuation.
        EditCase{"codePage437LettersIgnored", FieldMode::textAndDigits, 12, Chars("Montr\x82" "al"), "Montral"},
        EditCase{"arrowsIgnoredInEveryMode", FieldMode::textAndDigits, 10,
                 {CharKey('x'), keyLeft, keyUp, keyDelete, Key{true, 8}, CharKey('y')}, "xy"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Toolkit, EditFieldBackspaceBlanksTheColumnAndKeepsCursor) {
    ShellFixture f;
    for (Key k : Chars("abc")) f.Type(k);
    f.Type(keyBackspace);
    f.Type(keyReturn);
    EXPECT_EQ(EditField(f.console, FieldMode::text, 5, 3, 40), "ab");
    EXPECT_EQ(f.At(3, 40, 3), "ab ");
    // The letters fill columns 40 to 42 and leave the cursor on 43; the backspace brings it back
    // to 42, and Return must not move it.
    EXPECT_EQ(f.console.screen.col, 42);
}

TEST(Toolkit, ShowMessageBeepsWaitsForReturnAndBlanksTheRow) {
    ShellFixture f;
    std::string message = "*** NOTICE *** No Players For Statistics Display";
    // These 48 characters and the 31 of the prompt end exactly at column 79, one past the 78
    // columns that are blanked, which is why an e is left over at the end.
    ASSERT_EQ(message.size(), 48u);
    PrintAt(f.console, "XX", 25, 79);   // columns 79 and 80 are left alone by the blanking
    std::string shown;
    // Only the first view is kept, as the callback can run again for later keys.
    f.keys.onWait = [&](const ScreenBuffer& s) {
        if (shown.empty()) shown = RowText(s, 25);
    };
    // The first two keys must be taken without ending the wait or adding a beep, hence the checks
    // for an empty script and a single beep.
    f.Type(CharKey('a'));
    f.Type(keyDown);
    f.Type(keyReturn);
    ShowMessage(f.console, message);
    EXPECT_EQ(shown.substr(0, 79), message + "...  Press [RETURN] to Continue");
    EXPECT_EQ(f.keys.beeps, 1);
    EXPECT_TRUE(f.keys.script.empty());
    // The longest message reaches column 79, which the blanking leaves alone.
    EXPECT_EQ(f.Row(25), std::string(78, ' ') + "eX");
}

TEST(Toolkit, ClearRowsLeavesTheLastTwoColumns) {
    ShellFixture f;
    for (int r = 1; r <= 3; ++r) PrintAt(f.console, std::string(80, 'x'), r, 1);
    ClearRows(f.console, 1, 2);
    EXPECT_EQ(f.Row(1), std::string(78, ' ') + "xx");
    EXPECT_EQ(f.Row(2), std::string(78, ' ') + "xx");
    EXPECT_EQ(f.Row(3), std::string(80, 'x'));
}

TEST(Toolkit, ClearBlockBlanksLeftToRightMinusOne) {
    ShellFixture f;
    for (int r = 1; r <= 4; ++r) PrintAt(f.console, std::string(80, 'x'), r, 1);
    // The bottom row is included but the right column is not: rows 2 and 3 lose columns 5 to 7,
    // while column 8 keeps its x.
    ClearBlock(f.console, 2, 5, 3, 8);
    EXPECT_EQ(f.At(2, 4, 6), "x   xx");
    EXPECT_EQ(f.At(3, 4, 6), "x   xx");
    EXPECT_EQ(f.At(4, 4, 6), "xxxxxx");
}

TEST(Toolkit, PressReturnClearIgnoresOtherKeysThenClears) {
    ShellFixture f;
    PrintAt(f.console, "something", 3, 3);
    f.Type(CharKey(' '));
    f.Type(keyEscape);
    f.Type(keyRight);
    f.Type(keyReturn);
    PressReturnClear(f.console);
    EXPECT_TRUE(f.keys.script.empty());
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(f.Row(r), std::string(80, ' '));
    EXPECT_EQ(f.keys.beeps, 0);
}

TEST(Toolkit, DrawBoxUsesTheDoubleLineFrame) {
    ShellFixture f;
    DrawBox(f.console, 2, 14, 19, 66);
    EXPECT_EQ(f.At(2, 14, 3), "\xC9\xCD\xCD");
    EXPECT_EQ(f.At(2, 65, 2), "\xCD\xBB");
    EXPECT_EQ(f.At(19, 14, 2), "\xC8\xCD");
    EXPECT_EQ(f.At(19, 66, 1), "\xBC");
    EXPECT_EQ(f.At(3, 14, 1), "\xBA");
    EXPECT_EQ(f.At(18, 66, 1), "\xBA");
    // The sides stand in columns 14 and 66, so the inside is columns 15 to 65, which is 51 blanks.
    EXPECT_EQ(f.At(10, 15, 51), std::string(51, ' '));
    EXPECT_EQ(f.At(20, 14, 1), " ");
}

TEST(Toolkit, ColourPairsFollowTheConfiguration) {
    ShellFixture f;   // normal 7, background 1, bold 14
    // Printing uses the colours set last, so each letter records one pair: reverse swaps 7 on 1
    // into 1 on 7, and bold changes only the foreground.
    SetReverseColors(f.console, f.app.config);
    PrintAt(f.console, "R", 1, 1);
    SetBoldColors(f.console, f.app.config);
    PrintAt(f.console, "B", 1, 2);
    SetNormalColors(f.console, f.app.config);
    PrintAt(f.console, "N", 1, 3);
    EXPECT_EQ(f.AttrAt(1, 1), Attr(1, 7));
    EXPECT_EQ(f.AttrAt(1, 2), Attr(14, 1));
    EXPECT_EQ(f.AttrAt(1, 3), Attr(7, 1));
}

TEST(Toolkit, TitleScreenWaitsForReturnAndLeavesTheScreenCleared) {
    ShellFixture f;
    ScreenBuffer seen;
    // The whole buffer is copied during the wait, because the title is already cleared when the
    // call returns.
    f.keys.onWait = [&](const ScreenBuffer& s) { seen = s; };
    f.Type(keyReturn);
    ShowTitleScreen(f.console);
    EXPECT_EQ(TextAt(seen, 5, 27, 12), "HOOPLEX 3.02");
    EXPECT_EQ(TextAt(seen, 6, 23, 33), "(Organization and Reports Module)");
    EXPECT_EQ(TextAt(seen, 2, 14, 1), "\xC9");
    EXPECT_EQ(TextAt(seen, 25, 23, 32), "<<<Press [RETURN] to Continue>>>");
    EXPECT_NE(TextAt(seen, 10, 28, 10), std::string(10, ' '));
    EXPECT_EQ(f.Row(5), std::string(80, ' '));
}

}  // namespace
