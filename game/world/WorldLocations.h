#pragma once
// What the player taps on the map: fight locations with their floating icons and name plates,
// buildings, and decorations that vanish once a fight is won. Everything is decided when the
// world scene starts and stays so until the scene loads again (a fight always leaves the scene).
//
// A location is a button on its area's canvas: its picture, a floating icon above it and a plate
// with its name below. "The collider off" is the button no longer taking the pointer (nor the
// keyboard's focus ring).
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/balancing/LocationID.h"
#include "game/world/FloatingIconType.h"
#include "platform/common/Subscription.h"

namespace game {

class FloatingIcon : public engine::Component {
public:
    // World units of the original icons (scale 1 = this many canvas units).
    static constexpr float kIconSide = 220.0f;
    static constexpr float kBobHeight = 0.1f;
    static constexpr float kBobSeconds = 4.0f;

    engine::Ref<engine::GameObject> frame;
    engine::Ref<engine::Image> floatingIcon;
    // Where the icon rests on its host, before the nudge (local to the host, canvas units).
    engine::Vec2 anchor;

    // Placed at the host's anchor plus the nudge (world units), scaled to `size`, bobbing.
    // The sword and the finished mark use the values given; the fist has its own; the portraits
    // are smaller and higher.
    void StartFloatingIcon(FloatingIconType floatingIconType, float size, float xNudge, float yNudge);
    void SetSprite(FloatingIconType floatingIconType);
    void Hide();

    // What the last StartFloatingIcon used (tests and the map's look).
    float size = 0.0f;
    engine::Vec2 nudge;
};

class WorldClickable : public engine::Component {
public:
    // The normal-mode id as placed on the map.
    LocationID locationId = LocationID::None;
    engine::Ref<FloatingIcon> floatingIcon;
    std::vector<LocationID> lockingLocations;
    bool RequireOneLocationLocationToUnlock = false;

    // Registers under the id of the mode being played and finds its icon.
    void Awake() override;

    virtual bool IsUnlocked() const;
    virtual void OnClick() {}
    // A press: only while no view is open and the season-chest panel is not up.
    void OnPress();
};

class FightLocation : public WorldClickable {
public:
    static constexpr engine::Color kFinishedTint{1.0f, 1.0f, 1.0f, 0.55f};

    bool IsFinished = false;
    FloatingIconType overrideFloatingType = FloatingIconType::None;
    engine::Ref<engine::Image> spriteRenderer;
    std::string greySprite;
    std::string redSprite;
    // What takes the press ("the collider").
    engine::Ref<engine::Button> button;

    void Start() override;
    void OnClick() override;
    virtual void OnStart();
    virtual void SetFloatingIcon();
    void StartFight();
    std::string GetName() const;

    bool IsPlayable() const { return !IsFinished && IsUnlocked(); }

private:
    void SetColliderEnabled(bool enabled);
};

// A building on the map: it registers like any clickable; a press does nothing.
class BaseBuilding : public WorldClickable {};

class WorldRemovable : public engine::Component {
public:
    LocationID LocationThatWillRemove = LocationID::None;
    void Start() override;
};

class LevelNameWorld : public engine::Component {
public:
    static constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
    // Width added around the text, world units.
    static constexpr float kPadding = 0.4f;

    engine::Ref<engine::Label> label;
    engine::Ref<engine::RectTransform> backgroundTransform;
    engine::Ref<FightLocation> fightLocation;

    void Start() override;
    void OnDestroy() override;
    void SetName();

private:
    platform::Subscription languageListener_;
};

}  // namespace game
