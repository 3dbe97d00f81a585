#pragma once
// A data path as a tool that reads the league takes it on its command line: a DOS path through
// the drive map ("C:\HXL3\HXLDATA1\", with HXL_DRIVE_C and the other drive variables), or a host
// folder, read as the start folder while no drive has been chosen.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/dos_files.h"

struct DataSource {
    DosFiles files;
    std::string dataPath;   // each file is dataPath followed by its name
};

DataSource ResolveDataSource(const std::string& dataPath, const std::filesystem::path& startDir);
// The host folder of the data files, or nullopt when the drive map has none.
std::optional<std::filesystem::path> DataSourceFolder(const DataSource& source);
