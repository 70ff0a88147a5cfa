#pragma once
// The world scene, in-process and headless, on a fresh process state in a temporary data folder
// (the fight scenario's set-up): a profile shaped by the test, the scene loaded as the game loads
// it, and frames of 1/60 s of the manual clock.
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/common/SceneHandOver.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/meta/BreweryManager.h"
#include "game/hero/SceneLoader.h"
#include "game/views/ViewManagerWorld.h"
#include "game/world/LocationManager.h"
#include "game/world/StartFightView.h"
#include "game/world/WorldLocations.h"
#include "game/world/WorldMovement.h"
#include "platform/consent/Consent.h"
#include "platform/storage/Preferences.h"
#include "tests/support/FightScenario.h"

namespace worldtest {

class WorldTest : public ::testing::Test {
protected:
    testsupport::FightScenario scene;

    // A new hero with the starting gear, shaped by `profile`, then the world scene (two frames:
    // built, then started), for a player who answered the advert consent form before.
    bool StartWorld(const std::function<void(game::Party&)>& profile = {}, int hardMode = 0) {
        game::Party& party = game::Party::Instance();
        party.Init();
        party.GetHeroCharacter().SetupNewCharacter();
        party.LoadCurrentHardMode(hardMode);
        game::BreweryManager::Instance().Init();
        if (profile) profile(party);
        // The advert consent was answered on an earlier visit: its form stays out of the way.
        platform::Preferences::Shared().SetInt(platform::ConsentInformation::kAnswerKey, 1);
        game::SceneLoader::LoadWorldScene(false);
        scene.StepFrames(2);
        return engine::SceneManager::ActiveSceneName() == game::SceneLoader::kWorldScene;
    }

    // The views the start queue opens once the first fight is won (the contracts, then what the
    // queue goes on to when they close), out of the way of a test of the map.
    void CloseStartQueue() {
        scene.StepFrames(2);
        for (int i = 0; i < 6 && Views() != nullptr && Views()->AnyViewActive(); ++i) {
            Views()->CloseAllViews();
            scene.StepFrames(2);
        }
    }

    static void Win(game::Party& party, std::initializer_list<int> ids) {
        for (int id : ids) party.GetHeroCharacter().AddFisihedMission(static_cast<game::LocationID>(id));
    }

    static game::ViewManagerWorld* Views() { return game::ViewManagerWorld::Instance(); }
    static bool Showing(game::ViewType type) { return Views() != nullptr && Views()->IsActive(type); }
    static game::FightLocation* Location(int id) {
        auto* locations = game::LocationManager::Instance();
        return locations ? dynamic_cast<game::FightLocation*>(
                               locations->GetWorldClickable(static_cast<game::LocationID>(id)))
                         : nullptr;
    }
    static game::StartFightView* PreFight() {
        return Views() ? Views()->GetView<game::StartFightView>(game::ViewType::StartFightView) : nullptr;
    }
    void Tap(const engine::Component& widget) { scene.Tap(widget); }
    void Tap(const engine::GameObject& widget) { scene.Tap(widget); }
};

}  // namespace worldtest
