/*
 * Lets the level-up panel work with a BattleCharacter through the LevelUpHero interface. Calls are
 * forwarded to the hero behind an engine reference, which is looked up anew each time because he
 * can disappear while the panel still asks. Without him, queries about him answer null, false, 0
 * or empty, and commands to him do nothing. The two skill calls go to SkillChecker instead, so
 * they depend on the bound fight and not on this reference.
 */
#include "game/battle_ui/BattleCharacterLevelUpHero.h"

#include "game/battle/BattleCharacter.h"
#include "game/hero/DisplayCharacterStats.h"
#include "game/battle/SkillChecker.h"

namespace game {

namespace {

// The hero's current values as the stats texts read them.
struct StatsView {
    // Not owned and not checked: a view is built for one StatsLines call, after the hero was
    // found.
    BattleCharacter* bc;
    int GetMinDamage() const { return bc->GetMinDamage(); }
    int GetMaxDamage() const { return bc->GetMaxDamage(); }
    float GetCriticalHitChance(std::nullptr_t) const { return bc->GetCriticalHitChance(nullptr); }
    float GetCriticalDamageModifer(std::nullptr_t) const {
        // The modifier is computed for a given hit, so a fresh Normal one is made from the hero
        // and thrown away.
        Damage plain(bc, DamageType::Normal);
        return bc->GetCriticalDamageModifer(plain);
    }
    int GetMaxArmor() const { return bc->GetMaxArmor(); }
    int GetMaxHP() const { return bc->GetMaxHP(); }
    float GetMeleeDodgeChance() const { return bc->GetMeleeDodgeChance(); }
    float GetRangedDodgeChance() const { return bc->GetRangedDodgeChance(); }
};

}  // namespace

BattleCharacterLevelUpHero::BattleCharacterLevelUpHero(BattleCharacter& hero) : hero_(&hero) {}

Being* BattleCharacterLevelUpHero::GetBeing() {
    return hero_.Get();
}

bool BattleCharacterLevelUpHero::IsAlive() const {
    const BattleCharacter* hero = hero_.Get();
    return hero && hero->IsAlive();
}

int BattleCharacterLevelUpHero::BattleLevel() const {
    const BattleCharacter* hero = hero_.Get();
    return hero ? hero->BattleLevel : 0;
}

int BattleCharacterLevelUpHero::LevelUpRerolls() const {
    const BattleCharacter* hero = hero_.Get();
    return hero ? hero->LevelUpRerolls : 0;
}

void BattleCharacterLevelUpHero::RemoveReroll() {
    if (BattleCharacter* hero = hero_.Get()) hero->RemoveReroll();
}

// With a hero this is his own list, so changes by the caller reach him. Without one, none_ is
// emptied first because an earlier caller may have written to it.
std::vector<SkillID>& BattleCharacterLevelUpHero::SkillsThatWillAffectNextLevelUp() {
    BattleCharacter* hero = hero_.Get();
    if (!hero) {
        none_.clear();
        return none_;
    }
    return hero->SkillsThatWillAffectNextLevelUp;
}

void BattleCharacterLevelUpHero::PerformPendingLevelUpSkillOnPickUp(BattleLevelUp& offer, Skill& picked) {
    if (BattleCharacter* hero = hero_.Get()) hero->PerformPendingLevelUpSkillOnPickUp(offer, picked);
}

bool BattleCharacterLevelUpHero::HasSkill(SkillID id) const {
    return SkillChecker::HasSkill(id);
}

void BattleCharacterLevelUpHero::PerformSkillIfHeHasIt(SkillID id) {
    SkillChecker::PerformSkillIfPlayerHasIt(id);
}

void BattleCharacterLevelUpHero::ActivateSkill(Skill& skill, bool isFromLevelUp) {
    if (BattleCharacter* hero = hero_.Get()) hero->ActivateSkill(skill, isFromLevelUp);
}

void BattleCharacterLevelUpHero::OnLevelUpDone(const std::vector<Skill*>& offeredSkills) {
    if (BattleCharacter* hero = hero_.Get()) hero->OnLevelUpDone(offeredSkills);
}

void BattleCharacterLevelUpHero::DoLevelUp() {
    if (BattleCharacter* hero = hero_.Get()) hero->DoLevelUp();
}

std::vector<std::string> BattleCharacterLevelUpHero::StatsLines(const DisplayCharacterStats& s) const {
    BattleCharacter* hero = hero_.Get();
    if (!hero) return {};
    const StatsView view{hero};
    // Callers get seven texts in this order or, without a hero, none, so the size has to be
    // checked before indexing.
    return {s.GetComparableDamage(view),   s.GetComparableCritChance(view), s.GetComparableCritDamage(view),
            s.GetComparableMaxArmor(view), s.GetComparableMaxHP(view),      s.GetComparableMelee(view),
            s.GetComparableRanged(view)};
}

}  // namespace game
