/*
 * Checks strings by length and form before they are accepted, without changing them. The yes-or-no
 * checks stand alone, while EquipmentProblem builds on two of them and returns a message, or no
 * value when the text is fine. Part names are looked up in a catalogue that the first lookup fills
 * and later calls share.
 */
#include "server/TextChecks.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <set>

#include "engine/core/Text.h"
#include "platform/common/Utf8.h"
#include "platform/rig/RigPartIndex.h"

namespace server::texts {
namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The rig's catalogue, read once: the server has no figures of its own to register parts from.
const std::set<std::string, std::less<>>& Catalogue(platform::SlotCategory slot) {
    // call_once lets several threads ask at the same time while one of them fills the sets. The
    // array is allocated and kept for the life of the process, so the returned references stay
    // valid during static destruction too. The transparent comparator std::less<> allows a lookup
    // by string_view without building a string.
    static std::once_flag once;
    static std::array<std::set<std::string, std::less<>>, platform::kSlotCategoryCount>* parts = nullptr;
    std::call_once(once, [] {
        parts = new std::array<std::set<std::string, std::less<>>, platform::kSlotCategoryCount>();
        for (int i = 0; i < platform::kSlotCategoryCount; ++i) {
            auto names = platform::RigPartIndex::CatalogueParts(static_cast<platform::SlotCategory>(i));
            (*parts)[static_cast<std::size_t>(i)] = {names.begin(), names.end()};
        }
    });
    // The slot is used as an index without a range check, so it must lie below kSlotCategoryCount.
    return (*parts)[static_cast<std::size_t>(slot)];
}

}  // namespace

bool IsPlainText(std::string_view text, std::size_t maxLength) {
    // A code point takes at most four bytes in UTF-8, so with a limit of 64 a text over 256 bytes
    // is turned away before it is decoded.
    if (text.size() > maxLength * 4 || !platform::utf8::IsValid(text)) return false;
    const std::u32string points = platform::utf8::Decode(text);
    if (points.size() > maxLength) return false;
    return std::none_of(points.begin(), points.end(), [](char32_t cp) {
        return platform::utf8::IsControl(cp) || cp == U'<' || cp == U'>';
    });
}

bool IsPlayerId(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // A dash is required at these four positions and refused elsewhere, since it is no
        // hexadecimal digit.
        if (dash ? text[i] != '-' : !IsHexDigit(text[i])) return false;
    }
    return true;
}

bool IsDeviceId(std::string_view text) {
    if (text.empty() || text.size() > 128) return false;
    // Bytes above 0x7E fail whether char is signed (they are negative) or unsigned.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E && c != '<' && c != '>'; });
}

bool IsHexColour(std::string_view text) { return text.size() == 6 && std::all_of(text.begin(), text.end(), IsHexDigit); }

bool IsPartOrEmpty(platform::SlotCategory slot, std::string_view name) {
    if (name.empty()) return true;
    if (!IsPlainText(name, 64)) return false;
    const auto& parts = Catalogue(slot);
    if (parts.count(name)) return true;
    if (slot == platform::SlotCategory::Armor || slot == platform::SlotCategory::Pants) {
        const std::string base(name);
        return parts.count(base + " Male") || parts.count(base + " Female");
    }
    return false;
}

std::optional<std::string> EquipmentProblem(platform::SlotCategory slot, std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto fields = engine::Split(text, ";");
    if (fields.size() != 4) return "an equipment text has four fields";
    // The emptiness test comes first because IsPartOrEmpty accepts an empty name, which would let
    // ";112233;112233;112233" through.
    if (fields[0].empty() || !IsPartOrEmpty(slot, fields[0])) return "an unknown part";
    for (std::size_t i = 1; i < 4; ++i) {
        if (!IsHexColour(fields[i])) return "a colour that is not RRGGBB";
    }
    return std::nullopt;
}

}  // namespace server::texts
