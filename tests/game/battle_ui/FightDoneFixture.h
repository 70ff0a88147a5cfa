#pragma once
// A fight scene whose run ends with a fixed result: the hero's battle character is given the run's
// gold, rubies, rage and flags, and the view opens the way the fight opens it (the screen fades
// first); helpers run the count to its end, answering the level-up panels as a player would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/render/SdlRenderer.h"
#include "game/battle/BattleCharacter.h"
#include "game/fight/FightController.h"
#include "game/battle_ui/FightDoneServices.h"
#include "game/battle_ui/FightDoneView.h"
#include "game/battle_ui/FightDoneWidgets.h"
#include "game/battle_ui/UnlockAtLevelUI.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/SaveData.h"
#include "game/hero/SaveDataSerilizing.h"
#include "game/hero/SaveHandler.h"
#include "game/levels/Level.h"
#include "game/views/ViewManagerWorld.h"
#include "tests/support/FightScenario.h"
#include "tests/support/ScopedInstall.h"

namespace fightdonetest {

// Records the scenes the view would load; the funnel steps go to the start-up's own answer.
class RecordingFightDone final : public game::FightDoneServices {
public:
    explicit RecordingFightDone(game::FightDoneServices* real) : real_(real) {}
    void LoadFightScene(game::LocationID location) override { loaded.push_back(location); }
    bool TryTriggerStartFunnel(std::string_view step) override {
        return real_ != nullptr && real_->TryTriggerStartFunnel(step);
    }
    bool OpenStartupIAP(bool) override {
        ++offersOpened;
        return true;
    }
    std::vector<game::LocationID> loaded;
    int offersOpened = 0;

private:
    game::FightDoneServices* real_;
};

class FightDoneTest : public testsupport::FightScenarioTest {
protected:
    void SetUp() override {
        for (int id : {1001, 1003, 1008, 2000, 3000, 5000})
            engine::Templates::Register("Level_" + std::to_string(id),
                                        [](engine::GameObject& root) { root.AddComponent<game::Level>(); });
    }

    // A fight at the location; `profile` shapes the profile before it starts.
    void StartFight(game::LocationID location, std::function<void(game::Party&)> profile = nullptr,
                    int hardMode = 0) {
        testsupport::FightOptions options;
        options.location = location;
        options.profile = std::move(profile);
        options.hardMode = hardMode;
        ASSERT_TRUE(fight.Start(options));
        InstallHero();
    }

    void InstallHero() {
        installed.reset();
        recorder = std::make_unique<RecordingFightDone>(game::FightDoneServices::Current());
        installed = std::make_unique<testsupport::ScopedInstall<game::FightDoneServices>>(*recorder);
    }
    // The start-up purchase offers the view asked for.
    int OffersOpened() const { return recorder->offersOpened; }
    const std::vector<game::LocationID>& FightsLoaded() const { return recorder->loaded; }

    static game::BattleCharacter& Hero() { return *game::BattleCharacter::Hero(); }

    // The run ends with this result: the fight opens its fight-done view.
    void EndRun(const game::FightDoneRun& run) {
        ASSERT_NE(game::BattleCharacter::Hero(), nullptr);
        game::BattleCharacter& hero = Hero();
        hero.battleGold = run.battleGold;
        hero.battleRuby = run.battleRuby;
        hero.rage = run.rage;
        hero.cards = run.cards;
        hero.didBeatLevel = run.didBeatLevel;
        hero.didOpenObsidianChest = run.didOpenObsidianChest;
        hero.statueXPBonus = run.statueXPBonus;
        fight.Controller()->OpenFightDoneView();
        ASSERT_TRUE(fight.RunUntil([this] { return View() && View()->IsShowing; }, 5.0));
    }

    static game::FightDoneView* View() {
        auto* views = game::ViewManagerWorld::Instance();
        return views ? views->GetView<game::FightDoneView>(game::ViewType::FightDone) : nullptr;
    }

    static bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
    static bool Shown(const engine::Component* component) {
        return component && component->gameObject().activeInHierarchy();
    }
    static std::string TextOf(const engine::Label* label) { return label ? label->text() : std::string(); }

    bool Counting() const { return View()->runningLootRoutine || View()->runningAdRoutine; }

    // Steps until the count and any advert count have ended, closing each level's details with the
    // key a player would press, and the skill tree that closing them opens. False when it took
    // longer than `maxSeconds`.
    bool FinishCount(double maxSeconds = 120.0) {
        return fight.RunUntil(
            [this] {
                if (SkillTreeOpen()) {
                    fight.PressKey(engine::Key::Escape);
                } else if (Shown(View()->LevelUpDetailsParent)) {
                    fight.PressKey(engine::Key::Space);
                }
                return !Counting();
            },
            maxSeconds);
    }
    static bool SkillTreeOpen() {
        const auto* views = game::ViewManagerWorld::Instance();
        return views != nullptr && views->IsActive(game::ViewType::SkillTreeView);
    }

    // What the device holds once the saves on their way (the storage worker writes them) are done.
    static game::SaveData Saved(const char* key = game::SaveDataSerilizing::name) {
        game::SaveHandler::Instance().WaitForWrites();
        return game::SaveDataSerilizing::LoadKey(key);
    }

    std::unique_ptr<RecordingFightDone> recorder;
    std::unique_ptr<testsupport::ScopedInstall<game::FightDoneServices>> installed;
};

// A fight-done test that draws chosen frames off-screen at 1280x720; they are kept in
// ASHROAD_SCREENSHOT_DIR when it is set.
class FightDonePictureTest : public FightDoneTest {
protected:
    void SetUp() override {
        FightDoneTest::SetUp();
        if (const char* kept = std::getenv("ASHROAD_SCREENSHOT_DIR")) folder_ = kept;
        else folder_ = dir_.Path();
    }
    void TearDown() override { engine::Renderer::Install(nullptr); }

    // Draws one frame off-screen and writes it; the frames between are not drawn.
    std::filesystem::path Shoot(const std::string& name) {
        auto renderer = engine::SdlRenderer::CreateOffscreen(1.0f);
        EXPECT_NE(renderer, nullptr);
        engine::SdlRenderer* drawing = renderer.get();
        engine::Renderer::Install(std::move(renderer));
        fight.StepFrames(1);
        const auto path = folder_ / (name + ".png");
        EXPECT_TRUE(drawing && drawing->SaveScreenshot(path));
        engine::Renderer::Install(nullptr);
        return path;
    }

    testsupport::TempDir dir_;
    std::filesystem::path folder_;
};

}  // namespace fightdonetest
