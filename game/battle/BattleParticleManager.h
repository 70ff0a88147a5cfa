#pragma once
// The fight's particle effects, played on beings by type from a pool per type. An effect object
// is made from the template named after its type; a type whose oldest object still plays gets
// one more object, so the pool of a type only grows during a fight and nothing it handed out is
// destroyed before the scene ends.
#include <deque>
#include <map>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/battle/ParticleType.h"
#include "game/common/Singleton.h"

namespace game {

class Being;

class ParticleEffectQueue {
public:
    explicit ParticleEffectQueue(ParticleType type) : Type(type) {}
    ParticleType Type;
    std::deque<engine::Ref<engine::GameObject>> effectObjects;
};

class BattleParticleManager : public SceneSingleton<BattleParticleManager> {
public:
    void Awake() override;
    void Start() override;

    // Plays an effect on a being (under particleParent for none), placed by its type. Null when
    // the type is None.
    engine::GameObject* PlayParticleEffect(ParticleType type, Being* target);
    engine::GameObject* PlayParticleEffectOnHero(ParticleType type);
    engine::GameObject* PlayParticle(ParticleType type, Being* being, float xnudge, float ynudge,
                                     bool playOnHeadPosition);
    // Five dust effects in the colour of the current world, ready for the first deaths.
    void PreLoadParticleEffects();
    // A new object of the type's template, not yet anchored.
    engine::GameObject* CreateEffectObject(ParticleType type);

    // The scene's manager plays it; without one nothing plays (rules tests, other scenes).
    static engine::GameObject* Play(ParticleType type, Being* target);
    // Stops a kept looping effect and hides it (it goes back to its pool).
    static void StopAndHide(engine::GameObject* effect);

    size_t PoolSize(ParticleType type) const;

    engine::Ref<engine::GameObject> particleParent;
    std::map<ParticleType, ParticleEffectQueue> effectsInScene;

private:
    std::set<ParticleType> missingLogged_;
};

}  // namespace game
