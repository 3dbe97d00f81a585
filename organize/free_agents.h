#pragma once
// The free agents: browsing, a free agent's profile, and signing one to the team in memory.
#include <string>

#include "organize/roster_screen.h"
#include "shell/organizer.h"

// Roster menu "Free Agents": loads the list on its first use in a Team-menu visit. A signing
// adds to the roster of the team in memory and to roster.rosterCount.
void RunFreeAgentsMenu(Organizer& app, RosterState& roster);
// Fills the list from the player file, each listed last name shown on row 25 as it is found.
void LoadFreeAgentsWithProgress(Organizer& app);
// Appends a released player to the in-memory list.
void AddFreeAgent(Organizer& app, const std::string& firstName, const std::string& lastName, int recordNo);

// The number prompt of "Sign" and "Stats": 0 (none) to freeAgentCount.
int AskFreeAgentNumber(Organizer& app);
// One page of 80 entries from app.freeAgents.pageOffset + 1.
void ShowFreeAgentPage(Organizer& app);
void BrowseFreeAgents(Organizer& app);                          // "View"
void ShowFreeAgentStats(Organizer& app);                        // "Stats"
void SignFreeAgent(Organizer& app, RosterState& roster);        // "Sign"
