/*
 * Turns a list of leagues, divisions and teams into data files under C:\DATA\, and reads single
 * records back for tests to look at. Records are written from the inside out: players before their
 * team, a league's divisions after its teams, the league table after them all, because each outer
 * record holds numbers handed out while the inner ones are built. The files are then loaded into
 * the fixture's app, with league 1 as the current one.
 */
#include "tests/league_builder.h"

#include "data/codec.h"

namespace {
const std::string dataPath = "C:\\DATA\\";
}

std::string BuiltFirstName(int record) { return "F" + std::to_string(record); }
std::string BuiltLastName(int record) { return "Last" + std::to_string(record); }

BuiltOrganization BuildOrganization(ShellFixture& f, const std::vector<LeagueSpec>& leagues, int freeAgents) {
    BuiltOrganization built;
    LeagueTables tables;
    // Leagues count from 1, so slot 0 is left alone. Slots past the given leagues keep the empty
    // record.
    for (int i = 1; i <= maxLeagues; ++i) tables.leagueTable[static_cast<std::size_t>(i)] = EmptyLeagueSlot();
    tables.leagueCount = static_cast<int>(leagues.size());
    int nextPlayer = 1;
    for (std::size_t l = 0; l < leagues.size(); ++l) {
        LeagueRecord& league = tables.leagueTable[l + 1];
        league.leagueName = leagues[l].name;
        std::array<DivisionRecord, maxDivisionsPerLeague + 1> rows{};
        for (std::size_t d = 0; d < leagues[l].divisions.size(); ++d) {
            const DivisionSpec& division = leagues[l].divisions[d];
            DivisionRecord& row = rows[d + 1];
            row.inUse = 1;
            row.divisionName = division.name;
            // The row index starts again in each league, but the record number runs on: after a
            // first league of two divisions, the next league's first division is row 1 and record
            // 3.
            league.divisionRecord[d + 1] = ++built.divisionRecords;
            ++league.divisionCount;
            for (const TeamSpec& teamSpec : division.teams) {
                int record = ++built.teamRecords;
                // The counts are raised before they serve as indexes, so both lists fill from slot
                // 1 with the same record number.
                row.teamRecord[static_cast<std::size_t>(++row.teamCount)] = record;
                league.teamRecord[static_cast<std::size_t>(++league.teamCount)] = record;
                TeamArrays team;
                // Entry 0 is a filler, as the texts count from 1. The third text is the city cut
                // to three letters, "Phila" to "Phi"; a shorter city stays whole.
                team.teamText = {"", teamSpec.city, teamSpec.city.substr(0, 3), "NICK" + std::to_string(record)};
                team.teamValues[teamValue::value8] = 600;
                team.teamValues[teamValue::value9] = 400;
                team.teamValues[teamValue::inUse] = 1;
                for (int s = 1; s <= teamSpec.players; ++s) {
                    int p = nextPlayer++;
                    // A roster slot holds a player's record number as a float. With two teams of
                    // two players, the second team's slots 1 and 2 hold 3 and 4.
                    team.teamValues[static_cast<std::size_t>(teamValue::rosterBase + s)] = static_cast<float>(p);
                    PlayerArrays player;
                    player.text.fill("  ");
                    player.text[playerText::firstName] = BuiltFirstName(p);
                    player.text[playerText::lastName] = BuiltLastName(p);
                    player.text[playerText::position] = "G  ";
                    player.values[playerValue::onRoster] = 1;
                    player.values[playerValue::stealRating] = 40;
                    player.values[playerValue::leagueBase + statPos::games] = static_cast<float>(teamSpec.leagueGames);
                    // Ten points a game, the same average as the 700 points in 70 actual games
                    // below: 5 league games give 50 points.
                    player.values[playerValue::leagueBase + statPos::points] = static_cast<float>(10 * teamSpec.leagueGames);
                    player.values[playerValue::actualBase + statPos::games] = 70;
                    player.values[playerValue::actualBase + statPos::points] = 700;
                    SavePlayer(f.files, dataPath, player, p);
                }
                SaveTeam(f.files, dataPath, team, record);
            }
        }
        tables.divisionTable = rows;
        SaveDivisions(f.files, dataPath, tables, static_cast<int>(l + 1));
    }
    for (int k = 0; k < freeAgents; ++k) {
        int p = nextPlayer++;
        // A free agent gets neither the roster mark nor any games, and no team's slots name him.
        PlayerArrays player;
        player.text.fill("  ");
        player.text[playerText::firstName] = BuiltFirstName(p);
        player.text[playerText::lastName] = BuiltLastName(p);
        player.text[playerText::position] = "F  ";
        player.values[playerValue::stealRating] = 25;
        SavePlayer(f.files, dataPath, player, p);
    }
    SaveLeagues(f.files, dataPath, tables);
    // nextPlayer is one past the last number used: 5 rostered players and 2 free agents leave it
    // at 8, so the count is 7.
    built.playerRecords = nextPlayer - 1;
    f.WriteParam(built.playerRecords);

    f.app.setup.playerRecordCount = built.playerRecords;
    LoadLeagues(f.files, dataPath, f.app.leagues);
    f.app.menu.currentLeague = 1;
    LoadDivisions(f.files, dataPath, f.app.leagues, 1);
    LoadTeamCityList(f.files, dataPath, f.app.leagues, 1);
    return built;
}

TeamArrays ReadTeam(ShellFixture& f, int record) {
    TeamArrays team;
    LoadTeam(f.files, dataPath, team, record);
    return team;
}

PlayerArrays ReadPlayer(ShellFixture& f, int record) {
    PlayerArrays player;
    LoadPlayer(f.files, dataPath, player, record);
    return player;
}

LeagueTables ReadLeagues(ShellFixture& f) {
    LeagueTables tables;
    LoadLeagues(f.files, dataPath, tables);
    return tables;
}

DivisionRecord ReadDivision(ShellFixture& f, int record) {
    RandomFile file = OpenRandomFile(f.files, dataPath + "DIVISON.DAT", divisionRecordSize);
    std::array<std::uint8_t, divisionRecordSize> bytes{};
    ReadRecord(file, record, bytes);
    CloseRandomFile(file);
    return DecodeDivision(bytes);
}
