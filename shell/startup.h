#pragma once
#include "shell/organizer.h"

// The whole run: start-up, the main menu loop, and the farewell screen after "Exit".
// Aborts and fatal file errors leave through ProgramEnd (platform/program_end.h).
void RunOrganizer(Organizer& app);
