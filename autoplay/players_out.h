#pragma once
// The full-screen list of one team's active players on which up to three are kept out of a
// scheduled game.
#include <array>

#include "autoplay/schedule_file.h"
#include "shell/organizer.h"

inline constexpr char statusActive = 'A';    // 65, will play
inline constexpr char statusInjured = 'I';   // 73, injuryGames > 0, cannot be changed here
inline constexpr char statusOut = 'O';       // 79, kept out by the user

// Entries 1..12, one per roster row.
using PlayerStatusTable = std::array<char, maxOutRosterSlot + 1>;

// Shows rows 1..n of the team and roster in memory (app.team, app.roster) and returns when "Done"
// is chosen with at most three players out; entries 1..n of playerStatus then hold the result.
void SelectPlayersOut(Organizer& app, PlayerStatusTable& playerStatus, int n);
