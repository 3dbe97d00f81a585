/*
 * Converts the schedule between memory and its two text files. Loading clears the schedule, then
 * walks the items of both files in layout order and stores them field by field; an unreadable item
 * leaves its cleared value and is noted in ScheduleLoad, from which ScheduleNotices makes the
 * messages. Saving builds the lines of both files and writes the games first, then the names,
 * restoring both if either write fails. The field order is spelled out twice, in the readers and
 * in the line builders, and the two must agree.
 */
#include "autoplay/schedule_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

constexpr const char* gamesFile = "AUTO.SKD";
constexpr const char* namesFile = "AUTO.NMS";
// Two teams, the stats mode and the hardcopy flag, then three out slots for either side: 4 + 6 =
// 10.
constexpr int numbersPerGame = 10;

// Hands out the items of one file in order, numbered by their place in the file's layout; past
// the end it reports a short file.
struct ItemCursor {
    const std::vector<TextItem>& items;
    const char* file;
    // Both files' cursors share this text, so it keeps the first fault of the whole load, while
    // the place below belongs to one file.
    std::string& problem;
    ScheduleItemPlace& cleared;
    bool damaged = false;
    // The position in the flat item list decides which item comes next. The line and item numbers
    // passed to the methods serve for reporting, so an item left out in the middle of a file
    // shifts all later values by one field.
    std::size_t next = 0;

    void Fault(int line, int item, bool fileEnded, const std::string& what) {
        // Tested before the flag is set, so that the first fault of the file keeps its place. A
        // short file reports a fault for each item it lacks, and the later ones must not overwrite
        // it.
        if (!damaged) cleared = ScheduleItemPlace{line, item, fileEnded};
        damaged = true;
        // Has its own test because the other file may already have filled it.
        if (problem.empty()) problem = std::string(file) + " " + what;
    }

    static std::string Place(int line, int item) { return "line " + std::to_string(line) + " item " + std::to_string(item); }

    // nullopt when the item is missing or not a number; the caller keeps its cleared value.
    std::optional<int> Number(int line, int item) {
        if (next >= items.size()) {
            Fault(line, item, true, "ends early, at " + Place(line, item));
            return std::nullopt;
        }
        // Moves on even when the item is not a number, so the items after it still reach their own
        // fields. In "12,x,1" the home team stays 0 and the 1 still becomes the stats mode.
        auto value = ParseIntegerItem(items[next++].text);
        if (!value) Fault(line, item, false, Place(line, item) + ": \"" + items[next - 1].text + "\" is not a number");
        return value;
    }

    // Any item will do as a text, so the end of the file is the one fault possible here.
    std::optional<std::string> Text(int line, int item) {
        if (next >= items.size()) {
            Fault(line, item, true, "ends early, at " + Place(line, item));
            return std::nullopt;
        }
        return items[next++].text;
    }
};

// Reads all 15 slots whatever the count says, so figures left in free slots survive a load and
// save. Values are stored unchecked; the count is brought into range later by CutGameCount.
void ReadGames(const std::vector<TextItem>& items, AutoPlaySchedule& schedule, ScheduleLoad& load, bool& damaged) {
    ItemCursor cursor{items, gamesFile, load.problem, load.gamesCleared};
    // If the count cannot be read it stays 0, and the slots are still filled.
    if (auto count = cursor.Number(1, 1)) schedule.scheduledGameCount = *count;
    for (int s = 1; s <= maxScheduledGames; ++s) {
        ScheduledGame& game = schedule.scheduledGames[static_cast<std::size_t>(s)];
        // Lists the fields in the order of the file's line, which ScheduleGameLines has to write
        // the same way. The null at index 0 lets f count from 1 like the item numbers.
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
            if (auto value = cursor.Number(s + 1, f)) *fields[static_cast<std::size_t>(f)] = *value;
        }
    }
    // Passed back rather than stored in the load, since LoadSchedule may still find the count out
    // of range.
    damaged = cursor.damaged;
}

// This file has no count line, so slot s is line s.
void ReadNames(const std::vector<TextItem>& items, AutoPlaySchedule& schedule, ScheduleLoad& load, bool& damaged) {
    ItemCursor cursor{items, namesFile, load.problem, load.namesCleared};
    for (int s = 1; s <= maxScheduledGames; ++s) {
        ScheduledGame& game = schedule.scheduledGames[static_cast<std::size_t>(s)];
        // Eight texts after an unused index 0, in the order in which ScheduleNameLines writes
        // them.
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
            if (auto text = cursor.Text(s, f)) *fields[static_cast<std::size_t>(f)] = *text;
        }
    }
    damaged = cursor.damaged;
}

// The tables hold 15 games, so the count is the one value that cannot be kept as read. Returns
// whether it had to be cut.
bool CutGameCount(AutoPlaySchedule& schedule, ScheduleLoad& load) {
    const int read = schedule.scheduledGameCount;
    // A count of 40 becomes 15 and one of -2 becomes 0; 0 and 15 themselves pass.
    if (read >= 0 && read <= maxScheduledGames) return false;
    schedule.scheduledGameCount = read < 0 ? 0 : maxScheduledGames;
    // Keeps the count as it was read, because the notice quotes it after the schedule holds the
    // cut one.
    load.gameCountRead = read;
    if (load.problem.empty()) load.problem = std::string(gamesFile) + " line 1: the count " + std::to_string(read) + " is not 0 to 15";
    return true;
}

// Keeps the written line a well-formed item: a quote inside a text would end it early.
std::string QuoteName(const std::string& text) {
    // Works on a copy, so the schedule in memory keeps its double quotes. One character replaces
    // another, so the length stays the same.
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
    // The error code keeps a failed check from throwing; it then counts as no file.
    if (!host || !std::filesystem::is_regular_file(*host, error)) return std::nullopt;
    // Binary mode keeps the line ends as they are in the file, so the CR has to be removed below.
    std::ifstream in(*host, std::ios::binary);
    if (!in) return std::nullopt;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        // A last line without a line end is still taken, while a line end at the very end adds no
        // empty line: "a" CR LF "b" gives two lines, "a" CR LF gives one.
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// With ShowMessage's Return prompt a notice of 47 characters ends at column 78, the last that the
// clear of row 25 takes with it.
constexpr std::size_t longestNotice = 47;

std::string ClearedNotice(const char* file, const ScheduleItemPlace& place) {
    const std::string at = "Line " + std::to_string(place.line) + " Item " + std::to_string(place.item);
    return std::string("*** NOTICE *** ") + file + (place.fileEnded ? " Ends At " + at : " " + at + " Cleared");
}

}  // namespace

void ClearSchedule(AutoPlaySchedule& schedule) { schedule = AutoPlaySchedule{}; }

ScheduleLoad LoadSchedule(const DosFiles& files, const std::string& dataPath, AutoPlaySchedule& schedule) {
    ClearSchedule(schedule);
    ScheduleLoad load;
    bool gamesDamaged = false;
    bool namesDamaged = false;
    // The two files are read independently: when one is missing, the other is still loaded.
    if (auto items = ReadTextItems(files, dataPath + gamesFile)) {
        ReadGames(*items, schedule, load, gamesDamaged);
    } else {
        load.games = ScheduleFileState::missing;
    }
    if (auto items = ReadTextItems(files, dataPath + namesFile)) {
        ReadNames(*items, schedule, load, namesDamaged);
    } else {
        load.names = ScheduleFileState::missing;
    }
    // Has to follow the reading, which stores the count unchecked, and come before the states are
    // set, because a cut count marks AUTO.SKD damaged.
    if (CutGameCount(schedule, load)) gamesDamaged = true;
    // Does not overwrite "missing": without the file the count is the cleared 0, so there is
    // nothing to cut and no item to fault.
    if (gamesDamaged) load.games = ScheduleFileState::damaged;
    if (namesDamaged) load.names = ScheduleFileState::damaged;
    return load;
}

// A missing file sets none of the fields tested here and so gives no notice; the caller has to
// look at the states for that.
std::vector<std::string> ScheduleNotices(const ScheduleLoad& load) {
    std::vector<std::string> notices;
    if (load.gameCountRead) {
        const int read = *load.gameCountRead;
        // Two cases are enough, since gameCountRead is set only for a count below 0 or above 15.
        // The choice has to match CutGameCount.
        const std::string cut = " Cut To " + std::to_string(read < 0 ? 0 : maxScheduledGames);
        // A count of 99 gives exactly 47 characters and is shown. A count of 100 gives 48, so the
        // number is left out.
        std::string notice = std::string("*** NOTICE *** ") + gamesFile + " Game Count " + std::to_string(read) + cut;
        // A count of many digits would push the prompt past the row; what it was cut to matters more.
        if (notice.size() > longestNotice) notice = std::string("*** NOTICE *** ") + gamesFile + " Game Count" + cut;
        notices.push_back(notice);
    }
    if (load.gamesCleared.line > 0) notices.push_back(ClearedNotice(gamesFile, load.gamesCleared));
    if (load.namesCleared.line > 0) notices.push_back(ClearedNotice(namesFile, load.namesCleared));
    return notices;
}

// Writes the values as they are held, without a range check, to give back what was loaded. Teams
// 12 and 7 with stats mode 1, hardcopy 1 and visitors 2 and 5 out become "12,7,1,1,2,5,0,0,0,0".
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

// The texts are not shortened here, even where the screen shows just their beginning. A place
// without a player holds a single space, which is written as an item like the others, so the line
// keeps its eight items.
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
    // Both old contents are read before the first write, because after it AUTO.SKD can no longer
    // be recovered from the disk.
    const auto oldGames = OldLines(files, games);
    const auto oldNames = OldLines(files, names);
    // A write can fail after its file was already replaced (the folder's sync), so on any failure
    // both files go back to what they held: a new AUTO.SKD beside the old AUTO.NMS, or the other
    // way round, would give the game module names that belong to other games.
    auto putBack = [&](const std::string& dosName, const std::optional<std::vector<std::string>>& lines) {
        if (lines) {
            WriteTextLines(files, dosName, *lines);
        } else {
            // There was no such file before, so one that the failed save created is removed.
            DeleteDosFile(files, dosName);
        }
    };
    ScheduleSave result = ScheduleSave::saved;
    // The names are not tried once the games have failed, so the result names the first file that
    // could not be written.
    if (!WriteTextLines(files, games, ScheduleGameLines(schedule))) {
        result = ScheduleSave::gamesNotWritten;
    } else if (!WriteTextLines(files, names, ScheduleNameLines(schedule))) {
        result = ScheduleSave::namesNotWritten;
    }
    if (result != ScheduleSave::saved) {
        // When the names fail, AUTO.SKD already holds the new games, so both are restored
        // whichever write failed.
        putBack(games, oldGames);
        putBack(names, oldNames);
    }
    return result;
}
