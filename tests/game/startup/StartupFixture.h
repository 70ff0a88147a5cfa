#pragma once
// A process start per test: a fresh data folder (preferences, saves, the local cloud, the game
// server's state, the analytics log), fresh platform stand-ins, every manager the start-up fills
// back at its process-start state, an English device, and the four scenes registered.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/PauseGame.h"
#include "game/hero/DataBetweenScenes.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/LocalizationManager.h"
#include "game/common/RemoteConfigHandler.h"
#include "game/common/RemoteConfigValues.h"
#include "game/hero/SceneLoader.h"
#include "game/startup/ProcessState.h"
#include "game/startup/Scenes.h"
#include "game/audio/SoundSettings.h"
#include "game/startup/StartupGame.h"
#include "game/hero/Character.h"
#include "game/hero/CloudManager.h"
#include "game/hero/HeroServices.h"
#include "game/hero/Party.h"
#include "game/hero/SaveHandler.h"
#include "game/hero/items/CapeFactory.h"
#include "game/hero/items/GraphicalItemsFactory.h"
#include "game/hero/items/ItemSeedController.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/items/ItemsNameFactory.h"
#include "game/hero/items/SetItemsFactory.h"
#include "game/levels/EnemyFactory.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/BreweryManager.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/IAPManager.h"
#include "game/monetisation/IAPManagerSetup.h"
#include "tests/support/Store.h"
#include "game/monetisation/IAPRotationManager.h"
#include "game/pvp/PvPSeasonChest.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "platform/backend/Analytics.h"
#include "platform/backend/Backend.h"
#include "platform/browser/Browser.h"
#include "platform/cloud/LocalGameServices.h"
#include "platform/common/Worker.h"
#include "platform/functions/GameServerSettings.h"
#include "tests/support/LocalGameServer.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveStore.h"
#include "platform/translation/Translations.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestSupport.h"

namespace startuptest {

class StartupTest : public testsupport::EngineTest {
protected:
    static constexpr double kFrame = 0.125;

    void SetUp() override {
        EngineTest::SetUp();
        SetLocale("en_US.UTF-8");
        engine::MainThread::Clear();
        engine::MainThread::MarkCurrentThreadAsMain();
        engine::Audio::UseNullBackend();
        engine::EventSystem::Install();
        platform::DataFolder::SetForTests(dir_.Path());
        platform::Analytics::SetFileForTests(dir_.Path() / "analytics.log");
        platform::Browser::SetRecorderForTests(
            [this](const std::string& url) { openedUrls_.push_back(url); });
        ResetProcessState();

        cloud_ = std::make_shared<platform::LocalGameServices>(dir_.Path() / "cloud");
        platform::GameServices::Install(cloud_);
        remoteConfig_ = std::make_shared<platform::LocalRemoteConfig>();
        platform::RemoteConfig::Install(remoteConfig_);
        server_ = std::make_shared<testsupport::LocalGameServer>(
            dir_.Path() / "server", platform::GameServerSettings::ClientToken().value_or(""));
        platform::Functions::Install(std::make_shared<testsupport::LocalFunctions>(server_));
        game::Scenes::RegisterAll();
    }

    void TearDown() override {
        // Answers still on their way land before the services go.
        platform::Worker::WaitIdle(5.0);
        engine::MainThread::Clear();
        engine::Application::ResetForTests();
        platform::Functions::Install(nullptr);
        platform::RemoteConfig::Install(nullptr);
        platform::GameServices::Install(nullptr);
        ResetProcessState();
        platform::Browser::SetRecorderForTests(nullptr);
        platform::Analytics::SetFileForTests({});
        platform::DataFolder::SetForTests({});
        RestoreLocale();
        EngineTest::TearDown();
    }

    static void ResetProcessState() {
        platform::Preferences::ResetSharedForTests();
        platform::SaveStore::ResetSharedForTests();
        platform::Translations::ResetSharedForTests();
        platform::Backend::SetControl({});
        platform::LocalStore::SetControl(testsupport::InstantStore());
        game::ResetProcessStateForTests();
    }

    // Starts the process: the splash scene loads at the end of the first frame.
    static void Launch() {
        engine::SceneManager::LoadScene(game::SceneLoader::kSplashScene);
        Run(kFrame);
    }

    // Launches and runs the frame in which the sequence starts (the first after the splash scene
    // loaded); answers that frame's time.
    static double LaunchAndStart() {
        Launch();
        Run(kFrame);
        return engine::Time::time();
    }
    static void RunUntilTime(double time) {
        while (engine::Time::time() < time - 1e-9) Run(kFrame);
    }

    // Frames of 1/8 s (exact in binary, so waits end on the frame they should) for `seconds`, each followed
    // by the platform worker's continuations, so the next frame sees what they did.
    static void Run(double seconds, double frame = kFrame) {
        for (double t = 0.0; t < seconds - 1e-9; t += frame) {
            Step(frame);
            platform::Worker::WaitIdle(5.0);
        }
    }

    // Runs until the scene is the named one, at most `seconds`; answers whether it got there.
    static bool RunUntilScene(const std::string& scene, double seconds) {
        for (double t = 0.0; t < seconds; t += kFrame) {
            if (engine::SceneManager::ActiveSceneName() == scene) return true;
            Run(kFrame);
        }
        return engine::SceneManager::ActiveSceneName() == scene;
    }

    static game::StartupGame* Startup() { return engine::FindFirstObjectOfType<game::StartupGame>(); }
    static int Percentage() { return Startup() ? Startup()->ShownLoadingPercentage() : -1; }
    static bool TermsPanelShown() {
        auto* panel = Startup() ? Startup()->ppAndTosPanel.Get() : nullptr;
        return panel && panel->activeInHierarchy();
    }

    // Writes a device save of a hero with starting gear and `tries` tries, then forgets the live
    // state so the start-up finds only the file.
    static void WriteDeviceSave(int tries = 1) {
        LoadItemWorld();
        game::Party& party = game::Party::Instance();
        party.Init();
        party.GetHeroCharacter().SetupNewCharacter();
        party.SetPvPPlayerId("saved-player");
        for (int i = 0; i < tries; ++i) party.AddNumberOfTry(game::LocationID::Fight_1_1);
        ASSERT_TRUE(game::SaveHandler::Instance().SaveToFile(true));
        ASSERT_TRUE(game::SaveHandler::Instance().WaitForWrites());
        ResetProcessState();
        game::StartupGame::ConnectServices();
    }

    // The tables and catalogues a hero's items are made from, as the start-up loads them.
    static void LoadItemWorld() {
        if (auto rows = game::CSVReader::Read("itemsdata")) game::ItemsFactory::LoadBalancing(*rows);
        if (auto rows = game::CSVReader::Read("itemnames")) game::ItemsNameFactory::Init(*rows);
        if (auto rows = game::CSVReader::Read("leveldata")) game::GameBalancer::LoadLevelData(*rows);
        if (auto rows = game::CSVReader::Read("miscdata")) game::GameBalancer::LoadBalancing(*rows);
        game::GraphicalItemsFactory::Init();
        game::SetItemsFactory::CreateSetItems();
        game::CapeFactory::CreateCapeItems();
    }

    // The remote configuration the local service fetches from.
    void UseRemoteConfigText(const std::string& json) {
        const auto file = dir_.Path() / "remote_config.json";
        std::ofstream(file) << json;
        auto control = remoteConfig_->Control();
        control.file = file;
        remoteConfig_->SetControl(control);
    }
    void SetRemoteConfigAnswer(platform::AnswerMode mode, double delaySeconds) {
        auto control = remoteConfig_->Control();
        control.fetch.mode = mode;
        control.fetch.delaySeconds = delaySeconds;
        remoteConfig_->SetControl(control);
    }
    void SetServerAnswer(platform::AnswerMode mode, double delaySeconds) {
        auto control = server_->Control();
        control.answer.mode = mode;
        control.answer.delaySeconds = delaySeconds;
        server_->SetControl(control);
    }

    // The analytics events written so far, by name.
    std::vector<std::string> AnalyticsEvents() const {
        std::vector<std::string> names;
        std::ifstream in(dir_.Path() / "analytics.log");
        for (std::string line; std::getline(in, line);) {
            if (!line.empty()) names.push_back(nlohmann::json::parse(line).at("event").get<std::string>());
        }
        return names;
    }

    // The device's language, as its locale names it; the machine's comes back after the test.
    static void SetLocale(const char* locale) {
        if (!localeSaved_) {
            const char* old = std::getenv("LC_ALL");
            savedLocale_ = old ? std::optional<std::string>(old) : std::nullopt;
            localeSaved_ = true;
        }
        ::setenv("LC_ALL", locale, 1);
    }
    static void RestoreLocale() {
        if (!localeSaved_) return;
        if (savedLocale_) {
            ::setenv("LC_ALL", savedLocale_->c_str(), 1);
        } else {
            ::unsetenv("LC_ALL");
        }
        savedLocale_.reset();
        localeSaved_ = false;
    }

    testsupport::TempDir dir_;
    std::shared_ptr<platform::LocalGameServices> cloud_;
    std::shared_ptr<platform::LocalRemoteConfig> remoteConfig_;
    std::shared_ptr<testsupport::LocalGameServer> server_;
    std::vector<std::string> openedUrls_;
    static inline std::optional<std::string> savedLocale_;
    static inline bool localeSaved_ = false;
};

}  // namespace startuptest
