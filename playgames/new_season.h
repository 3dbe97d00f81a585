#pragma once
// playgames new-season: the end of a league's season. The season is kept as it stands in the
// history (a folder laid out as a data folder, data/season_history.h), and then, in one step,
// the league's figures go back to zero, as the organizer's League "Zero" does, and its game
// archive and its playgames season begin anew. The record book stays: it is the league's own
// over all its seasons.
//
// A roll-over that stopped between the copy and the zeroing is finished by running it again:
// a season whose TEAM.DAT and PLAYERS.DAT are the live ones byte for byte is not kept twice.
#include <ostream>

#include "platform/dos_files.h"
#include "playgames/run_options.h"

int RunNewSeason(DosFiles& files, const RunOptions& options, std::ostream& out, std::ostream& err);
