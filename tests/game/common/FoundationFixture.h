/*
 * Replaces the process-wide services before each test and removes them afterwards, so that tests
 * sharing one process do not see each other's state. Set-up starts the engine first, then points
 * storage at a private folder, resets the shared objects and installs the local services.
 * Tear-down waits for background work before it takes those services away, and stops the engine
 * last. Derived fixtures that override either step must call the one here.
 */
#pragma once
// A clean engine plus fresh foundation services per test: a temporary data folder (preferences,
// the game server's state), English tables, an in-process game server and a local remote
// configuration, and the start-up flags at their process-start values.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "game/battle/PauseGame.h"
#include "game/common/LocalizationManager.h"
#include "game/common/RemoteConfigHandler.h"
#include "game/common/RemoteConfigValues.h"
#include "game/startup/ProcessState.h"
#include "game/hero/SceneLoader.h"
#include "game/startup/StartupGame.h"
#include "platform/common/Worker.h"
#include "platform/functions/GameServerSettings.h"
#include "tests/support/LocalGameServer.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/translation/Translations.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestSupport.h"

namespace foundationtest {

class FoundationTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::MainThread::Clear();
        engine::MainThread::MarkCurrentThreadAsMain();
        // The folder is redirected before the shared stores are reset, so what they load or save
        // from then on belongs to this test.
        platform::DataFolder::SetForTests(dir_.Path());
        platform::Preferences::ResetSharedForTests();
        platform::Translations::ResetSharedForTests();
        game::ResetProcessStateForTests();

        remoteConfig_ = std::make_shared<platform::LocalRemoteConfig>();
        // The fixture keeps its own pointer to the installed object, so a test can change the
        // configuration while the game code is using it.
        platform::RemoteConfig::Install(remoteConfig_);
        server_ = std::make_shared<testsupport::LocalGameServer>(dir_.Path() / "server",
                                                              platform::GameServerSettings::ClientToken().value_or(""));
        platform::Functions::Install(std::make_shared<testsupport::LocalFunctions>(server_));
    }

    void TearDown() override {
        // Waiting comes first because a running job may still use the services removed below or
        // post work to the main thread, which is cleared next.
        platform::Worker::WaitIdle(5.0);
        engine::MainThread::Clear();
        platform::Functions::Install(nullptr);
        platform::RemoteConfig::Install(nullptr);
        game::ResetProcessStateForTests();
        platform::Preferences::ResetSharedForTests();
        platform::Translations::ResetSharedForTests();
        platform::DataFolder::SetForTests({});
        EngineTest::TearDown();
    }

    // One frame, then the worker's continuations finish, so the next frame sees their results.
    static void StepAndSettle(double seconds = 1.0 / 60.0) {
        Step(seconds);
        platform::Worker::WaitIdle(5.0);
    }

    void SetServerAnswer(platform::AnswerMode mode, double delaySeconds) {
        // The control block is read, changed and written back, so its other settings survive.
        auto control = server_->Control();
        control.answer.mode = mode;
        control.answer.delaySeconds = delaySeconds;
        server_->SetControl(control);
    }

    const std::filesystem::path& Dir() const { return dir_.Path(); }

    // Declared first and therefore destroyed last, after the pointer to the server whose files lie
    // inside it.
    testsupport::TempDir dir_;
    std::shared_ptr<platform::LocalRemoteConfig> remoteConfig_;
    std::shared_ptr<testsupport::LocalGameServer> server_;
};

}  // namespace foundationtest
