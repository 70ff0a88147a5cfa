/*
 * Turns the hero's total experience and level into a bar's fill and its label. Nothing here
 * watches the hero, so the owner calls SetXPSlider after a change; that reads the Party afresh,
 * sets the fill from the GameBalancer's requirements and ends in SetText. Once SetReachedMaxLabel
 * has raised its flag, SetXPSlider returns at once.
 */
#include "game/world/XPSlider.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "game/balancing/GameBalancer.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/common/Colors.h"
#include "game/common/LocalizationManager.h"
#include "game/common/TextExtensions.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/views/UiStyle.h"

namespace game {

namespace {

std::string T(std::string_view key) {
    return LocalizationManager::Instance().GetTranslation(key);
}

}  // namespace

XPSlider* XPSlider::Create(engine::GameObject& parent, std::string name, engine::Vec2 size, engine::Vec2 position) {
    engine::Slider* bar = battleui::Bar(parent, std::move(name), size, position, Colors::XPCOLORRGB.ToColor(),
                                        {0.12f, 0.1f, 0.16f, 1.0f});
    auto* view = bar->gameObject().AddComponent<XPSlider>();
    view->slider = bar;
    view->XpOnSlider = battleui::Text(bar->gameObject(), "XpOnSlider", {size.x - 12.0f, size.y}, {}, 20.0f,
                                      engine::Color::White());
    view->XpOnSlider->SetBold(true);
    return view;
}

// The pattern is kept between updates and fetched again on each enabling.
void XPSlider::OnEnable() {
    xpString = T("General.DoubleXP");
}

bool XPSlider::IsLastLevel(int level) {
    const int next = GameBalancer::GetNextLevelXPRequirement(level);
    const int previous = GameBalancer::GetNextLevelXPRequirement(level - 1);
    // A requirement that does not rise above the previous level's also counts as the end, which
    // leaves SetXPSlider a divisor above zero.
    return level >= GameBalancer::MaxLevel || next == GameBalancer::RequirementPastCurve || next <= previous;
}

void XPSlider::SetXPSlider() {
    if (reachedMaxLevel) return;
    const Character& hero = Party::Instance().GetHeroCharacter();
    const int level = hero.Level;
    // No division by a level without a next one, and no count toward the curve's end.
    if (IsLastLevel(level)) {
        ShowLastLevel();
        return;
    }
    const int previous = GameBalancer::GetNextLevelXPRequirement(level - 1);
    const int next = GameBalancer::GetNextLevelXPRequirement(level);
    // Both requirements are totals, so the previous one is taken off each side: with 100 before,
    // 300 next and 150 experience the fill is 50 / 200 = 0.25. Experience below the level's start
    // gives a negative value, clamped to 0.
    const float value = static_cast<float>(hero.XP - previous) / (static_cast<float>(next) - static_cast<float>(previous));
    if (slider) slider->SetValueWithoutNotify(std::clamp(value, 0.0f, 1.0f));
    SetXpTextOnSlider();
}

void XPSlider::ShowLastLevel() {
    if (slider) slider->SetValueWithoutNotify(1.0f);
    SetText(T("General.MaxLevelReached"));
}

// The fill keeps its last value here. ShowLastLevel, by contrast, fills the bar but leaves the
// flag down, so the next update decides anew.
void XPSlider::SetReachedMaxLabel() {
    reachedMaxLevel = true;
    SetText(T("General.MaxLevelReached"));
}

void XPSlider::SetXpTextOnSlider() {
    if (xpString.empty()) xpString = T("General.DoubleXP");
    const Character& hero = Party::Instance().GetHeroCharacter();
    SetText(engine::Format(xpString, hero.XP, GameBalancer::GetNextLevelXPRequirement(hero.Level)));
}

void XPSlider::SetText(std::string_view text) {
    if (XpOnSlider) ExtensionMethods::SetTranslatedText(*XpOnSlider, text);
}

}  // namespace game
