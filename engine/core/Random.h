#pragma once
// The game's pseudo-random generator. Items, shop stock and chests are rebuilt from saved seeds,
// so everything below is part of the save format: the same seed must give the same draws on
// every machine, compiler and standard library, forever. Golden-value tests pin it. Do not
// change the algorithm, the seeding step or any mapping.
//
// Algorithm: Marsaglia's xorshift128 on four 32-bit words (x, y, z, w):
//     t = x ^ (x << 11);  x = y;  y = z;  z = w;  w = w ^ (w >> 19) ^ t ^ (t >> 8);  result = w
//
// Seeding (InitState): the seed goes through SplitMix64, which spreads every bit of it over the
// whole state (neighbouring seeds such as item seeds n and n + 1 must give unrelated first draws;
// a seeded pick takes exactly one draw). With s = (uint64)(uint32)seed and two SplitMix64 steps
//     s += 0x9E3779B97F4A7C15;  r = s;
//     r = (r ^ (r >> 30)) * 0xBF58476D1CE4E5B9;  r = (r ^ (r >> 27)) * 0x94D049BB133111EB;
//     r = r ^ (r >> 31)
// giving r1 and r2 (arithmetic modulo 2^64): x = low(r1), y = high(r1), z = low(r2), w = high(r2).
// xorshift cannot leave the all-zero state, so should a seed ever produce it, w becomes 1.
//
// Mappings from a draw u = NextUInt():
//     Range(int min, int max), min < max:  span = max - min (as 64-bit, up to 2^32 - 1);
//                                          min + (int32)((u * span) >> 32)   (64-bit product)
//     Range(int min, int max), min >= max: min, and no draw is taken.
//     Value():                             (float)(u >> 8) / 16777215.0f, in [0, 1], 1 included
//     Range(float min, float max):         t = Value(); r = min + (max - min) * t (float arithmetic),
//                                          then clamped between the bounds so rounding never
//                                          steps outside them (inverted bounds work the same way)
//
// No standard-library distribution is used anywhere: their results differ between libraries.
// Main thread only, like every other piece of game state.
#include <cstdint>

namespace engine {

class Random {
public:
    struct State {
        uint32_t x = 0;
        uint32_t y = 0;
        uint32_t z = 0;
        uint32_t w = 0;
        constexpr bool operator==(const State&) const = default;
    };

    explicit Random(int32_t seed) { InitState(seed); }
    // Seeded from the tick count plus a process-wide counter, so two generators made in the same
    // millisecond still differ (list shuffles make one per call).
    Random();

    void InitState(int32_t seed);
    uint32_t NextUInt();

    // An integer in [minInclusive, maxExclusive); answers minInclusive when the range is empty or
    // inverted. The span is computed in 64 bits, so Range(INT32_MIN, INT32_MAX) works.
    int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // A float between the bounds, both included.
    float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1], both included.
    float Value();

    State GetState() const { return state_; }
    void SetState(const State& state) { state_ = state; }

    // The one process-wide generator every random decision of the game draws from. Its first
    // state is seeded from the tick count.
    static Random& Shared();

private:
    State state_;
};

}  // namespace engine
