/*
 * Turns conditions on the hero's armor, HP and skill count into status effects. Most checks pass a
 * condition to Switch, which asks SkillChecker for the skill and then adds a new effect object or
 * removes the kind by type. The level-up deflect skips Switch, as it has no condition to lose.
 * Nothing here watches the hero, so a check has to be called again after his state changes.
 */
#include "game/battle/SkillHelper.h"

#include <memory>

#include "game/battle/Being.h"
#include "game/battle/BeingStatusEffects.h"
#include "game/battle/StatusEffect.h"
#include "game/battle/SkillChecker.h"

namespace game {
namespace {

// The effect of the skill is on while the condition holds, off otherwise; nothing without it.
template <class Effect>
void Switch(Being& hero, SkillID skill, StatusEffectType type, bool condition) {
    if (!SkillChecker::HasSkill(skill)) return;
    if (condition) {
        // A new object is built on each call while the condition holds, and the hero must have his
        // beingStatusEffects by then; the removing branch copes without it.
        hero.beingStatusEffects->AddEffect(std::make_shared<Effect>());
    } else {
        SkillHelper::RemoveEffect(hero, type);
    }
}

}  // namespace

// Full means at or above the maximum, so a hero whose maximum is 0 counts as full with 0 armor.
void SkillHelper::CheckFullArmorDodge(Being& hero) {
    Switch<effects::FullArmorDodge>(hero, SkillID::FullArmorDodge, StatusEffectType::FullArmorDodge,
                                    hero.Armor >= hero.GetMaxArmor());
}

void SkillHelper::CheckArmorIncreaseDamage(Being& hero) {
    Switch<effects::ArmorIncreaseDamage>(hero, SkillID::HavingArmorIncreasesDamage,
                                         StatusEffectType::ArmorIncreaseDamage, hero.Armor > 0);
}

void SkillHelper::CheckArmorIncreaseDodge(Being& hero) {
    Switch<effects::ArmorIncreaseDodge>(hero, SkillID::HavingArmorIncreasesDodge,
                                        StatusEffectType::ArmorIncreaseDodge, hero.Armor > 0);
}

void SkillHelper::CheckNoArmorIncreaseCritical(Being& hero) {
    Switch<effects::NoArmorIncreasesCritical>(hero, SkillID::HavingNoArmorRaisesCrit,
                                              StatusEffectType::NoArmorIncreasesCritical, hero.Armor == 0);
}

void SkillHelper::CheckNoArmorIncreaseDodge(Being& hero) {
    Switch<effects::NoArmorIncreasesDodge>(hero, SkillID::HavingNoArmorRaisesDodge,
                                           StatusEffectType::NoArmorIncreasesDodge, hero.Armor == 0);
}

void SkillHelper::CheckNoArmorIncreaseDmg(Being& hero) {
    Switch<effects::NoArmorIncreasesDamage>(hero, SkillID::NoArmorIncreaseDmg,
                                            StatusEffectType::NoArmorIncreasesDamage, hero.Armor == 0);
}

void SkillHelper::CheckNoArmorIncreaseCritDmg(Being& hero) {
    Switch<effects::NoArmorIncreasesCriticalDamage>(hero, SkillID::HavingNoArmorIncreasesCritDmg,
                                                    StatusEffectType::NoArmorIncreasesCriticalDamage,
                                                    hero.Armor == 0);
}

// On at a quarter of maximum HP or less, computed in float so the quarter is not cut: with 50
// maximum the limit is 12.5, so 12 HP turns it on and 13 turns it off.
void SkillHelper::CheckFrenzy(Being& hero) {
    Switch<effects::FrenzyStatusEffect>(
        hero, SkillID::Frenzy, StatusEffectType::Frenzy,
        static_cast<float>(hero.GetMaxHP()) * 0.25f >= static_cast<float>(hero.hp));
}

void SkillHelper::CheckHighDodgeWhenLowHP(Being& hero) {
    // The skill's value is a plain HP number, not a share of the maximum, and the limit itself is
    // outside: at a value of 20, 19 HP is low and 20 is not.
    const float threshold = SkillChecker::GetSkillValue(SkillID::HighDodgeWhenLowHP, nullptr, 0.0f);
    Switch<effects::HighDodgeWhenLowHP>(hero, SkillID::HighDodgeWhenLowHP,
                                        StatusEffectType::HighDodgeWhenLowHP,
                                        threshold > static_cast<float>(hero.hp));
}

void SkillHelper::CheckHavingSkillsGiveDoubleMaxHP(Being& hero) {
    // Has to come before Switch, which would return without the skill and leave the effect on.
    if (!SkillChecker::HasSkill(SkillID::HavingSkillsGiveDoubleMaxHP)) {
        RemoveEffect(hero, StatusEffectType::HavingSkillsGiveDoubleMaxHP);
        return;
    }
    // The catalogue chance serves as the number of skills needed: a chance of 5 asks for five or
    // more active skills.
    Switch<effects::HavingSkillsGiveDoubleMaxHP>(
        hero, SkillID::HavingSkillsGiveDoubleMaxHP, StatusEffectType::HavingSkillsGiveDoubleMaxHP,
        SkillChecker::GetNumberOfActiveSkills() >=
            SkillChecker::GetSkillChanceAsInt(SkillID::HavingSkillsGiveDoubleMaxHP));
}

void SkillHelper::CheckDeflectAfterLevelUp(Being& hero) {
    if (!SkillChecker::HasSkill(SkillID::DeflectAfterLevelUp)) return;
    // A deflect of no seconds would never end.
    if (SkillChecker::GetSkillValueAsInt(SkillID::DeflectAfterLevelUp, nullptr, 0.0f) <= 0) return;
    hero.beingStatusEffects->AddEffect(std::make_shared<effects::DeflectAfterLevelUp>());
}

// When armor drops from 3 to 0, this removes the two having-armor effects and adds the four
// no-armor ones, for the skills the hero has.
void SkillHelper::CheckArmorRelated(Being& hero) {
    CheckFullArmorDodge(hero);
    CheckArmorIncreaseDamage(hero);
    CheckArmorIncreaseDodge(hero);
    CheckNoArmorIncreaseCritical(hero);
    CheckNoArmorIncreaseDodge(hero);
    CheckNoArmorIncreaseDmg(hero);
    CheckNoArmorIncreaseCritDmg(hero);
}

void SkillHelper::RemoveEffect(Being& being, StatusEffectType type) {
    if (being.beingStatusEffects) being.beingStatusEffects->RemoveEffectIfPresent(type);
}

}  // namespace game
