#pragma once
// The Reports menu's "Leaders": the top ten of the current league in eight categories, from the
// actual or the league statistics, on the screen or the printer.
#include <string_view>

#include "reports/leader_lists.h"
#include "shell/organizer.h"

void ShowLeaders(Organizer& app);

// The four screen pages, two categories on each.
void ShowLeadersScreen(Organizer& app, const LeaderLists& lists, std::string_view title);
// The one printed page, in normal width.
void PrintLeaders(Organizer& app, const LeaderLists& lists, std::string_view title);
