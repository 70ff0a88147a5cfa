/*
 * Compares a skill's English and translated descriptions by counting placeholders and markup tags,
 * and logs each count that differs. Only totals matter, so a translation may freely reorder its
 * values.
 */
#include "game/devtools/SkillTextCheck.h"

#include <algorithm>

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "game/common/TextExtensions.h"
#include "game/skills/Skill.h"

namespace game::SkillTextCheck {
namespace {

constexpr std::string_view kCharacters = "{}012";

// Counts matches that do not overlap. The part must not be empty, or the search would stay at one
// position forever.
int Occurrences(std::string_view text, std::string_view part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

}  // namespace

std::vector<std::string> CountMismatches(std::string_view english, std::string_view translated) {
    std::vector<std::string> mismatches;
    // Digits count wherever they stand. English "{0} {1}" against "{0} {0}" reports "0" (1 against
    // 2) and "1" (1 against 0), while the braces agree.
    for (char c : kCharacters) {
        if (std::count(english.begin(), english.end(), c) != std::count(translated.begin(), translated.end(), c)) {
            mismatches.emplace_back(1, c);
        }
    }
    for (std::string_view name : ExtensionMethods::MarkupTagNames()) {
        const std::string tag = "<" + std::string(name) + ">";
        if (Occurrences(english, tag) != Occurrences(translated, tag)) mismatches.push_back(tag);
    }
    return mismatches;
}

int CheckSkill(const Skill& skill) {
    const std::string english = skill.GetDescription(true);
    const std::string translated = skill.GetDescription(false);
    const std::vector<std::string> mismatches = CountMismatches(english, translated);
    for (const std::string& what : mismatches) {
        engine::Log::Error("WRONG COUNT " + what + " " + engine::EnumToString(skill.ID) + " " + skill.Name + "\n" +
                           english + "\n" + translated);
    }
    return static_cast<int>(mismatches.size());
}

}  // namespace game::SkillTextCheck
