#include <array>
#include <string>

#include "autoplay/schedule_editor.h"
#include "reports/picture_format.h"
#include "shell/screen_toolkit.h"

namespace {

constexpr std::array<const char*, statsBoth + 1> statsLetters{"N", "U", "E", "B"};
constexpr std::array<const char*, 2> hardcopyLetters{"N", "Y"};

// A code the file holds outside its list is shown as its number, so that the user sees what
// Done will write back; one too wide for the three columns before the next is left blank.
template <std::size_t n>
std::string CodeLabel(int code, const std::array<const char*, n>& labels) {
    if (code >= 0 && static_cast<std::size_t>(code) < n) return labels[static_cast<std::size_t>(code)];
    std::string number = std::to_string(code);
    return number.size() <= 3 ? number : std::string();
}

// Texts read from AUTO.NMS may be longer than the columns they are shown in.
std::string FirstEight(const std::string& name) { return name.substr(0, 8); }
std::string Abbreviation(const std::string& text) { return text.substr(0, 3); }

}  // namespace

void ShowSchedule(Organizer& app, const AutoPlaySchedule& schedule) {
    Console& console = app.console;
    ClearScreen(console);
    PrintAt(console, "AUTOLOAD GAME SCHEDULE", 2, 29);
    PrintAt(console, " #   A    H   S   P    # 1      # 2      # 3", 4, 1);
    PrintAt(console, "# 4      # 5      # 6", 4, 51);
    PrintAt(console, std::string(80, '\xC4'), 5, 1);
    for (int g = 1; g <= schedule.scheduledGameCount; ++g) {
        const ScheduledGame& game = schedule.scheduledGames[static_cast<std::size_t>(g)];
        int row = 5 + g;
        PrintAt(console, Picture(g, "## "), row, 1);
        PrintAt(console, Abbreviation(game.visitorAbbreviation), row, 5);
        PrintAt(console, Abbreviation(game.homeAbbreviation), row, 10);
        PrintAt(console, CodeLabel(game.statsMode, statsLetters), row, 15);
        PrintAt(console, CodeLabel(game.hardcopy, hardcopyLetters), row, 19);
        const int columns[] = {24, 33, 42, 51, 60, 69};
        for (int k = 1; k <= maxPlayersOut; ++k) {
            PrintAt(console, FirstEight(game.visitorOutNames[static_cast<std::size_t>(k)]), row, columns[k - 1]);
            PrintAt(console, FirstEight(game.homeOutNames[static_cast<std::size_t>(k)]), row, columns[k + 2]);
        }
    }
}
