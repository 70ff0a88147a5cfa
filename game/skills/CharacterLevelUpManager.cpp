#include "game/skills/CharacterLevelUpManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"

namespace game {

void CharacterLevelUpManager::Init(const BalancingTable& rows) {
    for (const BalancingRow& row : rows) {
        const LevelUnlockID id =
            engine::EnumParse<LevelUnlockID>(row.GetString("ID")).value_or(LevelUnlockID::Reward);
        if (id == LevelUnlockID::Reward) continue;
        if (FindLevelUnlock(id) != nullptr) {
            engine::Log::Error("levelupdata repeats " + std::string(engine::EnumName(id)));
            continue;
        }
        LevelUnlock entry;
        entry.ID = id;
        entry.Value = row.GetFloat("Value");
        entry.CostToUnlock = row.GetInt("Cost");
        // An entry with a cost can only be bought; one without is tied to its level.
        entry.UnlocksAtLevel = entry.CostToUnlock != 0 ? 999999 : row.GetInt("Level");
        levelUnlocks.push_back(entry);
    }
}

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
