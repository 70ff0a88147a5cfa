#pragma once
// The loot overlay of a secret chest as the chest's reward sequence drives it: the chest, a
// dimming screen and seven reward entries (gold, rubies, potions and four keys), each a picture
// with its amount. The fight's interface builds it (game/battle_ui/SecretChestLocationAnimation);
// Instance() answers null in a scene without one.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/common/Singleton.h"

namespace game {

class SecretChestOverlay : public SceneSingleton<SecretChestOverlay> {
public:
    // Gold, rubies, potions, key1..key4.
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

    // Entries hidden, their texts opaque and pictures opaque white, the dimming clear and hidden.
    virtual void Setup() = 0;
    // Every entry's text and picture fade out over a second.
    virtual void FadeOutAll() = 0;
};

}  // namespace game
