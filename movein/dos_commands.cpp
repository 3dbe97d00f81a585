/*
 * Carries out drive change, copy and delete on host files, resolving each DOS name to a host path
 * first. Outcomes go to the console as text, and nothing is returned, so a caller cannot tell a
 * failed command from a finished one. Copies and deletes go by the default drive, so the drive
 * change has to come before them.
 */
#include "movein/dos_commands.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Expects a capital letter, 'A' giving 0; a lower-case one would index far past the drives.
std::size_t DriveIndex(char drive) { return static_cast<std::size_t>(drive - 'A'); }

bool IsDisketteDrive(char drive) { return drive == 'A' || drive == 'B'; }

// COMMAND.COM right-aligns the count in nine columns.
std::string FilesCopiedLine(int count) {
    char line[40];
    std::snprintf(line, sizeof line, "%9d File(s) copied", count);
    return line;
}

bool SameHostFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // An error, such as a target that does not exist yet, counts as two different files, so the
    // copy goes ahead.
    return fs::equivalent(a, b, ec) && !ec;
}

}  // namespace

void ChangeDriveCommand(DosFiles& files, char drive, InstallerIo& io) {
    const auto& folders = files.drives.folders[DriveIndex(drive)];
    std::error_code ec;
    // The empty test must come first, since the remainder by a size of zero is undefined.
    if (folders.empty() || !fs::is_directory(folders[files.drives.inDrive[DriveIndex(drive)] % folders.size()], ec)) {
        Show(io, "Invalid drive");
        return;
    }
    files.defaultDrive = drive;
}

void CopyDriveCommand(const DosFiles& files, char drive, InstallerIo& io) { CopyFolderCommand(files, drive, "", io); }

void CopyFolderCommand(const DosFiles& files, char drive, std::string_view folder, InstallerIo& io) {
    // The target names no drive, so it lands on the default one. Folder "X" on drive A gives
    // target "X\" and source "A:X\"; an empty folder gives "" and "A:".
    const std::string target = folder.empty() ? std::string() : std::string(folder) + "\\";
    const std::string source = std::string(1, drive) + ":" + target;
    DosPath sourceFolder = ResolveDosPath(files, source + ".");
    std::error_code ec;
    if (sourceFolder.dosError != 0 || !fs::is_directory(sourceFolder.host, ec)) {
        // DOS would ask "Abort, Retry, Fail?"; nobody is there to answer, so the copy is abandoned.
        Show(io, IsDisketteDrive(drive) ? "Not ready reading drive " + std::string(1, drive) : "Invalid drive");
        return;
    }
    std::vector<std::string> names = ListFiles(files, source + ".");
    if (names.empty()) {
        Show(io, "File not found");
        Show(io, FilesCopiedLine(0));
        return;
    }
    int copied = 0;
    for (const std::string& name : names) {
        DosPath from = ResolveDosPath(files, source + name);
        DosPath to = ResolveDosPath(files, target + name);
        Show(io, source + name);
        if (to.dosError != 0) {
            Show(io, "File creation error");
            // The first failure ends the whole copy, but the count of files copied so far is still
            // printed.
            break;
        }
        if (SameHostFile(from.host, to.host)) {
            Show(io, "File cannot be copied onto itself");
            break;
        }
        std::error_code copyError;
        fs::copy_file(from.host, to.host, fs::copy_options::overwrite_existing, copyError);
        if (copyError) {
            // EFBIG belongs here because main ignores SIGXFSZ, so a file-size limit arrives as
            // this error.
            if (copyError.value() == ENOSPC || copyError.value() == EDQUOT || copyError.value() == EFBIG) {
                // A partial copy is worth nothing, and DOS removes it too.
                fs::remove(to.host, ec);
                Show(io, "Insufficient disk space");
            } else {
                Show(io, "File creation error");
            }
            break;
        }
        ++copied;
    }
    Show(io, FilesCopiedLine(copied));
}

void DeleteCommand(const DosFiles& files, std::string_view name, InstallerIo& io) {
    DosPath path = ResolveDosPath(files, name);
    std::error_code ec;
    // A directory of that name is also reported as not found.
    if (path.dosError != 0 || !fs::is_regular_file(path.host, ec)) {
        Show(io, "File not found");
        return;
    }
    if (!DeleteDosFile(files, name)) Show(io, "Access denied");
}
