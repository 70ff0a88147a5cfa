#pragma once
// The layered character rig of a figure in the fight: the rig's model (parts, colours, skin),
// drawn as one picture on the figure, posed every frame by its animation state (a bob while
// running, a lunge while striking, a fall when dead), and the hurt face shown for a moment when
// the figure is hit.
#include "engine/core/Component.h"
#include "platform/rig/CharacterRig.h"

namespace engine {
class Animator;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class CharacterViewer : public engine::Component {
public:
    // World height of a drawn figure.
    static constexpr float kFigureHeight = 2.0f;

    CharacterViewer();

    // The bone chain under a figure's "Root" down to the head, where every being looks for its
    // head: the hip at mid-body, the head near the top of a figure of that height.
    static void AddHeadBones(engine::GameObject& rigRoot, float bodyHeight);

    void Awake() override;
    void LateUpdate() override;

    // Draws the rig again after its parts or colours changed.
    void Refresh();
    // Draws it again once, at the end of the frame: for a batch of changes made by several callers.
    void RequestRefresh() { refreshRequested_ = true; }
    // The hurt face for `seconds` of game time; a new hit restarts it.
    void ShowHurtFace(float seconds);
    bool IsShowingHurtFace() const { return IsInvoking("HideHurtFace"); }

    platform::CharacterRig rig;
    // The picture; made on a child named "Rig" under the figure's root when none is given.
    engine::SpriteRenderer* picture = nullptr;
    engine::Animator* animator = nullptr;
    // Pixels of the square picture: a figure shown large (the hero's creation) is painted finer.
    int pictureSize = 192;

private:
    void Pose();
    float deathTime_ = -1.0f;
    bool refreshRequested_ = false;
};

}  // namespace game
