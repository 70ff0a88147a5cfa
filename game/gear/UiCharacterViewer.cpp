/*
 * Draws a character rig into a sprite shown by one interface image. Changes to the rig stay unseen
 * until Refresh renders it again and counts the redraw.
 */
#include "game/gear/UiCharacterViewer.h"

#include "game/battle_ui/BattleUiKit.h"
#include "game/hero/RigPicture.h"

namespace game {

UiCharacterViewer* UiCharacterViewer::Create(engine::GameObject& parent, std::string name, engine::Vec2 size,
                                             engine::Vec2 position) {
    engine::RectTransform* root = battleui::Rect(parent, std::move(name), size, position);
    auto* viewer = root->gameObject().AddComponent<UiCharacterViewer>();
    viewer->picture = root->gameObject().AddComponent<engine::Image>();
    viewer->picture->SetPreserveAspect(true);
    viewer->picture->SetRaycastTarget(false);
    // Zero alpha keeps the image, which has no sprite yet, from showing as a blank block; the
    // first Refresh makes it opaque.
    viewer->picture->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    return viewer;
}

void UiCharacterViewer::Refresh() {
    if (picture == nullptr) return;
    picture->SetSprite(RigPicture::MakeSprite(rig, kPictureSize));
    picture->SetColor(engine::Color::White());
    ++refreshes_;
}

}  // namespace game
