#pragma once
// Creating, changing, deleting and zeroing leagues. Changes stay in the league table in memory
// and reach LEAGUE.DAT when the League menu is left; zeroing writes teams and players at once.
#include "shell/organizer.h"

void CreateLeague(Organizer& app);          // "New"
void DeleteLeague(Organizer& app);          // "Delete"
void ChangeLeagueOptions(Organizer& app);   // "Options"
void ZeroLeague(Organizer& app);            // "Zero"
