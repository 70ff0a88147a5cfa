#pragma once
// JSON that comes from outside the build (files in the data folder, the remote configuration, a
// save copy) is parsed through here. Copying, comparing or printing a parsed value recurses once
// per level of nesting, so a text nested deeper than anything the game writes is refused before it
// is parsed, as damaged input.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// Far deeper than any record of ours, far below what recursion can bear.
inline constexpr int kMaxJsonNesting = 256;

// Whether no array or object of the text lies deeper than `maxDepth` (strings are skipped).
bool JsonNestingWithin(std::string_view text, int maxDepth = kMaxJsonNesting);

// The parsed value; nothing, with the reason in `why`, for a text that is no JSON or nests too deep.
std::optional<nlohmann::json> ParseOutsideJson(std::string_view text, std::string* why = nullptr);

}  // namespace platform
