#pragma once
// The hard-disk install: makes C:\HXL3 and C:\HXL3\HXLDATA1, copies the three distribution
// diskettes into them and points CONFIG.HXL at the new data directory.
#include "movein/installer_io.h"
#include "platform/dos_files.h"

inline constexpr const char* programDirectory = "C:\\HXL3";
inline constexpr const char* dataDirectory = "HXLDATA1";
inline constexpr const char* installedDataPath = "C:\\HXL3\\HXLDATA1\\";
inline constexpr int programDriveOtherThanA = 2;

// One pass from the first diskette in drive A:. At its end the host folder of the drive it
// installed to is recorded in the drive map file of the program directory (platform/drive_map.h). Every failure it does not leave to the copy and
// delete commands ends it through ProgramEnd; the steps already done stay done.
void RunInstaller(DosFiles& files, InstallerIo& io);

// Reads CONFIG.HXL from the current directory of the default drive with the organizer's own
// reader (so a file the organizer would refuse ends the install with the same report), sets path 1
// to the data directory and the program drive to "Other than A:", and writes it back.
void PointConfigurationAtHardDisk(const DosFiles& files);

// Writes the drive map file of the program directory: the host folder of each drive the
// programs and the data went to, absolute. A failure ends the install through ProgramEnd, with
// the variable that stands in for the file.
void RecordInstalledDrives(const DosFiles& files);
