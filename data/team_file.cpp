/*
 * Converts TEAM.DAT records to TeamArrays and back through one layout built at compile time, which
 * the single-field reads use too. Each function that reads or writes the file opens and closes it
 * itself and addresses records by number. The two functions at the end change arrays in memory
 * only, so their result reaches the disk only through a later SaveTeam.
 */
#include "data/team_file.h"

#include <algorithm>
#include <array>
#include <string>

#include "data/codec.h"
#include "data/league_tables.h"
#include "data/record_layout.h"

namespace {

constexpr std::string_view teamFileName = "TEAM.DAT";
using TeamBytes = std::array<std::uint8_t, teamRecordSize>;

// A value is multiplied by its scale when stored and divided when read: 0.475 at scale 1000 is
// kept as 475. The 16-bit integer therefore limits such a value to about 32.767.
constexpr int ScaleOfValue(int index) {
    switch (index) {
        case 7: case 16: case 39: case 42: case 45: case 60: case 63: case 66: return 1000;
        case 55: case 76: return 10;
        default: return 1;
    }
}

// TEAM.DAT record: cityName[12] cityAbbreviation[3] nickname[12], then teamValues 1..78.
constexpr auto teamLayout = [] {
    // The empty first text entry makes the indexes run from 1, as teamText does. Values start at
    // byte 27, after 12 + 3 + 12 bytes of text.
    ArrayRecordLayout<teamTextCount, teamValueCount> layout{teamFileName, "teamValues", {{{}, {0, 12}, {12, 3}, {15, 12}}}, 27, {}, {}};
    SetScales(layout, ScaleOfValue);
    return layout;
}();
// 27 bytes of text and 78 values of 2 bytes make 183.
static_assert(teamLayout.Packed() && teamLayout.Size() == teamRecordSize);

}  // namespace

int TeamValueScale(int index) { return ScaleOfValue(index); }

TeamArrays DecodeTeam(std::span<const std::uint8_t> bytes) {
    TeamBytes b{};
    // Short input is filled up with zeros, and bytes past the record are ignored.
    std::copy_n(bytes.begin(), std::min(bytes.size(), b.size()), b.begin());
    TeamArrays team;
    DecodeArrays(teamLayout, b, team.teamText, team.teamValues);
    return team;
}

void EncodeTeam(const TeamArrays& team, std::span<std::uint8_t> bytes) {
    // The fields cover the whole record, so a record-sized buffer is written straight.
    if (bytes.size() == teamRecordSize) return EncodeArrays(teamLayout, team.teamText, team.teamValues, bytes);
    // A shorter buffer gets only the first bytes of the record; in a longer one the bytes after
    // the record stay as they were.
    TeamBytes b{};
    EncodeArrays(teamLayout, team.teamText, team.teamValues, b);
    std::copy_n(b.begin(), std::min(bytes.size(), b.size()), bytes.begin());
}

void LoadTeam(DosFiles& files, std::string_view dataPath, TeamArrays& team, int recordNo) {
    TeamBytes b{};
    RandomFile file = OpenRandomFile(files, dataPath, teamFileName, teamRecordSize, RecordAccess::read);
    ReadRecord(file, recordNo, b);
    CloseRandomFile(file);
    DecodeArrays(teamLayout, b, team.teamText, team.teamValues);
}

void SaveTeam(DosFiles& files, std::string_view dataPath, const TeamArrays& team, int recordNo) {
    // Encoded before the file is opened, so a figure that cannot be stored changes nothing on disk.
    TeamBytes b{};
    EncodeTeam(team, b);
    RandomFile file = OpenRandomFile(files, dataPath, teamFileName, teamRecordSize);
    WriteRecord(file, recordNo, b);
    CloseRandomFile(file);
}

void LoadTeamCityList(DosFiles& files, std::string_view dataPath, LeagueTables& tables, int currentLeague) {
    // Cleared first, so an invalid league or a slot past its team count shows no city from an
    // earlier load.
    tables.teamCityList.fill(std::string());
    if (!IsLeagueSlot(currentLeague)) return;
    const LeagueRecord& league = tables.leagueTable[static_cast<std::size_t>(currentLeague)];
    RandomFile file = OpenRandomFile(files, dataPath, teamFileName, teamRecordSize, RecordAccess::read);
    for (int k = 1; k <= TeamCount(league); ++k) {
        int recordNo = league.teamRecord[static_cast<std::size_t>(k)];
        // An entry below 1 names no team: its city stays empty.
        if (recordNo < 1) continue;
        TeamBytes b{};
        ReadRecord(file, recordNo, b);
        // Takes the one text straight from the bytes, without decoding the 78 values.
        tables.teamCityList[static_cast<std::size_t>(k)] = GetText(b, teamLayout.texts[teamText::cityName].offset, teamLayout.texts[teamText::cityName].width);
    }
    CloseRandomFile(file);
}

// Records past the end of the file read as zeros and so count as free: the file grows as teams
// are added.
FreeTeamResult FindFreeTeamRecord(DosFiles& files, std::string_view dataPath) {
    FreeTeamResult result;
    RandomFile file = OpenRandomFile(files, dataPath, teamFileName, teamRecordSize, RecordAccess::read);
    int r = 1;
    // The lowest free record wins. With none free the loop ends at 151, which is outside the pool,
    // so freeTeamFound must be checked before the number is used.
    for (; r <= teamRecordPool; ++r) {
        TeamBytes b{};
        ReadRecord(file, r, b);
        if (GetInt16(b, teamLayout.ValueOffset(teamValue::inUse)) == 0) {
            result.freeTeamFound = true;
            break;
        }
    }
    result.freeTeamRecord = r;
    CloseRandomFile(file);
    return result;
}

void ZeroTeamSeason(TeamArrays& team) {
    // Values 1 to 9, the roster slots at 17 to 35 and the in-use mark at 78 are kept.
    for (int i = 10; i <= 16; ++i) team.teamValues[static_cast<std::size_t>(i)] = 0.0f;
    for (int i = 36; i <= 77; ++i) team.teamValues[static_cast<std::size_t>(i)] = 0.0f;
}

void ClearTeamForDelete(TeamArrays& team) {
    team.teamText.fill(std::string());
    // This also zeroes the in-use value, so FindFreeTeamRecord offers the record again once it is
    // saved. It must come before the two values set below.
    team.teamValues.fill(0.0f);
    team.teamValues[teamValue::value8] = 600.0f;
    team.teamValues[teamValue::value9] = 400.0f;
}
