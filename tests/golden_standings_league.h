#pragma once
// The league of tests/golden/standings_league.txt: EAST lists its teams worst first, so the
// ranking has to move them; WEST has a leader with a worse win-loss difference than the
// runner-up. The real-season groups are all 9-9 at .500.
#include "tests/league_builder.h"

void BuildGoldenStandingsLeague(ShellFixture& f);
