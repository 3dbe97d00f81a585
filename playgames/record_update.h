#pragma once
// Keeping the record book after a game: each player's line and each team's line (and their
// best and worst periods) against the individual and team entries.
#include <string_view>

#include "playgames/game_sim.h"
#include "records/record_book.h"

// A better figure takes the entry with one holder; an equal one adds a holder and keeps the
// first holder's texts. occasion names the game in the holder texts ("day 12").
void AddGameToRecordBook(RecordBook& book, const SimulatedGame& game, const GameTeam& visitor, const GameTeam& home,
                         std::string_view occasion);
