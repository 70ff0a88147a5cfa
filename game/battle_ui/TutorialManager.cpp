/*
 * Runs a two-step pause screen from one flag and one object. A qualifying kill schedules
 * DoRageTutorial, which activates the full-screen click area, pauses the fight and shows step one
 * with showingRageTutorial set. The first press swaps in step two and clears the flag; the second
 * finds it clear, releases the pause and hides area and arrow. So the active click area, not the
 * flag, tells that the tutorial is still running. The new-skill hint borrows the same HUD arrow
 * but neither pauses nor uses the click area.
 */
#include "game/battle_ui/TutorialManager.h"
#include "engine/core/World.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/battle/Enemy.h"
#include "game/battle/Battlefield.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/battle_ui/CharacterUI.h"
#include "game/battle_ui/HUD.h"
#include "game/battle_ui/LevelUpButton.h"
#include "game/battle_ui/LevelUpHero.h"
#include "game/battle/PauseGame.h"
#include "game/common/Colors.h"
#include "game/common/TextExtensions.h"
#include "game/hero/Party.h"
#include "game/levels/Level.h"
#include "game/views/InstructionArrow.h"

namespace game {

namespace {
constexpr engine::Vec2 kStep1Position{193.32f, 71.72f};
constexpr int kStep2Height = 104;
constexpr float kRageStepTextSize = 50.0f;
// Under the middle card of our panel (the card is 392 high), where the hint stays on screen.
constexpr int kNewSkillHintHeight = -246;
constexpr float kNewSkillHintTextSize = 44.0f;

bool FirstTryOfFirstFight() {
    return Party::Instance().GetNumberOfTriesLevel(
               static_cast<LocationID>(TutorialManager::kFirstLocation)) == 1;
}
}  // namespace

TutorialManager::TutorialManager() {
    // Invoke finds the method by this string, so it must stay equal to the one passed in
    // TryDoRageTutorial.
    RegisterMethod("DoRageTutorial", [this] { DoRageTutorial(); });
}

TutorialManager* TutorialManager::Create(engine::GameObject& parent) {
    engine::ConstructionScope scope;  // Awake sees the parts set below
    engine::RectTransform* root = engine::RectTransform::Create("TutorialManager", &parent);
    root->StretchToParent();
    auto* tutorial = root->gameObject().AddComponent<TutorialManager>();
    engine::RectTransform* area = engine::RectTransform::Create("TutorialClickArea", root);
    area->StretchToParent();
    auto* image = area->gameObject().AddComponent<engine::Image>();
    // The clear image gives the button a graphic to catch taps on without covering the fight.
    image->SetColor(engine::Color::Clear());
    auto* button = area->gameObject().AddComponent<engine::Button>();
    button->SetTransition(engine::Selectable::Transition::None);
    // The listener asks the Ref at each click, so a press that outlives the tutorial does nothing.
    engine::Ref<TutorialManager> self(tutorial);
    button->onClick.AddListener([self] {
        if (TutorialManager* t = self.Get()) t->OnPressTutorialBackground();
    });
    tutorial->tutorialClickArea = &area->gameObject();
    return tutorial;
}

void TutorialManager::Awake() {
    // Without the construction scope in Create the area would still be null here and would stay
    // active from the start.
    if (tutorialClickArea) tutorialClickArea->SetActive(false);
}

void TutorialManager::Update() {
    if (IsShowingRageSteps() && engine::Input::GetKeyDown(engine::Key::Space)) OnPressTutorialBackground();
}

bool TutorialManager::IsShowingRageSteps() const {
    return tutorialClickArea && tutorialClickArea->activeSelf();
}

InstructionArrow* TutorialManager::Arrow() {
    HUD* hud = HUD::Instance();
    return hud ? hud->hudInstructionArrow : nullptr;
}

void TutorialManager::TryDoRageTutorial(const Enemy& enemy) {
    if (enemy.OrderInLevel != 1 || !FirstTryOfFirstFight()) return;
    Battlefield* controller = Battlefield::Instance();
    Level* level = controller ? controller->ActiveLevel.Get() : nullptr;
    // The try count is that of the first location even while another level is being fought, so the
    // active level is compared as well.
    if (!level || static_cast<int>(level->locationdID) != kFirstLocation) return;
    Invoke("DoRageTutorial", kRageTutorialDelay);
}

void TutorialManager::DoRageTutorial() {
    tutorialClickArea->SetActive(true);
    // Last among its siblings, the area lies over them and gets the tap first.
    tutorialClickArea->transform().SetAsLastSibling();
    PauseGame::Pause(PauseOwner::RageTutorial);
    showingRageTutorial = true;
    if (InstructionArrow* arrow = Arrow()) {
        // Placed on the screen, not on whatever the arrow pointed at last.
        if (engine::Canvas* canvas = arrow->canvas.Get())
            arrow->transform().SetParent(&canvas->transform(), false);
        // No target here, so the fixed screen position places the arrow; step two does the
        // reverse, with the slider as target and a zero position.
        arrow->TryInitArrow(ExtensionMethods::ToColorString(battleui::Tr("Tutorial.Step1")), nullptr, 0,
                            nullptr, 0.0f, true, kStep1Position, kRageStepTextSize, false, 0.0f, false);
    }
}

void TutorialManager::OnPressTutorialBackground() {
    if (showingRageTutorial) {
        CharacterUI* ui = CharacterUI::Instance();
        InstructionArrow* arrow = Arrow();
        if (arrow && ui && ui->rageXpSlider) {
            arrow->TryInitArrow(ExtensionMethods::ToColorString(battleui::Tr("Tutorial.Step2")),
                                &ui->rageXpSlider->transform(), kStep2Height, nullptr, 0.0f, true,
                                {0.0f, 0.0f}, kRageStepTextSize, false, 0.0f, false);
        }
        // Cleared even when the arrow or the slider is missing: step two is then not shown, but
        // the next press still ends the pause.
        showingRageTutorial = false;
        return;
    }
    // Must name the owner that DoRageTutorial paused with.
    PauseGame::UnPause(PauseOwner::RageTutorial);
    tutorialClickArea->SetActive(false);
    if (InstructionArrow* arrow = Arrow()) arrow->Hide();
}

void TutorialManager::DoNewSkillTutorial() {
    CharacterUI* ui = CharacterUI::Instance();
    // Nothing is stored after the hint has shown; these conditions are tested afresh at each call.
    if (!ui || !ui->hero || ui->hero->BattleLevel() != 1 || !FirstTryOfFirstFight()) return;
    InstructionArrow* arrow = Arrow();
    if (!arrow || !ui->LevelUpButton2) return;
    arrow->TryInitArrow(battleui::Tr("Tutorial.Step3"), &ui->LevelUpButton2->transform(), kNewSkillHintHeight,
                        nullptr, 0.0f, false, {0.0f, 250.0f}, kNewSkillHintTextSize, true, 0.0f, false);
}

}  // namespace game
