#pragma once
// A player's league line of each past season that rostered him, this season's, and the career.
#include <string>

#include "leaguesite/site_league.h"

// leagueRecord is the league of the player's team now, 0 when he is on none: then every past
// season that rostered him counts. teamCity is this season's team, as HTML.
std::string CareerTable(const SiteData& data, long playerRecord, int leagueRecord, const std::string& teamCity);
