#include "reports/standings.h"

void ShowStandings(Organizer&) {}
