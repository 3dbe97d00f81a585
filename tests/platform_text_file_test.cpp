/*
 * Checks how text files under DOS names are split into items, parsed, written and replaced. The
 * first tests hand strings straight to the splitter, the number parsers and the quoting. The
 * others use a fixture whose drive C: is a folder in a temporary directory: they write or read
 * through DOS names, then look at the host's files directly. A write that fails has to report it
 * and leave the old content and the folder's listing as they were. Calls that end the program are
 * seen here as a thrown ProgramEnd, whose status and report lines are compared.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include "platform/dos_files.h"
#include "platform/program_end.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

// A directory iterator gives its entries in no fixed order, so they are sorted before a test
// compares them with a list. Subfolders are listed but not entered.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(TextItems, SplitsLinesIntoItems) {
    struct Case {
        const char* name;
        std::string content;
        std::vector<TextItem> expected;
    };
    // A line end closes an item and does not start another: "1\r\n" is one item, while "1,\r\n" is
    // two because of the comma. The 0x1A byte ends the text, so what follows it gives no item.
    const Case cases[] = {
        {"empty file", "", {}},
        {"one line", "1\r\n", {{"1", false}}},
        {"CR LF, LF and no final line end", "1\r\n2\n3", {{"1", false}, {"2", false}, {"3", false}}},
        {"quoted comma and blanks", "  \"a, b\"  ,x \r\n", {{"a, b", true}, {"x", false}}},
        {"quoted leading blanks kept", "\"  lead\"\r\n", {{"  lead", true}}},
        {"text after the closing quote dropped", "\"ab\"junk,c\n", {{"ab", true}, {"c", false}}},
        {"blanks and tabs around unquoted items", "\ta  ,  b\t\r\n", {{"a", false}, {"b", false}}},
        {"inner blanks kept", "New York Kings\r\n", {{"New York Kings", false}}},
        {"empty lines are empty items", "\r\n\n", {{"", false}, {"", false}}},
        {"trailing comma starts an empty item", "1,\r\n", {{"1", false}, {"", false}}},
        {"empty quoted item", "\"\"\r\n", {{"", true}}},
        {"unclosed quote runs to the line end", "\"open, x\r\n2\r\n", {{"open, x", true}, {"2", false}}},
        {"DOS end of file mark", "7\r\n\x1a\x1a garbage", {{"7", false}}},
        {"path with backslashes", "\"C:\\HXL3\\HXLDATA1\\\"\r\n\"A:\"\r\n",
         {{"C:\\HXL3\\HXLDATA1\\", true}, {"A:", true}}},
    };
    for (const auto& c : cases) {
        std::vector<TextItem> items = SplitTextItems(c.content);
        // The sizes must agree before the loop below indexes the expected items. A mismatch ends
        // the whole test, so the cases after it do not run.
        ASSERT_EQ(items.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].text, c.expected[i].text) << c.name << " item " << i;
            // The text alone cannot tell a quoted empty item from an empty line; both are "" and
            // differ only in this flag.
            EXPECT_EQ(items[i].quoted, c.expected[i].quoted) << c.name << " item " << i;
        }
    }
}

TEST(TextItems, ParsesNumbersAsASequentialReadDoes) {
    struct Case {
        const char* item;
        std::optional<double> number;
        // The number rounded to the nearest whole, halves going to the even neighbour, and empty
        // outside -32768 to 32767. So 2.5 gives 2 and 3.5 gives 4; 32767.5 rounds to 32768 and is
        // refused, while -32768.5 rounds to -32768 and still fits.
        std::optional<int> integer;
    };
    // An exponent may be written with D as well as E: 25D-1 is 2.5. 1e40 is a number but no
    // integer, and 1e400 is too large even for a double, so it is neither.
    const Case cases[] = {
        {"14", 14, 14},
        {" 3 ", 3, 3},
        {"\t-7\t", -7, -7},
        {"+5", 5, 5},
        {".625", 0.625, 1},
        {"5.", 5, 5},
        {"2.5", 2.5, 2},
        {"3.5", 3.5, 4},
        {"-2.5", -2.5, -2},
        {"-3.5", -3.5, -4},
        {"2.4999", 2.4999, 2},
        {"1.5E1", 15, 15},
        {"25D-1", 2.5, 2},
        {"32767", 32767, 32767},
        {"-32768", -32768, -32768},
        {"32767.5", 32767.5, std::nullopt},
        {"-32768.5", -32768.5, -32768},
        {"40000", 40000, std::nullopt},
        {"1e40", 1e40, std::nullopt},
        {"1e400", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"  ", std::nullopt, std::nullopt},
        {".", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt},
        {"1 2", std::nullopt, std::nullopt},
        {"1e", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // An empty optional equals only another empty one, so an item that is no number cannot
        // pass for 0.
        EXPECT_EQ(ParseNumberItem(c.item), c.number) << '"' << c.item << '"';
        EXPECT_EQ(ParseIntegerItem(c.item), c.integer) << '"' << c.item << '"';
    }
}

// Quotes go around the text and the backslashes stay single; the doubled ones here are only C++
// spelling.
TEST(TextItems, QuotesItems) { EXPECT_EQ(QuoteItem("C:\\HXL3\\"), "\"C:\\HXL3\\\""); }

class DosTextFile : public ::testing::Test {
protected:
    // Must stay the first member: members are initialised in the order they are declared, and the
    // two below use tmp.path.
    TempDir tmp;
    DosFiles files = DosFilesForTest(tmp.path);
    fs::path folder = tmp.path / "C";
    void SetUp() override { fs::create_directories(folder); }
};

TEST_F(DosTextFile, WritesLinesWithCrLfAndReadsThemBack) {
    // Quoting is up to the caller. The lines go into the file as given, each with CR LF after it,
    // which is why 1 and 14 stand there without quotes.
    ASSERT_TRUE(WriteTextLines(files, "C:\\CONFIG.HXL", {"1", QuoteItem("C:\\HXL3\\HXLDATA1\\"), QuoteItem("A:"), "14"}));
    EXPECT_EQ(ReadFileText(folder / "CONFIG.HXL"), "1\r\n\"C:\\HXL3\\HXLDATA1\\\"\r\n\"A:\"\r\n14\r\n");
    // The lower-case name has to find the file that was written as CONFIG.HXL.
    auto items = ReadTextItems(files, "C:\\config.hxl");
    ASSERT_TRUE(items.has_value());
    ASSERT_EQ(items->size(), 4u);
    EXPECT_EQ((*items)[1].text, "C:\\HXL3\\HXLDATA1\\");
    EXPECT_EQ(ParseIntegerItem((*items)[3].text), 14);
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"CONFIG.HXL"}));   // no temporary left
}

TEST_F(DosTextFile, ReplacesAnExistingFileUnderItsOwnSpelling) {
    WriteFileText(folder / "init.hxl", "0\n");
    // A mode that a new file would not usually get, so a replacement that failed to take over the
    // old file's permissions would show.
    fs::permissions(folder / "init.hxl", fs::perms(0640));
    ASSERT_TRUE(WriteTextLines(files, "C:\\INIT.HXL", {"1"}));
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"init.hxl"}));
    EXPECT_EQ(ReadFileText(folder / "init.hxl"), "1\r\n");
    EXPECT_EQ(fs::status(folder / "init.hxl").permissions() & fs::perms::all, fs::perms(0640));
}

// Inside a transaction a file that is there is written over in place (the same file), but one
// replaced is a new file of the host's: readers that tell a change by which file it is see it.
TEST_F(DosTextFile, InATransactionReplacingMakesANewFileAndWritingKeepsTheOldOne) {
    WriteFileText(folder / "KEPT.TXT", "old\r\n");
    WriteFileText(folder / "NEW.TXT", "old\r\n");
    // The inode number tells one host file from another even when the name is the same; 0 stands
    // for a file that could not be looked up.
    auto inode = [&](const char* name) {
        struct stat info {};
        return ::stat((folder / name).c_str(), &info) == 0 ? info.st_ino : 0;
    };
    const auto keptBefore = inode("KEPT.TXT"), newBefore = inode("NEW.TXT");
    CommitResult result = RunTransaction(files, "C:\\", [&] {
        // A failed ASSERT in here leaves only the lambda, not the test; the outcome is checked
        // separately after the transaction.
        ASSERT_TRUE(WriteTextLines(files, "C:\\KEPT.TXT", {"one"}));
        ASSERT_TRUE(ReplaceTextLines(files, "C:\\NEW.TXT", {"two"}));
    });
    ASSERT_EQ(result.outcome, CommitOutcome::committed);
    EXPECT_EQ(ReadFileText(folder / "KEPT.TXT"), "one\r\n");
    EXPECT_EQ(ReadFileText(folder / "NEW.TXT"), "two\r\n");
    EXPECT_EQ(inode("KEPT.TXT"), keptBefore);
    EXPECT_NE(inode("NEW.TXT"), newBefore);
    const std::vector<std::string> left = FilesIn(folder);
    EXPECT_TRUE(std::none_of(left.begin(), left.end(), [](const std::string& name) { return name.starts_with("~HXL"); }));
}

TEST_F(DosTextFile, AFailedReplaceLeavesTheOldFileWhole) {
    // The file size limit is the one fault that stops even root in the middle of writing.
    WriteFileText(folder / "RECORDS.HXL", "old\r\n");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ kills the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the code under test can handle.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so it can be raised again without privileges. Each line
    // below takes 25 characters and CR LF, 27 bytes, so the third of the 100 lines passes 64.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later, because the limit holds for the whole process and has
    // to be lifted before the test runner writes any output of its own.
    bool written = WriteTextLines(files, "C:\\RECORDS.HXL", std::vector<std::string>(100, "a line of the record book"));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFileText(folder / "RECORDS.HXL"), "old\r\n");
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"RECORDS.HXL"}));
}

TEST_F(DosTextFile, AReadOnlyFolderKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    WriteFileText(folder / "CONFIG.HXL", "old\r\n");
    // Without the folder's write permission no file can be created, renamed or removed in it, even
    // where the file itself is writable.
    fs::permissions(folder, fs::perms(0555));
    bool written = WriteTextLines(files, "C:\\CONFIG.HXL", {"new"});
    // Given back before the checks, since removing the folder's entries afterwards needs it too.
    fs::permissions(folder, fs::perms(0755));
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFileText(folder / "CONFIG.HXL"), "old\r\n");
}

TEST_F(DosTextFile, TargetsThatCannotBeReplacedAreRefused) {
    // A folder that is not empty stands where the file should go; it must survive with what it
    // holds.
    fs::create_directories(folder / "AUTO.SKD" / "inside");
    EXPECT_FALSE(WriteTextLines(files, "C:\\AUTO.SKD", {"1"}));
    EXPECT_TRUE(fs::is_directory(folder / "AUTO.SKD" / "inside"));
    EXPECT_FALSE(WriteTextLines(files, "C:\\NOPE\\AUTO.NMS", {"1"}));
    // A slash is refused inside a DOS name; on the host it would separate folders.
    EXPECT_FALSE(WriteTextLines(files, "C:\\A/B", {"1"}));
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"AUTO.SKD"}));

    try {
        WriteTextLinesOrEnd(files, "C:\\AUTO.SKD", {"1"});
        ADD_FAILURE() << "the program did not end";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, exitFileError);
        // The report is indexed up to its third line: the error, then the DOS name, then the
        // host's path.
        ASSERT_GE(end.report.size(), 3u);
        EXPECT_EQ(end.report[0], "Error 75: Path/File access error");
        EXPECT_NE(end.report[1].find("C:\\AUTO.SKD"), std::string::npos);
        EXPECT_NE(end.report[2].find((folder / "AUTO.SKD").string()), std::string::npos);
    }
}

TEST_F(DosTextFile, ReadingMissingFilesIsReportedOrEndsTheProgram) {
    fs::create_directories(folder / "DIR.HXL");
    EXPECT_FALSE(ReadTextItems(files, "C:\\OPEN.SCN").has_value());
    EXPECT_FALSE(CanOpenForReading(files, "C:\\OPEN.SCN"));
    // On Linux a folder can be opened for reading like a file, so a successful open alone would
    // not tell them apart.
    EXPECT_FALSE(CanOpenForReading(files, "C:\\DIR.HXL"));
    EXPECT_FALSE(ReadTextItems(files, "C:\\DIR.HXL").has_value());
    WriteFileText(folder / "Open.Scn", "");
    EXPECT_TRUE(CanOpenForReading(files, "C:\\OPEN.SCN"));
    // An empty file gives a list without items, and a missing one gives no list at all.
    EXPECT_TRUE(ReadTextItems(files, "C:\\OPEN.SCN")->empty());

    struct Case {
        const char* dosName;
        const char* errorLine;
    };
    // A missing file and a missing folder on the way to it are different errors, 53 and 76. Drive
    // B: has no folder in this fixture.
    const Case cases[] = {
        {"C:\\CONFIG.HXL", "Error 53: File not found"},
        {"C:\\NOPE\\CONFIG.HXL", "Error 76: Path not found"},
        {"B:CONFIG.HXL", "Error 71: Disk not ready"},
        {"C:\\DIR.HXL", "Error 75: Path/File access error"},
    };
    for (const auto& c : cases) {
        try {
            ReadTextItemsOrEnd(files, c.dosName);
            // Reached only if the call returns instead of throwing.
            ADD_FAILURE() << c.dosName << ": the program did not end";
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.status, exitFileError);
            ASSERT_FALSE(end.report.empty());
            EXPECT_EQ(end.report[0], c.errorLine) << c.dosName;
            ASSERT_GE(end.report.size(), 2u);
            EXPECT_NE(end.report[1].find(c.dosName), std::string::npos);
        }
    }
}

}  // namespace
