/*
 * Measures a finished game against the record book, for both sides in turn. ConsiderSide goes
 * through the players who took part and ConsiderTeam through the team lines; both reduce each
 * figure to one value and hand it, with a Holder naming who and when, to ConsiderHighest or
 * ConsiderFewest. Those two decide between a new record, a tie and nothing. Percentages are worked
 * out afresh from made and attempted, with -1 standing for no attempts throughout.
 */
#include "playgames/record_update.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

// Individual entries 1 to 19 follow player line items 2 to 20; team entries 1 to 18 and 25 to
// 42 follow team line items 2 to 19.
constexpr int firstIndividualItem = playerLine::minutes;
constexpr int lastGameIndividualEntry = 19;
constexpr int pointsQuarterEntry = 20, assistsQuarterEntry = 21, reboundsQuarterEntry = 22;
constexpr int lastOwnTeamEntry = 18;
// Team entries run in four blocks: 1 to 18 the team's own highs for a game, 19 to 21 its best
// periods, 22 to 24 the least it allowed in a quarter, and from 25 the least it allowed in a game.
constexpr int ownPointsQuarterEntry = 19, ownAssistsQuarterEntry = 20, ownReboundsQuarterEntry = 21;
constexpr int fewestPointsQuarterEntry = 22, fewestAssistsQuarterEntry = 23, fewestReboundsQuarterEntry = 24;
constexpr int firstFewestGameEntry = 25;

// Returns a copy of its own, so a holder text does not depend on the buffer it was cut from.
std::string Trim(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return std::string(text);
}

// The same three texts serve both kinds of entry; for a team entry the team field stays empty and
// name carries the team.
struct Holder {
    std::string name;      // the player, or the team
    std::string team;      // the player's team (individual entries)
    std::string against;   // opponent and occasion
};

// Has no general body: each entry type needs its own specialization, because the two place the
// holder texts differently.
template <class Entry>
void SetHolder(Entry& entry, float value, const Holder& holder);

// Setting the count back to 1 drops those who shared the old record.
template <>
void SetHolder(IndividualRecordEntry& entry, float value, const Holder& holder) {
    entry.recordValue = value;
    entry.holderCount = 1;
    entry.holderText1 = holder.name;
    entry.holderText2 = holder.team;
    entry.holderText3 = holder.against;
}

// The display puts the second text first for a team: the team, then the game.
template <>
void SetHolder(TeamRecordEntry& entry, float value, const Holder& holder) {
    entry.recordValue = value;
    entry.holderCount = 1;
    entry.holderText1 = holder.against;
    entry.holderText2 = holder.name;
}

// An entry with a value but a count of 0 is taken to have one holder already, so the first tie
// makes it 2. The texts are left alone.
template <class Entry>
void AddHolder(Entry& entry) {
    entry.holderCount = std::max(entry.holderCount, 1.0f) + 1.0f;
}

// Highest-value entries start at 0, which no real record is.
template <class Entry>
void ConsiderHighest(Entry& entry, float value, const Holder& holder) {
    // Also drops the -1 that Share gives for no attempts.
    if (value <= 0) return;
    if (value > entry.recordValue) SetHolder(entry, value, holder);
    else if (value == entry.recordValue) AddHolder(entry);
}

// Lowest-value entries start at their sentinel, which any real figure beats; a real 0 counts.
void ConsiderFewest(TeamRecordEntry& entry, float value, float sentinel, const Holder& holder) {
    // An untouched entry still holds the sentinel, so a figure equal to it must not pass for a tie
    // with a holder who does not exist.
    const bool empty = entry.holderCount == 0 && entry.recordValue == sentinel;
    if (value < entry.recordValue) SetHolder(entry, value, holder);
    else if (value == entry.recordValue && !empty) AddHolder(entry);
}

// The -1 keeps "no attempts" apart from a true 0 percent, which matters for the fewest-allowed
// entries.
float Share(float made, float attempted) { return attempted > 0 ? made / attempted : -1.0f; }

void ConsiderPlayer(RecordBook& book, const PlayerGameLine& row, const std::vector<PeriodRows>& periods, int slot,
                    const Holder& holder) {
    auto& entries = book.individualRecords;
    auto item = [&row](int i) { return row[static_cast<std::size_t>(i)]; };
    for (int entry = 1; entry <= lastGameIndividualEntry; ++entry) {
        // Entry 1 reads item 2, entry 19 reads item 20.
        const int i = firstIndividualItem + entry - 1;
        float value = item(i);
        // The percentages count from a least number made, as their titles say.
        if (i == playerLine::fieldGoalPct || i == playerLine::threePointPct || i == playerLine::freeThrowPct) {
            // Relies on the line's layout: made and attempted stand directly before their
            // percentage.
            const float made = item(i - 2), attempted = item(i - 1);
            const float least = i == playerLine::threePointPct ? 3.0f : 10.0f;
            // A player with 9 of 9 field goals is passed over, one with 10 of 16 is measured at
            // 0.625; for threes, 3 of 4 is enough.
            if (made < least) continue;
            value = Share(made, attempted);
        }
        ConsiderHighest(entries[static_cast<std::size_t>(entry)], value, holder);
    }
    // Each figure's best is found on its own, so points and rebounds may come from different
    // periods. Only the best is offered, once per game, so two equal quarters by one player do not
    // count as two holders.
    PeriodFigures best;
    for (const PeriodRows& period : periods) {
        const PeriodFigures& p = period[static_cast<std::size_t>(slot)];
        best.points = std::max(best.points, p.points);
        best.assists = std::max(best.assists, p.assists);
        best.rebounds = std::max(best.rebounds, p.rebounds);
    }
    ConsiderHighest(entries[pointsQuarterEntry], static_cast<float>(best.points), holder);
    ConsiderHighest(entries[assistsQuarterEntry], static_cast<float>(best.assists), holder);
    ConsiderHighest(entries[reboundsQuarterEntry], static_cast<float>(best.rebounds), holder);
}

// Player rows are numbered from 1, so the row at index 0 is left out of the sum.
PeriodFigures TeamPeriod(const PeriodRows& period) {
    PeriodFigures sum;
    for (int slot = 1; slot <= playerRowsPerTeam; ++slot) {
        const PeriodFigures& p = period[static_cast<std::size_t>(slot)];
        sum.points += p.points, sum.assists += p.assists, sum.rebounds += p.rebounds;
    }
    return sum;
}

bool IsPercentageItem(int item) {
    return item == teamLine::fieldGoalPct || item == teamLine::threePointPct || item == teamLine::freeThrowPct;
}

// The high entries measure the team's own line, the low ones its opponent's. The holder is own in
// both cases: a low record belongs to the team that allowed so little, not to the one that scored
// it.
void ConsiderTeam(RecordBook& book, const TeamGameLine& own, const TeamGameLine& opponent,
                  const std::vector<PeriodRows>& ownPeriods, const std::vector<PeriodRows>& opponentPeriods,
                  const Holder& holder) {
    auto& entries = book.teamRecords;
    auto value = [](const TeamGameLine& line, int item) {
        if (!IsPercentageItem(item)) return line[static_cast<std::size_t>(item)];
        return Share(line[static_cast<std::size_t>(item - 2)], line[static_cast<std::size_t>(item - 1)]);
    };
    for (int entry = 1; entry <= lastOwnTeamEntry; ++entry) {
        const int item = entry + 1;
        ConsiderHighest(entries[static_cast<std::size_t>(entry)], value(own, item), holder);
        // Pairs each high with its low: entry 1 with 25, entry 18 with 42, both on the same line
        // item.
        const int fewest = firstFewestGameEntry + entry - 1;
        const float allowed = value(opponent, item);
        // Without this the -1 would undercut every real percentage and take the record.
        if (allowed < 0) continue;   // a percentage of no attempts
        ConsiderFewest(entries[static_cast<std::size_t>(fewest)], allowed,
                       IsPercentageItem(item) ? fewestPctSentinel : fewestCountSentinel, holder);
    }
    // The best periods count overtime too; the fewest allowed only the four quarters.
    PeriodFigures best;
    for (const PeriodRows& period : ownPeriods) {
        PeriodFigures p = TeamPeriod(period);
        best.points = std::max(best.points, p.points);
        best.assists = std::max(best.assists, p.assists);
        best.rebounds = std::max(best.rebounds, p.rebounds);
    }
    ConsiderHighest(entries[ownPointsQuarterEntry], static_cast<float>(best.points), holder);
    ConsiderHighest(entries[ownAssistsQuarterEntry], static_cast<float>(best.assists), holder);
    ConsiderHighest(entries[ownReboundsQuarterEntry], static_cast<float>(best.rebounds), holder);
    // Starting values of 1048576 are far above any real quarter, so the first period replaces
    // them.
    PeriodFigures fewest{1 << 20, 1 << 20, 1 << 20};
    // An overtime is shorter than a quarter and would win the low entries for that reason alone.
    for (std::size_t q = 0; q < opponentPeriods.size() && q < static_cast<std::size_t>(regulationQuarters); ++q) {
        PeriodFigures p = TeamPeriod(opponentPeriods[q]);
        fewest.points = std::min(fewest.points, p.points);
        fewest.assists = std::min(fewest.assists, p.assists);
        fewest.rebounds = std::min(fewest.rebounds, p.rebounds);
    }
    // With no periods the starting values were never replaced and must not be compared.
    if (opponentPeriods.empty()) return;
    ConsiderFewest(entries[fewestPointsQuarterEntry], static_cast<float>(fewest.points), fewestCountSentinel, holder);
    ConsiderFewest(entries[fewestAssistsQuarterEntry], static_cast<float>(fewest.assists), fewestCountSentinel, holder);
    ConsiderFewest(entries[fewestReboundsQuarterEntry], static_cast<float>(fewest.rebounds), fewestCountSentinel,
                   holder);
}

// Gives "J. Smith", or the last name alone when the first is blank.
std::string PlayerName(const GamePlayer& player) {
    std::string first = Trim(player.firstName);
    std::string last = Trim(player.lastName);
    return first.empty() ? last : first.substr(0, 1) + ". " + last;
}

void ConsiderSide(RecordBook& book, const PlayerGameRows& rows, const std::vector<PeriodRows>& periods,
                  const GameTeam& team, const GameTeam& opponent, std::string_view occasion) {
    // Reads like "vs. Boston, day 12".
    const std::string against = "vs. " + Trim(opponent.cityName) + ", " + std::string(occasion);
    for (const GamePlayer& player : team.players) {
        const PlayerGameLine& row = rows[static_cast<std::size_t>(player.slot)];
        // A player who did not take part is skipped altogether. His slot would otherwise index
        // both the game rows and the period rows.
        if (row[playerLine::played] != 1.0f) continue;
        ConsiderPlayer(book, row, periods, player.slot, Holder{PlayerName(player), Trim(team.cityName), against});
    }
}

}  // namespace

// Call it once per game: a second call would meet its own records as ties and add holders. The
// visitors are measured first, so when both sides reach the same new record the visitor's texts
// stay and the home side only raises the count.
void AddGameToRecordBook(RecordBook& book, const SimulatedGame& game, const GameTeam& visitor, const GameTeam& home,
                         std::string_view occasion) {
    const GameExportRecord& r = game.record;
    ConsiderSide(book, r.visitorPlayerRows, game.visitorPeriods, visitor, home, occasion);
    ConsiderSide(book, r.homePlayerRows, game.homePeriods, home, visitor, occasion);
    auto teamHolder = [&](const GameTeam& team, const GameTeam& opponent) {
        return Holder{Trim(team.cityName), "", "vs. " + Trim(opponent.cityName) + ", " + std::string(occasion)};
    };
    ConsiderTeam(book, r.visitorTeamLine, r.homeTeamLine, game.visitorPeriods, game.homePeriods, teamHolder(visitor, home));
    ConsiderTeam(book, r.homeTeamLine, r.visitorTeamLine, game.homePeriods, game.visitorPeriods, teamHolder(home, visitor));
}
