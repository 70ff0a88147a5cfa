// The map's movement: travel by arrow with its fade timeline, the registry of HUD objects and its
// hiding rule, the region label, the backdrop's fitting, and what happens with an area the map
// does not have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Image.h"
#include "game/common/LocalizationManager.h"
#include "game/hero/SaveData.h"
#include "game/world/BossTalkView.h"
#include "game/world/WorldHUD.h"
#include "game/world/WorldMapParts.h"
#include "tests/game/world/WorldFixture.h"

namespace {

using game::WorldID;

// Each map test starts the world with StartWorld, drives it by tap, key or direct call, and reads
// the outcome from the live singletons: WorldMovement for the areas and the fade, WorldHUD for the
// region label, SceneHandOver for the current world. The helpers look objects up on every call, so
// a check made after a travel sees the state of that moment. The two arrow tests also call
// CloseStartQueue before they touch an arrow. Timing matters throughout: the scene moves on only
// when a test steps or runs it.
class WorldMap : public worldtest::WorldTest {
protected:
    // Passing true makes the search reach inactive arrows too, which the tests need because a
    // hidden arrow is still looked up and asked for its active flag. Null means that no arrow
    // joins the two areas in that direction.
    static game::WorldArrow* Arrow(WorldID from, WorldID to) {
        for (game::WorldArrow* arrow : engine::FindObjectsOfType<game::WorldArrow>(true)) {
            if (arrow->BelongsInWorldId == from && arrow->MoveToWorldId == to) return arrow;
        }
        return nullptr;
    }
    // Only for ids that have an area on the map: AreaShown uses the result without a null check,
    // so WorldID::None must not be passed.
    static game::Area* AreaOf(WorldID id) {
        return game::WorldMovement::Instance()->areaActivatior->Find(id);
    }
    static bool AreaShown(WorldID id) { return AreaOf(id)->gameObject().activeSelf(); }
    static std::string Region() { return game::WorldHUD::Instance()->regionLabel->text(); }
    static std::string T(std::string_view key) { return game::LocalizationManager::Instance().GetTranslation(key); }
    // A fade whose object is switched off counts as 0, whatever alpha its background colour still
    // holds.
    static float FadeAlpha() {
        auto* fade = game::WorldMovement::Instance()->worldFade.Get();
        return fade->gameObject().activeSelf() ? fade->background->color().a : 0.0f;
    }
};

TEST_F(WorldMap, TravelByArrowHidesAtOnceSwapsAndJumpsAtTheDarkPointAndFadesBack) {
    ASSERT_TRUE(StartWorld([](game::Party& p) { Win(p, {1001, 1002}); }));
    CloseStartQueue();
    game::WorldMovement* movement = game::WorldMovement::Instance();
    engine::GameObject* sign = engine::GameObject::Create("Sign");
    movement->RegisterHudObject(*sign);
    game::WorldArrow* forward = Arrow(WorldID::World1, WorldID::World2);
    ASSERT_NE(forward, nullptr);
    ASSERT_TRUE(forward->gameObject().activeInHierarchy()) << "1002 is won: the way on is open";
    EXPECT_EQ(Region(), T("World.Area1.Name"));

    // Taken before the tap, so every checkpoint below counts from the press itself and the
    // overshoot of one RunUntil does not add to the next.
    const double pressed = engine::Time::unscaledTime();
    Tap(*forward);
    const auto since = [pressed] { return engine::Time::unscaledTime() - pressed; };
    EXPECT_FALSE(forward->gameObject().activeSelf());
    EXPECT_FALSE(sign->activeSelf()) << "every HUD object hides as the travel starts";
    // 0.55 s and 0.65 s bracket the swap: the first area must still be shown at the earlier point
    // and be gone at the later one.
    scene.RunUntil([&] { return since() >= 0.55; }, 1.0);
    EXPECT_TRUE(AreaShown(WorldID::World1));
    EXPECT_EQ(game::SceneHandOver::CurrentWorld, WorldID::World1);

    scene.RunUntil([&] { return since() >= 0.65; }, 1.0);
    EXPECT_FALSE(AreaShown(WorldID::World1));
    EXPECT_TRUE(AreaShown(WorldID::World2));
    EXPECT_EQ(game::SceneHandOver::CurrentWorld, WorldID::World2);
    // The camera takes x and y from the new area, while its z is held at -10 and not copied from
    // the area.
    const engine::Vec3 camera = engine::Camera::main()->transform().position();
    const engine::Vec3 area = AreaOf(WorldID::World2)->transform().position();
    EXPECT_FLOAT_EQ(camera.x, area.x);
    EXPECT_FLOAT_EQ(camera.y, area.y);
    EXPECT_FLOAT_EQ(camera.z, -10.0f);
    EXPECT_TRUE(sign->activeSelf()) << "back while the screen is still dark";
    EXPECT_GT(FadeAlpha(), 0.95f);
    EXPECT_EQ(Region(), T("World.Area2.Name"));
    // Only missions 1001 and 1002 were won, so the return arrow needs no win in the second area.
    EXPECT_TRUE(Arrow(WorldID::World2, WorldID::World1)->gameObject().activeInHierarchy()) << "the way back is free";

    // A point inside the fade back: the alpha has left its peak but not reached zero. The wide
    // range, 0.2 to 0.8, leaves room for the frame on which the wait ends.
    scene.RunUntil([&] { return since() >= 1.25; }, 1.0);
    EXPECT_GT(FadeAlpha(), 0.2f);
    EXPECT_LT(FadeAlpha(), 0.8f);
    scene.RunUntil([&] { return since() >= 1.8; }, 1.0);
    EXPECT_FALSE(movement->worldFade->gameObject().activeSelf());
}

TEST_F(WorldMap, AnArrowBehindAnUnwonBossStaysHiddenAndTheKeysPressTheArrowsThatShow) {
    ASSERT_TRUE(StartWorld([](game::Party& p) { Win(p, {1001}); }));
    CloseStartQueue();
    EXPECT_FALSE(Arrow(WorldID::World1, WorldID::World2)->gameObject().activeSelf());
    scene.PressKey(engine::Key::Right);
    // One second is well past the swap that a real travel makes by 0.65 s, so an unchanged world
    // means the key started nothing.
    scene.StepSeconds(1.0);
    EXPECT_EQ(game::SceneHandOver::CurrentWorld, WorldID::World1) << "no arrow, no travel";

    game::Party::Instance().GetHeroCharacter().AddFisihedMission(game::LocationID::Fight_1_2);
    // The win was added directly to the hero, so the map's showing step is called by hand to let
    // the arrow appear before the key is pressed again.
    game::WorldMovement::Instance()->ShowGOWhenDoneMoving();
    scene.PressKey(engine::Key::Right);
    scene.StepSeconds(1.0);
    EXPECT_EQ(game::SceneHandOver::CurrentWorld, WorldID::World2);
    // With the second before it this makes 2.0 s since the press, past the 1.8 s by which the fade
    // is off, so the next key meets a finished travel.
    scene.StepSeconds(1.0);
    scene.PressKey(engine::Key::Left);
    scene.StepSeconds(1.0);
    EXPECT_EQ(game::SceneHandOver::CurrentWorld, WorldID::World1);
}

TEST_F(WorldMap, HidingSkipsDestroyedMembersAndKeepsThoseThatIgnoreTheView) {
    ASSERT_TRUE(StartWorld());
    game::WorldMovement* movement = game::WorldMovement::Instance();
    engine::GameObject* stays = engine::GameObject::Create("Stays");
    engine::GameObject* hides = engine::GameObject::Create("Hides");
    engine::GameObject* gone = engine::GameObject::Create("Gone");
    movement->RegisterHudObject(*gone);
    // The second argument lists the views that this object ignores: it stays visible while the
    // boss talk is open.
    movement->RegisterHudObject(*stays, {game::ViewType::BossTalk});
    // The third argument ties this object to the second area. The map stands on the first, so
    // closing the view must not bring it back.
    movement->RegisterHudObject(*hides, {}, {WorldID::World2});
    engine::GameObject::Destroy(gone);
    scene.StepFrames(1);
    // Counted after the destroy has had its frame, so the drop seen below comes from the hiding
    // pass and not from the destruction itself.
    const size_t before = movement->hideWhileMoving.size();

    Views()->OpenView(game::ViewType::BossTalk);
    EXPECT_TRUE(stays->activeSelf());
    EXPECT_FALSE(hides->activeSelf());
    EXPECT_LT(movement->hideWhileMoving.size(), before) << "the destroyed member is dropped";
    Views()->CloseView(game::ViewType::BossTalk);
    EXPECT_TRUE(stays->activeSelf());
    EXPECT_FALSE(hides->activeSelf()) << "it belongs to another area";
    // ViewType::None stands for travel here. The exemption for BossTalk does not match it, so even
    // that object hides.
    movement->HideGOWhileMoving(game::ViewType::None);
    EXPECT_FALSE(stays->activeSelf()) << "travel hides everything";
}

TEST_F(WorldMap, AnAreaTheMapDoesNotHaveIsLoggedAndNothingMoves) {
    ASSERT_TRUE(StartWorld());
    // The first argument is the destination, as the log text shows. The checks follow with no
    // frame stepped, so the refusal has to happen within the call.
    game::WorldMovement::Instance()->MoveToWorldLocation(WorldID::None, WorldID::World1, true);
    EXPECT_TRUE(scene.Log().Contains("Travel to None, which has no area on the map"));
    EXPECT_FALSE(game::WorldMovement::Instance()->worldFade->gameObject().activeSelf());
    EXPECT_TRUE(AreaShown(WorldID::World1));
    EXPECT_EQ(game::SceneHandOver::CurrentWorld, WorldID::World1);
}

TEST_F(WorldMap, ASavedAreaOutsideTheEightLoadsAsTheFirst) {
    game::SaveData record;
    // None is written out as it is and corrected on reading, so the round trip through JSON
    // exercises the repair in FromJson.
    record.currentWorld = WorldID::None;
    const game::SaveData loaded = game::SaveData::FromJson(record.ToJson());
    EXPECT_EQ(loaded.currentWorld, WorldID::World1);
    EXPECT_TRUE(scene.Log().Contains("currentWorld: no area of the map; the map opens on the first area"));
}

TEST_F(WorldMap, TheBackdropIsFittedToTheScreensAspect) {
    struct Case {
        float aspect, scale;
    };
    // All three cases pass 0.5 as the second argument. The narrow 1.5 gives back exactly that
    // lower bound, 16:9 gives 0.52 and 2.2 gives 0.57288, so wider screens scale the backdrop up.
    for (const Case c : {Case{16.0f / 9.0f, 0.52f}, Case{2.2f, 0.57288f}, Case{1.5f, 0.5f}}) {
        EXPECT_NEAR(game::WorldBackgroundFitter::ScaleFor(c.aspect, 0.5f), c.scale, 1e-4f) << c.aspect;
    }
    ASSERT_TRUE(StartWorld());
    // The pure function is covered above; this part checks that the fitter in the scene carries
    // its own minimum, 0.52, and has written a scale to its transform.
    const auto* fitter = engine::FindFirstObjectOfType<game::WorldBackgroundFitter>();
    ASSERT_NE(fitter, nullptr);
    EXPECT_FLOAT_EQ(fitter->minAllowedWitdh, 0.52f);
    EXPECT_NEAR(fitter->transform().localScale().x, 0.52f, 1e-4f);
}

TEST_F(WorldMap, TheMistShowsOnlyInHardMode) {
    ASSERT_TRUE(StartWorld({}, 1));
    // Inactive controllers are included, so the count proves that there is exactly one and the
    // active flag is then a separate check.
    auto mist = engine::FindObjectsOfType<game::HardModeMistController>(true);
    ASSERT_EQ(mist.size(), 1u);
    EXPECT_TRUE(mist.front()->gameObject().activeSelf());
}

TEST_F(WorldMap, TheMapIsTheKeyboardsScreenUntilAViewOpens) {
    ASSERT_TRUE(StartWorld());
    const auto items = engine::FocusRing::Items();
    ASSERT_FALSE(items.empty());
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](engine::Selectable* s) {
        return s->gameObject().GetComponent<game::FightLocation>() != nullptr;
    })) << "the locations take the ring";
    game::FightLocation* first = Location(1001);
    // Tab walks the ring to it, as a player with the keyboard alone would.
    const engine::Selectable* target = first->button.Get();
    // At most items.size() + 1 presses, for example 6 for 5 items, so a ring that never reaches
    // the location ends in the failed assertion below instead of an endless loop.
    for (size_t i = 0; i <= items.size() && engine::FocusRing::Focused() != target; ++i) scene.PressKey(engine::Key::Tab);
    ASSERT_EQ(engine::FocusRing::Focused(), target);
    scene.PressKey(engine::Key::Return);
    // No potion yet: the fight starts at once, through the fade.
    ASSERT_NE(PreFight(), nullptr);
    EXPECT_TRUE(PreFight()->FightStarted());
    EXPECT_FALSE(Showing(game::ViewType::StartFightView));
    // FightStarted is already true here, but the scene changes only after the fade, hence the wait
    // before the active scene is read.
    scene.StepSeconds(1.0);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), game::SceneLoader::kFightScene);
}

}  // namespace
