// playgames: plays the games of the organizer's leagues on a machine without the game module.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "playgames/playgames_run.h"

int main(int argc, char** argv) {
    DosFiles files = DosFilesFromEnvironment(std::filesystem::current_path());
    return RunPlaygames(files, std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
