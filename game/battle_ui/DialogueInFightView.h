#pragma once
// The fight's conversation panel: a speaker's name, a text typed out one character at a time
// while the speaker's figure talks, and up to four answers that appear once the text is out. A
// road stop opens the view and hands it the conversation with SetView; an answer runs the action
// the stop gave for it, and the stop closes the view itself.
//
// Tapping the text (or Space) types the rest faster; the keys 1 to 4 pick the shown answers.
#include <array>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/views/View.h"
#include "game/levels/FightDialogue.h"

namespace game {

class BeingAnimationController;

class DialogueInFightView : public View, public FightDialogue {
public:
    using Choice = FightDialogue::Choice;

    static constexpr float kCharacterWait = 0.05f;
    static constexpr float kLineBreakWait = 0.2f;
    static constexpr float kLineBreakWaitSpedUp = 0.03f;
    static constexpr float kWaitBeforeAnswers = 0.7f;

    engine::Label* textLabel = nullptr;
    engine::Label* talkerName = nullptr;
    engine::GameObject* Button1 = nullptr;
    engine::GameObject* Button2 = nullptr;
    engine::GameObject* Button3 = nullptr;
    engine::GameObject* Button4 = nullptr;
    engine::Label* ButtonText1 = nullptr;
    engine::Label* ButtonText2 = nullptr;
    engine::Label* ButtonText3 = nullptr;
    engine::Label* ButtonText4 = nullptr;
    Choice Choice1;
    Choice Choice2;
    Choice Choice3;
    Choice Choice4;
    std::function<void()> OnShowButtons;
    std::string textToDisplay;
    engine::Ref<BeingAnimationController> controller;
    bool speedUp = false;

    // The hidden view under the view manager's object, its buttons wired.
    static DialogueInFightView* Create(engine::GameObject& manager);

    // The fight goes on from this view's own answers; Escape is its own business.
    bool ClosesOnEscape() override { return false; }
    void Update() override;
    void OnCloseView() override;

    // A new conversation: a conversation still being typed stops first.
    void SetView(const std::string& name, BeingAnimationController* talker, Choice choice1, Choice choice2,
                 Choice choice3, Choice choice4, const std::string& text, const std::string& buttonText1,
                 const std::string& buttonText2, const std::string& buttonText3, const std::string& buttonText4,
                 std::function<void()> onShowButtons) override;
    void Speedup() { speedUp = true; }
    void PressEndGameOption1() { Press(Choice1); }
    void PressEndGameOption2() { Press(Choice2); }
    void PressEndGameOption3() { Press(Choice3); }
    void PressEndGameOption4() { Press(Choice4); }

    engine::Routine PrintText();
    // The typing has shown every answer it will show.
    bool AnswersShown() const { return answersShown; }

private:
    std::array<engine::GameObject*, 4> Buttons() const { return {Button1, Button2, Button3, Button4}; }
    std::array<const Choice*, 4> Choices() const { return {&Choice1, &Choice2, &Choice3, &Choice4}; }
    // By value: the choice may start the next conversation, which replaces the choices.
    void Press(Choice choice) {
        if (choice) choice();
    }

    engine::Coroutine printing;
    bool answersShown = false;
};

}  // namespace game
