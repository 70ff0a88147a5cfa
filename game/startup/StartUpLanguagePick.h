#pragma once
// The start-up's one-time language question, asked when no language is stored: the language of
// the device is proposed beside English. A device that maps to English never sees it.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/common/LocalizationManager.h"

namespace engine {
class Button;
class Label;
class RectTransform;
}  // namespace engine

namespace game {

class StartUpLanguagePick : public engine::Component {
public:
    engine::Ref<engine::GameObject> pickerScreen;
    engine::Ref<engine::Label> questionLabel;
    engine::Ref<engine::Label> languageButtonLabel;
    engine::Ref<engine::Label> betaLabel;
    engine::Ref<engine::Button> languageButton;
    engine::Ref<engine::Button> englishButton;
    LanguageGame systemLanguageGame = LanguageGame::English;
    std::function<void()> OnPickLanguage;

    // Builds the picker (hidden) under a UI parent that covers the screen.
    static StartUpLanguagePick* Create(engine::RectTransform& parent);

    // Proposes the device's language; `startGame` runs once a language is set.
    void ShowPickLanguage(std::function<void()> startGame);
    void OnPressEnglish();
    void OnPressLanguage();

private:
    void Pick(LanguageGame language);
};

}  // namespace game
