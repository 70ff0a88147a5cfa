#pragma once
// The blood of hits, sized against the hero's damage at the start of the fight: bigger hits and
// critical hits splash more. Splashes are reused in turn from the scene's lists.
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/common/Singleton.h"

namespace game {

class Damage;

#define ASHROAD_BLOOD_EFFECT_SIZE_LIST(X) X(Normal, 0) X(Increased) X(Big) X(Huge)
ASHROAD_ENUM(BloodEffectSize, int, ASHROAD_BLOOD_EFFECT_SIZE_LIST)
#undef ASHROAD_BLOOD_EFFECT_SIZE_LIST

// A splash shows for a moment after it is switched on, fading, then switches itself off.
class BloodSplash : public engine::Component {
public:
    static constexpr float kSeconds = 0.6f;
    void OnEnable() override { shown_ = 0.0f; }
    void Update() override;

private:
    float shown_ = 0.0f;
};

class BloodManager : public SceneSingleton<BloodManager> {
public:
    // The hero's damage range at the start of the fight.
    void Init(float minDamage, float maxDamage);
    // Blood for one hit at a world position.
    void PlayEffectAtPoint(engine::Vec3 position, const Damage& damage);
    void PlayBlood(engine::Vec3 position, bool UseCriticalBlood, BloodEffectSize size);
    static void SetBloodSize(engine::GameObject& blood, BloodEffectSize size, bool isCritical);
    engine::GameObject* GetCriticalHitBlood();
    engine::GameObject* GetRandomBloodEffect();
    static float BloodScale(BloodEffectSize size, bool isCritical);

    std::vector<engine::Ref<engine::GameObject>> bloodList;
    std::vector<engine::Ref<engine::GameObject>> criticalHitbloodList;
    float playerStartMinDamage = 0.0f;
    float playerStartAvarageDamage = 0.0f;
    float playerStartMaxDamage = 0.0f;
    int bloodPointer = 0;

private:
    bool missingLogged_ = false;
};

}  // namespace game
