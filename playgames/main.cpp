// playgames: plays the games of the organizer's leagues on a machine without the game module.
// The runs are in the library; this reads the command line and turns an early end into its
// message and exit status.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/program_end.h"
#include "playgames/auto_run.h"
#include "playgames/command_line.h"
#include "playgames/game_data.h"
#include "playgames/season_run.h"
#include "playgames/single_game.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    RunOptions options;
    std::string problem;
    if (!ParseCommandLine(args, options, problem)) {
        std::cerr << "playgames: " << problem << "\n" << "Try 'playgames --help'.\n";
        return exitUsage;
    }
    try {
        DosFiles files = DosFilesFromEnvironment(std::filesystem::current_path());
        switch (options.mode) {
            case RunMode::help: std::cout << UsageText(); return 0;
            case RunMode::season: return RunSeason(files, options, std::cout, std::cerr);
            case RunMode::game: return RunSingleGame(files, options, std::cout, std::cerr);
            case RunMode::autoPlay: return RunAutoPlay(files, options, std::cout, std::cerr);
        }
    } catch (const ProgramEnd& end) {
        std::cout.flush();
        for (const std::string& line : end.report) std::cerr << line << '\n';
        return end.status;
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "playgames: " << e.what() << '\n';
        return exitFileError;
    }
    return 0;
}
