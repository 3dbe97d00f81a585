/*
 * Lays out the dump's tables and streams them to a DumpSink. WriteDumpTables calls one function
 * per table in a fixed order, with a table placed after those its foreign keys name. Such a
 * function describes the columns, sends the head through Emit, then fills rows cell by cell; cells
 * meet their columns by position alone, so the two lists must change together. Emit carries the
 * reused row and an ok flag that stays false once the sink refuses, which silences later sends.
 * Most tables come from the snapshot, the last two from the list of seasons.
 */
#include "leaguedump/dump_tables.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string_view>
#include <tuple>

#include "data/codec.h"
#include "data/league_lists.h"
#include "import/game_check.h"
#include "platform/cp437.h"
#include "records/record_book_lines.h"
#include "reports/standings_table.h"

namespace {

// In the order of the stored win-loss group: index 0 names position 1, index 6 position 7. Teams
// pairs names and figures by this order, so it cannot be rearranged alone.
constexpr std::array<std::string_view, 7> winLossNames{"homeWins", "awayWins", "wins", "homeLosses",
                                                       "awayLosses", "losses", "winPct"};
// Names positions 1 to 19 of a team statistics block. Position 0, the games count, has its own
// column before them, so a block gives 20 figures.
constexpr std::array<std::string_view, 19> teamStatNames{
    "fieldGoalsMade", "fieldGoalsAttempted", "fieldGoalPct", "threePointersMade", "threePointersAttempted",
    "threePointPct", "freeThrowsMade", "freeThrowsAttempted", "freeThrowPct", "offensiveRebounds",
    "defensiveRebounds", "totalRebounds", "assists", "personalFouls", "steals", "turnovers", "blocks", "points",
    "pointsAvg"};
// Names positions 1 to 28 of a player's actual and league blocks, index 0 being position 1.
// CareerTotals also looks names up here, by position less one.
constexpr std::array<std::string_view, 28> playerStatNames{
    "games", "minutes", "fieldGoalsMade", "fieldGoalsAttempted", "fieldGoalPct", "threePointersMade",
    "threePointersAttempted", "threePointPct", "freeThrowsMade", "freeThrowsAttempted", "freeThrowPct",
    "offensiveRebounds", "defensiveRebounds", "totalRebounds", "offensiveReboundAvg", "defensiveReboundAvg",
    "totalReboundAvg", "assists", "assistAvg", "personalFouls", "steals", "stealAvg", "turnovers", "blocks",
    "blockAvg", "points", "pointsAvg", "highGame"};
// The figures of a game line, named as the players table names its league block, with the item
// each comes from in a team line and in a player line. The percentages are left out: they are
// the game module's rounding of the counts beside them.
struct LineFigure {
    std::string_view name;
    int teamItem;
    int playerItem;
};
// The order here sets the order of the gameLines columns, and team and player lines both follow
// it, so a new figure needs one entry and no change in GameLines.
constexpr std::array<LineFigure, 16> lineFigures{{
    {"minutes", teamLine::minutes, playerLine::minutes},
    {"fieldGoalsMade", teamLine::fieldGoalsMade, playerLine::fieldGoalsMade},
    {"fieldGoalsAttempted", teamLine::fieldGoalsAttempted, playerLine::fieldGoalsAttempted},
    {"threePointersMade", teamLine::threePointersMade, playerLine::threePointersMade},
    {"threePointersAttempted", teamLine::threePointersAttempted, playerLine::threePointersAttempted},
    {"freeThrowsMade", teamLine::freeThrowsMade, playerLine::freeThrowsMade},
    {"freeThrowsAttempted", teamLine::freeThrowsAttempted, playerLine::freeThrowsAttempted},
    {"offensiveRebounds", teamLine::offensiveRebounds, playerLine::offensiveRebounds},
    {"defensiveRebounds", teamLine::defensiveRebounds, playerLine::defensiveRebounds},
    {"totalRebounds", teamLine::totalRebounds, playerLine::totalRebounds},
    {"assists", teamLine::assists, playerLine::assists},
    {"personalFouls", teamLine::personalFouls, playerLine::personalFouls},
    {"steals", teamLine::steals, playerLine::steals},
    {"turnovers", teamLine::turnovers, playerLine::turnovers},
    {"blocks", teamLine::blocks, playerLine::blocks},
    {"points", teamLine::points, playerLine::points},
}};
// Indexed by the number of the source's kind in Games, so the words must keep the order of that
// enumeration.
constexpr std::array<std::string_view, 4> sourceWords{"IMPORT", "SEASON", "GAME", "AUTO"};   // as the archive writes them

// Index 0 is an empty filler, as the text fields of a player record are counted from 1.
constexpr std::array<std::string_view, playerTextCount + 1> playerTextNames{
    "", "firstName", "lastName", "position", "fgRating", "threePtRating", "ftRating", "offRebRating",
    "defRebRating", "totRebRating", "prRating", "drRating", "bkRating", "foulRating", "duraRating", "staRating"};

std::string Prefixed(std::string_view prefix, std::string_view name) {
    std::string column(prefix);
    // Raises the first letter by ASCII arithmetic: "league" and "homeWins" give "leagueHomeWins".
    // The name must therefore begin with a lower-case letter and not be empty.
    column += static_cast<char>(name[0] - 'a' + 'A');
    column += name.substr(1);
    return column;
}

DumpCell Integer(long long value) { return {DumpCell::Kind::integer, value, 0, ""}; }
DumpCell Text(std::string value) { return {DumpCell::Kind::text, 0, 0, std::move(value)}; }
DumpCell Null() { return {}; }
// Carries the number and its decimal text together, so that a sink can store the one or print the
// other; the CSV writer prints the text.
DumpCell Real(double value, std::string decimal) { return {DumpCell::Kind::real, 0, value, std::move(decimal)}; }

// A figure as the record stores it: the stored integer, a percentage in thousandths and an
// average in tenths, as a decoded figure is exactly stored / scale. Divided back into a real it
// would pick up the noise of single precision (0.84615386 for 846).
DumpCell Figure(float value, int scale) { return Integer(ScaleToStored(value, scale).value_or(0)); }

// A figure of a text file (the record book, a game archive) is a real as the file writes it, in
// the shortest form that reads back: a whole number without a decimal point.
DumpCell RealFigure(float value) {
    // 32 characters are enough for the shortest form of a float, which needs at most nine
    // significant digits, a sign, a point and an exponent.
    std::array<char, 32> digits{};
    auto [end, failed] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    std::string text(digits.data(), failed == std::errc() ? end : digits.data());
    // 12 is written as "12", with neither point nor exponent, and becomes an integer cell; 12.5
    // stays a real with the text "12.5". A column declared real can thus hold integer cells.
    if (text.find_first_of(".e") == std::string::npos) return Integer(static_cast<long long>(value));
    return Real(static_cast<double>(value), text);
}

void AddColumns(DumpTable& table, std::initializer_list<DumpColumn> columns) {
    table.columns.insert(table.columns.end(), columns);
}

template <std::size_t N>
void AddBlockColumns(DumpTable& table, std::string_view prefix, const std::array<std::string_view, N>& names) {
    // Percentages and averages get integer columns as well, because Figure sends them in their
    // stored, scaled form.
    for (std::string_view name : names) table.columns.push_back({Prefixed(prefix, name), ColumnType::integer});
}

// Zero stands for "none" in these fields. As null it refers to nothing, where a 0 in a foreign key
// column would point at a record that does not exist.
DumpCell Id(int record) { return record == 0 ? Null() : Integer(record); }

// A table on its way to the sink: its head once its columns are known, then each row as it is
// made, in one row whose cells are used again.
struct Emit {
    // Held by reference, so the sink must outlive the Emit made from it.
    const DumpSink& sink;
    DumpRow row;
    bool ok = true;
    // Because ok is tested first, the sink is not called again after it has once returned false.
    // Send works the same way, so a table function may go on sending without harm.
    bool Head(const DumpTable& table) { return ok = ok && sink.begin(table); }
    DumpRow& Start() {
        // Clearing keeps the vector's storage, so later rows of the same width need no new
        // allocation for the row itself. A reference from Start is to this one row, and the next
        // Start empties it.
        row.clear();
        return row;
    }
    bool Send() { return ok = ok && sink.row(row); }
    bool Send(std::initializer_list<DumpCell> cells) {
        row.assign(cells);
        return Send();
    }
};

void Leagues(const LeagueSnapshot& s, Emit& e) {
    // The parts are the table's name, its columns, its primary key and its foreign keys. The
    // columns are left empty here and added below.
    DumpTable t{"leagues", {}, {"leagueRecord"}, {}};
    AddColumns(t, {{"leagueRecord", ColumnType::integer}, {"leagueName", ColumnType::text},
                   {"divisionCount", ColumnType::integer}, {"teamCount", ColumnType::integer},
                   {"seasonLength", ColumnType::integer}, {"threePointShot", ColumnType::text},
                   {"intentionalFoul", ColumnType::text}, {"injuryType", ColumnType::text},
                   {"quarterLength", ColumnType::integer}});
    if (!e.Head(t)) return;
    for (const SnapshotLeague& l : s.leagues) {
        const LeagueRecord& r = l.league;
        // The result can be dropped: a refusal stays in ok, the remaining sends do nothing, and
        // WriteDumpTables looks at ok afterwards.
        e.Send({Integer(l.leagueRecord), Text(ShownText(r.leagueName)), Integer(r.divisionCount),
                          Integer(r.teamCount), Integer(r.seasonLength), Text(ShownText(r.threePointShot)),
                          Text(ShownText(r.intentionalFoul)), Text(ShownText(r.injuryType)), Integer(r.quarterLength)});
    }
}

void Divisions(const LeagueSnapshot& s, Emit& e) {
    DumpTable t{"divisions", {}, {"divisionRecord"}, {{"leagueRecord", "leagues"}}};
    AddColumns(t, {{"divisionRecord", ColumnType::integer}, {"leagueRecord", ColumnType::integer},
                   {"divisionNumber", ColumnType::integer}, {"divisionName", ColumnType::text},
                   {"teamCount", ColumnType::integer}});
    if (!e.Head(t)) return;
    for (const SnapshotDivision& d : s.divisions)
        e.Send({Integer(d.divisionRecord), Integer(d.leagueRecord), Integer(d.divisionNumber),
                Text(ShownText(d.division.divisionName)), Integer(d.division.teamCount)});
}

void Teams(const LeagueSnapshot& s, Emit& e) {
    DumpTable t{"teams", {}, {"teamRecord"}, {{"leagueRecord", "leagues"}, {"divisionRecord", "divisions"}}};
    AddColumns(t, {{"teamRecord", ColumnType::integer}, {"leagueRecord", ColumnType::integer},
                   {"leagueTeamNumber", ColumnType::integer}, {"divisionRecord", ColumnType::integer},
                   {"divisionSlot", ColumnType::integer}, {"cityName", ColumnType::text},
                   {"cityAbbreviation", ColumnType::text}, {"nickname", ColumnType::text}});
    // From here the columns come in four blocks of 7, 7, 20 and 20, the same blocks in the same
    // order as the figures calls below.
    AddBlockColumns(t, "actual", winLossNames);
    AddBlockColumns(t, "league", winLossNames);
    AddColumns(t, {{"offenseGames", ColumnType::integer}});
    AddBlockColumns(t, "offense", teamStatNames);
    AddColumns(t, {{"defenseGames", ColumnType::integer}});
    AddBlockColumns(t, "defense", teamStatNames);
    if (!e.Head(t)) return;
    for (const SnapshotTeam& team : s.teams) {
        const TeamArrays& a = team.team;
        DumpRow& row = e.Start();
        // Replaces the row with the eight cells of the team's own columns. A team without a
        // division has 0 in its division fields, which Id turns into null.
        row.assign({Integer(team.teamRecord), Integer(team.leagueRecord), Integer(team.leagueTeamNumber),
                                  Id(team.divisionRecord), Id(team.divisionSlot), Text(ShownText(a.teamText[teamText::cityName])),
                                  Text(ShownText(a.teamText[teamText::cityAbbreviation])), Text(ShownText(a.teamText[teamText::nickname]))});
        // Appends count stored values from index first on, with the scale that belongs to each
        // index, so a winPct of 0.75 goes out as 750.
        auto figures = [&](int first, int count) {
            for (int i = first; i < first + count; ++i)
                row.push_back(Figure(a.teamValues[static_cast<std::size_t>(i)], TeamValueScale(i)));
        };
        // The + 1 is needed because win-loss positions start at 1; the statistics blocks below
        // start at their games count in position 0 and take no + 1.
        figures(teamValue::actualWinLoss + 1, 7);
        figures(teamValue::leagueWinLoss + 1, 7);
        figures(teamValue::offenseGames, 20);
        figures(teamValue::defenseGames, 20);
        if (!e.Send()) return;
    }
}

// The team whose roster lists each player, by player record, as the rosters table has it.
std::map<long, int> RosteredOn(const LeagueSnapshot& s) {
    // Built from the teams' roster slots in one pass, so that Players can look a player up instead
    // of searching the rosters for each one.
    std::map<long, int> teamOf;
    for (const SnapshotTeam& team : s.teams) {
        for (int slot = 1; slot <= rosterSlots; ++slot) {
            long p = ListedRecordNo(team.team.teamValues[static_cast<std::size_t>(teamValue::rosterBase + slot)]);
            // A player listed by two teams keeps the one that comes later in s.teams. A slot with
            // record 0 is empty and adds nothing.
            if (p != 0) teamOf[p] = team.teamRecord;
        }
    }
    return teamOf;
}

// After the player's own fields, the team he is on: null for a free agent, and for a player of
// the pool that no league's team lists.
void Players(const LeagueSnapshot& s, Emit& e) {
    DumpTable t{"players", {}, {"playerRecord"}, {{"teamRecord", "teams"}}};
    // The order is record number, text fields, four single fields, two blocks of 28 figures and
    // the two team columns. The row below is filled in exactly this order.
    t.columns.push_back({"playerRecord", ColumnType::integer});
    for (int i = 1; i <= playerTextCount; ++i) t.columns.push_back({std::string(playerTextNames[static_cast<std::size_t>(i)]), ColumnType::text});
    AddColumns(t, {{"onRoster", ColumnType::integer}, {"injuryGames", ColumnType::integer},
                   {"stealRating", ColumnType::integer}, {"stealRatingWord", ColumnType::text}});
    AddBlockColumns(t, "actual", playerStatNames);
    AddBlockColumns(t, "league", playerStatNames);
    AddColumns(t, {{"teamRecord", ColumnType::integer}, {"teamCity", ColumnType::text}});
    if (!e.Head(t)) return;
    const std::map<long, int> teamOf = RosteredOn(s);
    PlayerRecords records;
    // The records are opened once, and the loop reads them one after another into the same p, so
    // one player's arrays are held at a time.
    OpenPlayerRecords(s.playerFile, records);
    PlayerArrays p;
    for (std::size_t r = 0; r < static_cast<std::size_t>(s.playerRecordCount); ++r) {
        // r counts from 0 but records from 1, hence the r + 1 here, in the playerRecord column and
        // in the team lookup.
        ReadPlayerRecord(records, static_cast<long>(r + 1), p);
        DumpRow& row = e.Start();
        row.push_back(Integer(static_cast<long long>(r + 1)));
        for (int i = 1; i <= playerTextCount; ++i) row.push_back(Text(ShownText(p.text[static_cast<std::size_t>(i)])));
        row.push_back(Figure(p.values[playerValue::onRoster], 1));
        row.push_back(Figure(p.values[playerValue::injuryGames], 1));
        row.push_back(Figure(p.values[playerValue::stealRating], 1));
        row.push_back(Text(StealRatingWord(p.values[playerValue::stealRating])));
        // 28 is the length of playerStatNames, which gave the columns; a change to that list must
        // be made in both loops.
        for (int n = 1; n <= 28; ++n) {
            int i = playerValue::actualBase + n;
            float value = p.values[static_cast<std::size_t>(i)];
            // In the real-season block a negative figure was not recorded.
            row.push_back(value < 0 ? Null() : Figure(value, PlayerValueScale(i)));
        }
        // In the league block a negative figure is not turned into null, as it is in the actual
        // block.
        for (int n = 1; n <= 28; ++n) {
            int i = playerValue::leagueBase + n;
            row.push_back(Figure(p.values[static_cast<std::size_t>(i)], PlayerValueScale(i)));
        }
        // The team comes from the roster lists, not from the onRoster figure sent above; the two
        // are separate stored facts and are dumped side by side.
        auto team = teamOf.find(static_cast<long>(r + 1));
        if (team == teamOf.end()) {
            // Two nulls, for teamRecord and teamCity, keep the row as wide as the head.
            row.insert(row.end(), 2, Null());
        } else {
            // teamOf holds a team's record number, and teamIndex turns that into its place in
            // s.teams.
            const TeamArrays& on = s.teams[s.teamIndex.at(team->second)].team;
            row.push_back(Integer(team->second));
            row.push_back(Text(ShownText(on.teamText[teamText::cityName])));
        }
        if (!e.Send()) return;
    }
}

void Rosters(const LeagueSnapshot& s, Emit& e) {
    DumpTable t{"rosters", {}, {"teamRecord", "slot"}, {{"teamRecord", "teams"}, {"playerRecord", "players"}}};
    AddColumns(t, {{"teamRecord", ColumnType::integer}, {"slot", ColumnType::integer},
                   {"playerRecord", ColumnType::integer}});
    if (!e.Head(t)) return;
    for (const SnapshotTeam& team : s.teams) {
        for (int slot = 1; slot <= rosterSlots; ++slot) {
            long p = ListedRecordNo(team.team.teamValues[static_cast<std::size_t>(teamValue::rosterBase + slot)]);
            // Empty slots are passed over but the numbers are kept, so a team with players in
            // slots 1 and 3 has rows for 1 and 3, not 1 and 2.
            if (p != 0 && !e.Send({Integer(team.teamRecord), Integer(slot), Integer(p)})) return;
        }
    }
}

// Every player who is on no roster, in record order (the organizer's list shows the first 400).
void FreeAgents(const LeagueSnapshot& s, Emit& e) {
    DumpTable t{"freeAgents", {}, {"playerRecord"}, {{"playerRecord", "players"}}};
    AddColumns(t, {{"playerRecord", ColumnType::integer}, {"firstName", ColumnType::text},
                   {"lastName", ColumnType::text}});
    if (!e.Head(t)) return;
    PlayerRecords records;
    OpenPlayerRecords(s.playerFile, records);
    PlayerArrays p;
    for (std::size_t r = 0; r < static_cast<std::size_t>(s.playerRecordCount); ++r) {
        ReadPlayerRecord(records, static_cast<long>(r + 1), p);
        // The onRoster figure in the player's own record decides here, not the roster lists that
        // fill teamRecord in the players table.
        if (p.values[playerValue::onRoster] != 0.0f) continue;
        if (!e.Send({Integer(static_cast<long long>(r + 1)), Text(ShownText(p.text[playerText::firstName])),
                     Text(ShownText(p.text[playerText::lastName]))}))
            return;
    }
}

void Standings(const LeagueSnapshot& s, Emit& e) {
    // The key needs source because a division is ranked twice, once from the actual win-loss group
    // and once from the league's.
    DumpTable t{"standings", {}, {"source", "divisionRecord", "rank"}, {{"leagueRecord", "leagues"}, {"divisionRecord", "divisions"}, {"teamRecord", "teams"}}};
    AddColumns(t, {{"source", ColumnType::text}, {"leagueRecord", ColumnType::integer},
                   {"divisionRecord", ColumnType::integer}, {"rank", ColumnType::integer},
                   {"teamRecord", ColumnType::integer}, {"cityName", ColumnType::text}, {"wins", ColumnType::integer},
                   {"losses", ColumnType::integer}, {"winPct", ColumnType::integer}, {"gamesBehind", ColumnType::real},
                   {"homeWins", ColumnType::integer}, {"homeLosses", ColumnType::integer},
                   {"awayWins", ColumnType::integer}, {"awayLosses", ColumnType::integer}});
    if (!e.Head(t)) return;
    namespace col = standingsColumn;
    // offset selects the win-loss group that SetStandingsRow reads; the rest of the work is the
    // same for both sources.
    for (auto [source, offset] : {std::pair{"Actual", teamValue::actualWinLoss}, std::pair{"League", teamValue::leagueWinLoss}}) {
        for (const SnapshotDivision& d : s.divisions) {
            // A fresh table for each division and source, so that no rows of a larger division
            // stay behind in a smaller one.
            StandingsTable table;
            int count = TeamCount(d.division);
            for (int slot = 1; slot <= count; ++slot) {
                int record = d.division.teamRecord[static_cast<std::size_t>(slot)];
                // at throws for a record the index does not hold, so slots 1 to count must name
                // teams of this snapshot.
                SetStandingsRow(table, slot, s.teams[s.teamIndex.at(record)].team, offset);
            }
            RankStandings(table, count);
            for (int rank = 1; rank <= count; ++rank) {
                // standingsOrder leads from a rank to a slot of the division: if its entry 1 is 3,
                // the team in slot 3 is first. r is thus a slot, and the team record is looked up
                // through it.
                int r = table.standingsOrder[static_cast<std::size_t>(rank)];
                auto figure = [&](int c, int scale) { return Figure(RankValue(table.figures, r, c), scale); };
                // Games behind can end in a half, so it goes out as a real with one decimal: 2.5
                // times 10 rounds to 25, and ScaledDecimal makes "2.5" of it.
                float gamesBehind = RankValue(table.figures, r, col::gamesBehind);
                e.Send({Text(source), Integer(d.leagueRecord), Integer(d.divisionRecord), Integer(rank),
                                  Integer(d.division.teamRecord[static_cast<std::size_t>(r)]),
                                  Text(ShownText(table.teamName[static_cast<std::size_t>(r)])), figure(col::wins, 1),
                                  figure(col::losses, 1), figure(col::winPct, 1000),
                                  Real(gamesBehind, ScaledDecimal(std::lround(gamesBehind * 10.0f), 10)),
                                  figure(col::homeWins, 1), figure(col::homeLosses, 1), figure(col::awayWins, 1),
                                  figure(col::awayLosses, 1)});
            }
            if (!e.ok) return;
        }
    }
}

// A fraction of the record book in thousandths, rounded as the book's "#.###" shows it.
DumpCell Thousandths(float fraction) {
    // 48 characters hold even the largest float in this form: 39 digits before the point, three
    // after it, the point and a sign.
    std::array<char, 48> digits{};
    auto [end, failed] = std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<double>(fraction),
                                       std::chars_format::fixed, 3);
    if (failed != std::errc()) return Null();
    std::string text(digits.data(), end);
    // Taking the point out multiplies by 1000 after the rounding: 0.8464 is written "0.846",
    // becomes "0846" and is read as 846; 1 gives "1.000" and 1000.
    text.erase(text.find('.'), 1);
    return Integer(std::stoll(text));
}

// Each entry under the title the book's pages show (none for team entries 38 and 40, which no
// page shows). An entry that holds no record, "None" on the pages, has no value and no holder:
// its file figures are only the empty state's 0, 1000 or 2.
void Book(const LeagueSnapshot& s, Emit& e) {
    DumpTable t{"recordBook", {}, {"section", "entry"}, {}};
    AddColumns(t, {{"section", ColumnType::text}, {"entry", ColumnType::integer}, {"title", ColumnType::text},
                   {"recordValue", ColumnType::integer}, {"holderCount", ColumnType::integer},
                   {"holderText1", ColumnType::text}, {"holderText2", ColumnType::text},
                   {"holderText3", ColumnType::text}});
    // The head goes out before the test for a missing book, so without one the table still exists,
    // with no rows.
    if (!e.Head(t) || !s.recordBookFound) return;
    // Team and individual entries share this path. A null pointer among the holders stands for a
    // text that the kind of entry does not have, and three must be passed to fill the three
    // columns.
    auto add = [&](RecordRef ref, float value, float count, std::initializer_list<const std::string*> holders) {
        std::string_view title = RecordTitle(ref);
        DumpRow& row = e.Start();
        row.push_back(Text(ref.team ? "Team" : "Individual"));
        row.push_back(Integer(ref.entry));
        row.push_back(title.empty() ? Null() : Text(std::string(title)));
        if (HoldsNoRecord(s.recordBook, ref)) {
            // Five nulls, for the value, the holder count and the three holder texts, so the row
            // has its full width although the entry is empty.
            row.insert(row.end(), 5, Null());
            e.Send();
            return;
        }
        RecordKind kind = KindOfRecord(ref);
        bool percentage = kind == RecordKind::individualPercentage || kind == RecordKind::teamPercentage;
        // Percentages leave as whole thousandths, other values as the number the file holds, so
        // recordValue has to be read together with the entry's title.
        row.push_back(percentage ? Thousandths(value) : RealFigure(value));
        row.push_back(RealFigure(count));
        for (const std::string* holder : holders) row.push_back(holder ? Text(ShownText(*holder)) : Null());
        e.Send();
    };
    for (int i = 1; i <= individualRecordCount; ++i) {
        const IndividualRecordEntry& entry = s.recordBook.individualRecords[static_cast<std::size_t>(i)];
        add({false, i}, entry.recordValue, entry.holderCount, {&entry.holderText1, &entry.holderText2, &entry.holderText3});
    }
    for (int i = 1; i <= teamRecordCount; ++i) {
        const TeamRecordEntry& entry = s.recordBook.teamRecords[static_cast<std::size_t>(i)];
        // Team entries carry two holder texts; the nullptr fills holderText3 with null.
        add({true, i}, entry.recordValue, entry.holderCount, {&entry.holderText1, &entry.holderText2, nullptr});
    }
}

// The city of a team record as the teams table shows it, for every record of the pool; null for
// a number outside it.
struct CityNames {
    // The cells are made once, when Games begins, because the same teams return in game after
    // game.
    std::vector<DumpCell> byRecord;
    explicit CityNames(const LeagueSnapshot& s) {
        byRecord.reserve(s.poolCityNames.size());
        for (const std::string& name : s.poolCityNames) byRecord.push_back(Text(ShownText(name)));
    }
    DumpCell Of(int record) const {
        auto at = static_cast<std::size_t>(record);
        // Record 1 is at index 0. The test for at least 1 comes first, since 0 or a negative
        // number would give a wrong index.
        return record >= 1 && at <= byRecord.size() ? byRecord[at - 1] : Null();
    }
};

// Keyed by league and sequence: each league's archive counts its games from 1. The teams are not
// foreign keys, as a game outlives a team leaving its league.
void Games(const LeagueSnapshot& s, Emit& e) {
    DumpTable t{"games", {}, {"league", "sequence"}, {}};
    AddColumns(t, {{"sequence", ColumnType::integer}, {"league", ColumnType::integer}, {"day", ColumnType::integer},
                   {"source", ColumnType::text}, {"sourceFile", ColumnType::text}, {"sourceGame", ColumnType::integer},
                   // A 64-bit seed does not fit an SQLite integer: its digits, as --seed takes them.
                   {"seed", ColumnType::text}, {"archivedAt", ColumnType::text},
                   {"visitorTeamRecord", ColumnType::integer}, {"visitorCity", ColumnType::text},
                   {"homeTeamRecord", ColumnType::integer}, {"homeCity", ColumnType::text},
                   {"visitorPoints", ColumnType::real}, {"homePoints", ColumnType::real}, {"identity", ColumnType::text}});
    if (!e.Head(t)) return;
    CityNames cities(s);
    for (const SnapshotGame& g : s.games) {
        const ArchiveNote& note = g.archived.note;
        const GameExportRecord& game = g.archived.game;
        const GameSource& source = note.source;
        DumpRow& row = e.Start();
        // Sequence comes before league in the row as in the columns, although the key names league
        // first.
        row.push_back(Integer(note.sequence));
        row.push_back(Integer(g.league));
        row.push_back(Integer(source.day));
        row.push_back(Text(std::string(sourceWords[static_cast<std::size_t>(source.kind)])));
        // "-" is the note's mark for a game without a source file.
        row.push_back(source.file == "-" ? Null() : Text(source.file));
        row.push_back(Integer(source.game));
        row.push_back(Text(std::to_string(source.seed)));
        row.push_back(Text(note.when));
        row.push_back(Integer(game.visitorTeamRecord));
        row.push_back(cities.Of(game.visitorTeamRecord));
        row.push_back(Integer(game.homeTeamRecord));
        row.push_back(cities.Of(game.homeTeamRecord));
        row.push_back(RealFigure(game.visitorTeamLine[teamLine::points]));
        row.push_back(RealFigure(game.homeTeamLine[teamLine::points]));
        row.push_back(Text(IdentityText(note.identity)));
        if (!e.Send()) return;
    }
}

// Each game's team line, then its player lines, side by side, visitors first. A team line has no
// player, row, played or injury; as its row is null, the lines have no primary key of their own,
// only the game they belong to.
void GameLines(const LeagueSnapshot& s, Emit& e) {
    // The reference is to a key of two columns, written as one string with a comma, and matches
    // the primary key of games.
    DumpTable t{"gameLines", {}, {}, {{"league, sequence", "games"}}};
    AddColumns(t, {{"sequence", ColumnType::integer}, {"league", ColumnType::integer}, {"side", ColumnType::text},
                   {"teamRecord", ColumnType::integer}, {"playerRecord", ColumnType::integer},
                   {"row", ColumnType::integer}, {"played", ColumnType::integer}});
    for (const LineFigure& figure : lineFigures) t.columns.push_back({std::string(figure.name), ColumnType::real});
    t.columns.push_back({"injuryGames", ColumnType::real});
    if (!e.Head(t)) return;
    for (const SnapshotGame& g : s.games) {
        const GameExportRecord& game = g.archived.game;
        // Writes the lines of one team in one game. Both teams go through it, so their lines have
        // the same shape and differ only in the side word, the team and the figures passed in.
        auto side = [&](const char* name, int teamRecord, const TeamGameLine& line, const PlayerGameRows& rows) {
            // Begins a row with the four cells that team and player lines share; what follows must
            // fill playerRecord, row and played, the figures and injuryGames.
            auto start = [&]() -> DumpRow& {
                DumpRow& row = e.Start();
                row.push_back(Integer(g.archived.note.sequence));
                row.push_back(Integer(g.league));
                row.push_back(Text(name));
                row.push_back(Integer(teamRecord));
                return row;
            };
            // team is a reference to the row inside Emit, and player below is the same row. The
            // team line must therefore be sent before start is called again.
            std::vector<DumpCell>& team = start();
            // The nulls stand for playerRecord, row and played; the one after the figures stands
            // for injuryGames.
            team.insert(team.end(), 3, Null());
            for (const LineFigure& figure : lineFigures)
                team.push_back(RealFigure(line[static_cast<std::size_t>(figure.teamItem)]));
            team.push_back(Null());
            e.Send();
            for (int r = 1; r <= playerRowsPerTeam; ++r) {
                const PlayerGameLine& p = rows[static_cast<std::size_t>(r)];
                long record = RowPlayerRecord(p);
                // A row with no player is left out, but r still counts it, so the row column keeps
                // the place in the game's own list.
                if (record == 0) continue;
                std::vector<DumpCell>& player = start();
                player.push_back(Integer(record));
                player.push_back(Integer(r));
                // The same exact test as AddGameToPlayer uses, so 1 marks the lines that count
                // towards a player's games.
                player.push_back(Integer(p[playerLine::played] == 1.0f ? 1 : 0));
                for (const LineFigure& figure : lineFigures)
                    player.push_back(RealFigure(p[static_cast<std::size_t>(figure.playerItem)]));
                player.push_back(RealFigure(p[playerLine::injuryGames]));
                e.Send();
            }
        };
        side("visitor", game.visitorTeamRecord, game.visitorTeamLine, game.visitorPlayerRows);
        side("home", game.homeTeamRecord, game.homeTeamLine, game.homePlayerRows);
        if (!e.ok) return;
    }
}

// One row per season the dump covers. The current season of a league has no time it was archived.
void Seasons(const std::vector<DumpSeason>& seasons, Emit& e) {
    DumpTable t{"seasons", {}, {"league", "season"}, {}};
    AddColumns(t, {{"league", ColumnType::integer}, {"season", ColumnType::integer}, {"leagueName", ColumnType::text},
                   {"archivedAt", ColumnType::text}, {"games", ColumnType::integer}, {"current", ColumnType::integer}});
    if (!e.Head(t)) return;
    for (const DumpSeason& s : seasons)
        e.Send({Integer(s.league), Integer(s.season), Text(s.leagueName), s.current ? Null() : Text(s.archivedAt),
                Integer(s.games), Integer(s.current ? 1 : 0)});
}

// The running sum for one name under one record number. firstSeason is set when the career is
// made, while lastSeason and the figures change with each season added.
struct Career {
    std::string firstName;
    std::string lastName;
    std::string firstSeason;
    std::string lastSeason;
    int seasons = 0;
    // Sums over many seasons, held in long long and in the order of careerFigurePositions, which
    // also gives the columns.
    std::array<long long, careerFigurePositions.size()> figures{};
};

// A record number passes to another man when a player is deleted and another made in his place,
// so a career is a record number and a name. Its careers are numbered in the order their names
// first played: the seasons taken in the order they ended, the archived ones by when they were
// archived and the current ones last. No team of a players table refers to them: the record
// number of an old career may name another man now.
void CareerTotals(const std::vector<DumpSeason>& seasons, Emit& e) {
    DumpTable t{"careerTotals", {}, {"playerRecord", "career"}, {}};
    AddColumns(t, {{"playerRecord", ColumnType::integer}, {"career", ColumnType::integer},
                   {"firstName", ColumnType::text}, {"lastName", ColumnType::text},
                   {"firstSeason", ColumnType::text}, {"lastSeason", ColumnType::text},
                   {"seasons", ColumnType::integer}});
    // Positions count from 1 and playerStatNames from 0: position 3 takes index 2, fieldGoalsMade,
    // and the column becomes leagueFieldGoalsMade.
    for (int position : careerFigurePositions)
        t.columns.push_back({Prefixed("league", playerStatNames[static_cast<std::size_t>(position - 1)]), ColumnType::integer});
    if (!e.Head(t)) return;
    // Sorts pointers, so the caller's seasons keep their order and are not copied.
    std::vector<const DumpSeason*> ended;
    for (const DumpSeason& s : seasons) ended.push_back(&s);
    std::stable_sort(ended.begin(), ended.end(), [](const DumpSeason* a, const DumpSeason* b) {
        // false sorts before true, which puts the archived seasons ahead of the current ones;
        // archivedAt then orders them as text. The stable sort leaves seasons that compare equal
        // in the order they were given.
        return std::tie(a->current, a->archivedAt) < std::tie(b->current, b->archivedAt);
    });
    // The map keeps record numbers in rising order, and the vector keeps the careers of a number
    // in the order they were first met. Its index plus one is the career column.
    std::map<int, std::vector<Career>> careers;
    for (const DumpSeason* season : ended) {
        // League and season together, as season numbers repeat between leagues: season 5 of league
        // 2 is "2:5".
        const std::string label = std::to_string(season->league) + ":" + std::to_string(season->season);
        for (const SeasonPlayer& p : season->players) {
            std::vector<Career>& of = careers[p.playerRecord];
            // Both names must match exactly. If a record holds one name for two seasons and
            // another in the third, it has career 1 with two seasons and career 2 with one.
            auto same = std::find_if(of.begin(), of.end(), [&](const Career& c) {
                return c.firstName == p.firstName && c.lastName == p.lastName;
            });
            Career& career = same != of.end() ? *same : of.emplace_back(Career{p.firstName, p.lastName, label, "", 0, {}});
            // Written anew for each season; as the seasons are taken in sorted order, the last one
            // written is the latest. A new career starts with it empty and gets it here.
            career.lastSeason = label;
            ++career.seasons;
            // Adds place by place, so a player's figures must stand in the order of
            // careerFigurePositions and be no longer than that list.
            for (std::size_t f = 0; f < p.figures.size(); ++f) career.figures[f] += p.figures[f];
        }
    }
    for (const auto& [record, of] : careers)
        for (std::size_t c = 0; c < of.size(); ++c) {
            const Career& career = of[c];
            DumpRow& row = e.Start();
            row.assign({Integer(record), Integer(static_cast<long long>(c + 1)), Text(career.firstName),
                        Text(career.lastName), Text(career.firstSeason), Text(career.lastSeason), Integer(career.seasons)});
            for (long long figure : career.figures) row.push_back(Integer(figure));
            if (!e.Send()) return;
        }
}

}  // namespace

// Places the decimal point by text, which avoids the noise of a division. The number of decimals
// is the count of zeros in scale, so scale must be a power of ten; 1 or less gives the plain
// integer.
std::string ScaledDecimal(long stored, int scale) {
    if (scale <= 1) return std::to_string(stored);
    std::string digits = std::to_string(std::labs(stored));
    std::size_t decimals = std::to_string(scale).size() - 1;
    // Pads until one digit is left before the point: with scale 1000, 5 becomes "0005" and then
    // "0.005", and 846 becomes "0.846".
    if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    digits.insert(digits.size() - decimals, ".");
    // The sign was taken off before the padding and returns here, so -25 with scale 10 gives
    // "-2.5".
    return (stored < 0 ? "-" : "") + digits;
}

// False means that the sink refused something; the reason is left to the sink. Tables passed on
// before the refusal are not taken back here.
bool WriteDumpTables(const LeagueSnapshot& snapshot, const std::vector<DumpSeason>& seasons, const DumpSink& sink) {
    Emit e{sink, {}, true};
    for (void (*write)(const LeagueSnapshot&, Emit&) :
         {Leagues, Divisions, Teams, Players, Rosters, FreeAgents, Standings, Book, Games, GameLines}) {
        write(snapshot, e);
        // end is called once a table's rows have been accepted, even when there were none. After a
        // refused head or row it is not called, so a sink has to deal with the open table when it
        // refuses.
        if (!e.ok || !sink.end()) return false;
    }
    // These two take the list of seasons instead of the snapshot, hence the second loop; they
    // share the same Emit.
    for (void (*write)(const std::vector<DumpSeason>&, Emit&) : {Seasons, CareerTotals}) {
        write(seasons, e);
        if (!e.ok || !sink.end()) return false;
    }
    return true;
}
