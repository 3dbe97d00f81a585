#pragma once
// Creating, deleting and renaming the current league's divisions, and the division picker.
#include "shell/organizer.h"

void CreateDivision(Organizer& app);   // "New"
void DeleteDivision(Organizer& app);   // "Delete"
void RenameDivision(Organizer& app);   // "Rename"
// Shows the current league's division names on the menu bar; returns 1..divisionCount.
int PickDivision(Organizer& app);
