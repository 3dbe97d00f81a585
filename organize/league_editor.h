#pragma once
// The league editor screen that "New" and "Options" share; the entry sequence itself is
// EditLeagueValues (league_maintenance.h).
#include "shell/organizer.h"

// Clears the screen and draws the frame and the six field labels.
void DrawLeagueEditorScreen(Organizer& app);
