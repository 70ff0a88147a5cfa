/*
 * Pins down how numbers become integers and colour bytes, with halves going to the even neighbour
 * whatever rounding mode the processor is in.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#include "engine/core/Math.h"

using namespace engine;

TEST(Math, RoundHalfEvenAndTruncation) {
    // 2.5 and 3.5 are both halfway and go to 2 and 4; -3.7 rounds to -4 but truncates towards zero
    // to -3.
    struct Case { float in; int rounded; int truncated; };
    for (auto c : {Case{2.5f, 2, 2}, Case{3.5f, 4, 3}, Case{-2.5f, -2, -2}, Case{-3.7f, -4, -3}, Case{0.49f, 0, 0}}) {
        EXPECT_EQ(mathf::RoundToInt(c.in), c.rounded) << c.in;
        EXPECT_EQ(mathf::TruncToInt(c.in), c.truncated) << c.in;
    }
}

// Another library switching the rounding mode must not change a single game result.
TEST(Math, RoundHalfEvenIgnoresTheRoundingMode) {
    struct Case { double in; double rounded; };
    const Case cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2},
                          {2.5001, 3}, {-0.4, -0.0}, {-7.0, -7}, {8388609.0, 8388609}, {1e300, 1e300}};
    const int before = std::fegetround();
    for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        ASSERT_EQ(std::fesetround(mode), 0);
        for (const Case& c : cases) {
            // The volatile read keeps the compiler from working out the result in advance, when
            // the mode set above would have no effect.
            volatile double in = c.in;
            EXPECT_EQ(mathf::RoundHalfEven(in), c.rounded) << c.in << " mode " << mode;
            EXPECT_EQ(mathf::RoundHalfEven(static_cast<float>(in)), static_cast<float>(c.rounded))
                << c.in << " mode " << mode;
            // -0.0 and 0.0 compare equal, so the sign needs its own check: -0.4 must give -0.0.
            EXPECT_EQ(std::signbit(mathf::RoundHalfEven(in)), std::signbit(c.rounded)) << c.in;
        }
        volatile float half = 4.5f;
        EXPECT_EQ(mathf::RoundToInt(half), 4) << "mode " << mode;
    }
    // The mode would otherwise carry over into later tests.
    std::fesetround(before);
    EXPECT_TRUE(std::isnan(mathf::RoundHalfEven(std::nan(""))));
}

TEST(Math, ColourBytesSurviveTheFloatTrip) {
    for (int v = 0; v < 256; ++v) {
        Color32 c(static_cast<uint8_t>(v), 111, 0, 255);
        EXPECT_EQ(Color32::FromColor(c.ToColor()), c) << v;
    }
}
