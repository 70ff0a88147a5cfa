/*
 * Holds the process-wide SkillServices object, built on the first Get, and registers a reset that
 * assigns a fresh one over it.
 */
#include "game/skills/SkillServices.h"

#include "game/common/ProcessReset.h"

namespace game {
namespace {

[[maybe_unused]] const bool kReset = ProcessReset::Register("SkillServices", [] { SkillServices::Reset(); });

}  // namespace

SkillServices& SkillServices::Get() {
    static SkillServices services;
    return services;
}

void SkillServices::Reset() {
    Get() = SkillServices{};
}

}  // namespace game
