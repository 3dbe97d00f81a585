#pragma once
// DOS file services on a host file system. Drive letters map to host folders (HXL_DRIVE_A ..
// HXL_DRIVE_Z); names are matched case-insensitively and new files get the name as the program
// spells it. Failures the program does not handle end it through FatalFileError.
//
// Drives:
// - HXL_DRIVE_<X> names the host folder of drive X:. A relative folder is taken from the start
//   folder. For A: and B: the value may list several diskette folders separated by ':'; the first
//   is the one in the drive, and InsertNextDiskette swaps in the next. Other drives take the whole
//   value as one folder. A variable that is set but empty leaves its drive without a folder.
// - Unset HXL_DRIVE_A: drive A: is the start folder itself, so the program runs from the folder it
//   was started in with no variable set. Any other unset letter X: the folder <start folder>/X
//   (capital letter), e.g. <start folder>/C for C:. Such a folder need not exist: work on a missing
//   drive folder fails like a missing path (error 76 "Path not found", or 71 "Disk not ready" on
//   A: and B:, as an empty diskette drive would).
// - The drive map file in the start folder (".hooplex-drives", platform/drive_map.h, written by
//   movein into the folder it installed the programs to) names the folders of the drives it
//   records; a drive whose HXL_DRIVE_<X> is set takes the variable's folder instead.
//
// Names:
// - "X:\A\B" is absolute on drive X:; "X:NAME" is taken from drive X's current directory
//   (initially its root). Backslash is the only separator; "." and ".." work as in DOS and never
//   lead above the root of a drive (".." at the root stays there).
// - A name without a drive letter is in the start folder while defaultDrive is 0 (the bare
//   "CONFIG.HXL" is <start folder>/CONFIG.HXL; the start folder then acts as the root, for "\"
//   and ".." alike). Once defaultDrive is set, such names are on that drive: from its current
//   directory, or from its root when they begin with "\".
// - Each component is matched case-insensitively against the entries that exist (an exact match
//   wins over others); a component that does not exist is used as spelled, which makes new files
//   and folders take the program's capitals. A component holding '/' or NUL, or an empty
//   component in the middle ("A\\B"), makes the name malformed (error 64 "Bad file name").
// - Changing the diskette of a drive returns that drive's current directory to its root, as DOS
//   does on a media change.
//
// Files:
// - Random-access files: a record beyond the end reads as zero bytes; a write beyond the end
//   extends the file with zero bytes. Record numbers run from 1 to 16777215 (error 63 otherwise).
//   Each write is flushed at once, so a full disk is reported by the write that meets it.
// - Sequential text files are written with CR LF line ends and read with CR LF or LF; a DOS end
//   of file mark (Ctrl-Z) ends the text. A file that is rewritten is replaced atomically: a
//   temporary file "~HXL<pid>.TMP" in the same folder is written, synced and renamed over the old
//   one, so a failure at any point leaves the old file whole.
// - Wildcard listings see only files with DOS-style 8.3 names; other host files can still be
//   opened by name.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dos_errors.h"
#include "platform/file_faults.h"
#include "platform/transaction.h"

// Where a drive's folder came from, for the messages that name it (platform/drive_report.h).
enum class DriveOrigin : unsigned char { unset, variable, driveMapFile };

struct DriveMap {
    // Host folders of each drive; for a diskette drive several folders stand for the diskettes
    // the user has, and folders[inDrive] is the one in the drive now.
    std::array<std::vector<std::filesystem::path>, 26> folders;
    std::array<std::size_t, 26> inDrive{};
    std::array<DriveOrigin, 26> origin{};
    std::filesystem::path mapFile;   // the drive map file the folders were read from, if any
};

// The folder of the record files kept open (O_PATH), so that each record file opens relative to
// it instead of walking the whole path again; every load and save opens and closes its file,
// but for those of a game, which share one open (KeptRecordFiles). A copy holds no folder. After the program has waited for a key the handle is checked
// against its path before it is used again (one stat), so a folder that was renamed, removed or
// made again meanwhile is followed.
struct FolderHandle {
    std::string hostFolder;   // with its trailing '/'; empty while no folder is held
    int fd = -1;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    std::uint64_t checkedAtWait = 0;
    FolderHandle() = default;
    FolderHandle(const FolderHandle&) {}
    FolderHandle& operator=(const FolderHandle& other);
    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;
    ~FolderHandle();
};

// A record file's DOS name and the host path it is spelled as, made once for a (data path, file
// name) pair and used again while the drive it lies on stays as it was.
struct RecordFileName {
    std::string dosName;
    std::string hostPath;     // the spelling tried first; empty when the name has none
    std::size_t leafAt = 0;   // where the file's own name starts in hostPath
    // What the spelling was made from.
    char defaultDrive = 0;
    char drive = 0;           // 'A'..'Z', or 0 for the start folder
    std::size_t inDrive = 0;
    std::string driveFolder;
    std::string currentDir;
};

struct DosFiles {
    DriveMap drives;
    std::filesystem::path startDir;   // where the program was started; its own files live here
    // The drive of names without a drive letter; 0 while the program has not changed drives,
    // so such names are in startDir.
    char defaultDrive = 0;
    std::array<std::string, 26> currentDir;   // per drive, DOS form without drive, e.g. "\HXL3"
    FolderHandle recordFolder;
    std::array<std::shared_ptr<const RecordFileName>, 4> recordFileNames;   // the last few opened
    std::size_t nextRecordFileName = 0;
    // The console's count of key waits (Console::keyWaits), for the folder handle; without it
    // the handle is kept until it fails or is dropped.
    const std::uint64_t* keyWaits = nullptr;
    FileFaults* faults = nullptr;   // a test's planned failures; none in the program
    // Called before a file or folder is opened, a lock taken or a commit written: the organizer
    // brings the terminal up to date here, so that what the screen says of the work ("Compiling",
    // "PROCESSING IMPORT FILE...") is shown while a slow disk holds the work up. Empty: nothing.
    std::function<void()> beforeFileWork;
    // The transaction in progress, the folders held locked, what was read (platform/transaction.h).
    WriteState writes;
};

inline void BeforeFileWork(const DosFiles& files) {
    if (files.beforeFileWork) files.beforeFileWork();
}

// Reads HXL_DRIVE_<letter> from the environment and the drive map file in startDir; the other
// drives get the documented defaults.
DosFiles DosFilesFromEnvironment(const std::filesystem::path& startDir);
// A drive table for tests: every drive letter X maps to root/X and the start folder is root/START.
// Nothing is created. More diskettes are added by appending to folders[0] or folders[1].
DosFiles DosFilesForTest(const std::filesystem::path& root);

// Host path of a DOS name, or nullopt when the drive has no folder or the name is malformed.
// A name without a drive letter and without a backslash is in the program's start folder.
std::optional<std::filesystem::path> HostPath(const DosFiles& files, std::string_view dosName);

// The same resolution with what an error report needs (DosPath, platform/dos_errors.h).
DosPath ResolveDosPath(const DosFiles& files, std::string_view dosName);
// The same without looking at the disk: host is the name spelled exactly as given. When a file
// exists there, ResolveDosPath names that very file, so an open can try this spelling first.
DosPath SpellDosPath(const DosFiles& files, std::string_view dosName);
// SpellDosPath's host path alone, as a string, for the names opened over and over: false (host
// undefined) for a name it leaves to SpellDosPath, one that is malformed, holds a "." or ".."
// component or lies on a drive without a folder.
bool SpellHostPath(const DosFiles& files, std::string_view dosName, std::string& host);
// Puts the next diskette of the list into a diskette drive (after the last comes the first).
void InsertNextDiskette(DosFiles& files, char drive);

// Lets go of the record files' folder: the next record file open walks its whole path again.
// For the moments the folder may have changed under the program: a path change, a diskette
// prompt, a diskette change.
void DropFolderHandle(DosFiles& files);
// Keeps the folder handle only while its path still names the same folder (one stat).
void CheckFolderHandle(DosFiles& files);
// A descriptor of the host folder (with its trailing '/'), held for the next opens there; -1
// when the folder cannot be opened.
int FolderHandleFor(DosFiles& files, std::string_view hostFolder);

// A random-access file with a fixed record length, open for one operation. Inside a transaction
// its writes wait in the transaction (and its reads see them); outside one, an open to write is a
// transaction of its own, committed when the file is closed.
struct RandomFile {
    int fd = -1;   // host descriptor, -1 when closed
    bool writable = false;
    std::size_t recordLength = 0;
    std::shared_ptr<const RecordFileName> name;
    std::string resolvedHost;   // the host path when the name's spelling was not the file's
    FileFaults* faults = nullptr;
    DosFiles* files = nullptr;
    Transaction* transaction = nullptr;   // the one in progress when it was opened
    std::size_t pending = 0;              // its file in the transaction
    std::unordered_map<long, std::uint64_t>* marks = nullptr;   // what a read outside one saw
    std::unique_ptr<Transaction> own;     // the open's own transaction, outside any other
    // A file its transaction knows already, opened to write: nothing is opened on the host, since
    // its writes wait for the commit and its reads find the transaction's bytes (the file is
    // opened only for a record the transaction has not read).
    bool deferred = false;
    bool kept = false;   // fd belongs to a KeptRecordFiles scope, which closes it
    RandomFile() = default;
    RandomFile(const RandomFile&) = delete;
    RandomFile& operator=(const RandomFile&) = delete;
    RandomFile(RandomFile&& other) noexcept;
    RandomFile& operator=(RandomFile&& other) noexcept;
    ~RandomFile();
};

// The host path the file was opened by.
const std::string& RandomFileHost(const RandomFile& file);

// Opens for reading and writing, creating a missing file empty. Fatal when it cannot be opened.
// A file opened to be read only (the loads) is opened read-only, which costs the system less;
// what it does to the file is the same, a missing file is still created.
enum class RecordAccess { readWrite, read };
RandomFile OpenRandomFile(DosFiles& files, std::string_view dosName, std::size_t recordLength,
                          RecordAccess access = RecordAccess::readWrite);
// The same for the file fileName of the data path dataPath (dataPath + fileName), whose names
// are made once and used again.
RandomFile OpenRandomFile(DosFiles& files, std::string_view dataPath, std::string_view fileName,
                          std::size_t recordLength, RecordAccess access = RecordAccess::readWrite);
// Opens an existing file for reading only, for the reports that list a file and must neither
// change nor create it: nullopt when there is no such file; any other failure is fatal as for
// OpenRandomFile.
std::optional<RandomFile> OpenRandomFileForReading(DosFiles& files, std::string_view dosName,
                                                   std::size_t recordLength);
// Holds every record file opened meanwhile open until the scope ends (the outermost of nested
// ones): a load or save of the same file uses the open file again, and its close waits for the
// scope's end; a transaction committed meanwhile writes and syncs through it. So one game costs
// one open of each of its files. forWrites: the files are opened read-write from the start (the
// game will write them; a file that cannot be opened to write is opened as the load asks). The
// reads and writes of each record stay as they are. After a wait for a key each kept file is
// checked against its path (one stat), and all are let go when one was replaced or removed.
struct KeptRecordFiles {
    DosFiles& files;
    KeptRecordFiles(DosFiles& files, bool forWrites);
    KeptRecordFiles(const KeptRecordFiles&) = delete;
    KeptRecordFiles& operator=(const KeptRecordFiles&) = delete;
    ~KeptRecordFiles();
};
// Closes the kept files at once; the next open of each opens it again.
void CloseKeptRecordFiles(DosFiles& files);

// Holds the data folder's own files open from one transaction to the next until the scope ends
// (the outermost of nested ones): the folder, its lock file (locked for each transaction and
// unlocked after it, never closed meanwhile), its journal, and the files the transactions append
// to. A run of transactions, a season's games, then opens none of them per game. The writes, the
// syncs and the lock of each transaction stay as they are. Each kept file is checked against its
// name in the folder under the lock before it is used (one fstatat), and the folder against its
// path after a wait for a key, so a file or folder replaced meanwhile is opened again by name.
struct KeptFolderFiles {
    DosFiles& files;
    explicit KeptFolderFiles(DosFiles& files);
    KeptFolderFiles(const KeptFolderFiles&) = delete;
    KeptFolderFiles& operator=(const KeptFolderFiles&) = delete;
    ~KeptFolderFiles();
};

// The whole records the open file holds; a partly written last record is not counted.
long RandomFileRecordCount(const RandomFile& file);
// Record numbers start at 1. Bytes beyond the end of the file read as zero.
void ReadRecord(RandomFile& file, long recordNo, std::span<std::uint8_t> record);
// The records firstRecordNo, firstRecordNo + 1, ... that fill records (a whole number of them) in
// one read, as that many ReadRecord calls would give them.
void ReadRecords(RandomFile& file, long firstRecordNo, std::span<std::uint8_t> records);
// Extends the file when the record lies beyond its end. Outside a transaction a failed write is
// fatal, and the file is as it was.
void WriteRecord(RandomFile& file, long recordNo, std::span<const std::uint8_t> record);
// Commits the open's own transaction; fatal when it cannot be written (the file is as it was).
void CloseRandomFile(RandomFile& file);

// The host folder (with its trailing '/') that holds the files of a data path.
std::string DataFolderHost(DosFiles& files, std::string_view dataPath);

// Runs body as one transaction on the data folder of dataPath: the folder's lock is taken first
// (and an update a dead writer left put back), every write of body waits in the transaction, and
// the whole of it is committed when body returns. Busy: body was not run, detail names the
// holder; changedMeanwhile: nothing was written, detail names the file and record. A body that
// throws leaves every file as it was. A commit the file system refuses ends the program with the
// standard error report and a line on what stands. Inside another transaction, body joins it.
CommitResult RunTransaction(DosFiles& files, std::string_view dataPath, const std::function<void()>& body);
// The same on a host folder (with its trailing '/').
CommitResult RunTransactionOnFolder(DosFiles& files, const std::string& folder, const std::function<void()>& body,
                                    bool lockFirst = true, bool endOnFailure = true);
// An edit: body runs without the lock (it may ask the user questions), and its commit takes the
// lock and writes nothing when a record or text file body read or wrote was changed on disk
// since this program read it (changedMeanwhile).
// A commit the file system refuses, and that left every file as it was, gives failed instead of
// ending the program when endOnFailure is false.
CommitResult RunEdit(DosFiles& files, std::string_view dataPath, const std::function<void()>& body,
                     bool endOnFailure = true);

// The program and its process, as a journal names its writer.
std::string WriterName(const DosFiles& files);
// Ends the program with the report of a failed commit and a line on what stands.
[[noreturn]] void EndWithTransactionFailure(const TransactionFailure& failure);

// Holds the lock of a data folder for a run of many transactions (playgames); nullopt once held,
// else who holds it (empty: the failure was reported by ending the program).
std::optional<std::string> HoldDataFolder(DosFiles& files, std::string_view dataPath);
void LetGoOfDataFolder(DosFiles& files, std::string_view dataPath);

// Puts back an update a dead writer left in the data folder, if no writer holds its lock; the
// line to tell the user, if there was one.
std::vector<std::string> RecoverDataFolder(DosFiles& files, std::string_view dataPath);

// The items of a sequential text file: an item ends at a comma or a line end, blanks before an
// item are skipped, and a quoted item runs to its closing quote (commas and blanks kept); what
// follows the closing quote up to the next comma is dropped, and an unquoted item loses its
// trailing blanks. An empty line is one empty item and a comma always starts another item; a
// line end at the end of the file adds nothing, and an empty file has no items.
struct TextItem {
    std::string text;
    bool quoted = false;
};
std::vector<TextItem> SplitTextItems(std::string_view content);
// nullopt when the file cannot be opened for reading.
std::optional<std::vector<TextItem>> ReadTextItems(const DosFiles& files, std::string_view dosName);
// For the files whose failure the program does not handle: a file that cannot be read ends the
// program with the standard error report (53 "File not found" and so on).
std::vector<TextItem> ReadTextItemsOrEnd(const DosFiles& files, std::string_view dosName);
bool CanOpenForReading(const DosFiles& files, std::string_view dosName);
// A number item as a sequential read takes it: decimal, rounded to the nearest, halves to even.
// nullopt when the item is not a number.
std::optional<double> ParseNumberItem(std::string_view item);
std::optional<int> ParseIntegerItem(std::string_view item);
// Replaces the file atomically with these lines, each ended by CR LF. False when it cannot, with
// the host's reason in reason when one is given.
bool WriteTextLines(const DosFiles& files, std::string_view dosName, const std::vector<std::string>& lines,
                    std::string* reason = nullptr);
// The same, but inside a transaction too the file is made anew and renamed into place (a new file
// of the host's, not the old one written over): for a file whose readers tell a change by which
// file it is and its length (the game archive, which otherwise only grows).
bool ReplaceTextLines(const DosFiles& files, std::string_view dosName, const std::vector<std::string>& lines,
                      std::string* reason = nullptr);
// WriteTextLines, but a failure ends the program with the standard error report (the old file is whole).
void WriteTextLinesOrEnd(const DosFiles& files, std::string_view dosName, const std::vector<std::string>& lines);
std::string QuoteItem(std::string_view text);   // "text"

// Names (DOS form, upper case as stored on the host) of the files matching a pattern such as
// "A:*.EXP", sorted. '*' fills the rest of the name or extension, '?' is any one character (or
// none at the end of the field); a pattern without a dot matches names without extension, and an
// empty or "." name part ("A:", "A:.") means "*.*". Folders are not listed; a missing folder gives
// an empty list.
std::vector<std::string> ListFiles(const DosFiles& files, std::string_view pattern);
bool DeleteDosFile(const DosFiles& files, std::string_view dosName);
// Fails when the directory exists or its parent is missing.
bool MakeDosDirectory(const DosFiles& files, std::string_view dosName);
// Sets the current directory of the name's drive (the default drive without a letter; fails while
// defaultDrive is 0, since the start folder has no current directory). Fails when it is missing.
bool ChangeDosDirectory(DosFiles& files, std::string_view dosName);
