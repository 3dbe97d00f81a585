/*
 * Keeps archives of played games as text, one per league: a game's figures in export form,
 * followed by a line with its number, time, identity, source and a check. ReadGameArchive walks
 * such a file and stops at the first game that fails a test. Refresh feeds an ArchiveIndex from
 * it, reading as little as the file's length, id and signs of writing allow. ArchiveGame
 * refreshes, numbers the new game and appends it; inside an open transaction its note waits in the
 * index until ArchiveCommitted takes it over or Refresh drops it. CutArchiveBack rewrites a
 * damaged file down to the games before the break.
 */
#include "import/game_archive.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <sys/stat.h>

#include "data/season_history.h"
#include "import/export_text.h"
#include "platform/dos_errors.h"
#include "platform/file_append.h"
#include "platform/file_watch.h"
#include "platform/quiet_stat.h"
#include "platform/transaction.h"

namespace {

constexpr std::string_view lineWord = "ARCHIVED";
// The word, nine items of the note and the check, which comes last as item 10 counting from 0.
constexpr std::size_t lineItems = 11;
// Reading refuses a longer item here or in longestFile, so a new time format or source name has to
// fit.
constexpr std::size_t longestWhen = 32;
constexpr std::size_t longestFile = 12;

// The order must follow the values of GameSourceKind, because SourceWord indexes by the kind and
// SourceOfWord casts the index back. The words stand in the files: changing one makes the lines
// that hold it fail to read.
constexpr std::array<std::string_view, 4> sourceWords = {"IMPORT", "SEASON", "GAME", "AUTO"};

std::string_view SourceWord(GameSourceKind kind) { return sourceWords[static_cast<std::size_t>(kind)]; }

std::optional<GameSourceKind> SourceOfWord(std::string_view word) {
    for (std::size_t k = 0; k < sourceWords.size(); ++k)
        if (sourceWords[k] == word) return static_cast<GameSourceKind>(k);
    return std::nullopt;
}

// The number must fill the whole text: "12x", an empty text, a leading plus and a value too large
// for Number are refused. A minus passes only where Number is signed.
template <typename Number>
bool ParseWhole(std::string_view text, Number& value) {
    if (text.empty() || text.size() > 20) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Takes just the form IdentityText writes, 16 digits with leading zeros, so that a value has one
// spelling.
std::optional<std::uint64_t> ParseHex(std::string_view text) {
    if (text.size() != 16) return std::nullopt;
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    for (char c : text)
        if (c >= 'a' && c <= 'f') return std::nullopt;   // written in capitals only
    return value;
}

// The line after the game's figures, without its check.
std::string NoteLine(const ArchiveNote& note) {
    // ReadNoteLine picks these items by position, so both must change together. The line is read
    // back as stream values, which means that a comma or blank inside when or the file name would
    // split it into too many items.
    const GameSource& s = note.source;
    return std::string(lineWord) + "," + std::to_string(note.sequence) + "," + note.when + "," +
           IdentityText(note.identity) + "," + std::string(SourceWord(s.kind)) + "," + s.file + "," +
           std::to_string(s.game) + "," + std::to_string(s.seed) + "," + std::to_string(s.day) + "," +
           std::to_string(s.league);
}

// The line goes in without its check, the comma before the check or the line end. Writer and
// reader must hash the same characters.
std::uint64_t LineCheck(std::string_view line) { return BytesHash(line.data(), line.size()); }

// Reads the line of our own after a game; the words of what is wrong with it, else empty.
std::string ReadNoteLine(ExportFile& file, int sequence, const GameExportRecord& game, ArchiveNote& note) {
    // Items come from the value stream, which knows no lines. When the line is absent and another
    // game follows, items[0] is a figure of that game and fails the test against lineWord.
    std::array<std::string, lineItems> items;
    for (std::size_t k = 0; k < lineItems; ++k)
        if (!ReadExportToken(file, items[k])) return k == 0 ? "its line is missing" : "its line is cut short";
    if (items[0] != lineWord) return "its line is missing";
    std::string joined = items[0];
    // Rebuilds the text that was hashed, items 0 to 9 joined by commas; the loop bound leaves out
    // item 10, the check itself.
    for (std::size_t k = 1; k + 1 < lineItems; ++k) joined += "," + items[k];
    std::optional<std::uint64_t> check = ParseHex(items[10]);
    if (!check || *check != LineCheck(joined)) return "its line is cut short or changed";
    GameSource& s = note.source;
    std::optional<GameSourceKind> kind = SourceOfWord(items[4]);
    std::optional<std::uint64_t> identity = ParseHex(items[3]);
    // ParseWhole writes straight into note, so after a failure note may be partly filled and must
    // not be used. The check has passed by now: a failure here means the line was written with
    // items this reader does not take.
    if (!ParseWhole(items[1], note.sequence) || !kind || !identity || items[2].empty() ||
        items[2].size() > longestWhen || items[5].empty() || items[5].size() > longestFile ||
        !ParseWhole(items[6], s.game) || !ParseWhole(items[7], s.seed) || !ParseWhole(items[8], s.day) ||
        !ParseWhole(items[9], s.league))
        return "its line does not read";
    // Games are numbered from 1 without gaps, so a game taken out or doubled shows even when its
    // own line is intact: after game 2, a line numbered 4 is refused.
    if (note.sequence != sequence) return "it is numbered " + items[1];
    // The identity is worked out afresh from the figures just read. This relies on ExportValueText
    // writing each value so that it reads back as the same float.
    if (*identity != GameIdentity(game)) return "its figures were changed";
    note.when = items[2];
    note.identity = *identity;
    s.kind = *kind;
    s.file = items[5];
    return {};
}

// Meant for a status other than game and endOfFile; the default stands for numberOutOfRange.
std::string BrokenGameWords(ExportRead status) {
    switch (status) {
        case ExportRead::endsInsideGame: return "the file ends inside its figures";
        case ExportRead::textInNumber: return "a figure of it is not a number";
        default: return "a figure of it is out of range";
    }
}

// The notes and their byte count must be dropped together, since Refresh and ArchiveCommitted
// judge the waiting games by the bytes alone.
void ForgetPending(ArchiveIndex& index) {
    index.pending.clear();
    index.pendingBytes = 0;
}

}  // namespace

// Hashes the figures in file order, leaving out the unused item 0 and row 0. When and where a game
// came from play no part, so the same figures give the same identity. The hash covers the floats
// as they lie in memory: a change of order, type or count would make games already archived read
// as changed.
std::uint64_t GameIdentity(const GameExportRecord& game) {
    std::array<float, gameExportValues> values{};
    std::size_t at = 0;
    auto side = [&](int teamRecord, const TeamGameLine& line, const PlayerGameRows& rows) {
        values[at++] = static_cast<float>(teamRecord);
        for (int item = 1; item <= teamLineItems; ++item) values[at++] = line[static_cast<std::size_t>(item)];
        for (int row = 1; row <= playerRowsPerTeam; ++row)
            for (int item = 1; item <= playerLineItems; ++item)
                values[at++] = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(item)];
    };
    side(game.visitorTeamRecord, game.visitorTeamLine, game.visitorPlayerRows);
    side(game.homeTeamRecord, game.homeTeamLine, game.homePlayerRows);
    for (float& v : values)
        if (v == 0.0f) v = 0.0f;   // "-0" and "0" are the same figure
    return BytesHash(values.data(), sizeof values);
}

// Fills the digits from the right, four bits at a time, and keeps leading zeros: 0x1AF gives
// "00000000000001AF". ParseHex needs the full 16.
std::string IdentityText(std::uint64_t identity) {
    char text[17];
    for (int k = 15; k >= 0; --k) {
        text[k] = "0123456789ABCDEF"[identity & 0xf];
        identity >>= 4;
    }
    text[16] = '\0';
    return text;
}

// The home team decides; the visitors are asked only when it gives 0. The result is 0 when neither
// has a league.
int ArchiveLeagueOf(const LeagueTables& tables, const GameExportRecord& game) {
    int league = LeagueOfTeam(tables, game.homeTeamRecord);
    return league != 0 ? league : LeagueOfTeam(tables, game.visitorTeamRecord);
}

std::string ArchiveFolder(std::string_view dataPath) { return std::string(dataPath) + std::string(archiveFolderName); }

// League 2 gives "\LEAGUE2.ARC" behind the archive folder. IndexOfLeague uses the full name as its
// key, so a file must be spelled the same way each time to share one index.
std::string ArchiveFileName(std::string_view dataPath, int league) {
    return ArchiveFolder(dataPath) + "\\LEAGUE" + std::to_string(league) + ".ARC";
}

// The figures, the note line and its check make one text, which ArchiveGame appends in a single
// call and whose size it counts as pending bytes.
std::string ArchiveEntryText(const ArchivedGame& entry) {
    std::string line = NoteLine(entry.note);
    return ExportGameText(entry.game) + line + "," + IdentityText(LineCheck(line)) + "\r\n";
}

std::string ArchiveTimeNow() {
    std::time_t now = std::time(nullptr);
    // A fixed clock for runs that must come out the same byte for byte (the usual variable of
    // reproducible builds): seconds since 1970, shown in UTC.
    std::tm local{};
    if (const char* fixed = std::getenv("SOURCE_DATE_EPOCH"); fixed != nullptr && *fixed != '\0') {
        long long seconds = 0;
        auto [end, ec] = std::from_chars(fixed, fixed + std::strlen(fixed), seconds);
        // The whole variable must be a number from 0 up; with "12x" or "-5" the real clock is used
        // instead.
        if (ec == std::errc() && *end == '\0' && seconds >= 0) {
            now = static_cast<std::time_t>(seconds);
            gmtime_r(&now, &local);
            char text[32];
            std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
            return text;
        }
    }
    localtime_r(&now, &local);
    char text[32];
    // The T between date and time keeps this one value of the stream; a blank there would break
    // ReadNoteLine's count of items.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

std::string SourceText(const GameSource& source) {
    switch (source.kind) {
        case GameSourceKind::import: return source.file + " game " + std::to_string(source.game);
        case GameSourceKind::season: return "playgames day " + std::to_string(source.day);
        case GameSourceKind::game: return "playgames single game";
        case GameSourceKind::autoPlay: return "AutoPlay game " + std::to_string(source.game);
    }
    // Reached only by a kind outside the four cases.
    return {};
}

// Reads games from byte offset from on, calling onGame for each one that passes, in file order.
// The two last arguments belong together: from must lie between two games and gamesBefore must
// count the games ahead of it, because numbering is checked from there. Games already handed to
// onGame stay handed over when a later one is broken.
ArchiveScan ReadGameArchive(const DosFiles& files, std::string_view dosName,
                            const std::function<void(const ArchivedGame&)>& onGame, std::uintmax_t from, int gamesBefore) {
    ArchiveScan scan;
    std::optional<std::uintmax_t> size = DosFileSize(files, dosName);
    if (!size) return scan;
    // Asked before reading, so games appended meanwhile leave the file longer than this, and the
    // next Refresh sees it as grown.
    scan.fileLength = *size;
    scan.games = gamesBefore;
    // Holds even if the very first game read is broken: what lies before from still counts as
    // whole.
    scan.wholeLength = from;
    ExportFile file;
    if (!OpenExportFileAt(files, dosName, from, file)) {
        scan.state = ArchiveState::damaged;
        scan.brokenSequence = gamesBefore + 1;
        scan.problem = std::string("it cannot be read: ") + std::strerror(errno);
        return scan;
    }
    ArchivedGame entry;
    for (;;) {
        ExportReadResult read = ReadExportGame(file, entry.game);
        if (read.status == ExportRead::endOfFile) break;
        const int sequence = scan.games + 1;
        std::string wrong = read.status == ExportRead::game ? ReadNoteLine(file, sequence, entry.game, entry.note)
                                                             : BrokenGameWords(read.status);
        if (!wrong.empty()) {
            scan.state = ArchiveState::damaged;
            scan.brokenSequence = sequence;
            scan.problem = wrong;
            return scan;
        }
        scan.games = sequence;
        // Moves on only after both the figures and the line have passed. The offset lies just past
        // the check value, before its CR LF; a later read from here skips those as separators.
        scan.wholeLength = ExportFileOffset(file);
        if (onGame) onGame(entry);
    }
    scan.state = ArchiveState::whole;
    return scan;
}

// With brokenSequence 5 the text names game 5 and says that the 4 games before it can be read.
std::string DamageText(std::string_view dosName, const ArchiveScan& scan) {
    return std::string(dosName) + " is damaged at game " + std::to_string(scan.brokenSequence) + " (" + scan.problem +
           "); the " + std::to_string(scan.brokenSequence - 1) + " games before it can be read";
}

namespace {

// The archive's host path, or empty when the name does not resolve. The one found before serves
// while the name spells the same; a look that finds nothing there forgets it.
std::string ArchiveHost(const DosFiles& files, ArchiveIndex& index) {
    std::string spelled;
    const bool spells = SpellHostPath(files, index.dosName, spelled);
    // Refresh and ArchiveCommitted empty index.host when the file is not found, which forces a new
    // resolve here even though the spelling is unchanged.
    if (spells && !index.host.empty() && spelled == index.spelled) return index.host;
    DosPath path = ResolveDosPath(files, index.dosName);
    index.host = path.dosError == 0 ? path.host.string() : std::string();
    index.spelled = spells ? spelled : std::string();
    return index.host;
}

struct FileLook {
    std::uintmax_t size = 0;
    ArchiveFileId id;
    std::int64_t changedAt = 0;   // asked for only when no watch tells of a write
};

// Gives nothing for an empty host, a failed stat or anything but a regular file. The time is in
// nanoseconds, 2 s and 5 ns being 2000000005, and stays 0 when it was not asked for.
std::optional<FileLook> LookAt(const std::string& host, bool withTime) {
    struct stat info {};
    if (host.empty() || (withTime ? ::stat(host.c_str(), &info) : QuietStat(host.c_str(), info)) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return FileLook{static_cast<std::uintmax_t>(info.st_size),
                    {static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)},
                    withTime ? static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec : 0};
}

// Brings scan and byIdentity into line with the file. Say 1000 bytes were seen and the archive was
// whole: still 1000 and not written means no read, 1400 in the same file means reading on from
// wholeLength, and 900, another file, or 1000 but written means reading it all. The host must come
// from ArchiveHost.
void Refresh(const DosFiles& files, ArchiveIndex& index, const std::string& host) {
    // What an earlier transaction left waiting is on the disk now, or was taken back.
    if (PendingAppendBytes(files, host) != index.pendingBytes) ForgetPending(index);
    // Which file it is and its length; whether it was written since, the watch on it tells (else
    // its modification time). A cut back makes a new file (ReplaceTextLines).
    const bool watched = Watching(index.watch);
    std::optional<FileLook> look = LookAt(host, !watched);
    if (!look) {
        StopWatching(index.watch);
        index.host.clear();
        index.scan = {};
        index.byIdentity.clear();
        return;
    }
    const std::uintmax_t* size = &look->size;
    const bool sameFile = index.file == look->id;
    // Asking the watch also takes its news, so it is asked once and the answer kept. Under a watch
    // changedAt is stored as 0; should the watch end, the next look compares a real time with 0
    // and counts the file as written.
    const bool written = watched ? FileChanged(index.watch) : index.changedAt != look->changedAt;
    index.file = look->id;
    index.changedAt = look->changedAt;
    // Watched from before it is read, so that a write meanwhile is told next time.
    if (index.watchWrites && (!sameFile || !Watching(index.watch))) WatchFile(index.watch, host);
    // The same length of the same file, not written since the last look: nothing to read. A file
    // written in place, or another file in its place, is read again from the start.
    if (index.scan.state != ArchiveState::missing && *size == index.scan.fileLength && sameFile && !written) return;
    // The state serves only as a mark here: it keeps the reading-on branch below from being taken,
    // and the full read then replaces it.
    if (*size == index.scan.fileLength || !sameFile) index.scan.state = ArchiveState::damaged;   // read it all again
    // try_emplace keeps the first note, so a game archived twice is reported with its earlier
    // entry.
    auto keep = [&index](const ArchivedGame& entry) { index.byIdentity.try_emplace(entry.note.identity, entry.note); };
    // Only what was added since the last look is read, unless the file shrank or was damaged.
    if (index.scan.state == ArchiveState::whole && *size > index.scan.fileLength) {
        // The map is not cleared, as the games before wholeLength are still in it. If the added
        // part is broken, they can still be found.
        index.scan = ReadGameArchive(files, index.dosName, keep, index.scan.wholeLength, index.scan.games);
        return;
    }
    index.byIdentity.clear();
    index.scan = ReadGameArchive(files, index.dosName, keep);
}

}  // namespace

void RefreshArchiveIndex(const DosFiles& files, ArchiveIndex& index) { Refresh(files, index, ArchiveHost(files, index)); }

// To be called once the transaction has committed. It moves the waiting notes into the index
// without reading the file, provided the length fits exactly: 5000 bytes seen and 9000 pending
// must now make 14000. Otherwise the notes are dropped and the next Refresh reads the games from
// the disk.
void ArchiveCommitted(const DosFiles& files, ArchiveIndex& index) {
    if (index.pending.empty()) return ForgetPending(index);
    const bool watched = Watching(index.watch);
    std::optional<FileLook> look = LookAt(ArchiveHost(files, index), !watched);
    if (!look) index.host.clear();
    // The watch told of this program's own games: taken, where their length shows them alone.
    const bool ownGamesOnly = look && look->size == index.scan.fileLength + index.pendingBytes && look->id == index.file;
    // Left untaken, this news would make the next Refresh count the file as written and read all
    // of it again.
    if (watched && ownGamesOnly) (void)FileChanged(index.watch);
    // Anything but this program's own games where it saw the file end is read as usual.
    if (index.scan.state != ArchiveState::whole || !ownGamesOnly) return ForgetPending(index);
    for (const ArchiveNote& note : index.pending) index.byIdentity.try_emplace(note.identity, note);
    index.scan.games += static_cast<int>(index.pending.size());
    index.scan.fileLength = look->size;
    index.scan.wholeLength = look->size;
    index.changedAt = look->changedAt;
    ForgetPending(index);
}

// Looks among the games on the disk first, then among those waiting in an open transaction, which
// the file may not show yet. A damaged archive is not reported here; the games before its break
// are still found.
std::optional<ArchiveNote> FindArchivedGame(const DosFiles& files, ArchiveIndex& index, const GameExportRecord& game) {
    RefreshArchiveIndex(files, index);
    const std::uint64_t identity = GameIdentity(game);
    auto found = index.byIdentity.find(identity);
    if (found != index.byIdentity.end()) return found->second;
    for (const ArchiveNote& note : index.pending)
        if (note.identity == identity) return note;
    return std::nullopt;
}

// Returns nothing on success and a refusal when the archive is damaged; failures to create or
// append go to EndWithTransactionFailure. It does not look whether the game is already there, so a
// caller that wants no doubles must ask FindArchivedGame first.
std::optional<ArchiveRefusal> ArchiveGame(DosFiles& files, std::string_view dataPath, ArchiveIndex& index,
                                          const GameExportRecord& game, const GameSource& source) {
    const std::string host = ArchiveHost(files, index);
    Refresh(files, index, host);
    // A break seen without the lock may have been a game half written by another program at
    // that moment: it counts only when the whole file, read under the lock, still has it.
    if (index.scan.state == ArchiveState::damaged) {
        // An empty id matches no real file, so Refresh takes it for another file and reads from
        // the start. Without this, an unchanged length would let the old verdict stand.
        index.file = {};
        Refresh(files, index, host);
    }
    if (index.scan.state == ArchiveState::damaged) return ArchiveRefusal{DamageText(index.dosName, index.scan)};
    std::string problem;
    if (index.scan.state == ArchiveState::missing) {
        if (!EnsureDosFile(files, ArchiveFolder(dataPath), index.dosName, problem)) {
            const int err = errno;
            std::optional<std::filesystem::path> host = HostPath(files, index.dosName);
            EndWithTransactionFailure({DosErrorForWrite(err), index.dosName, host ? host->string() : std::string(),
                                       "making the game archive: " + problem, true});
        }
        // The host is looked up again because the one above was found before the file was made.
        Refresh(files, index, ArchiveHost(files, index));
    }
    ArchivedGame entry;
    entry.game = game;
    // Waiting games count too: with 40 in the file and 2 pending this one is 43, the number
    // ReadNoteLine will expect at that place.
    entry.note.sequence = index.scan.games + static_cast<int>(index.pending.size()) + 1;
    entry.note.when = ArchiveTimeNow();
    entry.note.identity = GameIdentity(game);
    entry.note.source = source;
    const std::string text = ArchiveEntryText(entry);
    const std::string at = ArchiveHost(files, index);
    if (!(at.empty() ? AppendToDosFile(files, index.dosName, text, problem)
                     : AppendToHostFile(files, at, index.dosName, text, problem))) {
        std::optional<std::filesystem::path> host = HostPath(files, index.dosName);
        EndWithTransactionFailure({DosErrorForWrite(errno), index.dosName, host ? host->string() : std::string(),
                                   "appending to the game archive: " + problem, true});
    }
    // Notes wait only while a transaction is open. Without one, the next Refresh finds the file
    // longer and reads the new game from it. pendingBytes must be the exact size of the text, as
    // it is compared with the file's growth.
    if (files.writes.open != nullptr) {
        index.pendingBytes += text.size();
        index.pending.push_back(entry.note);
    }
    return std::nullopt;
}

// The index is made on first use and then kept under its file name, so later calls go on from what
// it has already read.
ArchiveIndex& IndexOfLeague(ArchiveIndexes& indexes, std::string_view dataPath, int league) {
    const std::string dosName = ArchiveFileName(dataPath, league);
    auto [at, made] = indexes.byFile.try_emplace(dosName);
    if (made) at->second.dosName = dosName;
    return at->second;
}

// The live archive is asked first, then the past seasons in the order ArchivedSeasons gives them;
// the first match ends the search.
std::optional<ArchiveNote> FindGameOfLeague(const DosFiles& files, ArchiveIndexes& indexes, std::string_view dataPath,
                                            int league, const GameExportRecord& game) {
    if (std::optional<ArchiveNote> live = FindArchivedGame(files, IndexOfLeague(indexes, dataPath, league), game)) return live;
    ArchivedSeasonsLook& look = indexes.seasons[LeagueHistoryFolder(dataPath, league)];
    for (int season : ArchivedSeasons(files, dataPath, league, look)) {
        ArchiveIndex& past = IndexOfLeague(indexes, SeasonDataPath(dataPath, league, season), league);
        // Must be set before FindArchivedGame, whose refresh would start the watch. Without one,
        // writes are told by the modification time.
        past.watchWrites = false;   // one watch a live archive, not one a season
        if (std::optional<ArchiveNote> found = FindArchivedGame(files, past, game)) return found;
    }
    return std::nullopt;
}

// Goes through the whole set, since one transaction may have added games to several leagues; an
// index with nothing waiting is left as it was.
void ArchivesCommitted(const DosFiles& files, ArchiveIndexes& indexes) {
    for (auto& [name, index] : indexes.byFile) ArchiveCommitted(files, index);
}

// Keeps the first scan.wholeLength bytes and drops the rest, so scan must come from the file as it
// stands now. On false, problem says why. Nothing is written before the part to keep has been read
// in full.
bool CutArchiveBack(DosFiles& files, std::string_view dataPath, std::string_view dosName, const ArchiveScan& scan,
                    std::string& problem) {
    std::vector<std::string> lines;
    std::string kept;
    {
        // The inner block closes the file before the transaction below replaces it.
        ExportFile file;
        if (!OpenExportFile(files, dosName, file)) {
            problem = std::string("cannot open ") + std::string(dosName) + ": " + std::strerror(errno);
            return false;
        }
        // Raw bytes are taken from the handle, past the value stream, so this needs the handle to
        // stand at the start of the file after opening.
        kept.resize(scan.wholeLength);
        if (std::fread(kept.data(), 1, kept.size(), file.handle) != kept.size()) {
            problem = "cannot read " + std::string(dosName);
            return false;
        }
    }
    // The file as the games before the break wrote it: their lines, each ended by CR LF.
    while (!kept.empty() && (kept.back() == '\n' || kept.back() == '\r')) kept.pop_back();
    // Splits at LF and takes off a CR before it: "A\r\nB" gives the lines "A" and "B". With
    // wholeLength 0 there are no lines at all.
    std::size_t start = 0;
    while (start < kept.size()) {
        std::size_t end = kept.find('\n', start);
        std::string line = kept.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Starts true so that a transaction that never runs its body is told by the outcome test
    // below; false means ReplaceTextLines failed and was given problem to fill.
    bool written = true;
    CommitResult result = RunTransaction(files, dataPath, [&] { written = ReplaceTextLines(files, dosName, lines, &problem); });
    if (!written) return false;
    if (result.outcome != CommitOutcome::committed) {
        problem = "the data folder is in use: " + result.detail;
        return false;
    }
    return true;
}
