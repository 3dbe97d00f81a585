#pragma once
// What a run says of an export file it wrote: the DOS name the organizer's Import is given, the
// file on this machine, and the games that went into it.
#include <string>

#include "platform/dos_files.h"

// "3 games written to C:\HXL3\DATA\SEASN1.EXP (/home/ann/hxl/C/HXL3/DATA/SEASN1.EXP)"
std::string ExportNote(const DosFiles& files, const std::string& dosName, int games);
// The DOS name with the host file after it in brackets, when the name has one.
std::string ExportFileText(const DosFiles& files, const std::string& dosName);
