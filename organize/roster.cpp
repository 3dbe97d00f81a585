#include "organize/roster.h"

void RunRosterMenu(Organizer&) {}
