#include "game/battle_ui/SecretChestLocationAnimation.h"

#include <string>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/views/UiStyle.h"

namespace game {
namespace {

constexpr engine::Vec2 kEntrySize{150.0f, 190.0f};
constexpr engine::Vec2 kIconSize{110.0f, 110.0f};
constexpr float kEntryGap = 160.0f;
constexpr float kEntriesY = -150.0f;

// The tint of each key kind's icon, by rarity.
engine::Color KeyColor(int index) {
    switch (index) {
        case 0:
            return {0.86f, 0.86f, 0.84f, 1.0f};
        case 1:
            return Colors::RARECOLORRGB.ToColor();
        case 2:
            return Colors::EPICCOLORRGB.ToColor();
        default:
            return Colors::SETCOLORRGB.ToColor();
    }
}

struct Entry {
    engine::GameObject* object;
    engine::Label* text;
    engine::Image* image;
};

Entry MakeEntry(engine::GameObject& parent, const std::string& name, std::string_view icon, float x) {
    engine::RectTransform* rect = UiStyle::Rect(parent, name, kEntrySize, {x, kEntriesY});
    engine::Image* image = UiStyle::Icon(rect->gameObject(), "Icon", icon, kIconSize, {0.0f, 30.0f});
    engine::Label* text = UiStyle::Title(rect->gameObject(), "Amount", "", {0.0f, -62.0f}, {kEntrySize.x, 56.0f});
    text->SetFontSize(44.0f);
    return {&rect->gameObject(), text, image};
}

}  // namespace

SecretChestLocationAnimation* SecretChestLocationAnimation::Create(engine::GameObject& canvas) {
    engine::ConstructionScope scope;
    engine::RectTransform* root = UiStyle::Fill(canvas, "SecretChestLocationAnimation");
    auto* overlay = root->gameObject().AddComponent<SecretChestLocationAnimation>();

    engine::RectTransform* fade = UiStyle::Fill(root->gameObject(), "Fade");
    overlay->Fade = fade->gameObject().AddComponent<engine::Image>();
    overlay->Fade->SetColor(engine::Color::Black().WithAlpha(0.0f));

    engine::RectTransform* chest = UiStyle::Rect(root->gameObject(), "ChestUI", {300.0f, 300.0f}, {0.0f, 120.0f});
    overlay->chestUI = chest->gameObject().AddComponent<engine::Image>();
    overlay->chestUI->SetSprite("Stop/SecretChestClosed");
    overlay->chestUI->SetPreserveAspect(true);

    // Seven places in a row; only the entries with something show.
    const float left = -kEntryGap * 3.0f;
    const Entry goldEntry = MakeEntry(root->gameObject(), "Gold", "Icon/coin", left);
    const Entry rubyEntry = MakeEntry(root->gameObject(), "Rubies", "Icon/ruby", left + kEntryGap);
    const Entry potionEntry = MakeEntry(root->gameObject(), "Potions", "Icon/potion", left + 2 * kEntryGap);
    std::array<Entry, 4> keys{};
    for (int i = 0; i < 4; ++i) {
        keys[static_cast<std::size_t>(i)] =
            MakeEntry(root->gameObject(), "Key" + std::to_string(i + 1), "Glyph/key", left + static_cast<float>(3 + i) * kEntryGap);
        keys[static_cast<std::size_t>(i)].image->SetColor(KeyColor(i));
    }
    overlay->gold = goldEntry.object;
    overlay->goldText = goldEntry.text;
    overlay->goldImage = goldEntry.image;
    overlay->rubies = rubyEntry.object;
    overlay->rubiesText = rubyEntry.text;
    overlay->rubiesImage = rubyEntry.image;
    overlay->potions = potionEntry.object;
    overlay->potionsText = potionEntry.text;
    overlay->potionsImage = potionEntry.image;
    overlay->key1 = keys[0].object;
    overlay->key2 = keys[1].object;
    overlay->key3 = keys[2].object;
    overlay->key4 = keys[3].object;
    overlay->key1Text = keys[0].text;
    overlay->key2Text = keys[1].text;
    overlay->key3Text = keys[2].text;
    overlay->key4Text = keys[3].text;
    overlay->key1Image = keys[0].image;
    overlay->key2Image = keys[1].image;
    overlay->key3Image = keys[2].image;
    overlay->key4Image = keys[3].image;

    overlay->chestUI->gameObject().SetActive(false);
    overlay->Setup();
    return overlay;
}

std::array<engine::GameObject*, SecretChestLocationAnimation::kEntries> SecretChestLocationAnimation::Entries() const {
    return {gold, rubies, potions, key1, key2, key3, key4};
}

std::array<engine::Label*, SecretChestLocationAnimation::kEntries> SecretChestLocationAnimation::Texts() const {
    return {goldText, rubiesText, potionsText, key1Text, key2Text, key3Text, key4Text};
}

std::array<engine::Image*, SecretChestLocationAnimation::kEntries> SecretChestLocationAnimation::Images() const {
    return {goldImage, rubiesImage, potionsImage, key1Image, key2Image, key3Image, key4Image};
}

void SecretChestLocationAnimation::Setup() {
    for (engine::GameObject* entry : Entries()) {
        if (entry != nullptr) entry->SetActive(false);
    }
    for (engine::Label* text : Texts()) {
        if (text != nullptr) {
            engine::Tween::KillAll(*text);
            text->SetColor(text->GetColor().WithAlpha(1.0f));
        }
    }
    for (engine::Image* image : Images()) {
        if (image != nullptr) {
            engine::Tween::KillAll(*image);
            image->SetColor(image->GetColor().WithAlpha(1.0f));
        }
    }
    if (Fade != nullptr) {
        engine::Tween::KillAll(*Fade);
        Fade->SetColor(Fade->GetColor().WithAlpha(0.0f));
        Fade->gameObject().SetActive(false);
    }
}

void SecretChestLocationAnimation::FadeOutAll() {
    for (engine::Label* text : Texts()) {
        if (text != nullptr) engine::Tween::Fade(*text, 0.0f, kFadeSeconds);
    }
    for (engine::Image* image : Images()) {
        if (image != nullptr) engine::Tween::Fade(*image, 0.0f, kFadeSeconds);
    }
}

}  // namespace game
