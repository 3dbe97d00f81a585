#pragma once
// The command line of playgames: a command (auto, season, game, box, archive, new-season,
// seasons) with its options, in any order.
#include <string>
#include <vector>

#include "playgames/run_options.h"

// args are the words after the program name. False with problem set for a command line that
// asks for nothing sensible.
bool ParseCommandLine(const std::vector<std::string>& args, RunOptions& options, std::string& problem);
std::string UsageText();
