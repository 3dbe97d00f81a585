#pragma once
// The row-24 yes/no questions of the roster and free-agent functions.
#include <string_view>

#include "shell/organizer.h"

// Prints the question at row 24, column 1 and answers it on the yes/no menu bar.
bool AskYesNoOnRow24(Organizer& app, std::string_view question);

// When the player has played league games: asks firstQuestion and then whether the statistics
// are to be gone forever; two "Yes" answers clear his injury and league statistics in memory.
void OfferLeagueStatsDelete(Organizer& app, PlayerArrays& player, std::string_view firstQuestion);
