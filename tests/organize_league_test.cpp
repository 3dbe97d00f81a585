/*
 * Drives the League menu with scripted keys and checks what it leaves on the screen, in the league
 * tables and in the data files. The tests build an organization in a ShellFixture, queue the keys,
 * and then RunLeagueMenu consumes that script in one call, so keys, changed figures and "before"
 * snapshots must all be in place before it. Scripts end with the Done item, which is what lets the
 * call return. Screens that are gone by then are examined through the Waits recorder, which has to
 * be attached with Record before the run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "organize/league_maintenance.h"
#include "organize/organize_menus.h"
#include "config/config_file.h"
#include "shell/main_screen.h"
#include "tests/league_builder.h"
#include "tests/screen_waits.h"

namespace {

// The save functions take this path together with f.files, while the byte comparisons read the
// same files through f.DataDir().
const std::string dataPath = "C:\\DATA\\";

// The League menu's items.
constexpr int itemChange = 1, itemNew = 2, itemDelete = 3, itemOptions = 4, itemZero = 5, itemDone = 6;

// The text must not be longer than width: the subtraction is unsigned, so a longer text would wrap
// to a huge count and make the string constructor throw. Text of exactly width characters gets no
// blanks, as with the 11-character name "NO. 9-A: X\".
std::string Padded(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }

// Queues one typed line per string, in the editor's field order: name, season, quarter, injury,
// 3-point, foul. The list may hold more than six strings, because a refused entry uses up a line
// without moving to the next field.
void TypeLeagueValues(ShellFixture& f, const std::vector<std::string>& six) {
    for (const std::string& value : six) f.TypeLine(value);
}

// The leagues have no divisions, so the delete tests can remove them; a league with a division is
// refused.
std::vector<LeagueSpec> EmptyLeagues(std::initializer_list<const char*> names) {
    std::vector<LeagueSpec> leagues;
    for (const char* name : names) leagues.push_back({name, {}});
    return leagues;
}

// Reads from disk, so a change that exists only in f.app.leagues does not show up here. That is
// what lets the tests tell an edit in memory from a saved one.
std::vector<std::uint8_t> LeagueFile(ShellFixture& f) { return ReadBytes(f.DataDir() / "LEAGUE.DAT"); }

// Low byte first, then sign-extended through int16_t: bytes 52 00 (hex) give 82, and FF FF gives
// -1. The caller must make sure that at + 1 is inside the vector, since operator[] does not check.
int Int16At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::int16_t>(b[at] | (b[at + 1] << 8));
}

// ---- New ----------------------------------------------------------------------------------

TEST(OrganizeLeagueNew, SixthLeagueIsRefusedAndNothingIsWritten) {
    ShellFixture f;
    // Five leagues fill the table, and the file likewise has room for five records.
    BuildOrganization(f, EmptyLeagues({"A", "B", "C", "D", "E"}));
    auto before = LeagueFile(f);
    Waits w;
    Record(f, w);
    f.Choose(itemNew);
    f.Type(keyReturn);   // the message
    f.Choose(itemDone);
    RunLeagueMenu(f.app);
    // Looked up among the recorded screens, because the Return in the script has dismissed the
    // message before the menu comes back.
    EXPECT_TRUE(Showed(w, 25, 1, "*** ERROR *** No More Leagues Can Be Added...  Press [RETURN] to Continue"));
    EXPECT_EQ(f.app.leagues.leagueCount, 5);
    EXPECT_FALSE(f.app.menu.screenDirty);
    EXPECT_EQ(LeagueFile(f), before);
}

TEST(OrganizeLeagueNew, EditorScreenShowsFrameLabelsAndMovingMarker) {
    ShellFixture f;
    BuildOrganization(f, EmptyLeagues({"FIRST"}));
    Waits w;
    Record(f, w);
    f.Choose(itemNew);
    // Seven lines for six fields: "85" is over the limit of 84 and is refused, so "84" answers the
    // same field. The lower-case letters check that case does not matter.
    TypeLeagueValues(f, {"SECOND", "85", "84", "12", "a", "y", "n"});
    f.Choose(itemDone);
    RunLeagueMenu(f.app);

    const ScreenBuffer* name = FirstShowing(w, 1, 30, "CREATE A NEW LEAGUE");
    // FirstShowing gives a null pointer when no recorded screen matches, so the test has to stop
    // here before dereferencing it.
    ASSERT_NE(name, nullptr);
    // These bytes are the double-line box characters of code page 437. The corners stand in
    // columns 10 and 70, with 59 bars between them in columns 11 to 69.
    EXPECT_EQ(TextAt(*name, 3, 10, 1), "\xC9");
    EXPECT_EQ(TextAt(*name, 3, 11, 59), std::string(59, '\xCD'));
    EXPECT_EQ(TextAt(*name, 3, 70, 1), "\xBB");
    EXPECT_EQ(TextAt(*name, 14, 10, 1), "\xC8");
    EXPECT_EQ(TextAt(*name, 14, 70, 1), "\xBC");
    EXPECT_EQ(TextAt(*name, 8, 10, 1), "\xBA");
    EXPECT_EQ(TextAt(*name, 8, 70, 1), "\xBA");
    // The label fills columns 15 to 53, the marker stands in 54 and typing starts in 55.
    EXPECT_EQ(TextAt(*name, 6, 15, 39), "League Name .......................... ");
    EXPECT_EQ(TextAt(*name, 6, 54, 1), ">");
    // Comparing 40 characters instead of 39 takes in column 54, so the trailing blank also proves
    // that no marker stands at a field that is not yet active.
    EXPECT_EQ(TextAt(*name, 7, 15, 40), "Season Length (1-84) .................  ");
    EXPECT_EQ(TextAt(*name, 8, 15, 40), "Quarter Length (1-12) ................  ");
    EXPECT_EQ(TextAt(*name, 9, 15, 40), "Injury Type ([A]ctual/[R]andom/[N]one)  ");
    EXPECT_EQ(TextAt(*name, 10, 15, 40), "3-Point Shot (Y - Yes  N - No) .......  ");
    EXPECT_EQ(TextAt(*name, 11, 15, 40), "Intentional Foul (Y - Yes  N - No) ...  ");
    EXPECT_EQ(name->row, 6);
    EXPECT_EQ(name->col, 55);

    // The marker moves on with the field and is blanked behind it.
    const ScreenBuffer* season = FirstShowing(w, 7, 54, ">");
    ASSERT_NE(season, nullptr);
    // Twelve columns from 54: the blanked marker, then SECOND padded to 11 characters.
    EXPECT_EQ(TextAt(*season, 6, 54, 12), " SECOND     ");
    // A refused "85" is wiped by the next attempt's marker.
    bool typed85 = false, wiped = false;
    // Order matters: a marker followed by two blanks also appears when the field first opens, so
    // it counts as wiped only after ">85" has been seen on an earlier screen.
    for (const ScreenBuffer& s : w.screens) {
        if (TextAt(s, 7, 54, 3) == ">85") typed85 = true;
        else if (typed85 && TextAt(s, 7, 54, 3) == ">  ") wiped = true;
    }
    EXPECT_TRUE(wiped);
    // On the first screen where the marker reaches a row, the row above must already have lost it
    // and the cursor must stand right behind it.
    for (int row : {8, 9, 10, 11}) {
        const ScreenBuffer* s = FirstShowing(w, row, 54, ">");
        ASSERT_NE(s, nullptr) << row;
        EXPECT_EQ(TextAt(*s, row - 1, 54, 1), " ") << row;
        EXPECT_EQ(s->row, row);
        EXPECT_EQ(s->col, 55);
    }
}

TEST(OrganizeLeagueNew, LeagueFileIsWrittenOnlyOnDoneAndTheNewLeagueIsNotSelected) {
    ShellFixture f;
    BuildOrganization(f, EmptyLeagues({"FIRST"}));
    auto before = LeagueFile(f);
    Waits w;
    Record(f, w);
    f.Choose(itemNew);
    TypeLeagueValues(f, {"SECOND", "40", "10", "r", "n", "y"});
    f.Choose(itemDone);
    RunLeagueMenu(f.app);
    // Each entry is a copy of LEAGUE.DAT taken while the menu waited for a key. Calling back() on
    // an empty vector is undefined, hence the check first.
    ASSERT_FALSE(w.leagueFile.empty());
    EXPECT_EQ(w.leagueFile.back(), before);   // still at the Done bar's key
    LeagueTables file = ReadLeagues(f);
    // The tables count from 1, so the new league is entry 2; the count is asserted before that
    // entry is read.
    ASSERT_EQ(file.leagueCount, 2);
    const LeagueRecord& league = file.leagueTable[2];
    EXPECT_EQ(league.leagueName, "SECOND     ");
    EXPECT_EQ(league.seasonLength, 40);
    EXPECT_EQ(league.quarterLength, 10);
    EXPECT_EQ(league.injuryType, "R");
    EXPECT_EQ(league.threePointShot, "N");
    EXPECT_EQ(league.intentionalFoul, "Y");
    EXPECT_EQ(league.divisionCount, 0);
    EXPECT_EQ(league.teamCount, 0);
    // Creating a league leaves the selection where it was, unlike changing the options, which
    // selects the edited league.
    EXPECT_EQ(f.app.menu.currentLeague, 1);
    // The main screen came back with both names, the first still the selected one.
    EXPECT_EQ(f.At(9, 21, 6), "SECOND");
    // League n is listed in row 7 + n. The selected one is drawn with Attr(14, 1) and the others
    // with Attr(7, 1).
    EXPECT_EQ(f.AttrAt(8, 21), Attr(14, 1));
    EXPECT_EQ(f.AttrAt(9, 21), Attr(7, 1));
}

// Each case types its keys into the six fields (refused entries first) and names the values
// that must reach the file.
struct EditorCase {
    // Also becomes the test name's suffix, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* what;
    std::vector<std::string> entries;
    // Given without padding; the test pads it to the stored width of 11.
    std::string name;
    int season;
    int quarter;
    std::string injury, threePoint, foul;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// EditorCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const EditorCase& c, std::ostream* os) { *os << c.what; }

class OrganizeLeagueEditorRules : public ::testing::TestWithParam<EditorCase> {};

TEST_P(OrganizeLeagueEditorRules, RefusedEntriesRepeatTheFieldSilently) {
    const EditorCase& c = GetParam();
    ShellFixture f;
    BuildOrganization(f, EmptyLeagues({"FIRST"}));
    f.Choose(itemNew);
    TypeLeagueValues(f, c.entries);
    f.Choose(itemDone);
    RunLeagueMenu(f.app);   // a refusal too many or too few would run the script out
    // A leftover key would mean that the editor took fewer lines than the case lists, for instance
    // by accepting an entry it should have refused.
    EXPECT_TRUE(f.keys.script.empty());
    // A refusal repeats the field without a sound.
    EXPECT_EQ(f.keys.beeps, 0);
    LeagueTables file = ReadLeagues(f);
    ASSERT_EQ(file.leagueCount, 2);
    const LeagueRecord& league = file.leagueTable[2];
    EXPECT_EQ(league.leagueName, Padded(c.name, 11));
    EXPECT_EQ(league.seasonLength, c.season);
    EXPECT_EQ(league.quarterLength, c.quarter);
    EXPECT_EQ(league.injuryType, c.injury);
    EXPECT_EQ(league.threePointShot, c.threePoint);
    EXPECT_EQ(league.intentionalFoul, c.foul);
}

// The cases try both sides of each limit: season refuses 0 and 85 and takes 1 and 84, quarter
// refuses 0 and 13 and takes 1 and 12. In the first case nine lines fill six fields: "0", "85" and
// the empty line are refused before "84" is taken. An empty line is refused everywhere except in
// the name. In the 3-point and foul case "A" is refused by the first field, "Q" and the empty line
// by the second.
INSTANTIATE_TEST_SUITE_P(
    OrganizeLeagueFields, OrganizeLeagueEditorRules,
    ::testing::Values(
        EditorCase{"SeasonOutOfRangeThen84", {"X", "0", "85", "", "84", "12", "A", "Y", "N"}, "X", 84, 12, "A", "Y", "N"},
        EditorCase{"SeasonOne", {"X", "1", "12", "A", "Y", "N"}, "X", 1, 12, "A", "Y", "N"},
        EditorCase{"Quarter13Then12", {"X", "82", "13", "0", "", "12", "A", "Y", "N"}, "X", 82, 12, "A", "Y", "N"},
        EditorCase{"QuarterOne", {"X", "82", "1", "A", "Y", "N"}, "X", 82, 1, "A", "Y", "N"},
        EditorCase{"InjuryUpperCased", {"X", "82", "12", "r", "y", "n"}, "X", 82, 12, "R", "Y", "N"},
        EditorCase{"InjuryXRefused", {"X", "82", "12", "X", "", "n", "Y", "N"}, "X", 82, 12, "N", "Y", "N"},
        EditorCase{"ThreePointAndFoulRefuseOtherLetters", {"X", "82", "12", "a", "A", "y", "Q", "", "y"}, "X", 82, 12,
                   "A", "Y", "Y"},
        // Digits have no place in a letter field: "1" is dropped and the field is empty.
        EditorCase{"DigitInLetterFieldIgnored", {"X", "82", "12", "1", "a", "N", "N"}, "X", 82, 12, "A", "N", "N"},
        EditorCase{"EmptyNameIsAName", {"", "82", "12", "A", "Y", "N"}, "", 82, 12, "A", "Y", "N"},
        EditorCase{"NameOfDigitsAndMarks", {"NO. 9-A: X\\", "82", "12", "A", "Y", "N"}, "NO. 9-A: X\\", 82, 12, "A",
                   "Y", "N"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(OrganizeLeagueNew, EmptyNameIsStoredAsBlanksAndStillLoadsAsALeague) {
    ShellFixture f;
    BuildOrganization(f, EmptyLeagues({"FIRST"}));
    f.Choose(itemNew);
    TypeLeagueValues(f, {"", "82", "12", "A", "Y", "N"});
    f.Choose(itemDone);
    RunLeagueMenu(f.app);
    auto bytes = LeagueFile(f);
    // Guards the iterator arithmetic below, which would run past the end of a shorter file.
    ASSERT_GE(bytes.size(), 2 * leagueRecordSize);
    // Record 2 starts one record length into the file, and its first 11 bytes are the name. An
    // unused slot has '#' there, so an all-blank name can still be told from an empty slot and the
    // league is counted.
    EXPECT_EQ(std::string(bytes.begin() + leagueRecordSize, bytes.begin() + leagueRecordSize + 11), std::string(11, ' '));
    EXPECT_EQ(ReadLeagues(f).leagueCount, 2);
}

// ---- Options ------------------------------------------------------------------------------

TEST(OrganizeLeagueOptions, ShowsPreviousValuesAndReentersAllSix) {
    ShellFixture f;
    BuildOrganization(f, EmptyLeagues({"FIRST", "SECOND"}));
    // Set in memory after the build, and different in every field from the values typed later, so
    // an old value that survived the edit would be noticed.
    LeagueRecord& second = f.app.leagues.leagueTable[2];
    second.seasonLength = 7;
    second.quarterLength = 10;
    second.injuryType = "R";
    second.threePointShot = "N";
    second.intentionalFoul = "Y";
    Waits w;
    Record(f, w);
    f.Choose(itemOptions);
    f.Type(keyDown);     // pick league 2
    f.Type(keyReturn);
    // Nothing keeps its old value: the empty name stays empty, the empty season is refused.
    TypeLeagueValues(f, {"", "", "30", "8", "n", "y", "n"});
    f.Choose(itemDone);
    RunLeagueMenu(f.app);

    const ScreenBuffer* s = FirstShowing(w, 1, 29, "CHANGE LEAGUE OPTIONS");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(TextAt(*s, 6, 15, 39), "League Name .......................... ");
    EXPECT_EQ(TextAt(*s, 16, 24, 31), "<<< PREVIOUS LEAGUE OPTIONS >>>");
    EXPECT_EQ(TextAt(*s, 18, 30, 27), "League Name ... SECOND     ");
    // Both numbers are right-aligned to end in column 47: 7 is preceded by four blanks in all, 10
    // by two.
    EXPECT_EQ(TextAt(*s, 19, 30, 18), "Season Length    7");
    EXPECT_EQ(TextAt(*s, 20, 30, 18), "Minute Quarter  10");
    EXPECT_EQ(TextAt(*s, 21, 30, 17), "Injury Type ... R");
    EXPECT_EQ(TextAt(*s, 22, 30, 17), "3-PT. Shot .... N");
    EXPECT_EQ(TextAt(*s, 23, 30, 17), "Int. Fouling .. Y");
    EXPECT_EQ(TextAt(*s, 6, 54, 1), ">");
    EXPECT_EQ(TextAt(*s, 6, 55, 11), std::string(11, ' '));   // the old name is not offered

    // Picking a league for its options also makes it the current one.
    EXPECT_EQ(f.app.menu.currentLeague, 2);
    EXPECT_TRUE(f.keys.script.empty());
    LeagueTables file = ReadLeagues(f);
    ASSERT_EQ(file.leagueCount, 2);
    EXPECT_EQ(file.leagueTable[1].leagueName, "FIRST      ");
    const LeagueRecord& league = file.leagueTable[2];
    EXPECT_EQ(league.leagueName, std::string(11, ' '));
    EXPECT_EQ(league.seasonLength, 30);
    EXPECT_EQ(league.quarterLength, 8);
    EXPECT_EQ(league.injuryType, "N");
    EXPECT_EQ(league.threePointShot, "Y");
    EXPECT_EQ(league.intentionalFoul, "N");
}

// ---- Without leagues ----------------------------------------------------------------------

struct LeagueItem {
    const char* name;
    // The item's position in the League menu, as passed to Choose.
    int item;
};

void PrintTo(const LeagueItem& c, std::ostream* os) { *os << c.name; }

class OrganizeLeagueWithoutLeagues : public ::testing::TestWithParam<LeagueItem> {};

// The Return answers the error message; no league list is offered first, so the script has no key
// for picking one.
TEST_P(OrganizeLeagueWithoutLeagues, AnswersNoLeaguesExist) {
    ShellFixture f;
    BuildOrganization(f, {});
    auto before = LeagueFile(f);
    Waits w;
    Record(f, w);
    f.Choose(GetParam().item);
    f.Type(keyReturn);
    f.Choose(itemDone);
    RunLeagueMenu(f.app);
    EXPECT_TRUE(Showed(w, 25, 1, "*** ERROR *** No Leagues Exist...  Press [RETURN] to Continue"));
    EXPECT_EQ(f.app.leagues.leagueCount, 0);
    EXPECT_EQ(LeagueFile(f), before);
}

INSTANTIATE_TEST_SUITE_P(OrganizeLeagueItems, OrganizeLeagueWithoutLeagues,
                         ::testing::Values(LeagueItem{"Delete", itemDelete}, LeagueItem{"Options", itemOptions},
                                           LeagueItem{"Change", itemChange}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Delete -------------------------------------------------------------------------------

TEST(OrganizeLeagueDelete, MiddleLeagueGoesAndTheLaterOneMovesUp) {
    ShellFixture f;
    BuildOrganization(f, EmptyLeagues({"ALPHA", "BETA", "GAMMA"}));
    LeagueRecord& gamma = f.app.leagues.leagueTable[3];
    gamma.seasonLength = 33;
    gamma.quarterLength = 5;
    gamma.injuryType = "N";
    gamma.threePointShot = "N";
    gamma.intentionalFoul = "Y";
    // This must be a copy: gamma is a reference to slot 3, while the deletion moves the league
    // itself to slot 2.
    const LeagueRecord gammaBefore = gamma;
    auto before = LeagueFile(f);
    Waits w;
    Record(f, w);
    f.Choose(itemDelete);
    f.Type(keyDown);     // BETA
    f.Type(keyReturn);
    f.Choose(itemDone);
    RunLeagueMenu(f.app);

    EXPECT_EQ(w.leagueFile.back(), before);   // nothing written before "Done"
    // The bar was on league 2 when it was deleted, yet the selection ends on league 1.
    EXPECT_EQ(f.app.menu.currentLeague, 1);
    EXPECT_EQ(f.app.leagues.leagueCount, 2);
    EXPECT_FALSE(f.app.menu.screenDirty);
    // The main screen: league 1 selected, GAMMA in row 9, row 10 empty.
    EXPECT_EQ(f.At(8, 21, 11), "ALPHA      ");
    EXPECT_EQ(f.AttrAt(8, 21), Attr(14, 1));
    EXPECT_EQ(f.At(9, 21, 11), "GAMMA      ");
    EXPECT_EQ(f.AttrAt(9, 21), Attr(7, 1));
    // Twelve columns from 20 cover the column before the name as well as the name's 11, so nothing
    // of the old third row may remain.
    EXPECT_EQ(f.At(10, 20, 12), std::string(12, ' '));

    auto bytes = LeagueFile(f);
    // The file keeps its full five records however many leagues are in use; deleting rewrites
    // slots and does not shorten it.
    ASSERT_EQ(bytes.size(), 5 * leagueRecordSize);
    LeagueTables file = ReadLeagues(f);
    ASSERT_EQ(file.leagueCount, 2);
    EXPECT_EQ(file.leagueTable[1].leagueName, "ALPHA      ");
    const LeagueRecord& moved = file.leagueTable[2];
    EXPECT_EQ(moved.leagueName, "GAMMA      ");
    EXPECT_EQ(moved.seasonLength, gammaBefore.seasonLength);
    EXPECT_EQ(moved.quarterLength, gammaBefore.quarterLength);
    EXPECT_EQ(moved.injuryType, gammaBefore.injuryType);
    EXPECT_EQ(moved.threePointShot, gammaBefore.threePointShot);
    EXPECT_EQ(moved.intentionalFoul, gammaBefore.intentionalFoul);
    // Records 3 to 5 hold the empty-slot values.
    for (std::size_t r = 3; r <= 5; ++r) {
        // Records are numbered from 1, so record 3 starts after two record lengths.
        std::size_t at = (r - 1) * leagueRecordSize;
        EXPECT_EQ(std::string(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 11),
                  "#          ")
            << r;
        // Offsets count from the record's start, after the name in bytes 0 to 10. Those at 11, 27
        // and 32 are two-byte integers, those at 29 to 31 single letters.
        EXPECT_EQ(Int16At(bytes, at + 27), 82);
        EXPECT_EQ(bytes[at + 29], 'Y');
        EXPECT_EQ(bytes[at + 30], 'N');
        EXPECT_EQ(bytes[at + 31], 'A');
        EXPECT_EQ(Int16At(bytes, at + 32), 12);
        EXPECT_EQ(Int16At(bytes, at + 11), 0);
    }
}

TEST(OrganizeLeagueDelete, LeagueWithADivisionIsRefusedWhateverItsTeams) {
    ShellFixture f;
    // BETA has one division with no teams in it: the division alone is enough to refuse the
    // deletion.
    BuildOrganization(f, {{"ALPHA", {}}, {"BETA", {{"EMPTY", {}}}}});
    auto before = LeagueFile(f);
    Waits w;
    Record(f, w);
    f.Choose(itemDelete);
    f.Type(keyDown);
    f.Type(keyReturn);
    f.Type(keyReturn);   // the notice
    f.Choose(itemDone);
    RunLeagueMenu(f.app);
    EXPECT_TRUE(Showed(w, 25, 1, "*** NOTICE *** Division(s) Not Deleted...  Press [RETURN] to Continue"));
    EXPECT_EQ(f.app.leagues.leagueCount, 2);
    EXPECT_EQ(f.app.leagues.leagueTable[2].leagueName, "BETA       ");
    EXPECT_EQ(LeagueFile(f), before);
}

TEST(OrganizeLeagueDelete, LastLeagueLeavesAnEmptyPanelAndFile) {
    ShellFixture f;
    BuildOrganization(f, EmptyLeagues({"ALPHA"}));
    f.Choose(itemDelete);
    // The bar starts on the first league, so Return alone picks the only one.
    f.Type(keyReturn);
    f.Choose(itemDone);
    RunLeagueMenu(f.app);
    EXPECT_EQ(f.app.leagues.leagueCount, 0);
    EXPECT_EQ(f.At(8, 20, 12), std::string(12, ' '));
    EXPECT_EQ(f.At(16, 30, 2), "  ");
    EXPECT_EQ(ReadLeagues(f).leagueCount, 0);
    // A '#' at the start of a record marks an unused slot, so the reader counts no leagues.
    EXPECT_EQ(LeagueFile(f)[0], '#');
}

// ---- Zero ---------------------------------------------------------------------------------

void SetTeamFigures(ShellFixture& f, int record) {
    // Read, change and write back, so the team's name, roster and other values stay as built. The
    // actual figures set here must survive zeroing and the league, offense and defense ones must
    // not, so both groups need values other than zero.
    TeamArrays team = ReadTeam(f, record);
    team.teamValues[teamValue::actualWinLoss + 3] = 50;      // actual wins
    team.teamValues[teamValue::actualWinLoss + 7] = 0.625f;  // actual percentage
    team.teamValues[teamValue::leagueWinLoss + 1] = 4;       // league home wins
    team.teamValues[teamValue::leagueWinLoss + 3] = 9;       // league wins
    team.teamValues[teamValue::leagueWinLoss + 7] = 0.6f;    // league percentage
    team.teamValues[teamValue::offenseGames + 1] = 15;
    team.teamValues[teamValue::offenseGames + 5] = 100;
    team.teamValues[teamValue::defenseGames + 1] = 15;
    team.teamValues[teamValue::defenseGames + 19] = 55.5f;
    SaveTeam(f.files, dataPath, team, record);
}

// Player values are stored as floats, even counts such as the games an injury still lasts.
void SetInjury(ShellFixture& f, int record, int games) {
    PlayerArrays player = ReadPlayer(f, record);
    player.values[playerValue::injuryGames] = static_cast<float>(games);
    SavePlayer(f.files, dataPath, player, record);
}

TEST(OrganizeLeagueZero, ZeroesLeagueFiguresOfTheCurrentLeagueOnly) {
    ShellFixture f;
    // Teams 1 and 2 (players 1-3 and 4) in league 1, team 3 (player 5) in league 2.
    BuildOrganization(f, {{"ALPHA", {{"EAST", {{"AAA", 3, 5}}}, {"WEST", {{"BBB", 1, 6}}}}},
                          {"BETA", {{"ONLY", {{"CCC", 1, 7}}}}}},
                      2);
    // Team 3 belongs to the other league and gets figures too; if it held only zeros, zeroing it
    // by mistake would go unnoticed.
    for (int t : {1, 2, 3}) SetTeamFigures(f, t);
    for (int p : {1, 4, 5}) SetInjury(f, p, 3);
    // The snapshots are taken after the figures and injuries are set and before the menu runs, so
    // that any later difference comes from the menu.
    const TeamArrays teamBefore = ReadTeam(f, 1);
    const PlayerArrays playerBefore = ReadPlayer(f, 1);
    const auto otherTeam = ReadBytes(f.DataDir() / "TEAM.DAT");
    const PlayerArrays otherPlayer = ReadPlayer(f, 5);
    Waits w;
    Record(f, w);
    f.Choose(itemZero);
    f.Choose(1);   // Yes
    f.Choose(itemDone);
    RunLeagueMenu(f.app);
    EXPECT_TRUE(Showed(w, 24, 1, "Are you sure you want to zero out this league?"));

    for (int t : {1, 2}) {
        TeamArrays team = ReadTeam(f, t);
        // Both ranges are inclusive: 10 to 16 and 36 to 77 are the value slots zeroing clears. The
        // checks after them name slots that must keep what the build or SetTeamFigures put there.
        for (int i = 10; i <= 16; ++i) EXPECT_EQ(team.teamValues[static_cast<std::size_t>(i)], 0.0f) << t << " " << i;
        for (int i = 36; i <= 77; ++i) EXPECT_EQ(team.teamValues[static_cast<std::size_t>(i)], 0.0f) << t << " " << i;
        EXPECT_EQ(team.teamValues[teamValue::actualWinLoss + 3], 50.0f);
        EXPECT_EQ(team.teamValues[teamValue::actualWinLoss + 7], 0.625f);
        EXPECT_EQ(team.teamValues[teamValue::value8], 600.0f);
        EXPECT_EQ(team.teamValues[teamValue::value9], 400.0f);
        EXPECT_EQ(team.teamValues[teamValue::inUse], 1.0f);
    }
    TeamArrays team1 = ReadTeam(f, 1);
    EXPECT_EQ(team1.teamText, teamBefore.teamText);
    for (int s = 1; s <= rosterSlots; ++s)
        EXPECT_EQ(team1.teamValues[static_cast<std::size_t>(teamValue::rosterBase + s)],
                  teamBefore.teamValues[static_cast<std::size_t>(teamValue::rosterBase + s)]);

    for (int p : {1, 2, 3, 4}) {
        PlayerArrays player = ReadPlayer(f, p);
        EXPECT_EQ(player.values[playerValue::injuryGames], 0.0f) << p;
        // The league figures run from just after leagueBase to the end of the array, which counts
        // from 1, hence the <=. The actual figures lie outside that range and are kept.
        for (int i = playerValue::leagueBase + 1; i <= playerValueCount; ++i)
            EXPECT_EQ(player.values[static_cast<std::size_t>(i)], 0.0f) << p << " " << i;
        EXPECT_EQ(player.values[playerValue::actualBase + statPos::games], 70.0f);
        EXPECT_EQ(player.values[playerValue::actualBase + statPos::points], 700.0f);
        EXPECT_EQ(player.values[playerValue::onRoster], 1.0f);
        EXPECT_EQ(player.text[playerText::lastName], Padded(BuiltLastName(p), 11));
    }
    EXPECT_EQ(ReadPlayer(f, 1).text, playerBefore.text);

    // League 2 is not touched: its team record and its player stay as they were.
    const auto teamsAfter = ReadBytes(f.DataDir() / "TEAM.DAT");
    // The three-iterator std::equal reads as many bytes from the second range as the first one
    // has, so the sizes must match first. Skipping two records leaves out league 1's teams and
    // starts at team 3.
    ASSERT_EQ(teamsAfter.size(), otherTeam.size());
    EXPECT_TRUE(std::equal(teamsAfter.begin() + 2 * teamRecordSize, teamsAfter.end(),
                           otherTeam.begin() + 2 * teamRecordSize));
    PlayerArrays other = ReadPlayer(f, 5);
    EXPECT_EQ(other.values, otherPlayer.values);

    // The roster in memory is the last team's only: the first team's players did not stay behind.
    EXPECT_EQ(f.app.roster.rows[1].text[playerText::lastName], Padded(BuiltLastName(4), 11));
    // Team 1 filled three rows and team 2, handled after it, has one player. Rows 2 and 3 would
    // still name players 2 and 3 if the roster were not cleared between teams.
    EXPECT_EQ(f.app.roster.rows[2].text[playerText::lastName], "");
    EXPECT_EQ(f.app.roster.rows[3].text[playerText::lastName], "");
}

TEST(OrganizeLeagueZero, NoLeavesEveryFileAlone) {
    ShellFixture f;
    BuildOrganization(f, {{"ALPHA", {{"EAST", {{"AAA", 2, 5}}}}}});
    // Gives the team something to lose, so that an unwanted zeroing would change the file's bytes.
    SetTeamFigures(f, 1);
    auto teams = ReadBytes(f.DataDir() / "TEAM.DAT");
    auto players = ReadBytes(f.DataDir() / "PLAYERS.DAT");
    auto leagues = LeagueFile(f);
    f.Choose(itemZero);
    f.Choose(2);   // No
    f.Choose(itemDone);
    RunLeagueMenu(f.app);
    EXPECT_EQ(ReadBytes(f.DataDir() / "TEAM.DAT"), teams);
    EXPECT_EQ(ReadBytes(f.DataDir() / "PLAYERS.DAT"), players);
    EXPECT_EQ(LeagueFile(f), leagues);
}

TEST(OrganizeLeagueZero, LeagueWithoutTeamsDoesNothingAfterYes) {
    ShellFixture f;
    // The current league has a division without teams, while the other league has a team whose
    // records must not be reached.
    BuildOrganization(f, {{"ALPHA", {{"EAST", {}}}}, {"BETA", {{"WEST", {{"BBB", 1, 4}}}}}});
    auto teams = ReadBytes(f.DataDir() / "TEAM.DAT");
    auto players = ReadBytes(f.DataDir() / "PLAYERS.DAT");
    f.Choose(itemZero);
    f.Choose(1);
    f.Choose(itemDone);   // the very next key: nothing else was asked
    RunLeagueMenu(f.app);
    EXPECT_EQ(f.keys.beeps, 0);
    EXPECT_EQ(ReadBytes(f.DataDir() / "TEAM.DAT"), teams);
    EXPECT_EQ(ReadBytes(f.DataDir() / "PLAYERS.DAT"), players);
}

TEST(OrganizeLeagueZero, TeamCountAboveThirtyStopsAtTheThirtiethTeam) {
    ShellFixture f;
    std::vector<TeamSpec> ten;
    for (int t = 0; t < 10; ++t) ten.push_back({"T" + std::to_string(t), 0, 0});
    BuildOrganization(f, {{"BIG", {{"D1", ten}, {"D2", ten}, {"D3", ten}}}});
    for (int t = 1; t <= 30; ++t) SetTeamFigures(f, t);
    // Three divisions of ten make 30 real teams; the count is then raised in memory to 35, past
    // the entries that exist.
    f.app.leagues.leagueTable[1].teamCount = 35;
    f.Choose(itemZero);
    f.Choose(1);
    f.Choose(itemDone);
    RunLeagueMenu(f.app);
    for (int t : {1, 30}) EXPECT_EQ(ReadTeam(f, t).teamValues[teamValue::leagueWinLoss + 3], 0.0f) << t;
    // Writing a 31st record would make the file longer than 30 records.
    EXPECT_EQ(ReadBytes(f.DataDir() / "TEAM.DAT").size(), 30 * teamRecordSize);
}

// A corrupt number that zeroing would have to write past its pool refuses the whole operation
// before any team is written.
// The question has row 24 to itself: the delivered opening screen keeps its hint off that row,
// and one of the user's own that fills the row is blanked behind the question.
TEST(OrganizeLeagueZero, QuestionStandsAloneOnRow24) {
    std::string filled;
    for (int i = 1; i <= 24; ++i) filled += "\"" + std::string(80, i == 24 ? '#' : ' ') + "\"\r\n";
    // HXL_SOURCE_DIR must be a string literal supplied by the build; the real file from the source
    // tree is tested, not a copy made here.
    const std::string delivered = ReadFileText(std::filesystem::path(HXL_SOURCE_DIR) / "files" / "OPEN.SCN");
    const std::string question = "Are you sure you want to zero out this league?";
    // Pointers let the loop tell the two variants apart by address.
    const std::string* screens[] = {&delivered, &filled};
    for (const std::string* screen : screens) {
        SCOPED_TRACE(screen == &delivered ? "delivered" : "row 24 filled");
        ShellFixture f;
        BuildOrganization(f, {{"ALPHA", {{"EAST", {{"AAA", 2, 5}}}}}});
        // The order is fixed: the file must exist before it is loaded, the redraw must follow the
        // load, and only then does row 23 hold the text to compare against later.
        WriteFileText(f.StartDir() / "OPEN.SCN", *screen);
        LoadOpeningScreen(f.app);
        RedrawMainScreen(f.app);
        const std::string row23 = f.Row(23);
        if (screen == &delivered) {
            EXPECT_EQ(f.Row(24), std::string(80, ' '));
            EXPECT_NE(row23.find("Choose with the arrow keys, then press RETURN"), std::string::npos) << row23;
        }
        Waits w;
        Record(f, w);
        f.Choose(itemZero);
        f.Choose(2);   // No
        f.Choose(itemDone);
        RunLeagueMenu(f.app);
        const ScreenBuffer* asked = FirstShowing(w, 24, 1, question);
        ASSERT_NE(asked, nullptr);
        // Compares the full 80 columns: the question takes 46 and the other 34 must be blank.
        EXPECT_EQ(RowText(*asked, 24), question + std::string(80 - question.size(), ' '));
        // Asking must leave the row above as it was, which in the delivered screen holds the key
        // hint.
        EXPECT_EQ(RowText(*asked, 23), row23);
    }
}

struct ZeroRefusal {
    const char* what;
    int teamRecordEntry2;        // the league's second team record entry
    int rosterSlotOfTeam2;       // written into team 2's first roster slot, 0 = leave
    // Without the "Press [RETURN]" ending, which the test appends.
    const char* message;
};

void PrintTo(const ZeroRefusal& c, std::ostream* os) { *os << c.what; }

class OrganizeLeagueZeroRefusal : public ::testing::TestWithParam<ZeroRefusal> {};

TEST_P(OrganizeLeagueZeroRefusal, NothingIsZeroed) {
    const ZeroRefusal& c = GetParam();
    ShellFixture f;
    BuildOrganization(f, {{"ALPHA", {{"EAST", {{"AAA", 1, 5}, {"BBB", 1, 5}}}}}});
    // Team 1 is valid, comes first in the list and has figures to lose. If zeroing wrote each team
    // as it went, team 1 would be changed before the bad second entry was found, and the byte
    // comparison would fail.
    SetTeamFigures(f, 1);
    // Changed in memory only, after the build; the menu works from these tables. Entry 2 is the
    // second team because the list counts from 1.
    f.app.leagues.leagueTable[1].teamRecord[2] = c.teamRecordEntry2;
    if (c.rosterSlotOfTeam2 != 0) {
        TeamArrays team = ReadTeam(f, 2);
        team.teamValues[teamValue::rosterBase + 1] = static_cast<float>(c.rosterSlotOfTeam2);
        SaveTeam(f.files, dataPath, team, 2);
    }
    auto teams = ReadBytes(f.DataDir() / "TEAM.DAT");
    auto players = ReadBytes(f.DataDir() / "PLAYERS.DAT");
    Waits w;
    Record(f, w);
    f.Choose(itemZero);
    f.Choose(1);
    f.Type(keyReturn);   // the message
    f.Choose(itemDone);
    RunLeagueMenu(f.app);
    std::string message = std::string(c.message) + "...  Press [RETURN] to Continue";
    // Shown from column 1, so the message has to fit the 80-column row with one column to spare;
    // the two used here come to 75 and 77 characters.
    EXPECT_LE(message.size(), 79u);
    EXPECT_TRUE(Showed(w, 25, 1, message));
    EXPECT_EQ(ReadBytes(f.DataDir() / "TEAM.DAT"), teams);
    EXPECT_EQ(ReadBytes(f.DataDir() / "PLAYERS.DAT"), players);
}

// The team cases put a number below and one above the valid records into the list. The player
// cases keep the right team number, 2, and spoil its roster instead: the build makes two players,
// so 3 is the first number past them and 32000 is far beyond.
INSTANTIATE_TEST_SUITE_P(
    OrganizeLeagueCorrupt, OrganizeLeagueZeroRefusal,
    ::testing::Values(ZeroRefusal{"TeamRecordZero", 0, 0, "*** ERROR *** Bad Team Record Number In List"},
                      ZeroRefusal{"TeamRecordPastPool", 151, 0, "*** ERROR *** Bad Team Record Number In List"},
                      ZeroRefusal{"PlayerPastPool", 2, 3, "*** ERROR *** Roster Names A Bad Player Record"},
                      ZeroRefusal{"PlayerFarPastPool", 2, 32000, "*** ERROR *** Roster Names A Bad Player Record"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
