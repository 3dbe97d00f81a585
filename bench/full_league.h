/*
 * Writes benchmark data folders in two ways. WriteBenchLeague fills one league's tables in memory
 * and passes them, with each team, to the data layer's Save calls. WriteFullDataSet lays down a
 * whole start folder: program files first, then the settings files over them, then four record
 * files encoded in memory by WriteRecords. The Full functions work out a record from its 1-based
 * number alone and share no state, so leagues, divisions, teams and players refer to each other
 * correctly just as long as all four keep the same numbering.
 */
#pragma once
// A full data set for the benchmarks: 5 leagues of 6 divisions and 30 teams each (150 teams),
// 12 players per team, written with the data layer's own record encoders.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/league_file.h"
#include "data/player_file.h"
#include "data/team_file.h"

namespace bench {

inline constexpr int playersPerTeam = 12;
inline constexpr int divisionsPerLeague = 6;
// The division must come out even: 30 / 6 = 5. A remainder would leave teams outside any division
// and shift FullDivision's team numbers away from FullLeague's.
inline constexpr int teamsPerDivision = maxTeamsPerLeague / divisionsPerLeague;
// 150 teams of 12 take player records 1 to 1800; FullPlayer relies on the rostered players coming
// first.
inline constexpr int fullPlayerCount = teamRecordPool * playersPerTeam;   // on the rosters
// The largest pool size ParsePlayerRecordCount accepts from PARAM.HXL.
inline constexpr int fullPoolCount = 32767;                              // the rest free agents

// League 1 "BENCH" of `divisions` divisions of `perDivision` teams, team records 1, 2, ... in
// division order; fill gives each team its texts and figures (inUse is set here), and may write
// the team's players.
inline void WriteBenchLeague(DosFiles& files, std::string_view dataPath, int divisions, int perDivision,
                             const std::function<void(int team, TeamArrays& arrays)>& fill) {
    LeagueTables tables;
    for (int i = 1; i <= maxLeagues; ++i) tables.leagueTable[static_cast<std::size_t>(i)] = EmptyLeagueSlot();
    LeagueRecord& league = tables.leagueTable[1];
    league.leagueName = "BENCH";
    league.divisionCount = divisions;
    int team = 0;
    for (int d = 1; d <= divisions; ++d) {
        league.divisionRecord[static_cast<std::size_t>(d)] = d;
        DivisionRecord& row = tables.divisionTable[static_cast<std::size_t>(d)];
        row.inUse = 1;
        row.divisionName = "Division " + std::to_string(d);
        for (int s = 1; s <= perDivision; ++s) {
            ++team;
            // The raised count is also the next 1-based place, so place 0 stays unused. With 2
            // divisions of 3, team 4 is place 1 in division 2 but place 4 in the league.
            row.teamRecord[static_cast<std::size_t>(++row.teamCount)] = team;
            league.teamRecord[static_cast<std::size_t>(++league.teamCount)] = team;
            TeamArrays arrays;
            fill(team, arrays);
            // Set after fill has run, so fill cannot leave the team marked unused.
            arrays.teamValues[teamValue::inUse] = 1;
            SaveTeam(files, dataPath, arrays, team);
        }
    }
    tables.leagueCount = 1;
    SaveDivisions(files, dataPath, tables, 1);
    SaveLeagues(files, dataPath, tables);
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    // Binary mode keeps the CR LF pairs as given, and the temporary stream closes the file at the
    // end of the statement.
    std::ofstream(file, std::ios::binary) << text;
}

inline std::string CrLfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The delivered configuration, moved to a hard disk: path 1 is C:\DATA\ and the program is not
// on A:, so no diskette is ever asked for.
inline std::string HardDiskConfiguration() {
    // Items are found by place, so the four unused paths still need their empty quotes. The last
    // item, 2, is the program drive; SaveConfiguration asks for a diskette when it is 1.
    return CrLfLines({"1", "\"C:\\DATA\\\"", "\"\"", "\"\"", "\"\"", "\"\"", "7", "0", "15", "2", "1", "6", "2"});
}

inline std::string EmptyRecordBook() {
    std::vector<std::string> lines;
    for (int i = 1; i <= 22; ++i) lines.push_back("0,0,\" \",\" \",\" \"");
    for (int i = 1; i <= 42; ++i) {
        std::string value = i <= 21 ? "0" : (i == 27 || i == 30 || i == 33) ? "2" : "1000";
        lines.push_back(value + ",0,\" \",\" \"");
    }
    return CrLfLines(lines);
}

// Record n starts at byte (n - 1) * recordSize, so with 100-byte records the third starts at 200.
// The buffer starts as zeros, and encode is handed just its own record's bytes. The whole file is
// built in memory and written in one go.
template <typename Encode>
void WriteRecords(const std::filesystem::path& file, std::size_t recordSize, int count, Encode encode) {
    std::vector<std::uint8_t> bytes(recordSize * static_cast<std::size_t>(count));
    for (int n = 1; n <= count; ++n) {
        encode(n, std::span<std::uint8_t>(bytes).subspan((static_cast<std::size_t>(n) - 1) * recordSize, recordSize));
    }
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// League 2 gets divisions 7 to 12 and teams 31 to 60.
inline LeagueRecord FullLeague(int league) {
    LeagueRecord record = EmptyLeagueSlot();
    record.leagueName = "League " + std::to_string(league);
    record.divisionCount = divisionsPerLeague;
    record.teamCount = maxTeamsPerLeague;
    for (int d = 1; d <= divisionsPerLeague; ++d) record.divisionRecord[d] = (league - 1) * divisionsPerLeague + d;
    for (int t = 1; t <= maxTeamsPerLeague; ++t) record.teamRecord[t] = (league - 1) * maxTeamsPerLeague + t;
    return record;
}

// Record numbers run on across leagues while names restart in each: record 8 is "Division 2" of
// league 2, with teams 36 to 40.
inline DivisionRecord FullDivision(int recordNo) {
    DivisionRecord record;
    record.inUse = 1;
    record.divisionName = "Division " + std::to_string((recordNo - 1) % divisionsPerLeague + 1);
    record.teamCount = teamsPerDivision;
    for (int t = 1; t <= teamsPerDivision; ++t) record.teamRecord[t] = (recordNo - 1) * teamsPerDivision + t;
    return record;
}

inline TeamArrays FullTeam(int recordNo) {
    TeamArrays team;
    team.teamText[teamText::cityName] = "City " + std::to_string(recordNo);
    // The remainder keeps this to three characters, so teams 50 and 150 share "C50".
    team.teamText[teamText::cityAbbreviation] = "C" + std::to_string(recordNo % 100);
    team.teamText[teamText::nickname] = "Team " + std::to_string(recordNo);
    team.teamValues[teamValue::value8] = 600;
    team.teamValues[teamValue::value9] = 400;
    for (int s = 1; s <= playersPerTeam; ++s) {
        // Team 2 gets players 13 to 24, and team 150 ends at 1800, which is fullPlayerCount.
        team.teamValues[teamValue::rosterBase + s] = static_cast<float>((recordNo - 1) * playersPerTeam + s);
    }
    team.teamValues[teamValue::inUse] = 1;
    return team;
}

inline PlayerArrays FullPlayer(int recordNo) {
    PlayerArrays player;
    player.text[playerText::firstName] = "First";
    player.text[playerText::lastName] = "Player" + std::to_string(recordNo);
    player.text[playerText::position] = "F  ";
    for (int t = playerText::fgRating; t <= playerText::staRating; ++t) player.text[t] = "5";
    // Must agree with FullTeam's rosters: player 1800 is on one, player 1801 is a free agent.
    player.values[playerValue::onRoster] = recordNo <= fullPlayerCount ? 1.0f : 0.0f;
    return player;
}

// startDir gets the program's own files from programFiles; the data goes to startDir/C/DATA,
// which is C:\DATA\ when HXL_DRIVE_C names startDir/C.
inline void WriteFullDataSet(const std::filesystem::path& startDir, const std::filesystem::path& programFiles) {
    namespace fs = std::filesystem;
    // Subfolders are not entered, and copy_file throws on one, so programFiles must hold plain
    // files. An earlier copy is replaced, which lets startDir be used again.
    for (const auto& entry : fs::directory_iterator(programFiles)) {
        fs::copy_file(entry.path(), startDir / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
    // Written after the copying, so these settings replace any file of the same name from
    // programFiles.
    WriteText(startDir / "CONFIG.HXL", HardDiskConfiguration());
    // A number other than 0 marks the first-run dialogue as done.
    WriteText(startDir / "INIT.HXL", "1\r\n");
    fs::path data = startDir / "C" / "DATA";
    // An ofstream does not create folders, so this has to come before the writes below.
    fs::create_directories(data);
    // The same constant sets the number of records in PLAYERS.DAT, so the stated pool and the file
    // agree.
    WriteText(data / "PARAM.HXL", std::to_string(fullPoolCount) + "\r\n");
    WriteText(data / "RECORDS.HXL", EmptyRecordBook());
    WriteRecords(data / "LEAGUE.DAT", leagueRecordSize, maxLeagues,
                 [](int n, std::span<std::uint8_t> b) { EncodeLeague(FullLeague(n), b); });
    WriteRecords(data / "DIVISON.DAT", divisionRecordSize, divisionRecordPool,
                 [](int n, std::span<std::uint8_t> b) { EncodeDivision(FullDivision(n), b); });
    WriteRecords(data / "TEAM.DAT", teamRecordSize, teamRecordPool,
                 [](int n, std::span<std::uint8_t> b) { EncodeTeam(FullTeam(n), b); });
    WriteRecords(data / "PLAYERS.DAT", playerRecordSize, fullPoolCount,
                 [](int n, std::span<std::uint8_t> b) { EncodePlayer(FullPlayer(n), b); });
}

}  // namespace bench
