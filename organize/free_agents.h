#pragma once
// The free agents: browsing, a free agent's profile, and signing one to the team in memory.
#include <string>

#include "shell/organizer.h"

// Roster menu "Free Agents"; rosterCount is the current team's, updated by a signing.
void RunFreeAgentsMenu(Organizer& app, int& rosterCount);
// Appends a released player to the in-memory list.
void AddFreeAgent(Organizer& app, const std::string& firstName, const std::string& lastName, int recordNo);
