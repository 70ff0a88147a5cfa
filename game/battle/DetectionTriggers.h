#pragma once
// The hero's trigger areas, which move with him. Everything that happens because the hero comes
// near something starts when one of them is entered:
//
//   FightDetection       his melee reach: engages enemies, triggers stops and the end chest
//   RangeDetection       a longer reach, for entities that notice him from a distance
//   OnSightDetection     his sight: entities react when they come into view
//   ProjectileDetection  his body, for arrows
//   ObjectDeactivator    ahead of him it shows entities' visuals, behind him it switches them off
//   EntityActivator      an area whose handler does nothing
//
// Each component sits on the object of its trigger collider. Colliders without the expected
// component are ignored.
#include "engine/core/Component.h"

namespace engine {
class Collider2D;
}

namespace game {

class Arrow;

class FightDetection : public engine::Component {
public:
    // The tag of a PvP ghost's collider.
    static constexpr const char* kPvPOpponentTag = "PvPOpponent";

    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // Engages the first living enemy that stands inside the area now (none engaged yet). The
    // fight controller asks for it when an engagement ends, since an enemy refused while another
    // was engaged sends no new enter.
    void EngageEnemiesInReach();
};

class RangeDetection : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class OnSightDetection : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class ProjectileDetection : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void HandleProjectile(Arrow& arrow);
};

class ObjectDeactivator : public engine::Component {
public:
    // Ahead of the hero (shows visuals) or behind him (switches entities off).
    bool isFront = false;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class EntityActivator : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D&) override {}
};

}  // namespace game
