#pragma once
// The hero standing on the map: the character rig dressed in the hero's looks and worn items,
// drawn as one picture.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "platform/rig/CharacterRig.h"

namespace game {

class HeroFigure : public engine::Component {
public:
    platform::CharacterRig rig;
    // The pictures that show the figure (one per area the hero may stand in).
    std::vector<engine::Ref<engine::Image>> pictures;

    // Dresses the rig from the hero and draws it into every picture.
    void Init();
};

}  // namespace game
