#pragma once
// A stop on the road: the hero halts when he reaches it, it does something for him, and he runs on
// when the player presses continue. This is what every stop shares; each kind overrides Init (its
// reward band from Rank), InteractWithLocation (its effect) and OnPressContinue.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/battle/Entity.h"
#include "game/balancing/LevelLocationType.h"

namespace engine {
class FeedbackPlayer;
class ParticleSystem;
}  // namespace engine

namespace game {

class LevelLocation : public Entity {
public:
    // The stop's strength band, written by level building on the copy before Init.
    int Rank = 0;
    // Set by each kind's Init; None for a kind that sets nothing.
    LevelLocationType Type = LevelLocationType::None;
    // The stop's idle effect, hidden once it has been used; optional.
    engine::Ref<engine::GameObject> fx;
    // Played when the hero arrives; optional.
    engine::Ref<engine::ParticleSystem> onInterActFx;
    // The stop's wiggle; optional.
    engine::Ref<engine::FeedbackPlayer> player;

    // ---- Entity ----
    // The arrival: the hero halts, the stop hooks run and the stop acts.
    void TriggerOnCharacterEnterBehaviour() override;
    // The hero does not attack a stop.
    bool CharacterShouldAttack() override { return false; }
    // The visit counts in the profile's tally of stops of this kind.
    void OnTouchedByHero() override;

    // ---- added, in order ----
    // Called once by level building right after the copy is made, Rank already written.
    virtual void Init();
    // The two chests have their button above them in the world instead of the HUD's.
    virtual bool HasInteractButtonInWorldSpace() { return false; }
    // The player pressed continue while the hero stands here.
    virtual void OnPressContinue() {}
    // The stop's effect.
    virtual void InteractWithLocation() {}

    // Plays the wiggle when there is one; whatever it raises is swallowed.
    void PlayWiggle();
    void HideFx();
    // Lets the hero run on: clears the fight's stop flag and active stop.
    void StartRunningAgain();
};

}  // namespace game
