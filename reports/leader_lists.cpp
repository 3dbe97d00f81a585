/*
 * Collects the ten best entries of each category from rosters handed in one at a time, and lays
 * the finished lists out as text. The lists carry all state between calls: ClearLeaderLists comes
 * first, CompileLeaders once per roster, then SortLeaderLists, because a list that never filled up
 * is still in order of arrival. Entries stay where they were stored and are reached through
 * leaderOrder, which holds their numbers by rank. The text functions read the lists without
 * changing them.
 */
#include "reports/leader_lists.h"

#include <cmath>
#include <cstddef>

#include "reports/picture_format.h"
#include "reports/stat_blocks.h"

namespace {

constexpr int actualMinGames = 70;
constexpr float actualSeasonGames = 82.0f;
// Carries 70 of 82 games over to other schedules: 0.8537 x 82 = 70.0034 is cut to 70, and 0.8537 x
// 50 = 42.685 to 42.
constexpr double minGamesPerGame = 0.8537;

// The right block of a printed pair starts in column 42, whatever the width of the left one.
constexpr int rightBlockColumn = 42;

// Cuts longer text and pads shorter text with blanks, so that the figures after it stay in their
// columns.
std::string Fixed(const std::string& text, std::size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

int IntegerPart(double value) { return static_cast<int>(std::trunc(value)); }

// Tries one player on one category's list: he must qualify, have recorded figures and beat the
// entry at fillPosition, whose place he then takes. The rate is the stored average or percentage,
// not one worked out here.
void OfferPlayer(const PlayerArrays& player, LeaderList& list, const LeaderCategory& category,
                 std::string_view teamAbbreviation, int blockOffset, int minGames, float seasonGames) {
    auto figure = [&](int position) { return StatFigure(player, blockOffset, position); };
    // Either test is enough where gamesQualify is set: in actual scoring, 50 games with 1500
    // points pass on the points, 75 games with 900 points on the games. The shooting percentages
    // go by shots made alone.
    bool qualifies = (category.gamesQualify && figure(statPos::games) >= static_cast<float>(minGames)) ||
                     figure(category.qualifyingFigure) >= static_cast<float>(CategoryMinimum(category, seasonGames));
    if (!qualifies) return;
    float rate = figure(category.rate);
    float count = figure(category.count);
    float total = figure(category.total);
    // A season that did not record the figure (a negative total) has no place in its list, even
    // with an average beside it.
    if (count < 0.0f || total < 0.0f) return;
    // Only a rate strictly above the weakest entry's gets in, so an empty list takes no rate of 0.
    int e = list.leaderOrder[static_cast<std::size_t>(list.fillPosition)];
    // During filling this entry is an empty one with rate 0; in a full list it is the tenth. A
    // rate equal to the tenth's is turned away even with a larger total, as the total only orders
    // entries already admitted.
    if (!(rate > RankValue(list.figures, e, leaderColumn::leaderRate))) return;
    RankValue(list.figures, e, leaderColumn::leaderRate) = rate;
    RankValue(list.figures, e, leaderColumn::leaderCount) = count;
    RankValue(list.figures, e, leaderColumn::leaderTotal) = total;
    list.leaderName[static_cast<std::size_t>(e)] = player.text[playerText::lastName];
    list.leaderTeam[static_cast<std::size_t>(e)] = std::string(teamAbbreviation);
    // While the list fills its entries wait unranked; once full it is ranked after every change,
    // so that position 10 always holds the entry to beat.
    if (list.fillPosition < leaderListSize) {
        // The ninth admission moves this to 10, where it stays. The tenth therefore takes the
        // other branch, and the list is ranked as soon as it is full.
        ++list.fillPosition;
    } else {
        RankDescending(list.figures, list.leaderOrder, leaderColumn::leaderRate, leaderColumn::leaderTotal,
                       leaderListSize);
    }
}

}  // namespace

Qualification ActualQualification() { return {actualMinGames, actualSeasonGames}; }

Qualification LeagueQualification(float offenseGames) {
    return {IntegerPart(minGamesPerGame * static_cast<double>(offenseGames)), offenseGames};
}

int CategoryMinimum(const LeaderCategory& category, float seasonGames) {
    // The fraction is dropped, not rounded: for scoring over 40 games, 17.07 x 40 = 682.8 makes
    // the minimum 682 points.
    return IntegerPart(category.minimumPerGame * static_cast<double>(seasonGames));
}

void ClearLeaderLists(LeaderLists& lists) {
    for (int c = 1; c <= leaderCategoryCount; ++c) {
        LeaderList& list = lists[static_cast<std::size_t>(c)];
        for (int e = 1; e <= leaderListSize; ++e) {
            // Only rate and name need resetting. Old counts, totals and teams are overwritten when
            // an entry is taken, and the blank name keeps them from being shown until then.
            RankValue(list.figures, e, leaderColumn::leaderRate) = 0.0f;
            list.leaderName[static_cast<std::size_t>(e)] = " ";
        }
        list.leaderOrder = IdentityOrder(leaderListSize);
        list.fillPosition = 1;
    }
}

// Adds to whatever the lists already hold, so one set can gather many teams. It neither clears nor
// does the final sort; both are left to the caller.
void CompileLeaders(const RosterTables& roster, LeaderLists& stats, std::string_view teamAbbreviation,
                    int blockOffset, int minGames, float seasonGames,
                    const std::function<void(const std::string&)>& progress) {
    for (int p = 1; p <= rosterSlots; ++p) {
        const PlayerArrays& player = roster.rows[static_cast<std::size_t>(p)];
        const std::string& last = player.text[playerText::lastName];
        // Stops at the first blank slot instead of skipping it, so players behind a gap are not
        // offered. It also means that no admitted name can look like the " " of an empty entry.
        if (last.empty() || last[0] == ' ') break;
        if (progress) progress(last);
        for (int c = 1; c <= leaderCategoryCount; ++c)
            OfferPlayer(player, stats[static_cast<std::size_t>(c)], leaderCategories[static_cast<std::size_t>(c)],
                        teamAbbreviation, blockOffset, minGames, seasonGames);
    }
}

void SortLeaderLists(LeaderLists& lists) {
    for (int c = 1; c <= leaderCategoryCount; ++c) {
        LeaderList& list = lists[static_cast<std::size_t>(c)];
        RankDescending(list.figures, list.leaderOrder, leaderColumn::leaderRate, leaderColumn::leaderTotal,
                       leaderListSize);
    }
}

bool IsEmptyLeader(const LeaderList& list, int entry) {
    const std::string& name = list.leaderName[static_cast<std::size_t>(entry)];
    return name.empty() || name == " ";
}

float LeaderFigure(const LeaderList& list, int entry, int column) { return RankValue(list.figures, entry, column); }

int LeaderColumnWidth(int category) {
    const LeaderCategory& c = leaderCategories[static_cast<std::size_t>(category)];
    // Name, blank and team take 15 characters and the pictures the rest: scoring 15 + 6 + 6 + 4 =
    // 31, a shooting percentage 15 + 8 + 6 + 5 = 34.
    return 11 + 1 + 3 + static_cast<int>(c.countPicture.size() + c.totalPicture.size() + c.ratePicture.size());
}

std::string LeaderEntryText(int category, const LeaderList& list, int entry) {
    const LeaderCategory& c = leaderCategories[static_cast<std::size_t>(category)];
    std::string text = Fixed(list.leaderName[static_cast<std::size_t>(entry)], 11);
    text += ' ';
    text += Fixed(list.leaderTeam[static_cast<std::size_t>(entry)], 3);
    text += Picture(LeaderFigure(list, entry, leaderColumn::leaderCount), c.countPicture);
    text += Picture(LeaderFigure(list, entry, leaderColumn::leaderTotal), c.totalPicture);
    text += Picture(LeaderFigure(list, entry, leaderColumn::leaderRate), c.ratePicture);
    return text;
}

// The page has a fixed length however few leaders there are: 3 opening lines, four pairs of 2 + 10
// lines and 3 x 2 blank lines between them, 57 in all.
std::vector<std::string> PrintedLeaderLines(std::string_view title, const LeaderLists& lists) {
    std::vector<std::string> lines{"", "LEADERS:  " + std::string(title), ""};
    for (int left = 1; left < leaderCategoryCount; left += 2) {
        const int right = left + 1;
        if (left > 1) lines.insert(lines.end(), 2, "");
        const int width = LeaderColumnWidth(left);
        // Brings the right block to column 42: 10 blanks after a 31-character block, 7 after one
        // of 34. A left block wider than 41 would make the count negative, which as a size becomes
        // enormous.
        const std::string gap(static_cast<std::size_t>(rightBlockColumn - 1 - width), ' ');
        const LeaderCategory& l = leaderCategories[static_cast<std::size_t>(left)];
        const LeaderCategory& r = leaderCategories[static_cast<std::size_t>(right)];
        lines.push_back(std::string(l.heading) + gap + std::string(r.heading));
        lines.push_back(std::string(l.rule) + gap + std::string(r.rule));
        const LeaderList& leftList = lists[static_cast<std::size_t>(left)];
        const LeaderList& rightList = lists[static_cast<std::size_t>(right)];
        for (int i = 1; i <= leaderListSize; ++i) {
            int le = leftList.leaderOrder[static_cast<std::size_t>(i)];
            int re = rightList.leaderOrder[static_cast<std::size_t>(i)];
            // An empty left entry is replaced by blanks of its full width, or the right entry
            // would slide to the left margin.
            std::string line = IsEmptyLeader(leftList, le) ? std::string(static_cast<std::size_t>(width), ' ')
                                                           : LeaderEntryText(left, leftList, le);
            if (!IsEmptyLeader(rightList, re)) line += gap + LeaderEntryText(right, rightList, re);
            lines.push_back(line);
        }
    }
    return lines;
}
