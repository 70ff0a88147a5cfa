#pragma once
// What makes a PvP name: the length the name view asks for (more than 3 characters, counted as
// UTF-16 units), at most kMaxLength units (the name view's input field holds no more), well-formed
// UTF-8 without control characters, "<" or ">" (names are shown in rich-text labels), and no bad
// word. The game server registers only names that pass.
#include <string_view>

#include "platform/namefilter/NameFilter.h"

namespace platform {

enum class PvPNameProblem { None, TooShort, TooLong, BadCharacter, BadWord };

class PvPNameRules {
public:
    static constexpr int kMinLength = 4;
    static constexpr int kMaxLength = 16;

    static PvPNameProblem Check(std::string_view name, const NameFilter& filter);
};

}  // namespace platform
