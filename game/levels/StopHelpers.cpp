/*
 * Looks the fight and its hero up afresh on each call and falls back to null, zero or no action
 * when either is absent. The heal built from an amount is passed on to the overload taking a
 * finished heal.
 */
#include "game/levels/StopHelpers.h"

#include "game/battle/Being.h"
#include "game/battle/Battlefield.h"
#include "game/common/LocalizationManager.h"
#include "game/levels/LootManager.h"

namespace game::stops {

LootManager* Loot() {
    Battlefield* fight = Battlefield::Instance();
    return fight != nullptr ? fight->lootManager.Get() : nullptr;
}

std::string T(std::string_view key) { return LocalizationManager::Instance().GetTranslation(key); }

int HeroMaxHP() {
    Being* hero = Hero();
    return hero != nullptr ? hero->GetMaxHP() : 0;
}

int HeroMaxArmor() {
    Being* hero = Hero();
    return hero != nullptr ? hero->GetMaxArmor() : 0;
}

void HealHero(int amount, SkillID credit) {
    game::Heal heal(amount, false);
    // Tagged before the move below, which hands the heal's contents away.
    battlefx::Tag(heal, credit);
    HealHero(std::move(heal));
}

void HealHero(game::Heal heal) {
    if (Being* hero = Hero()) hero->Heal(std::move(heal), false);
}

void RepairHero(game::Repair repair) {
    if (Being* hero = Hero()) hero->Repair(std::move(repair));
}

}  // namespace game::stops
