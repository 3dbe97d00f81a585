#pragma once
// Performance analysis of one team: shooting, rebounding and defense, or passing rates of every
// player, actual season beside league play, on the screen or the printer.
#include "shell/organizer.h"

void ShowAnalysis(Organizer& app);
