/*
 * Builds and drives two small pieces of the fight-done screen, an experience bar and a burst of
 * sparks. Each Create makes the child objects and stores them in the component it returns, so the
 * later calls only change what already exists. The bar follows Set until SetReachedMaxLabel locks
 * it full; the burst stays invisible until Play, which can be called again at any time and starts
 * over.
 */
#include "game/battle_ui/FightDoneWidgets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/tween/Tween.h"
#include "game/common/Colors.h"
#include "game/common/TextExtensions.h"
#include "game/views/UiStyle.h"

namespace game {

namespace {

constexpr float kSparkSide = 22.0f;
// Shared by the move, the shrink and the fade, so a spark vanishes just as it arrives.
constexpr float kSparkSeconds = 0.7f;

}  // namespace

engine::Transform& LaidOut(engine::GameObject& object) {
    // The rect is read for the effect of computing it and the value is dropped on purpose; this is
    // not dead code.
    if (const auto* rect = object.GetComponent<engine::RectTransform>()) (void)rect->rect();
    return object.transform();
}

FightDoneXpBar* FightDoneXpBar::Create(engine::GameObject& parent, engine::Vec2 size, engine::Vec2 position) {
    engine::RectTransform* root = UiStyle::Rect(parent, "XPSlider", size, position);
    auto* bar = root->gameObject().AddComponent<FightDoneXpBar>();
    auto* back = UiStyle::Fill(root->gameObject(), "Background")->gameObject().AddComponent<engine::Image>();
    back->SetSprite("Panel/dark");
    back->SetColor({0.55f, 0.55f, 0.6f, 1.0f});
    back->SetRaycastTarget(false);
    engine::RectTransform* inner = UiStyle::Fill(root->gameObject(), "Fill");
    // An inset of 4 on each side leaves the background visible as a frame.
    inner->StretchToParent({4.0f, 4.0f}, {-4.0f, -4.0f});
    bar->fill = inner->gameObject().AddComponent<engine::Image>();
    bar->fill->SetColor(Colors::XPCOLORRGB.ToColor());
    bar->fill->SetType(engine::Image::Type::Filled);
    bar->fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar->fill->SetFillAmount(0.0f);
    bar->fill->SetRaycastTarget(false);
    bar->label = UiStyle::Body(root->gameObject(), "Text", "", size);
    bar->label->SetAutoSizing(false);
    bar->label->SetFontSize(UiStyle::kSmallSize);
    bar->label->SetBold(true);
    return bar;
}

void FightDoneXpBar::Set(int current, int needed) {
    // Once the maximum is reached, later calls change neither fill nor text; nothing here resets
    // the flag.
    if (atMax_) return;
    // Zero or less needed counts as full. With 150 of 120 the fill is clamped from 1.25 to 1,
    // while the text still shows both numbers.
    const float fraction = needed > 0 ? static_cast<float>(current) / static_cast<float>(needed) : 1.0f;
    if (fill) fill->SetFillAmount(std::clamp(fraction, 0.0f, 1.0f));
    if (label) {
        ExtensionMethods::SetTranslatedText(*label, ExtensionMethods::ToCurrencyString(std::max(current, 0)) + " / " +
                                                        ExtensionMethods::ToCurrencyString(std::max(needed, 0)));
    }
}

void FightDoneXpBar::SetReachedMaxLabel(std::string_view text) {
    atMax_ = true;
    if (fill) fill->SetFillAmount(1.0f);
    if (label) ExtensionMethods::SetTranslatedText(*label, text);
}

float FightDoneXpBar::Fraction() const {
    return fill ? fill->fillAmount() : 0.0f;
}

FightDoneBurst* FightDoneBurst::Create(engine::GameObject& parent, std::string name, engine::Vec2 position,
                                       std::string_view sprite, engine::Color color, int count, float reach) {
    engine::RectTransform* root = UiStyle::Rect(parent, std::move(name), {8.0f, 8.0f}, position);
    auto* burst = root->gameObject().AddComponent<FightDoneBurst>();
    burst->reach = reach;
    for (int i = 0; i < count; ++i) {
        engine::Image* spark = UiStyle::Icon(root->gameObject(), "Spark" + std::to_string(i), sprite,
                                             {kSparkSide, kSparkSide});
        // Only the alpha is zero; Play keeps the colour and raises the alpha to 1.
        spark->SetColor({color.r, color.g, color.b, 0.0f});
        burst->sparks.push_back(spark);
    }
    return burst;
}

void FightDoneBurst::Play() {
    ++plays_;
    const float count = static_cast<float>(std::max<std::size_t>(sparks.size(), 1));
    for (std::size_t i = 0; i < sparks.size(); ++i) {
        engine::Image* spark = sparks[i];
        engine::Transform& t = spark->transform();
        // Move and scale run on the transform and the fade on the image, so both are cleared;
        // leftovers would fight the new tweens.
        engine::Tween::KillAll(t);
        engine::Tween::KillAll(*spark);
        // Evenly round the centre, every other spark a little further out.
        const float angle = 6.2831853f * (static_cast<float>(i) + 0.25f) / count;
        // With a reach of 120, even sparks travel 120 and odd ones 84.
        const float distance = reach * (i % 2 == 0 ? 1.0f : 0.7f);
        t.SetLocalPosition({0.0f, 0.0f, 0.0f});
        t.SetLocalScale({1.0f, 1.0f, 1.0f});
        engine::Color c = spark->color();
        c.a = 1.0f;
        spark->SetColor(c);
        engine::Tween::LocalMove(t, {std::cos(angle) * distance, std::sin(angle) * distance, 0.0f}, kSparkSeconds)
            .SetEase(engine::Ease::OutCubic)
            .SetUnscaled();
        engine::Tween::Scale(t, 0.3f, kSparkSeconds).SetUnscaled();
        engine::Tween::Fade(*spark, 0.0f, kSparkSeconds).SetEase(engine::Ease::InQuad).SetUnscaled();
    }
}

}  // namespace game
