#pragma once
// The layered character rig of a figure in the fight: the rig's model (parts, colours, skin) and
// the hurt face shown for a moment when the figure is hit.
#include "engine/core/Component.h"
#include "platform/rig/CharacterRig.h"

namespace game {

class CharacterViewer : public engine::Component {
public:
    CharacterViewer();

    // The hurt face for `seconds` of game time; a new hit restarts it.
    void ShowHurtFace(float seconds);
    bool IsShowingHurtFace() const { return IsInvoking("HideHurtFace"); }

    platform::CharacterRig rig;
};

}  // namespace game
