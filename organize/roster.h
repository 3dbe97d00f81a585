#pragma once
// The roster screen of one team and its functions. The team and its players are the ones in
// app.team and app.roster; every change is written to TEAM.DAT and PLAYERS.DAT at once.
#include "shell/organizer.h"

// The team being worked on from the Roster menu.
struct RosterState {
    int currentTeamRecord = 0;   // its TEAM.DAT record
    int rosterCount = 0;         // leading roster slots that name a record, 0..19
};

void RunRosterMenu(Organizer& app);   // Team menu "Roster"

// The frame and headings, then the two columns of players and the city name.
void DrawRosterScreen(Organizer& app);
void DrawRosterList(Organizer& app);

void ReleasePlayer(Organizer& app, RosterState& roster);                // "Release"
void ShowRosterStats(Organizer& app, const RosterState& roster);        // "Info", "Stats"
void ShowRosterRatings(Organizer& app, const RosterState& roster);      // "Info", "Ratings"
void ShowPlayerProfile(Organizer& app, int slot);                        // "Info", "Player Profile"
void ChangePosition(Organizer& app, const RosterState& roster);         // "Position"
void SwapPlayers(Organizer& app, const RosterState& roster);            // "Swap"
void ZeroTeam(Organizer& app, const RosterState& roster);               // "Zero"
