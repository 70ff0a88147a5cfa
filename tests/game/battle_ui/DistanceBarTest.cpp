// The distance bar: its width and place by the road's length, the markers, the dimming during a
// level-up, the new-record announcement and the best marker moved at death; a road whose end chest
// lies at or before the start shows a full bar.
#include "tests/game/battle_ui/BattleUiFixture.h"

#include "game/fight/FightInitialization.h"
#include "game/battle_ui/DistanceBar.h"
#include "engine/core/SceneManager.h"
#include "game/levels/Camp.h"
#include "game/levels/LevelController.h"
#include "game/battle/Battlefield.h"
#include "game/hero/DataBetweenScenes.h"
#include "game/hero/SceneLoader.h"
#include "tests/support/FightScenario.h"

#include <cmath>

namespace battleuitest {
namespace {

using game::DistanceBar;
using game::DistanceBarRoad;

// Lays the distance bar out from small hand-made roads and compares what lands on it with the
// arithmetic of the strip. Init takes the whole road and may be called again with another,
// replacing the earlier layout. Places on the strip are measured from its middle, so the start is
// at minus half the width and the end chest at plus half. After that the arrow follows the hero
// frame by frame, and the best marker, the dimming and the announcement build on those places. A
// last test, on its own fixture, loads a real fight scene to check that the bar is ready before
// anything starts.
class DistanceBarTest : public BattleUiTest {
protected:
    void SetUp() override {
        BattleUiTest::SetUp();
        BuildFight();
    }
    DistanceBar& Bar() const { return *ui.distanceBar; }
    // With the hero at 0 the end chest's x is also the road's length. The remaining fields keep
    // their defaults, so a test sets only what it is about.
    static DistanceBarRoad Road(float length) {
        DistanceBarRoad road;
        road.heroX = 0.0f;
        road.endChestX = length;
        return road;
    }
    float ArrowX() const { return Bar().Arrow->anchoredPosition().x; }
};

TEST_F(DistanceBarTest, TheStripsWidthAndPlaceFollowTheRoadsLength) {
    struct Case {
        float length;
        int width;
        float stripX;
    };
    // The strip is 3 wide per unit of road, cut to a whole number and capped: 376.7 gives 1130,
    // and 500 would give 1500 but stops at 1200. Its place is half the width in whole numbers,
    // with 70 more once the width passes 1130: 1130 / 2 = 565, but 1131 / 2 + 70 = 635.
    const Case cases[] = {{300.0f, 900, 450.0f},
                          {500.0f, 1200, 670.0f},
                          {377.0f, 1131, 635.0f},
                          {376.7f, 1130, 565.0f},
                          {100.0f, 300, 150.0f}};
    for (const Case& c : cases) {
        Bar().Init(Road(c.length));
        EXPECT_EQ(Bar().StripWidth(), c.width) << c.length;
        EXPECT_FLOAT_EQ(Bar().distanceBar->sizeDelta().x, static_cast<float>(c.width));
        EXPECT_FLOAT_EQ(Bar().distanceBar->sizeDelta().y, 12.0f);
        EXPECT_FLOAT_EQ(Bar().distanceBar->anchoredPosition().x, c.stripX);
        EXPECT_FLOAT_EQ(Bar().endChestInBar->anchoredPosition().x, c.stripX + 6.0f);
        // Unlike the strip's place, this half keeps its fraction: a width of 1131 starts the arrow
        // at -565.5.
        EXPECT_FLOAT_EQ(Bar().arrowStartPosition, -c.width / 2.0f);
        EXPECT_FLOAT_EQ(ArrowX(), -c.width / 2.0f);
        // The road is stretched over the strip whatever its width. At length 500 the capped strip
        // has 2.4 per unit, yet the far end still lands at half the width and the middle at 0.
        EXPECT_FLOAT_EQ(Bar().GetPositionOnBar(c.length), c.width / 2.0f);
        EXPECT_FLOAT_EQ(Bar().GetPositionOnBar(c.length / 2.0f), 0.0f);
    }
}

TEST_F(DistanceBarTest, AnEndChestAtOrBeforeTheStartShowsTheBarFull) {
    // A length of 0 would divide by zero and -20 would give a negative width. Both get the widest
    // strip with the arrow at its far end, and asking for a place must still return a number.
    for (float length : {0.0f, -20.0f}) {
        Bar().Init(Road(length));
        EXPECT_EQ(Bar().StripWidth(), DistanceBar::kMaxWidthAllowed);
        EXPECT_FLOAT_EQ(ArrowX(), DistanceBar::kMaxWidthAllowed / 2.0f);
        EXPECT_FALSE(std::isnan(Bar().GetPositionOnBar(5.0f)));
    }
}

TEST_F(DistanceBarTest, MarkersForCampsAndBossesWithCampsBelowOnTheClosingLevel) {
    DistanceBarRoad road = Road(300.0f);
    road.camps = {100.0f, 200.0f};
    // The flag chooses the marker: true makes a world boss, false a plain boss.
    road.bosses = {{250.0f, true}, {150.0f, false}};
    Bar().Init(road);
    std::vector<engine::GameObject*> markers = Bar().campParent->transform().children();
    ASSERT_EQ(markers.size(), 4u);
    // Markers are made camps first, then bosses, each in the order of its list and not by
    // distance: the boss at 250 comes before the one at 150. The indexes here rely on that.
    EXPECT_FLOAT_EQ(markers[0]->transform().localPosition().x, Bar().GetPositionOnBar(100.0f));
    EXPECT_FLOAT_EQ(markers[0]->transform().localPosition().y, DistanceBar::kMarkerHeight);
    EXPECT_EQ(markers[2]->name(), "DistanceBarWorldBoss");
    EXPECT_EQ(markers[3]->name(), "DistanceBarBoss");
    EXPECT_EQ(Bar().fadeOutObjects.size(), 4u + 3u + 2u);

    road.campsAtBottom = true;
    // The road still lists both bosses; this flag alone keeps them off the bar.
    road.showBosses = false;
    Bar().Init(road);
    // The first layout's markers need a frame to go away; counting the children before it could
    // include them.
    Step();
    markers = Bar().campParent->transform().children();
    ASSERT_EQ(markers.size(), 2u);
    auto* camp = markers[0]->GetComponent<game::DistanceBarCamp>();
    EXPECT_FLOAT_EQ(camp->transform().localPosition().y, -25.3f);
    EXPECT_FLOAT_EQ(camp->arrow->transform().localPosition().y, 17.9f);
    // Below the strip the marker's arrow is turned upside down by a negative height scale.
    EXPECT_FLOAT_EQ(camp->arrow->transform().localScale().y, -1.0f);
}

TEST_F(DistanceBarTest, TheMarkersDimWhileAnOfferIsOpen) {
    DistanceBarRoad road = Road(300.0f);
    road.camps = {100.0f};
    Bar().Init(road);
    Bar().PartialFadeout();
    // The images are those collected by Init, markers included, which is why the road has a camp.
    // They keep a third of their opacity, while the end chest is switched off altogether.
    for (engine::Image* image : Bar().fadeOutObjects) EXPECT_NEAR(image->color().a, 1.0f / 3.0f, 1e-6f);
    EXPECT_FALSE(Bar().endChestInBar->gameObject().activeSelf());
    Bar().RemoveFade();
    for (engine::Image* image : Bar().fadeOutObjects) EXPECT_EQ(image->color(), engine::Color::White());
    EXPECT_TRUE(Bar().endChestInBar->gameObject().activeSelf());
}

TEST_F(DistanceBarTest, PassingTheBestByMoreThanATenthAnnouncesANewRecordOnce) {
    DistanceBarRoad road = Road(300.0f);
    road.personalBest = 150.0f;
    Bar().Init(road);
    ASSERT_TRUE(Bar().canSetRecord);
    const float best = Bar().ArrowPersonalBest->anchoredPosition().x;
    // 0.05 bar units beyond: not yet.
    heroBeing->transform().SetPosition({150.0f + 0.05f / 3.0f, 0.0f, 0.0f});
    Step();
    EXPECT_NEAR(ArrowX(), best + 0.05f, 1e-3f);
    EXPECT_EQ(Bar().PersonalBestText->text(), "");
    // One more unit of road is 3 on the strip, well past the limit.
    heroBeing->transform().SetPosition({151.0f, 0.0f, 0.0f});
    Step();
    EXPECT_EQ(Bar().PersonalBestText->text(), T("General.NewRecord"));
    EXPECT_FALSE(Bar().personalBestArrow->activeSelf());
    // Cleared by the announcement, which keeps it from coming again further along the road.
    EXPECT_FALSE(Bar().canSetRecord);
    // The text has begun to fade by 3.5 s and is gone by 5.1 s.
    StepSeconds(3.5);
    EXPECT_LT(Bar().PersonalBestText->color().a, 1.0f);
    StepSeconds(1.6);
    EXPECT_FLOAT_EQ(Bar().PersonalBestText->color().a, 0.0f);
}

TEST_F(DistanceBarTest, NoBestOrAnotherLevelTypeShowsNoBestMarker) {
    DistanceBarRoad road = Road(300.0f);
    Bar().Init(road);
    EXPECT_FALSE(Bar().ArrowPersonalBest->gameObject().activeSelf());
    road.personalBest = 100.0f;
    // The best is now known, so the level type alone has to rule out a record.
    road.isMission = false;
    Bar().Init(road);
    EXPECT_FALSE(Bar().canSetRecord);
}

TEST_F(DistanceBarTest, DyingBeyondTheBestMovesItsMarkerThere) {
    DistanceBarRoad road = Road(300.0f);
    road.personalBest = 150.0f;
    Bar().Init(road);
    game::FightInitialization::doTest = true;  // the arrow is placed by hand below
    // Only 0.05 past the best, too little for the announcement while walking, yet at death it is
    // enough to move the marker.
    Bar().Arrow->SetAnchoredPosition({Bar().ArrowPersonalBest->anchoredPosition().x + 0.05f, 0.0f});
    Bar().TryMoveBestRecordToCurrentArrow();
    // The flag is static, so it has to be put back before other tests run.
    game::FightInitialization::doTest = false;
    EXPECT_FLOAT_EQ(Bar().ArrowPersonalBest->anchoredPosition().x, Bar().Arrow->anchoredPosition().x);
    EXPECT_FALSE(Bar().Arrow->gameObject().activeSelf());
    // The best marker takes over the arrow's place and stays visible, and no record text is shown.
    EXPECT_TRUE(Bar().personalBestArrow->activeSelf());
    EXPECT_EQ(Bar().PersonalBestText->text(), "");
}

// The real fight scene of a level with one camp: the bar is laid out while the scene's objects
// are made (before any of them starts), from the registry of its camps and bosses.
class DistanceBarInTheFight : public testsupport::FightScenarioTest {};

TEST_F(DistanceBarInTheFight, TheFightLaysTheBarOutWithItsCampsBeforeAnythingStarts) {
    game::Party& party = game::Party::Instance();
    party.Init();
    // The party and its hero are prepared before the scene is loaded, and the same level number
    // goes to both the hand-over data and the loader.
    party.GetHeroCharacter().SetupNewCharacter();
    game::DataBetweenScenes::SetData(1005);
    game::SceneLoader::LoadFightScene(static_cast<game::LocationID>(1005));
    fight.StepFrames(1);  // built at the end of this frame; nothing has started yet
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), game::SceneLoader::kFightScene);
    game::LevelController* registry = game::LevelController::Instance();
    ASSERT_NE(registry, nullptr);
    ASSERT_EQ(registry->camps.size(), 1u);
    DistanceBar* bar = game::Battlefield::Instance()->distanceBarManager.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_GT(bar->StripWidth(), 0) << "laid out from the road";
    std::vector<engine::GameObject*> camps;
    for (engine::GameObject* marker : bar->campParent->transform().children()) {
        // Boss markers share this parent, so camps are picked out by name.
        if (marker->name() == "DistanceBarCamp") camps.push_back(marker);
    }
    ASSERT_EQ(camps.size(), 1u);
    // The camp's place in the world is what the bar converts, so the marker must match the
    // registry's camp exactly.
    const float campX = registry->camps.front()->transform().position().x;
    EXPECT_FLOAT_EQ(camps.front()->transform().localPosition().x, bar->GetPositionOnBar(campX));
    EXPECT_LT(bar->GetPositionOnBar(campX), bar->StripWidth() / 2.0f) << "before the end chest";
    EXPECT_FLOAT_EQ(bar->Arrow->anchoredPosition().x, -bar->StripWidth() / 2.0f) << "the hero at its start";
    bar->Hide();
    // Hiding works at once, without a frame, and switches off the bar's parent object.
    EXPECT_FALSE(bar->distanceBarParent->activeSelf());
}

}  // namespace
}  // namespace battleuitest
