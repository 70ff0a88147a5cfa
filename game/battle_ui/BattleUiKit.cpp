/*
 * Small building blocks for the battle interface: positioned rectangles, labels, pictures, key
 * caps and bars, plus helpers for tinted sprites, number text and sprite lookup. The widget
 * builders all start from Rect(), which creates the object under its parent, and then add and set
 * up components on it. Colour goes through SetTinted(), which puts the tint in the sprite's name
 * and not on the image. The builders turn raycasts off on the images and labels they add, so
 * decoration does not catch clicks meant for a button underneath.
 */
#include "game/battle_ui/BattleUiKit.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/Battlefield.h"
#include "game/common/HelperMethods.h"
#include "game/common/LocalizationManager.h"
#include "game/common/TextExtensions.h"

namespace game::battleui {

// Uses the anchor as the pivot too, so the rectangle sits inside the parent at that edge or
// corner. With anchor {0.5, 0} and position {0, 10}, its bottom edge is 10 units above the
// parent's bottom.
engine::RectTransform* Rect(engine::GameObject& parent, std::string name, engine::Vec2 size,
                            engine::Vec2 position, engine::Vec2 anchor) {
    return Rect(parent, std::move(name), size, position, anchor, anchor);
}

engine::RectTransform* Rect(engine::GameObject& parent, std::string name, engine::Vec2 size,
                            engine::Vec2 position, engine::Vec2 anchor, engine::Vec2 pivot) {
    engine::RectTransform* rect = engine::RectTransform::Create(std::move(name), &parent);
    // Both anchors are the same point, so the rectangle does not stretch with its parent and the
    // size delta is its actual size.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::Label* Text(engine::GameObject& parent, std::string name, engine::Vec2 size, engine::Vec2 position,
                    float fontSize, engine::Color color, engine::Label::AlignH align, bool wrap) {
    auto* label = Rect(parent, std::move(name), size, position)->gameObject().AddComponent<engine::Label>();
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(align, engine::Label::AlignV::Middle);
    label->SetWordWrapping(wrap);
    // Text longer than the given size runs past the rectangle instead of being cut, so the size
    // mainly sets the alignment and the wrapping width.
    label->SetOverflow(engine::Label::Overflow::Overflow);
    label->SetRaycastTarget(false);
    return label;
}

engine::Image* Picture(engine::GameObject& parent, std::string name, std::string_view sprite,
                       engine::Vec2 size, engine::Vec2 position, engine::Color color) {
    auto* image = Rect(parent, std::move(name), size, position)->gameObject().AddComponent<engine::Image>();
    // An empty sprite name is allowed and gives an image with only a colour set.
    if (!sprite.empty()) {
        SetTinted(*image, sprite, color);
    } else {
        image->SetColor(color);
    }
    image->SetRaycastTarget(false);
    return image;
}

engine::RectTransform* KeyCap(engine::GameObject& parent, std::string_view key, engine::Vec2 position) {
    // The length is counted in bytes: "E" gets the narrow cap of 30 and "Space" the wide one of
    // 64, but a single letter that takes two bytes in UTF-8 also gets the wide one.
    const float width = key.size() > 1 ? 64.0f : 30.0f;
    engine::RectTransform* cap = Rect(parent, "KeyCap", {width, 28.0f}, position);
    auto* face = cap->gameObject().AddComponent<engine::Image>();
    face->SetSprite("Panel/dark");
    face->SetColor({1.0f, 1.0f, 1.0f, 0.85f});
    face->SetRaycastTarget(false);
    engine::Label* label = Text(cap->gameObject(), "Key", {width, 28.0f}, {}, 17.0f, {0.95f, 0.92f, 0.8f, 1.0f});
    label->SetBold(true);
    label->SetText(std::string(key));
    return cap;
}

void KeyCap(engine::Button& button, std::string_view key) {
    engine::RectTransform* cap = KeyCap(button.gameObject(), key, {});
    // The cap is moved to the button's top left corner once its width is known. For a centred
    // pivot, half the width less 8 leaves 8 units sticking out on the left at either size: a cap
    // of 30 is placed at 7 and one of 64 at 24.
    const float width = cap->sizeDelta().x;
    cap->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    cap->SetAnchoredPosition({width / 2.0f - 8.0f, -2.0f});
}

std::string TintedSprite(std::string_view base, engine::Color color) {
    const engine::Color32 c = engine::Color32::FromColor(color);
    // Eight hex digits and the terminating zero. Opaque red with base "Panel/plain" gives the
    // prefix followed by "FF0000FF/Panel/plain".
    char hex[9];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return std::string(kTintedPrefix) + hex + "/" + std::string(base);
}

void SetTinted(engine::Image& image, std::string_view base, engine::Color color) {
    // Plain white needs no tint, so the base sprite is used under its own name. White with a lower
    // alpha does not match and takes the tinted path.
    if (color == engine::Color::White()) {
        image.SetSprite(base);
        image.SetColor(color);
        return;
    }
    image.SetSprite(TintedSprite(base, color));
    // The colour is already in the sprite, so the image goes back to white; an earlier colour left
    // on it would tint the result twice. Callers pass the untinted base name each time, as a
    // tinted one would get a second prefix.
    image.SetColor(engine::Color::White());
}

engine::Slider* Bar(engine::GameObject& parent, std::string name, engine::Vec2 size, engine::Vec2 position,
                    engine::Color fill, engine::Color track, engine::Vec2 anchor) {
    engine::RectTransform* root = Rect(parent, std::move(name), size, position, anchor);
    auto* back = root->gameObject().AddComponent<engine::Image>();
    SetTinted(*back, "Panel/plain", track);
    back->SetRaycastTarget(false);
    engine::RectTransform* area = engine::RectTransform::Create("Fill Area", root);
    // Taller bars show a thicker rim of the track: a height of 20 leaves 14 for the fill, while a
    // height of 12 uses the thin rim and leaves 10. The inset belongs to the area, so the fill
    // itself needs no margin.
    const float inset = size.y > 12.0f ? 3.0f : 1.0f;
    area->StretchToParent({inset, inset}, {-inset, -inset});
    engine::RectTransform* fillRect = engine::RectTransform::Create("Fill", area);
    fillRect->StretchToParent();
    auto* fillImage = fillRect->gameObject().AddComponent<engine::Image>();
    SetTinted(*fillImage, "Panel/plain", fill);
    fillImage->SetRaycastTarget(false);
    auto* slider = root->gameObject().AddComponent<engine::Slider>();
    // The slider is display only, and with no transition its non-interactable state does not
    // change its look.
    slider->SetInteractable(false);
    slider->SetTransition(engine::Selectable::Transition::None);
    slider->SetFillRect(fillRect);
    // The bar starts at 1 without raising a change event; the fill is attached first so that the
    // value has something to act on.
    slider->SetValueWithoutNotify(1.0f);
    return slider;
}

float BarFraction(float value, float max) {
    // Written as a negated comparison so that a NaN maximum is caught together with zero and
    // negative ones. Otherwise 30 of 120 gives 0.25, 150 of 120 is held at 1 and -5 of 120 at 0.
    if (!(max > 0.0f) || std::isnan(value)) return 0.0f;
    const float f = value / max;
    return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
}

Being* Hero() {
    return Battlefield::HeroBeing();
}

std::string Tr(std::string_view key) {
    return LocalizationManager::Instance().GetTranslation(key);
}

std::string Number(int value) {
    return std::to_string(value);
}
std::string Number(float value) {
    // std::to_string would write 2.5 as "2.500000", so floats go through the engine's formatter.
    return engine::FormatFloat(value);
}

engine::Sprite SkillSprite(SkillID id) {
    // The sprite's name is built from the enumerator's name, so renaming a SkillID value also
    // changes which sprite is asked for.
    return engine::SpriteLibrary::Get("Skill_" + std::string(engine::EnumName(id)));
}

bool TrySetSprite(engine::Image& image, std::string_view name) {
    std::optional<engine::Sprite> sprite = HelperMethods::LoadSpriteFromResources(name);
    // When the sprite is not found, the image keeps what it had and the caller can choose a
    // fallback from the result.
    if (!sprite) return false;
    image.SetSprite(*sprite);
    return true;
}

}  // namespace game::battleui
