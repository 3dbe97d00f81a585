/*
 * Closes a league's season: copies its files to a season folder in the history, then zeroes its
 * figures for a new one. RunNewSeason first checks the league, its record numbers, its archive and
 * the unapplied exports, so these refusals come before anything is copied or zeroed.
 * ArchiveEndedSeason makes the copy, and only then does ZeroLeague change the live files, in one
 * transaction. If a run stops between the two, the next one finds through ArchivedAlready that the
 * last archived season matches the live files and goes straight to zeroing.
 */
#include "playgames/new_season.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "data/codec.h"
#include "data/league_lists.h"
#include "data/player_file.h"
#include "data/season_history.h"
#include "data/team_file.h"
#include "import/export_file.h"
#include "import/game_archive.h"
#include "platform/folder_copy.h"
#include "platform/program_end.h"
#include "playgames/archive_reading.h"
#include "playgames/box_score.h"
#include "playgames/game_data.h"
#include "playgames/season_progress.h"
#include "playgames/signal_hold.h"

namespace fs = std::filesystem;

namespace {

// SEASON99 is the longest folder name DOS gives a season; the history lists no more.
constexpr int lastSeasonNumber = 99;
// Ends the refusals made before zeroing. ZeroLeague does not use it, because by then the season is
// archived.
constexpr const char* nothingDone = "nothing was rolled over";

// The singular is for exactly 1: 0 gives "0 games".
std::string Count(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Gives nullopt for a name that does not resolve as well as for something that is not a regular
// file; the error_code form keeps a failed look-up from throwing.
std::optional<fs::path> ExistingFile(const DosFiles& files, const std::string& dosName) {
    DosPath path = ResolveDosPath(files, dosName);
    std::error_code ec;
    if (path.dosError != 0 || !fs::is_regular_file(path.host, ec)) return std::nullopt;
    return path.host;
}

// A file that cannot be opened gives nullopt, which ArchivedAlready takes as different, so the
// season is archived rather than passed over.
std::optional<std::string> FileBytes(const fs::path& host) {
    std::ifstream in(host, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Slots count from 1, so 0 is refused as well as a number past leagueCount. The reference points
// into data.
const LeagueRecord& RolledLeague(const GameData& data, int slot) {
    if (slot < 1 || slot > data.leagues.leagueCount)
        Fail("there is no league " + std::to_string(slot) + " (the data path holds " +
             std::to_string(data.leagues.leagueCount) + "); " + nothingDone);
    return data.leagues.leagueTable[static_cast<std::size_t>(slot)];
}

// Zeroing writes every team and roster of the league: a record number outside the pools would
// write past them, so the whole league is checked before anything is archived or zeroed.
void CheckRecordNumbers(GameData& data, int slot, const LeagueRecord& league) {
    for (const char* name : {"TEAM.DAT", "PLAYERS.DAT"})
        if (!ExistingFile(data.files, DataFileName(data, name)))
            Fail(DataFileName(data, name) + " is missing: league " + std::to_string(slot) + " has no season to archive; " +
                 nothingDone);
    // Goes over the whole league first, so that LoadTeam in the next loop is only given record
    // numbers within range.
    for (int t = 1; t <= TeamCount(league); ++t) {
        const int record = league.teamRecord[static_cast<std::size_t>(t)];
        if (!IsTeamRecordNo(record))
            Fail("league " + std::to_string(slot) + " lists team record " + std::to_string(record) +
                 ", outside 1 to 150; " + nothingDone);
    }
    for (int t = 1; t <= TeamCount(league); ++t) {
        const int record = league.teamRecord[static_cast<std::size_t>(t)];
        TeamArrays team;
        LoadTeam(data.files, data.dataPath, team, record);
        if (CheckRosterList(team, data.playerRecordCount) != ListFault::none)
            Fail("the roster of team record " + std::to_string(record) + " names a player record outside the pool of " +
                 std::to_string(data.playerRecordCount) + "; " + nothingDone);
    }
}

// An export file with games of the league that its archive does not hold: games the Import
// never applied, which a roll-over would leave out of the season for good.
struct UnappliedExport {
    std::string name;
    int games = 0;
    int brokenAt = 0;   // the game where the file cannot be read on, or 0
};

std::vector<UnappliedExport> UnappliedExports(GameData& data, int league) {
    std::vector<UnappliedExport> found;
    // A game of an earlier season, kept in its archive, was applied too: last year's export files
    // left in the folder do not stop this year's roll-over.
    auto applied = [&](const GameExportRecord& game) {
        return FindGameOfLeague(data.files, data.archives, data.dataPath, league, game).has_value();
    };
    for (const std::string& name : ListFiles(data.files, data.dataPath + "*.EXP")) {
        ExportFile file;
        if (!OpenExportFile(data.files, DataFileName(data, name), file)) continue;
        UnappliedExport entry{name, 0, 0};
        for (;;) {
            GameExportRecord game;
            const ExportReadResult read = ReadExportGame(file, game);
            if (read.status != ExportRead::game) {
                // A read error ends the count for this file; the games found before it stay in the
                // entry, and the report says where reading stopped.
                if (read.status != ExportRead::endOfFile) entry.brokenAt = read.game;
                break;
            }
            // Games of other leagues in the same file do not hold up this league's roll-over.
            if (ArchiveLeagueOf(data.leagues, game) == league && !applied(game)) ++entry.games;
        }
        CloseExportFile(file);
        if (entry.games > 0) found.push_back(entry);
    }
    return found;
}

// Lists the files found before ending, so the user can deal with them in one go. EndProgram must
// not return, as this function is marked noreturn.
[[noreturn]] void RefuseUnapplied(const GameData& data, int league, const std::vector<UnappliedExport>& exports) {
    std::vector<std::string> report{"playgames: export files in " + data.dataPath + " hold games of league " +
                                    std::to_string(league) + " that are not in " + ArchiveLabel(league) + "; " +
                                    nothingDone + ":"};
    for (const UnappliedExport& entry : exports)
        report.push_back("  " + entry.name + ": " + Count(entry.games, "game", "games") + " of league " +
                         std::to_string(league) + " not applied" +
                         (entry.brokenAt > 0 ? " (the file cannot be read from game " + std::to_string(entry.brokenAt) + " on)"
                                             : ""));
    report.push_back("  import them (Import, Begin) or delete the files, or give --leave-unimported to roll over "
                     "without them");
    EndProgram(exitFailed, report);
}

// The season just ended, archived as the data folder holds it now.
struct EndedSeason {
    int season = 0;
    std::string path;                   // its data path
    // Taken from the archive scan, not counted again from the copy.
    int games = 0;
    std::vector<std::string> missing;   // league files the data folder did not have
};

// Gathers the list of copies first and makes the folder from it in one call. A league file the
// data folder lacks is noted in missing and does not stop the archiving.
EndedSeason ArchiveEndedSeason(GameData& data, int slot, const LeagueRecord& league, int season, const ArchiveScan& archive) {
    EndedSeason kept{season, SeasonDataPath(data.dataPath, slot, season), archive.games, {}};
    std::vector<FolderEntry> entries;
    for (std::string_view name : seasonFileNames) {
        if (std::optional<fs::path> host = ExistingFile(data.files, DataFileName(data, name)))
            entries.push_back({fs::path(name), *host, std::nullopt});
        else
            kept.missing.emplace_back(name);
    }
    // The game archive goes into a subfolder of the season's folder; a league without one is
    // archived without it.
    if (std::optional<fs::path> host = ExistingFile(data.files, ArchiveFileName(data.dataPath, slot)))
        entries.push_back({fs::path(archiveFolderName) / ArchiveLabel(slot), *host, std::nullopt});
    std::string note;
    for (const std::string& line : SeasonNoteLines({slot, StoredText(league.leagueName), season, ArchiveTimeNow(), archive.games}))
        note += line + "\r\n";
    // Has no source file: the text itself travels in the entry.
    entries.push_back({fs::path(seasonNoteName), {}, note});

    // The season's data path ends in a separator, ready for a file name to be appended; the
    // folder's own name goes without it.
    const std::string folder = kept.path.substr(0, kept.path.size() - 1);
    std::optional<fs::path> host = HostPath(data.files, folder);
    if (!host) Fail("the history folder " + folder + " has no place on the drives; " + nothingDone);
    std::string problem;
    if (!MakeFolderOfCopies(*host, entries, problem))
        Fail("cannot archive season " + std::to_string(season) + " in " + kept.path + ": " + problem + "; " + nothingDone);
    return kept;
}

// The last season archived is the league as it stands: a roll-over stopped after the copy.
bool ArchivedAlready(const GameData& data, const std::string& seasonPath) {
    // Both files must match byte for byte. One that is missing or cannot be opened counts as no
    // match, so a doubtful case leads to another archived season, not to zeroing without a copy.
    for (const char* name : {"TEAM.DAT", "PLAYERS.DAT"}) {
        std::optional<fs::path> live = ExistingFile(data.files, DataFileName(data, name));
        std::optional<fs::path> kept = ExistingFile(data.files, seasonPath + name);
        if (!live || !kept) return false;
        std::optional<std::string> liveBytes = FileBytes(*live), keptBytes = FileBytes(*kept);
        if (!liveBytes || !keptBytes || *liveBytes != *keptBytes) return false;
    }
    return true;
}

struct Zeroed {
    int teams = 0;
    int players = 0;
    bool archiveEmptied = false;
    bool progressEmptied = false;
};

// One step: the league's figures, its archive and its playgames season, all or none.
Zeroed ZeroLeague(GameData& data, int slot, const LeagueRecord& league) {
    Zeroed zeroed;
    const std::string archiveName = ArchiveFileName(data.dataPath, slot);
    const std::string progressName = DataFileName(data, SeasonProgressFile(slot));
    // Declared before the transaction and released on return, so it spans the whole of it, commit
    // included.
    SignalHold hold;
    CommitResult result = RunTransaction(data.files, data.dataPath, [&] {
        // Starts the counts afresh, so they stay right if the body is run more than once.
        zeroed = Zeroed{};
        for (int t = 1; t <= TeamCount(league); ++t) {
            const int record = league.teamRecord[static_cast<std::size_t>(t)];
            TeamArrays team;
            LoadTeam(data.files, data.dataPath, team, record);
            // LoadRoster fills only the slots that name a player.
            RosterTables roster{};
            LoadRoster(data.files, data.dataPath, roster, team);
            // SaveRoster and the count below read the roster list from team after this call, so
            // ZeroTeamSeason has to leave the list as it is.
            ZeroTeamSeason(team);
            ZeroRosterSeason(roster);
            SaveTeam(data.files, data.dataPath, team, record);
            SaveRoster(data.files, data.dataPath, roster, team);
            ++zeroed.teams;
            // Counts the slots that list a player; an empty slot reads as 0.
            for (int s = 1; s <= rosterSlots; ++s)
                if (ListedRecordNo(team.teamValues[static_cast<std::size_t>(teamValue::rosterBase + s)]) != 0) ++zeroed.players;
        }
        // Emptied rather than removed, so that the step makes and removes no file: the new
        // season's games count from 1 again, and its playgames season is one not begun.
        if (ExistingFile(data.files, archiveName)) {
            if (!WriteTextLines(data.files, archiveName, {})) Fail("cannot empty " + archiveName);
            zeroed.archiveEmptied = true;
        }
        if (ExistingFile(data.files, progressName)) {
            if (!WriteTextLines(data.files, progressName, {})) Fail("cannot empty " + progressName);
            zeroed.progressEmptied = true;
        }
    });
    // The counts in zeroed describe real changes only once the transaction is committed.
    if (result.outcome != CommitOutcome::committed) Fail("the league was not zeroed: " + result.detail);
    return zeroed;
}

}  // namespace

int RunNewSeason(DosFiles& files, const RunOptions& options, std::ostream& out, std::ostream& err) {
    GameData data = OpenGameData(files);
    // Kept until the function returns, so it covers the checks, the copy and the zeroing alike.
    DataFolderHold held(data, err);
    const int slot = options.league;
    const LeagueRecord league = RolledLeague(data, slot);
    CheckRecordNumbers(data, slot, league);

    const std::string archiveName = ArchiveFileName(data.dataPath, slot);
    // Read before anything is copied: its game count goes into the season note and the closing
    // lines, and a damaged archive stops the run here.
    const ArchiveScan archive = ReadGameArchive(files, archiveName, nullptr);
    if (archive.state == ArchiveState::damaged)
        Fail(DamageText(archiveName, archive) + "; 'playgames archive --repair --league " + std::to_string(slot) +
             "' cuts it back to its last whole game; " + nothingDone);
    // The option skips the look through the export files altogether.
    if (!options.leaveUnimported)
        if (std::vector<UnappliedExport> exports = UnappliedExports(data, slot); !exports.empty())
            RefuseUnapplied(data, slot, exports);

    const std::vector<int> seasons = ArchivedSeasons(files, data.dataPath, slot);
    const std::string leagueText = "League " + std::to_string(slot) + " (" + StoredText(league.leagueName) + ")";
    // Only the last season is compared: that is where a stopped run would have put its copy.
    if (!seasons.empty() && ArchivedAlready(data, SeasonDataPath(data.dataPath, slot, seasons.back()))) {
        out << leagueText << ": season " << seasons.back() << " in " << SeasonDataPath(data.dataPath, slot, seasons.back())
            << " holds the league as it stands (a roll-over stopped before zeroing); it is not archived again.\n";
    } else {
        // One past the last archived: after 4 comes 5, and after 99 comes 100, which is refused.
        const int season = seasons.empty() ? 1 : seasons.back() + 1;
        if (season > lastSeasonNumber)
            Fail(LeagueHistoryFolder(data.dataPath, slot) + " holds season " + std::to_string(lastSeasonNumber) +
                 ", the last it can; " + nothingDone);
        const EndedSeason kept = ArchiveEndedSeason(data, slot, league, season, archive);
        out << leagueText << ": season " << kept.season << " archived in " << kept.path << " with its "
            << Count(kept.games, "game", "games") << ".\n";
        for (const std::string& name : kept.missing) out << "  " << name << " is not in the data folder; not archived.\n";
    }

    Zeroed zeroed;
    try {
        zeroed = ZeroLeague(data, slot, league);
    } catch (ProgramEnd& end) {
        // The report gains a line and the same exception goes on, so the first message stays. The
        // copy made above is what lets the next run skip archiving.
        end.report.push_back("  the season is archived; run new-season again to zero the league (it archives a "
                             "season only once)");
        throw;
    }
    out << leagueText << ": " << Count(zeroed.teams, "team", "teams") << " and "
        << Count(zeroed.players, "rostered player", "rostered players") << " zeroed for the new season";
    // Each file is named only if it was there to be emptied.
    if (zeroed.archiveEmptied) out << "; " << ArchiveLabel(slot) << " emptied";
    if (zeroed.progressEmptied) out << "; " << SeasonProgressFile(slot) << " emptied";
    out << "; RECORDS.HXL kept.\n";
    return 0;
}
