#pragma once
// The kinds of status effect a being can carry.
#include "engine/core/Enum.h"

namespace game {

// clang-format off
#define ASHROAD_STATUS_EFFECT_TYPE_LIST(X) \
    X(None, 0) X(Fearful) X(Frenzy) X(HighDodgeWhenLowHP) X(FullArmorDodge) X(DeflectAfterLevelUp) \
    X(EnemyDamageBuff) X(IncreaseDmgAfterKill) X(Stun) X(ArmorIncreaseDamage) \
    X(ArmorIncreaseDodge) X(HavingSkillsGiveDoubleMaxHP) X(NoArmorIncreasesCritical) \
    X(NoArmorIncreasesDodge) X(NoArmorIncreasesDamage) X(NoArmorIncreasesCriticalDamage) \
    X(ExplodeOnDeath) X(DeflectAfterKill) X(DeflectWhenDrinkingPotion) X(Undodgeable)
// clang-format on
ASHROAD_ENUM(StatusEffectType, int, ASHROAD_STATUS_EFFECT_TYPE_LIST)
#undef ASHROAD_STATUS_EFFECT_TYPE_LIST

}  // namespace game
