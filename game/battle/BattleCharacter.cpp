/*
 * Runs the hero's side of a fight: his stats, the hits he deals, and what happens when he is hit,
 * healed or brought to zero. Init copies the base values from his character and gear, and the stat
 * getters add skills, status effects and bonuses gathered in the fight anew on each call.
 * GetDamage turns them into one hit, while the hooks around hits, dodges and armor changes hand
 * the event to the skills. Die tries the rescues in turn, and only when none leaves him alive does
 * RealDeath end the run.
 */
#include "game/battle/BattleCharacter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "game/audio/AudioManager.h"
#include "game/balancing/GameBalancer.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/BeingMovement.h"
#include "game/battle/BeingStatusEffects.h"
#include "game/battle/BloodManager.h"
#include "game/battle/CharacterBehaviour.h"
#include "game/battle/CharacterViewer.h"
#include "game/battle/Battlefield.h"
#include "game/battle/Potion.h"
#include "game/battle/PotionManager.h"
#include "game/battle/SkillHelper.h"
#include "game/common/RandomHelper.h"
#include "game/hero/Character.h"
#include "game/hero/RigAppearance.h"
#include "game/hero/items/ItemBonus.h"
#include "game/hero/Achievements.h"
#include "game/hero/AnalyticsEvents.h"
#include "game/battle/SkillChecker.h"

namespace game {
namespace {

using battlefx::Perform;

using SC = SkillChecker;

// The default of 0 lets a value be added straight into a sum. GetRangedDodgeChance passes 1
// instead, because it multiplies.
float Value(SkillID id, BattleAct* act = nullptr, float defaultValue = 0.0f) {
    return SC::GetSkillValue(id, act, defaultValue);
}

int IntValue(SkillID id, BattleAct* act = nullptr) {
    return SC::GetSkillValueAsInt(id, act, 0.0f);
}

}  // namespace

BattleCharacter::BattleCharacter() {
    // RealDeath calls ShowUI by this name after a delay, so the two strings must stay the same.
    RegisterMethod("ShowUI", [this] { ShowUI(); });
}

BattleCharacter::~BattleCharacter() = default;

// The first character of the fight counts as the hero; null without a fight or before one is
// listed.
BattleCharacter* BattleCharacter::Hero() {
    const Battlefield* fight = Battlefield::Instance();
    if (!fight || fight->BattleCharacter.empty()) return nullptr;
    return fight->BattleCharacter.front().Get();
}

// ---- start ----

void BattleCharacter::Init() {
    character = Party::Instance().GetCharacter(CharacterType);
    // A type the party does not have falls back to the hero's own character, so the code below can
    // use the pointer freely.
    if (!character) character = &Party::Instance().GetHeroCharacter();
    didOpenObsidianChest = false;
    baseMaxHp = character->GetMaxHPBase();
    if (!CharacterBehaviour) CharacterBehaviour = GetComponent<game::CharacterBehaviour>();
    if (CharacterBehaviour) CharacterBehaviour->Init(*this);
    gettingHitSoundType = character->IsMale ? GettingHitSoundType::Male : GettingHitSoundType::Female;

    Being::Init();

    rage = 0;
    statueXPBonus = 0.0f;
    BattleLevel = 0;
    battleGold = 0;
    battleRuby = 0;
    AccumalatedMaxDMG = 0;
    AccumalatedMinDMG = 0;
    sight = kSight;
    didBeatLevel = false;
    SkillsThatWillAffectNextLevelUp.clear();
    ShouldEmote = true;

    UpdateXpSlider(true);
    BattleInterface& services = BattleInterface::Get();
    services.SetRageLevel(BattleLevel);
    services.HideLevelUpPanel();

    if (characterViewer) {
        ExtensionMethods::SetCharacterAppearance(characterViewer->rig, *character);
        for (ItemSlot slot : {ItemSlot::Chest, ItemSlot::Boots, ItemSlot::Gloves, ItemSlot::Helmet,
                              ItemSlot::Weapon, ItemSlot::Shield, ItemSlot::Legs, ItemSlot::Cape}) {
            ExtensionMethods::EquipItemToCharacterViewer(characterViewer->rig, slot, character->IsMale);
        }
        // One refresh after the appearance and all eight slots are set.
        characterViewer->Refresh();
    }

    baseMaxArmor = character->equipment.GetTotalArmorValue();
    // GetMaxArmor is built on baseMaxArmor, so the field is set before any armor is added.
    AddArmor(baseMaxArmor, nullptr);
    criticalHitChanceBase = character->GetCriticalHitChanceBase();
    criticalHitDamageModiferBase = character->GetCriticalHitDamageModifer();
    dodgeChanceMelee = character->GetDodgeChanceMeleeBase();
    dodgeChanceRanged = character->GetDodgeChanceRangedBase();
    minBaseDamage = character->equipment.GetMinDamage();
    maxBaseDamage = character->equipment.GetMaxDamage();

    SetHeadReference();
    SetRootReference();
    SetFeedBackScale();

    if (auto* movement = GetComponent<BeingMovement>()) {
        const float runFaster = ItemBonusManager().GetItemBonusValue(ItemBonusType::RunFaster, *character);
        // The bonus is a percentage: 25 gives 2.8 * 1.25 = 3.5.
        movement->SetRunSpeed(2.8f * (1.0f + runFaster / 100.0f));
    }
    GameBalancer::SetCharacterTransformSizeIncrease(transform(), detectors, character->Level);
    if (auto* blood = BloodManager::Instance()) {
        // Needs the base damage range, which is read from the equipment further up.
        blood->Init(static_cast<float>(minBaseDamage), static_cast<float>(maxBaseDamage));
    }
}

void BattleCharacter::SetRootReference() {
    Root = transform().Find("Root");
}

// Sets a fixed mirrored scale and does not toggle, so a second call leaves him mirrored.
void BattleCharacter::Flip() {
    if (!Root) SetRootReference();
    if (Root) Root->SetLocalScale({-1.0f, 1.0f, 1.0f});
}

// Runs the once-a-second skills while he lives. The timer goes back to 0 and drops the rest:
// frames of 0.3 s trigger it at 1.2 s, and the next count starts from nothing. While he is at 0 HP
// the timer keeps growing, so after a revival the skills run on the next update if a second has
// passed.
void BattleCharacter::OnUpdate() {
    time += engine::Time::deltaTime();
    if (time >= 1.0f && hp > 0) {
        OnOneSecondPass();
        time = 0.0f;
    }
}

void BattleCharacter::OnOneSecondPass() {
    for (SkillID id : {SkillID::HealWhenRunning, SkillID::HealMoreWhenRunning,
                       SkillID::RepairArmorWhenRunning, SkillID::DrainHPEveryXSecond}) {
        SC::PerformSkillIfPlayerHasIt(id);
    }
}

// ---- stats ----

int BattleCharacter::GetMaxHP() {
    // A skill value of 1 adds the base once more, and the bonus gathered in the fight is not
    // multiplied: base 100 with a bonus of 20 gives 100 + 100 + 20 = 220.
    int max = baseMaxHp + baseMaxHp * IntValue(SkillID::DoubleMaxHpAndArmor) + accumaltedMaxHP;
    if (SC::HasSkill(SkillID::MaxHpForOwnedSkills)) {
        max += SC::GetNumberOfActiveSkills() * IntValue(SkillID::MaxHpForOwnedSkills);
    }
    // Comes last, so it doubles the skill and fight bonuses as well: 220 becomes 440. The null
    // check lets the maximum be asked for before the status effects are there.
    if (beingStatusEffects && beingStatusEffects->HasEffect(StatusEffectType::HavingSkillsGiveDoubleMaxHP))
        max *= 2;
    return max;
}

int BattleCharacter::GetMaxArmor() {
    return baseMaxArmor + baseMaxArmor * IntValue(SkillID::DoubleMaxHpAndArmor) + accumaltedMaxArmor;
}

// Adds flat points to the weapon's maximum. The result follows the current armor and status
// effects, so it can differ from one hit to the next and should not be stored.
int BattleCharacter::GetMaxDamage() {
    int max = maxBaseDamage;
    if (Armor > 0) {
        // Multiplied before the division: 70 % of 10 armor is 7, where 0.7f x 10 cuts to 6.
        max +=
            engine::mathf::TruncToInt(Value(SkillID::DealArmorAsDamage) * static_cast<float>(Armor) / 100.0f);
    }
    max += AccumalatedMaxDMG;
    if (beingStatusEffects->HasEffect(StatusEffectType::ArmorIncreaseDamage)) {
        max += IntValue(SkillID::HavingArmorIncreasesDamage);
    }
    if (beingStatusEffects->HasEffect(StatusEffectType::NoArmorIncreasesDamage))
        max += IntValue(SkillID::NoArmorIncreaseDmg);
    // One point for each active skill.
    if (SC::HasSkill(SkillID::OwnedSkillGiveDmg)) max += SC::GetNumberOfActiveSkills();
    return max;
}

// The minimum never passes the maximum: a base of 5 with 10 gathered points gives 15, which a
// maximum of 12 cuts to 12.
int BattleCharacter::GetMinDamage() {
    const int max = GetMaxDamage();
    if (SC::HasSkill(SkillID::MinDamageEqualMaxDamage)) return max;
    return std::min(minBaseDamage + AccumalatedMinDMG, max);
}

// Adds up percentage points. EnoughIsEnough counts once per step of its counter, so a value of 2
// at count 3 adds 6. The enemy may be null, which only skips the bonus against archers.
float BattleCharacter::GetCriticalHitChance(Being* enemy) {
    float chance = criticalHitChanceBase + accumalatedCriticalChance + Value(SkillID::CritChance) +
                   Value(SkillID::EnoughIsEnough) * SC::GetSkillCount(SkillID::EnoughIsEnough);
    if (beingStatusEffects->HasEffect(StatusEffectType::NoArmorIncreasesCritical)) {
        chance += Value(SkillID::HavingNoArmorRaisesCrit);
    }
    if (enemy && enemy->IsRanged() && SC::HasSkill(SkillID::IncreaseCritChanceOnArchers)) {
        chance += static_cast<float>(SC::GetSkillChanceAsInt(SkillID::IncreaseCritChanceOnArchers));
    }
    // Sets a lower limit instead of adding: with a value of 50, a chance of 30 becomes 50 and a
    // chance of 60 stays 60.
    if (SC::GetSkillCount(SkillID::AttackAfterCritIsHigherCritChance) > 0.0f) {
        chance = std::max(chance, static_cast<float>(IntValue(SkillID::AttackAfterCritIsHigherCritChance)));
    }
    return chance;
}

// The parts are added to each other before anything is multiplied: a base of 1.5 and a skill value
// of 0.5 make a modifier of 2.
float BattleCharacter::GetCriticalDamageModifer(Damage& d) {
    float modifier = criticalHitDamageModiferBase + Value(SkillID::CritDamage, &d) +
                     Value(SkillID::CriticalHitDamageDoubled, &d);
    if (beingStatusEffects->HasEffect(StatusEffectType::NoArmorIncreasesCriticalDamage)) {
        modifier += Value(SkillID::HavingNoArmorIncreasesCritDmg, &d);
    }
    return modifier;
}

void BattleCharacter::CreateCriticalHit(Damage& d) {
    float modifier = GetCriticalDamageModifer(d);
    // Two criticals already counted make this one the third. OnGiveDamage starts the count over
    // once it has reached 3, so the two limits belong together.
    if (SC::GetSkillCount(SkillID::EveryThirdCiriticalDoesExtraDamage) >= 2.0f) {
        modifier += Value(SkillID::EveryThirdCiriticalDoesExtraDamage, &d);
    }
    d.Amount *= modifier;
}

float BattleCharacter::GetBaseSpeed() const {
    return CharacterType == game::CharacterType::Archer ? kArcherAttackSpeedBase : kHeroAttackSpeedBase;
}

// Skills lower the result: reductions of 0.25 and 0.25 leave half of the base. The limit at 0
// keeps larger sums from turning it negative.
float BattleCharacter::GetAttackSpeed() {
    float reduction = Value(SkillID::AttackSpeed);
    if (beingStatusEffects->HasEffect(StatusEffectType::Frenzy)) reduction += Value(SkillID::Frenzy);
    return GetBaseSpeed() * std::max(0.0f, 1.0f - reduction);
}

bool BattleCharacter::HasSkill(SkillID id) const {
    return SC::HasSkill(id);
}

bool BattleCharacter::RollForSkill(SkillID id) const {
    return SC::RollForSkill(id);
}

// An effect that fixes the dodge chance replaces the whole sum of skills and gear, and nothing is
// returned when none is active. The low-HP effect is asked first, so it wins when both are active.
std::optional<float> BattleCharacter::DodgeSetByEffect() {
    if (beingStatusEffects->HasEffect(StatusEffectType::HighDodgeWhenLowHP)) return 80.0f;
    // Its own value, past the cap.
    if (beingStatusEffects->HasEffect(StatusEffectType::FullArmorDodge))
        return Value(SkillID::FullArmorDodge);
    return std::nullopt;
}

// The part that melee and ranged dodge share; kindSkill is the one skill that differs between
// them.
float BattleCharacter::DodgeFromSkills(SkillID kindSkill) {
    float sum = 0.0f;
    if (beingStatusEffects->HasEffect(StatusEffectType::ArmorIncreaseDodge)) {
        sum += static_cast<float>(IntValue(SkillID::HavingArmorIncreasesDodge));
    }
    sum += Value(kindSkill) + Value(SkillID::Dodge);
    if (SC::GetSkillCount(SkillID::DodgeIntoDodge) > 0.0f) sum += Value(SkillID::DodgeIntoDodge);
    return sum;
}

float BattleCharacter::GetMeleeDodgeChance() {
    if (auto set = DodgeSetByEffect()) return *set;
    float sum = DodgeFromSkills(SkillID::MeleeDodge);
    // Having no armor helps against blows, not arrows.
    if (beingStatusEffects->HasEffect(StatusEffectType::NoArmorIncreasesDodge)) {
        sum += static_cast<float>(IntValue(SkillID::HavingNoArmorRaisesDodge));
    }
    // The sum stops at 80, so a hit that can be dodged still has a chance to land: 50 + 20 + 15 =
    // 85 becomes 80.
    return std::min(80.0f, sum + dodgeChanceMelee + accumalatedMeleeDodge);
}

float BattleCharacter::GetRangedDodgeChance() {
    if (auto set = DodgeSetByEffect()) return *set;
    // Multiplies the base chance alone, not the skills or the gathered bonus: a value of 2 turns a
    // base of 10 into 20.
    const float base = dodgeChanceRanged * Value(SkillID::DoubleBaseRangedDodge, nullptr, 1.0f);
    return std::min(80.0f, DodgeFromSkills(SkillID::RangedDodge) + base + accumalatedRangedDodge);
}

// ---- the hero's hit ----

Damage BattleCharacter::GetDamage(Being* enemy, AttackData& attackData) {
    // The base class supplies the starting amount. From here on the order matters: the critical
    // chance must be complete before the roll, and the critical multiplier applies only to what is
    // in damage.Amount at that point.
    Damage damage = Being::GetDamage(enemy, attackData);
    damage.IsRanged = false;
    damage.CritChance = GetCriticalHitChance(enemy);
    // Bonuses are collected here and added at the end, so they do not build on each other. With an
    // amount of 10, a first blow of 0.5 adds 5; a critical modifier of 2 then makes the amount 20,
    // and a massive blow of 1 adds 20, for 45 in all.
    std::vector<float> additions;
    // Effects are queued on the hit and not played, since it may still be dodged. The lambda
    // refers to the local hit, so it must not be kept beyond this function.
    auto fx = [&damage, enemy](ParticleType type) { damage.AddFxToPlay(type, enemy); };

    // The points of these armor skills and of OwnedSkillGiveDmg are added in GetMaxDamage. Here
    // the hit only gets their ids and effects, so adding an amount as well would count them twice.
    if (Armor <= 0) {
        if (SC::HasSkill(SkillID::NoArmorIncreaseDmg)) {
            damage.AddSkillsAffecting(SkillID::NoArmorIncreaseDmg);
            fx(ParticleType::HighDamage);
        }
    } else {
        if (SC::HasSkill(SkillID::DealArmorAsDamage)) {
            damage.AddSkillsAffecting(SkillID::DealArmorAsDamage);
            fx(ParticleType::HighDamage);
        }
        if (SC::HasSkill(SkillID::HavingArmorIncreasesDamage)) {
            damage.AddSkillsAffecting(SkillID::HavingArmorIncreasesDamage);
            fx(ParticleType::HighDamage);
        }
    }
    if (SC::HasSkill(SkillID::OwnedSkillGiveDmg)) {
        damage.AddSkillsAffecting(SkillID::OwnedSkillGiveDmg);
        fx(ParticleType::HighDamage);
    }

    // Applies only while this enemy has not been attacked by him. The extra critical chance and
    // the hook have to come before the roll further down.
    if (enemy && enemy->NumberOfTimesAttackedByMe == 0) {
        const float firstBlow = Value(SkillID::FirstBlowDamage, &damage);
        if (firstBlow > 0.0f) {
            additions.push_back(firstBlow * damage.Amount);
            fx(ParticleType::BloodSplatSmall);
        }
        damage.CritChance += Value(SkillID::FirstBlowCrit);
        Perform(SkillID::FirstAttackIsCritical, enemy, &damage);
    }
    if (SC::GetSkillCount(SkillID::MissedAttackWillIncreaseDmgNext) > 0.0f) {
        additions.push_back(damage.Amount * Value(SkillID::MissedAttackWillIncreaseDmgNext, &damage));
        fx(ParticleType::BloodSplatSmall);
    }
    // Due once the count is above 4. The count starts over even when the target is not behind the
    // line and gets no bonus.
    if (SC::GetSkillCount(SkillID::EveryXAttackHitsNextInstead) > 4.0f) {
        if (enemy && enemy->IsBehindTheLine()) {
            additions.push_back(damage.Amount * Value(SkillID::EveryXAttackHitsNextInstead, &damage));
            fx(ParticleType::BloodSplatSmall);
            fx(ParticleType::HitNextEnemyMedium);
        }
        SC::ResetCountIfPlayerHasIt(SkillID::EveryXAttackHitsNextInstead);
    }

    // The modifier is an extra share on top of the hit, not a factor for the whole: 0.5 on an
    // amount of 10 adds 5. Only the stab also becomes impossible to dodge.
    switch (attackData.AttackType) {
        case AttackType::StabAttack:
            damage.AttackType = AttackType::StabAttack;
            additions.push_back(attackData.specialAttackModifier * damage.Amount);
            damage.IsUndodgeAble = true;
            break;
        case AttackType::FuryAttack:
            damage.AttackType = AttackType::FuryAttack;
            additions.push_back(attackData.specialAttackModifier * damage.Amount);
            break;
        default:
            break;
    }

    const float beeSting = Value(SkillID::BeeSting) * SC::GetSkillCount(SkillID::BeeSting);
    if (beeSting > 0.0f) {
        damage.AddSkillsAffecting(SkillID::BeeSting);
        // Rounds to whole points with halves going to the even number: 0.05 at count 5 on an
        // amount of 10 is 2.5 and adds 2.
        additions.push_back(engine::mathf::RoundHalfEven(beeSting * damage.Amount));
        fx(ParticleType::BloodSplatSmall);
    }
    if (beingStatusEffects->HasEffect(StatusEffectType::Frenzy)) {
        additions.push_back(damage.Amount * Value(SkillID::Frenzy, &damage));
        fx(ParticleType::BloodSplatSmall);
    }
    if (beingStatusEffects->HasEffect(StatusEffectType::IncreaseDmgAfterKill)) {
        additions.push_back(damage.Amount * Value(SkillID::IncreaseDmgAfterKillingEnemy, &damage));
        fx(ParticleType::BloodSplatSmall);
    }

    // Both hooks get the hit itself and run before the roll, so they can still affect its critical
    // chance.
    Perform(SkillID::AlwaysCritAfterDodge, enemy, &damage);
    Perform(SkillID::NextHitsAreCritical, nullptr, &damage);
    // A hook may have made the hit critical already; the roll never takes that away.
    if (RandomHelper::Roll(damage.CritChance)) damage.IsCritical = true;

    if (enemy && enemy->IsRanged() && damage.IsCritical &&
        SC::HasSkill(SkillID::IncreaseCritChanceOnArchers)) {
        damage.AddSkillsAffecting(SkillID::IncreaseCritChanceOnArchers);
        fx(ParticleType::BloodSplatSmall);
    }

    if (damage.IsCritical) {
        // Multiplies the amount in place. Bonuses collected above keep their size, while those
        // computed from the amount below grow with the critical.
        CreateCriticalHit(damage);
        if (SC::RollForSkill(SkillID::MassiveBlow)) {
            additions.push_back(damage.Amount * Value(SkillID::MassiveBlow, &damage));
            fx(ParticleType::BloodSplatHuge);
        }
        if (SC::HasSkill(SkillID::CritHitAlsoDealsArmorAsDamage) && Armor > 0) {
            additions.push_back(static_cast<float>(Armor));
            damage.AddSkillsAffecting(SkillID::CritHitAlsoDealsArmorAsDamage);
            fx(ParticleType::RoundHitYellow);
            fx(ParticleType::BloodSplatHuge);
        }
        // Stacks with the skill above: 20 armor with a value of 2 adds 20 + 40 = 60 points.
        if (SC::HasSkill(SkillID::CriticalHitsAddArmorAsDamageTimes2) && Armor > 0) {
            additions.push_back(Value(SkillID::CriticalHitsAddArmorAsDamageTimes2) *
                                static_cast<float>(Armor));
            damage.AddSkillsAffecting(SkillID::CriticalHitsAddArmorAsDamageTimes2);
            fx(ParticleType::BloodSplatHuge);
        }
        if (damage.IsAffectedBy(SkillID::EveryThirdCiriticalDoesExtraDamage))
            fx(ParticleType::BloodSplatHuge);
        Perform(SkillID::MagicalArrowWhenCritical);
    }

    // The counter goes to 0 in ResetHeroHaltingCounters and up in CountHeroAttackSinceHalting. The
    // attack must be counted after its hit is built, or the first one would miss this bonus.
    if (SC::HasSkill(SkillID::FirstAttackAfterLevelLocation) && numberOfAttacksSinceHalting == 0) {
        additions.push_back(damage.Amount * Value(SkillID::FirstAttackAfterLevelLocation));
        fx(ParticleType::HighDamage);
        damage.AddSkillsAffecting(SkillID::FirstAttackAfterLevelLocation);
    }
    if (SC::HasSkill(SkillID::ConsecutiveAttacksDealMoreDamage) && enemy &&
        enemy->NumberOfLandedAttacksOnEnemy > 0) {
        const int landed = enemy->NumberOfLandedAttacksOnEnemy;
        fx(landed < 4 ? ParticleType::BloodSplatSmall : ParticleType::BloodSplatHuge);
        // Flat points, one for each attack already landed on this enemy: after 3 landed attacks
        // the hit gains 3.
        additions.push_back(static_cast<float>(landed));
        damage.AddSkillsAffecting(SkillID::ConsecutiveAttacksDealMoreDamage);
    }
    if (SC::GetSkillCount(SkillID::ExtraDamageAfterPotion) > 0.0f) {
        additions.push_back(damage.Amount * Value(SkillID::ExtraDamageAfterPotion));
        damage.AddSkillsAffecting(SkillID::ExtraDamageAfterPotion);
        fx(ParticleType::BloodSplatSmall);
        // A charge is spent when the hit is built, whether or not it lands.
        SC::DecreaseCountIfPlayerHasIt(SkillID::ExtraDamageAfterPotion);
    }

    for (float addition : additions) damage.Amount += addition;
    return damage;
}

// ---- heals, repairs, drains ----

void BattleCharacter::Heal(game::Heal heal, bool isHealFully) {
    // Amounts below 1 would be cut to 0 points, so they end here without sound, number or skills.
    // The heal is a copy of the caller's, so the boost below does not reach the original.
    if (heal.Amount < 1.0f) return;
    if (hp <= 0 && !heal.shouldRevive) return;
    // Kept from before the healing, because both the overheal and the check for reaching the
    // maximum need the old value.
    const int before = hp;
    if (!heal.IsPotionOrAngelOfDeathHeal && SC::HasSkill(SkillID::NonPotionHealingBetter)) {
        // The boost is cut to whole points: 0.5 on a heal of 5 is 2.5 and adds 2, for 7.
        heal.Amount += std::trunc(Value(SkillID::NonPotionHealingBetter, &heal) * heal.Amount);
        battlefx::Particle(ParticleType::HealBuff, this);
    }
    AddHP(engine::mathf::TruncToInt(heal.Amount));
    battlefx::Sound(AudioClipID::Heal, 0.1f);
    battlefx::Particle(isHealFully ? ParticleType::HealFully : ParticleType::HealOnce, this);

    // These skills run after the points are added, so they see the new hp.
    Perform(SkillID::HealingWillAttack, nullptr, nullptr, nullptr, &heal);
    Perform(SkillID::HealingThorns);
    Perform(SkillID::RepairArmorWhenHeal, nullptr, nullptr, nullptr, &heal);
    Perform(SkillID::GettingHealedDoesDamageToAll);
    Perform(SkillID::HealingDoesDmgToEnemyInTheBack);
    if (SC::HasSkill(SkillID::OverHealDoesDmg)) {
        // Only what went past the maximum hits: a heal that did not overheal hits nobody.
        const float overheal = heal.Amount - static_cast<float>(GetMaxHP() - before);
        if (overheal > 0.0f) {
            Damage hit(this, DamageType::FromHealing, overheal);
            Perform(SkillID::OverHealDoesDmg, nullptr, &hit);
        }
    }
    BattleInterface::Get().ShowHealNumber(heal, *this);
    // Only a heal that brings him from below the maximum up to it counts, so healing at full HP
    // does not repair again.
    if (before < GetMaxHP() && hp == GetMaxHP()) Perform(SkillID::FullyHealedRepairsArmor);
}

void BattleCharacter::Repair(game::Repair repair) {
    // A hero at 0 HP is not repaired; unlike a heal, a repair has no way to revive him.
    if (repair.Amount < 1.0f || hp <= 0) return;
    AddArmor(engine::mathf::TruncToInt(repair.Amount), &repair);
    battlefx::Particle(ParticleType::Repair, this);
    battlefx::Sound(AudioClipID::Crafting, 0.85f);
    if (bloodPosition) BattleInterface::Get().ShowRepairNumber(repair, *this);
}

// Sends a drain hit to the enemy and heals the hero from the callback, once the result is known.
// What was really taken counts, not what was asked for: a drain of 10 that takes 6.8 heals 6.
void BattleCharacter::DrainHpFromEnemy(Being* enemy, float amount, SkillID ID) {
    if (!enemy) {
        engine::Log::Error("Trying to drain from enemy that is null " + std::string(engine::EnumName(ID)));
        return;
    }
    Damage drain(this, DamageType::Normal, amount, ID);
    drain.IsUndodgeAble = true;
    drain.IsDrain = true;
    // The hit is queued and the hero may be gone when the callback runs, so it holds a reference
    // it can test.
    engine::Ref<BattleCharacter> self = this;
    enemy->QueueTakeDamage(drain, [self](DamageResult& result, Being& target) {
        battlefx::Particle(ParticleType::ShadowExplosionDrain, &target);
        battlefx::Sound(AudioClipID::Drain, 0.5f);
        if (BattleCharacter* hero = self.Get()) {
            game::Heal heal(engine::mathf::TruncToInt(result.DamageTaken), false);
            // The ids go along so that the heal names the same skills as the hit.
            heal.AddSkillsAffecting(result.GetSkillsAffected());
            hero->Heal(heal, false);
        }
    });
}

// The points count in GetMinDamage, where the current maximum still limits them. The false below
// tells the number display that the minimum rose; AddAccumalatedMaxDMG passes true.
void BattleCharacter::AddAccumalatedMinDMG(int amount, SkillID id) {
    AccumalatedMinDMG += amount;
    battlefx::Particle(ParticleType::DamageBuff, this);
    battlefx::GenericBuffSound();
    BattleInterface::Get().ShowDmgIncreaseNumbers(*this, amount, false, SkillList{id});
}

void BattleCharacter::AddAccumalatedMaxDMG(int amount, SkillID id) {
    AccumalatedMaxDMG += amount;
    battlefx::Particle(ParticleType::DamageBuff, this);
    battlefx::GenericBuffSound();
    BattleInterface::Get().ShowDmgIncreaseNumbers(*this, amount, true, SkillList{id});
}

// ---- hit point and armor hooks ----

void BattleCharacter::OnHPChange() {
    BattleInterface::Get().UpdateHPSlider(*this, hp, GetMaxHP());
    // The stat getters read Frenzy and the low-HP dodge from the status effects, so both are
    // checked again whenever hp changes.
    SkillHelper::CheckFrenzy(*this);
    SkillHelper::CheckHighDodgeWhenLowHP(*this);
}

void BattleCharacter::OnGainArmorChange(int, int, game::Repair* repair) {
    BattleInterface::Get().SetArmorLabel(Armor, GetMaxArmor());
    // GetMaxDamage and the dodge and critical getters read armor effects from the status effects,
    // so these must be brought up to date when armor changes.
    SkillHelper::CheckArmorRelated(*this);
    Perform(SkillID::GainingArmorDealsDmg, nullptr, nullptr, nullptr, repair);
}

void BattleCharacter::OnLoseArmorChange(Being* attacker, int before, int after) {
    BattleInterface::Get().SetArmorLabel(Armor, GetMaxArmor());
    // Fires only at the moment the last armor goes, as from 5 to 0, and not for hits taken with no
    // armor left.
    if (before > 0 && after == 0) Perform(SkillID::HealHPWhenArmorDepletes);
    Perform(SkillID::ThornWhenLosingArmor, attacker);
    // Carries the armor just lost as its amount, so a drop from 12 to 4 gives SpikedArmor a hit of
    // 8.
    Damage spikes(this, DamageType::Normal, static_cast<float>(std::abs(after - before)));
    Perform(SkillID::SpikedArmor, attacker, &spikes);
    SkillHelper::CheckArmorRelated(*this);
}

// ---- pipeline hooks ----

void BattleCharacter::SkillCheckDodge(Damage& damage, DamageResult& dr) {
    // Leaves before any skill is asked, so a hit that cannot be dodged does not trigger
    // DodgeNextAttacks either.
    if (damage.IsUndodgeAble) return;
    Being* attacker = damage.Attacker.Get();
    // Covers the first melee attack of each attacker, so HasAttacked may only be set after this
    // check.
    if (!damage.IsRanged && attacker && !attacker->HasAttacked && SC::HasSkill(SkillID::DodgeFirstAttack)) {
        damage.AddSkillsAffecting(SkillID::DodgeFirstAttack);
        battlefx::Particle(ParticleType::Dodge, this);
        dr.WasDodged = true;
    }
    Perform(SkillID::DodgeNextAttacks, nullptr, &damage, &dr);
}

void BattleCharacter::OnDodge(Damage& damageDodged) {
    characterLevelStatsManager.UpdateCounts(CharacterLevelStats::Dodge);
    // Empty when the attacker is already gone; the hooks below then get null.
    Being* attacker = damageDodged.Attacker.Get();
    for (SkillID id : {SkillID::DodgeHeal, SkillID::DodgingPotionRefill, SkillID::DodgingHitsAll,
                       SkillID::DodgeSeveralTimesWillHeal, SkillID::DodgeTwiceInRowWillHealFully}) {
        SC::PerformSkillIfPlayerHasIt(id);
    }
    Perform(SkillID::DodgeStuns, attacker);
    Perform(SkillID::MagicalArrorWhenDodge);
    Perform(SkillID::DodgeDrainsLife, attacker);
    Perform(SkillID::EveryxDodgeIncreasesDmg);
    Perform(SkillID::DodgeCanExplodeEnemy, attacker);
    Being::OnDodge(damageDodged);
}

void BattleCharacter::OnMeleeDodge(Damage& damageDodged) {
    Perform(SkillID::DodgeWillHitEnemyBehind, nullptr, &damageDodged);
    Perform(SkillID::CounterAttack);
}

void BattleCharacter::OnRangedDodge(Damage&) {
    Perform(SkillID::DodgingRangedRepairs);
    Perform(SkillID::RangedDodgeDoesCounterAttack);
}

void BattleCharacter::ModifyIncomingDamage(Damage& damage) {
    // Each hook receives the same hit, so a change made by one is what the next one sees. The base
    // class goes last and works on what the skills left.
    for (SkillID id :
         {SkillID::ArmorResistsRanged, SkillID::ReflectSmallDamage, SkillID::ArmorCanDeflectRanged,
          SkillID::ArmorCanDeflectMelee, SkillID::AllRangedDamageIsReflected, SkillID::ChanceToReflectRanged,
          SkillID::ArmorReducesDamage, SkillID::DeflectEveryXAttack}) {
        Perform(id, nullptr, &damage);
    }
    Being::ModifyIncomingDamage(damage);
}

void BattleCharacter::OnBeforeTakeDamage(DamageResult& result, Damage& damage) {
    Being* attacker = damage.Attacker.Get();
    // Explosions marked as ranged fall through both branches: they set off no thorns and do not
    // count as arrow hits.
    if (!damage.IsRanged) {
        Perform(SkillID::MeleeThorns, attacker);
        Perform(SkillID::ReflectFirstMeleeAttack, attacker, &damage);
        Perform(SkillID::ShootingThorns);
    } else if (damage.DamageType != DamageType::Exploding) {
        Perform(SkillID::RangedThorns, attacker);
        characterLevelStatsManager.UpdateCounts(CharacterLevelStats::ArrowHitWithoutPlayerAttacking);
        AchievementProgress::Get().AddFinishedHitByArrowsProgress();
    }
    characterLevelStatsManager.UpdateCounts(CharacterLevelStats::TakingDamage);
    // A hit that lands breaks both dodge streaks, so they count only dodges in a row.
    SC::ResetCountIfPlayerHasIt(SkillID::DodgeTwiceInRowWillHealFully);
    SC::ResetCountIfPlayerHasIt(SkillID::DodgeSeveralTimesWillHeal);
    Perform(SkillID::EnemyCanNeverDamageBothHpAndArmor, nullptr, &damage, &result);
}

void BattleCharacter::OnAfterTakeDamage(DamageResult&, Damage&) {
    Perform(SkillID::HavingOneHpRepairs);
}

void BattleCharacter::OnGiveDamage(Damage& damage, Being& target) {
    HasDealtDamage = true;
    // These hooks run for criticals that landed, unlike those in GetDamage, which run while the
    // hit is still being built.
    if (damage.IsCritical) {
        Perform(SkillID::HealingCrits, nullptr, &damage);
        Perform(SkillID::CriticalHitHealsArmor, nullptr, &damage);
        Perform(SkillID::CriticalPotionRefill);
        Perform(SkillID::CritInRowWillHeal);
        Perform(SkillID::CriticalHitStuns, &target);
        Perform(SkillID::CriticalHitInstaKill, &target, &damage);
        Perform(SkillID::CriticalHitHasChanceToExplodeEnemy, &target);
        Perform(SkillID::InstaKillCritical, &target, &damage);
        Perform(SkillID::CriticalHitsStunAllEnemies);
        Perform(SkillID::CriticalHitsCanIncreaseMaxHp);
        characterLevelStatsManager.UpdateCounts(CharacterLevelStats::DoCriticalHit);
    }
    // Partner of the check in CreateCriticalHit: once the third critical is counted, the next
    // round starts from 0.
    if (SC::GetSkillCount(SkillID::EveryThirdCiriticalDoesExtraDamage) >= 3.0f) {
        SC::ResetCountIfPlayerHasIt(SkillID::EveryThirdCiriticalDoesExtraDamage);
    }
}

// ---- buffs ----

void BattleCharacter::AddBuff(std::shared_ptr<Buff> buff) {
    if (!buff) return;
    const game::BuffType type = buff->BuffType;
    // With ExtraAngelOfDeath the same buff object is listed twice. Each entry has its own
    // indicator and is used up on its own, which gives two rescues.
    const int copies =
        type == game::BuffType::AngelOfDeath && SC::HasSkill(SkillID::ExtraAngelOfDeath) ? 2 : 1;
    for (int i = 0; i < copies; ++i) {
        buffs.push_back(buff);
        BattleInterface::Get().AddBattleHudIndicator(type);
    }
}

bool BattleCharacter::HasBuff(BuffType type) const {
    return std::any_of(buffs.begin(), buffs.end(), [type](const auto& b) { return b->BuffType == type; });
}

// Takes out one entry and one indicator, so a second angel of death stays. Asking for a buff he
// does not have changes nothing and logs an error.
void BattleCharacter::RemoveBuff(BuffType type) {
    auto it = std::find_if(buffs.begin(), buffs.end(), [type](const auto& b) { return b->BuffType == type; });
    if (it == buffs.end()) {
        engine::Log::Error("Do not have the buff that we are trying to remove");
        return;
    }
    buffs.erase(it);
    BattleInterface::Get().RemoveBattleHudIndicator(type);
}

// True at or to the left of the detector's x, and false for every position while there is no
// detector.
bool BattleCharacter::IsWithinBattleActivator(float x) const {
    return activatorDetector && x <= activatorDetector->position().x;
}

// ---- death ----

void BattleCharacter::DoAngelOfDeath(const SkillList& skills) {
    BattleInterface::Get().ShowAngelOfDeathText(*this, skills);
    // The angel always leaves him standing, even with a maximum too small for its share.
    const int share =
        static_cast<int>(GameBalancer::GetAngelOfDeathHealPercentage() * static_cast<float>(GetMaxHP()));
    // Heal drops amounts below 1, so the lower limit matters: a share of 0.25 of 3 HP is 0.75, cut
    // to 0 and raised to 1.
    game::Heal heal(std::max(1, share), true);
    // He is at 0 HP here, and Heal would return at once without this mark.
    heal.shouldRevive = true;
    heal.AddSkillsAffecting(skills);
    Heal(heal, false);
    battlefx::Particle(ParticleType::AngelOfDeath, this);
    battlefx::Sound(AudioClipID::AoDUse, 1.0f);
}

// Called when he has run out of HP. The rescues are tried in turn, with Rescued() asked after
// each, because an attempt may leave him at zero. The chance skill comes before the buff, so a
// lucky roll saves the buff for later.
void BattleCharacter::Die(DamageResult& damageResult) {
    if (SC::HasSkill(SkillID::AutomaticallyDrinkWhenReachingZero)) {
        if (auto* potions = PotionManager::Instance()) potions->AutomaticallyDrinkFirstPotion();
        if (Rescued()) return;
    }
    if (SC::RollForSkill(SkillID::AngelOfDeathChance)) {
        DoAngelOfDeath({SkillID::AngelOfDeathChance});
        if (Rescued()) return;
    }
    if (HasBuff(BuffType::AngelOfDeath)) {
        DoAngelOfDeath({});
        if (Rescued()) {
            // The buff is spent only after it has worked; when the rescue fails it stays in the
            // list and he dies.
            RemoveBuff(BuffType::AngelOfDeath);
            AchievementProgress::Get().AddAngelOfDeathProgress();
            return;
        }
    }
    RealDeath(damageResult);
}

// The end of the run, reached only when no rescue worked. It stops the hero, records how far he
// came by his x position, reports the death and sends the PvP result.
void BattleCharacter::RealDeath(DamageResult& damageResult) {
    Being::Die(damageResult);
    if (CharacterBehaviour) CharacterBehaviour->StopPlayingFootSteps();
    BattleInterface& services = BattleInterface::Get();
    services.TryMoveBestRecordToCurrentArrow();
    const LocationID location = GameBalancer::GetActiveLevelId();
    Party::Instance().TryAddPersonalBest(location, transform().position().x);
    AchievementProgress::Get().AddDieProgress();
    AnalyticsEvents::Get().DieLevel(static_cast<int>(location));
    services.ResetRage();
    if (auto* fight = Battlefield::Instance()) fight->SendPvPResult();
    // Waits one second before the end screen; the name is the one registered in the constructor.
    Invoke("ShowUI", 1.0f);
}

void BattleCharacter::ShowUI() {
    // The labels in the world are hidden before the end-of-run screen opens.
    BattleInterface::Get().SetVisablityWorldCanvasUI(false);
    if (auto* fight = Battlefield::Instance()) fight->ShowUIWhenRunIsDone();
}

// Starts a new count after a stop, so the next hit qualifies for FirstAttackAfterLevelLocation
// again. Does nothing when there is no hero.
void BattleCharacter::ResetHeroHaltingCounters() {
    if (BattleCharacter* bc = Hero()) {
        bc->numberOfAttacksSinceHalting = 0;
        bc->numberOfInSightSinceHalting = 0;
    }
}

// Ends the first-attack bonus until the next reset, so it belongs after GetDamage for the same
// attack.
void BattleCharacter::CountHeroAttackSinceHalting() {
    if (BattleCharacter* bc = Hero()) bc->numberOfAttacksSinceHalting += 1;
}

}  // namespace game
