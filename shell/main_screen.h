#pragma once
// The main screen: opening-screen background, the league panel over it, the menu bar below.
#include "shell/organizer.h"

void ShowLeagueNames(Organizer& app);
void ShowTeamNames(Organizer& app);
// Prints the current league's options and loads and shows its divisions and team names.
void ShowLeagueSummary(Organizer& app);
// The whole panel again from memory, no file access.
void ShowLeaguePanel(Organizer& app);
void RedrawMainScreen(Organizer& app);

// The current league's team count, kept within what the tables hold.
int CurrentTeamCount(const Organizer& app);
LeagueRecord& CurrentLeague(Organizer& app);

// The check before the Reports and Import menus: false, after saying "No Leagues Exist" or
// "No Teams In This League", when the current league has no team to work on.
bool CurrentLeagueHasTeams(Organizer& app);
