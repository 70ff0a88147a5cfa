#include "game/startup/AutoplayRules.h"

#include "engine/core/Enum.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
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
        {"terms: accept", AcceptTerms},
        {"language: English", PickEnglish},
        {"unreadable save: ok", ConfirmSaveNotice},
    };
    return rules;
}

void BeginRun() {}

void ObserveRun(RunSummary&) {}

bool HeroMoved(float&) { return false; }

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
