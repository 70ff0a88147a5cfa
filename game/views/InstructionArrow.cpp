#include "game/views/InstructionArrow.h"

#include "engine/core/World.h"
#include "game/common/TextExtensions.h"
#include "game/views/UiStyle.h"

namespace game {

namespace {
// The text wraps at this width; the bubble then hugs the text.
constexpr float kMaxTextWidth = 560.0f;
constexpr float kArrowSide = 72.0f;
constexpr float kArrowBelowBubble = -80.0f;
}  // namespace

InstructionArrow::InstructionArrow() {
    RegisterMethod("Hide", [this] { Hide(); });
}

InstructionArrow* InstructionArrow::Create(engine::Canvas& canvas, bool withBackground) {
    engine::ConstructionScope scope;  // Awake sees the parts set below
    engine::GameObject* backdrop = nullptr;
    if (withBackground) {
        backdrop = &UiStyle::Backdrop(canvas.gameObject())->gameObject();
        backdrop->SetName("InstructionBackground");
        backdrop->SetActive(false);
    }
    engine::RectTransform* root =
        UiStyle::Rect(canvas.gameObject(), "InstructionArrow", {kMaxTextWidth, 120.0f});
    auto* arrow = root->gameObject().AddComponent<InstructionArrow>();
    arrow->canvas = &canvas;
    // The arrow moves under whatever it points at: drawn by its own order, it stays above the
    // panels that come after its target.
    auto* own = root->gameObject().AddComponent<engine::Canvas>();
    own->SetOverrideSorting(true);
    own->SetSortingOrder(canvas.sortingOrder() + 1);
    arrow->Background = backdrop;

    // A bare panel: the bubble changes size with every text, a shadow would not follow it.
    auto* bubble = UiStyle::Rect(root->gameObject(), "Bubble", {200.0f, 80.0f})
                       ->gameObject()
                       .AddComponent<engine::Image>();
    bubble->SetSprite("Panel/light");
    bubble->SetRaycastTarget(false);
    arrow->backgroundTransform = &bubble->rectTransform();
    engine::Label* text = UiStyle::Body(bubble->gameObject(), "Text", "", {kMaxTextWidth, 400.0f});
    text->SetAutoSizing(false);
    text->SetColor({0.16f, 0.12f, 0.08f, 1.0f});
    arrow->InstructionText = text;

    // Points down at the object below; flipping turns it upright above the bubble.
    engine::Image* glyph = UiStyle::Icon(root->gameObject(), "Arrow", "Icon/arrowup",
                                         {kArrowSide, kArrowSide}, {0.0f, kArrowBelowBubble});
    glyph->transform().SetLocalRotation(180.0f);
    arrow->Arrow = &glyph->gameObject();

    root->gameObject().SetActive(false);
    return arrow;
}

bool InstructionArrow::TryInitArrow(std::string_view text, engine::Transform* postionAbove,
                                    int yDistanceToObject,
                                    const std::function<bool()>& requirementToShowArrow,
                                    float hideInSecondsFromNow, bool showFadedBackground,
                                    engine::Vec2 arrowPosition, float textSize, bool hideArrow, float xNudge,
                                    bool flipArrow) {
    if (requirementToShowArrow && !requirementToShowArrow()) return false;

    engine::Transform& self = transform();
    if (postionAbove) {
        self.SetParent(postionAbove, false);
        self.SetLocalPosition({0.0f, static_cast<float>(yDistanceToObject), 0.0f});
    } else {
        self.SetLocalPosition({arrowPosition.x, arrowPosition.y, 0.0f});
    }

    gameObject().SetActive(true);
    if (InstructionText) ExtensionMethods::SetTranslatedText(*InstructionText, text);
    // Bobs from where it now stands; an earlier bob would keep pulling it away.
    bob_.Kill();
    CancelInvoke("Hide");
    bob_ = engine::Tween::LocalMoveY(self, self.localPosition().y + kBobHeight, kBobSeconds)
               .SetLoops(-1, engine::LoopType::Yoyo);

    if (hideInSecondsFromNow > 0.0f) Invoke("Hide", hideInSecondsFromNow);

    if (InstructionText) {
        InstructionText->SetFontSize(textSize);
        InstructionText->ForceMeshUpdate();
        const engine::Rect bounds = InstructionText->TextBounds();
        if (backgroundTransform) {
            backgroundTransform->SetSizeWithCurrentAnchors(engine::Axis::Horizontal,
                                                           bounds.width + kBubblePaddingX);
            backgroundTransform->SetSizeWithCurrentAnchors(engine::Axis::Vertical, bounds.height);
        }
    }

    if (Arrow) Arrow->SetActive(!hideArrow);
    if (xNudge != 0.0f) {
        engine::Vec3 p = self.localPosition();
        p.x += xNudge;
        self.SetLocalPosition(p);
    }
    if (auto* backdrop = Background.Get()) backdrop->SetActive(showFadedBackground);
    if (flipArrow && Arrow) {
        engine::Vec3 p = Arrow->transform().localPosition();
        p.y = kFlippedArrowY;
        Arrow->transform().SetLocalPosition(p);
        Arrow->transform().SetLocalRotation(0.0f);
    } else if (Arrow) {
        // An earlier flipped or moved arrow does not carry over: it points down under the bubble.
        Arrow->transform().SetLocalPosition({0.0f, kArrowBelowBubble, 0.0f});
        Arrow->transform().SetLocalRotation(180.0f);
    }
    return true;
}

void InstructionArrow::Hide() {
    gameObject().SetActive(false);
}

}  // namespace game
