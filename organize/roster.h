#pragma once
// The roster screen of one team and its functions.
#include "shell/organizer.h"

void RunRosterMenu(Organizer& app);   // Team menu "Roster"
