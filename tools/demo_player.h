#pragma once
// One invented player of the demo season: position, rating texts and a real-season
// statistics block that adds up.
#include <array>
#include <string_view>

#include "data/player_file.h"
#include "tools/demo_random.h"

// How much a player plays, which sets his games and minutes.
enum class DemoRole { starter, rotation, reserve, freeAgent };

// Which figures the player's real season kept. Older seasons had no three-point line and did
// not count everything that is counted now; the data files mark such a figure as not recorded
// with a negative value.
enum class DemoEra {
    modern,            // every figure recorded
    noTurnovers,       // no three-point line; turnovers and the high game not recorded
    totalReboundsOnly  // no three-point line; offensive and defensive rebounds, steals,
                       // turnovers and blocks not recorded
};

struct DemoPlayerPlan {
    std::string_view firstName;
    std::string_view lastName;
    std::string_view position;   // one of the seven position labels, 3 characters
    DemoRole role = DemoRole::reserve;
    DemoEra era = DemoEra::modern;
    int seasonLength = 82;
    bool onRoster = false;
};

PlayerArrays MakeDemoPlayer(DemoRandom& random, const DemoPlayerPlan& plan);

// The rating grades, best first; every two-character rating text is one of them.
inline constexpr std::array<std::string_view, 12> demoRatingGrades{"A+", "A ", "A-", "B+", "B ", "B-",
                                                                  "C+", "C ", "C-", "D+", "D ", "F "};
