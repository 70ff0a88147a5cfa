/*
 * Builds the overlay for a secret chest's contents: a full-screen fade picture, the chest and a
 * row of seven entries for gold, rubies, potions and four kinds of key. Create fills the entry
 * fields from a table and ends in Setup, which puts the overlay in its hidden starting state.
 * FadeOutAll takes texts and pictures to zero alpha, and Setup makes them opaque again for the
 * next showing. Both reach the entries through the same fixed lists.
 */
#include "game/battle_ui/SecretChestLocationAnimation.h"

#include <string>

#include "engine/tween/Tween.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/common/Colors.h"

namespace game {

namespace {
// Seven entries side by side fit the 1280-wide screen.
constexpr engine::Vec2 kEntrySize{170.0f, 150.0f};
constexpr float kEntryGap = 10.0f;
}  // namespace

SecretChestLocationAnimation* SecretChestLocationAnimation::Create(engine::GameObject& parent) {
    engine::RectTransform* root = engine::RectTransform::Create("SecretChestLocationAnimation", &parent);
    root->StretchToParent();
    auto* overlay = root->gameObject().AddComponent<SecretChestLocationAnimation>();
    engine::GameObject& o = root->gameObject();
    overlay->Fade = battleui::Picture(o, "Fade", "", {1280.0f, 720.0f}, {}, engine::Color::Clear());
    engine::RectTransform::Require(overlay->Fade->gameObject()).StretchToParent();
    overlay->chestUI = battleui::Picture(o, "Chest", "Icon/chest", {220.0f, 220.0f}, {0.0f, 150.0f});
    overlay->chestUI->SetPreserveAspect(true);

    // Each row holds the addresses of the overlay's own fields, so the loop below can create an
    // entry and store its object, label and picture without a case for each kind.
    struct Spec {
        const char* name;
        const char* icon;
        engine::Color color;
        engine::GameObject** entry;
        engine::Label** text;
        engine::Image** image;
    };
    const engine::Color keyColors[] = {engine::Color::White(), Colors::RARECOLORRGB.ToColor(),
                                       Colors::EPICCOLORRGB.ToColor(), Colors::SETCOLORRGB.ToColor()};
    Spec specs[kEntries] = {
        {"Gold", "Icon/coin", engine::Color::White(), &overlay->gold, &overlay->goldText,
         &overlay->goldImage},
        {"Rubies", "Icon/ruby", engine::Color::White(), &overlay->rubies, &overlay->rubiesText,
         &overlay->rubiesImage},
        {"Potions", "Icon/potion", engine::Color::White(), &overlay->potions, &overlay->potionsText,
         &overlay->potionsImage},
        {"Key1", "Glyph/key", keyColors[0], &overlay->key1, &overlay->key1Text, &overlay->key1Image},
        {"Key2", "Glyph/key", keyColors[1], &overlay->key2, &overlay->key2Text, &overlay->key2Image},
        {"Key3", "Glyph/key", keyColors[2], &overlay->key3, &overlay->key3Text, &overlay->key3Image},
        {"Key4", "Glyph/key", keyColors[3], &overlay->key4, &overlay->key4Text, &overlay->key4Image},
    };
    // Seven entries and six gaps make 7 * 170 + 6 * 10 = 1250, which leaves 15 free on each side
    // of a 1280 screen.
    const float width = kEntries * kEntrySize.x + (kEntries - 1) * kEntryGap;
    for (int i = 0; i < kEntries; ++i) {
        Spec& s = specs[i];
        // Centres the row on x = 0: the first entry lies at -625 + 85 = -540, each next one 180
        // further right, and the last at 540.
        const float x =
            -width / 2.0f + kEntrySize.x / 2.0f + static_cast<float>(i) * (kEntrySize.x + kEntryGap);
        engine::GameObject& entry = battleui::Rect(o, s.name, kEntrySize, {x, -90.0f})->gameObject();
        *s.entry = &entry;
        // A key's colour lives in its picture's own colour, which Setup resets to white: the
        // glyph sits on a tinted disc so the kind still shows.
        battleui::Picture(entry, "Disc", "Shape/Circle", {110.0f, 110.0f}, {0.0f, 20.0f},
                          s.color.WithAlpha(0.35f));
        *s.image =
            battleui::Picture(entry, std::string(s.name) + "Image", s.icon, {96.0f, 96.0f}, {0.0f, 20.0f});
        (*s.image)->SetPreserveAspect(true);
        *s.text = battleui::Text(entry, std::string(s.name) + "Text", {kEntrySize.x, 40.0f}, {0.0f, -55.0f},
                                 34.0f, Colors::GOLDUICOLOR.ToColor());
        (*s.text)->SetBold(true);
    }
    overlay->Setup();
    // Setup does not touch the chest, so it is hidden separately here.
    overlay->chestUI->gameObject().SetActive(false);
    return overlay;
}

std::array<engine::GameObject*, SecretChestLocationAnimation::kEntries>
SecretChestLocationAnimation::Entries() const {
    // The three lists keep one order, so an index means the same entry in each. A new entry has to
    // be added to all three and to the table in Create.
    return {gold, rubies, potions, key1, key2, key3, key4};
}
std::array<engine::Label*, SecretChestLocationAnimation::kEntries> SecretChestLocationAnimation::Texts()
    const {
    return {goldText, rubiesText, potionsText, key1Text, key2Text, key3Text, key4Text};
}
std::array<engine::Image*, SecretChestLocationAnimation::kEntries> SecretChestLocationAnimation::Images()
    const {
    return {goldImage, rubiesImage, potionsImage, key1Image, key2Image, key3Image, key4Image};
}

void SecretChestLocationAnimation::Setup() {
    for (engine::GameObject* entry : Entries()) entry->SetActive(false);
    // Only the alpha is restored, so the labels keep the gold colour given in Create, while the
    // pictures below are set to plain white as a whole.
    for (engine::Label* text : Texts()) text->SetColor(text->color().WithAlpha(1.0f));
    Fade->SetColor(engine::Color::Clear());
    Fade->gameObject().SetActive(false);
    for (engine::Image* image : Images()) image->SetColor(engine::Color::White());
}

// Starts the fades and returns at once. The entries stay active when the alpha reaches zero; Setup
// is what switches them off. The tinted discs, the chest and the fade picture are in neither list
// and keep their alpha.
void SecretChestLocationAnimation::FadeOutAll() {
    for (engine::Label* text : Texts()) engine::Tween::Fade(*text, 0.0f, kFadeSeconds);
    for (engine::Image* image : Images()) engine::Tween::Fade(*image, 0.0f, kFadeSeconds);
}

}  // namespace game
