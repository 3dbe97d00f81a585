#pragma once
#include "shell/organizer.h"

// The three questions about the machine, asked once; INIT.HXL remembers that they were.
void RunFirstRunDialogue(Organizer& app);
