#include "movein/install.h"

#include <string>
#include <system_error>
#include <vector>

#include "config/config_codec.h"
#include "import/game_archive.h"
#include "movein/dos_commands.h"
#include "platform/drive_map.h"
#include "platform/drive_report.h"
#include "platform/program_end.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* configFile = "CONFIG.HXL";
// The copy that "copy a:." brings from the first diskette.
constexpr const char* shippedConfigFile = "A:CONFIG.HXL";

// What the drive of a directory that could not be made or entered is, and what set it.
std::string OnDrive(const DosFiles& files, const DosPath& path) {
    return path.drive == 0 ? std::string() : "; " + DescribeDrive(files, path.drive);
}

// DOS MKDIR refuses an existing directory with "Path/File access error" and a missing parent
// with "Path not found".
void MakeDirectoryOrEnd(const DosFiles& files, const std::string& name) {
    if (MakeDosDirectory(files, name)) return;
    DosPath path = ResolveDosPath(files, name);
    int code = path.dosError;
    std::error_code ec;
    if (code == 0) code = fs::is_directory(path.host.parent_path(), ec) ? dosError::pathFileAccessError : dosError::pathNotFound;
    FatalFileError(code, name, path.host.string(), "cannot make the directory" + OnDrive(files, path));
}

void ChangeDirectoryOrEnd(DosFiles& files, const std::string& name) {
    if (ChangeDosDirectory(files, name)) return;
    DosPath path = ResolveDosPath(files, name);
    FatalFileError(path.dosError != 0 ? path.dosError : dosError::pathNotFound, name, path.host.string(),
                   "cannot change to the directory" + OnDrive(files, path));
}

}  // namespace

void PointConfigurationAtHardDisk(const DosFiles& files) {
    Configuration config = ReadConfigurationOrEnd(files, configFile);
    config.pathTable[1] = installedDataPath;
    config.programDrive = programDriveOtherThanA;
    WriteTextLinesOrEnd(files, configFile, ConfigurationLines(config));
}

void RecordInstalledDrives(const DosFiles& files) {
    std::vector<DriveMapEntry> entries;
    for (const char* installed : {programDirectory, installedDataPath}) {
        const char drive = installed[0];
        bool recorded = false;
        for (const DriveMapEntry& entry : entries) recorded = recorded || entry.drive == drive;
        const auto& folders = files.drives.folders[static_cast<std::size_t>(drive - 'A')];
        if (recorded || folders.empty()) continue;
        fs::path folder = fs::absolute(folders.front()).lexically_normal();
        if (folder.filename().empty()) folder = folder.parent_path();   // "/x/C/" as "/x/C"
        entries.push_back({drive, folder});
    }
    const fs::path file = ResolveDosPath(files, programDirectory).host / driveMapFileName;
    if (std::string problem = WriteDriveMap(file, entries); !problem.empty()) {
        std::vector<std::string> report{"movein: cannot write " + file.string() + ": " + problem};
        for (const DriveMapEntry& entry : entries) {
            report.push_back("movein: the rest is installed; start the programs with HXL_DRIVE_" +
                             std::string(1, entry.drive) + "=" + entry.folder.string());
        }
        EndProgram(exitFileError, report);
    }
}

void RunInstaller(DosFiles& files, InstallerIo& io) {
    ClearScreen(io);
    ShowAt(io, 1, "HXL 3.01  Hard Disk Install...5.25 version");
    ShowAt(io, 2, "After installing, you should:");
    ShowAt(io, 3, "  1.  Read the User's Manual");
    ShowAt(io, 4, "  2.  Read the README file on the distribution disk");
    ShowAt(io, 5, "  3.  Remember, when in SETUP, directory paths must end in '\\'");
    ShowAt(io, 7, "If an error occurs (e.g. Error 53):");
    ShowAt(io, 8, "  1.  Make sure the AUTO.NMS, AUTO.SKD and RECORDS.HXL are on/in disk/dir");
    ShowAt(io, 9, "  2.  If they are not, copy them from the ORG/RPTs distribution disk");
    ShowAt(io, 11, "Beginning install process...");
    // A configuration the organizer would refuse is refused here, before anything is made or
    // copied, so it never leaves half an install that a second run cannot finish.
    ReadConfigurationOrEnd(files, shippedConfigFile);
    ChangeDriveCommand(files, 'C', io);   // "c:"
    MakeDirectoryOrEnd(files, programDirectory);
    ChangeDirectoryOrEnd(files, programDirectory);

    // The first diskette is still in the drive: the installer was started from it.
    Show(io, "Make sure the Organization and Reports disk is still in drive a:");
    Pause(io);
    ClearScreen(io);
    CopyDriveCommand(files, 'A', io);       // "copy a:."
    DeleteCommand(files, "movein.exe", io);  // the installer's own copy, not the diskette's

    ClearScreen(io);
    Show(io, "Place Game disk is in drive a:");
    Pause(io);
    InsertNextDiskette(files, 'A');
    ClearScreen(io);
    CopyDriveCommand(files, 'A', io);

    MakeDirectoryOrEnd(files, dataDirectory);
    ChangeDirectoryOrEnd(files, dataDirectory);
    ClearScreen(io);
    Show(io, "Place Season data disk in drive a:");
    Pause(io);
    InsertNextDiskette(files, 'A');
    ClearScreen(io);
    CopyDriveCommand(files, 'A', io);
    // The season's game archive comes with its data, a folder of the diskette.
    DosPath archive = ResolveDosPath(files, "A:" + std::string(archiveFolderName));
    std::error_code noArchive;
    if (archive.dosError == 0 && fs::is_directory(archive.host, noArchive)) {
        MakeDirectoryOrEnd(files, std::string(archiveFolderName));
        CopyFolderCommand(files, 'A', archiveFolderName, io);
    }

    ChangeDirectoryOrEnd(files, programDirectory);
    PointConfigurationAtHardDisk(files);
    RecordInstalledDrives(files);
    ClearScreen(io);
    ShowAt(io, 1, "HXL 3.01 now ready for play.");
}
