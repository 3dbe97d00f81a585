/*
 * Reads a text file as a list of items and saves a list of lines as a whole file, under names that
 * ResolveDosPath turns into host paths. With a transaction open, saves are parked in its textFiles
 * and reads look there first; without one, a save goes through ReplaceTextFile at once. Failures
 * travel up as a FileFailure, which the exported functions turn into an empty optional, a false
 * result or a call of FatalFileError. Reads also leave hashes in files.writes.marks, which a later
 * commit compares with the disk.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dos_files.h"
#include "platform/program_end.h"

namespace fs = std::filesystem;

namespace {

// What went wrong with a file, for the caller to report: the DOS error number (0 = none) and the
// host's reason.
struct FileFailure {
    int dosErrorNo = 0;
    std::string detail;
};

// The error is passed in rather than read from errno here, because the calls that build the report
// could change errno first.
FileFailure OpenFailure(const DosPath& path, int err, const char* what) {
    return {DosErrorForOpen(path, err), std::string(what) + ": " + std::strerror(err)};
}

FileFailure WriteFailure(int err, const char* what) {
    return {DosErrorForWrite(err), std::string(what) + ": " + std::strerror(err)};
}

// Opens a file (not a folder) for reading; -1 with errno set when it cannot.
int OpenForReading(const fs::path& host) {
    int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info {};
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        // A folder can be opened for reading, so it is turned away here with EISDIR. After a
        // failed fstat the zeroed info does not look like a folder, and the errno of fstat is
        // kept.
        int err = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        // close may change errno, and the caller builds its report from it.
        errno = err;
        return -1;
    }
    return fd;
}

// Appends to content, so the caller passes an empty string. A failure midway leaves the part
// already read in it: check the error number before using the text.
FileFailure ReadWholeFile(const DosPath& path, std::string& content) {
    if (path.dosError != 0) return {path.dosError, "cannot open"};
    int fd = OpenForReading(path.host);
    if (fd < 0) return OpenFailure(path, errno, "cannot open");
    char buffer[8192];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return {dosError::deviceIoError, std::string("reading: ") + std::strerror(err)};
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return {};
}

// Returns false with errno set when not all bytes were written. When a fault is due, the part that
// BytesBeforeFault allows is written first, which leaves a half-written file as a failing disk
// would; then the errno left by FaultDue is put back.
bool WriteAll(int fd, FileFaults* faults, std::string_view bytes) {
    if (FaultDue(faults, FileStep::write)) {
        int err = errno;
        std::size_t part = BytesBeforeFault(faults, bytes.size());
        if (part > 0 && ::write(fd, bytes.data(), part) < 0) return false;
        errno = err;
        return false;
    }
    while (!bytes.empty()) {
        ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write that takes nothing would keep this loop going for ever, so it is reported as a
        // full disk.
        if (put == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// Some file systems cannot sync a folder; that is no reason to refuse a save.
bool SyncFolder(const fs::path& folder, FileFaults* faults) {
    if (FaultDue(faults, FileStep::sync)) return false;
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // EINVAL is the answer of a file system that cannot sync a folder, and counts as synced.
    bool synced = fsync(fd) == 0 || errno == EINVAL;
    int err = errno;
    ::close(fd);
    errno = err;
    return synced;
}

// The new content goes to a temporary file beside the old one, which only the final rename
// replaces, so the old file stays whole through any failure before it.
FileFailure ReplaceTextFile(const DosPath& path, FileFaults* faults, const std::vector<std::string>& lines) {
    if (path.dosError != 0) return {path.dosError, "cannot write"};
    std::string content;
    // The last line gets its line end too: A and B become the six bytes A CR LF B CR LF, and an
    // empty list makes an empty file.
    for (const auto& line : lines) content += line + "\r\n";

    fs::path folder = path.host.parent_path();
    fs::path temporary;
    int fd = -1;
    // O_EXCL refuses a name that is taken, so a side file already there is not overwritten.
    // Process 4321 tries ~HXL4321.TMP, then ~HXL4321-1.TMP, and so on up to -100; an error other
    // than EEXIST ends the attempts at once. RemoveDeadSideFiles reads the process number back out
    // of this name, so the two must agree on its form.
    for (int attempt = 0; fd < 0; ++attempt) {
        std::string name = "~HXL" + std::to_string(getpid());
        if (attempt > 0) name += "-" + std::to_string(attempt);
        temporary = folder / (name + ".TMP");
        fd = FaultDue(faults, FileStep::open) ? -1 : ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt >= 100)) return OpenFailure(path, errno, "cannot create a temporary file");
    }
    struct stat old {};
    if (stat(path.host.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        // Keeping the old file's permissions is a courtesy; a folder that cannot take them (a
        // FAT stick, say) must still be able to hold the new content.
        (void)fchmod(fd, old.st_mode & 07777);
    }

    FileFailure failure;
    if (!WriteAll(fd, faults, content)) {
        failure = WriteFailure(errno, "writing");
    } else if (FaultDue(faults, FileStep::sync) || (fsync(fd) != 0 && errno != EINVAL)) {
        failure = WriteFailure(errno, "syncing");
    }
    // close can report a late write error, so it counts as well, but an earlier failure keeps its
    // own reason.
    if (::close(fd) != 0 && failure.dosErrorNo == 0) failure = WriteFailure(errno, "closing");
    // The rename comes after the sync, so that the file's name does not come to stand for content
    // that has yet to reach the disk.
    if (failure.dosErrorNo == 0 &&
        (FaultDue(faults, FileStep::rename) || std::rename(temporary.c_str(), path.host.c_str()) != 0)) {
        failure = OpenFailure(path, errno, "cannot replace the file");
    }
    if (failure.dosErrorNo != 0) {
        ::unlink(temporary.c_str());
        return failure;
    }
    // The rename is done by now, so this failure does not mean that the old content is still
    // there.
    if (!SyncFolder(folder, faults)) return WriteFailure(errno, "the new content is in place, but its folder did not sync");
    return {};
}

}  // namespace

namespace {

// Inside a transaction a file it replaces reads as its new content; outside one, what was read is
// marked, so that a later save can tell whether another program changed the file meanwhile.
FileFailure ReadTextFile(const DosFiles& files, const DosPath& path, std::string& content) {
    // The search goes by host path, so two DOS names for the same path see the same pending text.
    // No mark is made, as nothing was read from the disk.
    if (const Transaction* txn = files.writes.open) {
        for (const PendingTextFile& text : txn->textFiles)
            if (text.host == path.host.native()) {
                content = text.content;
                return {};
            }
    }
    FileFailure failure = ReadWholeFile(path, content);
    if ((files.writes.open == nullptr || files.writes.open->verifyReads) && files.writes.marks && path.dosError == 0) {
        // A missing file is marked 0, the value GatherJournal also uses for an absent file, so one
        // that appears before the commit counts as changed. Other read errors leave an earlier
        // mark alone.
        bool missing = failure.dosErrorNo == dosError::fileNotFound;
        if (failure.dosErrorNo == 0 || missing)
            files.writes.marks->texts[path.host.native()] = missing ? 0 : BytesHash(content.data(), content.size());
    }
    return failure;
}

}  // namespace

// A missing file, a folder and a read error all give nullopt; an empty file gives an empty list.
std::optional<std::vector<TextItem>> ReadTextItems(const DosFiles& files, std::string_view dosName) {
    BeforeFileWork(files);
    std::string content;
    if (ReadTextFile(files, ResolveDosPath(files, dosName), content).dosErrorNo != 0) return std::nullopt;
    return SplitTextItems(content);
}

std::vector<TextItem> ReadTextItemsOrEnd(const DosFiles& files, std::string_view dosName) {
    BeforeFileWork(files);
    DosPath path = ResolveDosPath(files, dosName);
    std::string content;
    FileFailure failure = ReadTextFile(files, path, content);
    if (failure.dosErrorNo != 0) FatalFileError(failure.dosErrorNo, std::string(dosName), path.host.string(), failure.detail);
    return SplitTextItems(content);
}

bool CanOpenForReading(const DosFiles& files, std::string_view dosName) {
    BeforeFileWork(files);
    DosPath path = ResolveDosPath(files, dosName);
    if (path.dosError != 0) return false;
    int fd = OpenForReading(path.host);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

namespace {

// Inside a transaction the new content waits for its commit.
bool Pending(const DosFiles& files, const DosPath& path, std::string_view dosName, const std::vector<std::string>& lines,
             bool replace = false) {
    // With a bad path this returns false even inside a transaction, so the caller goes on to
    // ReplaceTextFile, which reports the error now and not at the commit.
    Transaction* txn = files.writes.open;
    if (txn == nullptr || path.dosError != 0) return false;
    std::string content;
    for (const auto& line : lines) content += line + "\r\n";
    for (PendingTextFile& text : txn->textFiles)
        if (text.host == path.host.native()) {
            // A second save of the same file takes the place of the first, so the commit writes
            // and journals it once.
            text.content = std::move(content);
            // Once a save has asked for replacement, a later plain one does not undo it.
            text.replace = text.replace || replace;
            return true;
        }
    txn->textFiles.push_back({path.host.native(), std::string(dosName), std::move(content), replace});
    return true;
}

}  // namespace

// Inside a transaction true means queued, and the write can still fail at the commit. reason may
// be null and is set only on failure.
bool WriteTextLines(const DosFiles& files, std::string_view dosName, const std::vector<std::string>& lines,
                    std::string* reason) {
    BeforeFileWork(files);
    DosPath path = ResolveDosPath(files, dosName);
    if (Pending(files, path, dosName, lines)) return true;
    FileFailure failure = ReplaceTextFile(path, files.faults, lines);
    if (failure.dosErrorNo != 0 && reason != nullptr) *reason = failure.detail;
    return failure.dosErrorNo == 0;
}

// Differs from WriteTextLines only inside a transaction: the commit then renames a new file over
// the old one instead of writing into it.
bool ReplaceTextLines(const DosFiles& files, std::string_view dosName, const std::vector<std::string>& lines,
                      std::string* reason) {
    BeforeFileWork(files);
    DosPath path = ResolveDosPath(files, dosName);
    if (Pending(files, path, dosName, lines, true)) return true;
    FileFailure failure = ReplaceTextFile(path, files.faults, lines);
    if (failure.dosErrorNo != 0 && reason != nullptr) *reason = failure.detail;
    return failure.dosErrorNo == 0;
}

// Inside a transaction it returns once the text is queued, so a write error then shows at the
// commit and not here.
void WriteTextLinesOrEnd(const DosFiles& files, std::string_view dosName, const std::vector<std::string>& lines) {
    BeforeFileWork(files);
    DosPath path = ResolveDosPath(files, dosName);
    if (Pending(files, path, dosName, lines)) return;
    FileFailure failure = ReplaceTextFile(path, files.faults, lines);
    if (failure.dosErrorNo != 0) FatalFileError(failure.dosErrorNo, std::string(dosName), path.host.string(), failure.detail);
}
