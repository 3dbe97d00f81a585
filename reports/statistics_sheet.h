#pragma once
// One team's statistics sheet on the screen and on paper, for the Player report and the roster's
// Stats. title is "ACTUAL STATS" or "LEAGUE STATS", blockOffset 0 or 28 (actual or league
// figures); the team totals page belongs to the league sheet.
#include <string_view>

#include "reports/report_output.h"
#include "shell/organizer.h"

// Pages 1 and 2 (and 3 with the team totals), each ending with the Return pause.
void ShowStatisticsSheet(Organizer& app, const RosterTables& roster, const TeamArrays& team, std::string_view title,
                         int blockOffset, bool withTeamTotals);
// The sheet in wide print, ended by a form feed, so that every printed team starts a new page.
void PrintStatisticsSheet(PrintJob& job, const RosterTables& roster, const TeamArrays& team, std::string_view title,
                          int blockOffset, bool withTeamTotals);
