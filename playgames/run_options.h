#pragma once
// What the command line asks of a run.
#include <cstdint>
#include <optional>
#include <string>

enum class RunMode { help, autoPlay, season, game };

struct RunOptions {
    RunMode mode = RunMode::help;
    std::optional<std::uint64_t> seed;
    int league = 0;              // season: league slot 1..5
    std::optional<int> days;     // season: stop after this many days
    bool update = false;         // apply to TEAM.DAT and PLAYERS.DAT
    std::optional<std::string> exportName;   // NAME of NAME.EXP, upper case
    int visitor = 0;             // game: team record numbers
    int home = 0;
};
