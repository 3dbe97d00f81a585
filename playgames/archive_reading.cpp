/*
 * Turns the record numbers kept in an archive into names for display. BoxNamesOf walks the player
 * rows of one side and asks TeamFullName and PlayerName, which go through the caches in
 * LeagueNames before they read a file. Each data file is opened at the first name that needs it,
 * and the opened flags make a failed opening final for that LeagueNames. LockDataForReading is
 * meant to come first, so that the names and figures read under it belong together.
 */
#include "playgames/archive_reading.h"

#include <array>
#include <cstdint>

#include "data/player_file.h"
#include "import/game_check.h"

void LockDataForReading(GameData& data, ReadingLock& lock) {
    if (std::optional<std::string> busy = LockForReading(DataFolderHost(data.files, data.dataPath), data.files.writes.lockWaitMs, lock))
        Fail("the data path " + data.dataPath + " cannot be read now: " + *busy);
}

std::string ArchiveLabel(int league) { return "LEAGUE" + std::to_string(league) + ".ARC"; }

const TeamArrays* TeamOf(LeagueNames& names, int teamRecord) {
    if (teamRecord < 1 || teamRecord > teamRecordPool) return nullptr;
    auto known = names.teams.find(teamRecord);
    if (known != names.teams.end()) return &known->second;
    if (!names.teamsOpened) {
        // Set before the attempt, so a TEAM.DAT that is not there is not looked for again at each
        // team.
        names.teamsOpened = true;
        names.teamFile = OpenRandomFileForReading(names.data.files, DataFileName(names.data, "TEAM.DAT"), teamRecordSize);
    }
    if (!names.teamFile) return nullptr;
    std::array<std::uint8_t, teamRecordSize> bytes{};
    ReadRecord(*names.teamFile, teamRecord, bytes);
    // The pointer handed out stays good while further teams are added, because a std::map does not
    // move its elements; it ends with the LeagueNames.
    return &names.teams.emplace(teamRecord, DecodeTeam(bytes)).first->second;
}

namespace {

// The fallback name is cached like a real one. Record 900 in a pool of 800 becomes "player 900"
// without a read, and so does a record whose stored names are blank.
std::string PlayerName(LeagueNames& names, long playerRecord) {
    auto known = names.players.find(playerRecord);
    if (known != names.players.end()) return known->second;
    std::string name;
    if (playerRecord <= names.data.playerRecordCount) {
        if (!names.playersOpened) {
            names.playersOpened = true;
            names.playerFile =
                OpenRandomFileForReading(names.data.files, DataFileName(names.data, "PLAYERS.DAT"), playerRecordSize);
        }
        if (names.playerFile) {
            std::array<std::uint8_t, playerRecordSize> bytes{};
            ReadRecord(*names.playerFile, playerRecord, bytes);
            PlayerArrays player = DecodePlayer(bytes);
            name = BoxPlayerName(player.text[playerText::firstName], player.text[playerText::lastName]);
        }
    }
    // A player the pool no longer holds still played: the box score keeps his line.
    if (name.empty()) name = "player " + std::to_string(playerRecord);
    return names.players.emplace(playerRecord, name).first->second;
}

}  // namespace

std::string TeamCity(LeagueNames& names, int teamRecord) {
    const TeamArrays* team = TeamOf(names, teamRecord);
    std::string city = team ? StoredText(team->teamText[teamText::cityName]) : std::string();
    // Covers both a team that could not be read and one whose stored city is blank.
    return city.empty() ? "team record " + std::to_string(teamRecord) : city;
}

std::string TeamFullName(LeagueNames& names, int teamRecord) {
    const TeamArrays* team = TeamOf(names, teamRecord);
    std::string name = team ? BoxTeamName(team->teamText[teamText::cityName], team->teamText[teamText::nickname]) : std::string();
    return name.empty() ? "team record " + std::to_string(teamRecord) : name;
}

// Rows count from 1, and element 0 is left alone. A row without a player record keeps an empty
// name, which RecordedPlayers takes as the sign to leave it out; PlayerName never returns an empty
// one, so no recorded player is lost that way.
BoxNames BoxNamesOf(LeagueNames& names, int teamRecord, const PlayerGameRows& rows) {
    BoxNames side;
    side.team = TeamFullName(names, teamRecord);
    for (int row = 1; row <= playerRowsPerTeam; ++row) {
        const long record = RowPlayerRecord(rows[static_cast<std::size_t>(row)]);
        if (record > 0) side.players[static_cast<std::size_t>(row)] = PlayerName(names, record);
    }
    return side;
}
