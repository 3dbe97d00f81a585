#pragma once
// A game as a box score: the score (by periods, for a game just played), then each team's
// players and totals. Plain lines of at most 80 characters, for the terminal or the printer.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "import/export_file.h"
#include "playgames/game_sim.h"

std::vector<std::string> BoxScoreLines(const SimulatedGame& game, const GameTeam& visitor, const GameTeam& home);

// A name field as the league files store it (padded with blanks or NULs), without the padding.
std::string StoredText(std::string_view text);
// "Springfield Hawks", and "J. Smith", from the stored fields.
std::string BoxTeamName(std::string_view cityName, std::string_view nickname);
std::string BoxPlayerName(std::string_view firstName, std::string_view lastName);

// A game known by its export record alone (one read back from the game archive): the names by
// export row, as the caller found them; an empty name is a row that holds no player. The record
// keeps no periods, so the score stands alone.
struct BoxNames {
    std::string team;
    std::array<std::string, playerRowsPerTeam + 1> players;   // rows 1..12
};
std::vector<std::string> RecordBoxScoreLines(const GameExportRecord& game, const BoxNames& visitor, const BoxNames& home);
