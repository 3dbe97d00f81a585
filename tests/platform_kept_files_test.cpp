// Record files kept open for a game: the loads and the commit of one game share one open of each
// file, the bytes on disk are those the game writes without the scope, and a file replaced while
// the program waited for a key is not written through its old descriptor. The data folder's own
// files kept for a run of games: opened once, and never trusted past a replacement.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "tests/journal_fixture.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t length = 8;
const std::string dataPath = "C:\\DATA\\";

class KeptFiles : public ::testing::Test {
protected:
    TempDir tmp;
    DosFiles files = DosFilesForTest(tmp.path);
    std::uint64_t keyWaits = 0;
    void SetUp() override {
        fs::create_directories(tmp.path / "C" / "DATA");
        files.keyWaits = &keyWaits;
        for (const char* name : {"TEAM.DAT", "PLAYERS.DAT"}) WriteFileText(Data(name), std::string(4 * length, 'a'));
    }
    fs::path Data(const std::string& name) const { return tmp.path / "C" / "DATA" / name; }

    Bytes Load(const std::string& name, long recordNo) {
        RandomFile file = OpenRandomFile(files, dataPath, name, length, RecordAccess::read);
        Bytes record(length);
        ReadRecord(file, recordNo, record);
        CloseRandomFile(file);
        return record;
    }
    void Save(const std::string& name, long recordNo, char fill) {
        RandomFile file = OpenRandomFile(files, dataPath, name, length);
        WriteRecord(file, recordNo, Bytes(length, static_cast<std::uint8_t>(fill)));
        CloseRandomFile(file);
    }
    // A game's shape: a check's loads before the transaction, then loads and saves of both files.
    void PlayGame() {
        Load("TEAM.DAT", 1), Load("TEAM.DAT", 2), Load("PLAYERS.DAT", 3);
        CommitResult result = RunTransaction(files, dataPath, [&] {
            for (long r : {1L, 2L}) Load("TEAM.DAT", r), Save("TEAM.DAT", r, static_cast<char>('0' + r));
            for (long r : {3L, 4L}) Load("PLAYERS.DAT", r), Save("PLAYERS.DAT", r, static_cast<char>('0' + r));
        });
        ASSERT_EQ(result.outcome, CommitOutcome::committed);
    }
};

TEST_F(KeptFiles, AGameOpensEachRecordFileOnceAndWritesTheSameBytes) {
    // The same game without the scope gives the bytes the scope must give.
    PlayGame();
    const std::string team = ReadFileText(Data("TEAM.DAT")), players = ReadFileText(Data("PLAYERS.DAT"));
    for (const char* name : {"TEAM.DAT", "PLAYERS.DAT"}) WriteFileText(Data(name), std::string(4 * length, 'a'));

    FileFaults counting{FileStep::open, 1 << 30};
    files.faults = &counting;
    int opensOutside = 0;
    {
        KeptRecordFiles kept(files, true);
        PlayGame();
        opensOutside = counting.seen;
    }
    files.faults = nullptr;
    EXPECT_EQ(ReadFileText(Data("TEAM.DAT")), team);
    EXPECT_EQ(ReadFileText(Data("PLAYERS.DAT")), players);
    // Two record file opens, and the journal's; nothing else of the game opens through the seam.
    EXPECT_EQ(opensOutside, 3);

    // After the scope a load opens its file again, and sees what the game wrote.
    EXPECT_EQ(Load("TEAM.DAT", 2), Bytes(length, '2'));
}

TEST_F(KeptFiles, AFileReplacedDuringAKeyWaitIsOpenedAgain) {
    KeptRecordFiles kept(files, true);
    EXPECT_EQ(Load("TEAM.DAT", 1), Bytes(length, 'a'));
    // Another program puts a new file in its place while this one waits for a key.
    fs::remove(Data("TEAM.DAT"));
    WriteFileText(Data("TEAM.DAT"), std::string(4 * length, 'b'));
    ++keyWaits;
    EXPECT_EQ(Load("TEAM.DAT", 1), Bytes(length, 'b'));
    CommitResult result = RunTransaction(files, dataPath, [&] { Save("TEAM.DAT", 1, 'c'); });
    ASSERT_EQ(result.outcome, CommitOutcome::committed);
    EXPECT_EQ(ReadFileText(Data("TEAM.DAT")), std::string(length, 'c') + std::string(3 * length, 'b'));
}

TEST_F(KeptFiles, AReadOnlyFileIsStillLoadedInAScopeForWrites) {
    fs::permissions(Data("PLAYERS.DAT"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (::access(Data("PLAYERS.DAT").c_str(), W_OK) == 0) GTEST_SKIP() << "the file stays writable (run as root)";
    KeptRecordFiles kept(files, true);
    EXPECT_EQ(Load("PLAYERS.DAT", 2), Bytes(length, 'a'));
    EXPECT_EQ(Load("PLAYERS.DAT", 3), Bytes(length, 'a'));
}

// A season's games in one run: the journal is opened by the first game only, and every game
// writes the bytes it writes alone.
TEST_F(KeptFiles, ARunOfGamesOpensTheJournalOnce) {
    for (int game = 0; game < 3; ++game) {
        KeptRecordFiles kept(files, true);
        PlayGame();
    }
    const std::string team = ReadFileText(Data("TEAM.DAT")), players = ReadFileText(Data("PLAYERS.DAT"));
    for (const char* name : {"TEAM.DAT", "PLAYERS.DAT"}) WriteFileText(Data(name), std::string(4 * length, 'a'));

    FileFaults counting{FileStep::open, 1 << 30};
    files.faults = &counting;
    {
        KeptFolderFiles folder(files);
        for (int game = 0; game < 3; ++game) {
            KeptRecordFiles kept(files, true);
            PlayGame();
            ++keyWaits;
        }
    }
    files.faults = nullptr;
    EXPECT_EQ(ReadFileText(Data("TEAM.DAT")), team);
    EXPECT_EQ(ReadFileText(Data("PLAYERS.DAT")), players);
    // Each game's two record files; the journal, the lock file and the folder are opened once, and
    // not through the seam (without the folder kept, each game opens its journal there: 3 * 3).
    EXPECT_EQ(counting.seen, 3 * 2);
    EXPECT_EQ(ReadFileText(Data("HOOPLEX.JNL")).substr(0, 8), "HXLJNL00");
}

// The lock file and the journal removed between two games (a folder tidied by hand): the next
// game locks and journals in the files that are there now, not in the ones it held.
TEST_F(KeptFiles, FolderFilesRemovedBetweenGamesAreMadeAgain) {
    KeptFolderFiles folder(files);
    PlayGame();
    fs::remove(Data("HOOPLEX.LCK"));
    fs::remove(Data("HOOPLEX.JNL"));
    ++keyWaits;
    std::optional<std::string> second;
    CommitResult result = RunTransaction(files, dataPath, [&] {
        Save("TEAM.DAT", 1, 'x');
        DosFiles other = files;   // another writer, which must find the folder locked
        other.writes.lockWaitMs = 0;
        TransactionFailure failure;
        second = TakeFolderLock(other.writes, (tmp.path / "C" / "DATA").string() + "/", nullptr, failure);
    });
    ASSERT_EQ(result.outcome, CommitOutcome::committed);
    ASSERT_TRUE(second.has_value()) << "the other writer took a lock this program holds";
    EXPECT_TRUE(fs::exists(Data("HOOPLEX.LCK")));
    EXPECT_EQ(ReadFileText(Data("HOOPLEX.JNL")).substr(0, 8), "HXLJNL00");
    EXPECT_EQ(ReadFileText(Data("TEAM.DAT")).substr(0, length), std::string(length, 'x'));
}

// A writer that died between two games of this run left its update in the same journal file:
// the next game puts it back before it reads anything.
TEST_F(KeptFiles, AnUpdateLeftInTheKeptJournalIsPutBack) {
    KeptFolderFiles folder(files);
    PlayGame();
    WriteFileText(Data("RECORDS.HXL"), "new\r\n");
    const std::string left = journal_fixture::TextJournal("RECORDS.HXL", "old\r\n");
    const int fd = ::open(Data("HOOPLEX.JNL").c_str(), O_WRONLY);   // written over in place: the same file
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, left.data(), left.size(), 0), static_cast<ssize_t>(left.size()));
    ::close(fd);
    PlayGame();
    EXPECT_EQ(ReadFileText(Data("RECORDS.HXL")), "old\r\n");
    ASSERT_FALSE(files.writes.notices.empty());
    EXPECT_NE(files.writes.notices.back().find("was put back: RECORDS.HXL"), std::string::npos) << files.writes.notices.back();
}

// Inside a transaction a run read at once is what reading each record gives: the transaction's
// own writes win, and what it read is held, so a later load reads nothing again.
TEST_F(KeptFiles, ARunReadInATransactionSeesItsWritesAndServesLaterLoads) {
    CommitResult result = RunTransaction(files, dataPath, [&] {
        Save("PLAYERS.DAT", 2, 'w');
        RandomFile file = OpenRandomFile(files, dataPath, "PLAYERS.DAT", length, RecordAccess::read);
        Bytes run(3 * length);
        ReadRecords(file, 1, run);
        CloseRandomFile(file);
        EXPECT_EQ(Bytes(run.begin() + length, run.begin() + 2 * length), Bytes(length, 'w'));
        EXPECT_EQ(Bytes(run.begin(), run.begin() + length), Bytes(length, 'a'));
        // Another program's write meanwhile (the lock keeps ours from happening) is not read.
        WriteFileText(Data("PLAYERS.DAT"), std::string(4 * length, 'z'));
        EXPECT_EQ(Load("PLAYERS.DAT", 3), Bytes(length, 'a'));
        EXPECT_EQ(Load("PLAYERS.DAT", 4), Bytes(length, 'z'));
    });
    ASSERT_EQ(result.outcome, CommitOutcome::committed);
}

}  // namespace
