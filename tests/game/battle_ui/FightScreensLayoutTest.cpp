// What a player sees on the fight's screens, drawn off-screen at 1280x720: the pause over the
// scene's fade-in, the fight-done view's keys, buttons, name plate and rage tutorial, and a killed
// enemy's bar leaving the road. Checked at pixels and rectangles taken from the widgets. Set
// ASHROAD_SCREENSHOT_DIR to keep the pictures.
#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/core/SceneManager.h"
#include "game/battle/Enemy.h"
#include "game/battle_ui/BeingUI.h"
#include "game/battle_ui/HUD.h"
#include "game/hero/SceneLoader.h"
#include "game/views/FadeInLevel.h"
#include "game/views/UiStyle.h"
#include "tests/game/battle_ui/FightDoneFixture.h"
#include "tests/support/PngRead.h"

namespace fightdonetest {
namespace {

using game::LocationID;

class FightScreens : public FightDonePictureTest {
protected:
    engine::Pixmap Picture(const std::string& name) {
        auto picture = testsupport::ReadPng(Shoot(name));
        EXPECT_TRUE(picture.has_value());
        return picture ? *picture : engine::Pixmap{};
    }

    static engine::Rect Box(const engine::GameObject& object) {
        return object.GetComponent<engine::RectTransform>()->ScreenRect();
    }
    static engine::Color32 Centre(const engine::Pixmap& picture, const engine::Rect& box, float dx = 0.0f) {
        return picture.At(static_cast<int>(box.x + box.width / 2.0f + dx), static_cast<int>(box.y + box.height / 2.0f));
    }
    static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
               inner.y + inner.height <= outer.y + outer.height;
    }
    // The key shown on a button's badge, empty without one.
    static std::string KeyOf(const engine::GameObject& button) {
        const engine::Transform* cap = button.transform().Find("KeyCap/Key");
        const auto* label = cap ? cap->gameObject().GetComponent<engine::Label>() : nullptr;
        return label ? label->text() : std::string();
    }

    // A run that ends at the fight-done view with every way out shown.
    void WinAndCount(LocationID location, int rage = 0) {
        StartFight(location);
        game::FightDoneRun run;
        run.battleGold = 30;
        run.rage = rage;
        run.didBeatLevel = true;
        EndRun(run);
        ASSERT_TRUE(FinishCount());
        fight.StepFrames(2);
    }

    std::vector<engine::GameObject*> RowButtons() const {
        game::FightDoneView* view = View();
        return {view->toMapButton, view->shopButton, view->inventoryButton, view->settingsButton};
    }

};

// Escape in the first seconds of a fight, while the scene still fades in from black: the pause
// screen is drawn over the fade and its resume button shows its key.
TEST_F(FightScreens, ThePauseDrawsOverTheFadeIn) {
    StartFight(LocationID::Fight_1_1);
    game::FadeInLevel* fade = engine::FindFirstObjectOfType<game::FadeInLevel>();
    ASSERT_NE(fade, nullptr);
    fight.PressKey(engine::Key::Escape);
    game::HUD* hud = game::HUD::Instance();
    ASSERT_TRUE(hud->IsPlayerPaused());
    ASSERT_TRUE(fade->gameObject().activeInHierarchy());
    ASSERT_GT(fade->background->color().a, 0.8f);  // still nearly black

    const engine::Pixmap picture = Picture("pause_during_fade_in");
    const engine::Transform* resume = hud->pauseScreen->transform().Find("Panel/ResumeButton");
    ASSERT_NE(resume, nullptr);
    // The resume button's green face, not the black of the fade.
    const engine::Color32 face = Centre(picture, Box(resume->gameObject()), -100.0f);
    EXPECT_GT(face.g, 110);
    EXPECT_GT(face.g, face.r + 40);
    EXPECT_EQ(KeyOf(resume->gameObject()), "Esc");

    fight.PressKey(engine::Key::Escape);
    EXPECT_FALSE(hud->IsPlayerPaused());
}

// Every button on the fight-done view has its own key on its badge, and the map's key leaves for
// the world; the row of ways out shows every label at the same size inside the rewards' width;
// the HUD's pause button does not peek out under the name plate, and Escape pauses nothing here.
TEST_F(FightScreens, TheFightDoneButtonsHaveTheirOwnKeysAndEvenLabels) {
    WinAndCount(LocationID::Fight_1_3);
    game::FightDoneView* view = View();
    ASSERT_TRUE(Shown(view->toWorldButton2));
    ASSERT_TRUE(Shown(view->toMapButton));

    for (engine::GameObject* button : RowButtons()) EXPECT_FALSE(KeyOf(*button).empty()) << button->name();
    EXPECT_FALSE(KeyOf(*view->toWorldButton2).empty());
    std::map<std::string, std::string> owner;
    for (engine::Button* button : view->gameObject().GetComponentsInChildren<engine::Button>()) {
        const std::string key = KeyOf(button->gameObject());
        if (!Shown(button) || key.empty()) continue;  // the unlock tiles are walked with the arrow keys
        const auto [at, added] = owner.emplace(key, button->gameObject().name());
        EXPECT_TRUE(added) << at->second << " and " << button->gameObject().name() << " both show " << key;
    }
    EXPECT_EQ(KeyOf(*view->toMapButton), "M");

    Shoot("fight_done_buttons");
    const engine::Rect card = Box(*view->GoldFromBattle->transform().parentObject());
    float right = -1.0f;
    for (engine::GameObject* button : RowButtons()) {
        SCOPED_TRACE(button->name());
        const engine::Label* label = game::UiStyle::ButtonLabel(*button->GetComponent<engine::Button>());
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(label->fontSizeUsed(), game::UiStyle::kButtonTextSize);
        const engine::Rect box = Box(*button);
        EXPECT_GE(box.x, right);  // left to right, no two overlapping
        EXPECT_GE(box.x, card.x - 1.0f);
        EXPECT_LE(box.x + box.width, card.x + card.width + 1.0f);
        right = box.x + box.width;
    }

    game::HUD* hud = game::HUD::Instance();
    EXPECT_FALSE(Shown(hud->pauseButton));
    fight.PressKey(engine::Key::Escape);
    EXPECT_FALSE(hud->IsPlayerPaused());

    fight.PressKey(engine::Key::M);
    fight.StepFrames(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), game::SceneLoader::kWorldScene);
}

// The level's name plate shows with a name, and a level without one (the treasure level) shows none.
TEST_F(FightScreens, TheNamePlateShowsOnlyWithAName) {
    const struct {
        LocationID location;
        bool plate;
    } cases[] = {{LocationID::Fight_1_3, true}, {LocationID::TreasureLevel, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.location));
        WinAndCount(c.location);
        EXPECT_EQ(Shown(View()->locationPlate), c.plate);
        EXPECT_EQ(View()->locationPlate->GetComponentInChildren<engine::Label>(true)->text().empty(), !c.plate);
        View()->PressToWorld();
        fight.StepFrames(2);
    }
}

// The first fight's rage tutorial: its whole text inside the rewards card, clear of the three rows
// all through its bob, and its arrow pointing up at the experience row.
TEST_F(FightScreens, TheRageTutorialStaysInsideTheRewardsAndOffTheRows) {
    WinAndCount(LocationID::Fight_1_1, 5);
    game::FightDoneView* view = View();
    game::InstructionArrow* arrow = view->TutorialArrow.Get();
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->gameObject().activeInHierarchy());
    const engine::Rect card = Box(*view->GoldFromBattle->transform().parentObject());
    const engine::Rect rows[] = {Box(*view->GoldFromBattle), Box(*view->RubiesFromBattle), Box(*view->XPFromBattle)};
    EXPECT_FALSE(arrow->InstructionText->isTextTruncated());
    for (int frame = 0; frame < 70; frame += 5) {
        SCOPED_TRACE(frame);
        const engine::Rect bubble = arrow->backgroundTransform->ScreenRect();
        EXPECT_TRUE(Inside(bubble, card));
        for (const engine::Rect& row : rows) EXPECT_FALSE(bubble.Overlaps(row));
        fight.StepFrames(5);
    }
    const engine::Rect pointer = Box(*arrow->Arrow);
    const engine::Rect experience = rows[2];
    EXPECT_EQ(arrow->Arrow->transform().localRotation(), 0.0f);  // up
    EXPECT_GE(pointer.y + pointer.height, experience.y + experience.height);
    EXPECT_LT(pointer.y, experience.y + experience.height);
    EXPECT_GE(pointer.x, experience.x);
    Shoot("fight_done_rage_tutorial");
}

// A killed enemy's bar goes with him: it does not stay on the road to slide under the hero's.
class RoadBars : public testsupport::FightScenarioTest {};

TEST_F(RoadBars, AKilledEnemysBarLeavesTheRoad) {
    ASSERT_TRUE(fight.Start({}));
    game::Enemy* first = nullptr;
    ASSERT_TRUE(fight.RunUntil(
        [&first] {
            for (game::Enemy* enemy : testsupport::FightScenario::Enemies())
                if (enemy->IsDeadOrDying()) first = enemy;
            return first != nullptr;
        },
        60.0));
    fight.StepSeconds(0.5);
    ASSERT_NE(first->beingUi.Get(), nullptr);
    EXPECT_FALSE(first->beingUi->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace fightdonetest
