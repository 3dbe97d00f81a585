#include "reports/ratings_line.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// Every piece is written at its full width, padded or cut, so that a record built in memory
// lines up like one read from the file, whose texts always have their width. The line is laid
// out in place in its 79 characters: a listing of the whole pool writes one a record.
char* PutFixed(char* at, std::string_view text, std::size_t width) {
    std::size_t length = std::min(text.size(), width);
    std::memcpy(at, text.data(), length);
    return at + width;   // the rest of the width is already blank
}

// textOf(n) gives text n; a player in memory and the ratings taken from a record share the layout.
template <typename TextOf>
void AppendLine(std::string& out, const TextOf& textOf, float stealRating) {
    std::size_t start = out.size();
    out.resize(start + ratingsLineLength, ' ');
    char* at = out.data() + start;
    std::string_view first = textOf(playerText::firstName);
    *at++ = first.empty() ? ' ' : first[0];
    *at++ = '.';
    at = PutFixed(at, textOf(playerText::lastName), 11);
    at = PutFixed(at + 1, textOf(playerText::position), 3);
    for (int text : {playerText::fgRating, playerText::threePtRating, playerText::ftRating, playerText::offRebRating,
                     playerText::defRebRating, playerText::totRebRating})
        at = PutFixed(at + 3, textOf(text), 2);
    for (int text : {playerText::prRating, playerText::drRating, playerText::bkRating}) at = PutFixed(at + 2, textOf(text), 2);
    // The steal word is two letters, whatever the rating.
    at = PutFixed(at + 2, StealRatingText(stealRating), 2);
    at = PutFixed(at + 2, textOf(playerText::foulRating), 4);
    at = PutFixed(at + 2, textOf(playerText::duraRating), 4);
    PutFixed(at + 2, textOf(playerText::staRating), 2);
}

}  // namespace

void AppendRatingsLine(std::string& out, const PlayerArrays& player) {
    AppendLine(
        out, [&player](int text) { return std::string_view(player.text[static_cast<std::size_t>(text)]); },
        player.values[playerValue::stealRating]);
}

void AppendRatingsLine(std::string& out, const PlayerRatings& ratings) {
    AppendLine(
        out, [&ratings](int text) { return RatingsText(ratings, text); }, ratings.stealRating);
}

std::string RatingsLine(const PlayerArrays& player) {
    std::string line;
    line.reserve(ratingsLineLength);
    AppendRatingsLine(line, player);
    return line;
}
