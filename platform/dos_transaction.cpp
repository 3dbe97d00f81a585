/*
 * Runs groups of file updates on a data folder as transactions under a folder lock. While a body
 * runs, files.writes.open points to the Transaction its work belongs to; afterwards CommitPending
 * carries it out and the lock is released. A call made inside an open transaction joins it, so
 * only the outermost one commits. The lock is taken either before the body or just before the
 * commit. The same lock serves to hold a folder across calls and to recover one after an
 * interrupted update.
 */
#include <unistd.h>

#include "platform/dos_files.h"
#include "platform/program_end.h"

void EndWithTransactionFailure(const TransactionFailure& failure) {
    try {
        // Control reaches the handler by the ProgramEnd thrown here. It is caught by reference, so
        // the lines added to its report go on with the rethrown exception.
        FatalFileError(failure.dosError, failure.dosName, failure.host, failure.detail);
    } catch (ProgramEnd& end) {
        if (failure.leagueAsItWas) {
            end.report.push_back("  not applied: the league files are as they were before it");
        } else {
            end.report.push_back("  not all of it could be put back now: " + std::string(journalFileName) +
                                 " keeps the old bytes,");
            end.report.push_back("  and the next start of the organizer or playgames on this data path puts them back");
        }
        throw;
    }
}

namespace {

[[noreturn]] void EndWithFailure(const TransactionFailure& failure) { EndWithTransactionFailure(failure); }

// Without a counter this stays 0, so a check that compares it with an earlier 0 finds no wait.
std::uint64_t KeyWaits(const DosFiles& files) { return files.keyWaits ? *files.keyWaits : 0; }

// The kept folder may have been replaced while the program waited for a key. The record files'
// folder handle is checked against the same path once after each wait: its look serves both.
void CheckFolderAfterWait(DosFiles& files) {
    KeptFolder& kept = files.writes.keptFolder;
    if (files.writes.keepFolderDepth <= 0 || kept.checkedAtWait == KeyWaits(files)) return;
    kept.checkedAtWait = KeyWaits(files);
    if (kept.folderFd < 0) return;
    const FolderHandle& handle = files.recordFolder;
    // When the record files' handle is for the same folder, its device and inode show whether the
    // path now leads to another folder. The kept one is then closed, since work through it would
    // go to the replaced folder.
    if (FolderHandleFor(files, kept.folder) >= 0 && handle.hostFolder == kept.folder) {
        if (handle.device != kept.device || handle.inode != kept.inode) CloseKeptFolder(files.writes);
        return;
    }
    CheckKeptFolder(files.writes);
}

}  // namespace

std::string WriterName(const DosFiles& files) {
    return files.writes.program + " (process " + std::to_string(::getpid()) + ")";
}

std::string DataFolderHost(DosFiles& files, std::string_view dataPath) {
    std::string spelled;
    // The name is joined to dataPath as it stands, so a path that names a folder must end in a
    // backslash: "C:\HXL3" would give a file in the root, and the parent taken below would be the
    // wrong folder.
    const std::string journal = std::string(dataPath) + std::string(journalFileName);
    const bool spells = SpellHostPath(files, journal, spelled);
    // The spelling already includes the drive's folder, the inserted diskette and the current
    // directory, so a change to one of them that alters it misses the remembered folder. A hit
    // saves the look at the disk. Names with "." or ".." are not spelled and are resolved each
    // time.
    if (spells && !files.writes.foundFolder.empty() && spelled == files.writes.spelledFolder) return files.writes.foundFolder;
    DosPath path = ResolveDosPath(files, journal);
    if (path.dosError != 0) FatalFileError(path.dosError, std::string(dataPath), {}, "cannot find the data folder");
    std::string folder = path.host.parent_path().string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    if (spells) {
        files.writes.spelledFolder = spelled;
        files.writes.foundFolder = folder;
    }
    return folder;
}

CommitResult RunTransactionOnFolder(DosFiles& files, const std::string& folder, const std::function<void()>& body,
                                    bool lockFirst, bool endOnFailure) {
    // The outer transaction commits this work later, so the empty result says nothing about
    // success, and the other arguments have no effect here.
    if (files.writes.open != nullptr) {
        body();
        return {};
    }
    BeforeFileWork(files);
    CheckFolderAfterWait(files);
    TransactionFailure failure;
    auto lock = [&]() -> std::optional<CommitResult> {
        // No value means the lock is held, an empty string means taking it failed with the details
        // in failure, and other text says why the folder is busy.
        if (std::optional<std::string> busy = TakeFolderLock(files.writes, folder, files.faults, failure)) {
            if (busy->empty()) EndWithFailure(failure);
            return CommitResult{CommitOutcome::busy, *busy, {}};
        }
        return std::nullopt;
    };
    if (lockFirst)
        if (std::optional<CommitResult> busy = lock()) return *busy;
    Transaction txn;
    txn.folder = folder;
    txn.writer = WriterName(files);
    // With a late lock, another writer can change the files between the body's reads and the
    // commit, so those reads need verifying.
    txn.verifyReads = !lockFirst;
    txn.kept = &files.writes.kept;
    if (files.writes.keepFolderDepth > 0) txn.keptFolder = &files.writes.keptFolder;
    files.writes.open = &txn;
    try {
        body();
    } catch (...) {
        // The pointer must not outlive txn, which is local. Nothing is committed, and the lock is
        // released only if it was taken before the body.
        files.writes.open = nullptr;
        if (lockFirst) ReleaseFolderLock(files.writes, folder);
        throw;
    }
    files.writes.open = nullptr;
    if (!lockFirst)
        if (std::optional<CommitResult> busy = lock()) return *busy;
    BeforeFileWork(files);   // the body may have drawn since its last read
    CommitResult result;
    bool ok = CommitPending(txn, files.writes.marks.get(), files.faults, result, failure);
    ReleaseFolderLock(files.writes, folder);
    // Even a caller that asked to get failures back does not get one that left the files partly
    // changed: the program ends, and the journal keeps the old bytes for the next start.
    if (!ok && (endOnFailure || !failure.leagueAsItWas)) EndWithFailure(failure);
    if (!ok) return {CommitOutcome::failed, failure.detail, failure.dosName};
    if (result.outcome == CommitOutcome::committed && files.writes.marks) MarkCommitted(txn, *files.writes.marks);
    return result;
}

CommitResult RunTransaction(DosFiles& files, std::string_view dataPath, const std::function<void()>& body) {
    if (files.writes.open != nullptr) {
        body();
        return {};
    }
    return RunTransactionOnFolder(files, DataFolderHost(files, dataPath), body);
}

CommitResult RunEdit(DosFiles& files, std::string_view dataPath, const std::function<void()>& body, bool endOnFailure) {
    if (files.writes.open != nullptr) {
        body();
        return {};
    }
    // The lock is not held while the body runs, so a long edit does not keep other writers out.
    return RunTransactionOnFolder(files, DataFolderHost(files, dataPath), body, false, endOnFailure);
}

std::optional<std::string> HoldDataFolder(DosFiles& files, std::string_view dataPath) {
    BeforeFileWork(files);
    TransactionFailure failure;
    std::optional<std::string> busy = TakeFolderLock(files.writes, DataFolderHost(files, dataPath), files.faults, failure);
    if (busy && busy->empty()) EndWithFailure(failure);
    return busy;
}

void LetGoOfDataFolder(DosFiles& files, std::string_view dataPath) {
    // The folder is worked out again, so a relative dataPath must still lead to the folder that
    // was held.
    ReleaseFolderLock(files.writes, DataFolderHost(files, dataPath));
}

KeptFolderFiles::KeptFolderFiles(DosFiles& files) : files(files) {
    // Objects may nest: the depth goes 1, 2, 1, 0, and only the last one destroyed closes the
    // folder. Starting from the present count keeps earlier waits from causing a check.
    if (files.writes.keepFolderDepth++ == 0) files.writes.keptFolder.checkedAtWait = KeyWaits(files);
}

KeptFolderFiles::~KeptFolderFiles() {
    if (--files.writes.keepFolderDepth == 0) CloseKeptFolder(files.writes);
}

std::vector<std::string> RecoverDataFolder(DosFiles& files, std::string_view dataPath) {
    DosPath path = ResolveDosPath(files, std::string(dataPath) + std::string(journalFileName));
    // An ended journal, what every committed update leaves, has nothing to put back.
    if (path.dosError != 0 || !FolderHoldsUpdate(path.host.parent_path().string() + "/")) return {};
    const int wait = files.writes.lockWaitMs;
    files.writes.lockWaitMs = 0;   // a writer at work owns the journal: it is not left behind
    std::optional<std::string> busy = HoldDataFolder(files, dataPath);
    files.writes.lockWaitMs = wait;
    if (busy) return {};
    // Taking the lock has already done the recovery and left its notices, so it can be let go at
    // once.
    LetGoOfDataFolder(files, dataPath);
    std::vector<std::string> notices = std::move(files.writes.notices);
    // A moved-from vector has no promised content, so it is cleared to keep notices from being
    // reported twice.
    files.writes.notices.clear();
    return notices;
}
