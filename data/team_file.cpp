#include "data/team_file.h"

#include <algorithm>
#include <array>
#include <string>

#include "data/codec.h"
#include "data/league_lists.h"

namespace {

constexpr std::string_view teamFileName = "TEAM.DAT";
using TeamBytes = std::array<std::uint8_t, teamRecordSize>;

// The three texts from byte 0, then the values as int16 each.
constexpr std::array<std::size_t, teamTextCount + 1> textWidth{0, 12, 3, 12};
constexpr std::array<std::size_t, teamTextCount + 1> textOffset = FieldOffsets(0, textWidth);
constexpr std::size_t valuesAt = FieldsEnd(textOffset, textWidth);
static_assert(valuesAt + 2 * teamValueCount == teamRecordSize, "the TEAM.DAT fields must fill its record exactly");

constexpr std::size_t ValueOffset(int index) { return valuesAt + 2 * static_cast<std::size_t>(index - 1); }

// Built with one allocation: it is made for every open.
std::string TeamFile(std::string_view dataPath) {
    std::string name;
    name.reserve(dataPath.size() + teamFileName.size());
    name += dataPath;
    name += teamFileName;
    return name;
}

constexpr int ScaleOfValue(int index) {
    switch (index) {
        case 7: case 16: case 39: case 42: case 45: case 60: case 63: case 66: return 1000;
        case 55: case 76: return 10;
        default: return 1;
    }
}

// Looked up for every figure of every team decoded or encoded.
constexpr auto valueScale = [] {
    std::array<int, teamValueCount + 1> scales{};
    for (int i = 0; i <= teamValueCount; ++i) scales[static_cast<std::size_t>(i)] = ScaleOfValue(i);
    return scales;
}();

// Decodes into an existing team, whose texts keep their storage. Every field is set, as in a
// freshly decoded team.
void DecodeTeamInto(const TeamBytes& b, TeamArrays& team) {
    team.teamText[0].clear();
    for (std::size_t t = 1; t <= teamTextCount; ++t)
        GetTextInto(b, textOffset[t], textWidth[t], team.teamText[t]);
    team.teamValues[0] = 0.0f;
    for (int i = 1; i <= teamValueCount; ++i) {
        auto v = static_cast<std::size_t>(i);
        team.teamValues[v] = StoredToValue(GetInt16(b, ValueOffset(i)), valueScale[v]);
    }
}

}  // namespace

int TeamValueScale(int index) { return ScaleOfValue(index); }

TeamArrays DecodeTeam(std::span<const std::uint8_t> bytes) {
    TeamBytes b{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), b.size()), b.begin());
    TeamArrays team;
    DecodeTeamInto(b, team);
    return team;
}

void EncodeTeam(const TeamArrays& team, std::span<std::uint8_t> bytes) {
    TeamBytes b{};
    for (std::size_t t = 1; t <= teamTextCount; ++t) PutText(b, textOffset[t], textWidth[t], team.teamText[t]);
    for (int i = 1; i <= teamValueCount; ++i) {
        auto v = static_cast<std::size_t>(i);
        float value = team.teamValues[v];
        std::optional<std::int16_t> stored = ScaleToStored(value, valueScale[v]);
        // The field's name is only needed for the report of a figure that does not fit.
        if (!stored) stored = StoreOrOverflow(value, valueScale[v], teamFileName, "teamValues " + std::to_string(i));
        PutInt16(b, ValueOffset(i), *stored);
    }
    std::copy_n(b.begin(), std::min(bytes.size(), b.size()), bytes.begin());
}

void LoadTeam(DosFiles& files, std::string_view dataPath, TeamArrays& team, int recordNo) {
    TeamBytes b{};
    RandomFile file = OpenRandomFile(files, TeamFile(dataPath), teamRecordSize);
    ReadRecord(file, recordNo, b);
    CloseRandomFile(file);
    DecodeTeamInto(b, team);
}

void SaveTeam(DosFiles& files, std::string_view dataPath, const TeamArrays& team, int recordNo) {
    // Encoded before the file is opened, so a figure that cannot be stored changes nothing on disk.
    TeamBytes b{};
    EncodeTeam(team, b);
    RandomFile file = OpenRandomFile(files, TeamFile(dataPath), teamRecordSize);
    WriteRecord(file, recordNo, b);
    CloseRandomFile(file);
}

void LoadTeamCityList(DosFiles& files, std::string_view dataPath, LeagueTables& tables, int currentLeague) {
    tables.teamCityList.fill(std::string());
    if (!IsLeagueSlot(currentLeague)) return;
    const LeagueRecord& league = tables.leagueTable[static_cast<std::size_t>(currentLeague)];
    RandomFile file = OpenRandomFile(files, TeamFile(dataPath), teamRecordSize);
    for (int k = 1; k <= TeamCount(league); ++k) {
        int recordNo = league.teamRecord[static_cast<std::size_t>(k)];
        // An entry below 1 names no team: its city stays empty.
        if (recordNo < 1) continue;
        TeamBytes b{};
        ReadRecord(file, recordNo, b);
        tables.teamCityList[static_cast<std::size_t>(k)] = GetText(b, textOffset[teamText::cityName], textWidth[teamText::cityName]);
    }
    CloseRandomFile(file);
}

// Records past the end of the file read as zeros and so count as free: the file grows as teams
// are added.
FreeTeamResult FindFreeTeamRecord(DosFiles& files, std::string_view dataPath) {
    FreeTeamResult result;
    RandomFile file = OpenRandomFile(files, TeamFile(dataPath), teamRecordSize);
    int r = 1;
    for (; r <= teamRecordPool; ++r) {
        TeamBytes b{};
        ReadRecord(file, r, b);
        if (GetInt16(b, ValueOffset(teamValue::inUse)) == 0) {
            result.freeTeamFound = true;
            break;
        }
    }
    result.freeTeamRecord = r;
    CloseRandomFile(file);
    return result;
}

void ZeroTeamSeason(TeamArrays& team) {
    for (int i = 10; i <= 16; ++i) team.teamValues[static_cast<std::size_t>(i)] = 0.0f;
    for (int i = 36; i <= 77; ++i) team.teamValues[static_cast<std::size_t>(i)] = 0.0f;
}

void ClearTeamForDelete(TeamArrays& team) {
    team.teamText.fill(std::string());
    team.teamValues.fill(0.0f);
    team.teamValues[teamValue::value8] = 600.0f;
    team.teamValues[teamValue::value9] = 400.0f;
}
