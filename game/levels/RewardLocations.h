#pragma once
// The road stops that grant a one-off reward when the hero reaches them: the loot chest and its
// treasure-level variant, the angel of death, the full restoration shrine, the instant level-up
// shrine, the experience statue and the cauldron. Each draws or fixes its reward in Init, acts at
// arrival through the shared arrival of LevelLocation, and lets the hero run on at continue.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/levels/LevelLocation.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class LootLocation : public LevelLocation {
public:
    int gold = 0;
    int rubies = 0;
    // The opened chest's sprite.
    std::string openSprite;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    // The extra fortune, six times the drawn gold; 0 unless it fired.
    int specialLootChestGold = 0;

    void Init() override;
    void OnPressContinue() override { StartRunningAgain(); }
    void InteractWithLocation() override;

    void SetGold();
    void SetRubies();
    int GetGold() const { return gold; }
    int GetRubies() const { return rubies; }

    // The gold band of a rank (any rank outside 1-10 takes the top band).
    static void GoldBand(int rank, int& min, int& max);
    // The rubies of one 0-100 draw of a chest that may hold them (0 below 96).
    static int RubyBand(int draw, int& min, int& max);

protected:
    // The extra fortune is part of `gold`; only then does the chest announce it.
    bool extraFortuneAdded = false;
};

// The chest of the daily treasure level: a richer gold band by rank, and hidden until the hero's
// activator reaches it. Rubies and the extra fortune keep the template's values.
class TreasureLevelChest : public LootLocation {
public:
    void Init() override;
    static void GoldBand(int rank, int& min, int& max);
};

class AngelOfDeathLocation : public LevelLocation {
public:
    // Shown once the angel has handed over its gift.
    engine::Ref<engine::GameObject> emptyHandsSprite;

    void Init() override;
    void OnPressContinue() override { StartRunningAgain(); }
    void InteractWithLocation() override;

    // The banner's text: the title (with " x2" for the doubled gift) over the heal it gives.
    static std::string HudMessageText(bool doubled);
};

class FullRestorationLocation : public LevelLocation {
public:
    void Init() override;
    void OnPressContinue() override { StartRunningAgain(); }
    void InteractWithLocation() override;
};

class InstantLevelUpLocation : public LevelLocation {
public:
    InstantLevelUpLocation();
    void Init() override;
    void OnPressContinue() override { StartRunningAgain(); }
    void InteractWithLocation() override;
    // Reached by the delayed call "DoLevelUp".
    void DoLevelUp();
};

class RageToXPLocation : public LevelLocation {
public:
    // Percent added to the run's experience bonus.
    float statueBonus = 100.0f;

    void Init() override;
    void OnPressContinue() override { StartRunningAgain(); }
    void InteractWithLocation() override;
};

class RefillPotionLocation : public LevelLocation {
public:
    // The heal when every potion slot is still full.
    int healIfAllPotionsAreFull = 5;

    void Init() override;
    void OnPressContinue() override { StartRunningAgain(); }
    void InteractWithLocation() override;
};

}  // namespace game
