#pragma once
// Creating, moving, deleting and renaming the teams of the current league.
#include "shell/organizer.h"

void CreateTeam(Organizer& app);   // "New"
void MoveTeam(Organizer& app);     // "Move"
void DeleteTeam(Organizer& app);   // "Delete"
void RenameTeam(Organizer& app);   // "Rename"

// The row-25 entry line of the three team names, typed into app.team.teamText 1..3.
void EnterTeamNames(Organizer& app);

struct TeamPlace {
    int division = 0;   // 0: no division lists the record
    int position = 0;
};
TeamPlace FindTeamDivision(const Organizer& app, int record);
