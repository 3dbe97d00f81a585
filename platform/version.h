#pragma once

#include <string>


// The version of the project's build, the same for every program (set in the top CMakeLists).
const char* ProjectVersion();

// "NAME (HOOPLEX) 1.0.0", the first line of every program's --version.
std::string VersionLine(const std::string& programName);

