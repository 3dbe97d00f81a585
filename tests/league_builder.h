#pragma once
// Writes a small organization to the fixture's data folder (C:\DATA\) and loads it as start-up
// does. Team records are numbered 1, 2, ... in the order given, division records likewise, and
// player records follow team by team, free agents last.
#include <string>
#include <vector>

#include "tests/shell_fixture.h"

struct TeamSpec {
    std::string city;
    int players = 0;         // on the roster, slots 1..players
    int leagueGames = 0;     // league games played by each of its players
};

struct DivisionSpec {
    std::string name;
    std::vector<TeamSpec> teams;
};

struct LeagueSpec {
    std::string name;
    std::vector<DivisionSpec> divisions;
};

struct BuiltOrganization {
    int teamRecords = 0;
    int divisionRecords = 0;
    int playerRecords = 0;   // rostered players and free agents together
};

BuiltOrganization BuildOrganization(ShellFixture& f, const std::vector<LeagueSpec>& leagues, int freeAgents = 0);

// The player record as the test wrote it: "F<record>" and "Last<record>".
std::string BuiltFirstName(int record);
std::string BuiltLastName(int record);

// Reads records back straight from the files.
TeamArrays ReadTeam(ShellFixture& f, int record);
PlayerArrays ReadPlayer(ShellFixture& f, int record);
LeagueTables ReadLeagues(ShellFixture& f);
DivisionRecord ReadDivision(ShellFixture& f, int record);
