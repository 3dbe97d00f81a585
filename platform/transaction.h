#pragma once
// League files change in transactions: every record, appended export and replaced text file of
// one step of the user's work reaches the disk whole or not at all, also through a kill, a power
// cut or a full disk, and only one program writes a data folder at a time.
//
// While a transaction is open its writes wait in memory (a read sees them). Committing writes a
// rollback journal, HOOPLEX.JNL beside the data: the old bytes of every record it will write, the
// old length of every file it grows, the old content of every text file it replaces, and syncs
// it (and its folder, when the journal file is new). Only then do the new bytes go to the files,
// which are synced (a text file that is there is written over in place, as a record is: one write
// and one sync, no side file and no rename; only a new one is made beside and renamed); marking
// the journal ended (and syncing it) is the commit. The journal file
// stays, ended, for the next update to write over: an update makes, grows and removes no file it
// need not. A journal found later that is not ended belongs to a writer that died part-way: the
// next writer puts its old bytes back before it reads anything. The files of an update are those
// of the data folder and of a folder in it (the game archive), never deeper and never outside.
//
// One writer at a time: a writer holds an advisory lock (flock) on HOOPLEX.LCK in the data
// folder for its transaction (playgames for its whole run); a second one waits a short while,
// then is refused with the name of the holder. A record or text file that this program read
// before its transaction began, and that another program changed since, is not written over:
// the transaction is refused whole.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/file_faults.h"

inline constexpr std::string_view journalFileName = "HOOPLEX.JNL";
inline constexpr std::string_view lockFileName = "HOOPLEX.LCK";

struct PendingRecordFile {
    std::string host;       // the file's host path
    std::string dosName;    // for reports
    std::size_t recordLength = 0;
    std::map<long, std::vector<std::uint8_t>> writes;   // the new bytes of each written record
    std::map<long, std::vector<std::uint8_t>> before;   // each record as first read inside it
};

struct PendingTextFile {
    std::string host;
    std::string dosName;
    std::string content;   // the whole new file
    bool replace = false;  // made anew beside it and renamed into place, even when it is there
};

struct PendingAppend {
    std::string host;
    std::string dosName;
    std::string bytes;   // put at the file's end as the commit finds it
};

// A record file held open for the span of one game (KeptRecordFiles, platform/dos_files.h), so
// that its loads and the commit that writes it share one open.
struct KeptRecordFile {
    std::string dosName;
    std::string spelled;   // the host path it was asked for by (empty: the name had no spelling)
    std::string host;      // the host path it was found at
    int fd = -1;
    bool writable = false;
    unsigned long long device = 0, inode = 0;
};

// The data folder's own files held open from one transaction to the next while a run of them
// lasts (KeptFolderFiles, platform/dos_files.h): the folder, its lock file (unlocked between
// transactions) and journal, and the files the transactions append to (the game archive). Each
// is checked against its name in the folder before it is used under the lock (one fstatat), so
// a file replaced or removed meanwhile is opened again by its name.
struct KeptFolderFile {
    std::string host;
    int fd = -1;
    unsigned long long device = 0, inode = 0;
};
struct KeptFolder {
    std::string folder;   // with its trailing '/'; empty while nothing is kept
    int folderFd = -1;    // read-only, to sync the folder and open in it
    unsigned long long device = 0, inode = 0;
    KeptFolderFile lock, journal;
    bool lockWritable = false;
    std::vector<KeptFolderFile> appends;
    std::uint64_t checkedAtWait = 0;
};

struct Transaction {
    std::string folder;   // host folder of the journal and the lock, with its trailing '/'
    std::string writer;   // the program and its process, as a journal left behind names it
    std::vector<PendingRecordFile> recordFiles;
    std::vector<PendingTextFile> textFiles;
    std::vector<PendingAppend> appends;
    // Begun without the lock (an edit on the screen, with questions in between): what it read
    // is checked against the disk once the lock is held at its commit.
    bool verifyReads = false;
    // The record files held open meanwhile: the commit reads and writes through them.
    const std::vector<KeptRecordFile>* kept = nullptr;
    // The folder's files held open across transactions, when a run of them keeps them.
    KeptFolder* keptFolder = nullptr;
};

// What this program last saw of the records and text files it read outside a transaction (a
// hash of the bytes), so that a save can tell that another program changed them meanwhile.
struct ReadMarks {
    std::unordered_map<std::string, std::unordered_map<long, std::uint64_t>> records;
    std::unordered_map<std::string, std::uint64_t> texts;
};

struct HeldLock {
    std::string folder;   // with its trailing '/'
    int fd = -1;
    int depth = 0;
    bool kept = false;   // fd is the kept folder's lock file: unlocked, not closed, at the end
};

// The part of the file layer's state that transactions use; a member of DosFiles. A copy (of
// the DosFiles it is in) is another writer of the same program: it holds no lock and no
// transaction of the original's, which only the original lets go of.
struct WriteState {
    WriteState() = default;
    WriteState(const WriteState& other)
        : marks(other.marks), program(other.program), lockWaitMs(other.lockWaitMs) {}
    WriteState& operator=(const WriteState& other) {
        if (this != &other) {
            marks = other.marks;
            program = other.program;
            lockWaitMs = other.lockWaitMs;
        }
        return *this;
    }
    WriteState(WriteState&&) = default;
    WriteState& operator=(WriteState&&) = default;

    Transaction* open = nullptr;             // the transaction in progress, if any
    std::vector<HeldLock> locks;             // the data folders this program holds locked
    std::shared_ptr<ReadMarks> marks;        // set by a program that keeps data on screen
    std::string program = "hooplex";         // named to a program that finds the lock held
    int lockWaitMs = 3000;                   // how long a second writer waits for the lock
    std::vector<std::string> notices;        // one line for each unfinished update put back
    // The host folder last found for a data path, by the spelling it was found from: the
    // spelling is worked out without the disk, finding the folder needs it.
    std::string spelledFolder, foundFolder;
    // The record files held open by KeptRecordFiles scopes (keepDepth of them, nested), opened
    // read-write from the start when keepForWrites. Not copied: a copy holds none of them.
    std::vector<KeptRecordFile> kept;
    int keepDepth = 0;
    bool keepForWrites = false;
    std::uint64_t keptAtWait = 0;
    // The data folder's lock, journal and appended files, held by KeptFolderFiles scopes
    // (keepFolderDepth of them, nested). Not copied.
    KeptFolder keptFolder;
    int keepFolderDepth = 0;
};

// The kept folder of state for folder, set up on first use; nullptr when no scope keeps one or
// the folder cannot be opened (then everything is opened by name, as without a scope).
KeptFolder* KeptFolderFor(WriteState& state, const std::string& folder);
bool SameFile(const struct stat& info, const KeptFolderFile& file);
void ForgetKeptFile(KeptFolderFile& file);   // closes it
// The kept descriptor of the file leaf in the kept folder, opened with flags when not kept yet
// or when the name now names another file: found, its fstatat through the folder in info.
// -1 with errno when the file is not there (a flags with O_CREAT makes it) or cannot be opened.
int KeptFileIn(KeptFolder& folder, KeptFolderFile& slot, const char* leaf, int flags, struct stat& info);
// Closes what keptFolder holds (its lock file only when no lock on the folder is held).
void CloseKeptFolder(WriteState& state);
// The kept folder checked against its path (one stat): let go when the path names another
// folder now.
void CheckKeptFolder(WriteState& state);

std::uint64_t BytesHash(const void* data, std::size_t size);

// The outcome of a commit that did not fail outright.
enum class CommitOutcome { committed, busy, changedMeanwhile, failed };
struct CommitResult {
    CommitOutcome outcome = CommitOutcome::committed;
    std::string detail;   // who holds the lock, which file and record changed, or failed
    std::string failedFile;   // failed: the DOS name of the file that could not be written
};

// A failure of the file layer itself inside a transaction: the DOS error, the file concerned
// and what stands now, for the caller's report.
struct TransactionFailure {
    int dosError = 0;
    std::string dosName;
    std::string host;
    std::string detail;          // the host's reason in words
    bool leagueAsItWas = true;   // false: the journal is left for the next start to put back
};

// Takes the folder's lock (waiting up to lockWaitMs) and puts back an update a dead writer left.
// The lock is held until ReleaseFolderLock; taking it again only counts. Busy: the holder, else
// empty. A folder that cannot hold a lock file (read-only) is not locked: nothing can be written
// there, and the first write says so.
std::optional<std::string> TakeFolderLock(WriteState& state, const std::string& folder, FileFaults* faults,
                                          TransactionFailure& failure);
void ReleaseFolderLock(WriteState& state, const std::string& folder);

// Puts back the update a dead writer left in the folder, if any, while this program holds its
// lock; a line for the user when there was one. False, with the failure, when it cannot.
// keep: the folder's kept files, whose journal is read instead of opening it again.
bool RecoverFolder(const std::string& folder, FileFaults* faults, std::vector<std::string>& notices,
                   TransactionFailure& failure, KeptFolder* keep = nullptr);

// Whether a journal's bytes hold an update to put back: not an empty journal, nor one that an
// update ended (every committed update leaves one, for the next update to write over).
bool JournalHoldsUpdate(std::string_view bytes);
// The same of the folder's journal file; false when there is none.
bool FolderHoldsUpdate(const std::string& folder);

// Removes the side files (~HXL<pid>.TMP) that a writer killed while it replaced a file left in
// the folder, those whose process is gone.
void RemoveDeadSideFiles(const std::string& folder);

// For a program that only reads: nullopt when the folder can be read as a whole (no unfinished
// update, no writer at work after a short wait), and then no writer begins until the lock is let
// go; else what stands in the way, in words. A reader never puts an update back itself: it
// writes nothing into the data folder.
struct ReadingLock {
    int fd = -1;
    ReadingLock() = default;
    ReadingLock(const ReadingLock&) = delete;
    ReadingLock& operator=(const ReadingLock&) = delete;
    ~ReadingLock();
};
std::optional<std::string> LockForReading(const std::string& folder, int waitMs, ReadingLock& lock);

// Writes the transaction's journal, then its new bytes; false with the failure (everything put
// back when failure.leagueAsItWas) when the file system refuses. A record or text file another
// program changed since this one read it gives changedMeanwhile and nothing is written.
bool CommitPending(Transaction& txn, const ReadMarks* marks, FileFaults* faults, CommitResult& result,
                   TransactionFailure& failure);
// After a commit: what this program now knows the files hold.
void MarkCommitted(const Transaction& txn, ReadMarks& marks);

// The pending record file of a host path (its index), made on first use.
std::size_t PendingFileIndex(Transaction& txn, const std::string& host, const std::string& dosName,
                             std::size_t recordLength);
