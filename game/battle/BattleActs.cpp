/*
 * Builds hits with their skill list, copies them for other targets and plays their queued effects.
 * The constructors decide from the damage type whether a hit can be dodged, and later steps may
 * change that.
 */
#include "game/battle/BattleActs.h"

#include <algorithm>
#include <utility>

#include "game/battle/BattleFx.h"
#include "game/battle/Being.h"

namespace game {

bool BattleAct::IsAffectedBy(SkillID id) const {
    return std::find(skillsAffecting->begin(), skillsAffecting->end(), id) != skillsAffecting->end();
}

namespace {
bool UndodgeableByType(game::DamageType type) {
    return type == game::DamageType::Thorns || type == game::DamageType::FromHealing;
}
}  // namespace

Damage::Damage(Being* attacker, game::DamageType damageType, float amount)
    : BattleAct(amount),
      Attacker(attacker),
      DamageType(damageType),
      IsUndodgeAble(UndodgeableByType(damageType)) {}

Damage::Damage(Being* attacker, game::DamageType damageType, float amount, SkillID skillAffecting)
    : Damage(attacker, damageType, amount) {
    skillsAffecting->push_back(skillAffecting);
}

Damage::Damage(Being* attacker, game::DamageType damageType, float amount, SharedSkillList skillList)
    : BattleAct(amount, std::move(skillList)),
      Attacker(attacker),
      DamageType(damageType),
      IsUndodgeAble(UndodgeableByType(damageType)) {}

Damage Damage::CopyOf(const Damage& damageToCopy) {
    // The new list keeps ids added to the copy off the original hit.
    Damage copy(damageToCopy.Attacker.Get(), damageToCopy.DamageType, damageToCopy.Amount,
                std::make_shared<SkillList>(damageToCopy.GetSkillsAffecting()));
    copy.IsCritical = damageToCopy.IsCritical;
    copy.IsUndodgeAble = damageToCopy.IsUndodgeAble;
    copy.IsRanged = damageToCopy.IsRanged;
    copy.WillAlwaysMissHero = damageToCopy.WillAlwaysMissHero;
    copy.CritChance = damageToCopy.CritChance;
    return copy;
}

void Damage::AddFxToPlay(ParticleType pt, Being* enemy) {
    // The effect may run long after it was queued, so it holds a reference that turns empty
    // instead of a raw pointer.
    engine::Ref<Being> target = enemy;
    fxToPlayIfHit.push_back([pt, target] {
        if (Being* being = target.Get()) battlefx::Particle(pt, being);
    });
}

void Damage::PlayFx() {
    // The queue is emptied before anything runs, so an action that queues another effect leaves it
    // for the next call and does not change the vector being looped over.
    auto actions = std::move(fxToPlayIfHit);
    fxToPlayIfHit.clear();
    for (auto& action : actions) action();
}

}  // namespace game
