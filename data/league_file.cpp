#include "data/league_file.h"

#include <algorithm>
#include <array>
#include <string>

#include "data/codec.h"
#include "data/league_lists.h"

namespace {

constexpr std::string_view leagueFileName = "LEAGUE.DAT";
constexpr std::string_view divisionFileName = "DIVISON.DAT";

using LeagueBytes = std::array<std::uint8_t, leagueRecordSize>;
using DivisionBytes = std::array<std::uint8_t, divisionRecordSize>;

constexpr std::size_t int16Width = 2;
constexpr std::size_t nameWidth = 11;   // leagueName and divisionName
constexpr std::size_t optionWidth = 1;

// Where each field of a LEAGUE.DAT record begins: where the one before it ends.
namespace leagueAt {
constexpr std::size_t leagueName = 0;
constexpr std::size_t divisionCount = leagueName + nameWidth;
constexpr std::size_t teamCount = divisionCount + int16Width;
constexpr std::size_t divisionRecord = teamCount + int16Width;
constexpr std::size_t seasonLength = divisionRecord + int16Width * maxDivisionsPerLeague;
constexpr std::size_t threePointShot = seasonLength + int16Width;
constexpr std::size_t intentionalFoul = threePointShot + optionWidth;
constexpr std::size_t injuryType = intentionalFoul + optionWidth;
constexpr std::size_t quarterLength = injuryType + optionWidth;
constexpr std::size_t teamRecord = quarterLength + int16Width;
constexpr std::size_t end = teamRecord + int16Width * maxTeamsPerLeague;
}  // namespace leagueAt
static_assert(leagueAt::end == leagueRecordSize, "the LEAGUE.DAT fields must fill its record exactly");

// The same for a DIVISON.DAT record.
namespace divisionAt {
constexpr std::size_t inUse = 0;
constexpr std::size_t divisionName = inUse + int16Width;
constexpr std::size_t teamCount = divisionName + nameWidth;
constexpr std::size_t teamRecord = teamCount + int16Width;
constexpr std::size_t end = teamRecord + int16Width * maxTeamsPerLeague;
}  // namespace divisionAt
static_assert(divisionAt::end == divisionRecordSize, "the DIVISON.DAT fields must fill its record exactly");

// Entry n (from 1) of a list of int16 that begins at list.
constexpr std::size_t EntryAt(std::size_t list, int n) { return list + int16Width * static_cast<std::size_t>(n - 1); }

// A shorter buffer is taken as if the missing bytes were zero, as a short read would be.
template <std::size_t N>
std::array<std::uint8_t, N> FullRecord(std::span<const std::uint8_t> bytes) {
    std::array<std::uint8_t, N> record{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), N), record.begin());
    return record;
}

template <std::size_t N>
void CopyOut(const std::array<std::uint8_t, N>& record, std::span<std::uint8_t> bytes) {
    std::copy_n(record.begin(), std::min(bytes.size(), N), bytes.begin());
}

std::int16_t StoreCount(int value, std::string_view dosName, const std::string& field) {
    return StoreOrOverflow(static_cast<float>(value), 1, dosName, field);
}

}  // namespace

LeagueRecord EmptyLeagueSlot() {
    LeagueRecord slot;
    slot.leagueName = "#";
    slot.threePointShot = "Y";
    slot.intentionalFoul = "N";
    slot.injuryType = "A";
    slot.seasonLength = 82;
    slot.quarterLength = 12;
    return slot;
}

DivisionRecord BlankDivisionRow() { return DivisionRecord{}; }

LeagueRecord DecodeLeague(std::span<const std::uint8_t> bytes) {
    auto b = FullRecord<leagueRecordSize>(bytes);
    LeagueRecord league;
    league.leagueName = GetText(b, leagueAt::leagueName, nameWidth);
    league.divisionCount = GetInt16(b, leagueAt::divisionCount);
    league.teamCount = GetInt16(b, leagueAt::teamCount);
    for (int d = 1; d <= maxDivisionsPerLeague; ++d)
        league.divisionRecord[static_cast<std::size_t>(d)] = GetInt16(b, EntryAt(leagueAt::divisionRecord, d));
    league.seasonLength = GetInt16(b, leagueAt::seasonLength);
    league.threePointShot = GetText(b, leagueAt::threePointShot, optionWidth);
    league.intentionalFoul = GetText(b, leagueAt::intentionalFoul, optionWidth);
    league.injuryType = GetText(b, leagueAt::injuryType, optionWidth);
    league.quarterLength = GetInt16(b, leagueAt::quarterLength);
    for (int k = 1; k <= maxTeamsPerLeague; ++k)
        league.teamRecord[static_cast<std::size_t>(k)] = GetInt16(b, EntryAt(leagueAt::teamRecord, k));
    return league;
}

void EncodeLeague(const LeagueRecord& league, std::span<std::uint8_t> bytes) {
    LeagueBytes b{};
    PutText(b, leagueAt::leagueName, nameWidth, league.leagueName);
    PutInt16(b, leagueAt::divisionCount, StoreCount(league.divisionCount, leagueFileName, "divisionCount"));
    PutInt16(b, leagueAt::teamCount, StoreCount(league.teamCount, leagueFileName, "teamCount"));
    for (int d = 1; d <= maxDivisionsPerLeague; ++d)
        PutInt16(b, EntryAt(leagueAt::divisionRecord, d),
                 StoreCount(league.divisionRecord[static_cast<std::size_t>(d)], leagueFileName,
                            "divisionRecord " + std::to_string(d)));
    PutInt16(b, leagueAt::seasonLength, StoreCount(league.seasonLength, leagueFileName, "seasonLength"));
    PutText(b, leagueAt::threePointShot, optionWidth, league.threePointShot);
    PutText(b, leagueAt::intentionalFoul, optionWidth, league.intentionalFoul);
    PutText(b, leagueAt::injuryType, optionWidth, league.injuryType);
    PutInt16(b, leagueAt::quarterLength, StoreCount(league.quarterLength, leagueFileName, "quarterLength"));
    for (int k = 1; k <= maxTeamsPerLeague; ++k)
        PutInt16(b, EntryAt(leagueAt::teamRecord, k),
                 StoreCount(league.teamRecord[static_cast<std::size_t>(k)], leagueFileName,
                            "teamRecord " + std::to_string(k)));
    CopyOut(b, bytes);
}

DivisionRecord DecodeDivision(std::span<const std::uint8_t> bytes) {
    auto b = FullRecord<divisionRecordSize>(bytes);
    DivisionRecord division;
    division.inUse = GetInt16(b, divisionAt::inUse);
    division.divisionName = GetText(b, divisionAt::divisionName, nameWidth);
    division.teamCount = GetInt16(b, divisionAt::teamCount);
    for (int k = 1; k <= maxTeamsPerLeague; ++k)
        division.teamRecord[static_cast<std::size_t>(k)] = GetInt16(b, EntryAt(divisionAt::teamRecord, k));
    return division;
}

void EncodeDivision(const DivisionRecord& division, std::span<std::uint8_t> bytes) {
    DivisionBytes b{};
    PutInt16(b, divisionAt::inUse, StoreCount(division.inUse, divisionFileName, "inUse"));
    PutText(b, divisionAt::divisionName, nameWidth, division.divisionName);
    PutInt16(b, divisionAt::teamCount, StoreCount(division.teamCount, divisionFileName, "teamCount"));
    for (int k = 1; k <= maxTeamsPerLeague; ++k)
        PutInt16(b, EntryAt(divisionAt::teamRecord, k),
                 StoreCount(division.teamRecord[static_cast<std::size_t>(k)], divisionFileName,
                            "teamRecord " + std::to_string(k)));
    CopyOut(b, bytes);
}

// Empty records may sit anywhere in the file; the leagues are packed into the first slots.
void LoadLeagues(DosFiles& files, std::string_view dataPath, LeagueTables& tables) {
    RandomFile file = OpenRandomFile(files, std::string(dataPath) + std::string(leagueFileName), leagueRecordSize);
    int k = 1;
    for (int r = 1; r <= maxLeagues; ++r) {
        LeagueBytes b{};
        ReadRecord(file, r, b);
        // A record of nothing but zero bytes (one beyond the end of a new or short file) is an
        // empty slot too: taken as a league it would give nameless phantom leagues.
        if (b[0] == '#' || std::all_of(b.begin(), b.end(), [](std::uint8_t x) { return x == 0; })) continue;
        tables.leagueTable[static_cast<std::size_t>(k)] = DecodeLeague(b);
        ++k;
    }
    tables.leagueCount = k - 1;
    for (; k <= maxLeagues; ++k) tables.leagueTable[static_cast<std::size_t>(k)] = EmptyLeagueSlot();
    CloseRandomFile(file);
}

void SaveLeagues(DosFiles& files, std::string_view dataPath, const LeagueTables& tables) {
    // Every slot is encoded before the file is touched, so a figure that cannot be stored
    // leaves the file as it was.
    std::array<LeagueBytes, maxLeagues + 1> records{};
    for (int i = 1; i <= maxLeagues; ++i)
        EncodeLeague(tables.leagueTable[static_cast<std::size_t>(i)], records[static_cast<std::size_t>(i)]);
    RandomFile file = OpenRandomFile(files, std::string(dataPath) + std::string(leagueFileName), leagueRecordSize);
    for (int i = 1; i <= maxLeagues; ++i) WriteRecord(file, i, records[static_cast<std::size_t>(i)]);
    CloseRandomFile(file);
}

void LoadDivisions(DosFiles& files, std::string_view dataPath, LeagueTables& tables, int currentLeague) {
    tables.divisionTable.fill(BlankDivisionRow());
    if (!IsLeagueSlot(currentLeague)) return;
    const LeagueRecord& league = tables.leagueTable[static_cast<std::size_t>(currentLeague)];
    RandomFile file = OpenRandomFile(files, std::string(dataPath) + std::string(divisionFileName), divisionRecordSize);
    for (int d = 1; d <= DivisionCount(league); ++d) {
        int recordNo = league.divisionRecord[static_cast<std::size_t>(d)];
        // An entry below 1 names no record: its row stays blank.
        if (recordNo < 1) continue;
        DivisionBytes b{};
        ReadRecord(file, recordNo, b);
        tables.divisionTable[static_cast<std::size_t>(d)] = DecodeDivision(b);
    }
    CloseRandomFile(file);
}

void SaveDivisions(DosFiles& files, std::string_view dataPath, const LeagueTables& tables, int currentLeague) {
    if (!IsLeagueSlot(currentLeague)) return;
    const LeagueRecord& league = tables.leagueTable[static_cast<std::size_t>(currentLeague)];
    int rows = DivisionCount(league);
    std::array<DivisionBytes, maxDivisionsPerLeague + 1> records{};
    for (int d = 1; d <= rows; ++d)
        EncodeDivision(tables.divisionTable[static_cast<std::size_t>(d)], records[static_cast<std::size_t>(d)]);
    RandomFile file = OpenRandomFile(files, std::string(dataPath) + std::string(divisionFileName), divisionRecordSize);
    for (int d = 1; d <= rows; ++d) {
        int recordNo = league.divisionRecord[static_cast<std::size_t>(d)];
        // An entry below 1 names no record, and writing it would hit no division of this league.
        if (recordNo < 1) continue;
        WriteRecord(file, recordNo, records[static_cast<std::size_t>(d)]);
    }
    CloseRandomFile(file);
}

void ClearDivisionRecord(DosFiles& files, std::string_view dataPath, int recordNo) {
    if (recordNo < 1) return;   // there is no such record to free
    DivisionBytes b{};
    EncodeDivision(BlankDivisionRow(), b);
    RandomFile file = OpenRandomFile(files, std::string(dataPath) + std::string(divisionFileName), divisionRecordSize);
    WriteRecord(file, recordNo, b);
    CloseRandomFile(file);
}

// Records past the end of the file read as zero bytes and so count as free: the file grows as
// divisions are added. With all 30 in use record 31 is taken, which consistent data never needs.
int AllocateDivisionRecord(DosFiles& files, std::string_view dataPath, LeagueTables& tables, int currentLeague,
                           int newIndex) {
    // A league has six division rows; a seventh division has no row to live in.
    if (!IsLeagueSlot(currentLeague) || newIndex < 1 || newIndex > maxDivisionsPerLeague) return 0;
    RandomFile file = OpenRandomFile(files, std::string(dataPath) + std::string(divisionFileName), divisionRecordSize);
    int r = 1;
    for (; r <= divisionRecordPool; ++r) {
        DivisionBytes b{};
        ReadRecord(file, r, b);
        if (GetInt16(b, divisionAt::inUse) == 0) break;
    }
    LeagueRecord& league = tables.leagueTable[static_cast<std::size_t>(currentLeague)];
    league.divisionRecord[static_cast<std::size_t>(newIndex)] = r;
    tables.divisionTable[static_cast<std::size_t>(newIndex)].inUse = 1;
    league.divisionCount += 1;
    CloseRandomFile(file);
    return r;
}

void DiscardDivisionTables(LeagueTables& tables) {
    tables.divisionTable.fill(BlankDivisionRow());
    tables.teamCityList.fill(std::string());
}
