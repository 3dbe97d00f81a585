#pragma once
// The league, division and team-city tables as the program holds them, and the bounds of the
// counts they carry. Both the record files and the list checks work on these, so they live
// apart from either. Tables are indexed from 1 as the file layouts are; index 0 is never used.
#include <algorithm>
#include <array>
#include <string>

inline constexpr int maxLeagues = 5;
inline constexpr int maxDivisionsPerLeague = 6;
inline constexpr int maxTeamsPerDivision = 12;
inline constexpr int maxTeamsPerLeague = 30;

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

// Each count as far as its table reaches: below 0 reads as 0, beyond the table as the table's size.
inline int LeagueCount(const LeagueTables& tables) { return std::clamp(tables.leagueCount, 0, maxLeagues); }
inline int DivisionCount(const LeagueRecord& league) {
    return std::clamp(league.divisionCount, 0, maxDivisionsPerLeague);
}
inline int TeamCount(const LeagueRecord& league) { return std::clamp(league.teamCount, 0, maxTeamsPerLeague); }
inline int TeamCount(const DivisionRecord& division) {
    return std::clamp(division.teamCount, 0, maxTeamsPerDivision);
}

// A slot of the league table, 1 to 5 (currentLeague, a slot to edit).
inline bool IsLeagueSlot(int slot) { return slot >= 1 && slot <= maxLeagues; }

// The stored division count is one the tables can hold (0 to 6), not merely cut to it.
inline bool DivisionCountFits(const LeagueRecord& league) { return DivisionCount(league) == league.divisionCount; }

// The league slot (1 to the league count) whose team list holds the team record, or 0.
int LeagueOfTeam(const LeagueTables& tables, int teamRecord);
