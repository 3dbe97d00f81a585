#pragma once
// The demo season of the season data diskette: one league of two divisions and eight teams,
// full rosters and a pool of free agents, all invented, built the same way from the same seed
// on every machine.
#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "data/league_file.h"
#include "data/player_file.h"
#include "data/team_file.h"

inline constexpr std::uint64_t demoSeasonSeed = 0x4858'4C33'2E30'3144ull;
inline constexpr int demoSeasonLength = 82;
inline constexpr int demoDivisionCount = 2;
inline constexpr int demoTeamsPerDivision = 4;
inline constexpr int demoFreeAgentCount = 60;
inline constexpr int demoSmallestRoster = 12;
inline constexpr int demoLargestRoster = 15;

// The records of the four league files, in record order from record 1.
struct DemoSeason {
    std::array<LeagueRecord, maxLeagues + 1> leagues;   // records 1..5; index 0 unused
    std::vector<DivisionRecord> divisions;                // record r at index r - 1
    std::vector<TeamArrays> teams;
    std::vector<PlayerArrays> players;
};

DemoSeason BuildDemoSeason(std::uint64_t seed = demoSeasonSeed);

// Writes LEAGUE.DAT, DIVISON.DAT, TEAM.DAT, PLAYERS.DAT and PARAM.HXL of the season, and the
// files the game module keeps in their empty state, into an existing folder. False when a file
// cannot be written.
bool WriteDemoSeason(const DemoSeason& season, const std::filesystem::path& folder);

// RECORDS.HXL, AUTO.SKD and AUTO.NMS as shipped: no records, no scheduled games.
bool WriteEmptyGameModuleFiles(const std::filesystem::path& folder);
