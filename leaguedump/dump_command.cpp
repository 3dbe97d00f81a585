#include "leaguedump/dump_command.h"

#include <cctype>
#include <ostream>
#include <system_error>

#include "leaguedump/csv_output.h"
#include "leaguedump/dump_tables.h"
#include "leaguedump/sqlite_output.h"
#include "platform/transaction.h"

namespace fs = std::filesystem;

namespace {

bool IsDosPath(const std::string& path) {
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

// How long a dump waits for a writer at work to finish its transaction.
constexpr int readingWaitMs = 3000;

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code failed;
    return fs::weakly_canonical(a, failed) == fs::weakly_canonical(b, failed) && !failed;
}

}  // namespace

std::string DumpUsage() {
    return "Usage: leaguedump [--csv DIR] [--sqlite FILE] DATAPATH\n"
           "Reads the league files of a data path, and writes nothing there:\n"
           "  --csv DIR      one CSV file per table into DIR (made when missing): leagues,\n"
           "                 divisions, teams, players, rosters, freeAgents, standings,\n"
           "                 recordBook, and games and gameLines from the game archives\n"
           "                 (RFC 4180, a header row, UTF-8)\n"
           "  --sqlite FILE  the same tables in one SQLite database, with keys and the views\n"
           "                 standingsView, playerAverages, teamAverages and playerGameLog (FILE\n"
           "                 is replaced, a symbolic link followed, a device or a FIFO written to)\n"
           "  --help         this text\n"
           "DATAPATH is a DOS path through the drive map, as the organizer's setup names it\n"
           "(\"C:\\HXL3\\HXLDATA1\\\", with HXL_DRIVE_C and the other drive variables), or a host\n"
           "folder. A damaged file is refused with its name and record, and nothing is written;\n"
           "a damaged game archive gives the games before the break, and a warning.\n";
}

std::optional<DumpArgs> ParseDumpArgs(const std::vector<std::string>& args, std::string& error) {
    DumpArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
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
        } else if (arg == "--csv") {
            if (!value(parsed.csvFolder)) return std::nullopt;
        } else if (arg == "--sqlite") {
            if (!value(parsed.sqliteFile)) return std::nullopt;
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option \"" + arg + "\"";
            return std::nullopt;
        } else if (parsed.dataPath.empty()) {
            parsed.dataPath = arg;
        } else {
            error = "more than one data path (\"" + parsed.dataPath + "\", \"" + arg + "\")";
            return std::nullopt;
        }
    }
    if (parsed.help) return parsed;
    if (parsed.dataPath.empty()) {
        error = "no data path";
        return std::nullopt;
    }
    if (parsed.csvFolder.empty() && parsed.sqliteFile.empty()) {
        error = "nothing to write: give --csv DIR, --sqlite FILE or both";
        return std::nullopt;
    }
    return parsed;
}

DumpSource ResolveDataPath(const std::string& dataPath, const fs::path& startDir) {
    if (IsDosPath(dataPath)) {
        DumpSource folder{DosFilesFromEnvironment(startDir), dataPath};
        char last = dataPath.back();
        if (last != '\\' && last != ':') folder.dataPath += '\\';
        return folder;
    }
    fs::path host = fs::path(dataPath).is_absolute() ? fs::path(dataPath) : startDir / dataPath;
    // Names without a drive letter are in the start folder while no drive has been chosen.
    return DumpSource{DosFilesFromEnvironment(host), ""};
}

int RunLeagueDump(const std::vector<std::string>& args, const fs::path& startDir, std::ostream& out, std::ostream& err) {
    std::string error;
    std::optional<DumpArgs> parsed = ParseDumpArgs(args, error);
    if (!parsed) {
        err << "leaguedump: " << error << "\n" << DumpUsage();
        return 2;
    }
    if (parsed->help) {
        out << DumpUsage();
        return 0;
    }
    auto refuse = [&](const std::string& message) {
        err << "leaguedump: " << message << "\n";
        return 1;
    };
    DumpSource folder = ResolveDataPath(parsed->dataPath, startDir);
    std::optional<fs::path> dataFolder = DumpSourceFolder(folder);
    std::error_code failed;
    if (!dataFolder || !fs::is_directory(*dataFolder, failed))
        return refuse("no folder for the data path \"" + parsed->dataPath + "\"");
    fs::path csvFolder = parsed->csvFolder.empty() ? fs::path() : startDir / parsed->csvFolder;
    fs::path sqliteFile = parsed->sqliteFile.empty() ? fs::path() : startDir / parsed->sqliteFile;
    if (!csvFolder.empty() && SameFolder(csvFolder, *dataFolder))
        return refuse("the CSV folder is the data folder; leaguedump writes nothing there");
    if (!sqliteFile.empty() && SameFolder(sqliteFile.parent_path(), *dataFolder))
        return refuse("the SQLite file is in the data folder; leaguedump writes nothing there");

    // A league another program is writing, or one a program left half written, is not dumped.
    ReadingLock reading;
    std::string host = dataFolder->string();
    if (host.empty() || host.back() != '/') host += '/';
    if (std::optional<std::string> busy = LockForReading(host, readingWaitMs, reading))
        return refuse("\"" + parsed->dataPath + "\": " + *busy);
    SnapshotResult read = ReadLeagueSnapshot(folder);
    if (!read.snapshot) return refuse(read.error);
    // An archive only grows, so what stands before a break is whole: it is dumped, not refused.
    for (const std::string& warning : read.snapshot->warnings) err << "leaguedump: " << warning << "\n";
    std::vector<DumpTable> tables = BuildDumpTables(*read.snapshot);
    if (!csvFolder.empty()) {
        std::string written = WriteCsvFiles(tables, csvFolder);
        if (!written.empty()) return refuse(written);
    }
    if (!sqliteFile.empty()) {
        std::string written = WriteSqliteDatabase(tables, sqliteFile);
        if (!written.empty()) return refuse(written);
    }
    return 0;
}
