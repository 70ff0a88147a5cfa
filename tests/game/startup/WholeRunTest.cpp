// Whole runs played by the autoplay, in-process and headless, from the fight's start to the close
// of its fight-done view: the run's numbers reach the save, nothing is logged as an error, a run
// cut off halfway leaves the save as the fight's start wrote it, a headless run paints no sprite,
// and a frame drawn mid-fight shows the hero, the interface and the floating numbers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/CharacterViewer.h"
#include "game/battle/Enemy.h"
#include "game/fight/FightController.h"
#include "game/balancing/GameBalancer.h"
#include "game/battle_ui/DmgNumber.h"
#include "game/battle_ui/FightDoneView.h"
#include "game/battle_ui/DmgNumberManager.h"
#include "game/battle_ui/HUD.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/SaveDataSerilizing.h"
#include "game/hero/SaveHandler.h"
#include "game/startup/Autoplay.h"
#include "game/hero/SceneLoader.h"
#include "game/views/ViewManagerWorld.h"
#include "game/views/ViewType.h"
#include "tests/support/FightScenario.h"
#include "tests/support/PngRead.h"
#include "tests/support/TestSupport.h"

namespace {

using game::LocationID;
using testsupport::FightOptions;

// What the game does not have yet, logged on every run: the achievements' table.
constexpr const char* kNotBuiltYet[] = {"Could not load: contractsdata"};

class WholeRun : public testsupport::FightScenarioTest {
protected:
    void TearDown() override { game::Autoplay::Stop(); }

    // Starts the autoplay before the fight, so it sees the fight from its first frame.
    bool StartWithAutoplay(const FightOptions& options) {
        game::Autoplay::Settings settings;
        settings.quitWhenDone = false;
        settings.printSummary = false;
        game::Autoplay::Start(settings);
        return fight.Start(options);
    }

    // Game seconds until the autoplay's summary, at most half an hour of play.
    std::optional<game::RunSummary> PlayToTheEnd() {
        fight.RunUntil([] { return game::Autoplay::IsDone(); }, 1800.0);
        return game::Autoplay::Summary();
    }

    static game::SaveData Saved() {
        game::SaveHandler::Instance().WaitForWrites();
        return game::SaveDataSerilizing::LoadKey(game::SaveDataSerilizing::name);
    }

    // The errors logged, but for services not built yet.
    std::string Errors() {
        std::string errors;
        for (const engine::LogCapture::Line& line : fight.Log().Lines()) {
            if (line.level != engine::LogLevel::Error) continue;
            bool known = false;
            for (const char* missing : kNotBuiltYet) known = known || line.text.find(missing) != std::string::npos;
            if (!known) errors += line.text + "\n";
        }
        return errors;
    }
};

// Levels of every kind a fresh profile may be sent to: each run reaches its fight-done view, comes
// back to the world, and leaves its numbers in the save.
struct Level {
    LocationID location;
    int hardMode;
    // The starting hero wins it on his own strength (elsewhere the outcome is the level's).
    bool mustWin;
};

std::string LevelName(const ::testing::TestParamInfo<Level>& info) { return engine::EnumToString(info.param.location); }

class WholeRunOf : public WholeRun, public ::testing::WithParamInterface<Level> {};

TEST_P(WholeRunOf, ItEndsAtTheFightDoneViewWithItsRewardsInTheSave) {
    const Level level = GetParam();
    FightOptions options;
    options.location = level.location;
    options.hardMode = level.hardMode;
    const uint64_t paintedBefore = engine::SpritePixels::PaintCount();
    ASSERT_TRUE(StartWithAutoplay(options));
    const game::SaveData before = Saved();

    const std::optional<game::RunSummary> summary = PlayToTheEnd();
    EXPECT_EQ(engine::SpritePixels::PaintCount(), paintedBefore) << "the null renderer draws nothing, so nothing is painted";
    ASSERT_TRUE(summary.has_value()) << "the run reaches its fight-done view and it closes";
    EXPECT_FALSE(summary->stuck);
    if (level.mustWin) {
        EXPECT_TRUE(summary->victory);
    }
    EXPECT_EQ(summary->location, level.location);
    EXPECT_GT(summary->frames, 60);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), game::SceneLoader::kWorldScene)
        << "the world button leads to the world";

    const game::SaveData after = Saved();
    const game::Party& party = game::Party::Instance();
    EXPECT_EQ(after.gold, party.GetGold()) << "the save holds the profile as the run left it";
    EXPECT_EQ(after.gold - before.gold, summary->gold);
    EXPECT_EQ(after.rubies - before.rubies, summary->rubies);
    EXPECT_EQ(after.xp, party.GetHeroCharacter().XP);
    EXPECT_EQ(after.xp - before.xp, summary->experience);
    EXPECT_EQ(Errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Levels, WholeRunOf,
                         ::testing::Values(Level{LocationID::Fight_1_1, 0, true}, Level{LocationID::Fight_1_2, 0, false},
                                           Level{LocationID::TreasureLevel, 0, false},
                                           Level{LocationID::ObsidianLevel1, 0, false},
                                           Level{LocationID::Fight1Hard1, 1, false}),
                         LevelName);

TEST_F(WholeRun, AFreshHeroInALateAreaLosesAndTheRunStillEnds) {
    FightOptions options;
    options.location = LocationID::Fight_7_5;
    ASSERT_TRUE(StartWithAutoplay(options));
    const std::optional<game::RunSummary> summary = PlayToTheEnd();
    ASSERT_TRUE(summary.has_value());
    EXPECT_FALSE(summary->stuck);
    EXPECT_FALSE(summary->victory);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), game::SceneLoader::kWorldScene);
    EXPECT_EQ(Errors(), "");
}

// A hero one point short of his next level gains it on the fight-done view: the autoplay closes
// the level-up's details with their continue button, not with the first unlock tile on them.
TEST_F(WholeRun, AHeroLevelUpOnTheFightDoneViewIsClosedWithItsContinueButton) {
    FightOptions options;
    options.location = LocationID::Fight_2_1;
    options.profile = [](game::Party& party) {
        game::Character& hero = party.GetHeroCharacter();
        hero.AddXP(game::GameBalancer::GetNextLevelXPRequirement(hero.Level) - hero.XP - 1, false);
    };
    ASSERT_TRUE(StartWithAutoplay(options));
    bool detailsShown = false;
    fight.RunUntil(
        [&] {
            const auto* views = game::ViewManagerWorld::Instance();
            const auto* view = views != nullptr ? views->GetView<game::FightDoneView>(game::ViewType::FightDone) : nullptr;
            if (view != nullptr && view->LevelUpDetailsParent != nullptr && view->LevelUpDetailsParent->activeInHierarchy()) {
                detailsShown = true;
                EXPECT_EQ(view->pressedUnlocked, nullptr) << "no unlock tile pressed";
            }
            return game::Autoplay::IsDone();
        },
        1800.0);
    ASSERT_TRUE(game::Autoplay::Summary().has_value());
    EXPECT_TRUE(detailsShown) << "the hero's level-up showed its details";
    EXPECT_FALSE(game::Autoplay::Summary()->stuck);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), game::SceneLoader::kWorldScene);
}

TEST_F(WholeRun, ARunCutOffHalfwayLeavesTheSaveAsTheFightsStartWroteIt) {
    FightOptions options;
    options.location = LocationID::Fight_1_1;
    ASSERT_TRUE(StartWithAutoplay(options));
    const game::SaveData before = Saved();
    game::FightController* controller = fight.Controller();
    ASSERT_TRUE(fight.RunUntil(
        [&] {
            int dead = 0;
            for (const game::Enemy* enemy : testsupport::FightScenario::Enemies()) dead += enemy->IsAlive() ? 0 : 1;
            return dead >= 3;
        },
        300.0));
    ASSERT_FALSE(controller->IsRunDone());
    // Nothing of the run is written while it goes on: a game killed now restarts from `before`.
    EXPECT_TRUE(Saved() == before);
}

// Pixels in the box that differ clearly between two pictures of the same frame.
int Differing(const engine::Pixmap& a, const engine::Pixmap& b, engine::Rect box) {
    int count = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
            if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
            const engine::Color32 p = a.At(x, y), q = b.At(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) ++count;
        }
    }
    return count;
}

class WholeRunPicture : public WholeRun {
protected:
    void SetUp() override {
        auto renderer = engine::SdlRenderer::CreateOffscreen(1.0f);
        ASSERT_NE(renderer, nullptr);
        engine::Renderer::Install(std::move(renderer));
    }
    void TearDown() override {
        WholeRun::TearDown();
        engine::Renderer::Install(nullptr);
    }

    // The current frame drawn again and read back.
    engine::Pixmap Draw(const std::string& name) {
        engine::RenderSystem::RenderFrame();
        const std::filesystem::path path = dir.Path() / (name + ".png");
        EXPECT_TRUE(engine::Renderer::Current().SaveScreenshot(path));
        if (const char* keep = std::getenv("ASHROAD_KEEP_SCREENSHOTS")) {
            std::filesystem::copy_file(path, std::filesystem::path(keep) / ("whole-run-" + name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        std::optional<engine::Pixmap> png = testsupport::ReadPng(path);
        EXPECT_TRUE(png.has_value());
        return png ? *png : engine::Pixmap();
    }

    // What the object adds to the frame: the frame drawn with it, then without it.
    int PixelsOf(engine::GameObject& object, const engine::Pixmap& all, engine::Rect box, const char* name) {
        object.SetActive(false);
        const engine::Pixmap without = Draw(std::string("without-") + name);
        object.SetActive(true);
        return Differing(all, without, box);
    }

    testsupport::TempDir dir;
};

TEST_F(WholeRunPicture, AFrameMidFightShowsTheHeroHisEnemyInterfaceAndNumbers) {
    FightOptions options;
    options.location = LocationID::Fight_1_1;
    ASSERT_TRUE(StartWithAutoplay(options));
    game::FightController* controller = fight.Controller();
    game::DmgNumberManager* numbers = controller->dmgNumberManager.Get();
    ASSERT_NE(numbers, nullptr);
    game::DmgNumber* rising = nullptr;
    ASSERT_TRUE(fight.RunUntil(
        [&] {
            if (controller->GetFightingOpponent() == nullptr) return false;
            for (const auto& number : numbers->dmgNumbers) {
                if (number && number->IsPlaying && number->gameObject().activeInHierarchy()) rising = number.Get();
            }
            return rising != nullptr;
        },
        120.0))
        << "the hero meets an enemy and a hit shows its number";
    game::BattleCharacter* hero = controller->GetHeroBattleCharacter();
    game::Enemy* enemy = controller->GetFightingOpponent();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(hero != nullptr && enemy != nullptr && camera != nullptr);
    game::HUD* hud = game::HUD::Instance();
    ASSERT_NE(hud, nullptr);

    const engine::Pixmap all = Draw("all");
    auto figureBox = [&](const engine::Vec3& feet) {
        const engine::Vec2 bottom = camera->WorldToScreenPoint(feet);
        const engine::Vec2 top =
            camera->WorldToScreenPoint(feet + engine::Vec3{0.0f, game::CharacterViewer::kFigureHeight, 0.0f});
        return engine::Rect{bottom.x - 40.0f, top.y, 80.0f, bottom.y - top.y};
    };
    auto screenBox = [](engine::GameObject& object) { return engine::RectTransform::Require(object).ScreenRect(); };
    auto figure = [](game::Being& being) -> engine::GameObject& {
        return being.characterViewer != nullptr && being.characterViewer->picture != nullptr
                   ? being.characterViewer->picture->gameObject()
                   : being.gameObject();
    };

    EXPECT_GT(PixelsOf(figure(*hero), all, figureBox(hero->transform().position()), "hero"), 400);
    EXPECT_GT(PixelsOf(figure(*enemy), all, figureBox(enemy->transform().position()), "enemy"), 400);
    EXPECT_GT(PixelsOf(*hud->ResourceParent, all, screenBox(*hud->ResourceParent), "gold"), 50);
    EXPECT_GT(PixelsOf(*hud->RageParent, all, screenBox(*hud->RageParent), "rage"), 200);
    EXPECT_GT(PixelsOf(rising->gameObject(), all, screenBox(rising->gameObject()), "number"), 20);
}

}  // namespace
