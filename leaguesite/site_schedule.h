#pragma once
// The games AUTO.SKD and AUTO.NMS hold for the game module to play unattended.
#include <string>
#include <string_view>

#include "autoplay/schedule_file.h"
#include "leaguesite/site_league.h"
#include "leaguesite/site_team_stats.h"

inline constexpr std::string_view scheduleFile = "schedule.html";

std::string ScheduleBody(const SiteData& data, const AutoPlaySchedule& schedule, const TeamLinker& teamLink);
