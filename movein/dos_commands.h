#pragma once
// The few command interpreter commands the installer hands over, done in-process with the same
// effect on files and the same kind of console report. Their failures are reported on the
// console and never end the program, as a command that fails inside COMMAND.COM does not.
#include <string_view>

#include "movein/installer_io.h"
#include "platform/dos_files.h"

// "c:": makes drive the default drive; an unusable drive is refused and the default stays.
void ChangeDriveCommand(DosFiles& files, char drive, InstallerIo& io);
// "copy a:.": every file of the current directory of the drive into the current directory of the
// default drive, under the same names, replacing files already there.
void CopyDriveCommand(const DosFiles& files, char drive, InstallerIo& io);
// "copy a:folder\. folder": the same for a folder of that directory, into the folder of that
// name in the current directory of the default drive, which must exist.
void CopyFolderCommand(const DosFiles& files, char drive, std::string_view folder, InstallerIo& io);
// "del name": removes the one file from the current directory of the default drive.
void DeleteCommand(const DosFiles& files, std::string_view name, InstallerIo& io);
