#pragma once
// A clean engine per test with the silent audio backend, a fresh preference store in a temporary
// data folder, sound switches on, an empty profile and the map on the first area.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/audio/AudioManager.h"
#include "game/hero/DataBetweenScenes.h"
#include "game/startup/ProcessState.h"
#include "game/hero/SceneLoader.h"
#include "game/startup/StartupGame.h"
#include "game/audio/SoundSettings.h"
#include "game/hero/Party.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestSupport.h"

namespace audiotest {

// Puts the shared generator on a state whose next Range(0, span) draw is `value`, so a pick
// or a roll comes out as the test needs.
inline void ScriptNextDraw(int span, int value) {
    for (int32_t seed = 1; seed < 100000; ++seed) {
        engine::Random probe(seed);
        if (probe.Range(0, span) == value) {
            engine::Random::Shared().InitState(seed);
            return;
        }
    }
    FAIL() << "no seed draws " << value << " of " << span;
}

// The clips started so far, in order.
inline std::vector<std::string> PlayedClips() {
    std::vector<std::string> clips;
    for (const auto& played : engine::Audio::Null().Played()) clips.push_back(played.clip);
    return clips;
}

inline std::string SoundAsset(game::AudioClipID id) {
    return game::AudioManager::ClipAssetName(id);
}

class AudioTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Audio::UseNullBackend();
        engine::Audio::Null().Reset();
        platform::DataFolder::SetForTests(dir_.Path());
        platform::Preferences::ResetSharedForTests();
        ResetGameState();
        game::StartupGame::ConnectServices();
    }

    void TearDown() override {
        ResetGameState();
        platform::Preferences::ResetSharedForTests();
        platform::DataFolder::SetForTests({});
        EngineTest::TearDown();
    }

    static void ResetGameState() { game::ResetProcessStateForTests(); }

    // The scene's sound-effect manager, as the scene builds it: an object with a source.
    static game::AudioManager* MakeAudioManager(game::CurrentScene scene) {
        game::SceneLoader::CurrentScene = scene;
        auto* object = engine::GameObject::Create("AudioManager");
        object->AddComponent<engine::AudioSource>();
        return object->AddComponent<game::AudioManager>();
    }

    testsupport::TempDir dir_;
};

}  // namespace audiotest
