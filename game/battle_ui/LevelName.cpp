/*
 * Shows a mission's name on a banner and can fade it away by itself. ShowName picks the colour,
 * restores full opacity and starts a timer for FadeOut, which starts the tweens and a second timer
 * for Hide. With fading on, the banner is gone after about 0.6 + 1.5 = 2.1 seconds.
 */
#include "game/battle_ui/LevelName.h"

#include "engine/tween/Tween.h"
#include "game/balancing/GameBalancer.h"
#include "game/balancing/LevelExtensions.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/common/Colors.h"
#include "game/common/TextExtensions.h"
#include "game/hero/Party.h"

namespace game {

namespace {
constexpr engine::Vec2 kPlateSize{560.0f, 76.0f};
constexpr engine::Color kPlateColor{0.1f, 0.08f, 0.07f, 0.85f};
constexpr engine::Color kOrnament = Colors::GOLDUICOLOR.ToColor();
}  // namespace

LevelName::LevelName() {
    // Invoke finds its target by these strings, so they must match the names passed in ShowName
    // and FadeOut.
    RegisterMethod("FadeOut", [this] { FadeOut(); });
    RegisterMethod("Hide", [this] { Hide(); });
}

LevelName* LevelName::Create(engine::GameObject& parent, engine::Vec2 position) {
    engine::RectTransform* root = battleui::Rect(parent, "LevelName", kPlateSize, position, battleui::kTop);
    auto* name = root->gameObject().AddComponent<LevelName>();
    engine::GameObject& banner = battleui::Rect(root->gameObject(), "Banner", kPlateSize)->gameObject();
    name->banner = &banner;
    name->levelImage = battleui::Picture(banner, "Plate", "Panel/plain", kPlateSize, {}, kPlateColor);
    name->Vector1 = battleui::Picture(banner, "Vector1", "Shape/Diamond", {28.0f, 28.0f},
                                      {-kPlateSize.x / 2.0f + 26.0f, 0.0f}, kOrnament);
    name->Vector2 = battleui::Picture(banner, "Vector2", "Shape/Diamond", {28.0f, 28.0f},
                                      {kPlateSize.x / 2.0f - 26.0f, 0.0f}, kOrnament);
    name->levelName = battleui::Text(banner, "Name", {kPlateSize.x - 90.0f, kPlateSize.y}, {}, 38.0f,
                                     engine::Color::White());
    name->levelName->SetBold(true);
    name->levelName->SetAutoSizing(true);
    name->levelName->SetFontSizeMax(38.0f);
    name->levelName->SetFontSizeMin(22.0f);
    banner.SetActive(false);
    return name;
}

void LevelName::ShowName(int locationId, bool fadeOut) {
    const auto id = static_cast<LocationID>(locationId);
    if (!ExtensionMethods::IsOfLevelType(id, LevelType::Mission)) {
        Hide();
        return;
    }
    engine::Color color = engine::Color::White();
    // The obsidian test comes first, so such a level keeps the league colour even when its hard
    // mode is above 0.
    if (ExtensionMethods::IsObsidianLevel(id)) {
        color = Colors::LEAGUEOBSIDIANRGB.ToColor();
    } else if (Party::Instance().GetCurrentHardMode(id) > 0) {
        color = Colors::FEVERDREAMRED.ToColor();
    }
    for (engine::Graphic* g : std::initializer_list<engine::Graphic*>{levelImage, Vector1, Vector2}) {
        // A fade still running would pull the alpha down again, so it is stopped before the alpha
        // goes back to 1.
        engine::Tween::KillAll(*g);
        g->SetColor(g->color().WithAlpha(1.0f));
    }
    engine::Tween::KillAll(*levelName);
    levelName->SetColor(color);
    // Drops a FadeOut or Hide still pending from an earlier name, which would otherwise cut this
    // one short.
    CancelInvoke();
    banner->SetActive(true);
    ExtensionMethods::SetTranslatedText(*levelName, GameBalancer::GetLocationName(id));
    if (fadeOut) Invoke("FadeOut", kFadeOutAfter);
}

void LevelName::FadeOut() {
    for (engine::Graphic* g :
         std::initializer_list<engine::Graphic*>{levelImage, Vector1, Vector2, levelName}) {
        engine::Tween::Fade(*g, 0.0f, kFadeSeconds);
    }
    // Waits exactly as long as the tweens run, so the banner is switched off once they have
    // reached zero.
    Invoke("Hide", kFadeSeconds);
}

void LevelName::Hide() {
    banner->SetActive(false);
}

}  // namespace game
