/*
 * Builds the set of per-minute rates and shooting shares that stands for one player. ModelOfPlayer
 * first has FromRatings fill the rates, shares and minutes, then replaces them with season totals
 * divided by minutes wherever those totals are usable, and at the end clamps the shooting and the
 * minutes. Because the ratings go in first, a player with part of a season's figures, or none,
 * still comes out with a full model. Both text ratings and numeric ones pass through LeadingNumber
 * or RatingScore, which answer nullopt for unreadable text so that each caller can pick its own
 * fallback.
 */
#include "playgames/player_model.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

namespace {

constexpr float minutesPerFullGame = 48.0f;

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\0')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
    return text;
}

// Only the front of the text has to be a number: "85 x" gives 85, while "x85" gives nullopt.
std::optional<float> LeadingNumber(std::string_view text) {
    text = Trimmed(text);
    float value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr == text.data()) return std::nullopt;
    return value;
}

// An unreadable rating counts as the middle of the scale, so the formulas below land halfway
// between their ends.
float Score(const PlayerArrays& player, int text) {
    return RatingScore(player.text[static_cast<std::size_t>(text)]).value_or(0.5f);
}

// A negative result means the season left the figure out; callers test for that before dividing.
float Actual(const PlayerArrays& player, int position) {
    return player.values[static_cast<std::size_t>(playerValue::actualBase + position)];
}

// The rates of a player with no actual figure to go by, per 36 minutes, from his ratings.
PlayerModel FromRatings(const PlayerArrays& p) {
    PlayerModel m;
    auto per36 = [](float value) { return value / 36.0f; };
    m.twoPointAttempts = per36(11.0f);
    // The constant is the rate at score 0 and the factor is the spread: here 0.5 attempts per 36
    // minutes for the worst rating, 3.0 for a middling one and 5.5 for the best.
    m.threePointAttempts = per36(0.5f + 5.0f * Score(p, playerText::threePtRating));
    m.freeThrowAttempts = per36(4.0f);
    m.twoPointPct = 0.40f + 0.15f * Score(p, playerText::fgRating);
    m.threePointPct = 0.25f + 0.17f * Score(p, playerText::threePtRating);
    m.freeThrowPct = 0.55f + 0.35f * Score(p, playerText::ftRating);
    m.offensiveRebounds = per36(0.5f + 3.5f * Score(p, playerText::offRebRating));
    m.defensiveRebounds = per36(2.0f + 7.0f * Score(p, playerText::defRebRating));
    m.assists = per36(1.0f + 8.0f * Score(p, playerText::prRating));
    // This rating is a number in values, not a text, so it is clamped here instead of going
    // through Score; the result runs from 0.5 to 3.0 per 36 minutes.
    m.steals = per36(0.5f + std::clamp(p.values[playerValue::stealRating], 0.0f, 100.0f) / 40.0f);
    m.blocks = per36(0.2f + 3.0f * Score(p, playerText::bkRating));
    // The foul rating reads as fouls per 48 minutes when it is a number a game can hold.
    std::optional<float> fouls = LeadingNumber(p.text[playerText::foulRating]);
    // A rating of 4.8 gives 0.1 fouls a minute; zero, a negative, anything above 8 or no number
    // falls back to 3 per 36 minutes.
    m.fouls = fouls && *fouls > 0.0f && *fouls <= 8.0f ? *fouls / minutesPerFullGame : per36(3.0f);
    // Uses the three attempt rates, so it must come after them. With 11 twos, 3 threes and 4 free
    // throws per 36 minutes it gives 0.12 * 15.76 + 0.5, about 2.4 turnovers.
    m.turnovers = 0.12f * (m.twoPointAttempts + m.threePointAttempts + 0.44f * m.freeThrowAttempts) + per36(0.5f);
    m.minutesPerGame = 8.0f + 28.0f * Score(p, playerText::staRating);
    return m;
}

// Takes both ways of writing a share: 85 and 0.85 each give 0.85. Exactly 1 is read as the whole
// season, not as one percent.
float Durability(const PlayerArrays& p) {
    std::optional<float> dura = LeadingNumber(p.text[playerText::duraRating]);
    if (!dura) return 0.9f;
    float share = *dura > 1.0f ? *dura / 100.0f : *dura;
    return std::clamp(share, 0.3f, 1.0f);
}

}  // namespace

// Grades are scaled by the value of A+, 4.33 points, so A+ is 1, A about 0.92 and B- about 0.62;
// F- would fall below zero and is clamped. Lower-case letters count the same.
std::optional<float> RatingScore(std::string_view rating) {
    rating = Trimmed(rating);
    if (rating.empty()) return std::nullopt;
    char grade = static_cast<char>(std::toupper(static_cast<unsigned char>(rating.front())));
    if (grade >= 'A' && grade <= 'F') {
        float points = grade == 'A' ? 4.0f : grade == 'B' ? 3.0f : grade == 'C' ? 2.0f : grade == 'D' ? 1.0f : 0.0f;
        if (rating.size() > 1 && rating[1] == '+') points += 1.0f / 3.0f;
        if (rating.size() > 1 && rating[1] == '-') points -= 1.0f / 3.0f;
        return std::clamp(points / (4.0f + 1.0f / 3.0f), 0.0f, 1.0f);
    }
    std::optional<float> number = LeadingNumber(rating);
    if (!number) return std::nullopt;
    return std::clamp(*number / 100.0f, 0.0f, 1.0f);
}

PlayerModel ModelOfPlayer(const PlayerArrays& p) {
    // Every assignment below overwrites a value set here, so a skipped branch leaves the
    // rating-based figure standing.
    PlayerModel m = FromRatings(p);
    m.durability = Durability(p);
    const float games = Actual(p, statPos::games);
    const float minutes = Actual(p, statPos::minutes);
    // Guards the divisions by games and minutes below.
    if (games >= 1.0f && minutes >= 1.0f) {
        m.minutesPerGame = minutes / games;
        // A figure the season left out (negative) keeps the rate the ratings give.
        auto rate = [&](int position, float& into) {
            float total = Actual(p, position);
            if (total >= 0.0f) into = total / minutes;
        };
        const float fga = Actual(p, statPos::fieldGoalsAttempted), fgm = Actual(p, statPos::fieldGoalsMade);
        const float tpa = Actual(p, statPos::threePointersAttempted), tpm = Actual(p, statPos::threePointersMade);
        // Field goals include the threes, so the twos come by subtraction and all four totals must
        // be there. With 480 of 1000 field goals and 120 of 300 threes, the twos are 360 of 700,
        // about 0.51.
        if (fga >= 0 && fgm >= 0 && tpa >= 0 && tpm >= 0 && fga >= tpa) {
            m.twoPointAttempts = (fga - tpa) / minutes;
            m.threePointAttempts = tpa / minutes;
            // Without an attempt there is no share to compute, and the one from the ratings stays.
            if (fga - tpa >= 1.0f) m.twoPointPct = (fgm - tpm) / (fga - tpa);
            if (tpa >= 1.0f) m.threePointPct = tpm / tpa;
        }
        const float fta = Actual(p, statPos::freeThrowsAttempted), ftm = Actual(p, statPos::freeThrowsMade);
        if (fta >= 0 && ftm >= 0) {
            m.freeThrowAttempts = fta / minutes;
            if (fta >= 1.0f) m.freeThrowPct = ftm / fta;
        }
        rate(statPos::offensiveRebounds, m.offensiveRebounds);
        rate(statPos::defensiveRebounds, m.defensiveRebounds);
        // Seasons that kept only the total: the usual split of about one rebound in four.
        const float total = Actual(p, statPos::totalRebounds);
        // Must follow the two rate calls above, since it replaces both halves even when one of
        // them was known.
        if (total >= 0 && (Actual(p, statPos::offensiveRebounds) < 0 || Actual(p, statPos::defensiveRebounds) < 0)) {
            m.offensiveRebounds = 0.28f * total / minutes;
            m.defensiveRebounds = 0.72f * total / minutes;
        }
        rate(statPos::assists, m.assists);
        rate(statPos::personalFouls, m.fouls);
        rate(statPos::steals, m.steals);
        rate(statPos::blocks, m.blocks);
        // When turnovers are missing, the kept rate still rests on the attempts from the ratings,
        // not on the actual ones set above.
        rate(statPos::turnovers, m.turnovers);
    }
    // Keep the shooting within what a game of basketball knows, so that no team goes scoreless.
    m.twoPointPct = std::clamp(m.twoPointPct, 0.25f, 0.70f);
    m.threePointPct = std::clamp(m.threePointPct, 0.05f, 0.55f);
    m.freeThrowPct = std::clamp(m.freeThrowPct, 0.30f, 0.98f);
    m.minutesPerGame = std::clamp(m.minutesPerGame, 1.0f, minutesPerFullGame);
    return m;
}
