#include "data/league_file.h"

#include <algorithm>
#include <array>
#include <string>

#include "data/codec.h"
#include "data/record_layout.h"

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

// The same layouts as field tables, which both directions go through.
constexpr std::array<TextField<LeagueRecord>, 4> leagueTexts{{
    {&LeagueRecord::leagueName, leagueAt::leagueName, nameWidth},
    {&LeagueRecord::threePointShot, leagueAt::threePointShot, optionWidth},
    {&LeagueRecord::intentionalFoul, leagueAt::intentionalFoul, optionWidth},
    {&LeagueRecord::injuryType, leagueAt::injuryType, optionWidth}}};
constexpr std::array<NumberField<LeagueRecord>, 4> leagueNumbers{{
    {&LeagueRecord::divisionCount, leagueAt::divisionCount, "divisionCount"},
    {&LeagueRecord::teamCount, leagueAt::teamCount, "teamCount"},
    {&LeagueRecord::seasonLength, leagueAt::seasonLength, "seasonLength"},
    {&LeagueRecord::quarterLength, leagueAt::quarterLength, "quarterLength"}}};
constexpr ListField<LeagueRecord, maxDivisionsPerLeague + 1> leagueDivisions{
    &LeagueRecord::divisionRecord, leagueAt::divisionRecord, maxDivisionsPerLeague, "divisionRecord"};
constexpr ListField<LeagueRecord, maxTeamsPerLeague + 1> leagueTeams{&LeagueRecord::teamRecord, leagueAt::teamRecord,
                                                                     maxTeamsPerLeague, "teamRecord"};

constexpr TextField<DivisionRecord> divisionName{&DivisionRecord::divisionName, divisionAt::divisionName, nameWidth};
constexpr std::array<NumberField<DivisionRecord>, 2> divisionNumbers{{
    {&DivisionRecord::inUse, divisionAt::inUse, "inUse"},
    {&DivisionRecord::teamCount, divisionAt::teamCount, "teamCount"}}};
constexpr ListField<DivisionRecord, maxTeamsPerLeague + 1> divisionTeams{&DivisionRecord::teamRecord, divisionAt::teamRecord,
                                                                         maxTeamsPerLeague, "teamRecord"};

}  // namespace

LeagueRecord DecodeLeague(std::span<const std::uint8_t> bytes) {
    auto b = FullRecord<leagueRecordSize>(bytes);
    LeagueRecord league;
    for (const auto& field : leagueTexts) DecodeField(field, b, league);
    for (const auto& field : leagueNumbers) DecodeField(field, b, league);
    DecodeField(leagueDivisions, b, league);
    DecodeField(leagueTeams, b, league);
    return league;
}

void EncodeLeague(const LeagueRecord& league, std::span<std::uint8_t> bytes) {
    LeagueBytes b{};
    for (const auto& field : leagueTexts) EncodeField(field, league, leagueFileName, b);
    for (const auto& field : leagueNumbers) EncodeField(field, league, leagueFileName, b);
    EncodeField(leagueDivisions, league, leagueFileName, b);
    EncodeField(leagueTeams, league, leagueFileName, b);
    CopyOut(b, bytes);
}

DivisionRecord DecodeDivision(std::span<const std::uint8_t> bytes) {
    auto b = FullRecord<divisionRecordSize>(bytes);
    DivisionRecord division;
    DecodeField(divisionName, b, division);
    for (const auto& field : divisionNumbers) DecodeField(field, b, division);
    DecodeField(divisionTeams, b, division);
    return division;
}

void EncodeDivision(const DivisionRecord& division, std::span<std::uint8_t> bytes) {
    DivisionBytes b{};
    EncodeField(divisionName, division, divisionFileName, b);
    for (const auto& field : divisionNumbers) EncodeField(field, division, divisionFileName, b);
    EncodeField(divisionTeams, division, divisionFileName, b);
    CopyOut(b, bytes);
}

// Empty records may sit anywhere in the file; the leagues are packed into the first slots.
void LoadLeagues(DosFiles& files, std::string_view dataPath, LeagueTables& tables) {
    RandomFile file = OpenRandomFile(files, dataPath, leagueFileName, leagueRecordSize, RecordAccess::read);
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
    RandomFile file = OpenRandomFile(files, dataPath, leagueFileName, leagueRecordSize);
    for (int i = 1; i <= maxLeagues; ++i) WriteRecord(file, i, records[static_cast<std::size_t>(i)]);
    CloseRandomFile(file);
}

void LoadDivisions(DosFiles& files, std::string_view dataPath, LeagueTables& tables, int currentLeague) {
    tables.divisionTable.fill(BlankDivisionRow());
    if (!IsLeagueSlot(currentLeague)) return;
    const LeagueRecord& league = tables.leagueTable[static_cast<std::size_t>(currentLeague)];
    RandomFile file = OpenRandomFile(files, dataPath, divisionFileName, divisionRecordSize, RecordAccess::read);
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
    RandomFile file = OpenRandomFile(files, dataPath, divisionFileName, divisionRecordSize);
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
    RandomFile file = OpenRandomFile(files, dataPath, divisionFileName, divisionRecordSize);
    WriteRecord(file, recordNo, b);
    CloseRandomFile(file);
}

// Records past the end of the file read as zero bytes and so count as free: the file grows as
// divisions are added. With all 30 in use record 31 is taken, which consistent data never needs.
int AllocateDivisionRecord(DosFiles& files, std::string_view dataPath, LeagueTables& tables, int currentLeague,
                           int newIndex) {
    // A league has six division rows; a seventh division has no row to live in.
    if (!IsLeagueSlot(currentLeague) || newIndex < 1 || newIndex > maxDivisionsPerLeague) return 0;
    RandomFile file = OpenRandomFile(files, dataPath, divisionFileName, divisionRecordSize);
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
