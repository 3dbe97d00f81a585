#pragma once
// The team and roster the reports read. The counts they loop to come from the data tier's
// bounds (data/league_lists.h); a record number outside the team pool reads as an unused record,
// all zeros, instead of ending the program: a damaged league still lists what it can, and no
// report writes a file.
#include "shell/organizer.h"

// Team record recordNo into app.team.
void LoadReportTeam(Organizer& app, int recordNo);
// app.team's players into app.roster, every slot's last name blanked first, so that the rows
// after the last player read as blank.
void LoadReportRoster(Organizer& app);
