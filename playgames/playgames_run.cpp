/*
 * Runs one playgames command from its argument list to its exit status. The arguments become a
 * RunOptions, its mode picks the function that does the work, and that function's status is
 * returned unchanged. Exceptions derived from std::exception, and ProgramEnd, end here as text on
 * err and a status.
 */
#include "playgames/playgames_run.h"

#include <exception>
#include <iostream>

#include "platform/program_end.h"
#include "platform/version.h"
#include "playgames/archive_box.h"
#include "playgames/archive_check.h"
#include "playgames/auto_run.h"
#include "playgames/command_line.h"
#include "playgames/game_data.h"
#include "playgames/new_season.h"
#include "playgames/season_run.h"
#include "playgames/seasons_list.h"
#include "playgames/single_game.h"

int RunPlaygames(DosFiles& files, const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                 std::ostream& err) {
    RunOptions options;
    std::string problem;
    // A bad command line ends before any mode runs, so files is not touched.
    if (!ParseCommandLine(args, options, problem)) {
        err << "playgames: " << problem << "\n" << "Try 'playgames --help'.\n";
        return exitUsage;
    }
    try {
        switch (options.mode) {
            case RunMode::help: out << UsageText(); return 0;
            case RunMode::version: out << VersionLine("playgames") << '\n'; return 0;
            case RunMode::season: return RunSeason(files, options, out, err);
            case RunMode::game: return RunSingleGame(files, options, out, err);
            case RunMode::autoPlay: return RunAutoPlay(files, options, out, err);
            case RunMode::box: return RunBox(files, options, out, err);
            case RunMode::archive: return RunArchive(files, options, in, out, err);
            case RunMode::newSeason: return RunNewSeason(files, options, out, err);
            case RunMode::seasons: return RunSeasonsList(files, options, out, err);
        }
    } catch (const ProgramEnd& end) {
        // Flushed first so that what the run already printed comes before the message when both
        // streams share a screen.
        out.flush();
        for (const std::string& line : end.report) err << line << '\n';
        return end.status;
    } catch (const std::exception& e) {
        out.flush();
        err << "playgames: " << e.what() << '\n';
        return exitFileError;
    }
    // Reached only if mode holds none of the values listed in the switch.
    return 0;
}

int RunPlaygames(DosFiles& files, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunPlaygames(files, args, std::cin, out, err);
}
