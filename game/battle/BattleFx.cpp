/*
 * Forwards the fight's effects, sounds, skill hooks and lookups to the managers behind them, so
 * callers need not fetch a manager or check that it exists. ParticleOnHero passes through Hero and
 * Particle to the particle manager. The one lasting change made directly here is the layer that
 * DeadLayer defines when its name is still unknown.
 */
#include "game/battle/BattleFx.h"

#include "game/audio/AudioManager.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleParticleManager.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/Battlefield.h"
#include "game/battle/Being.h"
#include "game/battle/Enemy.h"
#include "game/battle/InSight.h"
#include "game/battle/SkillChecker.h"

namespace game::battlefx {

void Perform(SkillID id, Being* enemy, Damage* damage, DamageResult* result, BattleAct* act,
             AttackData* data) {
    BattleContext context;
    context.enemy = enemy;
    context.damage = damage;
    context.damageResult = result;
    context.battleAct = act;
    context.attackData = data;
    SkillChecker::PerformSkillIfPlayerHasIt(id, context);
}

engine::GameObject* Particle(ParticleType type, Being* target) {
    return BattleParticleManager::Play(type, target);
}

engine::GameObject* ParticleOnHero(ParticleType type) {
    // Without a hero the target is null, and the manager then places the effect under its
    // particleParent.
    return Particle(type, Hero());
}

void Sound(AudioClipID clip, float volume) {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio(clip, volume);
}

void GenericBuffSound() {
    if (auto* audio = AudioManager::Instance()) audio->PlayGenericBuff();
}

Being* Hero() {
    return Battlefield::HeroBeing();
}

Being* RandomEnemyInSight() {
    return InSight::Random();
}

int DeadLayer() {
    const int found = engine::Layers::NameToLayer(Being::kDeadLayer);
    // Once the layer has been defined below, later calls find it by name and end here.
    if (found >= 0) return found;
    // The fight's own layer, after the engine's built-in ones.
    constexpr int kDeadEnemyLayer = 9;
    engine::Layers::Define(kDeadEnemyLayer, Being::kDeadLayer);
    return kDeadEnemyLayer;
}

}  // namespace game::battlefx
