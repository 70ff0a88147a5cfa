#pragma once
// The road stops that restore the hero or make him stronger on the spot: the healing and the
// rage fountain, the skill shrine and the smith. Their amounts are fixed in Init from the stop's
// rank and the account unlocks; they act at arrival and wait for the continue button. Several
// skills hook into them, in the order each stop names.
#include <string>

#include "engine/core/Object.h"
#include "game/levels/LevelLocation.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// What the two fountains share: the shared arrival followed by the skill that may turn the next
// fountain into a camp, and the used fountain's picture.
class FountainLocation : public LevelLocation {
public:
    // The used fountain's sprite.
    std::string emptySprite;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void TriggerOnCharacterEnterBehaviour() override;
    void OnPressContinue() override { StartRunningAgain(); }

protected:
    // The fountain shows its empty picture and its idle effect goes.
    void ShowUsed();
};

class HealLocation : public FountainLocation {
public:
    int healAmount = 0;

    void Init() override;
    void InteractWithLocation() override;

    // The heal's draw bounds of ranks 1 to 14, before the first unlock raises the lower one;
    // false for any other rank (the template's amount stays).
    static bool HealBand(int rank, int& low, int& high);
};

class RageLocation : public FountainLocation {
public:
    int rageAmount = 0;

    void Init() override;
    void InteractWithLocation() override;
};

// Grants one random skill for the run.
class GainSkillLocation : public LevelLocation {
public:
    static constexpr const char* kNoSkillFound = "Failed to find skill for level location";

    bool CharacterShouldAttack() override { return true; }
    void Init() override;
    void OnPressContinue() override { StartRunningAgain(); }
    void InteractWithLocation() override;

    // The shrine's extra rare and epic chances from its upgrades (the second replaces the first).
    static float ExtraRareChance();
    static float ExtraEpicChance();
};

// Repairs the hero's armor.
class SmithLocation : public LevelLocation {
public:
    static constexpr int kBaseRepair = 8;
    int repairAmount = kBaseRepair;

    void Init() override;
    void OnPressContinue() override { StartRunningAgain(); }
    void InteractWithLocation() override;
};

}  // namespace game
