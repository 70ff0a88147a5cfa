#pragma once
// A scenery object of the world map that takes part in a lore secret: a tap hands its location to
// the scene's LoreClickableManager. The mountain top also shows its associated object (a banner)
// once its secret is solved.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/meta/LoreClickableManager.h"

namespace game {

class LoreClickableWorld : public engine::Component {
public:
    LoreClickableLocation location = LoreClickableLocation::None;
    engine::GameObject* associatedObject = nullptr;

    void Awake() override;
    void Start() override;
    void HandleAssociatedObject();
    // The object's press: ignored while a view is open (a press on the HUD never reaches it).
    void OnPress();
    void OnClick();
};

}  // namespace game
