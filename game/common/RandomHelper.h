#pragma once
// Percent rolls, ranges and picks from arrays, all on the one shared generator (list picks in
// ExtensionMethods.h). Chances are percentages: a roll draws a whole number from 0 to 99 and
// succeeds below the chance. Integer ranges include both bounds.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/common/ExtensionMethods.h"

namespace game::RandomHelper {

// The chance rounded to the nearest whole number, halves to the even one (2.5 acts as 2).
bool Roll(float chance);
bool Roll(int32_t chance);
float RangeRandomFloat(float minInclusive, float maxExclusive);
// Both bounds can come out; min above max answers min.
int32_t RangeRandom(int32_t minInclusive, int32_t maxInclusive);
// Seeds the generator, draws, then reseeds it from the tick count alone (no salt).
int32_t RangeRandom(int32_t minInclusive, int32_t maxInclusive, int32_t seed);
bool RandomBool();

template <class T>
T GetRandomParam(const std::vector<T>& list) {
    return ExtensionMethods::GetRandomFromList(std::vector<T>(list));
}
template <class T>
T GetRandomParam(std::initializer_list<T> list) {
    return ExtensionMethods::GetRandomFromList(std::vector<T>(list));
}
template <class T>
T GetRandomParamWithSeed(int32_t seed, const std::vector<T>& list) {
    return ExtensionMethods::GetRandomFromList(std::vector<T>(list), seed);
}
template <class T>
T GetRandomParamWithSeed(int32_t seed, std::initializer_list<T> list) {
    return ExtensionMethods::GetRandomFromList(std::vector<T>(list), seed);
}

}  // namespace game::RandomHelper
