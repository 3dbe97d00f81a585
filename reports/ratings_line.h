#pragma once
// The player ratings line, the same on the screen and on paper: 79 characters under the heading
//   "NAME          POS  PCT  PCT  PCT  OFF  DEF  TOT  PR  DR  BK STL  FOUL  DURA STA"
// the initial, "." and the last name in columns 1 to 13, the position in 15 to 17, the rating
// texts ending in columns 22, 27, 32, 37, 42, 47, 51, 55 and 59, the steal word in 62 and 63,
// the foul rating in 66 to 69, the durability rating in 72 to 75 and STA in 78 and 79.
#include <string>

#include "data/player_file.h"

inline constexpr int ratingsLineLength = 79;

// Appends the line (no line end) to out, so that a long listing reuses one buffer.
void AppendRatingsLine(std::string& out, const PlayerArrays& player);
// The same from the ratings alone, as a listing of the pool decodes them.
void AppendRatingsLine(std::string& out, const PlayerRatings& ratings);
std::string RatingsLine(const PlayerArrays& player);
