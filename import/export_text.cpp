#include "import/export_text.h"

#include <charconv>
#include <cmath>
#include <cstddef>

namespace {

// The usual figure is a small whole number: written as its digits, which is what the general
// form gives it, at a fraction of the cost (a season is two million of them).
char* PutValue(char* at, char* end, float value) {
    if (value == std::trunc(value) && std::fabs(value) < 16777216.0f && !(value == 0.0f && std::signbit(value))) {
        auto result = std::to_chars(at, end, static_cast<long>(value));
        return result.ptr;
    }
    return std::to_chars(at, end, value, std::chars_format::fixed).ptr;
}

}  // namespace

std::string ExportValueText(float value) {
    char buffer[64];
    return std::string(buffer, PutValue(buffer, buffer + sizeof buffer, value));
}

std::string ExportGameText(const GameExportRecord& game) {
    std::string text;
    text.reserve(4096);
    char buffer[64];
    auto put = [&](float value) { text.append(buffer, PutValue(buffer, buffer + sizeof buffer, value)); };
    auto side = [&](int teamRecord, const TeamGameLine& line, const PlayerGameRows& rows) {
        text += std::to_string(teamRecord);
        for (int item = 1; item <= teamLineItems; ++item) {
            text += ',';
            put(line[static_cast<std::size_t>(item)]);
        }
        text += "\r\n";
        for (int row = 1; row <= playerRowsPerTeam; ++row) {
            const PlayerGameLine& r = rows[static_cast<std::size_t>(row)];
            for (int item = 1; item <= playerLineItems; ++item) {
                if (item > 1) text += ',';
                put(r[static_cast<std::size_t>(item)]);
            }
            text += "\r\n";
        }
    };
    side(game.visitorTeamRecord, game.visitorTeamLine, game.visitorPlayerRows);
    side(game.homeTeamRecord, game.homeTeamLine, game.homePlayerRows);
    return text;
}
