#pragma once
// The chest at the end of every level's road. The hero's fight area reaches it; it stops him,
// opens with its payout of gold, reports the finished level, shows the obsidian skill points of
// obsidian and boss levels, and after a pause hands the run over to the fight-done view (or to
// PvP's own end). On the story levels 1002, 1025 and 4025 the hero runs on instead, to a closing
// stop further down the road that ends the run itself.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/balancing/LocationID.h"
#include "game/battle/Entity.h"

namespace engine {
class FeedbackPlayer;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game {

class EndChest : public Entity {
public:
    static constexpr float kObsidianDisplayDelay = 1.5f;
    static constexpr float kHandOverDelay = 3.5f;
    static constexpr float kRunOnDelay = 2.5f;
    static constexpr float kWiggleSeconds = 0.35f;
    static constexpr float kWiggleRestoreDelay = 0.3f;
    static constexpr int kObsidianPointsFontSize = 14;

    // The opened chest's sprite.
    std::string openSprite = "EndChestOpen";
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    // The closed chest's idle effect.
    engine::Ref<engine::GameObject> fx;
    // The opening burst.
    engine::Ref<engine::ParticleSystem> openFX;
    // A short scale wiggle on opening; may be absent.
    engine::Ref<engine::FeedbackPlayer> wiggle;

    EndChest();
    void Start() override;
    void TriggerOnCharacterEnterBehaviour() override;

    void OpenChest();
    void PlayWiggle();
    bool IsOpen() const { return opened; }

    // The levels whose hero runs on past the chest.
    static bool RunsOnPastTheChest(LocationID location);

private:
    void OnDoneWiggle();
    void CreateObsidianDisplay();
    void ContinueRunning();
    void OnChestDone();
    void HideFightInterface();
    LocationID Location() const;

    bool opened = false;
};

}  // namespace game
