#pragma once
// The words every message about a drive or a data path uses, so that a user who reads one learns
// which host folder was tried and what sets it: the variable HXL_DRIVE_<X>, the drive map file,
// or neither.
#include <string>
#include <string_view>

#include "platform/dos_files.h"

// "drive C: is the host folder /x/C, set by HXL_DRIVE_C", "..., set by /p/.hooplex-drives;
// HXL_DRIVE_C overrides it", "..., since HXL_DRIVE_C is not set" (the default), or
// "drive D: has no host folder: HXL_DRIVE_D is set but empty".
std::string DescribeDrive(const DosFiles& files, char drive);
// What a DOS name was looked for as, in parentheses: "(drive C: is ...; looked for /x/C/HXL3)".
// A name on no drive (the start folder's) says only where it was looked for.
std::string DescribeDosPathLookup(const DosFiles& files, std::string_view dosName);
// Why fileName cannot be read from the data path: "no folder for the data path "C:\HXL3\" (...)"
// when the folder is not there, else "the data path "C:\HXL3\" holds no PARAM.HXL (...)".
std::string MissingDataFileReport(const DosFiles& files, std::string_view dataPath, std::string_view fileName);
