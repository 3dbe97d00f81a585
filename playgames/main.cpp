// playgames: plays the games of the organizer's leagues on a machine without the game module.
#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "playgames/playgames_run.h"

int main(int argc, char** argv) {
    // A file-size limit then fails the write like a full disk, which a transaction survives.
    std::signal(SIGXFSZ, SIG_IGN);
    DosFiles files = DosFilesFromEnvironment(std::filesystem::current_path());
    files.writes.program = "playgames";
    return RunPlaygames(files, std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
