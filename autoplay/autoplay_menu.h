#pragma once
// The main menu's "AutoPlay": the list of games the game module plays unattended.
#include "shell/organizer.h"

// Reads AUTO.SKD and AUTO.NMS afresh, runs View, Erase, Add, Delete until Done, then writes both.
void RunAutoPlayMenu(Organizer& app);
