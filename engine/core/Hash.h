#pragma once
// The string hash behind seeds and anything else that must give the same number on every
// machine and every build: 32-bit FNV-1a over the UTF-8 bytes. Never std::hash, whose results
// differ between standard libraries and runs.
#include <cstdint>
#include <string_view>

namespace engine {

constexpr uint32_t StableHashU32(std::string_view text) {
    uint32_t hash = 2166136261u;  // FNV offset basis
    for (char c : text) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;  // FNV prime
    }
    return hash;
}

// The same bits read as a signed 32-bit number (two's complement).
constexpr int32_t StableHash(std::string_view text) {
    return static_cast<int32_t>(StableHashU32(text));
}

}  // namespace engine
