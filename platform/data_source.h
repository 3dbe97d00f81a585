#pragma once
// A data path as a tool that reads the league takes it on its command line: a DOS path through
// the drive map ("C:\HXL3\HXLDATA1\", with HXL_DRIVE_C and the other drive variables), or a host
// folder, read as the start folder while no drive has been chosen.
#include <filesystem>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"

struct DataSource {
    DosFiles files;
    std::string dataPath;   // each file is dataPath followed by its name
};

// A DOS path (a drive letter and ":") goes through the drive map from the start folder (the drive
// variables, then the drive map file there); anything else is a host folder. A DOS path that does not end in "\" or ":" gets the "\" it needs.
DataSource ResolveDataSource(const std::string& dataPath, const std::filesystem::path& startDir);
// The host folder of the data files, or nullopt when the drive map has none.
std::optional<std::filesystem::path> DataSourceFolder(const DataSource& source);

// A whole data file of the source, read-only. A file that is not there holds no records.
struct FileBytes {
    std::vector<std::uint8_t> bytes;
    bool found = false;
};
FileBytes ReadWholeFile(const DataSource& source, std::string_view name);
// Record r of a file; the bytes beyond its end read as zeros, as they do for the organizer.
std::vector<std::uint8_t> RecordOf(const FileBytes& file, long r, std::size_t size);
