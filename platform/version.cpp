/*
 * Joins a program's name to HXL_PROJECT_VERSION, which the build must define.
 */
#include "platform/version.h"


const char* ProjectVersion() { return HXL_PROJECT_VERSION; }

std::string VersionLine(const std::string& programName) {
    return programName + " (HOOPLEX) " + ProjectVersion();
}

