#pragma once
// The team a command line names: a team record number as given, or the one team of the leagues
// whose city (as the organizer lists it) or abbreviation (as the reports print it beside a
// player) the name is, without regard to case.
#include <string>
#include <vector>

#include "playgames/archive_reading.h"
#include "playgames/run_options.h"

struct TeamCandidate {
    int record = 0;
    int league = 0;
    std::string fullName;       // "Springfield Hawks"
    std::string abbreviation;   // "SPR"
};

// The teams of league `league`, or of every league when it is 0, whose city or abbreviation is
// the name; every team of them when the name is empty.
std::vector<TeamCandidate> TeamsNamed(LeagueNames& names, const std::string& name, int league);

// The team record of the argument; a number is taken as it is, for the run's own checks. Fails
// (exit status 1, like a team record not in use) when a name fits no team, listing the teams, or
// more than one, listing those it fits.
int ResolveTeam(LeagueNames& names, const TeamArgument& team, int league);
