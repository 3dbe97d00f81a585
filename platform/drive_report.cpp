/*
 * Words the messages that tell a user which host folder or file a DOS name led to, and which
 * setting chose it. The description of a drive is built into that of a lookup, which in turn ends
 * the report of a missing data file.
 */
#include "platform/drive_report.h"

#include <system_error>

#include "platform/ascii_case.h"

namespace fs = std::filesystem;

namespace {

std::string VariableOf(char drive) { return std::string("HXL_DRIVE_") + drive; }

}  // namespace

std::string DescribeDrive(const DosFiles& files, char drive) {
    drive = UpperAscii(drive);
    if (drive < 'A' || drive > 'Z') return std::string("there is no drive ") + drive + ":";
    const std::size_t d = static_cast<std::size_t>(drive - 'A');
    const std::string name = std::string("drive ") + drive + ":";
    const std::string variable = VariableOf(drive);
    const auto& folders = files.drives.folders[d];
    // Returning here also keeps the remainders below from dividing by zero.
    if (folders.empty()) return name + " has no host folder: " + variable + " is set but empty";
    std::string text = name + " is the host folder " + folders[files.drives.inDrive[d] % folders.size()].string();
    if (folders.size() > 1) {
        // Counted from 1 for the reader: inDrive 1 with two folders reads "diskette 2 of 2".
        text += " (diskette " + std::to_string(files.drives.inDrive[d] % folders.size() + 1) + " of " +
                std::to_string(folders.size()) + ")";
    }
    switch (files.drives.origin[d]) {
        case DriveOrigin::variable:
            return text + ", set by " + variable;
        case DriveOrigin::driveMapFile:
            return text + ", set by " + files.drives.mapFile.string() + "; " + variable + " overrides it";
        case DriveOrigin::unset:
            break;
    }
    return text + ", since " + variable + " is not set";
}

std::string DescribeDosPathLookup(const DosFiles& files, std::string_view dosName) {
    // Spelling needs no look at the disk and gives the drive even when the name then fails. In
    // that case the text stops after the drive, as there is no host path to show.
    DosPath path = SpellDosPath(files, dosName);
    std::string text = "(";
    if (path.drive != 0) {
        text += DescribeDrive(files, path.drive);
        if (path.dosError != 0) return text + ")";
        text += "; ";
    }
    return text + "looked for " + ResolveDosPath(files, dosName).host.string() + ")";
}

std::string MissingDataFileReport(const DosFiles& files, std::string_view dataPath, std::string_view fileName) {
    DosPath folder = ResolveDosPath(files, dataPath);
    std::error_code ec;
    // With ec given, a folder that cannot be examined counts as missing instead of throwing.
    if (folder.dosError != 0 || !fs::is_directory(folder.host, ec)) {
        return "no folder for the data path \"" + std::string(dataPath) + "\" " + DescribeDosPathLookup(files, dataPath);
    }
    return "the data path \"" + std::string(dataPath) + "\" holds no " + std::string(fileName) + " " +
           DescribeDosPathLookup(files, std::string(dataPath) + std::string(fileName));
}
