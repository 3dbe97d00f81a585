/*
 * Turns a season's progress into text lines and back. SeasonProgressLines and ParseSeasonProgress
 * hold no shared description of the layout, so the order of fields must be changed in both
 * together. The lists of teams and injuries are each preceded by their count, which tells the
 * reader how many items to take.
 */
#include "playgames/season_progress.h"

#include <charconv>
#include <cstddef>

namespace {

constexpr const char* marker = "PLAYGAMES SEASON 1";

// The whole text must be the number: "12" passes, "12x" and an empty text fail.
template <class Number>
bool ParseWhole(std::string_view text, Number& value) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

std::string SeasonProgressFile(int league) { return "SEASON" + std::to_string(league) + ".PLY"; }

std::vector<std::string> SeasonProgressLines(const SeasonProgress& p) {
    // The seed is written as quoted text, as exportBytes is below, and the reader takes both as
    // text before parsing them.
    std::vector<std::string> lines{QuoteItem(marker), QuoteItem(p.leagueName), QuoteItem(std::to_string(p.seed)),
                                   std::to_string(p.seasonLength), std::to_string(p.teamRecords.size())};
    std::string teams;
    for (std::size_t i = 0; i < p.teamRecords.size(); ++i) teams += (i ? "," : "") + std::to_string(p.teamRecords[i]);
    lines.push_back(teams);
    lines.push_back(std::to_string(p.daysPlayed));
    lines.push_back(std::to_string(p.gamesPlayed));
    lines.push_back(QuoteItem(p.update ? "UPDATE" : "EXPORT"));
    lines.push_back(QuoteItem(p.exportName));
    lines.push_back(QuoteItem(std::to_string(p.exportBytes)));
    lines.push_back(std::to_string(p.injuries.size()));
    for (auto [record, games] : p.injuries) lines.push_back(std::to_string(record) + "," + std::to_string(games));
    return lines;
}

// Fields are filled as they are read, so after a false return p may be half changed and should not
// be used; problem then says why.
bool ParseSeasonProgress(const std::vector<TextItem>& items, SeasonProgress& p, std::string& problem) {
    std::size_t next = 0;
    auto text = [&](std::string& into) {
        if (next >= items.size()) return false;
        into = items[next++].text;
        return true;
    };
    auto whole = [&](auto& into) { return next < items.size() && ParseWhole(items[next++].text, into); };
    std::string check, mode, bytes, seed;
    std::size_t teams = 0, injuries = 0;
    // Set ahead of the checks, so each plain return false below already carries the right message.
    problem = "it is not a season file of playgames";
    if (!text(check) || check != marker) return false;
    problem = "it is damaged";
    // The count is limited before it sizes the list, so a damaged number cannot ask for a huge
    // one.
    if (!text(p.leagueName) || !text(seed) || !ParseWhole(std::string_view(seed), p.seed) || !whole(p.seasonLength) ||
        !whole(teams) || teams > 30)
        return false;
    p.teamRecords.assign(teams, 0);
    for (int& record : p.teamRecords)
        if (!whole(record)) return false;
    if (!whole(p.daysPlayed) || !whole(p.gamesPlayed) || !text(mode) || !text(p.exportName) || !text(bytes) ||
        !ParseWhole(std::string_view(bytes), p.exportBytes) || !whole(injuries))
        return false;
    if (mode != "UPDATE" && mode != "EXPORT") return false;
    p.update = mode == "UPDATE";
    p.injuries.clear();
    // A count that is too high ends in failure once the items run out. If a record number appears
    // twice, the later entry wins.
    for (std::size_t i = 0; i < injuries; ++i) {
        int record = 0, games = 0;
        if (!whole(record) || !whole(games)) return false;
        p.injuries[record] = games;
    }
    problem.clear();
    return true;
}
