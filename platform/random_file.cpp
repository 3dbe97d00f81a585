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
    FatalFileError(dosErrorNo, file.dosName, file.hostPath, detail);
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
    : fd(other.fd), recordLength(other.recordLength), dosName(std::move(other.dosName)),
      hostPath(std::move(other.hostPath)) {
    other.fd = -1;
}

RandomFile& RandomFile::operator=(RandomFile&& other) noexcept {
    if (this != &other) {
        if (fd >= 0) ::close(fd);
        fd = other.fd;
        recordLength = other.recordLength;
        dosName = std::move(other.dosName);
        hostPath = std::move(other.hostPath);
        other.fd = -1;
    }
    return *this;
}

// Only reached without CloseRandomFile while a fatal error unwinds; that report already stands.
RandomFile::~RandomFile() {
    if (fd >= 0) ::close(fd);
}

// Records are read and written with pread and pwrite on a plain descriptor: nothing is buffered,
// so every write reaches the file at once and a read sees it.
RandomFile OpenRandomFile(DosFiles& files, std::string_view dosName, std::size_t recordLength) {
    RandomFile file;
    file.recordLength = recordLength;
    file.dosName = std::string(dosName);
    // A file spelled as it is on disk, the usual case, opens in one call: the name's own
    // spelling is what resolving it would find.
    if (SpellHostPath(files, dosName, file.hostPath)) {
        file.fd = ::open(file.hostPath.c_str(), O_RDWR | O_CLOEXEC);
        if (file.fd >= 0) return file;
    }
    DosPath path = ResolveDosPath(files, dosName);
    file.hostPath = path.host.string();
    if (path.dosError != 0) FailOn(file, path.dosError, 0, "cannot open");
    // Only a missing file is created.
    file.fd = ::open(path.host.c_str(), O_RDWR | O_CLOEXEC);
    if (file.fd >= 0) return file;
    if (errno != ENOENT) {
        int err = errno;
        FailOn(file, DosErrorForOpen(path, err), err, "cannot open");
    }
    file.fd = ::open(path.host.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (file.fd < 0) {
        int err = errno;
        FailOn(file, DosErrorForOpen(path, err), err, "cannot open");
    }
    return file;
}

std::optional<RandomFile> OpenRandomFileForReading(DosFiles& files, std::string_view dosName,
                                                   std::size_t recordLength) {
    RandomFile file;
    file.recordLength = recordLength;
    file.dosName = std::string(dosName);
    if (SpellHostPath(files, dosName, file.hostPath)) {
        file.fd = ::open(file.hostPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (file.fd >= 0) return file;
    }
    DosPath path = ResolveDosPath(files, dosName);
    file.hostPath = path.host.string();
    if (path.dosError != 0) FailOn(file, path.dosError, 0, "cannot open");
    file.fd = ::open(path.host.c_str(), O_RDONLY | O_CLOEXEC);
    if (file.fd >= 0) return file;
    if (errno == ENOENT) return std::nullopt;
    int err = errno;
    FailOn(file, DosErrorForOpen(path, err), err, "cannot open");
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
