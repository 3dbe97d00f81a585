#pragma once
// What the command line asks of a run.
#include <cstdint>
#include <optional>
#include <string>

enum class RunMode { help, version, autoPlay, season, game, box, archive, newSeason, seasons };

// A team as the command line gives it: its team record number, or a name the data path has to
// say which team it is (its city as the organizer lists it, or its abbreviation).
struct TeamArgument {
    int record = 0;      // 1..150 when given as a number, else 0
    std::string name;    // the word as given, when not a number
};

struct RunOptions {
    RunMode mode = RunMode::help;
    std::optional<std::uint64_t> seed;
    int league = 0;              // league slot 1..5 (archive, seasons: 0 for every league)
    std::optional<int> days;     // season: stop after this many days
    bool update = false;         // apply to TEAM.DAT and PLAYERS.DAT
    std::optional<std::string> exportName;   // NAME of NAME.EXP, upper case
    TeamArgument visitor;        // game
    TeamArgument home;
    // box: exactly one of these picks the archived games shown.
    std::optional<int> archivedGame;         // its sequence number in the archive
    std::optional<int> seasonDay;            // the games of a playgames season day
    std::optional<std::string> archiveDate;  // YYYY-MM-DD, the games archived that day
    std::optional<TeamArgument> team;        // the game log of one team
    bool repair = false;         // archive: cut a damaged archive back to its whole games
    bool yes = false;            // archive --repair: without asking first
    bool leaveUnimported = false;   // new-season: roll over though export files hold games not applied
};
