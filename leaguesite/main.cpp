// leaguesite: a data path's leagues as a static web site.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "leaguesite/site_command.h"

// Passes the arguments after the program name, the current folder and the standard streams to
// RunLeagueSite, whose result is the exit status; an unreadable current folder ends with 1.
int main(int argc, char** argv) {
    std::error_code failed;
    std::filesystem::path startDir = std::filesystem::current_path(failed);
    if (failed) {
        std::cerr << "leaguesite: cannot tell the current folder: " << failed.message() << "\n";
        return 1;
    }
    return RunLeagueSite(std::vector<std::string>(argv + 1, argv + argc), startDir, std::cout, std::cerr);
}
