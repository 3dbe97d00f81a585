#pragma once
// playgames archive: whether each league's game archive reads whole to its end, and --repair,
// which cuts a damaged one back to its last whole game once the user agrees (or --yes). A
// damaged archive stops every game of its league from being applied until then.
#include <istream>
#include <ostream>

#include "platform/dos_files.h"
#include "playgames/run_options.h"

int RunArchive(DosFiles& files, const RunOptions& options, std::istream& in, std::ostream& out, std::ostream& err);
