/*
 * Builds the conversation panel in code and plays one conversation at a time on it. Create wires
 * the buttons once; SetView then loads the speaker, texts and choices, resets the typing state and
 * starts PrintText as a coroutine. PrintText reveals the text step by step, shows the answers that
 * have a choice and sets answersShown. That flag decides what Update does with the keyboard: speed
 * up the typing before it is set, pick an answer afterwards.
 */
#include "game/battle_ui/DialogueInFightView.h"

#include "engine/core/Text.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/battle/BeingAnimationController.h"
#include "game/common/TextExtensions.h"
#include "game/views/UiStyle.h"

namespace game {
namespace {

constexpr engine::Vec2 kPanelSize{1160.0f, 330.0f};
constexpr engine::Vec2 kPanelPosition{0.0f, -185.0f};
// Two columns of these fit the panel: centred at x -280 and 280, they span 10 to 550 on each side,
// within the half width of 580. The lower row, centred at y -127, ends at -159, just above the
// panel's bottom edge at -165.
constexpr engine::Vec2 kAnswerSize{540.0f, 64.0f};

}  // namespace

DialogueInFightView* DialogueInFightView::Create(engine::GameObject& manager) {
    engine::ConstructionScope scope;
    auto* view = UiStyle::CreateView<DialogueInFightView>(manager, "DialogueInFightView", ViewType::DialogueInFight);
    engine::GameObject& root = view->gameObject();
    engine::Image* panel = UiStyle::Panel(root, "Panel", kPanelSize, kPanelPosition);
    engine::GameObject& box = panel->gameObject();

    // The name plate sits on the panel's top edge, to the left.
    engine::Image* plate = UiStyle::Panel(box, "NamePlate", {330.0f, 62.0f}, {-385.0f, kPanelSize.y / 2.0f}, "Panel/light");
    view->talkerName = UiStyle::Title(plate->gameObject(), "Name", "", {0.0f, 0.0f}, {300.0f, 56.0f});
    view->talkerName->SetFontSize(34.0f);
    view->talkerName->SetColor({0.40f, 0.29f, 0.23f, 1.0f});

    // The text: tapping it types the rest faster.
    engine::RectTransform* textArea = UiStyle::Rect(box, "TextArea", {1100.0f, 150.0f}, {0.0f, 62.0f});
    auto* tap = textArea->gameObject().AddComponent<engine::Image>();
    tap->SetColor(engine::Color::Clear());
    auto* speedUpButton = textArea->gameObject().AddComponent<engine::Button>();
    speedUpButton->onClick.AddListener([view] { view->Speedup(); });
    view->textLabel = UiStyle::Body(textArea->gameObject(), "Text", "", {1080.0f, 140.0f});
    view->textLabel->SetAlignment(engine::Label::AlignH::Left, engine::Label::AlignV::Top);
    view->textLabel->SetAutoSizing(false);
    view->textLabel->SetFontSize(30.0f);
    view->textLabel->SetRichText(true);

    // Four answers in two rows.
    const std::array<engine::Vec2, 4> places{{{-280.0f, -55.0f}, {280.0f, -55.0f}, {-280.0f, -127.0f}, {280.0f, -127.0f}}};
    std::array<engine::GameObject*, 4> buttons{};
    std::array<engine::Label*, 4> captions{};
    for (int i = 0; i < 4; ++i) {
        engine::Button* button = UiStyle::TextButton(box, "Button" + std::to_string(i + 1), "", kAnswerSize,
                                                     places[static_cast<std::size_t>(i)],
                                                     i == 0 ? UiStyle::ButtonKind::Accept : UiStyle::ButtonKind::Neutral);
        buttons[static_cast<std::size_t>(i)] = &button->gameObject();
        captions[static_cast<std::size_t>(i)] = UiStyle::ButtonLabel(*button);
        captions[static_cast<std::size_t>(i)]->SetFontSize(26.0f);
        // The key that picks this answer, at the button's left end.
        engine::Label* key = UiStyle::Title(button->gameObject(), "KeyHint", std::to_string(i + 1),
                                            {-kAnswerSize.x / 2.0f + 24.0f, 0.0f}, {36.0f, 44.0f});
        key->SetFontSize(22.0f);
        key->SetColor(engine::Color::White().WithAlpha(0.7f));
        // Stays hidden until PrintText has finished and found a choice for this answer.
        button->gameObject().SetActive(false);
    }
    // The handlers go through the view and read its choice fields when pressed, so wiring them
    // once serves each later conversation.
    buttons[0]->GetComponent<engine::Button>()->onClick.AddListener([view] { view->PressEndGameOption1(); });
    buttons[1]->GetComponent<engine::Button>()->onClick.AddListener([view] { view->PressEndGameOption2(); });
    buttons[2]->GetComponent<engine::Button>()->onClick.AddListener([view] { view->PressEndGameOption3(); });
    buttons[3]->GetComponent<engine::Button>()->onClick.AddListener([view] { view->PressEndGameOption4(); });
    view->Button1 = buttons[0];
    view->Button2 = buttons[1];
    view->Button3 = buttons[2];
    view->Button4 = buttons[3];
    view->ButtonText1 = captions[0];
    view->ButtonText2 = captions[1];
    view->ButtonText3 = captions[2];
    view->ButtonText4 = captions[3];
    return view;
}

// The view must already be active when this is called, as the typing starts only then. The
// coroutine is started last because PrintText reads the text, talker and choices from the fields
// filled here.
void DialogueInFightView::SetView(const std::string& name, BeingAnimationController* talker, Choice choice1,
                                  Choice choice2, Choice choice3, Choice choice4, const std::string& text,
                                  const std::string& buttonText1, const std::string& buttonText2,
                                  const std::string& buttonText3, const std::string& buttonText4,
                                  std::function<void()> onShowButtons) {
    // Two typings at once would both raise the visible count and show the wrong answers.
    if (printing) StopCoroutine(printing);
    printing = {};
    textToDisplay = text;
    controller = talker;
    // Answers left over from the previous conversation must not be pressable while the new text is
    // typed.
    for (engine::GameObject* button : Buttons()) {
        if (button != nullptr) button->SetActive(false);
    }
    const std::array<engine::Label*, 4> captions{ButtonText1, ButtonText2, ButtonText3, ButtonText4};
    const std::array<const std::string*, 4> texts{&buttonText1, &buttonText2, &buttonText3, &buttonText4};
    for (std::size_t i = 0; i < captions.size(); ++i) {
        if (captions[i] != nullptr) ExtensionMethods::SetTranslatedText(*captions[i], *texts[i]);
    }
    if (talkerName != nullptr) ExtensionMethods::SetTranslatedText(*talkerName, name);
    Choice1 = std::move(choice1);
    Choice2 = std::move(choice2);
    Choice3 = std::move(choice3);
    Choice4 = std::move(choice4);
    if (textLabel != nullptr) textLabel->SetText("");
    OnShowButtons = std::move(onShowButtons);
    // A speed-up lasts for one conversation only; without this reset the next text would start
    // fast.
    speedUp = false;
    answersShown = false;
    if (gameObject().activeInHierarchy()) printing = StartCoroutine(PrintText());
}

// Each step waits first and then reveals one more character. At normal pace a 20-unit text without
// line breaks takes 20 x 0.05 = 1 second, and the answers follow 0.7 seconds later.
engine::Routine DialogueInFightView::PrintText() {
    if (textLabel != nullptr) {
        ExtensionMethods::SetTranslatedText(*textLabel, textToDisplay);
        textLabel->SetMaxVisibleCharacters(0);
    }
    if (BeingAnimationController* talker = controller.Get()) talker->PlayTalkAnimation();
    // One step per UTF-16 unit of the text, markup included, so the pace matches the saved timings.
    const std::u16string units = engine::Utf8ToUtf16(textToDisplay);
    for (char16_t unit : units) {
        // Read anew at each step, so a tap in mid-text takes effect from the next character on.
        if (speedUp) {
            co_await engine::WaitForEndOfFrame();
        } else {
            co_await engine::WaitForSeconds(kCharacterWait);
        }
        // This pause comes on top of the character's own wait: 0.05 + 0.2 = 0.25 seconds for a
        // line break at normal pace.
        if (unit == u'\n') co_await engine::WaitForSeconds(speedUp ? kLineBreakWaitSpedUp : kLineBreakWait);
        if (textLabel != nullptr) textLabel->SetMaxVisibleCharacters(textLabel->maxVisibleCharacters() + 1);
    }
    co_await engine::WaitForSeconds(kWaitBeforeAnswers);
    // The loop counted units of textToDisplay, while the label holds what SetTranslatedText made
    // of it, so the count may not match; -1 lifts the limit.
    if (textLabel != nullptr) textLabel->SetMaxVisibleCharacters(-1);
    const auto buttons = Buttons();
    const auto choices = Choices();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // An empty choice keeps its button hidden, whatever its caption: with only the first two
        // choices set, two answers appear.
        if (buttons[i] != nullptr) buttons[i]->SetActive(static_cast<bool>(*choices[i]));
    }
    answersShown = true;
    if (BeingAnimationController* talker = controller.Get()) talker->PlayIdleAnimation();
    // Cleared before the callback runs, so an OnCloseView reached from it does not try to stop the
    // routine that is calling it.
    printing = {};
    if (OnShowButtons) OnShowButtons();
}

void DialogueInFightView::Update() {
    if (!answersShown) {
        if (engine::Input::GetKeyDown(engine::Key::Space) || engine::Input::GetKeyDown(engine::Key::Return)) Speedup();
        return;
    }
    static constexpr std::array<engine::Key, 4> kKeys{engine::Key::Num1, engine::Key::Num2, engine::Key::Num3,
                                                      engine::Key::Num4};
    const auto buttons = Buttons();
    const auto choices = Choices();
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        // The keys obey the same rule as the buttons: with two answers shown, 3 and 4 do nothing.
        if (engine::Input::GetKeyDown(kKeys[i]) && buttons[i] != nullptr && buttons[i]->activeSelf()) {
            Press(*choices[i]);
            // One answer per frame, the lowest number first. The pressed choice may call SetView
            // and replace the choices these pointers lead to, so the loop must not go on.
            return;
        }
    }
}

void DialogueInFightView::OnCloseView() {
    if (printing) StopCoroutine(printing);
    printing = {};
}

}  // namespace game
