#pragma once
// The main menu and the two menus below it that are not a room of their own. Each loop works
// on the current league and is left only through its "Done" item.
#include "shell/organizer.h"

void RunMainMenu(Organizer& app);
void RunReportsMenu(Organizer& app);
void RunOrganizeMenu(Organizer& app);
