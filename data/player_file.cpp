#include "data/player_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "data/codec.h"
#include "data/record_layout.h"
#include "platform/program_end.h"

namespace {

constexpr std::string_view playerFileName = "PLAYERS.DAT";
using PlayerBytes = std::array<std::uint8_t, playerRecordSize>;

// The record a roster slot names, 0 for an empty slot.
long SlotRecord(const TeamArrays& team, int slot) {
    return ListedRecordNo(team.teamValues[static_cast<std::size_t>(teamValue::rosterBase + slot)]);
}

constexpr int ScaleOfValue(int index) {
    switch (index) {
        case 21: case 24: case 27: case 49: case 52: case 55: return 1000;
        case 31: case 32: case 33: case 35: case 43: case 59: case 60: case 61: case 63: case 71: return 10;
        case 38: case 41: case 66: case 69: return 100;
        default: return 1;
    }
}

// PLAYERS.DAT record: firstName[8] lastName[11] position[3] fg[2] threePt[2] ft[2] offReb[2]
// defReb[2] totReb[2] pr[2] dr[2] bk[2] foul[4] dura[4] sta[2], then playerValues 1..72.
constexpr auto playerLayout = [] {
    ArrayRecordLayout<playerTextCount, playerValueCount> layout{
        playerFileName,
        "playerValues",
        {},
        playerTextBytes,
        {},
        {}};
    for (std::size_t t = 1; t <= playerTextCount; ++t)
        layout.texts[t] = {playerTextFields[t].offset, playerTextFields[t].width};
    SetScales(layout, ScaleOfValue);
    return layout;
}();
static_assert(playerLayout.Packed() && playerLayout.Size() == playerRecordSize);

constexpr std::size_t stealRatingAt = playerLayout.ValueOffset(playerValue::stealRating);

}  // namespace

int PlayerValueScale(int index) { return ScaleOfValue(index); }

void DecodePlayerRatings(std::span<const std::uint8_t> bytes, PlayerRatings& ratings) {
    if (bytes.size() < stealRatingAt + 2) {
        // Short: only what the ratings need is padded, not the whole record.
        std::array<std::uint8_t, stealRatingAt + 2> b{};
        std::copy_n(bytes.begin(), bytes.size(), b.begin());
        return DecodePlayerRatings(b, ratings);
    }
    std::memcpy(ratings.texts.data(), bytes.data(), playerTextBytes);
    ratings.stealRating = StoredToValue(GetInt16(bytes, stealRatingAt), ScaleOfValue(playerValue::stealRating));
}

PlayerArrays DecodePlayer(std::span<const std::uint8_t> bytes) {
    PlayerBytes b{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), b.size()), b.begin());
    PlayerArrays player;
    DecodeArrays(playerLayout, b, player.text, player.values);
    return player;
}

void DecodePlayerValues(std::span<const std::uint8_t> bytes, std::array<float, playerValueCount + 1>& values) {
    PlayerBytes b{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), b.size()), b.begin());
    DecodeValues(playerLayout, b, values);
}

void DecodePlayerInPlace(std::span<const std::uint8_t> bytes, PlayerArrays& player) {
    PlayerBytes b{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), b.size()), b.begin());
    DecodeArrays(playerLayout, b, player.text, player.values);
}

void EncodePlayer(const PlayerArrays& player, std::span<std::uint8_t> bytes) {
    // The fields cover the whole record, so a record-sized buffer is written straight.
    if (bytes.size() == playerRecordSize) return EncodeArrays(playerLayout, player.text, player.values, bytes);
    PlayerBytes b{};
    EncodeArrays(playerLayout, player.text, player.values, b);
    std::copy_n(b.begin(), std::min(bytes.size(), b.size()), bytes.begin());
}

// A slot with no record leaves its row as it was: callers that look for the end of the roster
// by a blank last name blank the rows first.
void LoadRoster(DosFiles& files, std::string_view dataPath, RosterTables& roster, const TeamArrays& team) {
    RandomFile file = OpenRandomFile(files, dataPath, playerFileName, playerRecordSize, RecordAccess::read);
    for (int s = 1; s <= rosterSlots; ++s) {
        long recordNo = SlotRecord(team, s);
        if (recordNo == 0) continue;
        PlayerBytes b{};
        // A number no team record can hold lies beyond any pool: it reads as the zero bytes
        // past the end of the file.
        if (recordNo <= largestListedRecordNo) ReadRecord(file, recordNo, b);
        // Into the row itself: a sheet of every team loads hundreds of players.
        DecodePlayerInPlace(b, roster.rows[static_cast<std::size_t>(s)]);
    }
    CloseRandomFile(file);
}

void SaveRoster(DosFiles& files, std::string_view dataPath, const RosterTables& roster, const TeamArrays& team) {
    // Everything is checked and encoded before the file is opened, so a roster that cannot be
    // stored leaves the file as it was.
    std::array<PlayerBytes, rosterSlots + 1> records{};
    std::array<long, rosterSlots + 1> recordNos{};
    for (int s = 1; s <= rosterSlots; ++s) {
        long recordNo = SlotRecord(team, s);
        if (recordNo == 0) continue;
        if (recordNo > largestListedRecordNo)
            FatalFileError(dosError::overflow, std::string(playerFileName), {},
                           "field teamValues " + std::to_string(teamValue::rosterBase + s) + " (roster slot " +
                               std::to_string(s) + ") names no storable record");
        recordNos[static_cast<std::size_t>(s)] = recordNo;
        EncodePlayer(roster.rows[static_cast<std::size_t>(s)], records[static_cast<std::size_t>(s)]);
    }
    RandomFile file = OpenRandomFile(files, dataPath, playerFileName, playerRecordSize);
    for (int s = 1; s <= rosterSlots; ++s)
        if (recordNos[static_cast<std::size_t>(s)] != 0)
            WriteRecord(file, recordNos[static_cast<std::size_t>(s)], records[static_cast<std::size_t>(s)]);
    CloseRandomFile(file);
}

void ZeroRosterSeason(RosterTables& roster) {
    for (int s = 1; s <= rosterSlots; ++s) {
        auto& values = roster.rows[static_cast<std::size_t>(s)].values;
        values[playerValue::injuryGames] = 0.0f;
        for (int i = playerValue::leagueBase + 1; i <= playerValueCount; ++i) values[static_cast<std::size_t>(i)] = 0.0f;
    }
}

int RosterCount(const TeamArrays& team) {
    int count = 0;
    while (count < rosterSlots &&
           team.teamValues[static_cast<std::size_t>(teamValue::rosterBase + count + 1)] != 0.0f)
        ++count;
    return count;
}

// Only onRoster decides: a record with onRoster 0 is listed whatever its name.
void LoadFreeAgentList(DosFiles& files, std::string_view dataPath, int playerRecordCount, FreeAgentList& list,
                       const std::function<void(const std::string&)>& progress) {
    list = FreeAgentList{};
    RandomFile file = OpenRandomFile(files, dataPath, playerFileName, playerRecordSize, RecordAccess::read);
    for (int r = 1; r <= playerRecordCount && list.freeAgentCount < maxFreeAgents; ++r) {
        PlayerBytes b{};
        ReadRecord(file, r, b);
        if (GetInt16(b, playerLayout.ValueOffset(playerValue::onRoster)) != 0) continue;
        FreeAgentEntry& entry = list.entries[static_cast<std::size_t>(list.freeAgentCount + 1)];
        entry.firstName = GetText(b, playerLayout.texts[playerText::firstName].offset, playerLayout.texts[playerText::firstName].width);
        entry.lastName = GetText(b, playerLayout.texts[playerText::lastName].offset, playerLayout.texts[playerText::lastName].width);
        entry.recordNo = r;
        ++list.freeAgentCount;
        if (progress) progress(entry.lastName);
    }
    CloseRandomFile(file);
    list.loaded = true;
}

void LoadPlayer(DosFiles& files, std::string_view dataPath, PlayerArrays& buffer, int recordNo) {
    PlayerBytes b{};
    RandomFile file = OpenRandomFile(files, dataPath, playerFileName, playerRecordSize, RecordAccess::read);
    ReadRecord(file, recordNo, b);
    CloseRandomFile(file);
    DecodeArrays(playerLayout, b, buffer.text, buffer.values);
}

void SavePlayer(DosFiles& files, std::string_view dataPath, const PlayerArrays& buffer, int recordNo) {
    PlayerBytes b{};
    EncodePlayer(buffer, b);
    RandomFile file = OpenRandomFile(files, dataPath, playerFileName, playerRecordSize);
    WriteRecord(file, recordNo, b);
    CloseRandomFile(file);
}

std::string_view StealRatingText(float stealRating) {
    if (stealRating >= 60.0f) return "Ex";
    if (stealRating >= 45.0f) return "Vg";
    if (stealRating >= 30.0f) return "Av";
    if (stealRating >= 20.0f) return "Fr";
    return "Pr";
}

std::string StealRatingWord(float stealRating) { return std::string(StealRatingText(stealRating)); }
