#pragma once
// playgames seasons: the seasons kept in the history (data/season_history.h), league by league,
// each with when it was kept, its games and the champion of each division by the league
// standings. A past season is read as a data path, from files opened only to be read: listing
// the history writes nothing, neither there nor in the live data folder. A season folder that
// cannot be read whole is named with what is wrong, and the others are listed all the same.
#include <ostream>

#include "platform/dos_files.h"
#include "playgames/run_options.h"

int RunSeasonsList(DosFiles& files, const RunOptions& options, std::ostream& out, std::ostream& err);
