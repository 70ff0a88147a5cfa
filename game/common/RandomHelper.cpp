#include "game/common/RandomHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace game::RandomHelper {

bool Roll(float chance) {
    // The draw comes first whatever the chance, so the generator's sequence never depends on it.
    const int32_t draw = engine::Random::Shared().Range(0, 100);
    if (std::isnan(chance)) return false;
    // Beyond the draw's range every chance acts the same; clamping keeps the conversion defined.
    const float rounded = engine::mathf::RoundHalfEven(std::clamp(chance, -1.0f, 101.0f));
    return draw < static_cast<int32_t>(rounded);
}

bool Roll(int32_t chance) { return engine::Random::Shared().Range(0, 100) < chance; }

float RangeRandomFloat(float minInclusive, float maxExclusive) {
    return engine::Random::Shared().Range(minInclusive, maxExclusive);
}

namespace {
// max + 1 without overflow: the largest integer cannot be drawn as an upper bound.
int32_t ExclusiveBound(int32_t maxInclusive) {
    return maxInclusive == std::numeric_limits<int32_t>::max() ? maxInclusive : maxInclusive + 1;
}
}  // namespace

int32_t RangeRandom(int32_t minInclusive, int32_t maxInclusive) {
    return engine::Random::Shared().Range(minInclusive, ExclusiveBound(maxInclusive));
}

int32_t RangeRandom(int32_t minInclusive, int32_t maxInclusive, int32_t seed) {
    auto& random = engine::Random::Shared();
    random.InitState(seed);
    const int32_t value = random.Range(minInclusive, ExclusiveBound(maxInclusive));
    random.InitState(engine::Clock::TickCount());
    return value;
}

bool RandomBool() { return engine::Random::Shared().Value() > 0.5f; }

}  // namespace game::RandomHelper
