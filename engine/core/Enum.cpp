/*
 * Backs the enum templates with two services that need no enum type: decimal text for numbers,
 * kept in a locked process-wide set so that returned views last, and a strict parser of signed
 * 64-bit numbers.
 */
#include "engine/core/Enum.h"

#include <charconv>
#include <mutex>
#include <unordered_set>

namespace engine::detail {
namespace {

std::string_view Intern(std::string text) {
    static std::mutex mutex;
    static std::unordered_set<std::string>* texts = new std::unordered_set<std::string>();  // never freed
    std::lock_guard lock(mutex);
    // Elements of an unordered set never move, so views into them stay valid.
    return *texts->insert(std::move(text)).first;
}

}  // namespace

std::string_view EnumNumberText(int64_t value) {
    return Intern(std::to_string(value));
}
std::string_view EnumNumberText(uint64_t value) {
    return Intern(std::to_string(value));
}

std::optional<int64_t> ParseEnumNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    bool negative = false;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // The whole text must be used up, so "12a" is refused, and so is a second sign as in "+-5".
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (!negative) {
        if (magnitude > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<int64_t>(magnitude);
    }
    // The negative side reaches one further, to 2^63; negating as unsigned gives INT64_MIN without
    // signed overflow.
    if (magnitude > static_cast<uint64_t>(INT64_MAX) + 1) return std::nullopt;
    return static_cast<int64_t>(0 - magnitude);
}

}  // namespace engine::detail
