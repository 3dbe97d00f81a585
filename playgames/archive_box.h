#pragma once
// playgames box: games of a league's archive shown again, from the figures the archive keeps:
// one game's box score, a day's or a date's results and box scores, or a team's game log.
// Reads only; nothing is written into the data folder.
#include <ostream>

#include "platform/dos_files.h"
#include "playgames/run_options.h"

int RunBox(DosFiles& files, const RunOptions& options, std::ostream& out, std::ostream& err);
