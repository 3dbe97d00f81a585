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
    // Written into one buffer and made a string once: a figure is a few characters, and a
    // string's append for each of them cost more than writing it (the archive writes a game's
    // text for every game applied). The longest figure takes 48 characters, a game 676 of them.
    constexpr std::size_t room = 2 * (1 + playerRowsPerTeam) * (1 + playerLineItems) * 50;
    static_assert(teamLineItems <= playerLineItems);
    char buffer[room];
    char* at = buffer;
    char* const end = buffer + room;
    auto lineEnd = [&] {
        *at++ = '\r';
        *at++ = '\n';
    };
    auto side = [&](int teamRecord, const TeamGameLine& line, const PlayerGameRows& rows) {
        at = std::to_chars(at, end, teamRecord).ptr;
        for (int item = 1; item <= teamLineItems; ++item) {
            *at++ = ',';
            at = PutValue(at, end, line[static_cast<std::size_t>(item)]);
        }
        lineEnd();
        for (int row = 1; row <= playerRowsPerTeam; ++row) {
            const PlayerGameLine& r = rows[static_cast<std::size_t>(row)];
            for (int item = 1; item <= playerLineItems; ++item) {
                if (item > 1) *at++ = ',';
                at = PutValue(at, end, r[static_cast<std::size_t>(item)]);
            }
            lineEnd();
        }
    };
    side(game.visitorTeamRecord, game.visitorTeamLine, game.visitorPlayerRows);
    side(game.homeTeamRecord, game.homeTeamLine, game.homePlayerRows);
    return std::string(buffer, at);
}
