#pragma once
// The roster screen of one team and its functions. The team and its players are the ones in
// app.team and app.roster; every change is written to TEAM.DAT and PLAYERS.DAT at once.
#include "organize/roster_screen.h"
#include "shell/organizer.h"

void RunRosterMenu(Organizer& app);   // Team menu "Roster"

void ReleasePlayer(Organizer& app, RosterState& roster);                // "Release"
void ShowRosterStats(Organizer& app, const RosterState& roster);        // "Info", "Stats"
void ShowRosterRatings(Organizer& app, const RosterState& roster);      // "Info", "Ratings"
void ShowPlayerProfile(Organizer& app, int slot);                        // "Info", "Player Profile"
void ChangePosition(Organizer& app, const RosterState& roster);         // "Position"
void SwapPlayers(Organizer& app, const RosterState& roster);            // "Swap"
void ZeroTeam(Organizer& app, const RosterState& roster);               // "Zero"
