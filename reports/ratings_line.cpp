#include "reports/ratings_line.h"

#include <string_view>

namespace {

// Every piece is written at its full width, padded or cut, so that a record built in memory
// lines up like one read from the file, whose texts always have their width.
void AppendFixed(std::string& out, std::string_view text, std::size_t width) {
    std::string_view cut = text.substr(0, width);
    out += cut;
    out.append(width - cut.size(), ' ');
}

void AppendText(std::string& out, std::size_t blanks, const PlayerArrays& player, int text, std::size_t width) {
    out.append(blanks, ' ');
    AppendFixed(out, player.text[static_cast<std::size_t>(text)], width);
}

}  // namespace

void AppendRatingsLine(std::string& out, const PlayerArrays& player) {
    const std::string& first = player.text[playerText::firstName];
    out += first.empty() ? ' ' : first[0];
    out += '.';
    AppendFixed(out, player.text[playerText::lastName], 11);
    AppendText(out, 1, player, playerText::position, 3);
    for (int text : {playerText::fgRating, playerText::threePtRating, playerText::ftRating, playerText::offRebRating,
                     playerText::defRebRating, playerText::totRebRating})
        AppendText(out, 3, player, text, 2);
    for (int text : {playerText::prRating, playerText::drRating, playerText::bkRating}) AppendText(out, 2, player, text, 2);
    out.append(2, ' ');
    out += StealRatingWord(player.values[playerValue::stealRating]);
    AppendText(out, 2, player, playerText::foulRating, 4);
    AppendText(out, 2, player, playerText::duraRating, 4);
    AppendText(out, 2, player, playerText::staRating, 2);
}

std::string RatingsLine(const PlayerArrays& player) {
    std::string line;
    line.reserve(ratingsLineLength);
    AppendRatingsLine(line, player);
    return line;
}
