#pragma once
// Helpers for the import tests: games built in memory, written as the game module writes its
// export files, and a model of what importing them must do to the bytes of TEAM.DAT and
// PLAYERS.DAT (each record decoded, updated and encoded again, as a load and a save do).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data/player_file.h"
#include "data/team_file.h"
#include "import/export_file.h"
#include "import/game_check.h"
#include "import/statistics_update.h"
#include "tests/league_builder.h"
#include "tests/shell_fixture.h"
#include "tests/test_support.h"

namespace importtest {

// Team records 1 HOMETOWN (players 1-4) and 2 ROADVILLE (players 5-8), two free agents 9 and 10;
// every player has two league games and 20 points behind him.
inline void BuildTwoTeams(ShellFixture& f) {
    BuildOrganization(f, {LeagueSpec{"ALPHA", {DivisionSpec{"EAST", {TeamSpec{"HOMETOWN", 4, 2}, TeamSpec{"ROADVILLE", 4, 2}}}}}},
                      2);
}

inline TeamGameLine SampleTeamLine(float points) {
    TeamGameLine line{};
    const float items[] = {240, 38, 84, 0.452f, 6, 18, 0.333f, 18, 24, 0.75f, 12, 31, 43, 23, 21, 8, 15, 5};
    for (int i = 1; i <= 18; ++i) line[static_cast<std::size_t>(i)] = items[i - 1];
    line[teamLine::points] = points;
    return line;
}

inline PlayerGameLine SampleRow(float record, float points, float played = 1, float injury = 0) {
    PlayerGameLine line{};
    const float items[] = {1, 31, 7, 14, 0.5f, 1, 3, 0.333f, 3, 4, 0.75f, 2, 5, 7, 4, 3, 2, 2, 1};
    for (int i = 1; i <= 19; ++i) line[static_cast<std::size_t>(i)] = items[i - 1];
    line[playerLine::played] = played;
    line[playerLine::points] = points;
    for (int i = playerLine::spare21; i <= playerLine::spare24; ++i) line[static_cast<std::size_t>(i)] = 9;
    line[playerLine::injuryGames] = injury;
    line[playerLine::playerRecord] = record;
    return line;
}

// visitor at home; the players of each team (records) fill the first rows, the rest are empty
// rows that still hold figures, which must not count.
inline GameExportRecord Game(int visitor, int home, float visitorPoints, float homePoints,
                             std::vector<float> visitorPlayers = {5, 6, 7, 8}, std::vector<float> homePlayers = {1, 2, 3, 4}) {
    GameExportRecord game;
    game.visitorTeamRecord = visitor;
    game.homeTeamRecord = home;
    game.visitorTeamLine = SampleTeamLine(visitorPoints);
    game.homeTeamLine = SampleTeamLine(homePoints);
    for (int row = 1; row <= playerRowsPerTeam; ++row) {
        std::size_t r = static_cast<std::size_t>(row);
        game.visitorPlayerRows[r] = SampleRow(0, 30 + row, 1, 5);
        game.homePlayerRows[r] = SampleRow(0, 40 + row, 1, 5);
        if (r <= visitorPlayers.size()) game.visitorPlayerRows[r] = SampleRow(visitorPlayers[r - 1], 10.0f + row);
        if (r <= homePlayers.size()) game.homePlayerRows[r] = SampleRow(homePlayers[r - 1], 20.0f + row);
    }
    return game;
}

inline std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// The 664 values of a game in file order.
inline std::vector<std::string> GameValues(const GameExportRecord& game) {
    std::vector<std::string> values;
    auto side = [&](int record, const TeamGameLine& line, const PlayerGameRows& rows) {
        values.push_back(std::to_string(record));
        for (int i = 1; i <= teamLineItems; ++i) values.push_back(Number(line[static_cast<std::size_t>(i)]));
        for (int r = 1; r <= playerRowsPerTeam; ++r)
            for (int i = 1; i <= playerLineItems; ++i)
                values.push_back(Number(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(i)]));
    };
    side(game.visitorTeamRecord, game.visitorTeamLine, game.visitorPlayerRows);
    side(game.homeTeamRecord, game.homeTeamLine, game.homePlayerRows);
    return values;
}

// The game module's layout: a team's number and line on one line, each player row on its own,
// commas between values, CR LF line ends.
inline std::string ExportLines(const std::vector<std::string>& values) {
    std::string text;
    std::size_t at = 0;
    auto line = [&](std::size_t count) {
        for (std::size_t i = 0; i < count && at < values.size(); ++i) text += (i ? "," : "") + values[at++];
        text += "\r\n";
    };
    while (at < values.size()) {
        line(1 + teamLineItems);
        for (int row = 0; row < playerRowsPerTeam && at < values.size(); ++row) line(playerLineItems);
    }
    return text;
}

inline std::string ExportText(const std::vector<GameExportRecord>& games) {
    std::string text;
    for (const auto& game : games) text += ExportLines(GameValues(game));
    return text;
}

struct DataBytes {
    std::vector<std::uint8_t> team;
    std::vector<std::uint8_t> players;
    bool operator==(const DataBytes&) const = default;
};

inline DataBytes ReadDataBytes(const ShellFixture& f) {
    return {ReadBytes(f.DataDir() / "TEAM.DAT"), ReadBytes(f.DataDir() / "PLAYERS.DAT")};
}

template <typename Record, typename Update>
void UpdateRecord(std::vector<std::uint8_t>& file, std::size_t size, long recordNo, Update update,
                  Record (*decode)(std::span<const std::uint8_t>), void (*encode)(const Record&, std::span<std::uint8_t>)) {
    std::size_t at = static_cast<std::size_t>(recordNo - 1) * size;
    if (file.size() < at + size) file.resize(at + size, 0);
    std::span<std::uint8_t> bytes(file.data() + at, size);
    Record record = decode(bytes);
    update(record);
    encode(record, bytes);
}

// What an accepted game does to the files.
inline void ApplyGame(DataBytes& data, const GameExportRecord& game) {
    UpdateRecord<TeamArrays>(data.team, teamRecordSize, game.visitorTeamRecord,
                             [&](TeamArrays& t) { AddGameToTeam(t.teamValues, game.visitorTeamLine, game.homeTeamLine, visitorSide); },
                             DecodeTeam, EncodeTeam);
    UpdateRecord<TeamArrays>(data.team, teamRecordSize, game.homeTeamRecord,
                             [&](TeamArrays& t) { AddGameToTeam(t.teamValues, game.homeTeamLine, game.visitorTeamLine, homeSide); },
                             DecodeTeam, EncodeTeam);
    for (const PlayerGameRows* rows : {&game.visitorPlayerRows, &game.homePlayerRows})
        for (int row = 1; row <= playerRowsPerTeam; ++row) {
            long recordNo = RowPlayerRecord((*rows)[static_cast<std::size_t>(row)]);
            if (recordNo <= 0) continue;
            UpdateRecord<PlayerArrays>(data.players, playerRecordSize, recordNo,
                                       [&](PlayerArrays& p) { AddGameToPlayer(p.values, *rows, row); }, DecodePlayer,
                                       EncodePlayer);
        }
}

// Every text that stood on row 25 beginning with "*** " while the program waited for a key.
struct MessageLog {
    std::vector<std::string> messages;
    void Note(const ScreenBuffer& s) {
        std::string row = RowText(s, 25);
        if (row.rfind("*** ", 0) != 0) return;
        std::string message = row.substr(0, row.find("...  Press [RETURN] to Continue"));
        if (messages.empty() || messages.back() != message) messages.push_back(message);
    }
    void Watch(ShellFixture& f) {
        f.keys.onWait = [this](const ScreenBuffer& s) { Note(s); };
    }
};

}  // namespace importtest
