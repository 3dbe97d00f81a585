// Writes the demo season of the season data diskette into a folder:
//   make_demo_season <folder>          the whole season data diskette
//   make_demo_season --empty <folder>  only RECORDS.HXL, AUTO.SKD and AUTO.NMS in their empty state
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "tools/demo_season.h"

int main(int argc, char** argv) {
    const bool emptyOnly = argc == 3 && std::string(argv[1]) == "--empty";
    if (argc != 2 && !emptyOnly) {
        std::cerr << "usage: make_demo_season [--empty] <folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[argc - 1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::cerr << "make_demo_season: cannot create " << folder.string() << ": " << ec.message() << "\n";
        return 1;
    }
    const bool written = emptyOnly ? WriteEmptyGameModuleFiles(folder) : WriteDemoSeason(BuildDemoSeason(), folder);
    if (!written) {
        std::cerr << "make_demo_season: cannot write the files in " << folder.string() << "\n";
        return 1;
    }
    return 0;
}
