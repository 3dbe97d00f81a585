#pragma once
// A DOS name resolved to the host, and the DOS error numbers of failed host opens and writes.
// Apart from the file services themselves, so that the transaction layer those services are
// built on can report in the same numbers.
#include <filesystem>
#include <string>

// The resolution of a DOS name with what an error report needs: the DOS error number when the
// name cannot be resolved at all (0 when it can), its drive (0 for the start folder) and the
// drive's folder.
struct DosPath {
    std::filesystem::path host;
    int dosError = 0;
    char drive = 0;                     // 'A'..'Z', or 0 for the start folder
    std::filesystem::path driveFolder;
    std::string dosPath;                // from the drive's root, "." and ".." done, e.g. "\HXL3"
};

// The DOS error number of a failed host open (errno hostError) of a resolved name: 53 for a
// missing file in an existing folder, 76 for a missing folder (71 on a diskette drive whose folder
// is missing), 70 for permission, 67 for too many open files, 75 for the rest.
int DosErrorForOpen(const DosPath& path, int hostError);
// 61 "Disk full" for a full disk, a quota or a file-size limit, 70 "Permission denied" for a
// read-only disk or file, 57 "Device I/O error" for any other failed write.
int DosErrorForWrite(int hostError);
