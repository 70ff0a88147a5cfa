// A first start through the real start-up: the creation screen, the intro, then the world. The
// start funnel and the language go to the analytics once, the looks reach the hero in memory
// (no save is written before the world's), and the screen may sleep again in the world.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Screen.h"
#include "engine/ui/UiTestDriver.h"
#include "game/intro/CharacterCreate.h"
#include "game/intro/CharacterCreateToogle.h"
#include "game/intro/Intro.h"
#include "game/hero/SaveDataSerilizing.h"
#include "game/monetisation/AnalyticsManager.h"
#include "game/startup/Autoplay.h"
#include "game/world/LocationManager.h"
#include "game/world/WorldLocations.h"
#include "tests/game/startup/StartupFixture.h"

namespace {

using startuptest::StartupTest;

class FirstStartIntro : public StartupTest {
protected:
    void ReachTheCreationScreen() {
        platform::Preferences::Shared().SetInt(game::StartupGame::kAcceptedTermsKey, 1);
        LaunchAndStart();
        ASSERT_TRUE(RunUntilScene("IntroScene", 20.0));
        Run(kFrame);
        auto creates = engine::FindObjectsOfType<game::CharacterCreate>();
        ASSERT_EQ(creates.size(), 1u);
        create_ = creates.front();
    }
    void Press(const engine::Ref<engine::Button>& button) {
        engine::UiTestDriver::Click(*button.Get());
        Run(kFrame);
    }
    std::vector<std::string> FunnelEvents() const {
        std::vector<std::string> funnel;
        for (const std::string& e : AnalyticsEvents()) {
            if (e.rfind("StartFunnel", 0) == 0 || e.rfind("Language_", 0) == 0) funnel.push_back(e);
        }
        return funnel;
    }

    game::CharacterCreate* create_ = nullptr;
};

TEST_F(FirstStartIntro, CreationAndTheWholeIntroLeadIntoTheWorld) {
    ReachTheCreationScreen();
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::NeverSleep);
    const int saves = game::SaveHandler::SaveCount;
    Press(create_->femaleButton);
    create_->HairToggle.Get()->PressRight();
    Press(create_->confirmButton);

    const game::Character& hero = game::Party::Instance().GetHeroCharacter();
    EXPECT_FALSE(hero.IsMale);
    EXPECT_EQ(hero.HairStyle, "14");
    EXPECT_EQ(hero.Eyes, "00");
    EXPECT_EQ(hero.Nose, "07");

    ASSERT_TRUE(RunUntilScene("WorldScene", 80.0));
    EXPECT_EQ(game::SceneLoader::CurrentScene, game::CurrentScene::WorldScene);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::SystemSetting);
    EXPECT_EQ(game::SaveHandler::SaveCount, saves) << "the looks stay in memory until the world saves";
    EXPECT_EQ(hero.HairStyle, "14");

    EXPECT_EQ(FunnelEvents(), (std::vector<std::string>{"StartFunnelStartCharacterCreate",
                                                        "StartFunnelFinishCharacterCreate", "Language_English_English",
                                                        "StartFunnelStartIntro", "StartFunnelFinishIntro"}));
    for (game::StartFunnel step : {game::StartFunnel::StartCharacterCreate, game::StartFunnel::FinishCharacterCreate,
                                   game::StartFunnel::StartIntro, game::StartFunnel::FinishIntro}) {
        EXPECT_EQ(platform::Preferences::Shared().GetInt(game::Startfunnel::KeyFor(step)), 1);
    }
    EXPECT_FALSE(platform::Preferences::Shared().HasKey("FUNNEL_StartFirstFight"));
    // The steps went out once for this install: the funnel says so when tried again.
    EXPECT_FALSE(game::Startfunnel::Instance().TryTriggerStartFunnel(game::StartFunnel::StartIntro));
}

TEST_F(FirstStartIntro, AGermanPlayerHearsTheEnglishVoiceAndMaySkip) {
    SetLocale("de_DE.UTF-8");
    platform::Preferences::Shared().SetString("PreferedLanguage", "German");
    ReachTheCreationScreen();
    ASSERT_EQ(game::LocalizationManager::Instance().ChoosenLanguage, game::LanguageGame::German);
    Press(create_->confirmButton);
    Run(10.0);
    const auto voices = engine::Audio::Null().CountPlayed("Intro_Eng_1");
    EXPECT_EQ(voices, 1);

    auto intros = engine::FindObjectsOfType<game::Intro>();
    ASSERT_EQ(intros.size(), 1u);
    engine::UiTestDriver::PressKey(engine::Key::Space);
    engine::UiTestDriver::PressKey(engine::Key::Space);
    ASSERT_TRUE(RunUntilScene("WorldScene", 1.0));
    EXPECT_EQ(FunnelEvents(), (std::vector<std::string>{"StartFunnelStartCharacterCreate",
                                                        "StartFunnelFinishCharacterCreate", "Language_German_German",
                                                        "StartFunnelStartIntro", "StartFunnelFinishIntro"}));
}

// The autoplay confirms the creation screen as it stands and lets the intro play to its end.
TEST_F(FirstStartIntro, TheAutoplayConfirmsTheCreationScreenAndLetsTheIntroPlay) {
    game::Autoplay::Settings settings;
    settings.quitWhenDone = false;
    settings.printSummary = false;
    game::Autoplay::Start(settings);
    ReachTheCreationScreen();
    ASSERT_TRUE(RunUntilScene("WorldScene", 90.0));
    EXPECT_EQ(game::Autoplay::LastPressed(), "creation: done");
    const game::Character& hero = game::Party::Instance().GetHeroCharacter();
    EXPECT_TRUE(hero.IsMale);
    EXPECT_EQ(hero.HairStyle, "02");
    EXPECT_EQ(hero.Eyes + hero.Eyebrows + hero.Nose + hero.Mouth, "00000000");
    game::Autoplay::Stop();
}

// A first start played by the autoplay alone on a German device, as a new player would play it:
// the language question (English), the terms, the creation screen as it stands, the whole intro,
// the first area, the first fight through to its fight-done view, and back on the map, where the
// fight shows as won and the next one is open. The looks and the won fight are in the save.
TEST_F(FirstStartIntro, TheAutoplayPlaysAFirstStartThroughTheFirstFightBackToTheMap) {
    SetLocale("de_DE.UTF-8");
    game::Autoplay::Settings settings;
    settings.quitWhenDone = false;
    settings.printSummary = false;
    game::Autoplay::Start(settings);
    LaunchAndStart();
    std::vector<std::string> scenes;
    for (double t = 0.0; t < 1200.0 && !game::Autoplay::IsDone(); t += 1.0 / 60.0) {
        Step(1.0 / 60.0);
        platform::Worker::WaitIdle(5.0);
        const std::string active = engine::SceneManager::ActiveSceneName();
        if (scenes.empty() || scenes.back() != active) scenes.push_back(active);
    }
    ASSERT_TRUE(game::Autoplay::IsDone());
    const std::vector<game::RunSummary> runs = game::Autoplay::Summaries();
    game::Autoplay::Stop();
    EXPECT_EQ(scenes, (std::vector<std::string>{"SplashScene", "IntroScene", "WorldScene", "FightScene", "WorldScene"}));
    ASSERT_EQ(runs.size(), 1u);
    const game::RunSummary& run = runs.front();
    EXPECT_EQ(run.location, game::LocationID::Fight_1_1);
    EXPECT_TRUE(run.victory);
    EXPECT_FALSE(run.stuck);
    const std::vector<std::string> events = AnalyticsEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "Language_English_German"), events.end());

    Run(1.0, 1.0 / 60.0);
    auto* locations = game::LocationManager::Instance();
    ASSERT_NE(locations, nullptr);
    auto* first = dynamic_cast<game::FightLocation*>(locations->GetWorldClickable(game::LocationID::Fight_1_1));
    auto* second = dynamic_cast<game::FightLocation*>(locations->GetWorldClickable(game::LocationID::Fight_1_2));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->IsFinished);
    EXPECT_TRUE(second->IsPlayable());

    game::SaveHandler::Instance().WaitForWrites();
    const game::SaveData saved = game::SaveDataSerilizing::LoadKey(game::SaveDataSerilizing::name);
    EXPECT_TRUE(saved.isMale);
    EXPECT_EQ(saved.hairStyle, "02");
    EXPECT_EQ(saved.eyes, "00");
    EXPECT_NE(std::find(saved.finishedLevels.begin(), saved.finishedLevels.end(),
                        static_cast<int>(game::LocationID::Fight_1_1)),
              saved.finishedLevels.end());
}

}  // namespace
