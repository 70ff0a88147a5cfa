#pragma once
// Everything the hero meets on the road of a fight: a scene component with hit points, a maximum,
// the enemy group slot it was placed in and the template it was made from. `Being` (the fighters)
// derives from it, and so do the end chest and the road stops.
//
// The virtual operations are listed in their fixed order; derived classes only override them.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/balancing/EnemyPrefab.h"
#include "game/balancing/SkillID.h"

namespace game {

class EnemyGroup;

class Entity : public engine::Component {
public:
    // Calls OnAwake when the object is created and OnUpdate every frame.
    void Awake() override { OnAwake(); }
    void Update() override { OnUpdate(); }

    void SetMaxHP(int value) { maxHP = value; }

    // ---- virtual operations, in order ----
    virtual void OnAwake() {}
    virtual void OnUpdate() {}
    // The hero reached the entity (or, for entities that see him from afar, saw him).
    virtual void TriggerOnCharacterEnterBehaviour() {}
    virtual void DeActivateVisableObjects();
    virtual void ActivateVisableObjects();
    virtual void DeactivateMeCompletly();
    // The entity came into the hero's sight.
    virtual void OnSight() {}
    virtual void InstaDie(SkillID skillId, bool playExecuteFx, bool showDmgNumbers);
    virtual bool CharacterShouldAttack() { return true; }
    virtual int GetMaxHP() { return maxHP; }
    virtual bool IsRanged() { return false; }
    virtual bool IsHealer() { return false; }
    virtual bool IsBuffer() { return false; }
    // False: the entity is engaged when the hero touches it, not from a distance.
    virtual bool ShouldDetectPlayerWhenOnDistance() { return false; }
    // The hero's fight area touched the entity, just before TriggerOnCharacterEnterBehaviour (a
    // road stop counts the visit in the profile).
    virtual void OnTouchedByHero() {}

    // Current hit points; a being is alive while they are above 0.
    int hp = 0;
    // The enemy group slot of the level this entity was placed in.
    engine::Ref<EnemyGroup> entityGroup;
    // A child shown and hidden by ActivateVisableObjects / DeActivateVisableObjects; may be empty.
    engine::Ref<engine::GameObject> visableObjects;
    EnemyPrefab prefabName = EnemyPrefab::None;
    int maxHP = 0;
};

}  // namespace game
