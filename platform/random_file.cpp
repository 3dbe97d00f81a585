#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/dos_files.h"
#include "platform/program_end.h"

namespace {

// The highest record number a BASIC random file takes.
constexpr long maxRecordNo = 16777215;

[[noreturn]] void FailOn(const RandomFile& file, int dosErrorNo, int hostError, const char* what) {
    std::string detail = what;
    if (hostError != 0) detail += std::string(": ") + std::strerror(hostError);
    FatalFileError(dosErrorNo, file.name ? file.name->dosName : std::string(),
                   file.resolvedHost.empty() && file.name ? file.name->hostPath : file.resolvedHost, detail);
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
// errno set, when the host read fails.
bool ReadAt(const RandomFile& file, off_t offset, std::span<std::uint8_t> bytes) {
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
    return true;
}

}  // namespace

RandomFile::RandomFile(RandomFile&& other) noexcept
    : fd(other.fd), writable(other.writable), recordLength(other.recordLength), name(std::move(other.name)),
      resolvedHost(std::move(other.resolvedHost)) {
    other.fd = -1;
}

RandomFile& RandomFile::operator=(RandomFile&& other) noexcept {
    if (this != &other) {
        if (fd >= 0) ::close(fd);
        fd = other.fd;
        writable = other.writable;
        recordLength = other.recordLength;
        name = std::move(other.name);
        resolvedHost = std::move(other.resolvedHost);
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
// false: nullopt then).
std::optional<RandomFile> Open(DosFiles& files, std::string_view dataPath, std::string_view fileName,
                               std::size_t recordLength, RecordAccess access, bool createMissing) {
    const int mode = (access == RecordAccess::read ? O_RDONLY : O_RDWR) | O_CLOEXEC;
    RandomFile file;
    file.writable = access == RecordAccess::readWrite;
    file.recordLength = recordLength;
    file.name = NameOf(files, dataPath, fileName);
    const RecordFileName& name = *file.name;
    // A file spelled as it is on disk, the usual case, opens in one call relative to the folder
    // held for it: the name's own spelling is what resolving it would find.
    if (!name.hostPath.empty()) {
        int folder = FolderHandleFor(files, std::string_view(name.hostPath).substr(0, name.leafAt));
        file.fd = folder >= 0 ? ::openat(folder, name.hostPath.c_str() + name.leafAt, mode)
                              : ::open(name.hostPath.c_str(), mode);
        if (file.fd >= 0) return file;
        // A file of another spelling is found by the full resolution below; any other failure
        // may mean the folder is gone or replaced, so it is found again next time.
        if (errno != ENOENT) DropFolderHandle(files);
    }
    DosPath path = ResolveDosPath(files, name.dosName);
    file.resolvedHost = path.host.string();
    if (path.dosError != 0) FailOn(file, path.dosError, 0, "cannot open");
    file.fd = ::open(path.host.c_str(), mode);
    if (file.fd >= 0) return file;
    if (errno == ENOENT && !createMissing) return std::nullopt;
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
    return file;
}

}  // namespace

RandomFile OpenRandomFile(DosFiles& files, std::string_view dosName, std::size_t recordLength, RecordAccess access) {
    return *Open(files, {}, dosName, recordLength, access, true);
}

// Records are read and written with pread and pwrite on a plain descriptor: nothing is buffered,
// so every write reaches the file at once and a read sees it.
RandomFile OpenRandomFile(DosFiles& files, std::string_view dataPath, std::string_view fileName,
                          std::size_t recordLength, RecordAccess access) {
    return *Open(files, dataPath, fileName, recordLength, access, true);
}

std::optional<RandomFile> OpenRandomFileForReading(DosFiles& files, std::string_view dosName,
                                                   std::size_t recordLength) {
    return Open(files, {}, dosName, recordLength, RecordAccess::read, false);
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
    if (!ReadAt(file, offset, record)) {
        int err = errno;
        FailOn(file, dosError::deviceIoError, err, ("reading record " + std::to_string(recordNo)).c_str());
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
    if (!ReadAt(file, offset, records.first(static_cast<std::size_t>(count) * length))) oneByOne();
}

void WriteRecord(RandomFile& file, long recordNo, std::span<const std::uint8_t> record) {
    off_t offset = RecordOffset(file, recordNo);
    if (!file.writable) FailOn(file, dosError::badFileMode, 0, "file was opened to be read");
    int fd = file.fd;
    std::size_t put = 0;
    while (put < record.size()) {
        ssize_t n = pwrite(fd, record.data() + put, record.size() - put, offset + static_cast<off_t>(put));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int err = n == 0 ? ENOSPC : errno;
            FailOn(file, DosErrorForWrite(err), err, ("writing record " + std::to_string(recordNo)).c_str());
        }
        put += static_cast<std::size_t>(n);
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
