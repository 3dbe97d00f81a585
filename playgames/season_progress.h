#pragma once
// How far a season of playgames has come, in a small text file beside the league data
// ("SEASON1.PLY" for league 1): enough to play the same schedule on from where a run stopped.
// One item a line, in the sequential text format of the other small files.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/dos_files.h"

struct SeasonProgress {
    std::string leagueName;        // as stored, to notice a league that changed underneath
    std::uint64_t seed = 0;
    int seasonLength = 0;
    std::vector<int> teamRecords;  // the league's teams in league order
    int daysPlayed = 0;            // whole days
    int gamesPlayed = 0;           // games from the start of the season, a day begun included
    bool update = false;           // applied to TEAM.DAT and PLAYERS.DAT, else exported
    std::string exportName;        // NAME of NAME.EXP
    std::uintmax_t exportBytes = 0;   // the export file's size after the last game written
    std::map<int, int> injuries;   // player record -> games still out
};

std::string SeasonProgressFile(int league);   // "SEASON1.PLY"
std::vector<std::string> SeasonProgressLines(const SeasonProgress& progress);
bool ParseSeasonProgress(const std::vector<TextItem>& items, SeasonProgress& progress, std::string& problem);
