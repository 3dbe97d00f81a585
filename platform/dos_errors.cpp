#include "platform/dos_errors.h"

#include <cerrno>
#include <system_error>

#include "platform/program_end.h"

namespace fs = std::filesystem;

namespace {

// A missing name is a missing file only when the folder that should hold it is there; a diskette
// drive whose folder is missing is an empty drive.
int MissingEntryError(const DosPath& path) {
    std::error_code ec;
    if ((path.drive == 'A' || path.drive == 'B') && !fs::is_directory(path.driveFolder, ec)) return dosError::diskNotReady;
    if (fs::is_directory(path.host.parent_path(), ec)) return dosError::fileNotFound;
    return dosError::pathNotFound;
}

}  // namespace

int DosErrorForOpen(const DosPath& path, int hostError) {
    if (path.dosError != 0) return path.dosError;
    switch (hostError) {
        case ENOENT: return MissingEntryError(path);
        case ENOTDIR: return dosError::pathNotFound;
        case EACCES:
        case EPERM:
        case EROFS: return dosError::permissionDenied;
        case EMFILE:
        case ENFILE: return dosError::tooManyFiles;
        case ENAMETOOLONG: return dosError::badFileName64;
        case ENOSPC:
        case EDQUOT: return dosError::diskFull;
        case EIO: return dosError::deviceIoError;
        default: return dosError::pathFileAccessError;
    }
}

int DosErrorForWrite(int hostError) {
    switch (hostError) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return dosError::diskFull;
        case EROFS:
        case EACCES:
        case EPERM: return dosError::permissionDenied;
        default: return dosError::deviceIoError;
    }
}
