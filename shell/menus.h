#pragma once
// The menu tree below the main menu bar. Each loop works on the current league and is left
// only through its "Done" item.
#include "shell/organizer.h"

void RunMainMenu(Organizer& app);
void RunReportsMenu(Organizer& app);
void RunOrganizeMenu(Organizer& app);
void RunLeagueMenu(Organizer& app);
void RunDivisionMenu(Organizer& app);
void RunTeamMenu(Organizer& app);

// The check before the Reports and Import menus: false, after saying "No Leagues Exist" or
// "No Teams In This League", when the current league has no team to work on.
bool CurrentLeagueHasTeams(Organizer& app);
