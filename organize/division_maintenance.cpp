#include "organize/division_maintenance.h"

void CreateDivision(Organizer&) {}
void DeleteDivision(Organizer&) {}
void RenameDivision(Organizer&) {}
int PickDivision(Organizer&) { return 1; }
