#pragma once
// LEAGUE.DAT (five league slots) and DIVISON.DAT (the shared pool of division records).
// Tables are indexed from 1 as the file layouts are; index 0 is never used.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/dos_files.h"

inline constexpr int maxLeagues = 5;
inline constexpr int maxDivisionsPerLeague = 6;
inline constexpr int maxTeamsPerDivision = 12;
inline constexpr int maxTeamsPerLeague = 30;
inline constexpr int divisionRecordPool = 30;
inline constexpr std::size_t leagueRecordSize = 94;
inline constexpr std::size_t divisionRecordSize = 75;

// LEAGUE.DAT record, 94 bytes:
//   0 leagueName[11]  11 divisionCount  13 teamCount  15 divisionRecord[6]  27 seasonLength
//   29 threePointShot[1]  30 intentionalFoul[1]  31 injuryType[1]  32 quarterLength
//   34 teamRecord[30]
struct LeagueRecord {
    std::string leagueName;          // 11 characters; "#" first marks an empty slot
    int divisionCount = 0;
    int teamCount = 0;
    std::array<int, 7> divisionRecord{};   // entries 1..6
    int seasonLength = 0;
    std::string threePointShot;      // 1 character each
    std::string intentionalFoul;
    std::string injuryType;
    int quarterLength = 0;
    std::array<int, 31> teamRecord{};      // entries 1..30
};

// DIVISON.DAT record, 75 bytes:
//   0 inUse  2 divisionName[11]  13 teamCount  15 teamRecord[30]
struct DivisionRecord {
    int inUse = 0;
    std::string divisionName;        // 11 characters
    int teamCount = 0;
    std::array<int, 31> teamRecord{};      // entries 1..30, only 1..12 ever filled
};

using DivisionTable = std::array<DivisionRecord, maxDivisionsPerLeague + 1>;   // rows 1..6

struct LeagueTables {
    std::array<LeagueRecord, maxLeagues + 1> leagueTable;             // slots 1..5
    int leagueCount = 0;
    DivisionTable divisionTable;                                      // rows 1..6 of currentLeague
    std::array<std::string, maxTeamsPerLeague + 1> teamCityList;      // entries 1..30
};

LeagueRecord EmptyLeagueSlot();          // "#", "Y", "N", "A", 82, 12, zeros
DivisionRecord BlankDivisionRow();       // blank name, all numbers 0

LeagueRecord DecodeLeague(std::span<const std::uint8_t> bytes);
void EncodeLeague(const LeagueRecord& league, std::span<std::uint8_t> bytes);
DivisionRecord DecodeDivision(std::span<const std::uint8_t> bytes);
void EncodeDivision(const DivisionRecord& division, std::span<std::uint8_t> bytes);

// dataPath is the active path: each file is dataPath + its name.
void LoadLeagues(DosFiles& files, std::string_view dataPath, LeagueTables& tables);
void SaveLeagues(DosFiles& files, std::string_view dataPath, const LeagueTables& tables);
void LoadDivisions(DosFiles& files, std::string_view dataPath, LeagueTables& tables, int currentLeague);
void SaveDivisions(DosFiles& files, std::string_view dataPath, const LeagueTables& tables, int currentLeague);
void ClearDivisionRecord(DosFiles& files, std::string_view dataPath, int recordNo);
// Attaches a free division record to the league as division newIndex; returns its number.
int AllocateDivisionRecord(DosFiles& files, std::string_view dataPath, LeagueTables& tables, int currentLeague,
                           int newIndex);
// Empties the division rows and the team list (on a league change or a path change).
void DiscardDivisionTables(LeagueTables& tables);
