/*
 * Builds the parts of a view as child objects of a given parent and returns the component the
 * caller goes on to use. Rect and Fill create the objects, and the other builders add images,
 * labels or buttons to them. Both button builders share ButtonBase for the tinted background and
 * put their text or icon on a child. Pager combines two icon buttons with a ViewPager and connects
 * their clicks. Text goes through SetTranslatedText after the label has been styled.
 */
#include "game/views/UiStyle.h"

#include <algorithm>

#include "game/common/TextExtensions.h"
#include "game/views/ViewPager.h"

namespace game::UiStyle {

namespace {

constexpr engine::Vec2 kCloseButtonSize{64.0f, 64.0f};
constexpr engine::Vec2 kArrowSize{88.0f, 88.0f};
// Added to the full width and height, so half of it shows on each side. With the drop of 8, an
// 820x520 panel gets an 848x548 shadow that reaches 14 units past the left and right edges, 6
// above and 22 below.
constexpr float kShadowSpread = 28.0f;
constexpr float kShadowDrop = 8.0f;
constexpr std::string_view kShadowSprite = "Panel/shadow";

// The background shared by TextButton and IconButton. The image carries the kind's colour and is
// also the button's target graphic, so the button's visual states act on this image and not on the
// text or icon placed over it.
engine::Button* ButtonBase(engine::GameObject& parent, std::string name, engine::Vec2 size,
                           engine::Vec2 position, ButtonKind kind) {
    engine::RectTransform* rect = Rect(parent, std::move(name), size, position);
    auto* image = rect->gameObject().AddComponent<engine::Image>();
    image->SetSprite(kButtonSprite);
    image->SetColor(ButtonColor(kind));
    auto* button = rect->gameObject().AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    return button;
}

}  // namespace

// Neutral leaves the switch for the final return, which also gives a value outside the enum a
// defined colour.
engine::Color ButtonColor(ButtonKind kind) {
    switch (kind) {
        case ButtonKind::Accept:
            return kAcceptColor;
        case ButtonKind::Decline:
            return kDeclineColor;
        case ButtonKind::Neutral:
            break;
    }
    return kNeutralColor;
}

engine::Canvas* CreateViewCanvas(std::string name, int sortingOrder) {
    return engine::Canvas::Create(std::move(name), engine::RenderMode::ScreenSpaceOverlay, sortingOrder);
}

engine::RectTransform* Rect(engine::GameObject& parent, std::string name, engine::Vec2 size,
                            engine::Vec2 position) {
    engine::RectTransform* rect = engine::RectTransform::Create(std::move(name), &parent);
    rect->SetCentered(size, position);
    return rect;
}

engine::RectTransform* Fill(engine::GameObject& parent, std::string name) {
    engine::RectTransform* rect = engine::RectTransform::Create(std::move(name), &parent);
    rect->StretchToParent();
    return rect;
}

// Raycasts are not switched off here, unlike on the shadow, icons and labels, because this image
// has to catch the pointer.
engine::Image* Backdrop(engine::GameObject& parent) {
    auto* image = Fill(parent, "Backdrop")->gameObject().AddComponent<engine::Image>();
    image->SetColor(kBackdropColor);
    return image;
}

// The shadow is created before the panel so that it is drawn beneath it. It is a sibling, so
// moving or hiding the returned panel's object leaves the shadow as it was. `name` may be moved
// only in the second Rect call, since the shadow's name is made from it first.
engine::Image* Panel(engine::GameObject& parent, std::string name, engine::Vec2 size, engine::Vec2 position,
                     std::string_view sprite) {
    // A soft shadow a little below lifts the panel off whatever lies beneath.
    auto* shadow = Rect(parent, name + "Shadow", {size.x + kShadowSpread, size.y + kShadowSpread},
                        {position.x, position.y - kShadowDrop})
                       ->gameObject()
                       .AddComponent<engine::Image>();
    shadow->SetSprite(kShadowSprite);
    // The shadow reaches past the panel's edges and would otherwise take presses meant for what
    // lies around it.
    shadow->SetRaycastTarget(false);
    auto* image = Rect(parent, std::move(name), size, position)->gameObject().AddComponent<engine::Image>();
    image->SetSprite(sprite);
    return image;
}

engine::Label* Title(engine::GameObject& parent, std::string name, std::string_view text,
                     engine::Vec2 position, engine::Vec2 size) {
    auto* label = Rect(parent, std::move(name), size, position)->gameObject().AddComponent<engine::Label>();
    label->SetFontSize(kTitleSize);
    label->SetBold(true);
    label->SetColor(kTitleColor);
    label->SetAlignment(engine::Label::AlignH::Center, engine::Label::AlignV::Middle);
    label->SetWordWrapping(false);
    label->SetRaycastTarget(false);
    ExtensionMethods::SetTranslatedText(*label, text);
    return label;
}

// The font size is chosen between 22 and 32 units to suit the box, so `size` decides how much text
// can be shown at full size.
engine::Label* Body(engine::GameObject& parent, std::string name, std::string_view text, engine::Vec2 size,
                    engine::Vec2 position) {
    auto* label = Rect(parent, std::move(name), size, position)->gameObject().AddComponent<engine::Label>();
    label->SetFontSize(kBodySize);
    label->SetAutoSizing(true);
    label->SetFontSizeMax(kBodySize);
    label->SetFontSizeMin(kBodyMinSize);
    label->SetColor(kTextColor);
    label->SetAlignment(engine::Label::AlignH::Center, engine::Label::AlignV::Middle);
    label->SetWordWrapping(true);
    label->SetRaycastTarget(false);
    ExtensionMethods::SetTranslatedText(*label, text);
    return label;
}

// The sprite keeps its proportions inside `size`, so a box of another shape leaves empty space
// rather than distorting it. Raycasts are off so that an icon on a button does not take the press.
engine::Image* Icon(engine::GameObject& parent, std::string name, std::string_view sprite, engine::Vec2 size,
                    engine::Vec2 position) {
    auto* image = Rect(parent, std::move(name), size, position)->gameObject().AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

engine::Button* TextButton(engine::GameObject& parent, std::string name, std::string_view text,
                           engine::Vec2 size, engine::Vec2 position, ButtonKind kind) {
    engine::Button* button = ButtonBase(parent, std::move(name), size, position, kind);
    engine::RectTransform* area = Fill(button->gameObject(), "Text");
    // Replaces the plain fill with insets of 12 units left and right and 6 above and below: a
    // 200x60 button leaves 176x48 for its text. Within that the text shrinks from 32 to no less
    // than 24 and stays on one line.
    area->StretchToParent({12.0f, 6.0f}, {-12.0f, -6.0f});
    auto* label = area->gameObject().AddComponent<engine::Label>();
    label->SetFontSize(kButtonTextSize);
    label->SetAutoSizing(true);
    label->SetFontSizeMax(kButtonTextSize);
    label->SetFontSizeMin(kSmallSize);
    label->SetBold(true);
    label->SetColor(engine::Color::White());
    label->SetAlignment(engine::Label::AlignH::Center, engine::Label::AlignV::Middle);
    label->SetWordWrapping(false);
    label->SetRaycastTarget(false);
    ExtensionMethods::SetTranslatedText(*label, text);
    return button;
}

engine::Button* IconButton(engine::GameObject& parent, std::string name, std::string_view icon,
                           engine::Vec2 size, engine::Vec2 position, ButtonKind kind) {
    engine::Button* button = ButtonBase(parent, std::move(name), size, position, kind);
    // The icon box is a square taken from the shorter side, so it fits a wide or tall button too.
    // An 88x88 arrow gets an icon of 61.6 units.
    const float side = std::min(size.x, size.y) * 0.7f;
    Icon(button->gameObject(), "Icon", icon, {side, side});
    return button;
}

// Built centred like any icon button, then moved to the corner. It has no click listener yet; the
// caller adds the one that closes its view.
engine::Button* CloseButton(engine::GameObject& panel) {
    engine::Button* button =
        IconButton(panel, "CloseButton", "Icon/close", kCloseButtonSize, {}, ButtonKind::Decline);
    auto& rect = *button->gameObject().GetComponent<engine::RectTransform>();
    // Astride the corner, so it reads as belonging to the panel without covering its content.
    rect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    // Measured from the panel's top right corner. The centre lies 12 units inside both edges, and
    // half the button is 32, so it sticks out by 20.
    rect.SetAnchoredPosition({-12.0f, -12.0f});
    return button;
}

engine::Label* ButtonLabel(const engine::Button& button) {
    return button.gameObject().GetComponentInChildren<engine::Label>(true);
}

// `spread` is the distance between the arrows' centres. At 300 they sit at -150 and 150, and the
// holder is 388 wide, which just encloses both. The caller still has to call Init on the returned
// pager to give it a page size and callbacks.
ViewPager* Pager(engine::GameObject& parent, engine::Vec2 position, float spread) {
    engine::RectTransform* holder =
        Rect(parent, "PagerButtons", {spread + kArrowSize.x, kArrowSize.y}, position);
    auto* pager = holder->gameObject().AddComponent<ViewPager>();
    engine::Button* left = IconButton(holder->gameObject(), "Left", "Icon/arrowleft", kArrowSize,
                                      {-spread / 2.0f, 0.0f}, ButtonKind::Neutral);
    engine::Button* right = IconButton(holder->gameObject(), "Right", "Icon/arrowright", kArrowSize,
                                       {spread / 2.0f, 0.0f}, ButtonKind::Neutral);
    // The holder also carries the pager, so HideButtons deactivates the pager's own object.
    // SetPageButtons can still be called on it and activates the holder again when there is more
    // than one page.
    pager->pagerButtons = &holder->gameObject();
    pager->pagerButtonLeft = &left->gameObject();
    pager->pagerButtonRight = &right->gameObject();
    left->onClick.AddListener([pager] { pager->PressLeftSellButton(); });
    right->onClick.AddListener([pager] { pager->PressRightSellButton(); });
    return pager;
}

}  // namespace game::UiStyle
