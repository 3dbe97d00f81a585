#pragma once
// The Reports menu's "Team": each division's offensive or defensive team statistics, and the
// comparison of points scored and allowed per game, on the screen or the printer.
#include "reports/report_output.h"
#include "shell/organizer.h"

void ShowTeamReports(Organizer& app);

// One division; teamBlockOffset is 0 (offense) or 21 (defense). The printed report carries its
// title once, before its first division: titlePending says it is still to come.
void ShowTeamStats(Organizer& app, const DivisionRecord& division, int teamBlockOffset);
void PrintTeamStats(PrintJob& job, const DivisionRecord& division, int teamBlockOffset, bool& titlePending);

void ShowScoringComparison(Organizer& app);
void PrintScoringComparison(Organizer& app);
