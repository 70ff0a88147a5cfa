#pragma once
// The tutorial arrow with its text bubble. It is put above an object (or at a position), bobs
// gently, and may hide itself after a while. A new arrow replaces the previous one: its bob and a
// pending hide of the earlier arrow are dropped.
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace game {

class InstructionArrow : public engine::Component {
public:
    static constexpr float kBobHeight = 9.0f;
    static constexpr float kBobSeconds = 1.0f;
    static constexpr float kBubblePaddingX = 25.0f;
    static constexpr float kFlippedArrowY = 130.0f;

    // Set up with the scene.
    engine::Label* InstructionText = nullptr;
    engine::GameObject* Arrow = nullptr;
    engine::RectTransform* backgroundTransform = nullptr;  // the bubble
    // Not below the arrow, which moves to whatever it points at.
    engine::Ref<engine::GameObject> Background;  // optional faded backdrop
    engine::Ref<engine::Canvas> canvas;

    // The arrow and its bubble under a canvas, hidden until used; `withBackground` adds the faded
    // full-screen backdrop.
    static InstructionArrow* Create(engine::Canvas& canvas, bool withBackground = true);

    InstructionArrow();

    // Shows the arrow with `text` when `requirementToShowArrow` allows it (a missing condition
    // allows it); false, and nothing changed, when it does not.
    bool TryInitArrow(std::string_view text, engine::Transform* postionAbove, int yDistanceToObject,
                      const std::function<bool()>& requirementToShowArrow, float hideInSecondsFromNow = 0.0f,
                      bool showFadedBackground = false, engine::Vec2 arrowPosition = {0.0f, 0.0f},
                      float textSize = 36.0f, bool hideArrow = false, float xNudge = 0.0f,
                      bool flipArrow = false);
    void Hide();

private:
    engine::Tween bob_;
};

}  // namespace game
