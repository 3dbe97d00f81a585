#pragma once
// The league editor screen that "New" and "Options" share, and its entry sequence.
#include "shell/organizer.h"

// Clears the screen and draws the frame and the six field labels.
void DrawLeagueEditorScreen(Organizer& app);
// The six-field entry sequence of the league editor for one slot.
void EditLeagueValues(Organizer& app, int slot);
