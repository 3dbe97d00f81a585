#pragma once
// The whole of a playgames run on given drives and streams, as main() runs it: the command line
// read, the run done, an early end turned into its message and exit status.
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/dos_files.h"

// in is where a question's answer is read (archive --repair); the first form reads std::cin.
int RunPlaygames(DosFiles& files, const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                 std::ostream& err);
int RunPlaygames(DosFiles& files, const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
