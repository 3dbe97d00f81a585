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
    if (file.fd < 0) FailOn(file, dosError::badFileName, 0, "file is not open");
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

// The file's length; only asked for when a record reaches past it, which is rare.
long long FileLength(const RandomFile& file) {
    struct stat info {};
    if (fstat(file.fd, &info) != 0) {
        int err = errno;
        FailOn(file, dosError::deviceIoError, err, "reading the file's length");
    }
    return info.st_size;
}

// Writes all the bytes at offset; false, with errno set, when the host (or a planned fault) does
// not take them. A write that takes none and reports no error is a full disk.
bool WriteAt(int fd, FileFaults* faults, off_t offset, std::span<const std::uint8_t> bytes) {
    std::size_t limit = bytes.size();
    bool fails = FaultDue(faults, FileStep::write);
    int plannedError = errno;
    if (fails) limit = BytesBeforeFault(faults, bytes.size());
    std::size_t put = 0;
    while (put < limit) {
        ssize_t n = pwrite(fd, bytes.data() + put, limit - put, offset + static_cast<off_t>(put));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        put += static_cast<std::size_t>(n);
    }
    if (fails) errno = plannedError;
    return !fails;
}

// Writes back the part of a record that differs from old (now holds what the file has): a torn
// record is mended by rewriting only the bytes the torn write changed, which a file-size limit
// that stopped that write lets through again. True when nothing differs any more.
bool PutBackDifference(int fd, FileFaults* faults, off_t offset, std::span<const std::uint8_t> old,
                       std::span<const std::uint8_t> now) {
    auto first = std::mismatch(old.begin(), old.end(), now.begin()).first;
    if (first == old.end()) return true;
    std::size_t from = static_cast<std::size_t>(first - old.begin());
    std::size_t to = old.size();
    while (to > from && old[to - 1] == now[to - 1]) --to;
    return WriteAt(fd, faults, offset + static_cast<off_t>(from), old.subspan(from, to - from));
}

// Before the first write of a record through this open: its bytes as they are, and, for a
// record that reaches past the end, the file's length, so that a failed write can undo the
// open's work.
void KeepOldRecord(RandomFile& file, long recordNo, off_t offset) {
    if (std::find(file.writtenRecords.begin(), file.writtenRecords.end(), recordNo) != file.writtenRecords.end()) return;
    std::size_t at = file.oldBytes.size();
    file.oldBytes.resize(at + file.recordLength);
    std::size_t inFile = 0;
    if (!ReadAt(file, offset, std::span(file.oldBytes).subspan(at, file.recordLength), &inFile)) {
        int err = errno;
        FailOn(file, dosError::deviceIoError, err, ("reading record " + std::to_string(recordNo)).c_str());
    }
    // No earlier write of this open has grown the file (or the length would be known): what it
    // is now is what it was.
    if (inFile < file.recordLength && file.sizeAtOpen < 0) file.sizeAtOpen = FileLength(file);
    file.writtenRecords.push_back(recordNo);
}

bool InJournal(const RandomFile& file, long recordNo) {
    for (const RecordSnapshot& kept : *file.journal)
        if (kept.recordNo == recordNo && (kept.file == file.name || kept.file->dosName == file.name->dosName)) return true;
    return false;
}

// The record as it was before the change the journal covers: the bytes of its first read (or,
// for a record written unread, read now), with the file's length when it reached past the end.
void Journal(RandomFile& file, long recordNo, std::span<const std::uint8_t> bytes, std::size_t inFile) {
    if (file.journal == nullptr || InJournal(file, recordNo)) return;
    RecordSnapshot kept{file.name, file.recordLength, recordNo, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), -1};
    if (inFile < file.recordLength) kept.fileSize = FileLength(file);
    file.journal->push_back(std::move(kept));
}

void JournalBeforeWrite(RandomFile& file, long recordNo, off_t offset) {
    if (InJournal(file, recordNo)) return;
    std::vector<std::uint8_t> old(file.recordLength);
    std::size_t inFile = 0;
    if (!ReadAt(file, offset, old, &inFile)) {
        int err = errno;
        FailOn(file, dosError::deviceIoError, err, ("reading record " + std::to_string(recordNo)).c_str());
    }
    Journal(file, recordNo, old, inFile);
}

// Puts back, last first, every record this open has written and cuts the file back to the
// length it had; what the report says about it.
std::string PutBackWrites(RandomFile& file) {
    std::vector<long> lost;
    std::vector<std::uint8_t> now(file.recordLength);
    for (std::size_t k = file.writtenRecords.size(); k-- > 0;) {
        long recordNo = file.writtenRecords[k];
        off_t offset = static_cast<off_t>(recordNo - 1) * static_cast<off_t>(file.recordLength);
        std::span<const std::uint8_t> old = std::span(file.oldBytes).subspan(k * file.recordLength, file.recordLength);
        if (!ReadAt(file, offset, now) || !PutBackDifference(file.fd, file.faults, offset, old, now)) lost.push_back(recordNo);
    }
    if (file.sizeAtOpen >= 0 && ftruncate(file.fd, static_cast<off_t>(file.sizeAtOpen)) != 0 && lost.empty()) {
        return DosNameOf(file) + " holds its old records, but is longer than it was";
    }
    if (lost.empty()) return DosNameOf(file) + " is as it was before";
    std::string text = DosNameOf(file) + (lost.size() == 1 ? " record" : " records");
    for (std::size_t k = 0; k < lost.size(); ++k) text += (k == 0 ? " " : ", ") + std::to_string(lost[k]);
    return text + " could not be put back and may be damaged";
}

}  // namespace

RandomFile::RandomFile(RandomFile&& other) noexcept
    : fd(other.fd), writable(other.writable), journal(other.journal), recordLength(other.recordLength),
      name(std::move(other.name)),
      resolvedHost(std::move(other.resolvedHost)), faults(other.faults), writtenRecords(std::move(other.writtenRecords)),
      oldBytes(std::move(other.oldBytes)), sizeAtOpen(other.sizeAtOpen) {
    other.fd = -1;
}

RandomFile& RandomFile::operator=(RandomFile&& other) noexcept {
    if (this != &other) {
        if (fd >= 0) ::close(fd);
        fd = other.fd;
        writable = other.writable;
        journal = other.journal;
        recordLength = other.recordLength;
        name = std::move(other.name);
        resolvedHost = std::move(other.resolvedHost);
        faults = other.faults;
        writtenRecords = std::move(other.writtenRecords);
        oldBytes = std::move(other.oldBytes);
        sizeAtOpen = other.sizeAtOpen;
        other.fd = -1;
    }
    return *this;
}

// Only reached without CloseRandomFile while a fatal error unwinds; that report already stands.
RandomFile::~RandomFile() {
    if (fd >= 0) ::close(fd);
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

// A missing file is created unless the caller lists files it must not change (createMissing
// false: false then). The file is filled in place: it is made for every load and save.
bool Open(DosFiles& files, std::string_view dataPath, std::string_view fileName, std::size_t recordLength,
          RecordAccess access, bool createMissing, RandomFile& file) {
    const int mode = (access == RecordAccess::read ? O_RDONLY : O_RDWR) | O_CLOEXEC;
    file.writable = access == RecordAccess::readWrite;
    file.recordLength = recordLength;
    file.name = NameOf(files, dataPath, fileName);
    file.faults = files.faults;
    file.journal = files.recordJournal;
    const RecordFileName& name = *file.name;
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
        file.fd = folder >= 0 ? ::openat(folder, name.hostPath.c_str() + name.leafAt, mode)
                              : ::open(name.hostPath.c_str(), mode);
        if (file.fd >= 0) return true;
        // A file of another spelling is found by the full resolution below; any other failure
        // may mean the folder is gone or replaced, so it is found again next time.
        if (errno != ENOENT) DropFolderHandle(files);
    }
    DosPath path = ResolveDosPath(files, name.dosName);
    file.resolvedHost = path.host.string();
    if (path.dosError != 0) FailOn(file, path.dosError, 0, "cannot open");
    file.fd = ::open(path.host.c_str(), mode);
    if (file.fd >= 0) return true;
    if (errno == ENOENT && !createMissing) return false;
    // Only a missing file is created.
    if (errno != ENOENT) {
        int err = errno;
        FailOn(file, DosErrorForOpen(path, err), err, "cannot open");
    }
    file.fd = ::open(path.host.c_str(), mode | O_CREAT, 0666);
    if (file.fd < 0) {
        int err = errno;
        FailOn(file, DosErrorForOpen(path, err), err, "cannot open");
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
    if (file.fd < 0) FailOn(file, dosError::badFileName, 0, "file is not open");
    struct stat status {};
    if (::fstat(file.fd, &status) != 0) {
        int err = errno;
        FailOn(file, dosError::deviceIoError, err, "reading the file size");
    }
    if (file.recordLength == 0 || status.st_size <= 0) return 0;
    return static_cast<long>(status.st_size / static_cast<off_t>(file.recordLength));
}

void ReadRecord(RandomFile& file, long recordNo, std::span<std::uint8_t> record) {
    off_t offset = RecordOffset(file, recordNo);
    std::size_t inFile = 0;
    if (!ReadAt(file, offset, record, &inFile)) {
        int err = errno;
        FailOn(file, dosError::deviceIoError, err, ("reading record " + std::to_string(recordNo)).c_str());
    }
    if (file.journal != nullptr) Journal(file, recordNo, record.first(std::min(record.size(), file.recordLength)), inFile);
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
    // report names the record that fails, as separate reads would; so does a run read while a
    // journal keeps each record's first read.
    if (file.fd < 0 || file.journal != nullptr || firstRecordNo < 1 || firstRecordNo > maxRecordNo - count + 1)
        return oneByOne();
    off_t offset = RecordOffset(file, firstRecordNo);
    if (!ReadAt(file, offset, records.first(static_cast<std::size_t>(count) * length))) oneByOne();
}

void WriteRecord(RandomFile& file, long recordNo, std::span<const std::uint8_t> record) {
    off_t offset = RecordOffset(file, recordNo);
    if (!file.writable) FailOn(file, dosError::badFileMode, 0, "file was opened to be read");
    if (file.journal != nullptr) {
        JournalBeforeWrite(file, recordNo, offset);
    } else {
        KeepOldRecord(file, recordNo, offset);
    }
    if (!WriteAt(file.fd, file.faults, offset, record)) {
        int err = errno;
        std::string what = "writing record " + std::to_string(recordNo);
        std::string undone = file.journal != nullptr ? std::string() : PutBackWrites(file);
        FailOn(file, DosErrorForWrite(err), err, what.c_str(), undone);
    }
}

void CloseRandomFile(RandomFile& file) {
    if (file.fd < 0) return;
    int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0) {
        int err = errno;
        FailOn(file, DosErrorForWrite(err), err, "closing");
    }
}

bool RestoreRecord(DosFiles& files, const RecordSnapshot& snapshot, std::string& reason) {
    DosPath path = ResolveDosPath(files, snapshot.file->dosName);
    if (path.dosError != 0) {
        reason = DosErrorText(path.dosError);
        return false;
    }
    bool opens = !FaultDue(files.faults, FileStep::open);
    int fd = opens ? ::open(path.host.c_str(), O_RDWR | O_CLOEXEC) : -1;
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    RandomFile file;
    file.fd = fd;
    file.recordLength = snapshot.recordLength;
    off_t offset = static_cast<off_t>(snapshot.recordNo - 1) * static_cast<off_t>(snapshot.recordLength);
    std::vector<std::uint8_t> now(snapshot.recordLength);
    bool ok = ReadAt(file, offset, now);
    if (ok) ok = PutBackDifference(fd, files.faults, offset, snapshot.bytes, now);
    if (ok && snapshot.fileSize >= 0) ok = ftruncate(fd, static_cast<off_t>(snapshot.fileSize)) == 0;
    if (!ok) reason = std::strerror(errno);
    file.fd = -1;
    if (::close(fd) != 0 && ok) {
        reason = std::strerror(errno);
        ok = false;
    }
    return ok;
}
