#include "import/game_check.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "data/codec.h"
#include "data/player_file.h"
#include "data/team_file.h"
#include "import/statistics_update.h"

namespace {

// A working copy of a record as the import would see it on its next load.
template <typename Record>
struct Working {
    long recordNo = 0;
    Record record;
};

template <typename Record>
Record& Find(std::vector<Working<Record>>& copies, long recordNo) {
    for (auto& copy : copies)
        if (copy.recordNo == recordNo) return copy.record;
    return copies.front().record;   // every record is read before it is looked up
}

// False when a value cannot be stored; otherwise each value becomes what a save and a load give
// back, so that a record updated twice in one game is checked as the import will update it.
template <std::size_t N>
bool StoreAndReload(std::array<float, N>& values, int (*scaleOf)(int)) {
    for (std::size_t i = 1; i < N; ++i) {
        int scale = scaleOf(static_cast<int>(i));
        std::optional<std::int16_t> stored = ScaleToStored(values[i], scale);
        if (!stored) return false;
        values[i] = StoredToValue(*stored, scale);
    }
    return true;
}

bool TeamNumberInPool(int recordNo) { return recordNo >= 1 && recordNo <= teamRecordPool; }

struct ListedRow {
    const PlayerGameRows* rows;
    int row;
    long recordNo;
};

}  // namespace

long RowPlayerRecord(const PlayerGameLine& line) {
    float value = line[playerLine::playerRecord];
    if (value == 0.0f) return 0;
    if (!(value >= 0.5f)) return -1;   // negative, or rounds to 0
    double wide = value;
    if (wide > 1e9) return 1000000000L;
    double below = std::floor(wide);
    double fraction = wide - below;
    double rounded = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) rounded = below + 1.0;
    return rounded < 1.0 ? -1 : static_cast<long>(rounded);
}

GameRefusal CheckImportedGame(DosFiles& files, std::string_view dataPath, int playerRecordCount,
                              const GameExportRecord& game) {
    if (!TeamNumberInPool(game.visitorTeamRecord) || !TeamNumberInPool(game.homeTeamRecord))
        return GameRefusal::badTeamNumber;

    std::vector<ListedRow> listed;
    for (const PlayerGameRows* rows : {&game.visitorPlayerRows, &game.homePlayerRows}) {
        for (int row = 1; row <= playerRowsPerTeam; ++row) {
            long recordNo = RowPlayerRecord((*rows)[static_cast<std::size_t>(row)]);
            if (recordNo == 0) continue;
            if (recordNo < 1 || recordNo > playerRecordCount) return GameRefusal::badPlayerNumber;
            listed.push_back({rows, row, recordNo});
        }
    }

    // One open of each file reads everything the game touches.
    std::vector<Working<TeamArrays>> teams;
    {
        RandomFile file = OpenRandomFile(files, std::string(dataPath) + "TEAM.DAT", teamRecordSize);
        for (int recordNo : {game.visitorTeamRecord, game.homeTeamRecord}) {
            if (!teams.empty() && teams.front().recordNo == recordNo) continue;
            std::array<std::uint8_t, teamRecordSize> bytes{};
            ReadRecord(file, recordNo, bytes);
            teams.push_back({recordNo, DecodeTeam(bytes)});
        }
        CloseRandomFile(file);
    }
    for (const auto& team : teams)
        if (team.record.teamValues[teamValue::inUse] != 1.0f) return GameRefusal::badTeamNumber;

    std::vector<Working<PlayerArrays>> players;
    if (!listed.empty()) {
        RandomFile file = OpenRandomFile(files, std::string(dataPath) + "PLAYERS.DAT", playerRecordSize);
        for (const ListedRow& entry : listed) {
            bool seen = false;
            for (const auto& player : players) seen = seen || player.recordNo == entry.recordNo;
            if (seen) continue;
            std::array<std::uint8_t, playerRecordSize> bytes{};
            ReadRecord(file, entry.recordNo, bytes);
            players.push_back({entry.recordNo, DecodePlayer(bytes)});
        }
        CloseRandomFile(file);
    }

    TeamArrays& visitor = Find(teams, game.visitorTeamRecord);
    AddGameToTeam(visitor.teamValues, game.visitorTeamLine, game.homeTeamLine, visitorSide);
    if (!StoreAndReload(visitor.teamValues, TeamValueScale)) return GameRefusal::figureTooLarge;
    TeamArrays& home = Find(teams, game.homeTeamRecord);
    AddGameToTeam(home.teamValues, game.homeTeamLine, game.visitorTeamLine, homeSide);
    if (!StoreAndReload(home.teamValues, TeamValueScale)) return GameRefusal::figureTooLarge;

    for (const ListedRow& entry : listed) {
        PlayerArrays& player = Find(players, entry.recordNo);
        AddGameToPlayer(player.values, *entry.rows, entry.row);
        if (!StoreAndReload(player.values, PlayerValueScale)) return GameRefusal::figureTooLarge;
    }
    return GameRefusal::none;
}
