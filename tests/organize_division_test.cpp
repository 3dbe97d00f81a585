/*
 * Runs the Division menu and its division picker against small league files built for each test.
 * The keys are queued first, then RunDivisionMenu or PickDivision consumes them until it returns,
 * so a script must hold exactly the answers the screens ask for, in order. The checks then compare
 * three places: the tables in memory, the data files on disk, and the screens and file contents
 * captured in Waits during the run. New and Delete write the division file at once, while a rename
 * and the league file wait for "Done".
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "organize/division_maintenance.h"
#include "organize/organize_menus.h"
#include "tests/league_builder.h"
#include "tests/screen_waits.h"

namespace {

const std::string dataPath = "C:\\DATA\\";

// The Division menu's items.
constexpr int itemNew = 2, itemDelete = 3, itemRename = 4, itemDone = 5;

std::vector<std::uint8_t> LeagueFile(ShellFixture& f) { return ReadBytes(f.DataDir() / "LEAGUE.DAT"); }
std::vector<std::uint8_t> DivisionFile(ShellFixture& f) { return ReadBytes(f.DataDir() / "DIVISON.DAT"); }

// Names restart at DIV1 on every call, so two leagues built with this helper hold divisions of the
// same name in different records. With count 2 the result is DIV1 and DIV2, both without teams.
std::vector<DivisionSpec> EmptyDivisions(int count) {
    std::vector<DivisionSpec> divisions;
    for (int d = 1; d <= count; ++d) divisions.push_back({"DIV" + std::to_string(d), {}});
    return divisions;
}

LeagueRecord& League1(ShellFixture& f) { return f.app.leagues.leagueTable[1]; }

// Takes division 3 of league 1 away in memory and frees its record, so that records 1, 2 and 4
// are the ones in use.
void FreeRecordThree(ShellFixture& f) {
    ClearDivisionRecord(f.files, dataPath, 3);
    League1(f).divisionCount = 2;
    League1(f).divisionRecord[3] = 0;
    f.app.leagues.divisionTable[3] = BlankDivisionRow();
}

// ---- New ----------------------------------------------------------------------------------

TEST(OrganizeDivisionNew, SeventhDivisionIsRefused) {
    ShellFixture f;
    BuildOrganization(f, {{"ALPHA", EmptyDivisions(6)}});
    // Taken before the menu runs, so that equality at the end shows the refused New wrote nothing
    // to the division file.
    auto divisions = DivisionFile(f);
    Waits w;
    Record(f, w);
    f.Choose(itemNew);
    // This RETURN dismisses the notice. No name is queued, because the refusal has to come before
    // the name field.
    f.Type(keyReturn);
    f.Choose(itemDone);
    RunDivisionMenu(f.app);
    EXPECT_TRUE(Showed(w, 25, 1, "*** NOTICE *** No More Divisions Can Be Added...  Press [RETURN] to Continue"));
    EXPECT_EQ(League1(f).divisionCount, 6);
    EXPECT_FALSE(f.app.menu.screenDirty);
    EXPECT_EQ(DivisionFile(f), divisions);
}

TEST(OrganizeDivisionNew, TakesTheFirstFreeRecordAndWritesTheDivisionFileAtOnce) {
    ShellFixture f;
    // Records are handed out in order across the leagues: NORTH 1, SOUTH 2, GONE 3, and BETA's
    // FOURTH 4. Freeing record 3 therefore leaves a gap in front of a used record, and New has to
    // fill the gap instead of appending record 5.
    BuildOrganization(f, {{"ALPHA", {{"NORTH", {{"AAA", 0, 0}}}, {"SOUTH", {}}, {"GONE", {}}}},
                          {"BETA", {{"FOURTH", {}}}}});
    FreeRecordThree(f);
    auto leagues = LeagueFile(f);
    Waits w;
    Record(f, w);
    f.Choose(itemNew);
    f.TypeLine("CENTRAL");
    f.Choose(itemDone);
    RunDivisionMenu(f.app);

    // The editor screen, at the name field.
    const ScreenBuffer* s = FirstShowing(w, 1, 29, "CREATE A NEW DIVISION");
    ASSERT_NE(s, nullptr);
    // These bytes are the double-line box characters of code page 437: four corners and one piece
    // of the left side. They fix the frame at rows 3 to 16 and columns 10 to 70.
    EXPECT_EQ(TextAt(*s, 3, 10, 1), "\xC9");
    EXPECT_EQ(TextAt(*s, 3, 70, 1), "\xBB");
    EXPECT_EQ(TextAt(*s, 16, 10, 1), "\xC8");
    EXPECT_EQ(TextAt(*s, 16, 70, 1), "\xBC");
    EXPECT_EQ(TextAt(*s, 15, 10, 1), "\xBA");
    for (int d = 1; d <= 6; ++d)
        EXPECT_EQ(TextAt(*s, 5 + d, 15, 40), "Division " + std::to_string(d) + " ...........................  ");
    EXPECT_EQ(TextAt(*s, 13, 15, 40), "New Division Name ....................  ");
    EXPECT_EQ(TextAt(*s, 6, 55, 11), "NORTH      ");
    EXPECT_EQ(TextAt(*s, 7, 55, 11), "SOUTH      ");
    // Position 3 is blank because FreeRecordThree emptied its table row; the new name is typed on
    // row 13, not here.
    EXPECT_EQ(TextAt(*s, 8, 55, 11), std::string(11, ' '));
    // The cursor waits at the start of the name field, the same column 55 in which the existing
    // names are listed.
    EXPECT_EQ(s->row, 13);
    EXPECT_EQ(s->col, 55);

    // Before "Done": the division record is in the file, the league file is as it was.
    ASSERT_FALSE(w.divisionFile.empty());
    EXPECT_EQ(w.leagueFile.back(), leagues);
    // Record n starts at (n - 1) * divisionRecordSize, which puts record 3 at offset 2 *
    // divisionRecordSize. The file must hold three whole records before subspan may cut that piece
    // out.
    ASSERT_GE(w.divisionFile.back().size(), 3 * divisionRecordSize);
    DivisionRecord early = DecodeDivision(std::span(w.divisionFile.back()).subspan(2 * divisionRecordSize, divisionRecordSize));
    EXPECT_EQ(early.inUse, 1);
    EXPECT_EQ(early.divisionName, "CENTRAL    ");

    EXPECT_EQ(League1(f).divisionRecord[3], 3);
    LeagueTables file = ReadLeagues(f);
    EXPECT_EQ(file.leagueTable[1].divisionCount, 3);
    EXPECT_EQ(file.leagueTable[1].divisionRecord[3], 3);
    // BETA's link and its record 4 must survive, since the new record was written right in front
    // of it.
    EXPECT_EQ(file.leagueTable[2].divisionRecord[1], 4);
    EXPECT_EQ(ReadDivision(f, 4).divisionName, "FOURTH     ");
    EXPECT_EQ(ReadDivision(f, 1).teamCount, 1);
    // The main screen came back.
    EXPECT_EQ(f.At(8, 35, 3), "AAA");
}

// RETURN alone at the name field does not cancel New. The division is created in record 1, and its
// name is stored as eleven spaces.
TEST(OrganizeDivisionNew, EmptyNameIsStoredEmpty) {
    ShellFixture f;
    BuildOrganization(f, {{"ALPHA", {}}});
    f.Choose(itemNew);
    f.TypeLine("");
    f.Choose(itemDone);
    RunDivisionMenu(f.app);
    DivisionRecord division = ReadDivision(f, 1);
    EXPECT_EQ(division.inUse, 1);
    EXPECT_EQ(division.divisionName, std::string(11, ' '));
    LeagueTables file = ReadLeagues(f);
    EXPECT_EQ(file.leagueTable[1].divisionCount, 1);
    EXPECT_EQ(file.leagueTable[1].divisionRecord[1], 1);
}

TEST(OrganizeDivisionNew, FullPoolIsRefusedInsteadOfTakingRecordThirtyOne) {
    ShellFixture f;
    // Five leagues of six divisions use up records 1 to 30, the whole pool.
    BuildOrganization(f, {{"A", EmptyDivisions(6)}, {"B", EmptyDivisions(6)}, {"C", EmptyDivisions(6)},
                          {"D", EmptyDivisions(6)}, {"E", EmptyDivisions(6)}});
    // League 1 forgets its sixth division without freeing record 6: all 30 stay in use.
    League1(f).divisionCount = 5;
    League1(f).divisionRecord[6] = 0;
    f.app.leagues.divisionTable[6] = BlankDivisionRow();
    auto divisions = DivisionFile(f);
    Waits w;
    Record(f, w);
    f.Choose(itemNew);
    f.Type(keyReturn);   // the message, before any name is asked
    f.Choose(itemDone);
    RunDivisionMenu(f.app);
    std::string message = "*** ERROR *** No Free Division Record...  Press [RETURN] to Continue";
    EXPECT_TRUE(Showed(w, 25, 1, message));
    // The count and position 6 must look as they did before the attempt: a failed search for a
    // record may not leave a half-added division behind.
    EXPECT_EQ(League1(f).divisionCount, 5);
    EXPECT_EQ(League1(f).divisionRecord[6], 0);
    EXPECT_EQ(f.app.leagues.divisionTable[6].inUse, 0);
    EXPECT_EQ(DivisionFile(f), divisions);
    // A thirty-first record would show up as a longer file, even if the first thirty were
    // unchanged.
    EXPECT_EQ(DivisionFile(f).size(), 30 * divisionRecordSize);
}

TEST(OrganizeDivisionNew, WithoutALeagueNoRecordIsTaken) {
    ShellFixture f;
    BuildOrganization(f, {});
    auto divisions = DivisionFile(f);
    Waits w;
    Record(f, w);
    f.Choose(itemNew);
    f.Type(keyReturn);
    f.Choose(itemDone);
    RunDivisionMenu(f.app);
    EXPECT_TRUE(Showed(w, 25, 1, "*** ERROR *** No Leagues Exist...  Press [RETURN] to Continue"));
    // The league table still has a row 1 when no league exists, so a New that skipped the check
    // could have raised its count.
    EXPECT_EQ(League1(f).divisionCount, 0);
    EXPECT_EQ(DivisionFile(f), divisions);
}

// ---- Delete -------------------------------------------------------------------------------

TEST(OrganizeDivisionDelete, SecondOfFourGoesAndTheRecordIsReusedByNew) {
    ShellFixture f;
    // Team records: D1 has 1, D3 has 2 and 3, D4 has 4.
    BuildOrganization(f, {{"ALPHA",
                           {{"D1", {{"T1", 0, 0}}},
                            {"D2", {}},
                            {"D3", {{"T2", 0, 0}, {"T3", 0, 0}}},
                            {"D4", {{"T4", 0, 0}}}}}});
    auto leagues = LeagueFile(f);
    Waits w;
    Record(f, w);
    f.Choose(itemDelete);
    f.Choose(2);   // D2 on the division bar
    f.Choose(itemNew);
    f.TypeLine("WEST");
    f.Choose(itemDone);
    RunDivisionMenu(f.app);

    // The division bar showed the four names.
    const ScreenBuffer* bar = FirstShowing(w, 25, 13, "D2         ");
    ASSERT_NE(bar, nullptr);
    // Each name takes a cell of 12 columns, eleven for the name and one as a gap. Cell d starts at
    // column 12 * (d - 1) + 1, so D2 is found at column 13.
    EXPECT_EQ(TextAt(*bar, 25, 1, 48), "D1          D2          D3          D4          ");

    // Record 2 was freed at once: in the file before New and Done, with inUse 0 and no name.
    bool freedEarly = false;
    for (const auto& bytes : w.divisionFile) {
        // A capture too short to hold record 2 is skipped, because subspan needs the whole range
        // to exist.
        if (bytes.size() < 2 * divisionRecordSize) continue;
        DivisionRecord two = DecodeDivision(std::span(bytes).subspan(divisionRecordSize, divisionRecordSize));
        // The flag keeps the first success. Later captures show record 2 in use again as WEST, so
        // the free state is visible only in between and the last capture alone would miss it.
        freedEarly |= two.inUse == 0 && two.divisionName == std::string(11, ' ');
    }
    EXPECT_TRUE(freedEarly);
    EXPECT_EQ(w.leagueFile.back(), leagues);

    const LeagueRecord& league = League1(f);
    EXPECT_EQ(league.divisionCount, 4);
    // The list starts as 1, 2, 3, 4. Deleting position 2 closes the gap and gives 1, 3, 4, 0; New
    // then appends the lowest free record at position 4, giving 1, 3, 4, 2. Index 0 is skipped
    // because positions count from 1.
    EXPECT_EQ((std::vector<int>(league.divisionRecord.begin() + 1, league.divisionRecord.end())),
              (std::vector<int>{1, 3, 4, 2, 0, 0}));
    const auto& rows = f.app.leagues.divisionTable;
    // The table rows must shift together with divisionRecord. D3 moves from row 3 to row 2 and
    // takes its team count and team records along.
    EXPECT_EQ(rows[2].divisionName, "D3         ");
    EXPECT_EQ(rows[2].teamCount, 2);
    EXPECT_EQ(rows[2].teamRecord[1], 2);
    EXPECT_EQ(rows[2].teamRecord[2], 3);
    EXPECT_EQ(rows[3].divisionName, "D4         ");
    EXPECT_EQ(rows[3].teamRecord[1], 4);
    // A name just typed is kept in memory without padding, while names of the built divisions have
    // eleven characters. The file check below shows the padded form "WEST       ".
    EXPECT_EQ(rows[4].divisionName, "WEST");
    EXPECT_EQ(rows[5].inUse, 0);
    EXPECT_EQ(rows[6].divisionName, "");

    LeagueTables file = ReadLeagues(f);
    EXPECT_EQ(file.leagueTable[1].divisionCount, 4);
    EXPECT_EQ((std::vector<int>(file.leagueTable[1].divisionRecord.begin() + 1, file.leagueTable[1].divisionRecord.end())),
              (std::vector<int>{1, 3, 4, 2, 0, 0}));
    EXPECT_EQ(ReadDivision(f, 2).divisionName, "WEST       ");
    EXPECT_EQ(ReadDivision(f, 2).inUse, 1);
    EXPECT_EQ(ReadDivision(f, 3).teamCount, 2);
    // The league's own team list does not change.
    EXPECT_EQ(file.leagueTable[1].teamCount, 4);
}

// With nothing behind it to move up, the deleted division must still have its position set to 0
// and its record freed.
TEST(OrganizeDivisionDelete, OnlyDivisionGoesAndLeavesCountZero) {
    ShellFixture f;
    BuildOrganization(f, {{"ALPHA", EmptyDivisions(1)}});
    f.Choose(itemDelete);
    f.Type(keyRight);   // one item: Left and Right keep it
    f.Type(keyLeft);
    f.Type(keyReturn);
    f.Choose(itemDone);
    RunDivisionMenu(f.app);
    LeagueTables file = ReadLeagues(f);
    EXPECT_EQ(file.leagueTable[1].divisionCount, 0);
    EXPECT_EQ(file.leagueTable[1].divisionRecord[1], 0);
    EXPECT_EQ(ReadDivision(f, 1).inUse, 0);
}

TEST(OrganizeDivisionDelete, DivisionWithTeamsIsRefused) {
    ShellFixture f;
    BuildOrganization(f, {{"ALPHA", {{"D1", {{"T1", 0, 0}}}, {"D2", {}}}}});
    auto divisions = DivisionFile(f);
    Waits w;
    Record(f, w);
    f.Choose(itemDelete);
    // The refusal comes only after a division has been picked, so the script needs this choice
    // first and then a RETURN for the notice.
    f.Choose(1);
    f.Type(keyReturn);
    f.Choose(itemDone);
    RunDivisionMenu(f.app);
    EXPECT_TRUE(Showed(w, 25, 1, "*** NOTICE *** Division Still Contains Teams...  Press [RETURN] to Continue"));
    EXPECT_EQ(League1(f).divisionCount, 2);
    EXPECT_EQ(f.app.leagues.divisionTable[1].divisionName, "D1         ");
    EXPECT_EQ(DivisionFile(f), divisions);
}

// ---- Rename -------------------------------------------------------------------------------

struct RenameCase {
    const char* what;
    std::string typed;
    std::string stored;
};

// GoogleTest finds this overload through the namespace of the argument, so it has to stay in the
// same namespace as RenameCase. Failures then print the short label.
void PrintTo(const RenameCase& c, std::ostream* os) { *os << c.what; }

class OrganizeDivisionRename : public ::testing::TestWithParam<RenameCase> {};

TEST_P(OrganizeDivisionRename, NewNameIsTypedOnRow25AndWrittenOnDone) {
    const RenameCase& c = GetParam();
    ShellFixture f;
    BuildOrganization(f, {{"ALPHA", EmptyDivisions(3)}});
    auto divisions = DivisionFile(f);
    Waits w;
    Record(f, w);
    f.Choose(itemRename);
    f.Choose(2);
    f.TypeLine(c.typed);
    f.Choose(itemDone);
    RunDivisionMenu(f.app);
    const ScreenBuffer* prompt = FirstShowing(w, 25, 1, "Enter a new division name: ");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->row, 25);
    // The prompt is 27 characters long, so typing starts at column 28. The 51 blanks checked next
    // cover columns 28 to 78.
    EXPECT_EQ(prompt->col, 28);
    EXPECT_EQ(TextAt(*prompt, 25, 28, 51), std::string(51, ' '));   // the menu bar is gone
    // Unlike New and Delete, a rename stays in memory until "Done", so even the last capture still
    // equals the file as built.
    EXPECT_EQ(w.divisionFile.back(), divisions);   // nothing written before "Done"
    EXPECT_EQ(ReadDivision(f, 2).divisionName, c.stored);
    EXPECT_EQ(ReadDivision(f, 1).divisionName, "DIV1       ");
    EXPECT_EQ(ReadDivision(f, 3).divisionName, "DIV3       ");
}

INSTANTIATE_TEST_SUITE_P(
    OrganizeDivisionNames, OrganizeDivisionRename,
    ::testing::Values(RenameCase{"Plain", "EAST 2", "EAST 2     "},
                      RenameCase{"Empty", "", std::string(11, ' ')},
                      RenameCase{"CutAtEleven", "ABCDEFGHIJKLMN", "ABCDEFGHIJK"},
                      RenameCase{"PunctuationDropped", "A,B;C.D", "ABC.D      "}),
    [](const auto& info) { return std::string(info.param.what); });

// The rename exists only in memory when the current league changes. Loading BETA's divisions must
// not lose it, nor may it end up in a BETA record. ALPHA owns records 1 and 2, BETA owns record 3.
TEST(OrganizeDivisionRenameKept, ChangingLeaguesBeforeDoneKeepsTheRename) {
    ShellFixture f;
    BuildOrganization(f, {{"ALPHA", EmptyDivisions(2)}, {"BETA", EmptyDivisions(1)}});
    f.Choose(itemRename);
    f.Choose(2);
    f.TypeLine("RENAMED");
    f.Choose(1);           // Change
    f.Type(keyDown);       // to BETA
    f.Type(keyReturn);
    f.Choose(itemDone);
    RunDivisionMenu(f.app);
    EXPECT_EQ(f.app.menu.currentLeague, 2);
    EXPECT_EQ(ReadDivision(f, 2).divisionName, "RENAMED    ");
    EXPECT_EQ(ReadDivision(f, 3).divisionName, "DIV1       ");   // BETA's own division
}

// ---- Without divisions, corrupt counts ----------------------------------------------------

struct CountCase {
    const char* what;
    int divisionCount;
    int item;
    const char* message;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.what; }

class OrganizeDivisionCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(OrganizeDivisionCount, RefusedWithoutTouchingTablesOrFiles) {
    const CountCase& c = GetParam();
    ShellFixture f;
    BuildOrganization(f, {{"ALPHA", EmptyDivisions(6)}});
    // Only the count is changed; the six positions and their records stay filled. The menu must
    // judge by the count before it uses them.
    League1(f).divisionCount = c.divisionCount;
    // This has to be a copy, since League1 returns a reference to the live record. It is taken
    // after the count is changed, so the test also shows that the menu does not repair a bad
    // count.
    const LeagueRecord before = League1(f);
    auto divisions = DivisionFile(f);
    Waits w;
    Record(f, w);
    f.Choose(c.item);
    f.Type(keyReturn);   // the message, and nothing else is asked
    f.Choose(itemDone);
    RunDivisionMenu(f.app);
    std::string shown = std::string(c.message) + "...  Press [RETURN] to Continue";
    // The message with its ending must fit on row 25 within 79 columns.
    EXPECT_LE(shown.size(), 79u);
    EXPECT_TRUE(Showed(w, 25, 1, shown));
    EXPECT_EQ(League1(f).divisionCount, before.divisionCount);
    EXPECT_EQ(League1(f).divisionRecord, before.divisionRecord);
    EXPECT_EQ(DivisionFile(f), divisions);
}

// The same count is judged differently by each item. New treats 9 as a full league and -1 as a bad
// count; Delete and Rename treat 9 as bad and zero or less as having no divisions.
INSTANTIATE_TEST_SUITE_P(
    OrganizeDivisionCounts, OrganizeDivisionCount,
    ::testing::Values(
        CountCase{"NoneDelete", 0, itemDelete, "*** NOTICE *** No Divisions Exist"},
        CountCase{"NoneRename", 0, itemRename, "*** NOTICE *** No Divisions Exist"},
        CountCase{"NineNew", 9, itemNew, "*** NOTICE *** No More Divisions Can Be Added"},
        CountCase{"NineDelete", 9, itemDelete, "*** ERROR *** Bad Division Count In League"},
        CountCase{"NineRename", 9, itemRename, "*** ERROR *** Bad Division Count In League"},
        CountCase{"NegativeNew", -1, itemNew, "*** ERROR *** Bad Division Count In League"},
        CountCase{"NegativeDelete", -1, itemDelete, "*** NOTICE *** No Divisions Exist"},
        CountCase{"NegativeRename", -3, itemRename, "*** NOTICE *** No Divisions Exist"}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- PickDivision -------------------------------------------------------------------------

TEST(OrganizeDivisionPick, OneDivisionStaysSelectedWhateverTheArrows) {
    ShellFixture f;
    BuildOrganization(f, {{"ALPHA", {{"ONLY", {}}}}});
    // With one division each arrow wraps back to the same cell. The arrows count as valid keys,
    // hence no beeps at the end.
    f.Type(keyLeft);
    f.Type(keyRight);
    f.Type(keyRight);
    f.Type(keyReturn);
    EXPECT_EQ(PickDivision(f.app), 1);
    EXPECT_EQ(f.At(25, 1, 11), "ONLY       ");
    EXPECT_EQ(f.AttrAt(25, 1), Attr(1, 7));
    EXPECT_EQ(f.At(25, 12, 20), std::string(20, ' '));
    EXPECT_EQ(f.keys.beeps, 0);
}

TEST(OrganizeDivisionPick, ShowsTheNamesInOrderAndReturnsThePosition) {
    ShellFixture f;
    BuildOrganization(f, {{"ALPHA", EmptyDivisions(6)}});
    // The selection starts at position 1, so the first Left gives 6 and the second gives 5.
    f.Type(keyLeft);   // wraps to the sixth
    f.Type(keyLeft);
    f.Type(keyReturn);
    EXPECT_EQ(PickDivision(f.app), 5);
    for (int d = 1; d <= 6; ++d) EXPECT_EQ(f.At(25, 12 * (d - 1) + 1, 4), "DIV" + std::to_string(d));
    // The fifth cell starts at column 12 * 4 + 1 = 49 and carries the highlight. The bar is still
    // on the screen after the picker returns.
    EXPECT_EQ(f.AttrAt(25, 49), Attr(1, 7));
}

TEST(OrganizeDivisionPick, CountBeyondTheTablesShowsOnlySixRows) {
    ShellFixture f;
    BuildOrganization(f, {{"ALPHA", EmptyDivisions(6)}});
    League1(f).divisionCount = 40;
    // Left from the first cell goes to the last one, which shows where the picker thinks the list
    // ends: at 6, not at the planted 40.
    f.Type(keyLeft);
    f.Type(keyReturn);
    EXPECT_EQ(PickDivision(f.app), 6);
}

}  // namespace
