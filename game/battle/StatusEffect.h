#pragma once
// A buff, mark or debuff on a being. A being carries at most one effect of each kind; most kinds
// are markers the hero's and the enemies' computations ask about (`HasEffect`), only fear and the
// three deflects change incoming hits themselves. Some run out after whole seconds (counted down
// by the scene's TimedActionsHelper), the others stay until removed or the fight ends.
//
// The kinds live in namespace game::effects, so their names stay free for the skill classes.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/battle/ParticleType.h"
#include "game/battle/StatusEffectType.h"
#include "game/balancing/SkillID.h"

namespace game {

class Being;
class Damage;
class TimedActionsHelper;

class StatusEffect : public std::enable_shared_from_this<StatusEffect> {
public:
    StatusEffect(game::StatusEffectType type, std::string sprite, int duration = 0,
                 game::ParticleType particle = game::ParticleType::None, bool useOneConsistentFX = false);
    virtual ~StatusEffect() = default;

    // Lets the effect change a hit on its bearer; the base leaves it alone.
    virtual void ModifyIncomingDamage(Damage& damage);

    // Plays the effect's particle on the target (nothing for None) and keeps the object.
    void PlayFX(Being& target);
    bool IsTimedEffect() const { return Duration > 0; }
    // The running effect starts its full lifetime again.
    void AddMoreSecondsToDuration() { CurrenDurationActiveEffect = Duration; }
    // Starts the countdown that removes the effect from the target.
    void StartEffect(Being& target);
    // The countdown's end: stops a kept particle, takes the effect off the target and tells it.
    // Nothing when the target carries another effect of the kind by now.
    void RemoveEffect(Being& target);

    // Ends the countdown and the kept particle of an effect taken off early.
    void StopTimer();
    void StopFX();

    game::StatusEffectType StatusEffectType;
    std::string Sprite;
    int Duration = 0;
    int CurrenDurationActiveEffect = 0;
    int NumberOfStacks = 0;
    int StackValue = 0;
    bool IsStackable = false;
    game::ParticleType ParticleType = game::ParticleType::None;
    // One looping particle stays on for the effect's whole life and stops at its end.
    bool UseOneConsistentFX = false;
    engine::Ref<engine::GameObject> FxObject;

private:
    engine::Ref<TimedActionsHelper> timerOwner_;
    engine::Coroutine timer_;
};

namespace effects {

// Every incoming hit of the bearer is multiplied and credited to the skill.
class FearStatusEffect : public StatusEffect {
public:
    FearStatusEffect(float damageIncrease, std::string sprite, SkillID id);
    void ModifyIncomingDamage(Damage& damage) override;
    float DamageIncrease;
    SkillID ID;
};

// Incoming hits do nothing while it lasts and show the skill's icon.
class DeflectEffect : public StatusEffect {
public:
    DeflectEffect(game::StatusEffectType type, std::string sprite, int duration, SkillID skill);
    void ModifyIncomingDamage(Damage& damage) override;
    SkillID Skill;
};

class FrenzyStatusEffect : public StatusEffect {
public:
    FrenzyStatusEffect();
};
class HighDodgeWhenLowHP : public StatusEffect {
public:
    HighDodgeWhenLowHP();
};
class FullArmorDodge : public StatusEffect {
public:
    FullArmorDodge();
};
// Lasts the value of the skill of the same name.
class DeflectAfterLevelUp : public DeflectEffect {
public:
    DeflectAfterLevelUp();
};
// Stackable: each stack adds its value to the enemy's damage.
class EnemyDamageBuff : public StatusEffect {
public:
    explicit EnemyDamageBuff(int damageIncrease);
};
// The same kind as the damage buff, but one stack only.
class EnemyBerserk : public StatusEffect {
public:
    explicit EnemyBerserk(int damageIncrease);
};
// Lasts the chance of IncreaseDmgAfterKillingEnemy, in seconds.
class IncreaseDmgAfterKill : public StatusEffect {
public:
    IncreaseDmgAfterKill();
};
class StunEffect : public StatusEffect {
public:
    explicit StunEffect(int duration);
};
class ArmorIncreaseDamage : public StatusEffect {
public:
    ArmorIncreaseDamage();
};
class ArmorIncreaseDodge : public StatusEffect {
public:
    ArmorIncreaseDodge();
};
class HavingSkillsGiveDoubleMaxHP : public StatusEffect {
public:
    HavingSkillsGiveDoubleMaxHP();
};
class NoArmorIncreasesCritical : public StatusEffect {
public:
    NoArmorIncreasesCritical();
};
class NoArmorIncreasesDodge : public StatusEffect {
public:
    NoArmorIncreasesDodge();
};
class NoArmorIncreasesDamage : public StatusEffect {
public:
    NoArmorIncreasesDamage();
};
class NoArmorIncreasesCriticalDamage : public StatusEffect {
public:
    NoArmorIncreasesCriticalDamage();
};
class ExplodeOnDeath : public StatusEffect {
public:
    ExplodeOnDeath();
};
// Lasts the value of DeflectAfterKill.
class DeflectAfterKill : public DeflectEffect {
public:
    DeflectAfterKill();
};
// Lasts the value of DrinkingPotionWillDeflect.
class DeflectWhenDrinkingPotion : public DeflectEffect {
public:
    DeflectWhenDrinkingPotion();
};
class Undodgeable : public StatusEffect {
public:
    Undodgeable();
};

}  // namespace effects
}  // namespace game
