#pragma once
// The functions of the AutoPlay menu, on the schedule in memory. Only "Done" writes it.
#include "autoplay/schedule_file.h"
#include "shell/organizer.h"

void ShowSchedule(Organizer& app, const AutoPlaySchedule& schedule);
void EraseSchedule(Organizer& app, AutoPlaySchedule& schedule);
void AddScheduledGame(Organizer& app, AutoPlaySchedule& schedule);
void DeleteScheduledGame(Organizer& app, AutoPlaySchedule& schedule);
