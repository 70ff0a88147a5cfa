/*
 * Builds the start-up's language question in code and carries out the choice. Create lays out a
 * dimmed screen with a panel and two buttons and leaves it hidden. ShowPickLanguage then stores
 * the callback, fills in the texts for the system language and shows the screen, or picks English
 * at once if that is the system language. Both buttons end in Pick, which hides the screen, sets
 * the language and runs the callback.
 */
#include "game/startup/StartUpLanguagePick.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

const engine::Color kDim{0.05f, 0.05f, 0.08f, 0.92f};
const engine::Color kPanel{0.16f, 0.13f, 0.11f, 1.0f};
const engine::Color kButton{0.62f, 0.42f, 0.2f, 1.0f};
const engine::Color kEnglishButton{0.34f, 0.3f, 0.27f, 1.0f};
const engine::Color kText{0.96f, 0.93f, 0.86f, 1.0f};
const engine::Color kBetaText{0.96f, 0.8f, 0.45f, 1.0f};

engine::Label* AddLabel(engine::RectTransform& parent, const std::string& name, float size, engine::Color color) {
    auto* rect = engine::RectTransform::Create(name, &parent);
    rect->StretchToParent();
    auto* label = rect->gameObject().AddComponent<engine::Label>();
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(engine::Label::AlignH::Center, engine::Label::AlignV::Middle);
    // The text takes no pointer hits, so a press on a button's caption reaches the button beneath
    // it.
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* AddButton(engine::RectTransform& parent, const std::string& name, engine::Vec2 position,
                          engine::Color color) {
    auto* rect = engine::RectTransform::Create(name, &parent);
    rect->SetCentered({420, 96}, position);
    rect->gameObject().AddComponent<engine::Image>()->SetColor(color);
    return rect->gameObject().AddComponent<engine::Button>();
}

}  // namespace

StartUpLanguagePick* StartUpLanguagePick::Create(engine::RectTransform& parent) {
    auto* root = engine::RectTransform::Create("StartUpLanguagePick", &parent);
    root->StretchToParent();
    auto* pick = root->gameObject().AddComponent<StartUpLanguagePick>();

    auto* screen = engine::RectTransform::Create("PickerScreen", root);
    screen->StretchToParent();
    screen->gameObject().AddComponent<engine::Image>()->SetColor(kDim);
    // Only this child is switched on and off; the root with the component stays active.
    pick->pickerScreen = &screen->gameObject();

    auto* panel = engine::RectTransform::Create("Panel", screen);
    panel->SetCentered({560, 420});
    panel->gameObject().AddComponent<engine::Image>()->SetColor(kPanel);

    auto* question = engine::RectTransform::Create("Question", panel);
    question->SetCentered({520, 80}, {0, 140});
    pick->questionLabel = AddLabel(*question, "QuestionLabel", 40, kText);

    auto* language = AddButton(*panel, "LanguageButton", {0, 20}, kButton);
    auto* languageButtonRect = language->gameObject().GetComponent<engine::RectTransform>();
    pick->languageButtonLabel = AddLabel(*languageButtonRect, "LanguageLabel", 36, kText);
    auto* beta = engine::RectTransform::Create("Beta", languageButtonRect);
    // Hangs the strip below the button at the button's full width. The button spans y 68 to -28,
    // so the strip runs from -32 to -60 and stays clear of the English button, whose top is at
    // -82.
    beta->SetAnchors({0, 0}, {1, 0});
    beta->SetPivot({0.5f, 1.0f});
    beta->SetSizeDelta({0, 28});
    beta->SetAnchoredPosition({0, -4});
    pick->betaLabel = AddLabel(*beta, "BetaLabel", 22, kBetaText);
    pick->languageButton = language;
    // The listener holds a Ref and checks it, so a press after the picker is gone does nothing.
    language->onClick.AddListener([pick = engine::Ref<StartUpLanguagePick>(pick)] {
        if (auto* p = pick.Get()) p->OnPressLanguage();
    });

    auto* english = AddButton(*panel, "EnglishButton", {0, -130}, kEnglishButton);
    auto* englishLabel = AddLabel(*english->gameObject().GetComponent<engine::RectTransform>(), "EnglishLabel", 36, kText);
    // Set once here because it does not depend on the system language, unlike the texts
    // ShowPickLanguage fills in.
    englishLabel->SetText(LocalizationManager::GetTranslatedLanguageName(LanguageGame::English));
    pick->englishButton = english;
    english->onClick.AddListener([pick = engine::Ref<StartUpLanguagePick>(pick)] {
        if (auto* p = pick.Get()) p->OnPressEnglish();
    });

    screen->gameObject().SetActive(false);
    return pick;
}

void StartUpLanguagePick::ShowPickLanguage(std::function<void()> startGame) {
    systemLanguageGame = LocalizationManager::GetLanguageGameFromSystemLanguage();
    // Must be stored before the English shortcut below, which runs Pick and uses the callback at
    // once.
    OnPickLanguage = std::move(startGame);
    if (auto* label = languageButtonLabel.Get()) label->SetText(LocalizationManager::GetTranslatedLanguageName(systemLanguageGame));
    if (auto* label = questionLabel.Get()) label->SetText(LocalizationManager::GetChooseLanguageString(systemLanguageGame));
    if (auto* label = betaLabel.Get()) label->SetText(LocalizationManager::GetBetaString(systemLanguageGame));
    if (systemLanguageGame == LanguageGame::English) {
        OnPressEnglish();
        return;
    }
    if (auto* screen = pickerScreen.Get()) screen->SetActive(true);
}

void StartUpLanguagePick::OnPressEnglish() { Pick(LanguageGame::English); }

void StartUpLanguagePick::OnPressLanguage() { Pick(systemLanguageGame); }

void StartUpLanguagePick::Pick(LanguageGame language) {
    if (auto* screen = pickerScreen.Get()) screen->SetActive(false);
    // The language is set before the callback runs, so whatever it starts already finds the chosen
    // one.
    LocalizationManager::Instance().SetLanguage(language);
    // The callback may start the next scene: take it out first so it runs once.
    auto callback = std::move(OnPickLanguage);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly; a second
    // press then finds nothing to call.
    OnPickLanguage = nullptr;
    if (callback) callback();
}

}  // namespace game
