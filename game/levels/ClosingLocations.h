#pragma once
// The closing stops behind the end chest of a few story levels (1002, 1025 and its hard copy
// 4025): the hero runs on past the opened chest to a figure who talks to him, and the run ends
// with the dialogue. At the ruler's choice the player picks one of four answers, kept in the
// profile (in hard mode a single farewell instead); at the rating request the player is asked to
// rate the game. Neither counts as a road stop: no stop skills, no continue button, no running
// on; the answer opens the fight-done view.
//
// They are fixed parts of the level template, which level building does not initialise: each
// initialises itself when the scene starts it.
#include <string>

#include "engine/core/Object.h"
#include "game/levels/LevelLocation.h"

namespace game {

class BeingAnimationController;
class TemporaryCameraTarget;

class FinishGameLocation : public LevelLocation {
public:
    // Where the camera target starts before it glides to the stop.
    static constexpr engine::Vec3 kCameraStart{282.0872f, -1.45f, 0.0f};
    static constexpr float kCameraStep = 0.1f;

    std::string text;
    std::string text2;
    std::string fevertext;
    std::string astrumName;
    engine::Ref<BeingAnimationController> astrum;
    // The camera glides from the chest to the ruler on it.
    engine::Ref<TemporaryCameraTarget> tempTarget;

    FinishGameLocation();
    void Start() override { Init(); }

    void TriggerOnCharacterEnterBehaviour() override;
    void Init() override;
    void InteractWithLocation() override;

    void ActivateCamera();
    void ShowPart2();
    void Choose1() { Choose(1); }
    void Choose2() { Choose(2); }
    void Choose3() { Choose(3); }
    void Choose4() { Choose(4); }
    void Done();

private:
    void Choose(int ruler);
    bool arrived = false;
    bool done = false;
};

class RateLocation : public LevelLocation {
public:
    // The speaker's name, the same in every language.
    static constexpr const char* kSpeaker = "Taldrin";

    std::string text;
    engine::Ref<BeingAnimationController> controller;

    void Start() override { Init(); }

    void TriggerOnCharacterEnterBehaviour() override;
    void Init() override;
    void InteractWithLocation() override;

    void ChooseRate();
    void ChooseNotRate();
    void Done();

private:
    bool arrived = false;
    bool answered = false;
};

}  // namespace game
