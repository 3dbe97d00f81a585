/*
 * Builds the folder names of archived seasons, writes and reads back the lines of a season's note,
 * and lists the seasons a league has on disk. The first ArchivedSeasons turns the DOS name into a
 * host path and reads the directory. The second wraps it with a look held by the caller: it
 * compares the recorded folders with the disk and repeats the listing only when one differs or
 * nothing was kept.
 */
#include "data/season_history.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <optional>
#include <filesystem>
#include <system_error>

#include "platform/ascii_case.h"

namespace {

// Written as the note's first item and compared when it is read back, so changing it makes
// existing notes unreadable.
constexpr std::string_view noteTitle = "HOOPLEX PAST SEASON";
constexpr std::string_view seasonPrefix = "SEASON";
constexpr int mostSeasons = 99;   // SEASON99: the longest name DOS allows a folder

}  // namespace

// No separator is added after dataPath, so it must end in a backslash: "C:\DATA\" and league 2
// give "C:\DATA\HISTORY\LEAGUE2".
std::string LeagueHistoryFolder(std::string_view dataPath, int league) {
    return std::string(dataPath) + std::string(historyFolderName) + "\\LEAGUE" + std::to_string(league);
}

std::string SeasonDataPath(std::string_view dataPath, int league, int season) {
    return LeagueHistoryFolder(dataPath, league) + "\\" + std::string(seasonPrefix) + std::to_string(season) + "\\";
}

// ParseSeasonNote reads by position, so the order is fixed: 1 item for the title, 3 for the league
// and 2 for each other line make its 10.
std::vector<std::string> SeasonNoteLines(const SeasonNote& note) {
    return {QuoteItem(noteTitle),
            "\"league\"," + std::to_string(note.league) + "," + QuoteItem(note.leagueName),
            "\"season\"," + std::to_string(note.season),
            "\"archived\"," + QuoteItem(note.archivedAt),
            "\"games\"," + std::to_string(note.games)};
}

bool ParseSeasonNote(const std::vector<TextItem>& items, SeasonNote& note, std::string& problem) {
    // Stores the number before checking its sign, so a failed parse can leave some numbers in the
    // note already changed; the two texts are set only on success.
    auto number = [&](std::size_t at, int& value) {
        std::optional<int> parsed = at < items.size() ? ParseIntegerItem(items[at].text) : std::nullopt;
        if (parsed) value = *parsed;
        return parsed.has_value() && value >= 0;
    };
    const bool ok = items.size() == 10 && items[0].text == noteTitle && items[1].text == "league" && number(2, note.league) &&
                    items[4].text == "season" && number(5, note.season) && items[6].text == "archived" &&
                    items[8].text == "games" && number(9, note.games);
    if (!ok) {
        problem = "it is not the note of a past season";
        return false;
    }
    note.leagueName = items[3].text;
    note.archivedAt = items[7].text;
    return true;
}

std::vector<int> ArchivedSeasons(const DosFiles& files, std::string_view dataPath, int league) {
    std::vector<int> seasons;
    DosPath folder = ResolveDosPath(files, LeagueHistoryFolder(dataPath, league));
    std::error_code ec;
    // A league without a history folder has no past seasons; that is an empty list, not an error.
    if (folder.dosError != 0 || !std::filesystem::is_directory(folder.host, ec)) return seasons;
    for (const auto& entry : std::filesystem::directory_iterator(folder.host, ec)) {
        std::string name = UpperAscii(entry.path().filename().string());
        if (!entry.is_directory(ec) || !name.starts_with(seasonPrefix) || name.size() == seasonPrefix.size()) continue;
        int season = 0;
        const char* first = name.data() + seasonPrefix.size();
        auto [end, error] = std::from_chars(first, name.data() + name.size(), season);
        // The whole rest of the name must be a number from 1 to 99: "SEASON2A" and "SEASON100" are
        // passed over, and so is "SEASON02", which SeasonDataPath would never build.
        if (error != std::errc() || end != name.data() + name.size() || season < 1 || season > mostSeasons || *first == '0')
            continue;
        seasons.push_back(season);
    }
    // Directory iteration gives no particular order.
    std::sort(seasons.begin(), seasons.end());
    return seasons;
}

namespace {

std::optional<ArchivedSeasonsLook::Folder> LookAtFolder(const std::string& host) {
    struct stat info {};
    if (::stat(host.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
    return ArchivedSeasonsLook::Folder{host, static_cast<unsigned long long>(info.st_dev),
                                       static_cast<unsigned long long>(info.st_ino),
                                       static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

// Device and inode catch a folder replaced by another of the same name, even with an equal time.
bool Unchanged(const ArchivedSeasonsLook& look) {
    if (look.folders.empty()) return false;
    for (const ArchivedSeasonsLook::Folder& kept : look.folders) {
        std::optional<ArchivedSeasonsLook::Folder> now = LookAtFolder(kept.host);
        if (!now || now->device != kept.device || now->inode != kept.inode || now->changedAt != kept.changedAt) return false;
    }
    return true;
}

}  // namespace

std::vector<int> ArchivedSeasons(const DosFiles& files, std::string_view dataPath, int league, ArchivedSeasonsLook& look) {
    const std::string historyFolder = LeagueHistoryFolder(dataPath, league);
    if (look.historyFolder == historyFolder && Unchanged(look)) return look.seasons;
    // Taken before any folder is looked at, so a change made during the reading counts as recent
    // below.
    const long long readAt = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch()).count();
    look = {};
    look.historyFolder = historyFolder;
    // The folders the answer is read from, from the data folder down, as far as they exist; each
    // changes its time when a name in it is added, removed or renamed.
    DosPath leagueFolder = ResolveDosPath(files, historyFolder);
    if (leagueFolder.dosError == 0) {
        const std::filesystem::path& at = leagueFolder.host;
        // Stopping at the first missing folder is enough: creating it later changes the time of
        // its parent, which is kept.
        for (const std::filesystem::path& host : {at.parent_path().parent_path(), at.parent_path(), at}) {
            std::optional<ArchivedSeasonsLook::Folder> folder = LookAtFolder(host.string());
            if (!folder) break;
            look.folders.push_back(std::move(*folder));
        }
    }
    // Listed after the times are taken: a change in between leaves an old time in the look and
    // forces a new reading, where the other order could keep a stale list.
    look.seasons = ArchivedSeasons(files, dataPath, league);
    // Longer than the coarsest time stamp a folder may keep (FAT's two seconds).
    constexpr long long settled = 3000000000LL;
    // Read at 12 s, a folder changed at 10 s is later than 9 s and drops the look; one changed at
    // 8 s keeps it. The seasons are returned either way.
    if (std::any_of(look.folders.begin(), look.folders.end(),
                    [&](const ArchivedSeasonsLook::Folder& folder) { return folder.changedAt > readAt - settled; }))
        look.folders.clear();
    return look.seasons;
}
