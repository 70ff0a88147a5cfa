#pragma once
// Every projectile of a fight comes from one pool of arrows made when the handler is created:
// enemy archers shoot at the hero, skills fire helping arrows from behind him in single shots or
// timed bursts. When every pooled arrow is in flight the pool grows by one, so a new shot never
// takes over an arrow still carrying its hit.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/battle/Arrow.h"
#include "game/common/Singleton.h"

namespace game {

class Being;
class LoadArrow;

struct ArrowBurst {
    int NumberOfArrows = 0;
    float WaitBeforeArrows = 0.0f;
};

struct FireInRoutine {
    int minDamage = 0;
    int maxDamage = 0;
    std::vector<game::ArrowBurst> ArrowBurst;
    SkillID ID = SkillID::None;
};

class ArrowHandler : public SceneSingleton<ArrowHandler> {
public:
    static constexpr int kPoolSize = 20;
    static constexpr float kBetweenBurstArrows = 0.4f;
    // Where helping arrows start, relative to the hero.
    static constexpr float kHelpingArrowBehind = 10.0f;
    static constexpr float kHelpingArrowHeight = 0.06f;
    // The template each pooled arrow is made from.
    static constexpr const char* kTemplate = "Arrow";

    void Awake() override;

    // Fires one arrow carrying a copy of the hit; nothing once the arrows are disabled.
    Arrow* FireArrow(const Damage& damage, Being* shooter, engine::Vec3 position, LoadArrow load,
                     ArrowParticleEffect effect);
    // One hero-side arrow from behind the hero, hitting the first enemy it enters.
    void FireHelpingArrow(SkillID ID, int minDamage, int maxDamage);
    // Bursts of helping arrows: each burst waits, then fires its arrows 0.4 s apart.
    void FireHelpingArrowOverTime(SkillID ID, int minDamage, int maxDamage, std::vector<ArrowBurst> bursts);
    // No more firing (the end of a PvP race); every arrow off.
    void DisableArrows();
    void RemoveAllArrows();

    // The template "Arrow" of the fight: a drawn arrow with a trigger, tagged "Projectile".
    static void RegisterTemplate();

    std::vector<engine::Ref<Arrow>> Arrows;
    bool isDisabled = false;

private:
    Arrow* CreateArrow();
    Arrow* TakeArrow();
    engine::Routine FireBursts(FireInRoutine routine);
};

}  // namespace game
