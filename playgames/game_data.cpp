/*
 * Opens the league data, builds teams ready to play from it, and adds finished games back to the
 * files. OpenGameData comes first and tests the league tables once, so that later code can use
 * their counts and record numbers as they are. Everything after works on that one GameData,
 * including the archive indexes it gathers. LoadGameTeam supplies the teams before a game;
 * CheckGame and then ApplyGame follow it. Bad data does not come back as an error value but ends
 * the run through Fail.
 */
#include "playgames/game_data.h"

#include <random>

#include "config/config_codec.h"
#include "config/configuration.h"
#include "data/codec.h"
#include "data/player_file.h"
#include "data/team_file.h"
#include "import/statistics_update.h"
#include "platform/drive_report.h"
#include "platform/program_end.h"

void Fail(const std::string& message) { EndProgram(exitFailed, {"playgames: " + message}); }

// The data has to be open already, as its path names the folder to hold. Only a reference to it is
// kept, so the GameData has to outlive the hold.
DataFolderHold::DataFolderHold(GameData& held, std::ostream& err) : data(held), keptFolder(held.files) {
    if (std::optional<std::string> holder = HoldDataFolder(data.files, data.dataPath))
        Fail("the data path " + data.dataPath + " is being written by " + *holder + "; nothing was played");
    // No notices means nothing was put back, and the league tables already read still stand.
    if (data.files.writes.notices.empty()) return;
    for (const std::string& notice : data.files.writes.notices) err << "playgames: " << notice << '\n';
    // Emptied once printed, so that the same notices are not reported a second time.
    data.files.writes.notices.clear();
    // What was read before the update was put back may hold part of it.
    LoadLeagues(data.files, data.dataPath, data.leagues);
}

// This body runs before the keptFolder member is destroyed.
DataFolderHold::~DataFolderHold() { LetGoOfDataFolder(data.files, data.dataPath); }

std::uint64_t ChooseSeed(std::optional<std::uint64_t> given, std::ostream& err) {
    if (given) return *given;
    std::random_device device;
    // Two draws of 32 bits make one seed of 64. The first is widened before the shift, since
    // shifting a 32-bit value by 32 is undefined.
    const std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    err << "playgames: seed " << seed << " (give --seed " << seed << " to play the same games again)\n";
    return seed;
}

// The order matters: CONFIG.HXL gives the data path that the names of the other files are built
// on. The result refers to the caller's DosFiles, which has to outlive it.
GameData OpenGameData(DosFiles& files) {
    auto configItems = ReadTextItems(files, "CONFIG.HXL");
    if (!configItems) Fail("no CONFIG.HXL here: start playgames in the organizer's folder");
    Configuration config;
    FileFault fault;
    if (!ParseConfiguration(*configItems, config, fault)) Fail("CONFIG.HXL is damaged: " + fault.problem);
    GameData data{files, config.pathTable[static_cast<std::size_t>(config.activePath)], 0, {}, {}};

    const std::string param = DataFileName(data, "PARAM.HXL");
    auto paramItems = ReadTextItems(files, param);
    if (!paramItems) Fail(MissingDataFileReport(files, data.dataPath, "PARAM.HXL"));
    if (!ParsePlayerRecordCount(*paramItems, data.playerRecordCount, fault)) Fail(fault.problem);

    LoadLeagues(files, data.dataPath, data.leagues);
    // Slots and team places count from 1. The team count is tested before it serves as the limit
    // of the inner loop, which would otherwise run past the end of the team list.
    for (int slot = 1; slot <= data.leagues.leagueCount; ++slot) {
        const LeagueRecord& league = data.leagues.leagueTable[static_cast<std::size_t>(slot)];
        if (league.teamCount < 0 || league.teamCount > maxTeamsPerLeague)
            Fail("LEAGUE.DAT: league " + std::to_string(slot) + " claims " + std::to_string(league.teamCount) + " teams");
        for (int k = 1; k <= league.teamCount; ++k) {
            int record = league.teamRecord[static_cast<std::size_t>(k)];
            if (record < 1 || record > teamRecordPool)
                Fail("LEAGUE.DAT: team " + std::to_string(k) + " of league " + std::to_string(slot) +
                     " names team record " + std::to_string(record));
        }
    }
    return data;
}

// Only joins the two, so the data path has to end in its own backslash.
std::string DataFileName(const GameData& data, std::string_view name) { return data.dataPath + std::string(name); }

int LeagueOfTeam(const GameData& data, int teamRecord) { return LeagueOfTeam(data.leagues, teamRecord); }

namespace {

std::string RepairHint(int league) {
    return "'playgames archive --repair --league " + std::to_string(league) + "' cuts it back to its last whole game";
}

}  // namespace

// The index is refreshed before its state is read, and it is the one kept in data.archives, which
// ApplyGame draws on too.
void CheckArchive(GameData& data, int league) {
    ArchiveIndex& archive = IndexOfLeague(data.archives, data.dataPath, league);
    RefreshArchiveIndex(data.files, archive);
    if (archive.scan.state == ArchiveState::damaged)
        Fail(DamageText(archive.dosName, archive.scan) + "; " + RepairHint(league) + "; nothing was played");
}

// Each field falls back by itself: a quarter length of 0 or 13 becomes 12, a threePointShot other
// than "N" leaves the shot on, and an injuryType other than "R" or "N" becomes 'A'.
GameRules RulesOf(const LeagueRecord& league) {
    GameRules rules;
    // The options editor keeps these in range; a file from elsewhere gets the usual game.
    rules.quarterLength = league.quarterLength >= 1 && league.quarterLength <= 12 ? league.quarterLength : 12;
    rules.threePointShot = league.threePointShot != "N";
    rules.injuryType = league.injuryType == "R" ? 'R' : league.injuryType == "N" ? 'N' : 'A';
    return rules;
}

GameTeam LoadGameTeam(GameData& data, int teamRecord) {
    if (teamRecord < 1 || teamRecord > teamRecordPool) Fail("team record " + std::to_string(teamRecord) + " is not 1 to 150");
    TeamArrays team;
    LoadTeam(data.files, data.dataPath, team, teamRecord);
    if (team.teamValues[teamValue::inUse] != 1.0f) Fail("team record " + std::to_string(teamRecord) + " is not in use");
    GameTeam game;
    game.teamRecord = teamRecord;
    game.cityName = team.teamText[teamText::cityName];
    game.abbreviation = team.teamText[teamText::cityAbbreviation];
    game.nickname = team.teamText[teamText::nickname];
    for (int slot = 1; slot <= playerRowsPerTeam; ++slot) {
        long record = ListedRecordNo(team.teamValues[static_cast<std::size_t>(teamValue::rosterBase + slot)]);
        // An empty slot adds no player, so places in the list and roster slots can differ: with
        // slots 1 and 3 filled, the second player in the list has slot 3.
        if (record == 0) continue;
        if (record > data.playerRecordCount)
            Fail("team record " + std::to_string(teamRecord) + ", roster slot " + std::to_string(slot) +
                 ": player record " + std::to_string(record) + " is outside the pool of " +
                 std::to_string(data.playerRecordCount));
        PlayerArrays player;
        LoadPlayer(data.files, data.dataPath, player, static_cast<int>(record));
        GamePlayer p;
        p.slot = slot;
        p.playerRecord = static_cast<int>(record);
        p.firstName = player.text[playerText::firstName];
        p.lastName = player.text[playerText::lastName];
        p.model = ModelOfPlayer(player);
        // A negative count in the file is taken as 0, no games left to miss.
        p.injuryGames = std::max(0, static_cast<int>(player.values[playerValue::injuryGames]));
        game.players.push_back(std::move(p));
    }
    return game;
}

GameRefusal CheckGame(GameData& data, const GameExportRecord& game) {
    return CheckImportedGame(data.files, data.dataPath, data.playerRecordCount, game);
}

std::string RefusalText(GameRefusal refusal) {
    // Without a default case, a compiler can warn when a new refusal has no text here.
    switch (refusal) {
        case GameRefusal::none: return "";
        case GameRefusal::badTeamNumber: return "a team number names no team in use";
        case GameRefusal::badPlayerNumber: return "a player number is outside the pool";
        case GameRefusal::impossibleFigure: return "a figure no game can have (a negative count, more made than attempted)";
        case GameRefusal::figureTooLarge: return "a season figure would grow too large to store";
    }
    return "";
}

namespace {

// One buffer serves all rows, so each player is saved before the next is loaded over it. Rows with
// no player record are passed over.
void ApplyPlayers(GameData& data, const PlayerGameRows& rows) {
    PlayerArrays player;
    for (int row = 1; row <= playerRowsPerTeam; ++row) {
        long record = RowPlayerRecord(rows[static_cast<std::size_t>(row)]);
        if (record <= 0) continue;
        LoadPlayer(data.files, data.dataPath, player, static_cast<int>(record));
        AddGameToPlayer(player.values, rows, row);
        SavePlayer(data.files, data.dataPath, player, static_cast<int>(record));
    }
}

}  // namespace

// Inside the caller's transaction, which the game joins: whole or not at all.
void ApplyGame(GameData& data, const GameExportRecord& game, const GameSource& source) {
    RunTransaction(data.files, data.dataPath, [&] {
        ArchiveIndex& archive = IndexOfLeague(data.archives, data.dataPath, ArchiveLeagueOf(data.leagues, game));
        // The archive comes first, so a refusal ends the run before any team or player figure is
        // changed. The figures themselves are not tested here; CheckGame has to be asked
        // beforehand.
        if (std::optional<ArchiveRefusal> refused = ArchiveGame(data.files, data.dataPath, archive, game, source))
            Fail(refused->text + "; " + RepairHint(source.league));
        TeamArrays team;
        LoadTeam(data.files, data.dataPath, team, game.visitorTeamRecord);
        // A team's own line goes first and its opponent's second, so the home call below swaps
        // them. Both teams share one buffer, which is why the visitor is saved before the home
        // team is loaded.
        AddGameToTeam(team.teamValues, game.visitorTeamLine, game.homeTeamLine, visitorSide);
        SaveTeam(data.files, data.dataPath, team, game.visitorTeamRecord);
        LoadTeam(data.files, data.dataPath, team, game.homeTeamRecord);
        AddGameToTeam(team.teamValues, game.homeTeamLine, game.visitorTeamLine, homeSide);
        SaveTeam(data.files, data.dataPath, team, game.homeTeamRecord);
        ApplyPlayers(data, game.visitorPlayerRows);
        ApplyPlayers(data, game.homePlayerRows);
    });
}
