#pragma once
// PLAYERS.DAT: the fixed pool of players, the roster of the team in memory, one player buffer
// and the free-agent list.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "data/team_file.h"
#include "platform/dos_files.h"

inline constexpr std::size_t playerRecordSize = 194;
inline constexpr int playerTextCount = 15;
inline constexpr int playerValueCount = 72;
inline constexpr int maxFreeAgents = 400;

// PLAYERS.DAT record, 194 bytes:
//   0 firstName[8]  8 lastName[11]  19 position[3]  22 fg[2]  24 threePt[2]  26 ft[2]
//   28 offReb[2]  30 defReb[2]  32 totReb[2]  34 pr[2]  36 dr[2]  38 bk[2]  40 foul[4]
//   44 dura[4]  48 sta[2]  50 playerValues 1..72 (int16 each)
struct PlayerArrays {
    std::array<std::string, playerTextCount + 1> text;       // 1..15 in the order above
    std::array<float, playerValueCount + 1> values{};         // 1..72
};

namespace playerText {
inline constexpr int firstName = 1, lastName = 2, position = 3, fgRating = 4, threePtRating = 5,
                     ftRating = 6, offRebRating = 7, defRebRating = 8, totRebRating = 9, prRating = 10,
                     drRating = 11, bkRating = 12, foulRating = 13, duraRating = 14, staRating = 15;
}

namespace playerValue {
inline constexpr int onRoster = 1;
inline constexpr int injuryGames = 2;
inline constexpr int stealRating = 12;
inline constexpr int actualBase = 16;   // actual block position n is value 16 + n
inline constexpr int leagueBase = 44;   // league block position n is value 44 + n
}  // namespace playerValue

// Positions within a PlayerStatBlock.
namespace statPos {
inline constexpr int games = 1, minutes = 2, fieldGoalsMade = 3, fieldGoalsAttempted = 4, fieldGoalPct = 5,
                     threePointersMade = 6, threePointersAttempted = 7, threePointPct = 8, freeThrowsMade = 9,
                     freeThrowsAttempted = 10, freeThrowPct = 11, offensiveRebounds = 12, defensiveRebounds = 13,
                     totalRebounds = 14, offensiveReboundAvg = 15, defensiveReboundAvg = 16, totalReboundAvg = 17,
                     assists = 18, assistAvg = 19, personalFouls = 20, steals = 21, stealAvg = 22, turnovers = 23,
                     blocks = 24, blockAvg = 25, points = 26, pointsAvg = 27, highGame = 28;
}

int PlayerValueScale(int index);   // 1, 10, 100 or 1000

// What a ratings line shows, taken alone from a record: the 15 texts as they lie in the record's
// first playerTextBytes bytes, and the steal rating. A listing of the whole pool decodes these and
// leaves the other 71 figures in the record.
inline constexpr std::size_t playerTextBytes = 50;
struct PlayerRatings {
    std::array<char, playerTextBytes> texts{};
    float stealRating = 0.0f;
};

// Where each text lies in the record (and in PlayerRatings::texts): 1..15.
struct PlayerTextField {
    std::size_t offset = 0;
    std::size_t width = 0;
};
inline constexpr std::array<PlayerTextField, playerTextCount + 1> playerTextFields{
    {{}, {0, 8}, {8, 11}, {19, 3}, {22, 2}, {24, 2}, {26, 2}, {28, 2}, {30, 2}, {32, 2}, {34, 2}, {36, 2},
     {38, 2}, {40, 4}, {44, 4}, {48, 2}}};

// Text 1..15 at its full width.
inline std::string_view RatingsText(const PlayerRatings& ratings, int text) {
    const PlayerTextField& field = playerTextFields[static_cast<std::size_t>(text)];
    return {ratings.texts.data() + field.offset, field.width};
}

// A record shorter than playerRecordSize reads as if padded with zero bytes, as DecodePlayer reads it.
void DecodePlayerRatings(std::span<const std::uint8_t> bytes, PlayerRatings& ratings);

PlayerArrays DecodePlayer(std::span<const std::uint8_t> bytes);
// The 72 values alone (values[0] is 0), for what needs no texts.
void DecodePlayerValues(std::span<const std::uint8_t> bytes, std::array<float, playerValueCount + 1>& values);
// The same into an existing player, whose texts keep their storage: for scans that decode record
// after record into one buffer.
void DecodePlayerInPlace(std::span<const std::uint8_t> bytes, PlayerArrays& player);
void EncodePlayer(const PlayerArrays& player, std::span<std::uint8_t> bytes);

struct RosterTables {
    std::array<PlayerArrays, rosterSlots + 1> rows;   // slot 1..19
};

struct FreeAgentEntry {
    std::string firstName;
    std::string lastName;
    int recordNo = 0;
};

struct FreeAgentList {
    std::array<FreeAgentEntry, maxFreeAgents + 1> entries;   // 1..freeAgentCount
    int freeAgentCount = 0;
    bool loaded = false;
    int pageOffset = 0;   // first entry shown by the browse pages is pageOffset + 1
};

void LoadRoster(DosFiles& files, std::string_view dataPath, RosterTables& roster, const TeamArrays& team);
void SaveRoster(DosFiles& files, std::string_view dataPath, const RosterTables& roster, const TeamArrays& team);
void ZeroRosterSeason(RosterTables& roster);
// The number of leading roster slots that name a record.
int RosterCount(const TeamArrays& team);

// progress is called with each listed free agent's last name as the scan finds him.
void LoadFreeAgentList(DosFiles& files, std::string_view dataPath, int playerRecordCount, FreeAgentList& list,
                       const std::function<void(const std::string&)>& progress);
void LoadPlayer(DosFiles& files, std::string_view dataPath, PlayerArrays& buffer, int recordNo);
void SavePlayer(DosFiles& files, std::string_view dataPath, const PlayerArrays& buffer, int recordNo);

// "Ex" 60 and up, "Vg" 45-59, "Av" 30-44, "Fr" 20-29, "Pr" below 20.
std::string StealRatingWord(float stealRating);
// The same word without a string of its own, for lines laid out in place.
std::string_view StealRatingText(float stealRating);
