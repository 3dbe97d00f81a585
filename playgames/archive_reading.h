#pragma once
// What box and archive share: a data path read as a reader reads it, and the names that the
// games of an archive stand for. The archive keeps figures and record numbers only; the names
// are those of TEAM.DAT and PLAYERS.DAT as they are now.
#include <map>
#include <optional>
#include <string>

#include "data/team_file.h"
#include "import/export_file.h"
#include "platform/dos_files.h"
#include "platform/transaction.h"
#include "playgames/box_score.h"
#include "playgames/game_data.h"

// Holds the data folder for reading: no writer begins while lock is held. Fails when a writer
// is at work there, or when it holds an update a program stopped in the middle of: a reader
// never puts one back, as it writes nothing into the data folder.
void LockDataForReading(GameData& data, ReadingLock& lock);

// "LEAGUE1.ARC", for what the user reads.
std::string ArchiveLabel(int league);

// The names of teams and players, each record read once, from files opened only for reading (a
// missing file is not made; its records have no names).
struct LeagueNames {
    GameData& data;
    std::optional<RandomFile> teamFile, playerFile;
    bool teamsOpened = false, playersOpened = false;
    std::map<int, TeamArrays> teams;
    std::map<long, std::string> players;

    explicit LeagueNames(GameData& read) : data(read) {}
};

// The team record as TEAM.DAT holds it, read once; null outside the pool or without TEAM.DAT.
const TeamArrays* TeamOf(LeagueNames& names, int teamRecord);
// The city ("Springfield"), and city with nickname ("Springfield Hawks"); a record outside the
// pool or without a name is "team record 7".
std::string TeamCity(LeagueNames& names, int teamRecord);
std::string TeamFullName(LeagueNames& names, int teamRecord);
// The names of one side of a game, by export row.
BoxNames BoxNamesOf(LeagueNames& names, int teamRecord, const PlayerGameRows& rows);
