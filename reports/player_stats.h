#pragma once
// The Reports menu's "Player": the statistics sheets of one team or of every team of the current
// league, from the actual or the league statistics, on the screen or the printer.
#include "shell/organizer.h"

void ShowPlayerStats(Organizer& app);
