/*
 * Builds the pieces an offer card is put together from and supplies its backgrounds. The builders
 * hand back the label along with its object or button, so the caller can set the text and switch
 * the piece on or off. Background sprites come from a generator, so RegisterBackgrounds must run
 * before SetBackground asks for one of its names.
 */
#include "game/monetisation/OfferWidgets.h"

#include <map>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteGenerators.h"
#include "game/common/HelperMethods.h"
#include "platform/common/Overlay.h"

namespace game::OfferWidgets {
namespace {

constexpr engine::Color kBadgeColor{0.86f, 0.2f, 0.2f, 1.0f};
constexpr engine::Color kStripColor{0.08f, 0.09f, 0.12f, 0.85f};

}  // namespace

engine::Label* Text(engine::GameObject& parent, std::string name, engine::Vec2 size, engine::Vec2 position,
                    float fontSize, engine::Color color) {
    // The same shrinking, centred text as the stand-ins' sheets.
    return platform::Overlay::Text(parent, std::move(name), "", size, position, fontSize, color);
}

Strip Countdown(engine::GameObject& parent, std::string name, engine::Vec2 size, engine::Vec2 position) {
    auto* strip = UiStyle::Rect(parent, std::move(name), size, position);
    strip->gameObject().AddComponent<engine::Image>()->SetColor(kStripColor);
    // Offsets count from the strip's centre. At 240 wide the clock spans -113 to -83 and the text
    // -75 to 105, so the two stay 8 apart.
    UiStyle::Icon(strip->gameObject(), "Clock", "Icon/clock", {30.0f, 30.0f}, {-size.x / 2.0f + 22.0f, 0.0f});
    engine::Label* label = Text(strip->gameObject(), "Time", {size.x - 60.0f, size.y - 4.0f}, {15.0f, 0.0f}, 26.0f);
    return {&strip->gameObject(), label};
}

Strip Badge(engine::GameObject& parent, std::string name, engine::Vec2 size, engine::Vec2 position) {
    auto* badge = UiStyle::Rect(parent, std::move(name), size, position);
    auto* image = badge->gameObject().AddComponent<engine::Image>();
    image->SetSprite(UiStyle::kButtonSprite);
    image->SetColor(kBadgeColor);
    // The badge is decoration and must not catch presses meant for what lies beneath it.
    image->SetRaycastTarget(false);
    engine::Label* label =
        Text(badge->gameObject(), "Text", {size.x - 10.0f, size.y - 4.0f}, {}, 24.0f, engine::Color::White());
    label->SetBold(true);
    return {&badge->gameObject(), label};
}

std::pair<engine::Button*, engine::Label*> BuyButton(engine::GameObject& parent, engine::Vec2 position) {
    // Made with an empty caption; the caller writes the price into the returned label.
    engine::Button* button =
        UiStyle::TextButton(parent, "BuyButton", "", {300.0f, 84.0f}, position, UiStyle::ButtonKind::Accept);
    return {button, UiStyle::ButtonLabel(*button)};
}

void RegisterBackgrounds() {
    // The initialiser of a static local runs once, so any number of views and cards share a single
    // registration.
    static const bool registered = [] {
        engine::SpriteLibrary::RegisterGenerator("IAPBackground_", [](std::string_view name) -> std::optional<engine::Sprite> {
            // Each kind of offer in the colour of a rarity panel.
            static const std::map<std::string, std::string, std::less<>> kLooks = {
                {"gold", "legendary"}, {"ruby", "epic"}, {"bundle", "rare"}, {"season", "set"},
                {"free", "uncommon"},  {"offer", "legendary"}, {"keys", "common"}};
            const std::string key = engine::CanonicalSpriteKey(name.substr(std::string_view("IAPBackground_").size()));
            const auto look = kLooks.find(key);
            // An unknown kind yields no sprite. A known one borrows a panel: "ruby" maps to "epic"
            // and so to "Rarity/epic/panel".
            if (look == kLooks.end()) return std::nullopt;
            const engine::Sprite* panel = engine::SpriteLibrary::Find("Rarity/" + look->second + "/panel");
            if (!panel) return std::nullopt;
            // Renaming a copy leaves the library's own panel sprite untouched.
            engine::Sprite sprite = *panel;
            sprite.name = std::string(name);
            return sprite;
        });
        return true;
    }();
    (void)registered;
}

// An empty or unknown name leaves the image as it was; for an offer card, that is the rare panel
// set in IAPUI::Create.
void SetBackground(engine::Image& image, const std::string& name) {
    if (name.empty()) return;
    if (auto sprite = HelperMethods::LoadSpriteFromResources(name)) image.SetSprite(*sprite);
}

}  // namespace game::OfferWidgets
