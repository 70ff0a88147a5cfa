#pragma once
// The hero on a screen of the interface: a character rig drawn as one picture in an image. Screens
// dress the rig with the appearance and item helpers, then Refresh draws it again.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "platform/rig/CharacterRig.h"

namespace game {

class UiCharacterViewer : public engine::Component {
public:
    // Pixels of the drawn picture's side.
    static constexpr int kPictureSize = 256;

    // A viewer of the size under the parent; the picture keeps its proportions.
    static UiCharacterViewer* Create(engine::GameObject& parent, std::string name, engine::Vec2 size,
                                     engine::Vec2 position);

    platform::CharacterRig rig;
    engine::Image* picture = nullptr;

    // Draws the rig again.
    void Refresh();
    int RefreshCount() const { return refreshes_; }

private:
    int refreshes_ = 0;
};

}  // namespace game
