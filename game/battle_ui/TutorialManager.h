#pragma once
// The first fight's tutorial: on the very first try of the first story fight, killing the first
// enemy pauses the fight and explains rage in two steps, each dismissed by a tap (or Space); and
// on the first rage level-up of any run while that first try lasts, a hint sits over the middle
// skill card. The tutorial remembers nothing itself: the profile's try count drives it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/common/Singleton.h"

namespace game {

class Enemy;
class InstructionArrow;

class TutorialManager : public SceneSingleton<TutorialManager> {
public:
    static constexpr float kRageTutorialDelay = 0.32f;
    static constexpr int kFirstLocation = 1001;

    // The tap area over the whole screen, hidden.
    static TutorialManager* Create(engine::GameObject& parent);

    TutorialManager();

    bool showingRageTutorial = false;
    engine::GameObject* tutorialClickArea = nullptr;

    void Awake() override;
    void Update() override;

    // After every kill: the first enemy of the first try of the first fight starts the rage
    // tutorial a moment later.
    void TryDoRageTutorial(const Enemy& enemy);
    void DoRageTutorial();
    void OnPressTutorialBackground();
    // At the start of every rage level-up, before its offer is drawn.
    void DoNewSkillTutorial();

    // The rage tutorial is waiting for a tap.
    bool IsShowingRageSteps() const;

private:
    static InstructionArrow* Arrow();
};

}  // namespace game
