#include "game/skills/CharacterLevelUpManager.h"

#include <algorithm>

#include "game/hero/Character.h"
#include "game/hero/Party.h"

namespace game {

bool CharacterLevelUpManager::IsUnlocked(LevelUnlockID id) {
    switch (id) {
        case LevelUnlockID::Reward:
        case LevelUnlockID::BetterBrewingPotion1:
        case LevelUnlockID::BetterBrewingPotion2:
        case LevelUnlockID::BetterBrewingPotion3: {
            const LevelUnlock* entry = FindLevelUnlock(id);
            return entry != nullptr && Party::Instance().GetHeroCharacter().Level >= entry->UnlocksAtLevel;
        }
        case LevelUnlockID::SkillPoint:
            return false;
        default:
            return Party::Instance().HasUnlockedTreeSkill(id);
    }
}

float CharacterLevelUpManager::GetValue(LevelUnlockID id, float defaultValue) {
    if (!Party::Instance().HasUnlockedTreeSkill(id)) return defaultValue;
    const LevelUnlock* entry = FindLevelUnlock(id);
    return entry != nullptr ? entry->Value : defaultValue;
}

bool CharacterLevelUpManager::HasUnlockedAnyPotion() {
    return IsUnlocked(LevelUnlockID::Potion1) || IsUnlocked(LevelUnlockID::Potion2) ||
           IsUnlocked(LevelUnlockID::Potion3) || IsUnlocked(LevelUnlockID::Potion4) ||
           IsUnlocked(LevelUnlockID::Potion5);
}

void CharacterLevelUpManager::AddLevelUnlock(const LevelUnlock& entry) {
    levelUnlocks.push_back(entry);
}

const LevelUnlock* CharacterLevelUpManager::FindLevelUnlock(LevelUnlockID id) {
    auto it = std::find_if(levelUnlocks.begin(), levelUnlocks.end(),
                           [id](const LevelUnlock& entry) { return entry.ID == id; });
    return it == levelUnlocks.end() ? nullptr : &*it;
}

void CharacterLevelUpManager::ResetForTests() {
    levelUnlocks.clear();
}

}  // namespace game
