#pragma once
// The season's game archive: every game applied to TEAM.DAT and PLAYERS.DAT, kept with where it
// came from, so that box scores, game logs and a day's results outlive the export files, and a
// game applied once is known when it is offered again.
//
// One file a league, ARCHIVE\LEAGUEn.ARC inside the data folder (a subfolder, which the game
// module and the import's list of export files never see). It only grows: each game is the
// export file's own 26 lines of it, then one line of our own,
//
//   ARCHIVED,sequence,when,identity,source,file,game,seed,day,league,check
//
// sequence counting from 1, when the local time it was applied (2026-12-25T14:30:05), identity
// the game's fingerprint (16 hex digits), source one of IMPORT, SEASON, GAME, AUTO, file the
// export file it was imported from (or "-"), game its number there (or in the day, or in the
// AutoPlay run), seed, day and league those of playgames (0 when not), and check a hash of the
// line before it (16 hex digits), so that a line cut short or changed is told from a whole one.
// The export reader reads the games; a game is whole when its line follows it, complete, with
// the next sequence number and the identity of the figures read.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/league_tables.h"
#include "data/season_history.h"
#include "import/export_file.h"
#include "platform/file_watch.h"
#include "platform/dos_files.h"

inline constexpr std::string_view archiveFolderName = "ARCHIVE";

// Where a game came from.
enum class GameSourceKind { import, season, game, autoPlay };
struct GameSource {
    GameSourceKind kind = GameSourceKind::import;
    std::string file = "-";    // the export file's name ("ONE.EXP"), or "-"
    int game = 0;              // its number in that file, in the day, or in the AutoPlay run
    std::uint64_t seed = 0;    // playgames: the run's seed, day and league
    int day = 0;
    int league = 0;
};

// What the archive says of a game besides its figures.
struct ArchiveNote {
    int sequence = 0;
    std::string when;          // 2026-12-25T14:30:05
    std::uint64_t identity = 0;
    GameSource source;
};

struct ArchivedGame {
    ArchiveNote note;
    GameExportRecord game;
};

// The game's fingerprint: its two teams and every figure of its lines, as the export file holds
// them (a game read back from an export file has the fingerprint it was written with).
std::uint64_t GameIdentity(const GameExportRecord& game);
std::string IdentityText(std::uint64_t identity);   // 16 hex digits

// The league whose archive a game goes to: the home team's, else the visitors', else 0 (teams of
// no league share LEAGUE0.ARC).
int ArchiveLeagueOf(const LeagueTables& tables, const GameExportRecord& game);
std::string ArchiveFolder(std::string_view dataPath);                  // "C:\HXL3\HXLDATA1\ARCHIVE"
std::string ArchiveFileName(std::string_view dataPath, int league);    // ...\ARCHIVE\LEAGUE1.ARC

// The text of one archived game: its export lines and the line of our own after them.
std::string ArchiveEntryText(const ArchivedGame& entry);
// "2026-12-25T14:30:05" of the local time now.
std::string ArchiveTimeNow();
// The source in words for a notice or a list: "ONE.EXP game 3", "playgames day 12", ...
std::string SourceText(const GameSource& source);

// What reading an archive found.
enum class ArchiveState { missing, whole, damaged };
struct ArchiveScan {
    ArchiveState state = ArchiveState::missing;
    int games = 0;                     // the whole games, 1 to games
    std::uintmax_t wholeLength = 0;    // the bytes they take, from the start of the file
    std::uintmax_t fileLength = 0;
    int brokenSequence = 0;            // damaged: the sequence number where it breaks
    std::string problem;               // damaged: what is wrong there, in words
};

// Reads the archive from the start, or from a point a scan reached before (from, with the
// games before it), handing each whole game to onGame in order; stops at the first game that is
// not whole. The file cannot be read at all: damaged, with the reason.
ArchiveScan ReadGameArchive(const DosFiles& files, std::string_view dosName,
                            const std::function<void(const ArchivedGame&)>& onGame, std::uintmax_t from = 0,
                            int gamesBefore = 0);
// "LEAGUE1.ARC is damaged at game 17 (its line is cut short); the 16 games before it can be read"
std::string DamageText(std::string_view dosName, const ArchiveScan& scan);

struct ArchiveFileId {
    unsigned long long device = 0, inode = 0;   // 0, 0: none
    bool operator==(const ArchiveFileId&) const = default;
};

// What a writer keeps of one league's archive between its games, so that a season is not read
// again for every game: the games the disk holds, and those that wait in the open transaction.
struct ArchiveIndex {
    std::string dosName;
    ArchiveScan scan;
    std::unordered_map<std::uint64_t, ArchiveNote> byIdentity;   // the first game of each identity
    ArchiveFileId file;                    // the file found at the last look
    FileWatch watch;                       // tells of a write to it since (platform/file_watch.h)
    bool watchWrites = true;               // false: a past season's, which nothing writes (its time is asked)
    std::int64_t changedAt = -1;           // its modification time then, where nothing watches it (ns)
    std::uintmax_t pendingBytes = 0;       // appended in the open transaction, not yet on the disk
    std::vector<ArchiveNote> pending;
    // Where the name was found last, and the host spelling it was found from: used again while
    // the name spells the same and the file is there.
    std::string host, spelled;
};

// Brings the index up to what the disk holds (reading only what was added since).
void RefreshArchiveIndex(const DosFiles& files, ArchiveIndex& index);
// After the transaction that archived games committed: they are on the disk, where the index
// saw the file end, and need not be read back.
void ArchiveCommitted(const DosFiles& files, ArchiveIndex& index);
// The earlier game of the same figures, if the archive holds one.
std::optional<ArchiveNote> FindArchivedGame(const DosFiles& files, ArchiveIndex& index, const GameExportRecord& game);

// Appends the game inside the caller's transaction (made or failing with it). Refused, with
// the words of DamageText, when the archive is damaged: nothing is appended then, and the caller
// must not apply the game either. Makes the folder and an empty file first when missing; when
// they cannot be made the program ends with the report of a failed write (nothing applied).
struct ArchiveRefusal {
    std::string text;
};
std::optional<ArchiveRefusal> ArchiveGame(DosFiles& files, std::string_view dataPath, ArchiveIndex& index,
                                          const GameExportRecord& game, const GameSource& source);

// The index of a league's archive, made on first use; by file, so that a change of the data
// path finds another.
struct ArchiveIndexes {
    std::unordered_map<std::string, ArchiveIndex> byFile;
    std::unordered_map<std::string, ArchivedSeasonsLook> seasons;   // by data path and league
};
ArchiveIndex& IndexOfLeague(ArchiveIndexes& indexes, std::string_view dataPath, int league);
// The earlier game of the same figures in the league's archive or in the archive of one of its
// past seasons (data/season_history.h), the live one first.
std::optional<ArchiveNote> FindGameOfLeague(const DosFiles& files, ArchiveIndexes& indexes, std::string_view dataPath,
                                            int league, const GameExportRecord& game);
// ArchiveCommitted for each of them.
void ArchivesCommitted(const DosFiles& files, ArchiveIndexes& indexes);

// Cuts a damaged archive back to its last whole game, in one transaction of its own; false
// with the reason when it cannot.
bool CutArchiveBack(DosFiles& files, std::string_view dataPath, std::string_view dosName, const ArchiveScan& scan,
                    std::string& problem);
