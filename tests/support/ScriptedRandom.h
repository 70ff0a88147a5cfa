#pragma once
// Makes the shared generator draw exactly the words a test wants next.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Random.h"

namespace testsupport {

// The next draws of the shared generator give exactly these words (at most four): the xorshift
// step is inverted to find the state that produces them.
inline void ScriptDraws(std::vector<uint32_t> words) {
    ASSERT_LE(words.size(), 4u);
    words.resize(4, 0x9E3779B9u);
    // The step: t = x ^ (x << 11); result = w ^ (w >> 19) ^ t ^ (t >> 8).
    auto mix = [](uint32_t w) { return w ^ (w >> 19); };
    auto unmixX = [](uint32_t v) {
        const uint32_t t = v ^ (v >> 8) ^ (v >> 16) ^ (v >> 24);
        return t ^ (t << 11) ^ (t << 22);
    };
    const uint32_t w = unmixX(words[3] ^ mix(words[2]));
    const uint32_t x = unmixX(words[0] ^ mix(w));
    const uint32_t y = unmixX(words[1] ^ mix(words[0]));
    const uint32_t z = unmixX(words[2] ^ mix(words[1]));
    engine::Random::Shared().SetState({x, y, z, w});
    engine::Random probe = engine::Random::Shared();
    for (uint32_t word : words) ASSERT_EQ(probe.NextUInt(), word);
}

// The word that makes an integer draw from `count` values (Range(0, count)) give `index`.
inline uint32_t Pick(int index, int count) {
    return static_cast<uint32_t>(((static_cast<uint64_t>(index) << 32) + static_cast<uint64_t>(count) - 1) /
                                 static_cast<uint64_t>(count));
}

// The word that makes a whole-number range draw (both bounds included) give `value`.
inline uint32_t PickIn(int value, int minInclusive, int maxInclusive) {
    return Pick(value - minInclusive, maxInclusive - minInclusive + 1);
}

}  // namespace testsupport
