/*
 * Turns a press into a HandleClick call unless a view is open, then refreshes the associated
 * object, so that a secret solved by this very tap shows at once.
 */
#include "game/meta/LoreClickableWorld.h"

#include "game/hero/Party.h"
#include "game/views/ViewManagerWorld.h"

namespace game {

void LoreClickableWorld::Awake() {
    const engine::Vec3 at = transform().position();
    transform().SetPosition({at.x, at.y, -2.0f});
}

void LoreClickableWorld::Start() { HandleAssociatedObject(); }

void LoreClickableWorld::HandleAssociatedObject() {
    if (!associatedObject) return;
    // For a location other than the mountain top this is false, so an object set there is hidden
    // from Start on.
    associatedObject->SetActive(location == LoreClickableLocation::MountainTop &&
                                Party::Instance().HasChoice(InGameChoices::FinsihedMountainTopLore));
}

void LoreClickableWorld::OnPress() {
    const ViewManagerWorld* views = ViewManagerWorld::Instance();
    if (views && views->AnyViewActive()) return;
    OnClick();
}

void LoreClickableWorld::OnClick() {
    if (LoreClickableManager* manager = LoreClickableManager::Instance()) manager->HandleClick(location);
    HandleAssociatedObject();
}

}  // namespace game
