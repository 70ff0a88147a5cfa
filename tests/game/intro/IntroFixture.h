#pragma once
// The intro scene loaded on its own, headless: the creation screen and the intro as the scene
// layout builds them, a fresh profile with a hero, and recorders for what the scene asks of the
// game above it (the start funnel, the language report, the world scene's load), each with the
// game time it was asked at.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTestDriver.h"
#include "game/common/LocalizationManager.h"
#include "game/hero/HeroServices.h"
#include "game/hero/Party.h"
#include "game/intro/CharacterCreate.h"
#include "game/intro/CharacterCreateToogle.h"
#include "game/intro/Intro.h"
#include "game/intro/IntroSceneLayout.h"
#include "game/intro/IntroServices.h"
#include "game/startup/ProcessState.h"
#include "tests/support/EngineFixture.h"

namespace introtest {

struct Asked {
    std::string what;
    double time;
};

class IntroSceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::ResetProcessStateForTests();
        engine::Audio::UseNullBackend();
        engine::Audio::Null().ClearPlayed();
        engine::EventSystem::Install();
        game::Party::Instance().Init();
        auto& services = game::IntroServices::Get();
        services.TryTriggerStartFunnel = [this](std::string_view step) {
            funnel.push_back({std::string(step), engine::Time::time()});
            return true;
        };
        services.SendChoosenLanguageAnalytics = [this](std::string_view chosen, std::string_view system) {
            languages.push_back({std::string(chosen) + " " + std::string(system), engine::Time::time()});
        };
        game::HeroServices::Get().LoadWorldScene = [this](bool fromFight) {
            worldLoads.push_back({fromFight ? "from a fight" : "not from a fight", engine::Time::time()});
        };
        engine::SceneManager::RegisterScene("IntroScene", game::IntroSceneLayout::Build);
    }
    void TearDown() override {
        game::ResetProcessStateForTests();
        EngineTest::TearDown();
    }

    // Loads the scene; its objects start in the next frame.
    void LoadScene() {
        engine::SceneManager::LoadScene("IntroScene");
        Step();
        Step();
    }
    static void Run(double seconds, double frame = 1.0 / 60.0) {
        for (double t = 0.0; t < seconds - 1e-9; t += frame) Step(frame);
    }

    static game::CharacterCreate& Create() {
        auto all = engine::FindObjectsOfType<game::CharacterCreate>(true);
        EXPECT_EQ(all.size(), 1u);
        return *all.front();
    }
    static game::Intro& TheIntro() {
        auto all = engine::FindObjectsOfType<game::Intro>(true);
        EXPECT_EQ(all.size(), 1u);
        return *all.front();
    }
    static game::CharacterCreateToogle& Hair() { return *Create().HairToggle.Get(); }
    static game::CharacterCreateToogle& Face() { return *Create().FaceToggle.Get(); }
    static game::CharacterCreateToogle& Skin() { return *Create().SkinToggle.Get(); }
    // A button of the scene by its object's name.
    static engine::Button& Widget(const std::string& name) {
        for (engine::Button* button : engine::FindObjectsOfType<engine::Button>(true)) {
            if (button->gameObject().name() == name) return *button;
        }
        ADD_FAILURE() << "no button " << name;
        return *engine::FindObjectsOfType<engine::Button>(true).front();
    }
    static void Click(const std::string& name) {
        engine::UiTestDriver::Click(Widget(name));
        Step();
    }

    std::vector<std::string> FunnelSteps() const {
        std::vector<std::string> steps;
        for (const Asked& a : funnel) steps.push_back(a.what);
        return steps;
    }

    std::vector<Asked> funnel;
    std::vector<Asked> languages;
    std::vector<Asked> worldLoads;
};

}  // namespace introtest
