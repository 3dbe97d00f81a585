#include "import/export_text.h"

#include <charconv>
#include <cstddef>

std::string ExportValueText(float value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

std::string ExportGameText(const GameExportRecord& game) {
    std::string text;
    auto side = [&text](int teamRecord, const TeamGameLine& line, const PlayerGameRows& rows) {
        text += std::to_string(teamRecord);
        for (int item = 1; item <= teamLineItems; ++item) text += "," + ExportValueText(line[static_cast<std::size_t>(item)]);
        text += "\r\n";
        for (int row = 1; row <= playerRowsPerTeam; ++row) {
            const PlayerGameLine& r = rows[static_cast<std::size_t>(row)];
            for (int item = 1; item <= playerLineItems; ++item) {
                if (item > 1) text += ',';
                text += ExportValueText(r[static_cast<std::size_t>(item)]);
            }
            text += "\r\n";
        }
    };
    side(game.visitorTeamRecord, game.visitorTeamLine, game.visitorPlayerRows);
    side(game.homeTeamRecord, game.homeTeamLine, game.homePlayerRows);
    return text;
}
