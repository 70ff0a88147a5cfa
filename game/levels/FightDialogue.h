#pragma once
// The conversation a closing road stop holds with the player, as the stop drives it: the speaker,
// the figure that talks, the text and up to four answers with their actions. The dialogue view of
// the fight's interface implements it (game/battle_ui/DialogueInFightView); the stop opens that
// view by its type (ViewType::DialogueInFight) and closes it itself.
#include <functional>
#include <string>

namespace game {

class BeingAnimationController;

class FightDialogue {
public:
    using Choice = std::function<void()>;
    virtual ~FightDialogue() = default;

    // An empty answer text hides its button; onShowButtons runs once the answers appear.
    virtual void SetView(const std::string& name, BeingAnimationController* talker, Choice choice1, Choice choice2,
                         Choice choice3, Choice choice4, const std::string& text, const std::string& buttonText1,
                         const std::string& buttonText2, const std::string& buttonText3,
                         const std::string& buttonText4, std::function<void()> onShowButtons) = 0;
};

}  // namespace game
