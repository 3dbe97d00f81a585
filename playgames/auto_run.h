#pragma once
// playgames auto: the games of AUTO.SKD and AUTO.NMS, in order, each as its entry says (statistics
// applied, exported, both or neither; a box score printed or not), with the players it lists
// kept out. Each played game leaves the schedule at once, so a run that stops between two games
// leaves exactly the games not yet played.
#include <ostream>

#include "platform/dos_files.h"
#include "playgames/run_options.h"

int RunAutoPlay(DosFiles& files, const RunOptions& options, std::ostream& out, std::ostream& err);
