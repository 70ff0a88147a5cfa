#include "game/startup/AutoplayRules.h"

#include <unordered_set>

#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/Enemy.h"
#include "game/battle_ui/CampView.h"
#include "game/battle_ui/CharacterUI.h"
#include "game/battle_ui/DialogueInFightView.h"
#include "game/battle_ui/FightDoneView.h"
#include "game/battle_ui/HUD.h"
#include "game/battle_ui/LevelUpButton.h"
#include "game/battle_ui/TutorialManager.h"
#include "game/levels/LevelController.h"
#include "game/hero/SceneLoader.h"
#include "game/startup/StartUpLanguagePick.h"
#include "game/startup/StartupGame.h"
#include "game/views/ViewManagerWorld.h"
#include "game/views/ViewType.h"

namespace game::autoplay {
namespace {

// The object of a button held by a handle, when it is there.
template <class T>
engine::GameObject* ObjectOf(const engine::Ref<T>& ref) {
    T* widget = ref.Get();
    return widget != nullptr ? &widget->gameObject() : nullptr;
}

StartupGame* Startup() { return engine::FindFirstObjectOfType<StartupGame>(); }

engine::GameObject* AcceptTerms() {
    StartupGame* startup = Startup();
    if (startup == nullptr || !startup->ppAndTosPanel || !startup->ppAndTosPanel->activeInHierarchy()) return nullptr;
    return ObjectOf(startup->ppAndTosAcceptButton);
}

engine::GameObject* ConfirmSaveNotice() {
    StartupGame* startup = Startup();
    if (startup == nullptr || !startup->saveNoticePanel || !startup->saveNoticePanel->activeInHierarchy()) return nullptr;
    return ObjectOf(startup->saveNoticeButton);
}

engine::GameObject* PickEnglish() {
    StartupGame* startup = Startup();
    StartUpLanguagePick* pick = startup != nullptr ? startup->languagePick.Get() : nullptr;
    if (pick == nullptr || !pick->pickerScreen || !pick->pickerScreen->activeInHierarchy()) return nullptr;
    return ObjectOf(pick->englishButton);
}

bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }

// The first button shown on a panel (its close or continue button).
engine::GameObject* ButtonOn(const engine::GameObject* panel) {
    if (!Shown(panel)) return nullptr;
    auto* button = panel->GetComponentInChildren<engine::Button>();
    return button != nullptr ? &button->gameObject() : nullptr;
}

template <class V>
V* OpenView(ViewType type) {
    ViewManagerWorld* views = ViewManagerWorld::Instance();
    V* view = views != nullptr ? views->GetView<V>(type) : nullptr;
    return view != nullptr && view->gameObject().activeInHierarchy() ? view : nullptr;
}

engine::GameObject* TutorialTap() {
    TutorialManager* tutorial = TutorialManager::Instance();
    return tutorial != nullptr && tutorial->IsShowingRageSteps() && Shown(tutorial->tutorialClickArea)
               ? tutorial->tutorialClickArea
               : nullptr;
}

// The first card still on the panel (a two-pick offer hides the card taken first).
engine::GameObject* FirstLevelUpCard() {
    CharacterUI* ui = CharacterUI::Instance();
    if (ui == nullptr || !ui->IsPanelOpen()) return nullptr;
    for (LevelUpButton* card : {ui->LevelUpButton1, ui->LevelUpButton2, ui->LevelUpButton3}) {
        if (card != nullptr && card->button != nullptr && Shown(&card->button->gameObject())) {
            return &card->button->gameObject();
        }
    }
    return nullptr;
}

engine::GameObject* ContinueAtStop() {
    HUD* hud = HUD::Instance();
    return hud != nullptr ? ButtonOn(hud->InteractButtonHUD) : nullptr;
}

engine::GameObject* OpenChest() {
    HUD* hud = HUD::Instance();
    return hud != nullptr ? ButtonOn(hud->ChestButton) : nullptr;
}

// The first card of an open camp once its choices are offered.
engine::GameObject* CampChoice() {
    CampView* camp = OpenView<CampView>(ViewType::Camp);
    if (camp == nullptr || !camp->ChoicesOpen()) return nullptr;
    for (engine::GameObject* card : {camp->potionGo, camp->goldGo, camp->xpGo}) {
        if (Shown(card)) return card;
    }
    return nullptr;
}

// The last answer of a conversation once it is typed out: a rating request is declined, so no
// store page opens.
engine::GameObject* DialogueAnswer() {
    DialogueInFightView* dialogue = OpenView<DialogueInFightView>(ViewType::DialogueInFight);
    if (dialogue == nullptr || !dialogue->AnswersShown()) return nullptr;
    for (engine::GameObject* answer : {dialogue->Button4, dialogue->Button3, dialogue->Button2, dialogue->Button1}) {
        if (Shown(answer)) return answer;
    }
    return nullptr;
}

FightDoneView* FightDone() { return OpenView<FightDoneView>(ViewType::FightDone); }

// The notes of the fight-done view that wait for a press: the first defeat, the skill points, a
// hero level-up's details.
engine::GameObject* FightDoneNote() {
    FightDoneView* view = FightDone();
    if (view == nullptr) return nullptr;
    for (engine::GameObject* note : {view->firstDeathText, view->ObsidianPopup, view->LevelUpDetailsParent}) {
        if (engine::GameObject* button = ButtonOn(note)) return button;
    }
    return nullptr;
}

engine::GameObject* BackToTheWorld() {
    FightDoneView* view = FightDone();
    if (view == nullptr) return nullptr;
    if (Shown(view->toWorldButton2)) return ButtonOn(view->toWorldButton2);
    return ButtonOn(view->toMapButton);
}

}  // namespace

const std::vector<Rule>& Rules() {
    static const std::vector<Rule> rules = {
        {"terms: accept", SceneLoader::kSplashScene, AcceptTerms},
        {"language: English", SceneLoader::kSplashScene, PickEnglish},
        {"unreadable save: ok", SceneLoader::kSplashScene, ConfirmSaveNotice},
        {"tutorial: tap", SceneLoader::kFightScene, TutorialTap},
        {"level-up: first card", SceneLoader::kFightScene, FirstLevelUpCard},
        {"camp: first choice", SceneLoader::kFightScene, CampChoice},
        {"dialogue: last answer", SceneLoader::kFightScene, DialogueAnswer},
        {"stop: continue", SceneLoader::kFightScene, ContinueAtStop},
        {"stop: open chest", SceneLoader::kFightScene, OpenChest},
        {"fight done: note", SceneLoader::kFightScene, FightDoneNote},
        {"fight done: world", SceneLoader::kFightScene, BackToTheWorld},
    };
    return rules;
}

namespace {

// Enemies seen dead in this run, by object: a body may be cleared away later.
std::unordered_set<uint64_t>& DeadEnemies() {
    static std::unordered_set<uint64_t> dead;
    return dead;
}

}  // namespace

void BeginRun() { DeadEnemies().clear(); }

void ObserveRun(RunSummary& summary) {
    if (const LevelController* level = LevelController::Instance()) {
        for (const auto& ref : level->enemies) {
            const Enemy* enemy = ref.Get();
            if (enemy != nullptr && !enemy->IsAlive()) DeadEnemies().insert(enemy->InstanceId());
        }
    }
    summary.kills = static_cast<int>(DeadEnemies().size());
    if (const BattleCharacter* hero = BattleCharacter::Hero()) {
        summary.victory = hero->didBeatLevel;
        summary.rageLevel = hero->BattleLevel;
    }
}

bool HeroMoved(float& lastX) {
    const BattleCharacter* hero = BattleCharacter::Hero();
    if (hero == nullptr) return false;
    const float x = hero->transform().position().x;
    if (x == lastX) return false;
    lastX = x;
    return true;
}

std::string DescribeScreen() {
    std::string text = "scene " + engine::SceneManager::ActiveSceneName();
    if (const ViewManagerWorld* views = ViewManagerWorld::Instance()) {
        for (const auto& view : views->views) {
            if (view && view->gameObject().activeInHierarchy()) text += ", view " + view->gameObject().name();
        }
    }
    if (const CharacterUI* ui = CharacterUI::Instance(); ui != nullptr && ui->IsPanelOpen()) text += ", level-up panel";
    if (const HUD* hud = HUD::Instance(); hud != nullptr && Shown(hud->InteractButtonHUD)) text += ", continue button";
    if (const BattleCharacter* hero = BattleCharacter::Hero()) {
        text += ", hero at x " + engine::FormatFloat(hero->transform().position().x) + " with " +
                std::to_string(hero->hp) + " HP";
    }
    return text;
}

}  // namespace game::autoplay
