/*
 * Compares the conversion of whole arrays of figures with the conversion of one figure at a time.
 * RealsToStored multiplies by a scale, rounds to 16 bits and reports how many figures fitted;
 * StoredToReals goes the other way. The array lengths are chosen so that both full blocks of eight
 * and the shorter tail are exercised. Two tests change the processor's rounding mode, which is
 * shared by all code on the thread, and set it back to nearest at the end.
 */
#include "data/value_block.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <algorithm>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "data/codec.h"

namespace {

// The low byte comes first, and the cast restores the sign: bytes FF FF give -1 and 00 80 give
// -32768.
std::int16_t StoredAt(const std::vector<std::uint8_t>& stored, std::size_t i) {
    return static_cast<std::int16_t>(stored[2 * i] | (stored[2 * i + 1] << 8));
}

// What the block gives for values x scales must be what ProductToStored gives one at a time:
// the same integers, and the first index that does not fit.
void ExpectSameAsOneByOne(const std::vector<float>& values, const std::vector<float>& scales) {
    // The 0xEE filling makes a position that was never written unlikely to pass as a result.
    std::vector<std::uint8_t> stored(2 * values.size(), 0xEE);
    std::size_t fitted = RealsToStored(values.data(), scales.data(), values.size(), stored.data());
    // When everything fits, the reported index is the number of values.
    std::size_t expectedFitted = values.size();
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::optional<std::int16_t> one = ProductToStored(values[i] * scales[i]);
        if (!one) {
            // Values after the first one that does not fit are not compared; only the index counts
            // from there on.
            expectedFitted = i;
            break;
        }
        ASSERT_EQ(StoredAt(stored, i), *one) << "value " << values[i] << " x" << scales[i] << " at " << i;
    }
    ASSERT_EQ(fitted, expectedFitted);
}

// Products at the edges of rounding and of the 16-bit range, NaN and infinities.
const std::vector<float> edgeProducts = {
    0.0f, -0.0f, 0.5f, 1.5f, 2.5f, -0.5f, -1.5f, -2.5f, 2.4999f, 2.5001f, -0.3f, -0.7f, -1.25f, -1.75f,
    -3.5f, 1e-30f, -1e-30f, 32767.0f, 32767.4f, 32766.5f, -32768.0f, -32768.5f, -32767.5f, 457.0f,
};
// The test that uses these multiplies them by 10 first, so 32767.5 arrives as 327675 and the
// largest float as infinity.
const std::vector<float> productsThatDoNotFit = {
    32767.5f, 32768.0f, -32768.6f, -32769.0f, 40000.0f, std::numeric_limits<float>::infinity(),
    -std::numeric_limits<float>::infinity(), std::nanf(""), std::numeric_limits<float>::max(),
};

const int roundingModes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};

TEST(ValueBlock, EveryEdgeProductRoundsAsOneByOneInEveryLaneAndRoundingMode) {
    // 11 values: a block of eight and a tail of three; each edge product visits every position.
    for (int mode : roundingModes) {
        ASSERT_EQ(std::fesetround(mode), 0);
        for (float product : edgeProducts)
            for (std::size_t lane = 0; lane < 11; ++lane) {
                // The neighbours hold 7, a figure that fits, so only the product under test can
                // stop the conversion.
                std::vector<float> values(11, 7.0f), scales(11, 1.0f);
                values[lane] = product;
                ExpectSameAsOneByOne(values, scales);
            }
    }
    // The mode outlives the test, so later tests in the same run would otherwise inherit rounding
    // toward zero.
    std::fesetround(FE_TONEAREST);
}

TEST(ValueBlock, AProductThatDoesNotFitIsFoundAtItsIndex) {
    for (float product : productsThatDoNotFit)
        for (std::size_t lane = 0; lane < 19; ++lane) {
            // 19 values make two blocks of eight and a tail of three. The others come to 3 x 10 =
            // 30 and fit.
            std::vector<float> values(19, 3.0f), scales(19, 10.0f);
            values[lane] = product;
            values[18] = product;   // a later one too: the first is reported
            std::vector<std::uint8_t> stored(2 * values.size());
            EXPECT_EQ(RealsToStored(values.data(), scales.data(), values.size(), stored.data()), lane)
                << product << " at " << lane;
        }
}

TEST(ValueBlock, RandomFiguresRoundAsOneByOneWhateverTheRoundingMode) {
    // The fixed seed repeats the same generator sequence on every run, so a failure can be
    // reproduced.
    std::mt19937 random(1987);
    std::uniform_real_distribution<float> figure(-40.0f, 40.0f);
    // Reaches a little beyond the 16-bit range on both sides, so some whole figures do not fit.
    std::uniform_int_distribution<int> whole(-33000, 33000);
    const float scaleChoices[] = {1.0f, 10.0f, 100.0f, 1000.0f};
    for (int mode : roundingModes) {
        ASSERT_EQ(std::fesetround(mode), 0);
        for (int round = 0; round < 2000; ++round) {
            std::vector<float> values(72), scales(72);
            for (std::size_t i = 0; i < values.size(); ++i) {
                scales[i] = scaleChoices[random() % 4];
                // Halves, whole numbers and fractions of the scaled figures the files hold.
                switch (random() % 3) {
                    case 0: values[i] = figure(random); break;
                    case 1: values[i] = static_cast<float>(whole(random)) / scales[i]; break;
                    // Aims at ties: 25 / 2 + 0.5 = 12.5, divided by a scale of 10, gives 1.25,
                    // which scales back to 12.5.
                    default: values[i] = (static_cast<float>(whole(random) / 2) + 0.5f) / scales[i]; break;
                }
            }
            ExpectSameAsOneByOne(values, scales);
            // A failed ASSERT inside the helper ends only the helper. Leaving the loop here,
            // rather than returning, still lets the rounding mode be restored below.
            if (testing::Test::HasFatalFailure()) break;
        }
    }
    std::fesetround(FE_TONEAREST);
}

TEST(ValueBlock, EveryStoredIntegerLoadsAsOneByOneAndStoresBack) {
    for (float scale : {1.0f, 10.0f, 100.0f, 1000.0f}) {
        std::vector<std::uint8_t> stored(2 * 65536);
        for (int s = -32768; s <= 32767; ++s) {
            auto raw = static_cast<std::uint16_t>(s);
            // Integer s sits at index s + 32768, so -32768 is first and 0 is at index 32768.
            stored[2 * static_cast<std::size_t>(s + 32768)] = static_cast<std::uint8_t>(raw & 0xFF);
            stored[2 * static_cast<std::size_t>(s + 32768) + 1] = static_cast<std::uint8_t>(raw >> 8);
        }
        // 65,536 = 8,192 blocks; an odd count leaves a tail as well.
        const std::size_t count = 65535;
        // With 65,535 values there are 8,191 blocks of eight and a tail of seven.
        std::vector<float> scales(count, scale), values(count);
        StoredToReals(stored.data(), scales.data(), count, values.data());
        for (std::size_t i = 0; i < count; ++i) {
            auto s = static_cast<std::int16_t>(static_cast<int>(i) - 32768);
            // The comparison is exact: both ways must give the same float, not just a close one.
            ASSERT_EQ(values[i], StoredToValue(s, static_cast<int>(scale))) << s << " x" << scale;
        }
        std::vector<std::uint8_t> again(2 * count);
        ASSERT_EQ(RealsToStored(values.data(), scales.data(), count, again.data()), count);
        // Only the bytes of the first range are compared, so the longer stored array does no harm.
        EXPECT_TRUE(std::equal(again.begin(), again.end(), stored.begin())) << "x" << scale;
    }
}

}  // namespace
