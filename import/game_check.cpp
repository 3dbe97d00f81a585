#include "import/game_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <span>
#include <utility>

#include "data/codec.h"
#include "data/league_lists.h"
#include "data/player_file.h"
#include "data/value_block.h"
#include "import/statistics_update.h"

namespace {

// False when a value in first..last cannot be stored; otherwise each of them becomes what a save
// and a load give back, so that a record updated twice in one game is checked as the import
// will update it. Only the values a game changes need the test: the others came from a load and
// store back as they were.
// A record updated only once in the game is never loaded again by it: it needs the test, not
// the reload (reload false).
template <std::size_t N>
bool StoreAndReload(std::array<float, N>& values, int first, int last, const std::array<float, N>& scales,
                    bool reload = true) {
    const auto at = static_cast<std::size_t>(first);
    const auto count = static_cast<std::size_t>(last - first + 1);
    std::array<std::uint8_t, 2 * N> stored;
    if (RealsToStored(values.data() + at, scales.data() + at, count, stored.data()) != count) return false;
    if (reload) StoredToReals(stored.data(), scales.data() + at, count, values.data() + at);
    return true;
}

using TeamScales = std::array<float, std::tuple_size_v<TeamValues>>;
using PlayerScales = std::array<float, std::tuple_size_v<PlayerValues>>;

// The scale of every value as a real, looked up once a game rather than once for each figure.
template <class ScaleTable>
ScaleTable Scales(int (*scaleOf)(int)) {
    ScaleTable scales{};
    for (std::size_t i = 0; i < scales.size(); ++i) scales[i] = static_cast<float>(scaleOf(static_cast<int>(i)));
    return scales;
}

// The league win-loss group through the defense block (10..76), and injuryGames with the league
// statistics block (2..72): the ranges AddGameToTeam and AddGameToPlayer write into.
bool TeamFits(TeamValues& values, const TeamScales& scales) {
    return StoreAndReload(values, teamValue::leagueWinLoss + 1, teamValue::defenseGames + 19, scales);
}
bool PlayerFits(PlayerValues& values, const PlayerScales& scales, bool listedAgain) {
    return StoreAndReload(values, playerValue::injuryGames, playerValue::injuryGames, scales, listedAgain) &&
           StoreAndReload(values, playerValue::leagueBase + 1, playerValueCount, scales, listedAgain);
}

struct ListedRow {
    const PlayerGameRows* rows;
    int row;
    long recordNo;
};

// The rows of both teams that name a player, in the order the import applies them; a game
// lists at most 2 x 12.
struct ListedRows {
    std::array<ListedRow, 2 * playerRowsPerTeam> rows;
    std::size_t count = 0;
    std::span<const ListedRow> All() const { return std::span(rows).first(count); }
};

ListedRows ListRows(const GameExportRecord& game) {
    ListedRows listed;
    for (const PlayerGameRows* rows : {&game.visitorPlayerRows, &game.homePlayerRows})
        for (int row = 1; row <= playerRowsPerTeam; ++row) {
            long recordNo = RowPlayerRecord((*rows)[static_cast<std::size_t>(row)]);
            if (recordNo != 0) listed.rows[listed.count++] = {rows, row, recordNo};
        }
    return listed;
}

// A player's values as the import will see them on his next load; the check needs no texts.
struct WorkingPlayer {
    long recordNo = 0;
    PlayerValues values{};
};

struct WorkingPlayers {
    std::array<WorkingPlayer, 2 * playerRowsPerTeam> players;
    std::size_t count = 0;
};

// Listed records this close together are read in one go: a few records more in one read cost
// less than another read.
constexpr long largestGapInOneRead = 4;

// Every listed player once, read in one open of the file.
void ReadListedPlayers(DosFiles& files, std::string_view dataPath, const ListedRows& listed,
                       WorkingPlayers& working) {
    std::array<long, 2 * playerRowsPerTeam> recordNos{};
    std::size_t count = 0;
    for (const ListedRow& entry : listed.All()) recordNos[count++] = entry.recordNo;
    std::sort(recordNos.begin(), recordNos.begin() + static_cast<std::ptrdiff_t>(count));
    count = static_cast<std::size_t>(std::unique(recordNos.begin(), recordNos.begin() + static_cast<std::ptrdiff_t>(count)) -
                                     recordNos.begin());

    std::array<std::uint8_t, (2 * playerRowsPerTeam + largestGapInOneRead) * playerRecordSize> run{};
    RandomFile file = OpenRandomFile(files, dataPath, "PLAYERS.DAT", playerRecordSize, RecordAccess::read);
    for (std::size_t first = 0; first < count;) {
        std::size_t last = first;
        // A run never holds more records than the buffer: each step adds at most the gap.
        while (last + 1 < count && recordNos[last + 1] - recordNos[last] <= largestGapInOneRead &&
               recordNos[last + 1] - recordNos[first] < static_cast<long>(run.size() / playerRecordSize))
            ++last;
        long firstNo = recordNos[first];
        auto records = std::span(run).first(static_cast<std::size_t>(recordNos[last] - firstNo + 1) * playerRecordSize);
        ReadRecords(file, firstNo, records);
        for (std::size_t k = first; k <= last; ++k) {
            auto at = static_cast<std::size_t>(recordNos[k] - firstNo) * playerRecordSize;
            WorkingPlayer& player = working.players[working.count++];
            player.recordNo = recordNos[k];
            DecodePlayerValues(records.subspan(at, playerRecordSize), player.values);
        }
        first = last + 1;
    }
    CloseRandomFile(file);
}

// The counts of a team line or a player row, by item: the same statistics stand at items 1 to
// 19 of a team line and 2 to 20 of a player row, and one offset serves both.
constexpr std::array<int, 16> countItems{teamLine::minutes,           teamLine::fieldGoalsMade,
                                         teamLine::fieldGoalsAttempted, teamLine::threePointersMade,
                                         teamLine::threePointersAttempted, teamLine::freeThrowsMade,
                                         teamLine::freeThrowsAttempted, teamLine::offensiveRebounds,
                                         teamLine::defensiveRebounds, teamLine::totalRebounds,
                                         teamLine::assists,           teamLine::personalFouls,
                                         teamLine::steals,            teamLine::turnovers,
                                         teamLine::blocks,            teamLine::points};
constexpr std::array<std::pair<int, int>, 3> madeOfAttempted{{
    {teamLine::fieldGoalsMade, teamLine::fieldGoalsAttempted},
    {teamLine::threePointersMade, teamLine::threePointersAttempted},
    {teamLine::freeThrowsMade, teamLine::freeThrowsAttempted},
}};
constexpr int playerItemOffset = playerLine::minutes - teamLine::minutes;

template <std::size_t N>
bool PossibleFigures(const std::array<float, N>& line, int offset) {
    auto at = [&](int item) { return line[static_cast<std::size_t>(item + offset)]; };
    for (int item : countItems)
        if (at(item) < 0.0f) return false;
    for (auto [made, attempted] : madeOfAttempted)
        if (at(made) > at(attempted)) return false;
    return true;
}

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

GameRefusal CheckRecordNumbers(const GameExportRecord& game, int playerRecordCount) {
    if (!IsTeamRecordNo(game.visitorTeamRecord) || !IsTeamRecordNo(game.homeTeamRecord))
        return GameRefusal::badTeamNumber;
    const ListedRows listed = ListRows(game);
    for (const ListedRow& entry : listed.All())
        if (!IsPlayerRecordNo(entry.recordNo, playerRecordCount)) return GameRefusal::badPlayerNumber;
    return GameRefusal::none;
}

GameRefusal CheckGameFigures(const GameExportRecord& game) {
    if (!PossibleFigures(game.visitorTeamLine, 0) || !PossibleFigures(game.homeTeamLine, 0))
        return GameRefusal::impossibleFigure;
    const ListedRows listed = ListRows(game);
    for (const ListedRow& entry : listed.All()) {
        const PlayerGameLine& line = (*entry.rows)[static_cast<std::size_t>(entry.row)];
        if (line[playerLine::injuryGames] < 0.0f) return GameRefusal::impossibleFigure;
        if (line[playerLine::played] == 1.0f && !PossibleFigures(line, playerItemOffset))
            return GameRefusal::impossibleFigure;
    }
    return GameRefusal::none;
}

GameRefusal CheckGameFits(DosFiles& files, std::string_view dataPath, const TeamArrays& visitor,
                          const TeamArrays& home, const GameExportRecord& game) {
    if (visitor.teamValues[teamValue::inUse] != 1.0f || home.teamValues[teamValue::inUse] != 1.0f)
        return GameRefusal::badTeamNumber;

    // A team that meets itself is one record, updated twice.
    const TeamScales teamScales = Scales<TeamScales>(TeamValueScale);
    TeamValues visitorValues = visitor.teamValues;
    AddGameToTeam(visitorValues, game.visitorTeamLine, game.homeTeamLine, visitorSide);
    if (!TeamFits(visitorValues, teamScales)) return GameRefusal::figureTooLarge;
    TeamValues homeValues = game.homeTeamRecord == game.visitorTeamRecord ? visitorValues : home.teamValues;
    AddGameToTeam(homeValues, game.homeTeamLine, game.visitorTeamLine, homeSide);
    if (!TeamFits(homeValues, teamScales)) return GameRefusal::figureTooLarge;

    const ListedRows listed = ListRows(game);
    if (listed.count == 0) return GameRefusal::none;
    WorkingPlayers working;
    ReadListedPlayers(files, dataPath, listed, working);
    const PlayerScales playerScales = Scales<PlayerScales>(PlayerValueScale);

    const std::span<const ListedRow> rows = listed.All();
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const ListedRow& entry = rows[k];
        const bool listedAgain = std::any_of(rows.begin() + static_cast<std::ptrdiff_t>(k) + 1, rows.end(),
                                             [&](const ListedRow& later) { return later.recordNo == entry.recordNo; });
        for (WorkingPlayer& player : std::span(working.players).first(working.count)) {
            if (player.recordNo != entry.recordNo) continue;
            AddGameToPlayer(player.values, *entry.rows, entry.row);
            if (!PlayerFits(player.values, playerScales, listedAgain)) return GameRefusal::figureTooLarge;
            break;
        }
    }
    return GameRefusal::none;
}

GameRefusal CheckImportedGame(DosFiles& files, std::string_view dataPath, int playerRecordCount,
                              const GameExportRecord& game) {
    if (GameRefusal refusal = CheckRecordNumbers(game, playerRecordCount); refusal != GameRefusal::none) return refusal;
    if (GameRefusal refusal = CheckGameFigures(game); refusal != GameRefusal::none) return refusal;
    TeamArrays visitor, home;
    LoadTeam(files, dataPath, visitor, game.visitorTeamRecord);
    LoadTeam(files, dataPath, home, game.homeTeamRecord);
    return CheckGameFits(files, dataPath, visitor, home, game);
}
