#include "autoplay/schedule_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "data/league_lists.h"
#include "data/team_file.h"

namespace {

constexpr const char* gamesFile = "AUTO.SKD";
constexpr const char* namesFile = "AUTO.NMS";
constexpr int numbersPerGame = 10;

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// Hands out the items of one file in order; past the end it reports a short file once.
struct ItemCursor {
    const std::vector<TextItem>& items;
    const char* file;
    std::string& problem;
    bool damaged = false;
    std::size_t next = 0;

    void Fault(const std::string& what) {
        damaged = true;
        if (problem.empty()) problem = std::string(file) + " " + what;
    }

    // nullopt when the item is missing or not a number; the caller keeps its cleared value.
    std::optional<int> Number(const std::string& where) {
        if (next >= items.size()) {
            Fault("ends early, at " + where);
            return std::nullopt;
        }
        auto value = ParseIntegerItem(items[next++].text);
        if (!value) Fault(where + ": \"" + items[next - 1].text + "\" is not a number");
        return value;
    }

    std::optional<std::string> Text(const std::string& where) {
        if (next >= items.size()) {
            Fault("ends early, at " + where);
            return std::nullopt;
        }
        return items[next++].text;
    }
};

std::string SlotPlace(int slot, int field) {
    return "line " + std::to_string(slot + 1) + " item " + std::to_string(field);
}

void ReadGames(const std::vector<TextItem>& items, AutoPlaySchedule& schedule, std::string& problem, bool& damaged) {
    ItemCursor cursor{items, gamesFile, problem};
    if (auto count = cursor.Number("line 1")) schedule.scheduledGameCount = *count;
    for (int s = 1; s <= maxScheduledGames; ++s) {
        ScheduledGame& game = schedule.scheduledGames[static_cast<std::size_t>(s)];
        std::array<int*, numbersPerGame + 1> fields{nullptr,
                                                    &game.visitorTeamRecord,
                                                    &game.homeTeamRecord,
                                                    &game.statsMode,
                                                    &game.hardcopy,
                                                    &game.visitorOutSlots[1],
                                                    &game.visitorOutSlots[2],
                                                    &game.visitorOutSlots[3],
                                                    &game.homeOutSlots[1],
                                                    &game.homeOutSlots[2],
                                                    &game.homeOutSlots[3]};
        for (int f = 1; f <= numbersPerGame; ++f) {
            if (auto value = cursor.Number(SlotPlace(s, f))) *fields[static_cast<std::size_t>(f)] = *value;
        }
    }
    damaged = cursor.damaged;
}

void ReadNames(const std::vector<TextItem>& items, AutoPlaySchedule& schedule, std::string& problem, bool& damaged) {
    ItemCursor cursor{items, namesFile, problem};
    for (int s = 1; s <= maxScheduledGames; ++s) {
        ScheduledGame& game = schedule.scheduledGames[static_cast<std::size_t>(s)];
        std::array<std::string*, 9> fields{nullptr,
                                           &game.visitorAbbreviation,
                                           &game.homeAbbreviation,
                                           &game.visitorOutNames[1],
                                           &game.visitorOutNames[2],
                                           &game.visitorOutNames[3],
                                           &game.homeOutNames[1],
                                           &game.homeOutNames[2],
                                           &game.homeOutNames[3]};
        for (int f = 1; f <= 8; ++f) {
            std::string place = "line " + std::to_string(s) + " item " + std::to_string(f);
            if (auto text = cursor.Text(place)) *fields[static_cast<std::size_t>(f)] = *text;
        }
    }
    damaged = cursor.damaged;
}

// Clears an out position that names no active roster slot, with its name.
bool RepairOutSlots(std::array<int, maxPlayersOut + 1>& slots, std::array<std::string, maxPlayersOut + 1>& names) {
    bool repaired = false;
    for (int k = 1; k <= maxPlayersOut; ++k) {
        auto at = static_cast<std::size_t>(k);
        if (!InRange(slots[at], 0, maxOutRosterSlot)) {
            slots[at] = 0;
            names[at] = " ";
            repaired = true;
        }
    }
    return repaired;
}

// What the editor and the game module may trust: nothing outside the ranges below reaches them.
// Returns a description of the first repair, or an empty text when nothing needed one.
std::string RepairSchedule(AutoPlaySchedule& schedule) {
    std::string first;
    auto note = [&](const std::string& what) {
        if (first.empty()) first = std::string(gamesFile) + " " + what;
    };
    if (schedule.scheduledGameCount < 0) {
        note("line 1: the count " + std::to_string(schedule.scheduledGameCount) + " is not 0 to 15");
        schedule.scheduledGameCount = 0;
    } else if (schedule.scheduledGameCount > maxScheduledGames) {
        note("line 1: the count " + std::to_string(schedule.scheduledGameCount) + " is not 0 to 15");
        schedule.scheduledGameCount = maxScheduledGames;
    }
    AutoPlaySchedule kept;
    for (int s = 1; s <= schedule.scheduledGameCount; ++s) {
        ScheduledGame game = schedule.scheduledGames[static_cast<std::size_t>(s)];
        if (!IsTeamRecordNo(game.visitorTeamRecord) || !IsTeamRecordNo(game.homeTeamRecord)) {
            note("line " + std::to_string(s + 1) + ": a team record is not 1 to 150; the game is dropped");
            continue;
        }
        if (!InRange(game.statsMode, statsNothing, statsBoth)) {
            note("line " + std::to_string(s + 1) + ": the stats mode " + std::to_string(game.statsMode) + " is not 0 to 3");
            game.statsMode = statsNothing;
        }
        // Both sides are repaired, whichever needed it.
        const bool visitorRepaired = RepairOutSlots(game.visitorOutSlots, game.visitorOutNames);
        const bool homeRepaired = RepairOutSlots(game.homeOutSlots, game.homeOutNames);
        if (visitorRepaired || homeRepaired) {
            note("line " + std::to_string(s + 1) + ": an out player's roster slot is not 0 to 12");
        }
        kept.scheduledGames[static_cast<std::size_t>(++kept.scheduledGameCount)] = game;
    }
    // Free slots are written as zeros anyway; clearing them here keeps stale figures out of the
    // next game added there.
    schedule = kept;
    return first;
}

// Keeps the written line a well-formed item: a quote inside a text would end it early.
std::string QuoteName(const std::string& text) {
    std::string clean = text;
    for (char& c : clean) {
        if (c == '"') c = '\'';
    }
    return QuoteItem(clean);
}

// The old file's content, as lines without their line ends; nullopt when there is none.
std::optional<std::vector<std::string>> OldLines(const DosFiles& files, const std::string& dosName) {
    auto host = HostPath(files, dosName);
    std::error_code error;
    if (!host || !std::filesystem::is_regular_file(*host, error)) return std::nullopt;
    std::ifstream in(*host, std::ios::binary);
    if (!in) return std::nullopt;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace

void ClearSchedule(AutoPlaySchedule& schedule) { schedule = AutoPlaySchedule{}; }

ScheduleLoad LoadSchedule(const DosFiles& files, const std::string& dataPath, AutoPlaySchedule& schedule) {
    ClearSchedule(schedule);
    ScheduleLoad load;
    bool gamesDamaged = false;
    bool namesDamaged = false;
    if (auto items = ReadTextItems(files, dataPath + gamesFile)) {
        ReadGames(*items, schedule, load.problem, gamesDamaged);
    } else {
        load.games = ScheduleFileState::missing;
    }
    if (auto items = ReadTextItems(files, dataPath + namesFile)) {
        ReadNames(*items, schedule, load.problem, namesDamaged);
    } else {
        load.names = ScheduleFileState::missing;
    }
    std::string repair = RepairSchedule(schedule);
    if (!repair.empty()) {
        gamesDamaged = true;
        if (load.problem.empty()) load.problem = repair;
    }
    if (gamesDamaged) load.games = ScheduleFileState::damaged;
    if (namesDamaged) load.names = ScheduleFileState::damaged;
    return load;
}

std::vector<std::string> ScheduleGameLines(const AutoPlaySchedule& schedule) {
    std::vector<std::string> lines{std::to_string(schedule.scheduledGameCount)};
    for (int s = 1; s <= maxScheduledGames; ++s) {
        const ScheduledGame& g = schedule.scheduledGames[static_cast<std::size_t>(s)];
        std::ostringstream line;
        line << g.visitorTeamRecord << ',' << g.homeTeamRecord << ',' << g.statsMode << ',' << g.hardcopy;
        for (int k = 1; k <= maxPlayersOut; ++k) line << ',' << g.visitorOutSlots[static_cast<std::size_t>(k)];
        for (int k = 1; k <= maxPlayersOut; ++k) line << ',' << g.homeOutSlots[static_cast<std::size_t>(k)];
        lines.push_back(line.str());
    }
    return lines;
}

std::vector<std::string> ScheduleNameLines(const AutoPlaySchedule& schedule) {
    std::vector<std::string> lines;
    for (int s = 1; s <= maxScheduledGames; ++s) {
        const ScheduledGame& g = schedule.scheduledGames[static_cast<std::size_t>(s)];
        std::string line = QuoteName(g.visitorAbbreviation) + "," + QuoteName(g.homeAbbreviation);
        for (int k = 1; k <= maxPlayersOut; ++k) line += "," + QuoteName(g.visitorOutNames[static_cast<std::size_t>(k)]);
        for (int k = 1; k <= maxPlayersOut; ++k) line += "," + QuoteName(g.homeOutNames[static_cast<std::size_t>(k)]);
        lines.push_back(line);
    }
    return lines;
}

ScheduleSave SaveSchedule(const DosFiles& files, const std::string& dataPath, const AutoPlaySchedule& schedule) {
    const std::string games = dataPath + gamesFile;
    const std::string names = dataPath + namesFile;
    const auto oldGames = OldLines(files, games);
    const auto oldNames = OldLines(files, names);
    // A write can fail after its file was already replaced (the folder's sync), so on any failure
    // both files go back to what they held: a new AUTO.SKD beside the old AUTO.NMS, or the other
    // way round, would give the game module names that belong to other games.
    auto putBack = [&](const std::string& dosName, const std::optional<std::vector<std::string>>& lines) {
        if (lines) {
            WriteTextLines(files, dosName, *lines);
        } else {
            DeleteDosFile(files, dosName);
        }
    };
    ScheduleSave result = ScheduleSave::saved;
    if (!WriteTextLines(files, games, ScheduleGameLines(schedule))) {
        result = ScheduleSave::gamesNotWritten;
    } else if (!WriteTextLines(files, names, ScheduleNameLines(schedule))) {
        result = ScheduleSave::namesNotWritten;
    }
    if (result != ScheduleSave::saved) {
        putBack(games, oldGames);
        putBack(names, oldNames);
    }
    return result;
}
