#pragma once
// playgames game VISITOR HOME: one game between two team records, its box score on standard
// output; applied or exported only when asked.
#include <ostream>

#include "platform/dos_files.h"
#include "playgames/run_options.h"

int RunSingleGame(DosFiles& files, const RunOptions& options, std::ostream& out, std::ostream& err);
