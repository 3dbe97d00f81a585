#pragma once
// The leaguedump command, apart from main() so that the tests run it in-process:
//   leaguedump [--csv DIR] [--sqlite FILE] [--league N --season K] DATAPATH
// DATAPATH is a DOS data path through the drive map ("C:\HXL3\HXLDATA1\", HXL_DRIVE_C and the
// other drive variables as for the organizer) or a host folder. Nothing is written into it, nor
// into its history. With --season the past season's folder is read in its place, as a data path.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "leaguedump/league_snapshot.h"

struct DumpArgs {
    bool help = false;
    bool version = false;
    std::string csvFolder;
    std::string sqliteFile;
    std::string dataPath;
    int league = 0;   // with season, the past season to dump; 0 for the live league
    int season = 0;
};

inline constexpr int dumpUsageStatus = 64;   // a command line that is not understood

std::optional<DumpArgs> ParseDumpArgs(const std::vector<std::string>& args, std::string& error);
std::string DumpUsage();
// Reads the data path and writes what was asked for; the exit status (0 done, 1 refused,
// dumpUsageStatus), with any message on err.
int RunLeagueDump(const std::vector<std::string>& args, const std::filesystem::path& startDir, std::ostream& out,
                  std::ostream& err);
