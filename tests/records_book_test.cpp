/*
 * Checks the record book's empty values, its text form in RECORDS.HXL and what loading does with a
 * missing or damaged file. The first tests write a book as lines and read it back, comparing whole
 * books through RecordBookLines. The last group goes through LoadRecordBook, which shows a notice,
 * waits for a key and leaves an empty book in memory without touching the file.
 */
#include <gtest/gtest.h>

#include "records/record_book.h"
#include "records/record_book_io.h"
#include "tests/shell_fixture.h"

namespace {

TEST(RecordBook, EmptyStateIsWrittenExactly) {
    RecordBook book;
    book.teamRecords[5].recordValue = 77;   // overwritten by the reset
    ResetRecordBook(book);
    std::vector<std::string> lines = RecordBookLines(book);
    // 22 individual lines of five items come first, then 42 team lines of four.
    ASSERT_EQ(lines.size(), 64u);
    for (int i = 0; i < 22; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], "0,0,\" \",\" \",\" \"");
    for (int t = 1; t <= 42; ++t) {
        // Entries up to 21 keep the highest value and start at 0. The later ones keep the lowest,
        // so their empty value has to lie above any real one: 2 for the percentages in 27, 30 and
        // 33, which cannot exceed 1, and 1000 for the counts.
        std::string expected = t <= 21 ? "0" : (t == 27 || t == 30 || t == 33) ? "2" : "1000";
        // Team entry 1 is at index 22 and entry 42 at index 63, the last line.
        EXPECT_EQ(lines[static_cast<std::size_t>(21 + t)], expected + ",0,\" \",\" \"") << "team entry " << t;
    }
}

TEST(RecordBook, RoundTripKeepsEveryEntryIncludingTheHiddenOnes) {
    ShellFixture f;
    RecordBook book;
    ResetRecordBook(book);
    // 0.625 and 0.25 are exact in binary, so they survive the trip through text unchanged. The
    // comma inside the quoted text must not split the item.
    book.individualRecords[4] = {0.625f, 1, "J. Quill", "vs. Harbor", "Game 12, 1993"};
    book.individualRecords[19] = {61, 3, " ", " ", " "};
    book.teamRecords[27] = {0.25f, 1, "Midvale", "allowed, vs. Port"};
    book.teamRecords[38] = {4, 1, "Eastfield", "fouls"};
    book.teamRecords[40] = {3, 2, "", "two teams"};
    ASSERT_TRUE(WriteRecordBook(f.files, "C:\\DATA\\", book));
    std::string text = ReadFileText(f.DataDir() / "RECORDS.HXL");
    // The leading line break pins the number to the start of a line, so "0.625" would not match.
    EXPECT_NE(text.find("\r\n.625,1,\"J. Quill\",\"vs. Harbor\",\"Game 12, 1993\"\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n.25,1,\"Midvale\""), std::string::npos);

    RecordBook back;
    ASSERT_EQ(ReadRecordBook(f.files, "C:\\DATA\\", back), RecordBookLoad::loaded);
    EXPECT_EQ(RecordBookLines(back), RecordBookLines(book));
    EXPECT_EQ(back.individualRecords[4].holderText3, "Game 12, 1993");
    EXPECT_EQ(back.teamRecords[40].holderCount, 2);
}

TEST(RecordBook, ReadingAcceptsAnyLayoutOfTheSameItems) {
    ShellFixture f;
    RecordBook book;
    ResetRecordBook(book);
    std::string text;
    // The reader takes items one after another, with a comma or a line end between them, so only
    // their order and number matter.
    for (const std::string& line : RecordBookLines(book)) text += line + "\n";   // LF only
    // One entry spread over several lines, with blanks and an unquoted text.
    text.replace(0, text.find('\n'), "12\n 1, Ann Lee ,\"x\"\n\" \"");
    WriteFileText(f.DataDir() / "RECORDS.HXL", text);
    RecordBook back;
    ASSERT_EQ(ReadRecordBook(f.files, "C:\\DATA\\", back), RecordBookLoad::loaded);
    EXPECT_EQ(back.individualRecords[1].recordValue, 12);
    EXPECT_EQ(back.individualRecords[1].holderText1, "Ann Lee");
    // The last entry proves that the reader stayed in step: one item too many or too few at the
    // top would have shifted it.
    EXPECT_EQ(back.teamRecords[42].recordValue, 1000);
}

// Whole values have no point, and a fraction below one loses its leading zero, also behind a minus
// sign.
TEST(RecordBook, NumbersAreWrittenPlain) {
    EXPECT_EQ(RecordNumberText(0), "0");
    EXPECT_EQ(RecordNumberText(1000), "1000");
    EXPECT_EQ(RecordNumberText(0.5f), ".5");
    EXPECT_EQ(RecordNumberText(0.625f), ".625");
    EXPECT_EQ(RecordNumberText(12.5f), "12.5");
    EXPECT_EQ(RecordNumberText(-0.5f), "-.5");
}

struct DamagedCase {
    const char* name;
    // An empty text is not the same as nullptr: it creates a file of no bytes, which counts as
    // damaged, not missing.
    const char* text;   // nullptr: no file
    const char* notice;
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedRecordBook : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedRecordBook, IsReportedOnceAndLeftAlone) {
    ShellFixture f;
    if (GetParam().text) WriteFileText(f.DataDir() / "RECORDS.HXL", GetParam().text);
    // A value that loading must wipe out; otherwise an untouched book would pass as an emptied
    // one.
    f.app.recordBook.individualRecords[1].recordValue = 99;
    std::vector<std::string> shown;
    f.keys.onWait = [&](const ScreenBuffer& s) { shown.push_back(RowText(s, 25)); };
    // Answers the one notice; a second one would make the size check below fail.
    f.Type(keyReturn);
    LoadRecordBook(f.app);
    ASSERT_EQ(shown.size(), 1u);
    // Looks for the notice at the start of the row only, since other text may follow it.
    EXPECT_EQ(shown[0].rfind(GetParam().notice, 0), 0u) << shown[0];
    EXPECT_EQ(f.app.recordBook.individualRecords[1].recordValue, 0);
    EXPECT_EQ(f.app.recordBook.teamRecords[22].recordValue, 1000);
    if (GetParam().text) {
        EXPECT_EQ(ReadFileText(f.DataDir() / "RECORDS.HXL"), GetParam().text);
    } else {
        EXPECT_FALSE(std::filesystem::exists(f.DataDir() / "RECORDS.HXL"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    RecordBook, DamagedRecordBook,
    ::testing::Values(DamagedCase{"missing", nullptr, "*** NOTICE *** RECORDS.HXL Missing - Book Empty"},
                      DamagedCase{"short", "0,0,\" \",\" \",\" \"\r\n", "*** NOTICE *** RECORDS.HXL Damaged - Book Empty"},
                      DamagedCase{"textForANumber", "many,0,\" \",\" \",\" \"\r\n",
                                  "*** NOTICE *** RECORDS.HXL Damaged - Book Empty"},
                      DamagedCase{"empty", "", "*** NOTICE *** RECORDS.HXL Damaged - Book Empty"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
