#pragma once
// The two chests that level building adds as special events and that pay a large reward in a
// staged presentation: the bounty chest opens by itself and counts its gold up coin by coin in a
// gold fountain; the secret chest waits for the player's tap on the button above it, then reveals
// gold, rubies, potion refills and chest keys one by one in a full-screen overlay. Both have their
// button in the world, so the shared arrival neither acts nor shows the continue button, and both
// end their own sequence by letting the hero run on.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/hero/Party.h"
#include "game/levels/LevelLocation.h"

namespace engine {
class FeedbackPlayer;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game {

// A scene component of the stops' folder with no state and no behaviour.
class LevelLocationEventManager : public engine::Component {};

class ChestLocationEvent : public LevelLocation {
public:
    // The chest's idle effect, hidden when the reward begins; optional.
    engine::Ref<engine::ParticleSystem> particles;
    // The gold fountain, shown while the gold is counted.
    engine::Ref<engine::ParticleSystem> chestOpenParticles;
    // The backdrop faded in behind the chest during the reward.
    engine::Ref<engine::SpriteRenderer> sr;
    engine::Ref<engine::SpriteRenderer> chestSprite;
    std::string OpenSprite;
    std::string CloseSprite;
    // Shakes the chest while the gold flows; its speed grows.
    engine::Ref<engine::FeedbackPlayer> shaker;
    // Ticks of the count-up.
    int loops = 0;

    ChestLocationEvent();
    void TriggerOnCharacterEnterBehaviour() override;
    void Init() override;
    bool HasInteractButtonInWorldSpace() override { return true; }
    void OnPressContinue() override;

    engine::Routine DoChestRoutine();
    engine::Routine DoRewardRoutine();
    // The count-up's tick, called by name every 0.1 s.
    void IncreaseLoopSpeed();
    void SetEmissionGoldFountain(int emissionOverTime);
    // Seconds between two counted coins after `loops` ticks.
    static float GetGoldSpeed(int loops);
    static int GetGold();
    void OnChestDone() { StartRunningAgain(); }

    // The gold counted so far by the running reward (the gold label shows it).
    int GoldReceived() const { return goldReceived; }

private:
    int goldReceived = 0;
};

class SecretChestLocation : public LevelLocation {
public:
    // What one opening of the chest holds.
    struct Reward {
        int gold = 0;
        int rubies = 0;
        int potions = 0;
        std::vector<ChestViewChestType> keys;
    };

    engine::Ref<engine::ParticleSystem> chestOpenParticles;
    engine::Ref<engine::SpriteRenderer> chestSprite;
    std::string OpenSprite;
    std::string CloseSprite;
    // Pause before each reward entry is shown.
    float waitPerReveal = 1.0f;
    // The chest holds at least one common key (the player's second secret chest).
    bool ForceCommonKey = false;

    void TriggerOnCharacterEnterBehaviour() override;
    // The player's second secret chest always holds a key.
    void OnTouchedByHero() override;
    void Init() override;
    bool HasInteractButtonInWorldSpace() override { return true; }
    void OnPressContinue() override;

    engine::Routine DoChestRoutine();
    engine::Routine DoRewardRoutine();

    // The draws of one opening; each draws 0-100 once.
    static int GetGold();
    static int GetRubys();
    static int GetPotionCount();
    static std::vector<ChestViewChestType> GetKeys();
    // The whole reward: the four draws, the potions capped by the used slots, the forced key.
    Reward DrawReward() const;
    // The mappings of one 0-100 draw.
    static int RubysOfDraw(int draw);
    static int PotionsOfDraw(int draw, int allPotions);
    static std::vector<ChestViewChestType> KeysOfDraw(int draw);

    // The reward being revealed (after the draw of its sequence).
    const Reward& CurrentReward() const { return reward; }

private:
    engine::Routine Reveal();
    Reward reward;
};

}  // namespace game
