#include "game/startup/AutoplayRules.h"

#include <unordered_set>

#include "engine/core/Enum.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/Enemy.h"
#include "game/levels/LevelController.h"
#include "game/startup/SceneLoader.h"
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

}  // namespace

const std::vector<Rule>& Rules() {
    static const std::vector<Rule> rules = {
        {"terms: accept", SceneLoader::kSplashScene, AcceptTerms},
        {"language: English", SceneLoader::kSplashScene, PickEnglish},
        {"unreadable save: ok", SceneLoader::kSplashScene, ConfirmSaveNotice},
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
    return text;
}

}  // namespace game::autoplay
