#pragma once
// The tables as CSV files, RFC 4180: a header row, CR LF after every row, a field quoted when
// it holds a comma, a double quote or a line break (its quotes doubled), UTF-8 text, an empty
// field for a figure that was not recorded.
#include <filesystem>
#include <string>
#include <vector>

#include "leaguedump/dump_tables.h"

std::string CsvField(const std::string& text);
// One file per table, TABLE.csv, each put in place as platform/output_file.h puts output; the folder is
// made when it is missing. Each file is written as its rows are made, through a buffer.
// Empty on success, else why it failed.
std::string WriteCsvFiles(const LeagueSnapshot& snapshot, const std::vector<DumpSeason>& seasons,
                          const std::filesystem::path& folder);
