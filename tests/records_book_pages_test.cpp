/*
 * Checks how a record book is shown on the screen, printed and cleared. The line tests turn single
 * entries of a sample book into text without running the menu. The menu tests put a book into a
 * fixture, queue the keys, call RunRecordsMenu and then look at the saved screens, the printer
 * file or RECORDS.HXL. The keys have to be queued before the call, and an empty key script
 * afterwards shows that they were all used. The sample's values come back in the line cases, the
 * row checks and the golden printout, so they have to change together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "records/record_book_lines.h"
#include "records/record_book_menu.h"
#include "shell/screen_toolkit.h"
#include "tests/shell_fixture.h"

namespace {

// The text is 32 characters long, so a check that starts at column 23 of row 25 covers columns 23
// to 54.
const std::string pressReturn = "<<<Press [RETURN] to Continue>>>";

// The reset is needed because an empty entry is not simply zero: team entries from 22 on hold 1000
// or 2 when nobody has the record.
RecordBook EmptyBook() {
    RecordBook book;
    ResetRecordBook(book);
    return book;
}

// A book with one entry of every shape the pages must tell apart.
RecordBook SampleBook() {
    RecordBook book = EmptyBook();
    book.individualRecords[1] = {58, 1, "Ann Lee", "PORT", "vs. MID 12/03"};
    book.individualRecords[4] = {0.625f, 0, "Bo Rae", "MID", "vs. PORT"};
    // With several holders the count goes directly in front of the first text, giving "33
    // players"; x and y must not show up.
    book.individualRecords[19] = {61, 3, "3 players", "x", "y"};
    // For an individual entry 1000 is a real value, one digit too wide for the three places of a
    // count.
    book.individualRecords[20] = {1000, 1, "Cy Dee", "MID", "3rd qtr"};
    // In a team entry the second text names the holder and the first is the detail shown after it.
    // With two holders only the second is used, so "a" must not show up.
    book.teamRecords[3] = {0.571f, 2, "a", "two teams"};
    book.teamRecords[18] = {1000, 1, "PORT", "Port Harbor"};
    // Lower is better from entry 22 on, so a zero here is a record, while a zero in entry 21 means
    // none.
    book.teamRecords[22] = {0, 1, "vs. MID", "Port Harbor"};
    book.teamRecords[27] = {0.25f, 1, "vs. PORT", "Midvale"};
    book.teamRecords[42] = {71, 0, "vs. PORT", "Midvale"};
    return book;
}

// One entry with its expected screen parts and its expected printed line. The screen value lists
// none, value, holder column and holder, in that order.
struct LineCase {
    const char* name;
    RecordRef ref;
    RecordValueLine screen;
    std::string printed;
};

// Without this GoogleTest would describe a failing case by its raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// The parameterized tests run as Entries/RecordLines, the plain tests below as RecordLines, so a
// filter on RecordLines.* picks only the plain ones.
class RecordLines : public ::testing::TestWithParam<LineCase> {};

// The holder column is a position on the screen but a gap on paper. For 58 the screen has the
// holder at column 6, two blanks after the value, while the printed line puts six blanks between
// them; a percentage uses 8 in the same two ways.
TEST_P(RecordLines, ShowAndPrintTheEntry) {
    const LineCase& c = GetParam();
    RecordBook book = SampleBook();
    RecordValueLine line = ScreenRecordLine(book, c.ref);
    EXPECT_EQ(line.none, c.screen.none);
    EXPECT_EQ(line.value, c.screen.value);
    EXPECT_EQ(line.holderColumn, c.screen.holderColumn);
    EXPECT_EQ(line.holder, c.screen.holder);
    EXPECT_EQ(PrintedRecordLine(book, c.ref), c.printed);
}

// The last argument makes the case name part of the test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Entries, RecordLines,
    ::testing::Values(
        LineCase{"IndividualCountOneHolder", {false, 1}, {false, " 58", 6, "Ann Lee PORT   vs. MID 12/03"},
                 " 58      Ann Lee PORT   vs. MID 12/03"},
        LineCase{"IndividualPercentageHolderCountZero", {false, 4}, {false, "0.625", 8, "Bo Rae MID   vs. PORT"},
                 "0.625        Bo Rae MID   vs. PORT"},
        LineCase{"IndividualCountThreeHolders", {false, 19}, {false, " 61", 6, "    33 players"},
                 " 61         33 players"},
        LineCase{"IndividualEmpty", {false, 2}, {true, "", 0, ""}, "   None"},
        LineCase{"TeamPercentageTwoHolders", {true, 3}, {false, "0.571", 8, "    2two teams"},
                 "0.571           2two teams"},
        LineCase{"CountOf1000OverflowsItsPicture", {false, 20}, {false, "%1000", 6, "Cy Dee MID   3rd qtr"},
                 "%1000      Cy Dee MID   3rd qtr"},
        LineCase{"TeamCountOf1000IsTheEmptyValueOnEveryEntry", {true, 18}, {true, "", 0, ""}, "   None"},
        LineCase{"FewestAllowedZeroIsARecord", {true, 22}, {false, "  0", 6, "Port Harbor   vs. MID"},
                 "  0      Port Harbor   vs. MID"},
        LineCase{"FewestAllowedPercentage", {true, 27}, {false, "0.250", 8, "Midvale   vs. PORT"},
                 "0.250        Midvale   vs. PORT"},
        LineCase{"FewestAllowedSentinelIsNone", {true, 41}, {true, "", 0, ""}, "   None"},
        LineCase{"FewestAllowedPercentageSentinelIsNone", {true, 30}, {true, "", 0, ""}, "   None"},
        LineCase{"HighestTeamZeroIsNone", {true, 21}, {true, "", 0, ""}, "   None"}),
    [](const auto& info) { return std::string(info.param.name); });

// Going through the pages rather than the book also proves that each shown entry has a title and
// that the total is 62.
TEST(RecordLines, AClearedBookShowsNoneForEveryEntryOnEveryPage) {
    RecordBook book = EmptyBook();
    int entries = 0;
    for (const RecordPage& page : RecordScreenPages()) {
        for (const RecordPageEntry& e : page.entries) {
            EXPECT_TRUE(ScreenRecordLine(book, e.ref).none) << (e.ref.team ? "team " : "individual ") << e.ref.entry;
            EXPECT_FALSE(RecordTitle(e.ref).empty());
            ++entries;
        }
    }
    EXPECT_EQ(entries, 22 + 40);   // team entries 38 and 40 are never shown
}

TEST(RecordLines, ThePrintedPagesHoldTheSameEntriesAsTheScreen) {
    auto refs = [](const std::vector<RecordPage>& pages) {
        std::vector<std::pair<bool, int>> all;
        for (const RecordPage& p : pages)
            for (const RecordPageEntry& e : p.entries) all.push_back({e.ref.team, e.ref.entry});
        // Sorting takes out the page order, which may differ between screen and paper, but keeps
        // duplicates, so an entry listed twice on one side only still fails.
        std::sort(all.begin(), all.end());
        return all;
    };
    EXPECT_EQ(refs(RecordScreenPages()), refs(RecordPrintedPages()));
}

// Keeps a copy of the screen at each key wait, since later output overwrites the console.
struct RecordsRun : ShellFixture {
    std::vector<ScreenBuffer> pages;   // the screen at each Return pause
    std::vector<ScreenBuffer> waits;

    RecordsRun() {
        // Row r is stored at index r. These texts stand apart from "MAIN SCREEN", so a test can
        // tell a redrawn screen from one left alone.
        for (int r = 1; r <= 24; ++r) app.setup.openingScreen[static_cast<std::size_t>(r)] = "BACKGROUND " + std::to_string(r);
        app.printer.target = (dir.path / "LPT1.TXT").string();
        // The callback holds this object's address, so a RecordsRun must stay where it was built
        // and not be copied.
        keys.onWait = [this](const ScreenBuffer& screen) {
            waits.push_back(screen);
            if (TextAt(screen, 25, 23, static_cast<int>(pressReturn.size())) == pressReturn) pages.push_back(screen);
        };
    }
    std::string Printed() { return ReadFileText(dir.path / "LPT1.TXT"); }
};

// Eleven Returns answer eleven pauses. The main screen text is put up first so that the last check
// can show it was replaced by the stored background.
TEST(RecordsMenu, ScreenShowsElevenPagesAndRedrawsTheMainScreen) {
    RecordsRun f;
    f.app.recordBook = SampleBook();
    f.Choose(1);
    for (int i = 0; i < 11; ++i) f.Type(keyReturn);
    PrintAt(f.console, "MAIN SCREEN", 1, 1);
    RunRecordsMenu(f.app);
    EXPECT_TRUE(f.keys.script.empty());
    // This has to stop the test on failure, because the checks below index into pages.
    ASSERT_EQ(f.pages.size(), 11u);

    // On this page entry n has its title on row 3n and its value on row 3n + 1, so entry 4 uses
    // rows 12 and 13.
    const ScreenBuffer& first = f.pages[0];
    EXPECT_EQ(TextAt(first, 1, 1, 18), "INDIVIDUAL RECORDS");
    EXPECT_EQ(CellAt(first, 1, 1).attr, Attr(14, 1));
    EXPECT_EQ(TextAt(first, 3, 1, 18), "Most Minutes, Game");
    EXPECT_EQ(CellAt(first, 3, 1).attr, Attr(14, 1));   // titles bold
    EXPECT_EQ(TextAt(first, 4, 1, 40), " 58  Ann Lee PORT   vs. MID 12/03       ");
    EXPECT_EQ(CellAt(first, 4, 2).attr, Attr(7, 1));    // value lines normal
    EXPECT_EQ(TextAt(first, 13, 1, 30), "0.625  Bo Rae MID   vs. PORT  ");
    EXPECT_EQ(TextAt(first, 7, 1, 8), "  None  ");

    // Here the first title is on row 2, so entry 19, the fifth on the page, has its title on row 2
    // + 4 * 3 = 14 and its value on row 15.
    const ScreenBuffer& third = f.pages[2];   // individual 15 to 19
    EXPECT_EQ(TextAt(third, 14, 1, 17), "Most Points, Game");
    EXPECT_EQ(TextAt(third, 15, 1, 20), " 61      33 players ");

    const ScreenBuffer& teams = f.pages[4];
    EXPECT_EQ(TextAt(teams, 1, 1, 12), "TEAM RECORDS");
    EXPECT_EQ(TextAt(teams, 10, 1, 20), "0.571      2two team");

    const ScreenBuffer& fewest = f.pages[7];   // team 25 to 30
    EXPECT_EQ(TextAt(fewest, 2, 1, 41), "Defense, Fewest Field Goals Allowed, Game");
    EXPECT_EQ(TextAt(fewest, 3, 1, 6), "  None");
    EXPECT_EQ(TextAt(fewest, 9, 1, 26), "0.250  Midvale   vs. PORT ");

    const ScreenBuffer& quarters = f.pages[10];   // team 19 to 24
    EXPECT_EQ(TextAt(quarters, 11, 1, 59), "Defense, Fewest Points Allowed, Quarter (Overtime Excluded)");
    EXPECT_EQ(TextAt(quarters, 12, 1, 27), "  0  Port Harbor   vs. MID ");
    EXPECT_EQ(TextAt(quarters, 15, 1, 6), "  None");

    EXPECT_EQ(f.At(1, 1, 12), "BACKGROUND 1");   // redrawn
}

TEST(RecordsMenu, PrintoutMatchesTheGoldenFileAndLeavesTheScreen) {
    RecordsRun f;
    f.app.recordBook = SampleBook();
    f.Choose(2);
    PrintAt(f.console, "MAIN SCREEN", 1, 1);
    RunRecordsMenu(f.app);
    EXPECT_TRUE(f.keys.script.empty());
    std::string golden = ReadFileText(std::filesystem::path(HXL_SOURCE_DIR) / "tests" / "golden" / "record_book.txt");
    // Guards the comparison below, which two empty texts would pass.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(f.Printed(), golden);
    EXPECT_EQ(f.At(1, 1, 11), "MAIN SCREEN");
    EXPECT_EQ(f.At(25, 1, 11), "Printing...");
}

TEST(RecordsMenu, APrinterWithoutPowerShowsTheMessageForEveryStepAndFinishes) {
    RecordsRun f;
    f.app.recordBook = SampleBook();
    // The folder NOFOLDER is not created, so the printer file cannot be opened.
    f.app.printer.target = (f.dir.path / "NOFOLDER" / "LPT1.TXT").string();
    // Five headings of four lines, 62 entries of three lines, four page breaks and the last form feed.
    const int outputSteps = 5 * 4 + 62 * 3 + 5;
    f.Choose(2);
    // Each failed step waits for its own Return and beeps once: 20 + 186 + 5 = 211. A step too few
    // leaves keys in the script.
    for (int i = 0; i < outputSteps; ++i) f.Type(keyReturn);
    RunRecordsMenu(f.app);
    EXPECT_TRUE(f.keys.script.empty());
    EXPECT_EQ(f.keys.beeps, outputSteps);
    EXPECT_EQ(f.At(25, 1, 11), "Printing...");
}

TEST(RecordsMenu, ClearRecordsEmptiesTheBookAndItsFile) {
    RecordsRun f;
    f.app.recordBook = SampleBook();
    WriteFileText(f.DataDir() / "RECORDS.HXL", "old");
    f.Choose(3);
    f.Choose(1);   // Continue
    PrintAt(f.console, "MAIN SCREEN", 1, 1);
    RunRecordsMenu(f.app);
    EXPECT_TRUE(f.keys.script.empty());
    // Comparing the books as file lines covers all 64 entries, including the two that no page
    // shows.
    EXPECT_EQ(RecordBookLines(f.app.recordBook), RecordBookLines(EmptyBook()));
    std::string expected;
    for (const std::string& line : RecordBookLines(EmptyBook())) expected += line + "\r\n";
    EXPECT_EQ(ReadFileText(f.DataDir() / "RECORDS.HXL"), expected);
    EXPECT_EQ(f.At(1, 1, 11), "MAIN SCREEN");
    // The last wait is the confirmation itself, so no message followed it.
    EXPECT_EQ(RowText(f.waits.back(), 25).substr(0, 40), "Continue    Stop...Don't clear recordboo");
}

TEST(RecordsMenu, StopLeavesTheBookAndItsFileAlone) {
    RecordsRun f;
    f.app.recordBook = SampleBook();
    // "old" is not a readable book, so finding it unchanged shows that nothing was written.
    WriteFileText(f.DataDir() / "RECORDS.HXL", "old");
    f.Choose(3);
    f.Choose(2);   // Stop...
    RunRecordsMenu(f.app);
    EXPECT_EQ(RecordBookLines(f.app.recordBook), RecordBookLines(SampleBook()));
    EXPECT_EQ(ReadFileText(f.DataDir() / "RECORDS.HXL"), "old");
}

TEST(RecordsMenu, AClearThatCannotBeWrittenIsReported) {
    RecordsRun f;
    f.app.recordBook = SampleBook();
    // A folder with the file's name stands in the way, so the book cannot be written there.
    std::filesystem::create_directory(f.DataDir() / "RECORDS.HXL");
    f.Choose(3);
    f.Choose(1);
    f.Type(keyReturn);   // the message
    RunRecordsMenu(f.app);
    EXPECT_TRUE(f.keys.script.empty());
    EXPECT_EQ(RowText(f.waits.back(), 25).substr(0, 14), "*** ERROR *** ");
    EXPECT_TRUE(std::filesystem::is_directory(f.DataDir() / "RECORDS.HXL"));
    // The screen's book is the one the file still holds, not an empty one.
    EXPECT_EQ(RecordBookLines(f.app.recordBook), RecordBookLines(SampleBook()));
}

TEST(RecordsMenu, AClearThatFailsToReplaceTheFileKeepsTheBookOnTheScreen) {
    RecordsRun f;
    f.app.recordBook = SampleBook();
    std::string kept;
    for (const std::string& line : RecordBookLines(SampleBook())) kept += line + "\r\n";
    WriteFileText(f.DataDir() / "RECORDS.HXL", kept);
    // Unlike the test above, a complete book is on the disk here, and it has to survive the failed
    // write byte for byte.
    FileFaults full{FileStep::write, 1, true};   // the disk is full from the first write on
    f.files.faults = &full;
    f.Choose(3);
    f.Choose(1);
    f.Type(keyReturn);   // the message
    RunRecordsMenu(f.app);
    // The fault object is destroyed before the fixture, so the fixture must not keep pointing to
    // it.
    f.files.faults = nullptr;
    EXPECT_EQ(ReadFileText(f.DataDir() / "RECORDS.HXL"), kept);
    EXPECT_EQ(RecordBookLines(f.app.recordBook), RecordBookLines(SampleBook()));
}

}  // namespace
