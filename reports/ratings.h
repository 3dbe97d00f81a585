#pragma once
// Ratings of every record of the player pool, in record order, on the screen or the printer:
// position, the rating texts and the steal word, one player a line. The report reads PLAYERS.DAT
// and writes no file.
#include "shell/organizer.h"

void ShowRatings(Organizer& app);
