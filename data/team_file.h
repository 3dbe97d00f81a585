#pragma once
// TEAM.DAT: the shared pool of 150 team records.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/league_file.h"
#include "platform/dos_files.h"

inline constexpr int teamRecordPool = 150;
inline constexpr std::size_t teamRecordSize = 183;
inline constexpr int teamTextCount = 3;
inline constexpr int teamValueCount = 78;
inline constexpr int rosterSlots = 19;

// TEAM.DAT record, 183 bytes:
//   0 cityName[12]  12 cityAbbreviation[3]  15 nickname[12]  27 teamValues 1..78 (int16 each)
// Values 7, 16, 39, 42, 45, 60, 63, 66 are stored x1000; 55 and 76 x10.
struct TeamArrays {
    std::array<std::string, teamTextCount + 1> teamText;   // 1..3, indexed by teamText:: below
    std::array<float, teamValueCount + 1> teamValues{};    // 1..78
};

namespace teamText {
inline constexpr int cityName = 1, cityAbbreviation = 2, nickname = 3;
}

namespace teamValue {
inline constexpr int actualWinLoss = 0;   // group item n is value actualWinLoss + n
inline constexpr int value8 = 8;
inline constexpr int value9 = 9;
inline constexpr int leagueWinLoss = 9;   // group item n is value leagueWinLoss + n
inline constexpr int rosterBase = 16;     // slot s is value rosterBase + s
inline constexpr int offenseGames = 36;   // offense block position p is value 36 + p
inline constexpr int spare56 = 56;
inline constexpr int defenseGames = 57;   // defense block position p is value 57 + p
inline constexpr int spare77 = 77;
inline constexpr int inUse = 78;
}  // namespace teamValue

int TeamValueScale(int index);   // 1, 10 or 1000

TeamArrays DecodeTeam(std::span<const std::uint8_t> bytes);
// Ends the program with an overflow report when a value does not fit its stored integer.
void EncodeTeam(const TeamArrays& team, std::span<std::uint8_t> bytes);

void LoadTeam(DosFiles& files, std::string_view dataPath, TeamArrays& team, int recordNo);
void SaveTeam(DosFiles& files, std::string_view dataPath, const TeamArrays& team, int recordNo);
void LoadTeamCityList(DosFiles& files, std::string_view dataPath, LeagueTables& tables, int currentLeague);

struct FreeTeamResult {
    int freeTeamRecord = 0;
    bool freeTeamFound = false;
};
FreeTeamResult FindFreeTeamRecord(DosFiles& files, std::string_view dataPath);

// League win-loss group, offense and defense areas and the spares to 0, in memory only.
void ZeroTeamSeason(TeamArrays& team);
// What a deleted team's record holds: empty names, zeros, values 8 and 9 at 600 and 400.
void ClearTeamForDelete(TeamArrays& team);
