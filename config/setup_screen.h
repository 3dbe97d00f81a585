#pragma once
#include "shell/organizer.h"

// Colours, the five data paths, the active path and the program drive. Cannot be left while
// the active path has no parameter file.
void RunSetup(Organizer& app);

void DrawSetupScreen(Organizer& app);
void ChangeColors(Organizer& app);
void RenameDataPath(Organizer& app);
void ActivatePath(Organizer& app);
void ChooseProgramDrive(Organizer& app);
// Upper-cased entry accepted as a data path: 2 to 30 characters starting "A:" to "Z:".
bool AcceptablePath(const std::string& path);
