#pragma once
// Small shortcuts the battle engine uses everywhere: effects, sounds and the fight's hero, each
// silent when the scene lacks the service (rules tests, other scenes).
#include "engine/core/GameObject.h"
#include "game/audio/AudioClipID.h"
#include "game/battle/BattleActs.h"
#include "game/battle/ParticleType.h"

namespace game {

class Being;

namespace battlefx {

// Credits the skill on the act, unless it is None.
inline void Tag(BattleAct& act, SkillID id) {
    if (id != SkillID::None) act.AddSkillsAffecting(id);
}
// A skill hook with a context holding only the given fields.
void Perform(SkillID id, Being* enemy = nullptr, Damage* damage = nullptr, DamageResult* result = nullptr,
             BattleAct* act = nullptr, AttackData* data = nullptr);
engine::GameObject* Particle(ParticleType type, Being* target);
engine::GameObject* ParticleOnHero(ParticleType type);
void Sound(AudioClipID clip, float volume);
void GenericBuffSound();
// The fight's hero battle character, or null.
Being* Hero();
// A random living enemy in the hero's sight, or null.
Being* RandomEnemyInSight();
// The layer of dead beings ("DeadEnemy").
int DeadLayer();

}  // namespace battlefx
}  // namespace game
