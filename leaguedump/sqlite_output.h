#pragma once
// The tables in one SQLite database: each table with its primary key on the record numbers and
// its foreign keys, and the views standingsView (the standings in the printed report's order),
// playerAverages and teamAverages (per-game figures) and playerGameLog (each player's archived
// games), all made in one transaction and put in place as platform/output_file.h puts output.
// SQLite writes each row as it comes into the side file, which is renamed over the target only
// when the database is whole; a device or a FIFO gets the database made in memory.
#include <filesystem>
#include <string>
#include <vector>

#include "leaguedump/dump_tables.h"

// Empty on success, else why it failed.
std::string WriteSqliteDatabase(const LeagueSnapshot& snapshot, const std::vector<DumpSeason>& seasons,
                                const std::filesystem::path& file);
