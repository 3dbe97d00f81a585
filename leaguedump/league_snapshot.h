#pragma once
// Everything a data path holds about its leagues, read once and checked once, without writing
// a byte there: the files are opened for reading only, and a missing file is not created.
//
// The checks are the ones a consistent set of files always passes; a file that fails one is
// refused with its name and the record at fault, and nothing is exported from it:
// - LEAGUE.DAT: counts within a league's limits (6 divisions, 30 teams), every listed division
//   and team a record of its pool (1 to 30, 1 to 150), none listed twice;
// - DIVISON.DAT: each listed division in use, at most 12 teams, each of them a team of its own
//   league and of no other division;
// - TEAM.DAT: each listed team in use, each roster slot empty or a player record within
//   PARAM.HXL's count, no player on two rosters;
// - PARAM.HXL: a player count from 0 to 32767; RECORDS.HXL: readable when it is there.
//
// The game archives (ARCHIVE\LEAGUEn.ARC, n 0 to 5) are different: each only grows, so the games
// before a break are as good as they were when they were written. A damaged one gives those
// games and a warning instead of a refusal; a missing one holds no games.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/league_file.h"
#include "data/player_file.h"
#include "data/team_file.h"
#include "import/game_archive.h"
#include "platform/data_source.h"
#include "platform/dos_files.h"
#include "records/record_book.h"

// Where the files are: each is dataPath followed by its name, as the organizer opens them.
using DumpSource = DataSource;

struct SnapshotLeague {
    int leagueRecord = 0;
    LeagueRecord league;
};

struct SnapshotTeam {
    int teamRecord = 0;
    int leagueRecord = 0;
    int leagueTeamNumber = 0;   // entry k of the league's teamRecord list
    int divisionRecord = 0;     // 0 when no division of the league lists it
    int divisionSlot = 0;
    TeamArrays team;
};

struct SnapshotDivision {
    int divisionRecord = 0;
    int leagueRecord = 0;
    int divisionNumber = 0;     // entry d of the league's divisionRecord list
    DivisionRecord division;
};

// A whole game of a league's archive; league 0 is the archive of the teams of no league.
struct SnapshotGame {
    int league = 0;
    ArchivedGame archived;
};

struct LeagueSnapshot {
    std::vector<SnapshotLeague> leagues;        // in record order
    std::vector<SnapshotDivision> divisions;    // league by league, in each league's order
    std::vector<SnapshotTeam> teams;            // league by league, in each league's order
    std::map<int, std::size_t> teamIndex;       // team record -> index into teams
    // Only the players on a roster are kept, by record: the seasons' tables need them. The whole
    // pool is read again from playerFile a block at a time as the players tables are made, so
    // that no dump holds 32,767 players at once.
    std::map<long, PlayerArrays> rosteredPlayers;
    std::optional<std::filesystem::path> playerFile;   // PLAYERS.DAT on the host; none when it is missing
    int playerRecordCount = 0;
    RecordBook recordBook;
    bool recordBookFound = false;
    // The city of every TEAM.DAT record of the pool, record r at r - 1: an archived game may
    // name a team that no league lists (any longer).
    std::vector<std::string> poolCityNames;
    std::vector<SnapshotGame> games;     // archive by archive from league 0, each in its order
    std::vector<std::string> warnings;   // what of an archive could not be read, in words
};

struct SnapshotResult {
    std::optional<LeagueSnapshot> snapshot;
    std::string error;   // "FILE record N: what is wrong", or "FILE: what is wrong"
};

// A past season read for the tables that reach across seasons needs not its games (its note
// counts them), and is read many times over in a long history.
struct SnapshotParts {
    bool archives = true;
};

// PLAYERS.DAT read a block of records at a time, each record as RecordOf reads it from the whole
// file: what lies past the end of the file (or of a read that failed, as a short read of the
// whole file would have it) reads as zeros.
struct PlayerRecords {
    int fd = -1;
    long first = 0;   // the records the block holds: first .. first + count - 1
    long count = 0;
    std::vector<std::uint8_t> block;
    PlayerRecords() = default;
    PlayerRecords(const PlayerRecords&) = delete;
    PlayerRecords& operator=(const PlayerRecords&) = delete;
    ~PlayerRecords();
};
// A missing file reads as zeros throughout.
void OpenPlayerRecords(const std::optional<std::filesystem::path>& file, PlayerRecords& records);
void ReadPlayerRecord(PlayerRecords& records, long record, PlayerArrays& into);

SnapshotResult ReadLeagueSnapshot(const DumpSource& folder, SnapshotParts parts = {});

// The host folder that holds the data files, for telling it apart from an output folder.
inline std::optional<std::filesystem::path> DumpSourceFolder(const DumpSource& folder) { return DataSourceFolder(folder); }

// A fixed-width text as a reader wants it: trailing blanks and zero bytes dropped, code page 437
// as UTF-8.
std::string ShownText(const std::string& field);
