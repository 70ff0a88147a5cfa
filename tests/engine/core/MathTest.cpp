#include <gtest/gtest.h>

#include "engine/core/Math.h"

using namespace engine;

TEST(Math, RoundHalfEvenAndTruncation) {
    struct Case { float in; int rounded; int truncated; };
    for (auto c : {Case{2.5f, 2, 2}, Case{3.5f, 4, 3}, Case{-2.5f, -2, -2}, Case{-3.7f, -4, -3}, Case{0.49f, 0, 0}}) {
        EXPECT_EQ(mathf::RoundToInt(c.in), c.rounded) << c.in;
        EXPECT_EQ(mathf::TruncToInt(c.in), c.truncated) << c.in;
    }
}

TEST(Math, ColourBytesSurviveTheFloatTrip) {
    for (int v = 0; v < 256; ++v) {
        Color32 c(static_cast<uint8_t>(v), 111, 0, 255);
        EXPECT_EQ(Color32::FromColor(c.ToColor()), c) << v;
    }
}
