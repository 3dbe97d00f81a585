#include "organize/team_maintenance.h"

void CreateTeam(Organizer&) {}
void MoveTeam(Organizer&) {}
void DeleteTeam(Organizer&) {}
void RenameTeam(Organizer&) {}
TeamPlace FindTeamDivision(const Organizer&, int) { return {}; }
