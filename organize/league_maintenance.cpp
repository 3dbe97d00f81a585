#include "organize/league_maintenance.h"

void CreateLeague(Organizer&) {}
void DeleteLeague(Organizer&) {}
void ChangeLeagueOptions(Organizer&) {}
void ZeroLeague(Organizer&) {}
void EditLeagueValues(Organizer&, int) {}
