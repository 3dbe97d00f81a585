/*
 * Reads a league folder into one LeagueSnapshot and checks that its records agree on the way, so
 * that what comes back can be followed by record number. Control runs from the player count
 * through leagues, teams, divisions, rosters and record book, each step relying on what the
 * earlier ones stored in the shared Reader. The first failed check ends the read with one message
 * and no snapshot. Player records are decoded after the checks through a block buffer, and a
 * damaged game archive adds a warning instead of failing.
 */
#include "leaguedump/league_snapshot.h"

#include "platform/cp437.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <span>

#include "data/codec.h"
#include "data/league_lists.h"

namespace {

// 64 KiB of records a read: few reads, and little held.
constexpr long playerBlockRecords = 65536 / playerRecordSize;

constexpr std::string_view leagueFile = "LEAGUE.DAT";
// The spelling is the one the file is looked up by, and the error texts repeat it.
constexpr std::string_view divisionFile = "DIVISON.DAT";
constexpr std::string_view teamFile = "TEAM.DAT";
constexpr std::string_view playerFile = "PLAYERS.DAT";
constexpr std::string_view paramFile = "PARAM.HXL";

// The start of an error text that blames one record: At(teamFile, 12) gives "TEAM.DAT record 12:
// ".
std::string At(std::string_view file, long record) { return std::string(file) + " record " + std::to_string(record) + ": "; }

// Both ends count as within.
bool Within(long value, long low, long high) { return value >= low && value <= high; }

// The state the steps share. It refers to the caller's DumpSource without copying it, so the
// source must outlive the Reader. After a failed step the snapshot is half filled and must not be
// handed out.
struct Reader {
    const DumpSource& folder;
    LeagueSnapshot snapshot;
    std::string error;

    // Returns false in every case, so a check can store its reason and leave in one statement, and
    // the && chain in ReadLeagueSnapshot stops there with that reason intact.
    bool Fail(std::string message) {
        error = std::move(message);
        return false;
    }

    // Takes the count from the first item of the file; an empty file and an item that does not
    // parse are refused with the same message. CheckRosters uses the count as the upper bound for
    // player numbers, so this has to run before it.
    bool ReadPlayerCount() {
        std::optional<std::vector<TextItem>> items = ReadTextItems(folder.files, folder.dataPath + std::string(paramFile));
        if (!items) return Fail(std::string(paramFile) + ": not found in " + Shown() + " (not a data path)");
        std::optional<int> count = items->empty() ? std::nullopt : ParseIntegerItem(items->front().text);
        if (!count || !Within(*count, 0, largestListedRecordNo))
            return Fail(std::string(paramFile) + ": the player count is not a number from 0 to " +
                        std::to_string(largestListedRecordNo));
        snapshot.playerRecordCount = *count;
        return true;
    }

    // An empty data path would leave a gap in the message, so the start directory is named
    // instead.
    std::string Shown() const { return folder.dataPath.empty() ? folder.files.startDir.string() : folder.dataPath; }

    // Keeps the leagues in use, each with its own record number, because skipped slots make
    // position and number differ: with slots 1 and 3 in use, the league at index 1 has
    // leagueRecord 3.
    bool ReadLeagues(const FileBytes& leagues) {
        if (!leagues.found) return Fail(std::string(leagueFile) + ": not found in " + Shown());
        for (int r = 1; r <= maxLeagues; ++r) {
            std::vector<std::uint8_t> b = RecordOf(leagues, r, leagueRecordSize);
            // Empty slots, and records of nothing but zeros, hold no league (as the organizer loads them).
            if (b[0] == '#' || std::all_of(b.begin(), b.end(), [](std::uint8_t x) { return x == 0; })) continue;
            LeagueRecord league = DecodeLeague(b);
            if (!DivisionCountFits(league))
                return Fail(At(leagueFile, r) + "divisionCount " + std::to_string(league.divisionCount) +
                            " is outside 0 to " + std::to_string(maxDivisionsPerLeague));
            // A count that TeamCount does not give back unchanged is refused here, before
            // ReadDivisionsAndTeams uses the stored count as a loop bound over teamRecord.
            if (TeamCount(league) != league.teamCount)
                return Fail(At(leagueFile, r) + "teamCount " + std::to_string(league.teamCount) + " is outside 0 to " +
                            std::to_string(maxTeamsPerLeague));
            snapshot.leagues.push_back({r, league});
        }
        return true;
    }

    // Loads a league's teams before its divisions, because CheckDivision looks up each division's
    // teams in teamIndex. That index and divisionsSeen span all leagues, so a record listed by two
    // leagues is refused just like one listed twice by the same league.
    bool ReadDivisionsAndTeams(const FileBytes& divisions, const FileBytes& teams) {
        std::set<int> divisionsSeen;
        for (const SnapshotLeague& l : snapshot.leagues) {
            for (int k = 1; k <= l.league.teamCount; ++k) {
                int t = l.league.teamRecord[static_cast<std::size_t>(k)];
                if (!IsTeamRecordNo(t))
                    return Fail(At(leagueFile, l.leagueRecord) + "teamRecord " + std::to_string(k) + " is " +
                                std::to_string(t) + ", outside 1 to " + std::to_string(teamRecordPool));
                if (snapshot.teamIndex.count(t) != 0)
                    return Fail(At(leagueFile, l.leagueRecord) + "TEAM.DAT record " + std::to_string(t) +
                                " is listed twice");
                SnapshotTeam team;
                team.teamRecord = t;
                team.leagueRecord = l.leagueRecord;
                team.leagueTeamNumber = k;
                team.team = DecodeTeam(RecordOf(teams, t, teamRecordSize));
                if (ListedRecordNo(team.team.teamValues[teamValue::inUse]) != 1)
                    return Fail(At(teamFile, t) + "not in use, but LEAGUE.DAT record " + std::to_string(l.leagueRecord) +
                                " lists it");
                // The size before the push is the position the team is about to get; swapping
                // these two lines would make each index one too high. Positions stay valid when
                // the vector grows, where pointers would not.
                snapshot.teamIndex[t] = snapshot.teams.size();
                snapshot.teams.push_back(std::move(team));
            }
            for (int d = 1; d <= l.league.divisionCount; ++d) {
                int n = l.league.divisionRecord[static_cast<std::size_t>(d)];
                if (!IsDivisionRecordNo(n))
                    return Fail(At(leagueFile, l.leagueRecord) + "divisionRecord " + std::to_string(d) + " is " +
                                std::to_string(n) + ", outside 1 to " + std::to_string(divisionRecordPool));
                if (!divisionsSeen.insert(n).second)
                    return Fail(At(leagueFile, l.leagueRecord) + "DIVISON.DAT record " + std::to_string(n) +
                                " is listed twice");
                SnapshotDivision division{n, l.leagueRecord, d, DecodeDivision(RecordOf(divisions, n, divisionRecordSize))};
                // Must come before the move below, as it still reads the division.
                if (!CheckDivision(division)) return false;
                snapshot.divisions.push_back(std::move(division));
            }
        }
        return true;
    }

    // Checks a division and, in the same pass, writes its record number and slot into its teams. A
    // team's divisionRecord of 0 means that no division has claimed it yet, so a team listed twice
    // in one division is caught too: the first slot sets the number and the second finds it set.
    bool CheckDivision(const SnapshotDivision& d) {
        if (d.division.inUse != 1)
            return Fail(At(divisionFile, d.divisionRecord) + "not in use, but LEAGUE.DAT record " +
                        std::to_string(d.leagueRecord) + " lists it");
        if (TeamCount(d.division) != d.division.teamCount)
            return Fail(At(divisionFile, d.divisionRecord) + "teamCount " + std::to_string(d.division.teamCount) +
                        " is outside 0 to " + std::to_string(maxTeamsPerDivision));
        for (int s = 1; s <= d.division.teamCount; ++s) {
            int t = d.division.teamRecord[static_cast<std::size_t>(s)];
            auto found = snapshot.teamIndex.find(t);
            // The end test must stay first, since the second half dereferences the iterator.
            if (found == snapshot.teamIndex.end() || snapshot.teams[found->second].leagueRecord != d.leagueRecord)
                return Fail(At(divisionFile, d.divisionRecord) + "teamRecord " + std::to_string(s) + " is " +
                            std::to_string(t) + ", not a team of its league");
            SnapshotTeam& team = snapshot.teams[found->second];
            if (team.divisionRecord != 0)
                return Fail(At(divisionFile, d.divisionRecord) + "TEAM.DAT record " + std::to_string(t) +
                            " is in DIVISON.DAT record " + std::to_string(team.divisionRecord) + " too");
            team.divisionRecord = d.divisionRecord;
            team.divisionSlot = s;
        }
        return true;
    }

    // Goes over the teams of all leagues with one map from player to team, so a player can hold
    // one roster slot in the whole snapshot.
    bool CheckRosters() {
        std::map<long, int> rosterOf;
        for (const SnapshotTeam& t : snapshot.teams) {
            for (int s = 1; s <= rosterSlots; ++s) {
                float value = t.team.teamValues[static_cast<std::size_t>(teamValue::rosterBase + s)];
                long p = ListedRecordNo(value);
                // Only a stored zero is an empty slot. A value that is not zero but yields record
                // number 0 goes on to the range check instead of being passed over.
                if (p == 0 && value == 0.0f) continue;
                if (!IsPlayerRecordNo(p, snapshot.playerRecordCount))
                    return Fail(At(teamFile, t.teamRecord) + "roster slot " + std::to_string(s) + " names player " +
                                std::to_string(static_cast<long>(value)) + ", outside 1 to " +
                                std::to_string(snapshot.playerRecordCount) + " (PARAM.HXL)");
                // emplace leaves an existing entry alone, so on a duplicate "where" still names
                // the team that listed the player first.
                auto [where, added] = rosterOf.emplace(p, t.teamRecord);
                if (!added)
                    return Fail(At(teamFile, t.teamRecord) + "roster slot " + std::to_string(s) + " names player " +
                                std::to_string(p) + ", who is on TEAM.DAT record " + std::to_string(where->second) +
                                " too");
            }
        }
        return true;
    }

    // Runs after CheckRosters, so a number other than 0 is known to be in range. A player file
    // that cannot be opened does not stop the read: its players are decoded from zero bytes.
    void ReadPlayers() {
        snapshot.playerFile = HostPath(folder.files, folder.dataPath + std::string(playerFile));
        PlayerRecords records;
        OpenPlayerRecords(snapshot.playerFile, records);
        for (const SnapshotTeam& t : snapshot.teams)
            for (int s = 1; s <= rosterSlots; ++s) {
                long p = ListedRecordNo(t.team.teamValues[static_cast<std::size_t>(teamValue::rosterBase + s)]);
                if (p != 0) ReadPlayerRecord(records, p, snapshot.rosteredPlayers[p]);
            }
    }

    // Covers the whole pool, listed by a league or not, in record order: the name of record r is
    // at index r - 1.
    void KeepCityNames(const FileBytes& teams) {
        snapshot.poolCityNames.reserve(teamRecordPool);
        for (int r = 1; r <= teamRecordPool; ++r)
            snapshot.poolCityNames.push_back(DecodeTeam(RecordOf(teams, r, teamRecordSize)).teamText[teamText::cityName]);
    }

    void ReadArchives() {
        for (int league = 0; league <= maxLeagues; ++league) {
            const std::string dosName = ArchiveFileName(folder.dataPath, league);
            ArchiveScan scan = ReadGameArchive(folder.files, dosName, [&](const ArchivedGame& archived) {
                snapshot.games.push_back({league, archived});
            });
            // Games the scan handed over before it reported damage stay in the snapshot; the
            // warning tells that the archive was not whole.
            if (scan.state == ArchiveState::damaged) snapshot.warnings.push_back(DamageText(dosName, scan));
        }
    }

    // A malformed book fails the read, while any other result short of loaded only leaves
    // recordBookFound false.
    bool ReadBook() {
        RecordBookLoad load = ReadRecordBook(folder.files, folder.dataPath, snapshot.recordBook);
        if (load == RecordBookLoad::malformed) return Fail("RECORDS.HXL: not a record book the game module writes");
        snapshot.recordBookFound = load == RecordBookLoad::loaded;
        return true;
    }
};

}  // namespace

SnapshotResult ReadLeagueSnapshot(const DumpSource& folder, SnapshotParts parts) {
    Reader reader{folder, {}, {}};
    FileBytes leagues = ReadWholeFile(folder, leagueFile);
    FileBytes teams = ReadWholeFile(folder, teamFile);
    // The order matters, and && keeps it: each step uses what the ones before it checked, and the
    // division file is not read until the leagues have passed.
    bool read = reader.ReadPlayerCount() && reader.ReadLeagues(leagues) &&
                reader.ReadDivisionsAndTeams(ReadWholeFile(folder, divisionFile), teams) && reader.CheckRosters() &&
                reader.ReadBook();
    if (!read) return {std::nullopt, reader.error};
    reader.ReadPlayers();
    reader.KeepCityNames(teams);
    if (parts.archives) reader.ReadArchives();
    return {std::move(reader.snapshot), ""};
}

// The struct owns its descriptor; a negative fd means none is open.
PlayerRecords::~PlayerRecords() {
    if (fd >= 0) close(fd);
}

// Expects records with no file open, as fd is overwritten without closing. With no path or a
// failed open the block still gets its full size, so ReadPlayerRecord can serve zeros from it.
void OpenPlayerRecords(const std::optional<std::filesystem::path>& file, PlayerRecords& records) {
    if (file) records.fd = open(file->c_str(), O_RDONLY | O_CLOEXEC);
    records.block.assign(playerRecordSize * playerBlockRecords, 0);
}

// Serves a record from the block held and reads again only when the number falls outside it. A new
// block starts at the record asked for, so rising numbers close together share a read. Records
// count from 1, which puts record 1 at byte 0.
void ReadPlayerRecord(PlayerRecords& records, long record, PlayerArrays& into) {
    if (record < records.first || record >= records.first + records.count) {
        records.first = record;
        records.count = playerBlockRecords;
        std::size_t got = 0;
        const auto at = static_cast<off_t>(record - 1) * static_cast<off_t>(playerRecordSize);
        // pread may return less than asked or be interrupted by a signal, so it is repeated until
        // the block is full; end of file or another error ends the loop with what was got.
        while (records.fd >= 0 && got < records.block.size()) {
            ssize_t n = pread(records.fd, records.block.data() + got, records.block.size() - got, at + static_cast<off_t>(got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        // Without this, a short read would leave bytes of the previous block behind, to be decoded
        // as these players.
        std::fill(records.block.begin() + static_cast<std::ptrdiff_t>(got), records.block.end(), std::uint8_t{0});
    }
    const auto offset = static_cast<std::size_t>(record - records.first) * playerRecordSize;
    DecodePlayerInPlace(std::span<const std::uint8_t>(records.block).subspan(offset, playerRecordSize), into);
}

// Turns a stored field into UTF-8: trailing spaces and zero bytes go, bytes 32 to 127 stay as they
// are, and the rest are mapped from code page 437. Byte 130, an e with an acute accent there,
// becomes two bytes.
std::string ShownText(const std::string& field) {
    // The length is given because a view made from the literal alone would end at its zero byte.
    std::size_t end = field.find_last_not_of(std::string_view(" \0", 2));
    std::string shown;
    // A field that is empty or all padding ends here; npos as the loop's bound would run past the
    // field.
    if (end == std::string::npos) return shown;
    for (std::size_t i = 0; i <= end; ++i) {
        auto byte = static_cast<std::uint8_t>(field[i]);
        shown += byte < 128 && byte >= 32 ? std::string(1, static_cast<char>(byte)) : EncodeUtf8(Cp437ToUnicode(byte));
    }
    return shown;
}
