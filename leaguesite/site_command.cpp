/*
 * Runs the leaguesite command from arguments to finished folder. RunLeagueSite parses the command
 * line, resolves the data path and checks the target before it touches the disk. Under a reading
 * lock it then reads the league data and has WriteFolder put the pages into a side folder, and
 * after the lock is released SwapIn renames that folder into place. Each helper reports failure as
 * text, empty or absent on success, which ends up on the error stream with status 1, or 64 for a
 * bad command line.
 */
#include "leaguesite/site_command.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <ostream>
#include <system_error>

#include "leaguesite/site_league.h"
#include "leaguesite/site_pages.h"
#include "platform/drive_report.h"
#include "platform/transaction.h"
#include "platform/version.h"

namespace fs = std::filesystem;

namespace {

// How long the site waits for a writer at work to finish its transaction.
constexpr int readingWaitMs = 3000;

// What the command line asked for; an empty dataPath means none was given.
struct SiteArgs {
    bool help = false;
    bool version = false;
    std::string outFolder = "site";
    std::string dataPath;
};

// Gives nullopt with error filled in at the first argument it cannot accept. Options and the data
// path may come in either order, and a repeated --out replaces the earlier one.
std::optional<SiteArgs> ParseSiteArgs(const std::vector<std::string>& args, std::string& error) {
    SiteArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            parsed.help = true;
        } else if (arg == "--version") {
            parsed.version = true;
        } else if (arg == "--out") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = "--out needs a folder";
                return std::nullopt;
            }
            // The increment consumes the folder, so the loop does not take it for the data path. A
            // folder name that begins with a dash is accepted here for the same reason.
            parsed.outFolder = args[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option \"" + arg + "\"";
            return std::nullopt;
        } else if (parsed.dataPath.empty()) {
            // A lone "-" gets here as a data path, since the option test wants more than one
            // character. An empty argument leaves dataPath empty and ends in the "no data path"
            // error below.
            parsed.dataPath = arg;
        } else {
            error = "more than one data path (\"" + parsed.dataPath + "\", \"" + arg + "\")";
            return std::nullopt;
        }
    }
    if (!parsed.help && !parsed.version && parsed.dataPath.empty()) {
        error = "no data path";
        return std::nullopt;
    }
    return parsed;
}


// Compares whole path elements, so "/a/bc" is not inside "/a/b" as it would be by characters, and
// a folder counts as inside itself. weakly_canonical resolves links and also takes a path whose
// last parts do not exist yet, as the site folder may not on a first run.
bool Inside(const fs::path& folder, const fs::path& outer) {
    std::error_code failed;
    fs::path a = fs::weakly_canonical(folder, failed);
    if (failed) return false;
    fs::path b = fs::weakly_canonical(outer, failed);
    if (failed) return false;
    auto [end, rest] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return end == b.end();
}

// Every page into a fresh folder, each file flushed and checked, so that what is swapped in is whole.
// The pages go into the side folder as they are made; the first failure is the one told.
std::string WriteFolder(const SiteData& data, const fs::path& folder) {
    std::error_code failed;
    // Pages left by an interrupted run would otherwise be swapped in with the new ones. A folder
    // that is not there is no error.
    fs::remove_all(folder, failed);
    if (failed) return "cannot clear " + folder.string() + ": " + failed.message();
    fs::create_directories(folder, failed);
    if (failed) return "cannot make " + folder.string() + ": " + failed.message();
    std::string problem;
    BuildSitePages(data, [&](const std::string& name, std::string bytes) {
        // BuildSitePages has no way to be stopped from here, so the pages after a failure are
        // still handed over and dropped.
        if (!problem.empty()) return;
        std::ofstream file(folder / name, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing comes before the test because buffered bytes may fail only when they are
        // flushed; an open that failed shows in the same test.
        file.close();
        if (!file) problem = "cannot write " + (folder / name).string();
    });
    return problem;
}

// The old site is renamed away before the new one is renamed in, and put back when that fails.
std::string SwapIn(const fs::path& side, const fs::path& target, const fs::path& old) {
    std::error_code failed;
    // A folder left from an earlier run would make the rename below fail. An error here is not
    // told by itself; if the leftover still stands in the way, that rename reports it.
    fs::remove_all(old, failed);
    bool hadOld = fs::exists(target, failed);
    if (hadOld) {
        fs::rename(target, old, failed);
        if (failed) return "cannot move the old site " + target.string() + " aside: " + failed.message();
    }
    fs::rename(side, target, failed);
    if (failed) {
        // The message is made before the old site is put back, so it tells why the new one could
        // not go in, whatever becomes of the restore.
        std::string message = "cannot move the new site into " + target.string() + ": " + failed.message();
        std::error_code ignored;
        if (hadOld) fs::rename(old, target, ignored);
        return message;
    }
    // The old site goes only once the new one is in place. Failing to delete it does not fail the
    // run, and the next swap tries again.
    if (hadOld) fs::remove_all(old, failed);
    return "";
}

}  // namespace

std::string SiteVersion() { return VersionLine("leaguesite") + "\n"; }

std::string SiteUsage() {
    return "Usage: leaguesite [--out DIR] DATAPATH\n"
           "Writes a static web site of the leagues of a data path into DIR (default ./site):\n"
           "index.html, the standings, leaders and team statistics of each league, a page per\n"
           "team, player and archived game, the record book, the AutoPlay schedule and the past\n"
           "seasons, with style.css and sort.js.\n"
           "Nothing is written into the data path. The site is built beside DIR and swapped in\n"
           "whole; the same league gives the same bytes.\n"
           "  --out DIR   where the site goes\n"
           "  --help      this text\n"
           "  --version   the program's version\n"
           "DATAPATH is a DOS path through the drive map (\"C:\\HXL3\\HXLDATA1\\\", with HXL_DRIVE_C\n"
           "and the other drive variables), or a host folder.\n"
           "Exit status: 0 written, 1 refused or failed, 64 a command line that is not understood.\n";
}

int RunLeagueSite(const std::vector<std::string>& args, const fs::path& startDir, std::ostream& out, std::ostream& err) {
    std::string error;
    std::optional<SiteArgs> parsed = ParseSiteArgs(args, error);
    if (!parsed) {
        err << "leaguesite: " << error << "\n" << SiteUsage();
        return siteUsageStatus;
    }
    // Help is tested first and so wins when --version is given too.
    if (parsed->help) {
        out << SiteUsage();
        return 0;
    }
    if (parsed->version) {
        out << SiteVersion();
        return 0;
    }
    // Prints the reason and yields the status, so that each refusal below is a single return.
    auto refuse = [&](const std::string& message) {
        err << "leaguesite: " << message << "\n";
        return 1;
    };
    const SiteSource source = ResolveDataSource(parsed->dataPath, startDir);
    std::optional<fs::path> dataFolder = SiteSourceFolder(source);
    std::error_code failed;
    if (!dataFolder || !fs::is_directory(*dataFolder, failed))
        return refuse("no folder for the data path \"" + parsed->dataPath + "\" " +
                      DescribeDosPathLookup(source.files, source.dataPath));
    // An absolute --out replaces startDir in this join; a relative one is taken from it.
    fs::path target = (startDir / parsed->outFolder).lexically_normal();
    // "--out site/" leaves an empty last element after normalizing. Without this step the side
    // folder would be "site/.new", inside the folder it is to replace, instead of "site.new"
    // beside it.
    if (target.filename().empty()) target = target.parent_path();
    // Both directions matter: a site inside the data folder would write there, and a data folder
    // inside the site would be moved aside and deleted with the old pages.
    if (Inside(target, *dataFolder) || Inside(*dataFolder, target))
        return refuse("the site folder " + target.string() + " holds or is in the data folder; leaguesite writes nothing there");
    if (fs::exists(target, failed) && !fs::is_directory(target, failed))
        return refuse(target.string() + " is not a folder");
    // Siblings of the target, so that the swap is a matter of renames within one parent folder.
    // Whatever already stands under these two names is cleared away during a run.
    const fs::path side = target.parent_path() / (target.filename().string() + ".new");
    const fs::path old = target.parent_path() / (target.filename().string() + ".old");

    {
        // A league another program is writing, or one a program left half written, is not shown;
        // the lock stays while the pages are written, which read what it guards.
        ReadingLock reading;
        std::string host = dataFolder->string();
        if (host.empty() || host.back() != '/') host += '/';
        if (std::optional<std::string> busy = LockForReading(host, readingWaitMs, reading))
            return refuse("\"" + parsed->dataPath + "\": " + *busy);
        SiteRead read = ReadSiteData(source);
        if (!read.data) return refuse(read.error);
        // Warnings tell what was left out but do not stop the site or change the exit status.
        for (const std::string& warning : read.data->warnings) err << "leaguesite: " << warning << "\n";
        if (std::string written = WriteFolder(*read.data, side); !written.empty()) {
            fs::remove_all(side, failed);
            return refuse(written);
        }
    }
    // The swap needs nothing from the data folder, so the lock is already released and writers
    // wait no longer than the reading and page writing take.
    if (std::string swapped = SwapIn(side, target, old); !swapped.empty()) {
        fs::remove_all(side, failed);
        return refuse(swapped);
    }
    return 0;
}
