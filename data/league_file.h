#pragma once
// LEAGUE.DAT (five league slots) and DIVISON.DAT (the shared pool of division records).
// The tables they fill are those of league_tables.h.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "data/league_tables.h"
#include "platform/dos_files.h"

inline constexpr int divisionRecordPool = 30;
inline constexpr std::size_t leagueRecordSize = 94;
inline constexpr std::size_t divisionRecordSize = 75;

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
