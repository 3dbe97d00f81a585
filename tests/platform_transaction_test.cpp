// The journal a program finds at its start: put back when it is whole and names only files of
// its own folder; else removed without a byte written anywhere.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "tests/journal_fixture.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

using journal_fixture::TextJournal;

struct LeftJournal {
    const char* name;
    std::string journal;
    bool putBack;   // RECORDS.HXL holds its old content again
};

struct Recovery : testing::TestWithParam<LeftJournal> {};

TEST_P(Recovery, PutsBackOnlyAWholeJournalOfItsOwnFolder) {
    TempDir dir;
    const fs::path data = dir.path / "DATA";
    fs::create_directories(data);
    WriteFileText(data / "RECORDS.HXL", "new\r\n");
    WriteFileText(data / "HOOPLEX.JNL", GetParam().journal);
    std::vector<std::string> notices;
    TransactionFailure failure;
    ASSERT_TRUE(RecoverFolder(data.string() + "/", nullptr, notices, failure)) << failure.detail;
    EXPECT_FALSE(fs::exists(data / "HOOPLEX.JNL"));
    EXPECT_EQ(ReadFileText(data / "RECORDS.HXL"), GetParam().putBack ? "old\r\n" : "new\r\n");
    EXPECT_FALSE(fs::exists(dir.path / "OUTSIDE.TXT"));
    EXPECT_FALSE(fs::exists("/tmp/OUTSIDE.TXT"));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find(GetParam().putBack ? "left unfinished was put back: RECORDS.HXL" : "stopped before it changed any file"),
              std::string::npos)
        << notices[0];
}

INSTANTIATE_TEST_SUITE_P(
    Journals, Recovery,
    testing::Values(LeftJournal{"Whole", TextJournal("RECORDS.HXL", "old\r\n"), true},
                    // Written over a longer journal of an update before it, whose end is left.
                    LeftJournal{"WholeBeforeTheEndOfALongerOne", TextJournal("RECORDS.HXL", "old\r\n") + std::string(300, 'x'), true},
                    LeftJournal{"CutShort", TextJournal("RECORDS.HXL", "old\r\n").substr(0, 40), false},
                    LeftJournal{"OneByteChanged",
                                [] {
                                    std::string j = TextJournal("RECORDS.HXL", "old\r\n");
                                    j[j.size() - 3] ^= 1;
                                    return j;
                                }(),
                                false},
                    LeftJournal{"NamesAFileAboveItsFolder", TextJournal("../OUTSIDE.TXT", "x"), false},
                    LeftJournal{"NamesAFileElsewhere", TextJournal("/tmp/OUTSIDE.TXT", "x"), false}),
    [](const testing::TestParamInfo<LeftJournal>& info) { return std::string(info.param.name); });

// What a committed update leaves: its journal ended (or, from an earlier version, emptied),
// which puts nothing back, says nothing and stays for the next update to write over. An ended
// journal keeps no head that could make the rest of its old body read as a journal again.
TEST(Recovery, AnEndedJournalPutsNothingBackAndStays) {
    const std::string ended = std::string("HXLJNL00") + std::string(16, '\0');
    const std::string oldBody = TextJournal("RECORDS.HXL", "old\r\n").substr(24);
    for (const std::string& journal : {std::string(), ended + oldBody}) {
        TempDir dir;
        WriteFileText(dir.path / "HOOPLEX.JNL", journal);
        WriteFileText(dir.path / "RECORDS.HXL", "new\r\n");
        std::vector<std::string> notices;
        TransactionFailure failure;
        ASSERT_TRUE(RecoverFolder(dir.path.string() + "/", nullptr, notices, failure));
        EXPECT_TRUE(notices.empty());
        EXPECT_FALSE(FolderHoldsUpdate(dir.path.string() + "/"));
        EXPECT_EQ(ReadFileText(dir.path / "HOOPLEX.JNL"), journal);
        EXPECT_EQ(ReadFileText(dir.path / "RECORDS.HXL"), "new\r\n");
    }
    // The same body under a journal's head again is an update to put back.
    TempDir dir;
    WriteFileText(dir.path / "HOOPLEX.JNL", TextJournal("RECORDS.HXL", "old\r\n"));
    EXPECT_TRUE(FolderHoldsUpdate(dir.path.string() + "/"));
}

}  // namespace
