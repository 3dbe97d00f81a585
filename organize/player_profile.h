#pragma once
// How one player is shown: the initial before his last name, and the profile page shared by
// the roster's "Player Profile" and the free agents' "Stats".
#include <string>
#include <string_view>

#include "shell/organizer.h"

// The first letter of a first name, a blank for an empty one.
std::string FirstInitial(const std::string& firstName);

// Ratings and actual statistics of one player on a cleared screen, under the given title;
// ends with the Return prompt, which clears the screen.
void ShowProfile(Organizer& app, const PlayerArrays& player, std::string_view title, int titleColumn);
