#pragma once
// One arrow of the fight's pool: it flies straight left or right at a fixed speed, carries one
// ranged hit and is resolved when it enters a collider (the hero's projectile area, an enemy, a
// deactivator at the field's edge).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/battle/BattleActs.h"

namespace game {

class Being;
class LoadArrow;

#define ASHROAD_ARROW_PARTICLE_EFFECT_LIST(X) X(None, 0) X(AidArrow) X(PierceEnemy)
ASHROAD_ENUM(ArrowParticleEffect, int, ASHROAD_ARROW_PARTICLE_EFFECT_LIST)
#undef ASHROAD_ARROW_PARTICLE_EFFECT_LIST

class Arrow : public engine::Component {
public:
    static constexpr int kEnemyArrowSpeed = 13;
    static constexpr int kHeroArrowSpeed = 9;
    static constexpr float kScale = 0.15f;
    // The tag enemies and the hero's area test.
    static constexpr const char* kTag = "Projectile";

    void Start() override;
    void Update() override;

    // Prepares a fired arrow: not critical, dodgeable, ranged; the load's flags; the hero's arrow
    // skills.
    void SetDamage(const Damage& hit, Being* shooter, LoadArrow& load);
    // Turns the arrow to fly right, able to hit enemies.
    void RotateArrow();
    // Switches the arrow off and clears its flags.
    void Hide();
    // Shows the effect child named after arrowEffect (none for None).
    void SetArrowEffect();
    bool IsFlying() const { return gameObject().activeSelf(); }

    int arrowSpeed = kEnemyArrowSpeed;
    game::Damage damage{nullptr, DamageType::Normal};
    bool IsGoingRight = false;
    bool CanHitEnemy = false;
    bool WillPierceEnemies = false;
    bool IsBlindArcherShot = false;
    bool WillBypassPlayer = false;
    bool IsArrowsPierceEnemySkillShot = false;
    bool AvoidHittingSelfIfCanHitEnemy = false;
    engine::Ref<Being> Shooter;
    ArrowParticleEffect arrowEffect = ArrowParticleEffect::None;
    std::vector<engine::Ref<engine::GameObject>> effects;
};

}  // namespace game
