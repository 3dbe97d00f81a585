#pragma once
// Picking a league on the main screen, a team of the current league, a player of the roster.
#include "shell/organizer.h"

void ChangeLeague(Organizer& app);
// Returns the picked position 1..team count; callers make sure there is a team.
int PickTeam(Organizer& app);
// Returns the picked roster slot 1..rosterCount; callers make sure there is a player.
int PickPlayer(Organizer& app, int rosterCount);
// How a roster entry is shown: first initial, a blank, the last name as stored.
std::string PlayerPickLabel(const PlayerArrays& player);
