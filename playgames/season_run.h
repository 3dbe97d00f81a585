#pragma once
// playgames season: a balanced schedule for one league, played day by day into one export file
// or straight into the team and player files, continued by later runs from where one stopped.
#include <ostream>

#include "platform/dos_files.h"
#include "playgames/run_options.h"

int RunSeason(DosFiles& files, const RunOptions& options, std::ostream& out, std::ostream& err);
