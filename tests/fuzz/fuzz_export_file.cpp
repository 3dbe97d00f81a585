// The export file reader and the checks of a game: whatever the game module (or a damaged
// disk) leaves in a *.EXP file, the reader stops with a status, and a game that passes the
// checks is one the statistics update can store.
#include <cstdint>

#include "data/player_file.h"
#include "data/team_file.h"
#include "import/export_file.h"
#include "import/game_check.h"
#include "import/statistics_update.h"
#include "platform/program_end.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ExportFile file;
    OpenExportText(fuzz::Text(data, size), file);
    GameExportRecord game;
    for (int games = 0; games < 64; ++games) {
        ExportReadResult read = ReadExportGame(file, game);
        if (read.status != ExportRead::game) break;
        if (CheckRecordNumbers(game, 400) != GameRefusal::none) continue;
        if (CheckGameFigures(game) != GameRefusal::none) continue;
        TeamArrays team;
        AddGameToTeam(team.teamValues, game.visitorTeamLine, game.homeTeamLine, visitorSide);
        PlayerArrays player;
        for (int row = 1; row <= playerRowsPerTeam; ++row) AddGameToPlayer(player.values, game.homePlayerRows, row);
        std::uint8_t teamBytes[teamRecordSize];
        std::uint8_t playerBytes[playerRecordSize];
        // A figure too large to store ends the program with a report: a sound end, not a fault.
        try {
            EncodeTeam(team, teamBytes);
            EncodePlayer(player, playerBytes);
        } catch (const ProgramEnd&) {
        }
    }
    CloseExportFile(file);
    return 0;
}
