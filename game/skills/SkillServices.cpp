#include "game/skills/SkillServices.h"

namespace game {

SkillServices& SkillServices::Get() {
    static SkillServices services;
    return services;
}

void SkillServices::Reset() {
    Get() = SkillServices{};
}

}  // namespace game
