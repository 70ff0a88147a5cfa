/*
 * Gives a healing potion its pictures, its heal amount, its step up in size and the chain of
 * effects that drinking sets off. The potion's type and used flag are the state; the button, which
 * may be null, only displays it. A drink builds one heal, lets skills tag it, applies it to the
 * hero between two groups of skill effects and ends with the sound.
 */
#include "game/battle/Potion.h"

#include "engine/core/Format.h"
#include "engine/core/Math.h"
#include "game/audio/AudioManager.h"
#include "game/balancing/GameBalancer.h"
#include "game/battle/BattleActs.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/Battlefield.h"
#include "game/battle/PotionButtonInFight.h"
#include "game/common/LocalizationManager.h"
#include "game/hero/Party.h"
#include "game/battle/SkillChecker.h"

namespace game {

// The base potion has no sizes to climb, so it reports that nothing was upgraded.
bool Potion::TryUpgradePotion(PotionButtonInFight*, const std::vector<SkillID>&) {
    return false;
}

void Potion::Drink(PotionButtonInFight*) {}

std::string HealingPotion::FullSpriteName(game::PotionType type) {
    switch (type) {
        case PotionType::SmallHealing:
            return "healingpotion_small";
        case PotionType::MediumHealing:
            return "healingpotion_medium";
        case PotionType::LargeHealing:
            return "healingpotion_large";
        case PotionType::HugeHealing:
            return "healingpotion_extralarge";
        // The three largest types share one picture, so an upgrade among them leaves the sprite as
        // it was.
        case PotionType::EnourmousHealing:
        case PotionType::EnourmousHealingPlus:
        case PotionType::EnourmousHealingPlusPlus:
            return "healingpotion_enourmous";
        default:
            return {};
    }
}

std::string HealingPotion::EmptySpriteName(game::PotionType type) {
    switch (type) {
        // Empty bottles exist in fewer pictures than full ones: small and medium share one, and so
        // do large and huge.
        case PotionType::SmallHealing:
        case PotionType::MediumHealing:
            return "healingpotion_small_empty";
        case PotionType::LargeHealing:
        case PotionType::HugeHealing:
            return "healingpotion_large_empty";
        case PotionType::EnourmousHealing:
        case PotionType::EnourmousHealingPlus:
        case PotionType::EnourmousHealingPlusPlus:
            return "healingpotion_enourmous_empty";
        default:
            return {};
    }
}

// The label and the drink both call this, so the number shown and the number healed come from the
// same calculation.
int HealingPotion::GetHealFromHealthPotions() const {
    const int base = GameBalancer::GetHealFromPotion(PotionType);
    // Outside a fight the label shows the plain size.
    if (!Battlefield::Instance()) return base;
    // The skill value acts as a fraction of the base size, and the extra is cut to a whole number:
    // a base of 25 with a value of 0.5 gives 12.5, so 12 more and 37 in all.
    const float more = SkillChecker::GetSkillValue(SkillID::PotionsHealMore, nullptr, 0.0f);
    return base + engine::mathf::TruncToInt(more * static_cast<float>(base));
}

std::string HealingPotion::GetSpriteName() const {
    return HasBeenUsed ? EmptySpriteName(PotionType) : FullSpriteName(PotionType);
}

std::string HealingPotion::GetEmptySpriteName() const {
    return EmptySpriteName(PotionType);
}

std::string HealingPotion::GetUIText() const {
    return engine::Format(LocalizationManager::Instance().GetTranslation("Fight.HP"),
                          GetHealFromHealthPotions());
}

bool HealingPotion::TryUpgradePotion(PotionButtonInFight* button,
                                     const std::vector<SkillID>& skillsAffecting) {
    const int type = static_cast<int>(PotionType);
    // The step of one below relies on the healing types being consecutive in the enum. The upper
    // bound is the last type that still has a larger one, so EnourmousHealingPlus can rise and
    // EnourmousHealingPlusPlus is refused.
    if (type < static_cast<int>(PotionType::SmallHealing) ||
        type > static_cast<int>(PotionType::EnourmousHealingPlus)) {
        return false;
    }
    // HasBeenUsed is left alone: a drunk potion rises in size too and still shows as empty.
    PotionType = static_cast<game::PotionType>(type + 1);
    // Without a button and a filled slot the type has still gone up, with the sound and the
    // particles, but there is no redraw and no message.
    if (button && button->potionSlot && button->potionSlot->potion) {
        button->SetButtonApperance(*button->potionSlot->potion);
        if (Being* hero = battlefx::Hero()) {
            BattleInterface::Get().ShowUpgradePotionsMessage(*hero, skillsAffecting);
        }
    }
    battlefx::Sound(AudioClipID::RefillPotion, 1.0f);
    battlefx::ParticleOnHero(ParticleType::UpgradePotion);
    return true;
}

// Does not ask whether the potion was used before; PotionManager::TryDrink checks that first.
void HealingPotion::Drink(PotionButtonInFight* button) {
    Party::Instance().AddInGameChoices(InGameChoices::HasTriedPotion);
    // The amount already contains the PotionsHealMore bonus, so the check for that skill further
    // down only credits it and shows its particles.
    game::Heal heal(GetHealFromHealthPotions(), true);
    if (IsAutomaticallyDrinkWhenDying) {
        heal.AddSkillsAffecting(SkillID::AutomaticallyDrinkWhenReachingZero);
        heal.shouldRevive = true;
    }
    if (SkillChecker::HasSkill(SkillID::PotionsHealMore)) {
        heal.AddSkillsAffecting(SkillID::PotionsHealMore);
        battlefx::ParticleOnHero(ParticleType::HealBuff);
    }
    // When the roll succeeds, neither the flag nor the button changes, and the same potion can be
    // drunk again.
    if (SkillChecker::RollForSkill(SkillID::KeepPotionAfterDrinking)) {
        heal.AddSkillsAffecting(SkillID::KeepPotionAfterDrinking);
    } else {
        if (button) button->HidePotionImage();
        HasBeenUsed = true;
    }

    // Each call makes a fresh context, but all of them point at the one heal above. That heal is a
    // local, so the pointer holds only until Drink returns.
    auto withHeal = [&heal] {
        BattleContext context;
        context.battleAct = &heal;
        return context;
    };
    // These run before the hero is healed, so whatever they change is already in place when the
    // heal is applied.
    SkillChecker::PerformSkillIfPlayerHasIt(SkillID::PotionIncreasesArmor, withHeal());
    SkillChecker::PerformSkillIfPlayerHasIt(SkillID::PotionIncreasesMaxHP, withHeal());
    SkillChecker::PerformSkillIfPlayerHasIt(SkillID::DrinkingPotionWillMarkEnemyForExplosion);
    SkillChecker::PerformSkillIfPlayerHasIt(SkillID::DrinkingPotionWillDeflect);

    if (Being* hero = battlefx::Hero()) hero->Heal(heal, false);

    // These follow the heal and still receive it as their act; the skills in the loop after them
    // run without one.
    SkillChecker::PerformSkillIfPlayerHasIt(SkillID::PotionDoesDamage, withHeal());
    SkillChecker::PerformSkillIfPlayerHasIt(SkillID::DrinkingPotionHitsAll, withHeal());
    SkillChecker::PerformSkillIfPlayerHasIt(SkillID::HealingPotionsRepairs, withHeal());
    for (SkillID id : {SkillID::StunningPotion, SkillID::DrinkingPotionIncreasesdmg,
                       SkillID::DrinkingPotionMakesEnemiesVulnerable, SkillID::ExtraDamageAfterPotion}) {
        SkillChecker::PerformSkillIfPlayerHasIt(id);
    }
    battlefx::Sound(AudioClipID::DrinkPotion, 0.5f);
}

}  // namespace game
