#pragma once
// The Import menu: list, import and delete the game module's export files.
#include "shell/organizer.h"

void RunImportMenu(Organizer& app);
