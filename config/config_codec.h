#pragma once
// The program's own small text files as items: CONFIG.HXL (thirteen items in file order: the
// active path, five quoted paths and seven numbers), the first number of PARAM.HXL and the marker
// of INIT.HXL. Pure code on the items, shared by the organizer and the installer, so both accept
// and refuse exactly the same files with the same report.
#include <string>
#include <string_view>
#include <vector>

#include "config/configuration.h"
#include "platform/dos_files.h"

// Why a file's items were refused: the DOS error number a sequential read would have met (62 when
// the items run out, 13 for a text where a number belongs, 6 for a number beyond 16 bits, 52 for a
// number outside its range) and what is wrong, beginning with the file's name.
struct FileFault {
    int dosError = 0;
    std::string problem;
};

// The thirteen items in file order, one per line: numbers bare, the five paths in double quotes.
std::vector<std::string> ConfigurationLines(const Configuration& config);
// Numbers are rounded to integers (halves to even); each must lie in its range, since the active
// path and the colours index tables. Items after the thirteenth are ignored. On false, config is
// untouched.
bool ParseConfiguration(const std::vector<TextItem>& items, Configuration& config, FileFault& fault);
// Reads the file (the DOS name of a CONFIG.HXL) and parses it; a file that cannot be read or is
// refused ends the program with the standard error report.
Configuration ReadConfigurationOrEnd(const DosFiles& files, std::string_view dosName);

// The first item of PARAM.HXL, the size of the player pool (0 to 32767); further items are ignored.
bool ParsePlayerRecordCount(const std::vector<TextItem>& items, int& count, FileFault& fault);
std::vector<std::string> ParameterLines(int playerRecordCount);

// The one number of INIT.HXL: 0 while the first-run dialogue is due, anything else once it ran.
bool ParseInitState(const std::vector<TextItem>& items, int& initState, FileFault& fault);
std::vector<std::string> InitStateLines(int initState);

// Ends the program with the standard error report of a refused file.
[[noreturn]] void EndOnFileFault(const DosFiles& files, std::string_view dosName, const FileFault& fault);
