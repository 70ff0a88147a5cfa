#pragma once
// The typewriter of the boss talk: a sentence appears in quotes one character at a time, with a
// short pause after the end of a sentence or a line; then the view it sits on shows its OK
// button.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace game {

// What the typewriter tells the view on its own object once the text is out (the boss-talk view).
class ITextPrinterView {
public:
    virtual ~ITextPrinterView() = default;
    virtual void showOkButton() = 0;
};

class TextPrinter : public engine::Component {
public:
    static constexpr float kCharacterWait = 0.04f;
    static constexpr float kCharacterWaitSpedUp = 0.015f;
    static constexpr float kSentenceEndWait = 0.3f;
    static constexpr float kSentenceEndWaitSpedUp = 0.1f;

    // Set up with the scene.
    engine::Label* textbox = nullptr;
    engine::Button* skipButton = nullptr;
    bool SpeedUp = false;
    // Found on the printer's own object when it wakes.
    ITextPrinterView* view = nullptr;

    void Awake() override;

    // Types the first sentence of the list; a sentence still being typed stops.
    void print(const std::vector<std::string>& sentences);
    void onSkipButtonClick() {}

private:
    engine::Routine Type(std::string sentence);

    engine::Coroutine typing_;
};

}  // namespace game
