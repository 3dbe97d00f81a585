#pragma once
// A league's team statistics page: the organizer's team offense and defense reports and its
// scoring comparison, cut from the same printed lines so that page and paper agree.
#include <functional>
#include <string>

#include "leaguesite/site_league.h"

std::string LeagueTeamStatsFile(int leagueRecord);

// A team's name as the page shows it, linked when the team has a page.
using TeamLinker = std::function<std::string(long teamRecord)>;
std::string TeamStatsBody(const SiteData& data, const SiteLeague& league, const TeamLinker& teamLink);
