#pragma once
// The organizer's command line: it takes no arguments of its own, only --help and --version.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

inline constexpr int exitUsage = 64;   // a bad command line

// args are the words after the program name. Answers --help and --version, refuses anything
// else, and gives the exit status then; nullopt for an empty command line: start the program.
std::optional<int> AnswerCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
std::string OrganizerUsage();
