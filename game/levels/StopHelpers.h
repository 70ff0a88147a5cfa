#pragma once
// Shortcuts the road stops, the loot and the camp share: the fight's hero and loot manager, the
// account unlocks, translations and the hero's heals, each neutral when the scene lacks the part.
#include <string>
#include <string_view>

#include "game/battle/BattleActs.h"
#include "game/battle/BattleFx.h"
#include "game/hero/CharacterLevelUpManager.h"

namespace game {

class Being;
class LootManager;

namespace stops {

inline Being* Hero() { return battlefx::Hero(); }
// The scene's loot manager, or null.
LootManager* Loot();

inline bool Unlocked(LevelUnlockID id) { return CharacterLevelUpManager::IsUnlocked(id); }
// The unlock's value once bought, else 0.
inline float UnlockValue(LevelUnlockID id) { return CharacterLevelUpManager::GetValue(id, 0.0f); }
// The unlock's value cut to a whole number.
inline int UnlockInt(LevelUnlockID id) { return static_cast<int>(UnlockValue(id)); }

std::string T(std::string_view key);

// The hero's maximum HP and armor; 0 without a hero.
int HeroMaxHP();
int HeroMaxArmor();
// Heals the hero (not a potion heal), crediting the skill when given; nothing without a hero.
void HealHero(int amount, SkillID credit = SkillID::None);
void HealHero(game::Heal heal);
void RepairHero(game::Repair repair);

}  // namespace stops
}  // namespace game
