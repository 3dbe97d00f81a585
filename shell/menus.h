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
