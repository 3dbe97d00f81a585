#pragma once
// The League, Division and Team menus of the Organize menu, with the rules for when league and
// division changes reach their files.
#include "shell/organizer.h"

// League changes are written when the menu is left through "Done".
void RunLeagueMenu(Organizer& app);
// League and division changes are written when the menu is left through "Done".
void RunDivisionMenu(Organizer& app);
// Team, roster and player changes are written at once by the functions that make them.
void RunTeamMenu(Organizer& app);
