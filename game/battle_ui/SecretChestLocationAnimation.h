#pragma once
// The secret chest's loot overlay: a dimmed screen, the chest's picture and one entry per kind of
// reward (gold, rubies, potion refills and the four kinds of chest key), each an icon with its
// number. The chest's reward sequence resets it, shows and fills the entries one by one, and
// fades them out again.
#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/common/Singleton.h"

namespace game {

class SecretChestLocationAnimation : public SceneSingleton<SecretChestLocationAnimation> {
public:
    static constexpr int kEntries = 7;
    static constexpr float kFadeSeconds = 1.0f;

    // The entry objects: gold, rubies, potions, then the keys of ChestViewChestType order.
    engine::GameObject* gold = nullptr;
    engine::GameObject* rubies = nullptr;
    engine::GameObject* potions = nullptr;
    engine::GameObject* key1 = nullptr;
    engine::GameObject* key2 = nullptr;
    engine::GameObject* key3 = nullptr;
    engine::GameObject* key4 = nullptr;
    engine::Image* chestUI = nullptr;
    engine::Label* goldText = nullptr;
    engine::Label* rubiesText = nullptr;
    engine::Label* potionsText = nullptr;
    engine::Label* key1Text = nullptr;
    engine::Label* key2Text = nullptr;
    engine::Label* key3Text = nullptr;
    engine::Label* key4Text = nullptr;
    engine::Image* goldImage = nullptr;
    engine::Image* rubiesImage = nullptr;
    engine::Image* potionsImage = nullptr;
    engine::Image* key1Image = nullptr;
    engine::Image* key2Image = nullptr;
    engine::Image* key3Image = nullptr;
    engine::Image* key4Image = nullptr;
    engine::Image* Fade = nullptr;

    // The overlay, hidden, filling a screen canvas object.
    static SecretChestLocationAnimation* Create(engine::GameObject& canvas);

    // Every entry hidden with opaque text and image, the dimming clear and switched off.
    void Setup();
    // Every entry's text and image to transparent over 1 s.
    void FadeOutAll();

private:
    std::array<engine::GameObject*, kEntries> Entries() const;
    std::array<engine::Label*, kEntries> Texts() const;
    std::array<engine::Image*, kEntries> Images() const;
};

}  // namespace game
