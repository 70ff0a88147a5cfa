/*
 * Runs a real fight without the normal start-up, one frame at a time under the test's control. The
 * constructor resets process-wide engine, platform and game state, points storage at the
 * scenario's own folder and loads the game tables; Start then prepares a hero, seeds the random
 * numbers and loads the fight scene. After that the stepping and input methods move the fight on
 * and count its frames, and the lookups read the live objects. The destructor resets the shared
 * state again, so only one scenario should exist at a time.
 */
#include "tests/support/FightScenario.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTestDriver.h"
#include "game/balancing/GameBalancer.h"
#include "game/fight/FightController.h"
#include "game/fight/FightInitialization.h"
#include "game/battle/InSight.h"
#include "game/common/CSVReader.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/items/CapeFactory.h"
#include "game/hero/items/GraphicalItemsFactory.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/items/ItemsNameFactory.h"
#include "game/hero/items/SetItemsFactory.h"
#include "game/levels/EnemyFactory.h"
#include "game/levels/Level.h"
#include "game/meta/AchievementManager.h"
#include "game/monetisation/IAPManagerSetup.h"
#include "tests/support/Store.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "game/skills/SkillFactory.h"
#include "game/skills/SkillsManager.h"
#include "game/hero/DataBetweenScenes.h"
#include "game/startup/ProcessState.h"
#include "game/hero/SceneLoader.h"
#include "game/startup/Scenes.h"
#include "platform/backend/Backend.h"
#include "platform/cloud/LocalGameServices.h"
#include "platform/common/Worker.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveStore.h"
#include "platform/translation/Translations.h"

namespace testsupport {

namespace {

// Used at both ends of a scenario, so a fight neither starts from an earlier test's shared state
// nor leaves its own behind.
void ResetProcess() {
    platform::Preferences::ResetSharedForTests();
    platform::SaveStore::ResetSharedForTests();
    platform::Translations::ResetSharedForTests();
    platform::Backend::SetControl({});
    platform::LocalStore::SetControl(testsupport::InstantStore());
    game::ResetProcessStateForTests();
}

// The tables and catalogues the start-up loads before any fight, from the packaged assets, in
// its order (item graphics first: the level rewards build their items). A faulty table is logged,
// as the start-up does.
void LoadGameData() {
    game::GraphicalItemsFactory::Init();
    // The try covers reading and consuming, so one bad table is logged and the next still loads. A
    // read that yields no rows skips its consumer without a log entry here.
    auto load = [](const char* name, auto consumer) {
        try {
            if (auto rows = game::CSVReader::Read(name)) consumer(*rows);
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("Table ") + name + ": " + error.what());
        }
    };
    load("itemnames", [](const game::BalancingTable& rows) { game::ItemsNameFactory::Init(rows); });
    load("itemsdata", [](const game::BalancingTable& rows) { game::ItemsFactory::LoadBalancing(rows); });
    load("enemydata", [](const game::BalancingTable& rows) { game::EnemyFactory::CreateEnemies(rows); });
    load("skillsdata", [](const game::BalancingTable& rows) { game::SkillFactory::CreateSkills(rows); });
    load("levelupdata", [](const game::BalancingTable& rows) { game::CharacterLevelUpManager::Init(rows); });
    load("contractsdata", [](const game::BalancingTable& rows) { game::AchievementManager::Instance().Init(rows); });
    load("miscdata", [](const game::BalancingTable& rows) { game::GameBalancer::LoadBalancing(rows); });
    load("leveldata", [](const game::BalancingTable& rows) { game::GameBalancer::LoadLevelData(rows); });
    game::SetItemsFactory::CreateSetItems();
    game::CapeFactory::CreateCapeItems();
}

}  // namespace

// The log capture is created before the body runs, so it already exists when LoadGameData reports
// a faulty table.
FightScenario::FightScenario() : log(std::make_unique<engine::LogCapture>()) {
    engine::Clock::UseManual();
    engine::Application::ResetForTests();
    engine::SceneManager::Reset();
    engine::Templates::Clear();
    engine::MainThread::Clear();
    // The thread that builds the scenario becomes the engine's main thread, so build and step it
    // on the same one.
    engine::MainThread::MarkCurrentThreadAsMain();
    engine::Audio::UseNullBackend();
    engine::EventSystem::Install();
    platform::DataFolder::SetForTests(dir.Path());
    ResetProcess();
    cloud = std::make_shared<platform::LocalGameServices>(dir.Path() / "cloud");
    platform::GameServices::Install(cloud);
    game::Scenes::RegisterAll();
    LoadGameData();
}

// On failure the installed renderer is left alone and `offscreen` is not set, so the destructor
// has nothing to undo and SaveScreenshot returns false.
bool FightScenario::DrawOffscreen() {
    auto renderer = engine::SdlRenderer::CreateOffscreen(1.0f);
    if (renderer == nullptr) return false;
    engine::Renderer::Install(std::move(renderer));
    offscreen = true;
    return true;
}

bool FightScenario::SaveScreenshot(const std::filesystem::path& path) const {
    return offscreen && engine::Renderer::Current().SaveScreenshot(path);
}

// The worker is waited for before the main-thread queue is cleared, so anything a finishing job
// leaves there is dropped too. The data folder is released only after ResetProcess.
FightScenario::~FightScenario() {
    if (offscreen) engine::Renderer::Install(nullptr);
    platform::Worker::WaitIdle(5.0);
    engine::MainThread::Clear();
    engine::Application::ResetForTests();
    engine::SceneManager::Reset();
    engine::Templates::Clear();
    platform::GameServices::Install(nullptr);
    ResetProcess();
    platform::DataFolder::SetForTests({});
    engine::Clock::UseSystem();
}

// Returns false if the scene, its initialisation or the level is not there after two frames. The
// profile callback runs after the new character and hard mode are set up, so its changes are not
// overwritten by them.
bool FightScenario::Start(const FightOptions& options) {
    game::Party& party = game::Party::Instance();
    party.Init();
    party.GetHeroCharacter().SetupNewCharacter();
    party.LoadCurrentHardMode(options.hardMode);
    if (options.profile) options.profile(party);

    game::DataBetweenScenes::SetData(static_cast<int>(options.location));
    // Seeded after the profile callback and before the load, so random numbers drawn by the
    // callback do not shift the sequence the fight is built from.
    engine::Random::Shared().InitState(options.seed);
    game::SceneLoader::LoadFightScene(options.location);
    StepFrames(1);  // the scene is built at the end of this frame
    if (engine::SceneManager::ActiveSceneName() != game::SceneLoader::kFightScene) return false;
    // FightTime counts from here, before the second step, so it does not include the frame that
    // built the scene.
    startTime = engine::Time::time();
    StepFrames(1);  // every object of the scene has started
    const game::FightInitialization* start = Initialization();
    if (start == nullptr || start->FailedToStart() || ActiveLevel() == nullptr) return false;
    game::SkillsManager* skills = game::SkillsManagerBackend::BoundManager();
    // With no manager bound, skills cannot be given, so this succeeds only if none were requested.
    if (skills == nullptr) return options.skills.empty();
    for (game::SkillID id : options.skills) skills->AddActiveSkill(id, true);  // one already active stays
    return true;
}

void FightScenario::StepFrames(int count) {
    for (int i = 0; i < count; ++i) {
        engine::Application::Step(kFrame);
        ++frames;
    }
}

void FightScenario::StepSeconds(double seconds) {
    // Rounds up to whole frames, but takes off a tiny amount first so floating-point error adds no
    // extra one: a quotient of 3.0000000001 gives 3 frames, while 3.2 gives 4.
    StepFrames(static_cast<int>(std::ceil(seconds / kFrame - 1e-6)));
}

// The condition is checked before each step, so one that already holds costs no frame. The last
// check covers the final step: with maxSeconds 0 one frame is run and then looked at.
bool FightScenario::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    for (double t = 0.0; t <= maxSeconds; t += kFrame) {
        if (condition()) return true;
        StepFrames(1);
    }
    return condition();
}

double FightScenario::FightTime() const { return engine::Time::time() - startTime; }

// Adds two to `frames`: one counted for the driver's tap, and one stepped here so the game can
// react before the test looks.
void FightScenario::Tap(const engine::GameObject& widget) {
    engine::UiTestDriver::Tap(widget);
    ++frames;
    StepFrames(1);
}

void FightScenario::PressKey(engine::Key key) {
    engine::UiTestDriver::PressKey(key);  // down one frame, up the next
    frames += 2;
}

game::FightController* FightScenario::Controller() { return game::FightController::Instance(); }

game::FightInitialization* FightScenario::Initialization() {
    return engine::FindFirstObjectOfType<game::FightInitialization>();
}

std::vector<game::Enemy*> FightScenario::Enemies() { return game::InSight::AllEnemies(); }

// Null before a controller exists as well as when it has no level, which lets Start use it as a
// check.
game::Level* FightScenario::ActiveLevel() {
    game::FightController* controller = Controller();
    return controller != nullptr ? controller->ActiveLevel.Get() : nullptr;
}

}  // namespace testsupport
