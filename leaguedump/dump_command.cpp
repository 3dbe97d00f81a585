/*
 * Takes a dump from its command line to the written output. RunLeagueDump parses the arguments,
 * resolves the live folder and, when asked, a past season's folder, checks that no output is aimed
 * at either, takes the reading lock, and reads a snapshot and its season history. Both then go to
 * the CSV and SQLite writers. A step that fails ends the run with a message on err, and as the
 * outputs come last, a refusal while reading leaves none of them begun.
 */
#include "leaguedump/dump_command.h"

#include <cctype>
#include <ostream>
#include <system_error>

#include "data/league_tables.h"
#include "leaguedump/csv_output.h"
#include "leaguedump/dump_tables.h"
#include "leaguedump/past_seasons.h"
#include "leaguedump/sqlite_output.h"
#include "platform/drive_report.h"
#include "platform/transaction.h"
#include "platform/version.h"

namespace fs = std::filesystem;

namespace {

// How long a dump waits for a writer at work to finish its transaction.
constexpr int readingWaitMs = 3000;

// SEASON99 is the last folder name of a season that DOS allows.
constexpr int seasonNumberLimit = 99;

// The digits of a number, or -1.
int WholeNumber(const std::string& text) {
    // Four digits at most keep std::stoi inside the range of int, and the digit test refuses
    // signs, spaces and fractions. "007" gives 7, while "+7" and "12345" give -1.
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(text);
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code failed;
    // weakly_canonical resolves links and ".." parts and accepts a path whose end does not exist
    // yet, so an output folder still to be made can be compared with the data folder.
    return fs::weakly_canonical(a, failed) == fs::weakly_canonical(b, failed) && !failed;
}

}  // namespace

std::string DumpUsage() {
    return "Usage: leaguedump [--csv DIR] [--sqlite FILE] [--league N --season K] DATAPATH\n"
           "Reads the league files of a data path, and writes nothing there:\n"
           "  --csv DIR      one CSV file per table into DIR (made when missing): leagues,\n"
           "                 divisions, teams, players, rosters, freeAgents, standings,\n"
           "                 recordBook, games and gameLines from the game archives, and\n"
           "                 seasons and careerTotals from the past seasons (RFC 4180, a\n"
           "                 header row, UTF-8)\n"
           "  --sqlite FILE  the same tables in one SQLite database, with keys and the views\n"
           "                 standingsView, playerAverages, teamAverages and playerGameLog (FILE\n"
           "                 is replaced, a symbolic link followed, a device or a FIFO written to)\n"
           "  --league N --season K\n"
           "                 past season K of league N (HISTORY\\LEAGUEn\\SEASONk\\ in the data\n"
           "                 path) instead of the live league: every table as that season left it\n"
           "  --help         this text\n"
           "  --version      the program's version\n"
           "DATAPATH is a DOS path through the drive map, as the organizer's setup names it\n"
           "(\"C:\\HXL3\\HXLDATA1\\\", with HXL_DRIVE_C and the other drive variables), or a host\n"
           "folder. A damaged file is refused with its name and record, and nothing is written;\n"
           "a damaged game archive gives the games before the break, and a warning; a damaged\n"
           "past season is left out of seasons and careerTotals, with a warning.\n"
           "Exit status: 0 written, 1 refused, 64 a command line that is not understood.\n";
}

// The loop takes options and data path in any order, so what must go together is tested after it.
// A repeated option keeps its last value, but a second data path is an error. Whenever nullopt is
// returned, error holds the reason.
std::optional<DumpArgs> ParseDumpArgs(const std::vector<std::string>& args, std::string& error) {
    DumpArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the argument after the option and moves i past it, so that the loop does not read
        // the value as an option or a data path. An empty value counts as missing.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            parsed.help = true;
        } else if (arg == "--version") {
            parsed.version = true;
        } else if (arg == "--csv") {
            if (!value(parsed.csvFolder)) return std::nullopt;
        } else if (arg == "--sqlite") {
            if (!value(parsed.sqliteFile)) return std::nullopt;
        } else if (arg == "--league" || arg == "--season") {
            std::string text;
            if (!value(text)) return std::nullopt;
            int& number = arg == "--league" ? parsed.league : parsed.season;
            const int highest = arg == "--league" ? maxLeagues : seasonNumberLimit;
            number = WholeNumber(text);
            // The -1 of WholeNumber is caught here together with 0 and numbers that are too high.
            // As 0 cannot be given, it stays free to mean "not given" in the checks after the
            // loop.
            if (number < 1 || number > highest) {
                error = arg + " takes a number from 1 to " + std::to_string(highest) + ", not \"" + text + "\"";
                return std::nullopt;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is too short for this branch and is taken as the data path.
            error = "unknown option \"" + arg + "\"";
            return std::nullopt;
        } else if (parsed.dataPath.empty()) {
            parsed.dataPath = arg;
        } else {
            error = "more than one data path (\"" + parsed.dataPath + "\", \"" + arg + "\")";
            return std::nullopt;
        }
    }
    // Help and version need neither a data path nor an output, so they leave before those checks.
    // An option that is not understood has already been refused in the loop, even beside --help.
    if (parsed.help || parsed.version) return parsed;
    if (parsed.dataPath.empty()) {
        error = "no data path";
        return std::nullopt;
    }
    // A season number means nothing without its league: each league counts its own seasons.
    if ((parsed.league == 0) != (parsed.season == 0)) {
        error = parsed.season != 0 ? "--season needs --league N, the league whose season it is"
                                   : "--league goes with --season K, the past season to dump";
        return std::nullopt;
    }
    if (parsed.csvFolder.empty() && parsed.sqliteFile.empty()) {
        error = "nothing to write: give --csv DIR, --sqlite FILE or both";
        return std::nullopt;
    }
    return parsed;
}

int RunLeagueDump(const std::vector<std::string>& args, const fs::path& startDir, std::ostream& out, std::ostream& err) {
    std::string error;
    std::optional<DumpArgs> parsed = ParseDumpArgs(args, error);
    if (!parsed) {
        err << "leaguedump: " << error << "\n" << DumpUsage();
        return dumpUsageStatus;
    }
    // Help is looked at first, so it wins when --version is given too.
    if (parsed->help) {
        out << DumpUsage();
        return 0;
    }
    if (parsed->version) {
        out << VersionLine("leaguedump") << "\n";
        return 0;
    }
    // Gives back the exit status, so a caller can print the message and leave in one return
    // statement.
    auto refuse = [&](const std::string& message) {
        err << "leaguedump: " << message << "\n";
        return 1;
    };
    // The live source is resolved for a past season too: the history is found through it, and the
    // lock below is taken on its folder.
    const DumpSource live = ResolveDataSource(parsed->dataPath, startDir);
    std::optional<fs::path> dataFolder = DumpSourceFolder(live);
    std::error_code failed;
    // With an error_code is_directory does not throw, so a path that cannot be examined is refused
    // like one that is not there.
    if (!dataFolder || !fs::is_directory(*dataFolder, failed))
        return refuse("no folder for the data path \"" + parsed->dataPath + "\" " +
                      DescribeDosPathLookup(live.files, live.dataPath));
    const bool past = parsed->season != 0;
    // A past season is read in the live league's place, as a data path of its own.
    const DumpSource folder = past ? PastSeasonSource(live, parsed->league, parsed->season) : live;
    std::optional<fs::path> readFolder = past ? DumpSourceFolder(folder) : dataFolder;
    if (!readFolder || !fs::is_directory(*readFolder, failed))
        return refuse("no season " + std::to_string(parsed->season) + " of league " + std::to_string(parsed->league) +
                      " in the history: " + PastSeasonShown(live, parsed->league, parsed->season) + " is not there");
    // The / of fs::path drops startDir when the argument is absolute: from /work, "out" becomes
    // /work/out, but "/tmp/out" stays as it is. An empty path means that this output was not asked
    // for.
    fs::path csvFolder = parsed->csvFolder.empty() ? fs::path() : startDir / parsed->csvFolder;
    fs::path sqliteFile = parsed->sqliteFile.empty() ? fs::path() : startDir / parsed->sqliteFile;
    // For a live dump the two folders are the same; for a past season neither may be the target.
    // The test stands before the writers, as WriteCsvFiles would make its folder at once.
    for (const fs::path& read : {*dataFolder, *readFolder}) {
        if (!csvFolder.empty() && SameFolder(csvFolder, read))
            return refuse("the CSV folder is the data folder; leaguedump writes nothing there");
        if (!sqliteFile.empty() && SameFolder(sqliteFile.parent_path(), read))
            return refuse("the SQLite file is in the data folder; leaguedump writes nothing there");
    }

    // A league another program is writing, or one a program left half written, is not dumped;
    // the history is written under the live league's lock too.
    ReadingLock reading;
    // Adds the closing slash only when it is missing, so the lock gets the same text for "/data"
    // and "/data/".
    std::string host = dataFolder->string();
    if (host.empty() || host.back() != '/') host += '/';
    // reading is a local of the whole function, so it lives on through the snapshot, the history
    // and both outputs.
    if (std::optional<std::string> busy = LockForReading(host, readingWaitMs, reading))
        return refuse("\"" + parsed->dataPath + "\": " + *busy);
    if (past) {
        // Looks for a missing file before the snapshot is read, so that the message can name the
        // file within the season's folder.
        if (std::string missing = MissingSeasonFile(folder); !missing.empty())
            return refuse(PastSeasonShown(live, parsed->league, parsed->season) + missing + ": not found");
    }
    SnapshotResult read = ReadLeagueSnapshot(folder);
    if (!read.snapshot)
        return refuse(past ? PastSeasonShown(live, parsed->league, parsed->season) + read.error : read.error);
    // An archive only grows, so what stands before a break is whole: it is dumped, not refused.
    for (const std::string& warning : read.snapshot->warnings) err << "leaguedump: " << warning << "\n";
    SeasonHistory history = past ? PastSeasonHistory(live, parsed->league, parsed->season, *read.snapshot)
                                 : ReadSeasonHistory(live, *read.snapshot);
    for (const std::string& warning : history.warnings) err << "leaguedump: " << warning << "\n";
    // Each output makes the tables anew as it writes them, so neither holds more than a row.
    if (!csvFolder.empty()) {
        // CSV goes first when both outputs are asked for; if it fails, the database is not begun.
        std::string written = WriteCsvFiles(*read.snapshot, history.seasons, csvFolder);
        if (!written.empty()) return refuse(written);
    }
    if (!sqliteFile.empty()) {
        // A failure here still gives status 1, though CSV files written just before remain in
        // their folder.
        std::string written = WriteSqliteDatabase(*read.snapshot, history.seasons, sqliteFile);
        if (!written.empty()) return refuse(written);
    }
    return 0;
}
