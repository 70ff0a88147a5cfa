/*
 * Scans the nesting depth without recursion, then parses, so that too deep and malformed texts
 * both come back as an empty optional.
 */
#include "platform/common/OutsideJson.h"

namespace platform {

bool JsonNestingWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                // The next character is skipped, so an escaped quote does not end the string.
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, [[1]] passes and [[[1]]] stops at the third bracket.
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

std::optional<nlohmann::json> ParseOutsideJson(std::string_view text, std::string* why) {
    if (!JsonNestingWithin(text)) {
        if (why) *why = "nested deeper than " + std::to_string(kMaxJsonNesting) + " levels";
        return std::nullopt;
    }
    // The false turns exceptions off; bad text yields a discarded value.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        if (why) *why = "not JSON";
        return std::nullopt;
    }
    return json;
}

}  // namespace platform
