#pragma once
// The leaguesite command, apart from main() so that the tests run it in-process:
//   leaguesite [--out DIR] DATAPATH
// DATAPATH is a DOS data path through the drive map or a host folder, as for leaguedump; nothing
// is written there. The site is written whole into a side folder beside DIR and then swapped in,
// so a reader sees the old site or the new one, never half of one.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

inline constexpr int siteUsageStatus = 64;   // a command line that is not understood

std::string SiteUsage();
std::string SiteVersion();
int RunLeagueSite(const std::vector<std::string>& args, const std::filesystem::path& startDir, std::ostream& out,
                  std::ostream& err);
