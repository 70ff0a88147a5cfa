#pragma once
// Texts from a request are checked before anything is stored or served: well-formed UTF-8 of a
// bounded length without control characters, "<" or ">" (others show them in rich-text labels);
// part names the character rig knows; colours as six hexadecimal digits.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/rig/CharacterRig.h"

namespace server::texts {

// Well-formed UTF-8, at most `maxLength` code points, no control character, "<" or ">".
bool IsPlainText(std::string_view text, std::size_t maxLength);
// A player id: a GUID in its usual form, 8-4-4-4-12 hexadecimal digits.
bool IsPlayerId(std::string_view text);
// A device identifier: 1-128 printable ASCII characters but "<" and ">".
bool IsDeviceId(std::string_view text);
// Six hexadecimal digits RRGGBB, no "#".
bool IsHexColour(std::string_view text);
// A part of the rig's catalogue in that slot; chest and legs parts may be named without their
// " Male" or " Female" suffix, as items name them. An empty text is no part, and allowed.
bool IsPartOrEmpty(platform::SlotCategory slot, std::string_view name);
// An item's equipment text: empty (no item), or "Part;RRGGBB;RRGGBB;RRGGBB" with a part of the slot.
std::optional<std::string> EquipmentProblem(platform::SlotCategory slot, std::string_view text);

}  // namespace server::texts
