#pragma once
// The intro scene loaded on its own, headless: the creation screen and the intro as the scene
// layout builds them, a fresh profile with a hero, and recorders for what the scene reports to
// the analytics (the start funnel, the language), each with the game time it was asked at. No
// world scene is registered, so the intro scene stays when the world is asked for, and each ask
// is logged: the tests count them.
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
#include "engine/ui/FocusRing.h"
#include "engine/ui/UiTestDriver.h"
#include "game/common/LocalizationManager.h"
#include "engine/core/Log.h"
#include "game/hero/Party.h"
#include "game/intro/CharacterCreate.h"
#include "game/intro/CharacterCreateToogle.h"
#include "game/intro/Intro.h"
#include "game/intro/IntroSceneLayout.h"
#include "game/intro/IntroAnalytics.h"
#include "game/startup/InstallSeams.h"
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
        engine::FocusRing::Install();
        game::Party::Instance().Init();
        game::IntroAnalytics::Install(&analytics_);
        engine::SceneManager::RegisterScene("IntroScene", game::IntroSceneLayout::Build);
    }
    void TearDown() override {
        game::InstallSeams();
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

    // How many times the world scene was asked for.
    int WorldAsks() const { return log_.Count("Scene 'WorldScene' couldn't be loaded"); }

    struct Recorder : game::IntroAnalytics {
        explicit Recorder(IntroSceneTest& t) : test(t) {}
        bool TryTriggerStartFunnel(std::string_view step) override {
            test.funnel.push_back({std::string(step), engine::Time::time()});
            return true;
        }
        void SendChoosenLanguageAnalytics(std::string_view chosen, std::string_view system) override {
            test.languages.push_back({std::string(chosen) + " " + std::string(system), engine::Time::time()});
        }
        IntroSceneTest& test;
    };

    std::vector<Asked> funnel;
    std::vector<Asked> languages;
    engine::LogCapture log_;
    Recorder analytics_{*this};
};

}  // namespace introtest
