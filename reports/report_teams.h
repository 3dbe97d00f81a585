#pragma once
// How the reports walk the current league: the counts they loop to and the team and roster they
// read. Every count comes from the league files and is only as good as whatever wrote them, so
// it is held here to what the tables hold, and a record number outside the team pool reads as an
// unused record, all zeros, instead of ending the program: a damaged league still lists what
// it can, and no report writes a file.
#include "shell/organizer.h"

// Divisions 1..ReportDivisionCount of the current league, teams 1..ReportDivisionTeamCount of a
// division, teams 1..ReportLeagueTeamCount of the league in league order.
int ReportDivisionCount(const LeagueRecord& league);
int ReportDivisionTeamCount(const DivisionRecord& division);
int ReportLeagueTeamCount(const LeagueRecord& league);

// Team record recordNo into app.team.
void LoadReportTeam(Organizer& app, int recordNo);
// app.team's players into app.roster, every slot's last name blanked first, so that the rows
// after the last player read as blank.
void LoadReportRoster(Organizer& app);
