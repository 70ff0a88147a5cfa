/*
 * Expands a 32-bit seed into four state words and advances them by one step per draw, mapping each
 * draw to an integer or float range. Callers sharing a generator share its sequence, so an added
 * or dropped draw shifts every later result.
 */
#include "engine/core/Random.h"

#include <atomic>

#include "engine/core/Clock.h"

namespace engine {
namespace {

std::atomic<uint32_t> gAutoSeedCounter{0};

// Advances s through the reference, so two calls in a row yield different halves of the state.
uint64_t SplitMix64(uint64_t& s) {
    s += 0x9E3779B97F4A7C15ull;
    uint64_t r = s;
    r = (r ^ (r >> 30)) * 0xBF58476D1CE4E5B9ull;
    r = (r ^ (r >> 27)) * 0x94D049BB133111EBull;
    return r ^ (r >> 31);
}

}  // namespace

Random::Random() {
    // An odd multiplier is invertible modulo 2^32, so distinct counter values give distinct
    // seeds within one tick.
    uint32_t counter = gAutoSeedCounter.fetch_add(1, std::memory_order_relaxed);
    uint32_t seed = static_cast<uint32_t>(Clock::TickCount()) + counter * 0x9E3779B9u;
    InitState(static_cast<int32_t>(seed));
}

void Random::InitState(int32_t seed) {
    // Going through uint32_t avoids sign extension: -1 enters as 0xFFFFFFFF, not as 64 set bits.
    uint64_t s = static_cast<uint32_t>(seed);
    uint64_t r1 = SplitMix64(s);
    uint64_t r2 = SplitMix64(s);
    state_.x = static_cast<uint32_t>(r1);
    state_.y = static_cast<uint32_t>(r1 >> 32);
    state_.z = static_cast<uint32_t>(r2);
    state_.w = static_cast<uint32_t>(r2 >> 32);
    if ((state_.x | state_.y | state_.z | state_.w) == 0) state_.w = 1;
}

uint32_t Random::NextUInt() {
    uint32_t t = state_.x ^ (state_.x << 11);
    state_.x = state_.y;
    state_.y = state_.z;
    state_.z = state_.w;
    state_.w = state_.w ^ (state_.w >> 19) ^ t ^ (t >> 8);
    return state_.w;
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (minInclusive >= maxExclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Scales the draw without modulo: with a span of 10, draw 0x80000000 gives 5 and the largest
    // draw gives 9.
    uint64_t offset = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int32_t>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(offset));
}

float Random::Value() {
    // A float holds 24 bits exactly, so the largest value divides to exactly 1.
    uint32_t bits = NextUInt() >> 8;
    return static_cast<float>(bits) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    // Takes a draw even when both bounds are equal, unlike the integer version.
    float t = Value();
    float width = maxInclusive - minInclusive;
    float scaled = width * t;
    float r = minInclusive + scaled;
    float lo = minInclusive < maxInclusive ? minInclusive : maxInclusive;
    float hi = minInclusive < maxInclusive ? maxInclusive : minInclusive;
    return r < lo ? lo : (r > hi ? hi : r);
}

Random& Random::Shared() {
    static Random shared(Clock::TickCount());
    return shared;
}

}  // namespace engine
