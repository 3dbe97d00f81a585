#pragma once
// The roster screen of one team and what it is kept for: the Roster menu and the free-agent
// signing both redraw it, so neither has to reach into the other for it.
#include "shell/organizer.h"

// The team being worked on from the Roster menu.
struct RosterState {
    int currentTeamRecord = 0;   // its TEAM.DAT record
    int rosterCount = 0;         // leading roster slots that name a record, 0..19
};

// The frame and headings, then the two columns of players and the city name.
void DrawRosterScreen(Organizer& app);
void DrawRosterList(Organizer& app);
