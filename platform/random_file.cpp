#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/dos_files.h"
#include "platform/program_end.h"
#include "platform/quiet_stat.h"

namespace {

std::string DosNameOf(const RandomFile& file) { return file.name ? file.name->dosName : std::string(); }

// The highest record number a BASIC random file takes.
constexpr long maxRecordNo = 16777215;

[[noreturn]] void FailOn(const RandomFile& file, int dosErrorNo, int hostError, const char* what,
                         const std::string& more = {}) {
    std::string detail = what;
    if (hostError != 0) detail += std::string(": ") + std::strerror(hostError);
    if (!more.empty()) detail += "; " + more;
    FatalFileError(dosErrorNo, DosNameOf(file), file.resolvedHost.empty() && file.name ? file.name->hostPath : file.resolvedHost,
                   detail);
}

// The byte offset of a record; the file must be open and the number within BASIC's range.
off_t RecordOffset(const RandomFile& file, long recordNo) {
    if (file.fd < 0 && !file.deferred) FailOn(file, dosError::badFileName, 0, "file is not open");
    if (recordNo < 1 || recordNo > maxRecordNo) {
        FailOn(file, dosError::badRecordNumber, 0, ("record " + std::to_string(recordNo)).c_str());
    }
    return static_cast<off_t>(recordNo - 1) * static_cast<off_t>(file.recordLength);
}

// Reads bytes from offset on, with zeros for what lies beyond the end of the file; false, with
// errno set, when the host read fails. inFile, when given, is how many came from the file.
bool ReadAt(const RandomFile& file, off_t offset, std::span<std::uint8_t> bytes, std::size_t* inFile = nullptr) {
    int fd = file.fd;
    std::size_t got = 0;
    while (got < bytes.size()) {
        ssize_t n = pread(fd, bytes.data() + got, bytes.size() - got, offset + static_cast<off_t>(got));
        if (n == 0) break;   // the end of the file
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(got), bytes.end(), std::uint8_t{0});
    if (inFile != nullptr) *inFile = got;
    return true;
}


}  // namespace

RandomFile::RandomFile(RandomFile&& other) noexcept
    : fd(other.fd), writable(other.writable), recordLength(other.recordLength), name(std::move(other.name)),
      resolvedHost(std::move(other.resolvedHost)), faults(other.faults), files(other.files),
      transaction(other.transaction), pending(other.pending), marks(other.marks), own(std::move(other.own)),
      deferred(other.deferred), kept(other.kept) {
    other.fd = -1;
    other.kept = false;
    other.transaction = nullptr;
}

RandomFile& RandomFile::operator=(RandomFile&& other) noexcept {
    if (this != &other) {
        if (fd >= 0 && !kept) ::close(fd);
        fd = other.fd;
        writable = other.writable;
        recordLength = other.recordLength;
        name = std::move(other.name);
        resolvedHost = std::move(other.resolvedHost);
        faults = other.faults;
        files = other.files;
        transaction = other.transaction;
        pending = other.pending;
        marks = other.marks;
        if (own && files != nullptr) ReleaseFolderLock(files->writes, own->folder);
        own = std::move(other.own);
        deferred = other.deferred;
        kept = other.kept;
        other.fd = -1;
        other.kept = false;
        other.transaction = nullptr;
    }
    return *this;
}

const std::string& RandomFileHost(const RandomFile& file) {
    static const std::string none;
    if (!file.resolvedHost.empty()) return file.resolvedHost;
    return file.name ? file.name->hostPath : none;
}

// Only reached without CloseRandomFile while a fatal error unwinds; that report already stands,
// and nothing of the open's own transaction was written.
RandomFile::~RandomFile() {
    if (fd >= 0 && !kept) ::close(fd);
    if (own && files != nullptr) ReleaseFolderLock(files->writes, own->folder);
}

namespace {

char UpperDrive(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The drive a name lies on, as the spelling takes it: its own letter, else the default drive.
char DriveOf(const DosFiles& files, std::string_view dosName) {
    if (dosName.size() >= 2 && dosName[1] == ':' && IsLetter(dosName[0])) return UpperDrive(dosName[0]);
    return files.defaultDrive == 0 ? 0 : UpperDrive(files.defaultDrive);
}

// The drive folder in use and the current directory: with the default drive, all a spelling
// depends on. The start folder never changes.
bool StillSpelledAs(const DosFiles& files, const RecordFileName& name) {
    if (name.defaultDrive != files.defaultDrive) return false;
    if (name.drive == 0) return true;
    if (!IsLetter(name.drive)) return false;
    const auto d = static_cast<std::size_t>(name.drive - 'A');
    const auto& folders = files.drives.folders[d];
    if (folders.empty()) return false;
    const std::size_t in = files.drives.inDrive[d] % folders.size();
    return in == name.inDrive && folders[in].native() == name.driveFolder && files.currentDir[d] == name.currentDir;
}

bool Names(const RecordFileName& name, std::string_view dataPath, std::string_view fileName) {
    std::string_view dos = name.dosName;
    return dos.size() == dataPath.size() + fileName.size() && dos.starts_with(dataPath) && dos.ends_with(fileName);
}

std::shared_ptr<const RecordFileName> NameOf(DosFiles& files, std::string_view dataPath, std::string_view fileName) {
    for (const auto& known : files.recordFileNames)
        if (known && Names(*known, dataPath, fileName) && StillSpelledAs(files, *known)) return known;
    auto made = std::make_shared<RecordFileName>();
    made->dosName.reserve(dataPath.size() + fileName.size());
    made->dosName.append(dataPath).append(fileName);
    if (SpellHostPath(files, made->dosName, made->hostPath)) {
        made->leafAt = made->hostPath.rfind('/') + 1;
    } else {
        made->hostPath.clear();
    }
    made->defaultDrive = files.defaultDrive;
    made->drive = DriveOf(files, made->dosName);
    if (IsLetter(made->drive)) {
        const auto d = static_cast<std::size_t>(made->drive - 'A');
        const auto& folders = files.drives.folders[d];
        if (!folders.empty()) {
            made->inDrive = files.drives.inDrive[d] % folders.size();
            made->driveFolder = folders[made->inDrive].native();
        }
        made->currentDir = files.currentDir[d];
    }
    auto& slot = files.recordFileNames[files.nextRecordFileName++ % files.recordFileNames.size()];
    slot = std::move(made);
    return slot;
}

}  // namespace

namespace {

std::uint64_t KeyWaitsOf(const DosFiles& files) { return files.keyWaits ? *files.keyWaits : 0; }

// After a wait for a key a kept file may no longer be the one its path names (the folder was
// replaced meanwhile): then all are let go, and opened again by their paths.
void CheckKeptFiles(DosFiles& files) {
    WriteState& writes = files.writes;
    if (writes.kept.empty() || writes.keptAtWait == KeyWaitsOf(files)) return;
    writes.keptAtWait = KeyWaitsOf(files);
    for (const KeptRecordFile& kept : writes.kept) {
        struct stat info {};
        if (QuietStat(kept.host.c_str(), info) != 0 || static_cast<unsigned long long>(info.st_dev) != kept.device ||
            static_cast<unsigned long long>(info.st_ino) != kept.inode) {
            CloseKeptRecordFiles(files);
            return;
        }
    }
}

const KeptRecordFile* KeptFileOf(const DosFiles& files, const RecordFileName& name) {
    for (const KeptRecordFile& kept : files.writes.kept)
        if (kept.dosName == name.dosName && kept.spelled == name.hostPath) return &kept;
    return nullptr;
}

const KeptRecordFile* KeptFileAt(const DosFiles& files, const std::string& host) {
    for (const KeptRecordFile& kept : files.writes.kept)
        if (kept.host == host) return &kept;
    return nullptr;
}

// Opens in the mode wanted, or in fallback where the file cannot be opened to write (a
// write-protected disk): a kept file opened for a game's writes is also the one its loads read.
bool OpenWanting(RandomFile& file, int folder, const char* path, int wanted, int fallback, bool& writable) {
    auto once = [&](int mode) {
        writable = (mode & O_ACCMODE) == O_RDWR;
        return folder >= 0 ? ::openat(folder, path, mode, 0666) : ::open(path, mode, 0666);
    };
    file.fd = once(wanted);
    if (file.fd < 0 && wanted != fallback && (errno == EACCES || errno == EROFS || errno == EPERM)) file.fd = once(fallback);
    return file.fd >= 0;
}

// The open file held by the scope from here to its end.
void Keep(DosFiles& files, RandomFile& file, bool writable) {
    struct stat info {};
    if (QuietFstat(file.fd, info) != 0) return;   // not kept: closed as any other
    KeptRecordFile kept;
    kept.dosName = file.name->dosName;
    kept.spelled = file.name->hostPath;
    kept.host = RandomFileHost(file);
    kept.fd = file.fd;
    kept.writable = writable;
    kept.device = static_cast<unsigned long long>(info.st_dev);
    kept.inode = static_cast<unsigned long long>(info.st_ino);
    files.writes.kept.push_back(std::move(kept));
    file.kept = true;
}

// A missing file is created unless the caller lists files it must not change (createMissing
// false: false then). The file is filled in place: it is made for every load and save.
bool OpenHost(DosFiles& files, std::string_view dataPath, std::string_view fileName, std::size_t recordLength,
              RecordAccess access, bool createMissing, RandomFile& file) {
    BeforeFileWork(files);
    // Inside a transaction the writes wait in it, and only its commit opens the file to write.
    Transaction* transaction = files.writes.open;
    const int mode = (access == RecordAccess::read || transaction != nullptr ? O_RDONLY : O_RDWR) | O_CLOEXEC;
    file.writable = access == RecordAccess::readWrite;
    file.recordLength = recordLength;
    file.name = NameOf(files, dataPath, fileName);
    file.faults = files.faults;
    file.files = &files;
    file.transaction = transaction;
    const RecordFileName& name = *file.name;
    const bool keeping = files.writes.keepDepth > 0;
    if (keeping) {
        CheckKeptFiles(files);
        if (const KeptRecordFile* kept = KeptFileOf(files, name)) {
            file.fd = kept->fd;
            file.kept = true;
            if (kept->host != name.hostPath) file.resolvedHost = kept->host;
            return true;
        }
    }
    const int wanted = keeping && files.writes.keepForWrites ? O_RDWR | O_CLOEXEC : mode;
    bool writable = false;
    auto opened = [&] {
        if (keeping) Keep(files, file, writable);
        return true;
    };
    if (FaultDue(files.faults, FileStep::open)) {
        int err = errno;
        DosPath path = ResolveDosPath(files, name.dosName);
        file.resolvedHost = path.host.string();
        FailOn(file, DosErrorForOpen(path, err), err, "cannot open");
    }
    // A file spelled as it is on disk, the usual case, opens in one call relative to the folder
    // held for it: the name's own spelling is what resolving it would find.
    if (!name.hostPath.empty()) {
        int folder = FolderHandleFor(files, std::string_view(name.hostPath).substr(0, name.leafAt));
        if (OpenWanting(file, folder, folder >= 0 ? name.hostPath.c_str() + name.leafAt : name.hostPath.c_str(), wanted,
                        mode, writable))
            return opened();
        // A file of another spelling is found by the full resolution below; any other failure
        // may mean the folder is gone or replaced, so it is found again next time.
        if (errno != ENOENT) DropFolderHandle(files);
    }
    DosPath path = ResolveDosPath(files, name.dosName);
    file.resolvedHost = path.host.string();
    if (path.dosError != 0) FailOn(file, path.dosError, 0, "cannot open");
    if (OpenWanting(file, -1, path.host.c_str(), wanted, mode, writable)) return opened();
    if (errno == ENOENT && !createMissing) return false;
    // Only a missing file is created.
    if (errno != ENOENT) {
        int err = errno;
        FailOn(file, DosErrorForOpen(path, err), err, "cannot open");
    }
    if (!OpenWanting(file, -1, path.host.c_str(), wanted | O_CREAT, mode | O_CREAT, writable)) {
        int err = errno;
        FailOn(file, DosErrorForOpen(path, err), err, "cannot open");
    }
    return opened();
}

// The open file's place in the transaction, or in what this program saw of it.
bool Open(DosFiles& files, std::string_view dataPath, std::string_view fileName, std::size_t recordLength,
          RecordAccess access, bool createMissing, RandomFile& file) {
    if (Transaction* txn = files.writes.open; txn != nullptr && access == RecordAccess::readWrite) {
        for (std::size_t k = 0; k < txn->recordFiles.size(); ++k) {
            const PendingRecordFile& known = txn->recordFiles[k];
            if (known.recordLength != recordLength || known.dosName.size() != dataPath.size() + fileName.size() ||
                !std::string_view(known.dosName).starts_with(dataPath) || !std::string_view(known.dosName).ends_with(fileName))
                continue;
            file.writable = true;
            file.recordLength = recordLength;
            file.name = NameOf(files, dataPath, fileName);
            file.resolvedHost = known.host;
            file.faults = files.faults;
            file.files = &files;
            file.transaction = txn;
            file.pending = k;
            file.deferred = true;
            if (files.writes.keepDepth > 0) {
                CheckKeptFiles(files);
                if (const KeptRecordFile* kept = KeptFileAt(files, known.host)) file.fd = kept->fd, file.kept = true;
            }
            return true;
        }
    }
    if (!OpenHost(files, dataPath, fileName, recordLength, access, createMissing, file)) return false;
    if (file.transaction == nullptr && access == RecordAccess::readWrite) {
        // Outside a transaction an open to write is one, held from here to its close.
        const std::string& host = RandomFileHost(file);
        auto own = std::make_unique<Transaction>();
        own->folder = host.substr(0, host.rfind('/') + 1);
        own->writer = WriterName(files);
        own->kept = &files.writes.kept;
        TransactionFailure failure;
        if (std::optional<std::string> busy = TakeFolderLock(files.writes, own->folder, files.faults, failure)) {
            if (busy->empty()) EndWithTransactionFailure(failure);
            FailOn(file, dosError::permissionDenied, 0, ("the data folder is being written by " + *busy).c_str());
        }
        file.own = std::move(own);
        file.transaction = file.own.get();
    }
    if (file.transaction != nullptr) {
        file.pending = PendingFileIndex(*file.transaction, RandomFileHost(file), file.name->dosName, recordLength);
    } else if (files.writes.marks) {
        file.marks = &files.writes.marks->records[RandomFileHost(file)];
    }
    return true;
}

}  // namespace

RandomFile OpenRandomFile(DosFiles& files, std::string_view dosName, std::size_t recordLength, RecordAccess access) {
    RandomFile file;
    Open(files, {}, dosName, recordLength, access, true, file);
    return file;
}

// Records are read and written with pread and pwrite on a plain descriptor: nothing is buffered,
// so every write reaches the file at once and a read sees it.
RandomFile OpenRandomFile(DosFiles& files, std::string_view dataPath, std::string_view fileName,
                          std::size_t recordLength, RecordAccess access) {
    RandomFile file;
    Open(files, dataPath, fileName, recordLength, access, true, file);
    return file;
}

std::optional<RandomFile> OpenRandomFileForReading(DosFiles& files, std::string_view dosName,
                                                   std::size_t recordLength) {
    std::optional<RandomFile> file{std::in_place};
    if (!Open(files, {}, dosName, recordLength, RecordAccess::read, false, *file)) file.reset();
    return file;
}

long RandomFileRecordCount(const RandomFile& file) {
    if (file.fd < 0 && !file.deferred) FailOn(file, dosError::badFileName, 0, "file is not open");
    struct stat status {};
    bool known = file.deferred ? QuietStat(RandomFileHost(file).c_str(), status) == 0 || errno == ENOENT
                               : QuietFstat(file.fd, status) == 0;
    if (!known) {
        int err = errno;
        FailOn(file, dosError::deviceIoError, err, "reading the file size");
    }
    if (file.recordLength == 0) return 0;
    long count = status.st_size <= 0 ? 0 : static_cast<long>(status.st_size / static_cast<off_t>(file.recordLength));
    if (file.transaction != nullptr) {
        const auto& writes = file.transaction->recordFiles[file.pending].writes;
        if (!writes.empty()) count = std::max(count, writes.rbegin()->first);
    }
    return count;
}

void ReadRecord(RandomFile& file, long recordNo, std::span<std::uint8_t> record) {
    off_t offset = RecordOffset(file, recordNo);
    const std::size_t length = std::min(record.size(), file.recordLength);
    if (file.transaction != nullptr) {
        PendingRecordFile& pending = file.transaction->recordFiles[file.pending];
        auto written = pending.writes.find(recordNo);
        if (written != pending.writes.end()) {
            std::copy_n(written->second.begin(), length, record.begin());
            std::fill(record.begin() + static_cast<std::ptrdiff_t>(length), record.end(), std::uint8_t{0});
            return;
        }
        // A record read before in the transaction is not read again: it is held (the lock keeps
        // it from changing, and an edit checks it against the disk at its commit).
        auto read = pending.before.find(recordNo);
        if (read != pending.before.end() && length == file.recordLength) {
            std::copy(read->second.begin(), read->second.end(), record.begin());
            std::fill(record.begin() + static_cast<std::ptrdiff_t>(length), record.end(), std::uint8_t{0});
            return;
        }
        if (file.deferred && file.fd < 0) {
            BeforeFileWork(*file.files);
            file.fd = ::open(RandomFileHost(file).c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
            if (file.fd < 0) {
                int err = errno;
                FailOn(file, dosError::pathFileAccessError, err, "cannot open");
            }
        }
    }
    if (!ReadAt(file, offset, record)) {
        int err = errno;
        FailOn(file, dosError::deviceIoError, err, ("reading record " + std::to_string(recordNo)).c_str());
    }
    if (length < file.recordLength) return;
    if (file.transaction != nullptr) {
        // The record as it was before the transaction: what its journal keeps if it is written.
        auto& before = file.transaction->recordFiles[file.pending].before;
        if (before.find(recordNo) == before.end()) before.emplace(recordNo, std::vector<std::uint8_t>(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(length)));
    } else if (file.marks != nullptr) {
        (*file.marks)[recordNo] = BytesHash(record.data(), length);
    }
}

void ReadRecords(RandomFile& file, long firstRecordNo, std::span<std::uint8_t> records) {
    std::size_t length = file.recordLength;
    long count = length == 0 ? 0 : static_cast<long>(records.size() / length);
    if (count == 0) return;
    auto oneByOne = [&] {
        for (long k = 0; k < count; ++k)
            ReadRecord(file, firstRecordNo + k, records.subspan(static_cast<std::size_t>(k) * length, length));
    };
    // A run with a bad record number, or a failed read, goes record by record, so that the
    // report names the record that fails, as separate reads would.
    if (file.fd < 0 || firstRecordNo < 1 || firstRecordNo > maxRecordNo - count + 1) return oneByOne();
    off_t offset = RecordOffset(file, firstRecordNo);
    if (!ReadAt(file, offset, records.first(static_cast<std::size_t>(count) * length))) return oneByOne();
    if (file.transaction == nullptr) return;
    // Inside a transaction the run is what ReadRecord would give of each record: its writes and
    // what it read before win, and the rest is held as read, so that the loads that follow (a
    // game's update after its check) read none of them again.
    PendingRecordFile& pending = file.transaction->recordFiles[file.pending];
    for (long k = 0; k < count; ++k) {
        const long recordNo = firstRecordNo + k;
        std::span<std::uint8_t> record = records.subspan(static_cast<std::size_t>(k) * length, length);
        if (auto written = pending.writes.find(recordNo); written != pending.writes.end()) {
            std::copy_n(written->second.begin(), length, record.begin());
        } else if (auto read = pending.before.find(recordNo); read != pending.before.end()) {
            std::copy_n(read->second.begin(), length, record.begin());
        } else {
            pending.before.emplace(recordNo, std::vector<std::uint8_t>(record.begin(), record.end()));
        }
    }
}

void WriteRecord(RandomFile& file, long recordNo, std::span<const std::uint8_t> record) {
    RecordOffset(file, recordNo);
    if (!file.writable) FailOn(file, dosError::badFileMode, 0, "file was opened to be read");
    PendingRecordFile& pending = file.transaction->recordFiles[file.pending];
    std::vector<std::uint8_t> bytes(file.recordLength, 0);
    if (record.size() < file.recordLength) ReadRecord(file, recordNo, bytes);
    std::copy_n(record.begin(), std::min(record.size(), file.recordLength), bytes.begin());
    pending.writes[recordNo] = std::move(bytes);
}

void CloseRandomFile(RandomFile& file) {
    if (file.fd < 0) return;
    int fd = file.fd;
    file.fd = -1;
    // Nothing was written through it: a write waits for its transaction's commit. A kept file
    // stays open for its scope.
    if (!file.kept) ::close(fd);
    file.kept = false;
    if (!file.own) return;
    std::unique_ptr<Transaction> own = std::move(file.own);
    file.transaction = nullptr;
    CommitResult result;
    TransactionFailure failure;
    bool ok = CommitPending(*own, file.files->writes.marks.get(), file.faults, result, failure);
    ReleaseFolderLock(file.files->writes, own->folder);
    if (!ok) EndWithTransactionFailure(failure);
    if (result.outcome == CommitOutcome::changedMeanwhile)
        FailOn(file, dosError::permissionDenied, 0, (result.detail + " was changed by another program since it was read; not written").c_str());
    if (file.files->writes.marks) MarkCommitted(*own, *file.files->writes.marks);
}


KeptRecordFiles::KeptRecordFiles(DosFiles& files, bool forWrites) : files(files) {
    WriteState& writes = files.writes;
    if (writes.keepDepth++ == 0) {
        writes.keepForWrites = forWrites;
        writes.keptAtWait = KeyWaitsOf(files);
    } else if (forWrites) {
        writes.keepForWrites = true;
    }
}

KeptRecordFiles::~KeptRecordFiles() {
    if (--files.writes.keepDepth == 0) CloseKeptRecordFiles(files);
}

void CloseKeptRecordFiles(DosFiles& files) {
    for (const KeptRecordFile& kept : files.writes.kept)
        if (kept.fd >= 0) ::close(kept.fd);
    files.writes.kept.clear();
}
