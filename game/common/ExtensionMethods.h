#pragma once
// Random picks from lists, on the one shared generator. ExtensionMethods is a namespace, not a
// class, because every subsystem adds its own helpers to it in its own headers (balancing cells
// in CSVReader.h, text and markup in TextExtensions.h, level types with the level data).
//
// A seeded pick seeds the shared generator, draws once, and puts the generator back on a state
// from the tick count plus `tickSalt`, which rises by one per seeded pick so two picks within one
// millisecond do not leave the generator on the same state. The position a seeded pick takes
// depends only on the seed and the list's length.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

namespace game::ExtensionMethods {

// Raised by one after every seeded list pick; never reset, never saved.
inline int32_t tickSalt = 0;

namespace detail {

// Picks of references skip what is null; any other value counts.
template <class T>
bool IsNull(const T&) {
    return false;
}
template <class T>
bool IsNull(T* value) {
    return value == nullptr;
}
template <class T>
bool IsNull(const std::shared_ptr<T>& value) {
    return value == nullptr;
}
template <class T>
bool IsNull(const engine::Ref<T>& value) {
    return !value;
}

inline int32_t WrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// The seeded draw of a position in [0, count), then the reseed from the tick count and salt.
inline int32_t SeededIndex(int32_t seed, int32_t count) {
    auto& random = engine::Random::Shared();
    random.InitState(seed);
    const int32_t index = random.Range(0, count);
    random.InitState(WrappingAdd(engine::Clock::TickCount(), tickSalt));
    tickSalt = WrappingAdd(tickSalt, 1);
    return index;
}

}  // namespace detail

// An element at a position drawn from [0, size); the default value for an empty list.
template <class T>
T GetRandomFromList(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[static_cast<std::size_t>(engine::Random::Shared().Range(0, static_cast<int32_t>(list.size())))];
}

template <class T>
T GetRandomFromArray(const std::vector<T>& list) {
    return GetRandomFromList(list);
}

// Reproducible from the seed. An empty list answers the default value and leaves the generator
// and the salt alone.
template <class T>
T GetRandomFromList(const std::vector<T>& list, int32_t seed) {
    if (list.empty()) return T{};
    return list[static_cast<std::size_t>(detail::SeededIndex(seed, static_cast<int32_t>(list.size())))];
}

// Picks (seed 0: unseeded) and removes the first element equal to the pick.
template <class T>
T GetRandomFromListRemoveUsed(std::vector<T>& list, int32_t seed = 0) {
    if (list.empty()) return T{};
    T value = seed == 0 ? GetRandomFromList(list) : GetRandomFromList(list, seed);
    if (!detail::IsNull(value)) {
        auto it = std::find(list.begin(), list.end(), value);
        if (it != list.end()) list.erase(it);
    }
    return value;
}

// Up to `numberOfEntriesToTake` picks, each removed from the source. Every pick uses the same
// seed; the source shrinks by one each time, so the picks differ.
template <class T>
std::vector<T> GetSeveralRandomFromListRemoveUsed(std::vector<T>& list, int32_t numberOfEntriesToTake,
                                                  int32_t seed = 0) {
    std::vector<T> picked;
    for (int32_t i = 0; i < numberOfEntriesToTake && !list.empty(); ++i) {
        T value = GetRandomFromListRemoveUsed(list, seed);
        if (!detail::IsNull(value)) picked.push_back(std::move(value));
    }
    return picked;
}

// Fisher-Yates from the end, on a generator of its own: the shared one is not touched.
template <class T>
void Shuffle(std::vector<T>& list) {
    engine::Random random;
    auto n = static_cast<int32_t>(list.size());
    while (n > 1) {
        const int32_t k = random.Range(0, n);
        --n;
        std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
    }
}

// Exchanges two elements; an index out of range fails like the list's own checked access.
template <class List>
void Swap(List& list, std::size_t indexA, std::size_t indexB) {
    auto& a = list.at(indexA);
    auto& b = list.at(indexB);
    std::swap(a, b);
}

}  // namespace game::ExtensionMethods
