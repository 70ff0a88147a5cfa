#pragma once
// The camp on the road: the hero halts, crouches and lights a fire, and the camp view opens with
// its automatic effects and its choices. When the view closes the HUD's continue button shows;
// its press lets the hero run on while the fire's crackle fades out behind him.
//
// A camp replaces the shared arrival: no wiggle, no arrival effect and no continue button at
// arrival; it counts a camp visit for the achievements.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/levels/LevelLocation.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

class Camp : public LevelLocation {
public:
    // Seconds from the arrival to the camp view.
    static constexpr float kRoutineSeconds = 1.6f;

    // The fire, the sparks of its lighting and the camp's own crackle.
    engine::Ref<engine::ParticleSystem> campFX;
    engine::Ref<engine::ParticleSystem> sparks;
    engine::AudioSource* audioSource = nullptr;

    void TriggerOnCharacterEnterBehaviour() override;
    void Init() override;
    void OnPressContinue() override;

    engine::Routine DoCampRoutine();
    // Opens the camp view (no close action).
    void ShowEncampmentUI();
};

}  // namespace game
