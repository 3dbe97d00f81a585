/*
 * Tests SelectPlayersOut by typing a whole key script in advance and then calling it once. A test
 * builds a PlayersOutRun with n players, queues menu choices and cursor keys, and makes the call,
 * which takes its keys from that script. A hook copies the screen at every wait for a key, so a
 * test can look back at a given moment of the dialog. The outcome is read from the status letters,
 * the saved screens, the beeps and, in several tests, a script that must end up empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/players_out.h"
#include "tests/shell_fixture.h"

namespace {

// F5 acts as Down and F3 as Up: the cursor cases expect F5, F5, F3 to end on player 2.
constexpr Key keyF3{true, 61};
constexpr Key keyF5{true, 63};
const std::string maxOutMessage = "*** ERROR *** Maximum players out: 3";

// The text must not be longer than width: the subtraction is unsigned and would wrap to a huge
// count. "P1" at width 8 gets six blanks.
std::string Padded(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }

struct PlayersOutRun : ShellFixture {
    // Entry 0 is the menu bar before any key was taken, entry 1 the screen after the first key,
    // and so on.
    std::vector<ScreenBuffer> waits;
    PlayerStatusTable status{};

    // A team of n healthy players "P1".."Pn" with last names "Lastn".
    explicit PlayersOutRun(int n) {
        app.team.teamText = {"", "Harbor City ", "HAR", "Gulls"};
        for (int i = 1; i <= n; ++i) {
            PlayerArrays& p = app.roster.rows[static_cast<std::size_t>(i)];
            p.text[playerText::firstName] = Padded("P" + std::to_string(i), 8);
            p.text[playerText::lastName] = Padded("Last" + std::to_string(i), 11);
            p.text[playerText::position] = "G  ";
            p.values[playerValue::actualBase + statPos::games] = 70;
            p.values[playerValue::leagueBase + statPos::games] = static_cast<float>(i);
        }
        // The hook holds this object's address, so a run must stay where it was built and not be
        // copied.
        keys.onWait = [this](const ScreenBuffer& screen) { waits.push_back(screen); };
    }

    // One "Change" round that moves down to player i and toggles him.
    void Toggle(int i) {
        Choose(1);
        // Change starts on player 1 each time, so player i is i - 1 Downs away: Toggle(3) types
        // two.
        for (int k = 1; k < i; ++k) Type(keyDown);
        Type(keyReturn);
    }
    std::string Statuses(int n) const {
        std::string s;
        // Entry 0 is skipped because players count from 1; in the string, player 3 is character 2.
        for (int i = 1; i <= n; ++i) s += status[static_cast<std::size_t>(i)];
        return s;
    }
    int Shown(const std::string& text) const {
        int count = 0;
        // Counts waits, not appearances: a message left up through two waits counts twice.
        // Comparing just the start of row 25 ignores what follows the text.
        for (const ScreenBuffer& s : waits) count += RowText(s, 25).compare(0, text.size(), text) == 0;
        return count;
    }
};

TEST(PlayersOut, TheListShowsEachActivePlayerWithItsFigures) {
    PlayersOutRun f(10);
    f.app.team.teamValues[teamValue::leagueWinLoss + 3] = 30;   // wins
    f.app.team.teamValues[teamValue::leagueWinLoss + 6] = 22;   // losses
    f.Choose(2);
    SelectPlayersOut(f.app, f.status, 10);
    ASSERT_FALSE(f.waits.empty());
    const ScreenBuffer& s = f.waits.front();
    EXPECT_EQ(TextAt(s, 1, 1, 12), "Harbor City ");
    EXPECT_EQ(TextAt(s, 1, 57, 22), "52 League Games Played");
    EXPECT_EQ(TextAt(s, 4, 15, 50), "       NAME            POS  ACTUAL  LEAGUE  STATUS");
    EXPECT_EQ(TextAt(s, 5, 15, 50), std::string(50, '\xC4'));
    EXPECT_EQ(TextAt(s, 6, 15, 47), "P1       Last1         G      70       1      A");
    EXPECT_EQ(TextAt(s, 15, 15, 47), "P10      Last10        G      70      10      A");
    EXPECT_EQ(TextAt(s, 16, 15, 20), std::string(20, ' '));   // only the ten players
    EXPECT_EQ(CellAt(s, 6, 15).attr, Attr(14, 1));            // bold
    EXPECT_EQ(f.Statuses(10), "AAAAAAAAAA");
}

TEST(PlayersOut, FourOutAreRefusedAtDoneUntilOneComesBack) {
    PlayersOutRun f(12);
    // A fourth player can be marked out while editing; the limit of three is tested at Done.
    for (int i : {1, 3, 5, 7}) f.Toggle(i);
    f.Choose(2);          // Done: refused
    f.Type(keyReturn);    // the message
    f.Toggle(3);          // back in
    f.Choose(2);
    SelectPlayersOut(f.app, f.status, 12);
    EXPECT_TRUE(f.keys.script.empty());
    EXPECT_EQ(f.Shown(maxOutMessage), 1);
    EXPECT_EQ(f.Statuses(12), "OAAAOAOAAAAA");
}

TEST(PlayersOut, OutAndBackInAgainLeavesNobodyOut) {
    PlayersOutRun f(12);
    // Player 2 goes out twice and comes back twice. Adding up the trips out without taking the
    // returns off would make five here, and Done would be refused.
    for (int round = 0; round < 4; ++round) f.Toggle(2);   // O, A, O, A
    for (int i : {1, 3, 4}) f.Toggle(i);
    f.Choose(2);
    SelectPlayersOut(f.app, f.status, 12);
    EXPECT_TRUE(f.keys.script.empty());   // three out: Done taken at once
    EXPECT_EQ(f.Shown(maxOutMessage), 0);
    EXPECT_EQ(f.Statuses(12), "OAOOAAAAAAAA");
}

TEST(PlayersOut, AnInjuredPlayerIsShownAndRefusedWithABeep) {
    PlayersOutRun f(5);
    f.app.roster.rows[2].values[playerValue::injuryGames] = 2;
    f.Choose(1);
    f.Type(keyDown);
    f.Type(keyReturn);   // beep, no change, the cursor stays
    f.Type(keyDown);
    f.Type(keyReturn);   // player 3 out
    f.Choose(2);
    SelectPlayersOut(f.app, f.status, 5);
    EXPECT_TRUE(f.keys.script.empty());
    EXPECT_EQ(f.keys.beeps, 1);
    EXPECT_EQ(f.Statuses(5), "AIOAA");
    // After the refused Return the cursor is still on player 2.
    const ScreenBuffer& afterBeep = f.waits[3];
    // Wait 0 is the menu bar, 1 is Change on player 1, 2 follows Down and 3 the refused Return.
    // Player i stands on row 5 + i, so player 2 is on row 7.
    EXPECT_EQ(CellAt(afterBeep, 7, 15).attr, Attr(1, 7));   // reversed
    EXPECT_EQ(TextAt(afterBeep, 7, 61, 1), "I");
}

struct CursorCase {
    const char* name;
    std::vector<Key> moves;
    int toggled;   // the player whose status the Return changes
};

// GoogleTest finds this through the type's namespace and prints the case name instead of raw
// bytes.
void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

class PlayersOutCursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(PlayersOutCursor, MovesAndWraps) {
    const CursorCase& c = GetParam();
    PlayersOutRun f(6);
    f.Choose(1);
    for (Key k : c.moves) f.Type(k);
    f.Type(keyReturn);
    f.Choose(2);
    SelectPlayersOut(f.app, f.status, 6);
    EXPECT_TRUE(f.keys.script.empty());
    std::string expected(6, 'A');
    expected[static_cast<std::size_t>(c.toggled - 1)] = 'O';
    EXPECT_EQ(f.Statuses(6), expected);
}

// With six players, six Downs run 2, 3, 4, 5, 6 and back to 1.
INSTANTIATE_TEST_SUITE_P(Keys, PlayersOutCursor,
                         ::testing::Values(CursorCase{"UpOnTheFirstGoesToTheLast", {keyUp}, 6},
                                           CursorCase{"DownOnTheLastGoesToTheFirst",
                                                      {keyDown, keyDown, keyDown, keyDown, keyDown, keyDown}, 1},
                                           CursorCase{"F3AndF5MoveLikeUpAndDown", {keyF5, keyF5, keyF3}, 2},
                                           CursorCase{"OtherKeysBeepAndStay", {CharKey('x'), keyLeft}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayersOut, UpOnTheFirstPlayerPutsTheCursorOnTheLastRow) {
    PlayersOutRun f(6);
    f.Choose(1);
    f.Type(keyUp);
    f.Type(keyReturn);
    f.Choose(2);
    SelectPlayersOut(f.app, f.status, 6);
    const ScreenBuffer& afterUp = f.waits[2];   // menu bar, Change's first key, then Up
    EXPECT_EQ(CellAt(afterUp, 11, 15).attr, Attr(1, 7));
    EXPECT_EQ(CellAt(afterUp, 6, 15).attr, Attr(14, 1));
}

TEST(PlayersOut, AWrongKeyBeeps) {
    PlayersOutRun f(3);
    f.Choose(1);
    f.Type(CharKey('x'));
    f.Type(keyHome);
    f.Type(keyReturn);
    f.Choose(2);
    SelectPlayersOut(f.app, f.status, 3);
    EXPECT_EQ(f.keys.beeps, 2);
}

TEST(PlayersOut, ALastNameWithoutACapitalPlays) {
    PlayersOutRun f(2);
    f.app.roster.rows[1].text[playerText::lastName] = Padded("de Silva", 11);
    f.app.roster.rows[1].values[playerValue::injuryGames] = 3;
    f.status.fill('O');   // what a previous team left
    f.Choose(2);
    SelectPlayersOut(f.app, f.status, 2);
    EXPECT_EQ(f.Statuses(2), "AA");
}

TEST(PlayersOut, ATeamWithoutActivePlayersShowsAnEmptyListAndChangeBeeps) {
    PlayersOutRun f(0);
    // Change has no row to stand on, so it beeps and the next choice goes to the menu again.
    f.Choose(1);
    f.Choose(2);
    SelectPlayersOut(f.app, f.status, 0);
    EXPECT_TRUE(f.keys.script.empty());
    EXPECT_EQ(f.keys.beeps, 1);
    EXPECT_EQ(TextAt(f.waits.back(), 6, 15, 50), std::string(50, ' '));
}

}  // namespace
