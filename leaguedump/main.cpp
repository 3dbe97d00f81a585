// leaguedump: a data path's leagues as CSV files and an SQLite database.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "leaguedump/dump_command.h"

int main(int argc, char** argv) {
    std::error_code failed;
    std::filesystem::path startDir = std::filesystem::current_path(failed);
    if (failed) {
        std::cerr << "leaguedump: cannot tell the current folder: " << failed.message() << "\n";
        return 1;
    }
    return RunLeagueDump(std::vector<std::string>(argv + 1, argv + argc), startDir, std::cout, std::cerr);
}
