#pragma once
// The league data playgames works on: found as the organizer finds it (CONFIG.HXL in the start
// folder, its active path, PARAM.HXL there), checked once where it is read, then trusted.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "data/league_file.h"
#include "import/export_file.h"
#include "import/game_archive.h"
#include "import/game_check.h"
#include "playgames/game_sim.h"
#include "platform/dos_files.h"

inline constexpr int exitFailed = 1;    // bad data or a refused game; nothing of it was written
inline constexpr int exitUsage = 64;    // a bad command line

// Ends the run: the message goes to standard error with the program's name before it.
[[noreturn]] void Fail(const std::string& message);

// The seed given, or a fresh one that is printed on err so that the run can be repeated.
std::uint64_t ChooseSeed(std::optional<std::uint64_t> given, std::ostream& err);

struct GameData {
    DosFiles& files;
    std::string dataPath;        // the active path, e.g. "C:\HXL3\HXLDATA1\"
    int playerRecordCount = 0;
    LeagueTables leagues;
    ArchiveIndexes archives;     // what the run has read of the game archives
};

// Reads CONFIG.HXL, PARAM.HXL and LEAGUE.DAT; fails with a message when one is missing or bad.
GameData OpenGameData(DosFiles& files);

// The data folder held for the whole run, so that no other program writes it between two games;
// an update a dead writer left is put back first, and said so on err. Fails when another program
// holds it.
// Its lock, journal and archives stay open from one transaction to the next.
struct DataFolderHold {
    GameData& data;
    KeptFolderFiles keptFolder;
    DataFolderHold(GameData& held, std::ostream& err);
    ~DataFolderHold();
    DataFolderHold(const DataFolderHold&) = delete;
    DataFolderHold& operator=(const DataFolderHold&) = delete;
};
std::string DataFileName(const GameData& data, std::string_view name);

// The league slot (1..leagueCount) whose team list holds the team record, or 0.
int LeagueOfTeam(const GameData& data, int teamRecord);
GameRules RulesOf(const LeagueRecord& league);

// The team and the players of its active roster slots; fails when the team record is not in use
// or a slot names a record outside the player pool.
GameTeam LoadGameTeam(GameData& data, int teamRecord);

// The import's checks on a game about to be applied: team and player numbers, and every figure
// still storable once the game is added.
GameRefusal CheckGame(GameData& data, const GameExportRecord& game);
std::string RefusalText(GameRefusal refusal);
// Adds the game to TEAM.DAT and PLAYERS.DAT exactly as the import does, and to its league's game
// archive, in one transaction (the caller's, when one is open).
void ApplyGame(GameData& data, const GameExportRecord& game, const GameSource& source);
// Fails, before anything is played, when the league's game archive is damaged.
void CheckArchive(GameData& data, int league);
