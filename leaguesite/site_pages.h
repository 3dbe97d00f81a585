#pragma once
// The pages of the site, each a file name and its bytes, built from what was read and from the
// same formats-tier code as the printed reports, so that a page and a report never disagree.
// Nothing depends on the clock or on the order a map happens to keep: the same league gives the
// same bytes.
#include <functional>
#include <map>
#include <string>

#include "leaguesite/site_league.h"

// File name -> contents, every page and the shared style.css and sort.js.
using SitePages = std::map<std::string, std::string>;

SitePages BuildSitePages(const SiteData& data);
// The same, each page handed on as soon as it is made, so that a site of thousands of pages is
// never held whole.
using PagePut = std::function<void(const std::string& name, std::string bytes)>;
void BuildSitePages(const SiteData& data, const PagePut& put);

// Where a thing's page is.
std::string LeagueStandingsFile(int leagueRecord);
std::string LeagueLeadersFile(int leagueRecord);
std::string TeamFile(long teamRecord);
std::string PlayerFile(long playerRecord);
std::string GameFile(int league, int sequence);
