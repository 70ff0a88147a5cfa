/*
 * Declares skills that override only OnActivateSkill and so have no reaction of their own to later
 * battle events. They add no fields: the id given in the constructor, together with the value and
 * chance held by the base, is what sets one apart from the next at run time.
 */
#pragma once
// The skills that act once, at the moment the hero gains them.
//
// Each class is bound to its id by its constructor. The overrides left empty here do what the base
// class does until the skill's behaviour is written in InstantSkills.cpp.

#include <string>

#include "game/skills/Skill.h"

namespace game {

class MuscleSkill : public Skill {
public:
    MuscleSkill();
    void OnActivateSkill() override;
};

class RepairNowSkill : public Skill {
public:
    RepairNowSkill();
    void OnActivateSkill() override;
};

class HealNowSkill : public Skill {
public:
    HealNowSkill();
    void OnActivateSkill() override;
};

class RefillAllPotionsNowSkill : public Skill {
public:
    RefillAllPotionsNowSkill();
    void OnActivateSkill() override;
};

class HealHpAndArmorNowSkill : public Skill {
public:
    HealHpAndArmorNowSkill();
    void OnActivateSkill() override;
};

// Hits every enemy of the level with damage that cannot be dodged, while
// DealDamageToAllEnemiesInSightNowSkill is limited to those in sight.
class DealDmgNowSkill : public Skill {
public:
    DealDmgNowSkill();
    void OnActivateSkill() override;
};

class AddPotionSlotSkill : public Skill {
public:
    AddPotionSlotSkill();
    void OnActivateSkill() override;
};

class DealDamageToAllEnemiesInSightNowSkill : public Skill {
public:
    DealDamageToAllEnemiesInSightNowSkill();
    void OnActivateSkill() override;
};

class StunAllMeleeNowSkill : public Skill {
public:
    StunAllMeleeNowSkill();
    void OnActivateSkill() override;
};

class StunAllRangeNowSkill : public Skill {
public:
    StunAllRangeNowSkill();
    void OnActivateSkill() override;
};

class GetGoldSkill : public Skill {
public:
    GetGoldSkill();
    void OnActivateSkill() override;
};

// Leaves each tenth enemy at 1 HP, so the next damage it takes can finish it.
class Every10thEnemyWillInstaDieSkill : public Skill {
public:
    Every10thEnemyWillInstaDieSkill();
    void OnActivateSkill() override;
};

class RefillAndUpgradeAllPotionsNowSkill : public Skill {
public:
    RefillAndUpgradeAllPotionsNowSkill();
    void OnActivateSkill() override;
};

// Uses both numbers of the skill: the chance as the arrow count and the value as the maximum
// damage.
class FireMagicArrowsNowSkill : public Skill {
public:
    FireMagicArrowsNowSkill();
    void OnActivateSkill() override;
};

class DrainHpNowSkill : public Skill {
public:
    DrainHpNowSkill();
    void OnActivateSkill() override;
};

class BurstOfArrowsSkill : public Skill {
public:
    BurstOfArrowsSkill();
    void OnActivateSkill() override;
};

// Picks from the whole level, where Mark2EnemiesForExplosionNowSkill picks from those in sight;
// both take their count from the value.
class MarkSeveralForExplodeSkill : public Skill {
public:
    MarkSeveralForExplodeSkill();
    void OnActivateSkill() override;
};

class ExplodeOneRandomEnemyNowSkill : public Skill {
public:
    ExplodeOneRandomEnemyNowSkill();
    void OnActivateSkill() override;
};

class Mark2EnemiesForExplosionNowSkill : public Skill {
public:
    Mark2EnemiesForExplosionNowSkill();
    void OnActivateSkill() override;
};

}  // namespace game
