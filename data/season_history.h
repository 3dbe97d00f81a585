#pragma once
// Past seasons of a league, kept read-only in the data folder's history. Each is a folder laid
// out as a data folder: the league files as they stood at the season's end, its game archive,
// and a note of which league and when, so that every reader of a data path reads a past season
// by its path and the live league is never touched by reading history.
//
//   HISTORY\LEAGUEn\SEASONk\   LEAGUE.DAT DIVISON.DAT TEAM.DAT PLAYERS.DAT PARAM.HXL RECORDS.HXL
//                              ARCHIVE\LEAGUEn.ARC   SEASON.TXT
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"

inline constexpr std::string_view historyFolderName = "HISTORY";
inline constexpr std::string_view seasonNoteName = "SEASON.TXT";
// The league files a past season keeps, as the data folder holds them.
inline constexpr std::array<std::string_view, 6> seasonFileNames = {"LEAGUE.DAT",  "DIVISON.DAT", "TEAM.DAT",
                                                                    "PLAYERS.DAT", "PARAM.HXL",   "RECORDS.HXL"};

std::string LeagueHistoryFolder(std::string_view dataPath, int league);   // "C:\...\HISTORY\LEAGUE1"
// The data path of a past season: "C:\...\HISTORY\LEAGUE1\SEASON2\".
std::string SeasonDataPath(std::string_view dataPath, int league, int season);

// What SEASON.TXT says of a past season.
struct SeasonNote {
    int league = 0;
    std::string leagueName;
    int season = 0;
    std::string archivedAt;   // 2026-12-25T14:30:05
    int games = 0;            // games in its game archive
};
std::vector<std::string> SeasonNoteLines(const SeasonNote& note);
// False with the reason when the items are not a note.
bool ParseSeasonNote(const std::vector<TextItem>& items, SeasonNote& note, std::string& problem);

// The seasons archived for the league, in order: the numbers k of its folders SEASONk.
std::vector<int> ArchivedSeasons(const DosFiles& files, std::string_view dataPath, int league);

// What ArchivedSeasons found for one data path and league, kept by a program that asks again game
// after game: the answer stands while the folders it was read from (the data folder, and its
// HISTORY and HISTORY\LEAGUEn where they exist) are the same folders with the same modification
// time, one stat each. A folder changed less than three seconds before it was read is read
// again next time, so that a change within the file system's clock tick (two seconds on FAT) is
// never missed.
struct ArchivedSeasonsLook {
    struct Folder {
        std::string host;
        unsigned long long device = 0, inode = 0;
        long long changedAt = 0;   // ns
    };
    std::string historyFolder;     // the DOS name it was read for
    std::vector<Folder> folders;   // empty: nothing kept
    std::vector<int> seasons;
};
std::vector<int> ArchivedSeasons(const DosFiles& files, std::string_view dataPath, int league, ArchivedSeasonsLook& look);
