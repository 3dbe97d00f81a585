#pragma once
// One step of the user's work on the league files (a save of the League, Division or Team menus,
// a roster change, Clear Records, AutoPlay's Done) is one transaction: it reaches the files whole
// or not at all, and never over what another program changed since the screen showed it.
#include <functional>

#include "shell/organizer.h"

// Runs the change; true when it was saved. Else the row-25 message says why (another program
// holds the data folder, or changed what the change would write over), nothing was written, and
// the league tables are read again so the screen shows the newer data.
bool SaveAsOneChange(Organizer& app, const std::function<void()>& change);
