/*
 * Tests a name in a fixed order and answers with the first failure: encoding comes first because
 * the length count and the decoding read the text as UTF-8, and the word search runs last.
 */
#include "platform/namefilter/PvPNameRules.h"

#include "engine/core/Text.h"
#include "platform/common/Utf8.h"

namespace platform {

PvPNameProblem PvPNameRules::Check(std::string_view name, const NameFilter& filter) {
    if (!utf8::IsValid(name)) return PvPNameProblem::BadCharacter;
    const int length = engine::Utf16Length(name);
    if (length < kMinLength) return PvPNameProblem::TooShort;
    if (length > kMaxLength) return PvPNameProblem::TooLong;
    for (char32_t cp : utf8::Decode(name)) {
        if (utf8::IsControl(cp) || cp == U'<' || cp == U'>') return PvPNameProblem::BadCharacter;
    }
    if (filter.ContainsBadWord(name)) return PvPNameProblem::BadWord;
    return PvPNameProblem::None;
}

}  // namespace platform
