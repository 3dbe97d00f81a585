#pragma once
// The whole of a playgames run on given drives and streams, as main() runs it: the command line
// read, the run done, an early end turned into its message and exit status.
#include <ostream>
#include <string>
#include <vector>

#include "platform/dos_files.h"

int RunPlaygames(DosFiles& files, const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
