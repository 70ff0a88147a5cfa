#pragma once
// The base of the world map's objects that get out of the way while the map travels or a view is
// open (hub buttons, the treasure sign, the advert offer, the arrows): the map calls
// HideWhileMoving when travel starts and when a view opens (unless the view's type is in
// IgnoreViews), and ShowIfShouldBeVisible with the area on screen after every camera jump and
// when the last view closes; the object decides there whether it belongs on screen.
#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "game/common/WorldID.h"
#include "game/views/ViewType.h"

namespace game {

class UIVisability : public engine::Component {
public:
    // Views under which the object stays where it is.
    std::vector<ViewType> IgnoreViews;

    virtual void ShowIfShouldBeVisible(WorldID worldId) = 0;
    virtual void HideWhileMoving() = 0;

    bool Ignores(ViewType type) const {
        return std::find(IgnoreViews.begin(), IgnoreViews.end(), type) != IgnoreViews.end();
    }
};

// A plain HUD object: hidden while moving, shown again in the areas it belongs to (every area
// when the list is empty).
class HudObjectVisability : public UIVisability {
public:
    std::vector<WorldID> worlds;

    void ShowIfShouldBeVisible(WorldID worldId) override {
        if (worlds.empty() || std::find(worlds.begin(), worlds.end(), worldId) != worlds.end())
            gameObject().SetActive(true);
    }
    void HideWhileMoving() override { gameObject().SetActive(false); }
};

}  // namespace game
