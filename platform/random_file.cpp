#include <fcntl.h>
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

void SeekToRecord(RandomFile& file, long recordNo) {
    if (file.handle == nullptr) FailOn(file, dosError::badFileName, 0, "file is not open");
    if (recordNo < 1 || recordNo > maxRecordNo) {
        FailOn(file, dosError::badRecordNumber, 0, ("record " + std::to_string(recordNo)).c_str());
    }
    off_t offset = static_cast<off_t>(recordNo - 1) * static_cast<off_t>(file.recordLength);
    if (fseeko(file.handle, offset, SEEK_SET) != 0) {
        int err = errno;
        FailOn(file, dosError::deviceIoError, err, "seek failed");
    }
}

}  // namespace

RandomFile::RandomFile(RandomFile&& other) noexcept
    : handle(other.handle), recordLength(other.recordLength), dosName(std::move(other.dosName)),
      hostPath(std::move(other.hostPath)) {
    other.handle = nullptr;
}

RandomFile& RandomFile::operator=(RandomFile&& other) noexcept {
    if (this != &other) {
        if (handle != nullptr) std::fclose(handle);
        handle = other.handle;
        recordLength = other.recordLength;
        dosName = std::move(other.dosName);
        hostPath = std::move(other.hostPath);
        other.handle = nullptr;
    }
    return *this;
}

// Only reached without CloseRandomFile while a fatal error unwinds; that report already stands.
RandomFile::~RandomFile() {
    if (handle != nullptr) std::fclose(handle);
}

RandomFile OpenRandomFile(DosFiles& files, std::string_view dosName, std::size_t recordLength) {
    DosPath path = ResolveDosPath(files, dosName);
    RandomFile file;
    file.recordLength = recordLength;
    file.dosName = std::string(dosName);
    file.hostPath = path.host.string();
    if (path.dosError != 0) FailOn(file, path.dosError, 0, "cannot open");
    int fd = ::open(path.host.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        int err = errno;
        FailOn(file, DosErrorForOpen(path, err), err, "cannot open");
    }
    file.handle = fdopen(fd, "r+b");
    if (file.handle == nullptr) {
        int err = errno;
        ::close(fd);
        FailOn(file, DosErrorForOpen(path, err), err, "cannot open");
    }
    return file;
}

void ReadRecord(RandomFile& file, long recordNo, std::span<std::uint8_t> record) {
    SeekToRecord(file, recordNo);
    std::size_t got = std::fread(record.data(), 1, record.size(), file.handle);
    if (got < record.size() && std::ferror(file.handle)) {
        int err = errno;
        FailOn(file, dosError::deviceIoError, err, ("reading record " + std::to_string(recordNo)).c_str());
    }
    std::fill(record.begin() + static_cast<std::ptrdiff_t>(got), record.end(), std::uint8_t{0});
    std::clearerr(file.handle);
}

void WriteRecord(RandomFile& file, long recordNo, std::span<const std::uint8_t> record) {
    SeekToRecord(file, recordNo);
    // Flushed at once so that a full disk is reported by the write that meets it.
    errno = 0;
    if (std::fwrite(record.data(), 1, record.size(), file.handle) != record.size() || std::fflush(file.handle) != 0) {
        int err = errno;
        FailOn(file, DosErrorForWrite(err), err, ("writing record " + std::to_string(recordNo)).c_str());
    }
}

void CloseRandomFile(RandomFile& file) {
    if (file.handle == nullptr) return;
    std::FILE* handle = file.handle;
    file.handle = nullptr;
    if (std::fclose(handle) != 0) {
        int err = errno;
        FailOn(file, DosErrorForWrite(err), err, "closing");
    }
}
