/*
 * Checks how numbers become report text, in fixed pictures of # positions and in a free form
 * without a picture. Tables of named cases feed the two parameterized tests, so a new rule is
 * added as a row and needs no new test body. A separate sweep builds thousands of values and uses
 * snprintf as the reference for digits and rounding. No state passes between the tests, and their
 * order does not matter.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "reports/picture_format.h"

namespace {

struct PictureCase {
    // Becomes the last part of the generated test name, so it must be unique within the table and
    // hold only letters, digits and underscores.
    const char* name;
    double value;
    const char* picture;
    const char* expected;
};

// GoogleTest finds this by argument type and prints the case name; without it a failure would show
// the raw bytes of the struct.
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class PictureCases : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureCases, WritesTheFigure) {
    const PictureCase& c = GetParam();
    EXPECT_EQ(Picture(c.value, c.picture), c.expected) << c.value << " with \"" << c.picture << "\"";
    // Appended to a line under way, the figure follows what the line holds and changes none of it.
    std::string line = "held ";
    AppendPicture(line, c.value, c.picture);
    EXPECT_EQ(line, std::string("held ") + c.expected);
}

// A result is as long as its picture unless the number does not fit; then % comes first and the
// whole number follows. Rounding happens before the fit is judged: 9.96 in "#.#" becomes 10.0,
// which needs two integer positions, so "%10.0" is written. The minus needs a position too: -9
// fills "##", while -10 gives "%-10".
INSTANTIATE_TEST_SUITE_P(
    PictureFormat, PictureCases,
    ::testing::Values(
        PictureCase{"zeroIntegerPartWritesOneZero", 0.5, "#.###", "0.500"},
        PictureCase{"zeroPaddedOnTheLeft", 0, "##.#", " 0.0"},
        PictureCase{"minusTakesAPosition", -4, "##.#", "-4.0"},
        PictureCase{"minusFitsBesideOneDigit", -9, "##", "-9"},
        PictureCase{"overflowWritesPercentAndTheWholeNumber", 1000, "###", "%1000"},
        PictureCase{"negativeOverflowWhenTheSignDoesNotFit", -10, "##", "%-10"},
        PictureCase{"negativeOverflowKeepsTheFraction", -123.4, "##.#", "%-123.4"},
        PictureCase{"roundingCarriesIntoOverflow", 9.96, "#.#", "%10.0"},
        PictureCase{"roundsToTheDecimalsGiven", 0.6666, "#.###", "0.667"},
        PictureCase{"roundsUpIntoTheNextInteger", 3.96, "##.#", " 4.0"},
        PictureCase{"noPointRoundsToAnInteger", 0.4, "##", " 0"},
        PictureCase{"negativeThatRoundsToZeroHasNoSign", -0.04, "##.#", " 0.0"},
        PictureCase{"storedThousandthsAsSingleReal", static_cast<double>(667 / 1000.0f), "  #.###", "  0.667"},
        PictureCase{"trailingLiteralBlank", 12, "#### ", "  12 "},
        PictureCase{"blanksAroundTwoPositions", 7, " ## ", "  7 "},
        PictureCase{"leadingLiteralText", 2, "Page ####", "Page    2"},
        PictureCase{"storedTenthsAsSingleReal", static_cast<double>(1012 / 10.0f), "      ###.#", "      101.2"},
        PictureCase{"noPositionBeforeThePoint", 0.25, ".###", ".250"},
        PictureCase{"aPointAwayFromTheFieldIsLiteral", 12, "Pct. ##", "Pct. 12"},
        PictureCase{"onlyLiteralsStayAsTheyStand", 5, "--- ", "--- "},
        // Figures beyond the stored ones, and a point with no decimals after it.
        PictureCase{"pointWithoutDecimals", 12.4, "###.", " 12."},
        PictureCase{"negativeWithNoPositionBeforeThePoint", -0.5, ".#", "%-.5"},
        PictureCase{"notASingleRealGetsPrintfsDigits", 0.1, "#.####", "0.1000"},
        PictureCase{"aBillionOverflows", 2.5e9, "####", "%2500000000"}),
    [](const auto& info) { return std::string(info.param.name); });

// The figures the reports print are stored integers over a scale, and their quotients: every one
// of them, and the halves among them, is written with exactly the digits printf gives it.
TEST(PictureFormat, StoredFiguresGetPrintfsDigits) {
    // Exact binary halves such as 0.125 at two decimals test the tie rule, while 2.675 is stored
    // slightly below its half and must round down.
    std::vector<double> values{0.0625, 41.25, 0.125, -0.0005, 2.675, 1e8 + 0.5, 99999.9995, -7.25};
    for (int stored = -2000; stored <= 33000; stored += 7)
        for (float scale : {1.0f, 10.0f, 100.0f, 1000.0f}) values.push_back(static_cast<float>(stored) / scale);
    // Games start at 1, so no quotient divides by zero, and steps of 9 end exactly on 82.
    for (int total = 0; total <= 400; total += 3)
        for (int games = 1; games <= 82; games += 9) values.push_back(static_cast<float>(total) / static_cast<float>(games));
    // The index is the number of decimals. Ten integer positions hold every value above, so the
    // overflow form never appears here.
    const char* pictures[] = {"##########", "##########.#", "##########.##", "##########.###"};
    for (double value : values) {
        for (int decimals = 0; decimals <= 3; ++decimals) {
            char digits[128];
            std::snprintf(digits, sizeof digits, "%.*f", decimals, value);
            std::string expected = digits;
            // snprintf keeps the sign of a negative that rounds to zero, and a picture drops it:
            // -0.0005 at two decimals is "-0.00" there and "0.00" here.
            if (expected[0] == '-' && expected.find_first_of("123456789") == std::string::npos) expected.erase(0, 1);
            std::string picture = pictures[decimals];
            // The subtraction is unsigned, so a value wider than its picture would wrap to a huge
            // count and make insert throw.
            expected.insert(0, picture.size() - expected.size(), ' ');
            ASSERT_EQ(Picture(value, picture), expected) << value << " to " << decimals << " decimals";
        }
    }
}

struct FreeCase {
    const char* name;
    double value;
    const char* expected;
};

void PrintTo(const FreeCase& c, std::ostream* os) { *os << c.name; }

class FreeNumberCases : public ::testing::TestWithParam<FreeCase> {};

TEST_P(FreeNumberCases, SignShortestFormAndOneBlank) {
    const FreeCase& c = GetParam();
    EXPECT_EQ(FreeNumber(c.value), c.expected) << c.value;
}

INSTANTIATE_TEST_SUITE_P(PictureFormat, FreeNumberCases,
                         ::testing::Values(FreeCase{"whole", 12, " 12 "}, FreeCase{"negative", -3, "-3 "},
                                           FreeCase{"zero", 0, " 0 "}, FreeCase{"fractionDropsLeadingZero", 0.5, " .5 "},
                                           FreeCase{"negativeFraction", -0.5, "-.5 "},
                                           FreeCase{"noTrailingZeros", 1.5, " 1.5 "},
                                           FreeCase{"singlePrecisionShortest", 0.1, " .1 "},
                                           FreeCase{"largeWhole", 32767, " 32767 "}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
