#include "data/player_file.h"

#include <algorithm>
#include <array>
#include <string>

#include "data/codec.h"
#include "platform/program_end.h"

namespace {

constexpr std::string_view playerFileName = "PLAYERS.DAT";
using PlayerBytes = std::array<std::uint8_t, playerRecordSize>;

// The fifteen texts from byte 0 in the order of playerText, then the values as int16 each.
constexpr std::array<std::size_t, playerTextCount + 1> textWidth{0, 8, 11, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4, 4, 2};
constexpr std::array<std::size_t, playerTextCount + 1> textOffset = FieldOffsets(0, textWidth);
constexpr std::size_t valuesAt = FieldsEnd(textOffset, textWidth);
static_assert(valuesAt + 2 * playerValueCount == playerRecordSize,
              "the PLAYERS.DAT fields must fill its record exactly");

constexpr std::size_t ValueOffset(int index) { return valuesAt + 2 * static_cast<std::size_t>(index - 1); }

// Built with one allocation: it is made for every open.
std::string PlayerFile(std::string_view dataPath) {
    std::string name;
    name.reserve(dataPath.size() + playerFileName.size());
    name += dataPath;
    name += playerFileName;
    return name;
}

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

// Looked up for every figure of every player decoded or encoded.
constexpr auto valueScale = [] {
    std::array<int, playerValueCount + 1> scales{};
    for (int i = 0; i <= playerValueCount; ++i) scales[static_cast<std::size_t>(i)] = ScaleOfValue(i);
    return scales;
}();

// Decodes into an existing player, whose texts keep their storage. Every field is set, as in a
// freshly decoded player.
void DecodePlayerInto(const PlayerBytes& b, PlayerArrays& player) {
    player.text[0].clear();
    for (std::size_t t = 1; t <= playerTextCount; ++t)
        GetTextInto(b, textOffset[t], textWidth[t], player.text[t]);
    player.values[0] = 0.0f;
    for (int i = 1; i <= playerValueCount; ++i) {
        auto v = static_cast<std::size_t>(i);
        player.values[v] = StoredToValue(GetInt16(b, ValueOffset(i)), valueScale[v]);
    }
}

}  // namespace

int PlayerValueScale(int index) { return ScaleOfValue(index); }

PlayerArrays DecodePlayer(std::span<const std::uint8_t> bytes) {
    PlayerBytes b{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), b.size()), b.begin());
    PlayerArrays player;
    DecodePlayerInto(b, player);
    return player;
}

void DecodePlayerInPlace(std::span<const std::uint8_t> bytes, PlayerArrays& player) {
    PlayerBytes b{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), b.size()), b.begin());
    DecodePlayerInto(b, player);
}

void EncodePlayer(const PlayerArrays& player, std::span<std::uint8_t> bytes) {
    PlayerBytes b{};
    for (std::size_t t = 1; t <= playerTextCount; ++t) PutText(b, textOffset[t], textWidth[t], player.text[t]);
    for (int i = 1; i <= playerValueCount; ++i) {
        auto v = static_cast<std::size_t>(i);
        float value = player.values[v];
        std::optional<std::int16_t> stored = ScaleToStored(value, valueScale[v]);
        // The field's name is only needed for the report of a figure that does not fit.
        if (!stored) stored = StoreOrOverflow(value, valueScale[v], playerFileName, "playerValues " + std::to_string(i));
        PutInt16(b, ValueOffset(i), *stored);
    }
    std::copy_n(b.begin(), std::min(bytes.size(), b.size()), bytes.begin());
}

// A slot with no record leaves its row as it was: callers that look for the end of the roster
// by a blank last name blank the rows first.
void LoadRoster(DosFiles& files, std::string_view dataPath, RosterTables& roster, const TeamArrays& team) {
    RandomFile file = OpenRandomFile(files, PlayerFile(dataPath), playerRecordSize);
    for (int s = 1; s <= rosterSlots; ++s) {
        long recordNo = SlotRecord(team, s);
        if (recordNo == 0) continue;
        PlayerBytes b{};
        // A number no team record can hold lies beyond any pool: it reads as the zero bytes
        // past the end of the file.
        if (recordNo <= largestListedRecordNo) ReadRecord(file, recordNo, b);
        roster.rows[static_cast<std::size_t>(s)] = DecodePlayer(b);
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
    RandomFile file = OpenRandomFile(files, PlayerFile(dataPath), playerRecordSize);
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
    RandomFile file = OpenRandomFile(files, PlayerFile(dataPath), playerRecordSize);
    for (int r = 1; r <= playerRecordCount && list.freeAgentCount < maxFreeAgents; ++r) {
        PlayerBytes b{};
        ReadRecord(file, r, b);
        if (GetInt16(b, ValueOffset(playerValue::onRoster)) != 0) continue;
        FreeAgentEntry& entry = list.entries[static_cast<std::size_t>(list.freeAgentCount + 1)];
        entry.firstName = GetText(b, textOffset[playerText::firstName], textWidth[playerText::firstName]);
        entry.lastName = GetText(b, textOffset[playerText::lastName], textWidth[playerText::lastName]);
        entry.recordNo = r;
        ++list.freeAgentCount;
        if (progress) progress(entry.lastName);
    }
    CloseRandomFile(file);
    list.loaded = true;
}

void LoadPlayer(DosFiles& files, std::string_view dataPath, PlayerArrays& buffer, int recordNo) {
    PlayerBytes b{};
    RandomFile file = OpenRandomFile(files, PlayerFile(dataPath), playerRecordSize);
    ReadRecord(file, recordNo, b);
    CloseRandomFile(file);
    DecodePlayerInto(b, buffer);
}

void SavePlayer(DosFiles& files, std::string_view dataPath, const PlayerArrays& buffer, int recordNo) {
    PlayerBytes b{};
    EncodePlayer(buffer, b);
    RandomFile file = OpenRandomFile(files, PlayerFile(dataPath), playerRecordSize);
    WriteRecord(file, recordNo, b);
    CloseRandomFile(file);
}

std::string StealRatingWord(float stealRating) {
    if (stealRating >= 60.0f) return "Ex";
    if (stealRating >= 45.0f) return "Vg";
    if (stealRating >= 30.0f) return "Av";
    if (stealRating >= 20.0f) return "Fr";
    return "Pr";
}
