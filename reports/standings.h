#pragma once
// Standings of the current league, division by division, on the screen or the printer.
#include "shell/organizer.h"

void ShowStandings(Organizer& app);
