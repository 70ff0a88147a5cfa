#pragma once
// The hero's run and attack cycle, every frame: he runs right while nothing stops him, stands at
// road stops, and while an enemy is engaged repeats one attack cycle (choose the target and the
// kind of attack, wind up 0.115 s, strike, let the animation finish, cool down). The hero's
// special attacks (fury, riposte) come from HeroCharacterBehaviour; the unused archer hero's from
// ArcherCharacterBehaviour.
//
// The cycle never stalls: the "hitting" flag is set only once the attack sequence runs, and an
// attack animation cut short by another pose still completes through the animator's time-out.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/battle/BattleActs.h"

namespace engine {
class AudioSource;
class CharacterController2D;
class Transform;
}  // namespace engine

namespace game {

class Being;
class BattleCharacter;
class BeingAnimationController;
class BeingMovement;

class CharacterBehaviour : public engine::Component {
public:
    static constexpr float kWindUpSeconds = 0.115f;
    static constexpr float kFuryExtraSeconds = 0.2f;
    static constexpr float kCounterCooldown = 0.01f;
    static constexpr float kStepVolume = 0.03f;

    CharacterBehaviour();

    void Awake() override;
    void Update() override;

    void Init(BattleCharacter& hero);

    // ---- virtual operations, in order ----
    virtual void SetSpecialAttackData(AttackData& data, Being* target);
    virtual void OnAttackDone();

    void PerformCharacterBehaviour();
    void Run();
    void Fight();
    Being* GetTarget(AttackData& data);
    void DoDamage(Being& target);
    // With the attack data the attack began with.
    void DoDamage(Being& target, AttackData& data);
    // The next attack becomes a counter (stab) attack.
    void DoStabAttack(SkillID id, float dmgModfier);
    void StopPlayingFootSteps();
    void StartPlayingFootSteps();
    void RemoveCoolDown() { oncooldown = false; }
    // Starts an attack sequence directly.
    void AttackEnemy(AttackData data, Being* target);
    bool IsArcher() const;

    engine::Transform* shotStartPosition = nullptr;
    engine::Ref<engine::GameObject> dust;
    engine::CharacterController2D* controller = nullptr;
    BeingAnimationController* bac = nullptr;
    BeingMovement* beingMovement = nullptr;
    BattleCharacter* battleCharacter = nullptr;
    bool isHittingOpponent = false;
    bool oncooldown = false;
    AttackData attackData{AttackType::Normal};
    bool isPerformingCounterAttack = false;
    float counterAttackDmgModfier = 0.0f;
    float TotalTimeSpentRunning = 0.0f;
    engine::AudioSource* stepAudioSource = nullptr;
    bool isFighting = false;
    std::vector<SkillID> counterAttackIDs;

protected:
    engine::Routine AttackSequence(engine::Ref<Being> target);
    void PlayIdleOnEveryBattleCharacter();

    // The enemy engaged when the current attack began.
    engine::Ref<Being> engagedAtStart_;
};

class HeroCharacterBehaviour : public CharacterBehaviour {
public:
    void SetSpecialAttackData(AttackData& data, Being* target) override;
};

// The archer hero: every attack is a bow shot; its cooldown always ends by the delayed call.
class ArcherCharacterBehaviour : public CharacterBehaviour {
public:
    void SetSpecialAttackData(AttackData& data, Being* target) override;
};

}  // namespace game
