// leaguedump: a data path's leagues as CSV files and an SQLite database.
#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "leaguedump/dump_command.h"

int main(int argc, char** argv) {
    // Past a file-size limit a write then fails with EFBIG, which is reported and cleaned up
    // after like a full disk, instead of the signal killing the dump with its side files left.
    std::signal(SIGXFSZ, SIG_IGN);
    std::error_code failed;
    std::filesystem::path startDir = std::filesystem::current_path(failed);
    if (failed) {
        std::cerr << "leaguedump: cannot tell the current folder: " << failed.message() << "\n";
        return 1;
    }
    return RunLeagueDump(std::vector<std::string>(argv + 1, argv + argc), startDir, std::cout, std::cerr);
}
