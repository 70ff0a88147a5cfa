/*
 * Holds the part of a fighter that lasts between hits: hit points, armor, dodge chances,
 * fight-long bonuses and the one death. Start runs Init, which builds the status effects and fills
 * hp. After that the add and reduce methods clamp a value first and then call a virtual hook, so
 * subclasses react to finished numbers. When hp reaches 0 outside a hit, ReduceHp leads on to
 * DieOnce, Die and KillMe. Inside a hit, hitsInProgress_ holds that back until TakeDamage has run
 * its last hooks. Raising hp from 0 clears dying_, which opens the way for another death.
 */
#include "game/battle/Being.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/tween/FeedbackPlayer.h"
#include "game/audio/AudioManager.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/EnemyRegistry.h"
#include "game/battle/BeingAnimationController.h"
#include "game/battle/BeingStatusEffects.h"
#include "game/battle/CharacterViewer.h"
#include "game/battle/DamageQueue.h"
#include "game/common/RandomHelper.h"
#include "game/hero/Party.h"
#include "game/hero/items/ItemBonus.h"

namespace game {

void Entity::DeActivateVisableObjects() {
    if (visableObjects) visableObjects->SetActive(false);
}

void Entity::ActivateVisableObjects() {
    if (visableObjects) visableObjects->SetActive(true);
}

// Switches off the whole game object, unlike the two methods above, which touch only
// visableObjects and accept that it is unset.
void Entity::DeactivateMeCompletly() {
    gameObject().SetActive(false);
}

void Entity::InstaDie(SkillID, bool, bool) {}

// The status effects exist from construction on, so code that reaches the being before Init finds
// a valid object.
Being::Being() : beingStatusEffects(std::make_unique<BeingStatusEffects>(*this)) {
    // The name must match the string Die passes to Invoke, or the dust is not found.
    RegisterMethod("PlayDieDust", [this] { PlayDieDust(); });
}

// Defaulted here because the header only forward-declares BeingStatusEffects, and unique_ptr needs
// the full type to delete it.
Being::~Being() = default;

void Being::Start() {
    // Init already triggers OnHPChange through AddHP, before InitBeingUI has run, so overrides of
    // that hook cannot count on a finished bar.
    Init();
    BattleInterface::Get().InitBeingUI(*this);
}

void Being::Init() {
    feedbackScale = GetComponent<engine::FeedbackPlayer>();
    if (!characterViewer) characterViewer = GetComponentInChildren<CharacterViewer>(true);
    SetHeadReference();

    // Replacing the object drops every effect held so far; a pointer to the old one is invalid
    // from here on.
    beingStatusEffects = std::make_unique<BeingStatusEffects>(*this);
    if (!beingAnimationController)
        beingAnimationController = GetComponentInChildren<BeingAnimationController>(true);

    if (GetMaxHP() == 0) engine::Log::Error("HP IS 0 " + gameObject().name());

    // Cleared before AddHP, so a maximum that counts these bonuses does not fill hp with
    // leftovers.
    accumaltedMaxHP = 0;
    accumaltedMaxArmor = 0;
    accumalatedRangedDodge = 0.0f;
    accumalatedMeleeDodge = 0.0f;
    accumalatedCriticalChance = 0.0f;

    // The cap in AddHP makes this end at exactly the maximum, whatever was left: 30 of 100 becomes
    // 130, then 100.
    AddHP(GetMaxHP());

    // With an item bonus of 25 the factor is 0.75, so both chances become 6; without a bonus they
    // are 8.
    const float reduced = GetReducedDodgeChanceEnemy();
    dodgeChanceMelee = dodgeChanceRanged = reduced * 8.0f;
    const int prefab = static_cast<int>(prefabName);
    // A range test on the enum: a prefab inserted between these two values gets the higher chance
    // too. With the factor 0.75 it is 22.5, cut to 22.
    if (prefab >= static_cast<int>(EnemyPrefab::InvisibleSoldier1) &&
        prefab <= static_cast<int>(EnemyPrefab::InvisibleArcher1)) {
        dodgeChanceMelee = dodgeChanceRanged = static_cast<float>(engine::mathf::TruncToInt(reduced * 30.0f));
    }

    // Must come before SetFeedBackScale, which sets the squash target only when Root is known.
    Root = transform().Find("Root");
    SetFeedBackScale();
}

void Being::SetHeadReference() {
    // A rig without this path leaves head null, and StunEnemy then falls back to bloodPosition or
    // the being itself.
    engine::Transform* found = transform().Find(kHeadPath);
    head = found ? &found->gameObject() : nullptr;
}

void Being::SetFeedBackScale() {
    if (!feedbackScale) {
        engine::Log::Error("Missing Feedbackscale on " + gameObject().name());
        return;
    }
    if (Root) feedbackScale->SetTarget(Root);
    feedbackScale->SetEffects({engine::FeedbackEffect::PunchScale({0.015f, 0.015f, 0.0f}, 0.18f, 1)});
}

float Being::GetReducedDodgeChanceEnemy() {
    const float bonus = ItemBonusManager().GetItemBonusValue(ItemBonusType::ReduceMissedAttack,
                                                             Party::Instance().GetHeroCharacter());
    return 1.0f - bonus / 100.0f;
}

// ---- hit points and armor ----

void Being::AddHP(int amount) {
    // Kept from before the change, since only a rise from 0 counts as a revival.
    const int before = hp;
    hp += amount > 0 ? amount : 0;
    const int max = GetMaxHP();
    // Even a call with amount 0 trims hp when the maximum has dropped below it.
    if (hp > max) hp = max;
    // Raised from nothing: a revived being can die again.
    if (before <= 0 && hp > 0) dying_ = false;
    // Runs last, so the hook sees the capped hp and a being that is no longer dying.
    OnHPChange();
}

void Being::ReduceHp(int amount) {
    hp -= amount > 0 ? amount : 0;
    if (hp < 0) hp = 0;
    OnHPChange();
    // Checked after the hook: if OnHPChange raised hp above 0 again, no death follows.
    DieIfBroughtToZeroOutsideAHit();
}

void Being::DieIfBroughtToZeroOutsideAHit() {
    // Inside a hit on this being, the hit itself lets it die after its last step.
    if (hitsInProgress_ > 0 || hp > 0 || dying_) return;
    // Die takes a DamageResult, so a death without a hit gets one made from 0 damage and no
    // attacker. Overrides of Die must cope with a null attacker.
    Damage none(nullptr, DamageType::Normal, 0.0f);
    DamageResult result(none);
    DieOnce(result);
}

void Being::SetHpTo(int value) {
    // With hp 80, a value of 30 removes 50, while 0 or 80 changes nothing. This method therefore
    // cannot kill.
    if (value <= 0 || hp <= 0 || value >= hp) return;
    ReduceHp(hp - value);
}

void Being::AddArmor(int amount, game::Repair* repair) {
    const int before = Armor;
    Armor += amount > 0 ? amount : 0;
    const int max = GetMaxArmor();
    if (Armor > max) Armor = max;
    // Called even when armor was already full; before and after are then equal, and an override
    // that cares must compare them.
    OnGainArmorChange(before, Armor, repair);
}

// A hit of 30 on 10 armor reports 10 and 0 to the hook. The 20 left over are not returned;
// HandleArmor works them out itself.
void Being::ReduceArmor(Being* attacker, int amount) {
    const int before = Armor;
    Armor -= amount > 0 ? amount : 0;
    if (Armor < 0) Armor = 0;
    // Only a real loss counts: thorns on armor loss must not fire for a hit that took none.
    if (Armor < before) OnLoseArmorChange(attacker, before, Armor);
}

void Being::HealFully(SkillID id) {
    // Asks for the full maximum and lets AddHP cut it. A dead being stays dead, because Heal
    // refuses it.
    game::Heal heal(GetMaxHP(), false);
    battlefx::Tag(heal, id);
    Heal(std::move(heal), true);
}

void Being::RepairFully(SkillID id) {
    game::Repair repair(GetMaxArmor());
    battlefx::Tag(repair, id);
    Repair(std::move(repair));
}

// ---- base hooks ----

void Being::HitSelf(SkillID) {}

void Being::Heal(game::Heal heal, bool isHealFully) {
    // Less than 1 would truncate to 0 points, so no particle or number appears for it. 1.9 heals
    // 1.
    if (heal.Amount < 1.0f || !IsAlive()) return;
    AddHP(engine::mathf::TruncToInt(heal.Amount));
    battlefx::Particle(isHealFully ? ParticleType::HealFully : ParticleType::HealOnce, this);
    BattleInterface::Get().ShowHealNumber(heal, *this);
}

void Being::Repair(game::Repair) {}

void Being::OnRemoveEffect(StatusEffectType) {}

void Being::OnGainArmorChange(int, int, game::Repair*) {}

void Being::OnLoseArmorChange(Being*, int, int) {}

Damage Being::GetDamage(Being*, AttackData&) {
    // The virtual getters let a subclass shift the range without replacing this method.
    const int amount = RandomHelper::RangeRandom(GetMinDamage(), GetMaxDamage());
    Damage damage(this, DamageType::Normal, static_cast<float>(amount));
    // The target's dodge stage reads this flag to choose between ranged and melee chance.
    damage.IsRanged = IsRanged();
    return damage;
}

void Being::ModifyIncomingDamage(Damage& damage) {
    // TakeDamage calls this after the dodge stage and before armor, so effects change the amount
    // that armor then has to stop.
    beingStatusEffects->ModifyIncomingDamage(damage);
}

void Being::SkillCheckDodge(Damage&, DamageResult&) {}

void Being::OnDodge(Damage& damageDodged) {
    if (damageDodged.IsRanged) {
        OnRangedDodge(damageDodged);
    } else {
        OnMeleeDodge(damageDodged);
    }
}

void Being::OnRangedDodge(Damage&) {}
void Being::OnMeleeDodge(Damage&) {}
void Being::OnBeforeTakeDamage(DamageResult&, Damage&) {}
void Being::OnAfterTakeDamage(DamageResult&, Damage&) {}

void Being::OnGiveDamage(Damage&, Being&) {
    // Also set when armor absorbed the whole hit, since TakeDamage calls this hook before it
    // touches hp.
    HasDealtDamage = true;
}

// ---- fight-long bonuses ----

void Being::AddAccumaledtedMaxHP(int value, SkillID id) {
    if (value == 0) return;
    accumaltedMaxHP += value;
    BattleInterface::Get().ShowIncreaseMaxHP(*this, value, SkillList{id});
    battlefx::Particle(ParticleType::MaxHpBuff, this);
    battlefx::Sound(AudioClipID::BuffMaxHp, 0.5f);
    // The bar is redrawn against the new maximum; current HP is not raised.
    if (value > 0) OnHPChange();
}

void Being::AddAccumaledtedMaxArmor(int value, SkillID id, bool showDmgNumbers) {
    // Raises only the total, not Armor. The base GetMaxArmor returns baseMaxArmor alone, so an
    // override has to add this in.
    accumaltedMaxArmor += value;
    if (showDmgNumbers)
        BattleInterface::Get().ShowIncreaseMaxArmor(*this, value, SkillList{id});
    battlefx::ParticleOnHero(ParticleType::MaxArmorBuff);
    battlefx::GenericBuffSound();
}

void Being::AddAccumaletedMeleeDodge(float value, SkillID id, bool showDmgNumbers, bool playFX) {
    // Kept apart from dodgeChanceMelee, which the base GetMeleeDodgeChance returns unchanged.
    // Effects and text have separate switches, so a caller granting several bonuses at once can
    // play the effect for one of them.
    accumalatedMeleeDodge += value;
    if (playFX) {
        battlefx::Particle(ParticleType::DodgeBuff, this);
        battlefx::GenericBuffSound();
    }
    if (showDmgNumbers) {
        BattleInterface::Get().ShowIncreaseMeleeDodge(*this, value, SkillList{id});
    }
}

void Being::AddAccumaletedRangedDodge(float value, SkillID id, bool showDmgNumbers, bool playFX) {
    accumalatedRangedDodge += value;
    if (playFX) {
        battlefx::Particle(ParticleType::DodgeBuff, this);
        battlefx::GenericBuffSound();
    }
    if (showDmgNumbers) {
        BattleInterface::Get().ShowIncreaseRangedDodge(*this, value, SkillList{id});
    }
}

void Being::AddAccumaletedCriticalChance(float value, SkillID id, bool showDmgNumbers, bool playFX) {
    accumalatedCriticalChance += value;
    if (playFX) {
        battlefx::Particle(ParticleType::CriticalChanceBuff, this);
        battlefx::GenericBuffSound();
    }
    if (showDmgNumbers) {
        BattleInterface::Get().ShowIncreasedCriticalChance(*this, value,
                               SkillList{id});
    }
}

bool Being::IsBehindTheLine() {
    const EnemyRegistry* registry = EnemyRegistry::Current();
    // Without a current registry the being counts as standing in front.
    return registry != nullptr && registry->IsBehindTheLine(*this);
}

// ---- queue ----

void Being::QueueTakeDamage(const Damage& damage, OnTakeDamage callback) {
    DamageQueue::InstanceOrCreate().QueueDamage(*this, damage, std::move(callback));
}

void Being::QueueTakeDamage(const Damage& damage) {
    QueueTakeDamage(damage, nullptr);
}

// ---- death ----

void Being::DieOnce(DamageResult& damageResult) {
    if (dying_) return;
    // Set before Die runs, so a hook that kills this being again from inside its own death returns
    // at the check above.
    dying_ = true;
    Die(damageResult);
}

void Being::Die(DamageResult&) {
    // Only schedules the dust. KillMe runs right away, so the being is on the dead layer before
    // the dust appears.
    Invoke("PlayDieDust", 0.38f);
    KillMe();
}

void Being::KillMe() {
    // Written directly instead of through ReduceHp, so an instant kill with hp left triggers
    // neither OnHPChange nor another death check.
    if (hp > 0) hp = 0;
    if (auto* audio = AudioManager::Instance()) audio->PlayDie(*this);
    if (beingAnimationController) {
        beingAnimationController->PlayDeathAnimation();
        // The shot belongs to the aim layer and the death pose to the base layer, so this is a
        // second pose beside the first.
        if (IsRanged()) beingAnimationController->PlayRangedAttack(nullptr);
    }
    gameObject().SetLayer(battlefx::DeadLayer());
}

void Being::PlayDieDust() {
    battlefx::Particle(ParticleType::DieDust, this);
}

bool Being::IsOnDeathLayer() const {
    // True only once KillMe has finished; dying_ is set earlier, so the two can differ while a
    // death is processed.
    return gameObject().layer() == battlefx::DeadLayer();
}

}  // namespace game
