#pragma once
// A played game as a box score: the score by periods, then each team's players and totals.
// Plain lines of at most 80 characters, for the terminal or the printer.
#include <string>
#include <vector>

#include "playgames/game_sim.h"

std::vector<std::string> BoxScoreLines(const SimulatedGame& game, const GameTeam& visitor, const GameTeam& home);
