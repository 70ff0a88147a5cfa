// The end chest in the fight scene: when it hands the run over, the skill points it shows on
// obsidian and boss levels, the story levels whose hero runs on past it, and a league level's own
// end.
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/EndChest.h"
#include "game/fight/FightController.h"
#include "game/pvp/PvPManager.h"
#include "game/views/ViewManagerWorld.h"
#include "game/monetisation/ReviewHelper.h"
#include "game/battle_ui/BattleSkillDisplayUI.h"
#include "game/battle_ui/DistanceBar.h"
#include "game/battle_ui/DmgNumberManager.h"
#include "game/battle_ui/HUD.h"
#include "game/common/RemoteConfigValues.h"
#include "tests/support/FightScenario.h"

namespace {

using game::LocationID;
using testsupport::FightOptions;

// Starts a fight on a chosen level and opens its chest straight away, so a test needs no run
// through the level. The moment of opening is kept, and times in the tests are measured from it in
// game time. ReachTheChest can be called repeatedly within a test; each call starts another fight
// and replaces both the chest and that moment.
class EndChestRun : public testsupport::FightScenarioTest {
public:
    // Starts the fight and has the hero reach its chest at once.
    void ReachTheChest(LocationID location, int hardMode = 0) {
        FightOptions options;
        options.location = location;
        options.hardMode = hardMode;
        // A failed assertion here leaves this helper but not the calling test, which is why
        // callers check the chest before they go on.
        ASSERT_TRUE(fight.Start(options));
        const auto chests = engine::FindObjectsOfType<game::EndChest>(true);
        ASSERT_EQ(chests.size(), 1u);
        chest = chests.front();
        // The trigger is called directly, as if the hero had just walked into the chest.
        chest->TriggerOnCharacterEnterBehaviour();
        openedAt = engine::Time::time();
    }
    // The floating skill points over the hero, when one of the numbers shows them.
    static std::optional<std::string> ShownSkillPoints() {
        game::DmgNumberManager* numbers = game::FightController::Numbers();
        if (numbers == nullptr) return std::nullopt;
        for (const auto& ref : numbers->dmgNumbers) {
            const game::DmgNumber* number = ref.Get();
            // Entries that are not playing are passed over, so text from a number that has
            // finished is not mistaken for one on screen.
            if (number == nullptr || !number->IsPlaying) continue;
            const engine::Sprite* sprite = number->Images[0]->sprite();
            // Damage numbers and skill points share the same list; the active icon with this
            // sprite name is what tells the points apart.
            if (number->Images[0]->gameObject().activeSelf() && sprite && sprite->name == "Icon_ObsidianFist")
                return number->statustext->text();
        }
        return std::nullopt;
    }
    double SinceOpening() const { return engine::Time::time() - openedAt; }

    game::EndChest* chest = nullptr;
    double openedAt = 0.0;
};

TEST_F(EndChestRun, HandsOverShowsPointsOrRunsOnByLevel) {
    struct Case {
        LocationID location;
        int hardMode;
        const char* points;  // null: none shown
        double handOverAt;   // < 0: the chest hands nothing over
        double runOnAt;      // < 0: the hero stays at the chest
    };
    // The first three levels end at the chest. The plain one hands over after 3.5 s, and those
    // that show points take until 5.0 s. On the other three the hero is released after 4.0 s and
    // the chest hands nothing over.
    const Case cases[] = {
        {LocationID::Fight_1_1, 0, nullptr, 3.5, -1.0},
        {LocationID::ObsidianLevel1, 0, "5 ", 5.0, -1.0},
        {LocationID::Fight_2_5, 0, "2 ", 5.0, -1.0},
        {LocationID::Fight_1_2, 0, "2 ", -1.0, 4.0},
        {LocationID::Fight_6_5, 0, "2 ", -1.0, 4.0},
        {LocationID::Fight25Hard1, 1, "2 ", -1.0, 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.location));
        ReachTheChest(c.location, c.hardMode);
        ASSERT_NE(chest, nullptr);
        game::FightController* controller = fight.Controller();
        // The hero is stopped and the level counted as beaten as soon as the chest is triggered,
        // before any frame has been stepped.
        EXPECT_TRUE(controller->IsStoppedAtLocation);
        EXPECT_TRUE(game::BattleCharacter::Hero()->didBeatLevel);

        // -1 stands for not seen yet. The loop stores the first frame in which an event shows and
        // leaves the value alone afterwards, so an event that never comes stays negative.
        double pointsAt = -1.0, handOverAt = -1.0, runOnAt = -1.0;
        std::string points;
        while (SinceOpening() < 5.5) {  // past the latest moment any level uses
            fight.StepFrames(1);
            if (pointsAt < 0.0) {
                if (auto shown = ShownSkillPoints()) {
                    pointsAt = SinceOpening();
                    points = *shown;
                }
            }
            if (handOverAt < 0.0 && controller->IsFightDoneViewRequested()) handOverAt = SinceOpening();
            if (runOnAt < 0.0 && !controller->IsStoppedAtLocation) runOnAt = SinceOpening();
        }
        // An event is noticed at the end of a frame, up to 1/60 s late; the extra half frame
        // absorbs rounding in the summed times.
        constexpr double kFrameSlack = 1.5 / 60.0;
        if (c.points != nullptr) {
            // The points appear 1.5 s after the opening, whether the level ends there or the hero
            // runs on. The text is compared with its trailing space, as the label holds it.
            EXPECT_NEAR(pointsAt, 1.5, kFrameSlack);
            EXPECT_EQ(points, c.points);
        } else {
            EXPECT_LT(pointsAt, 0.0) << "no points on a plain level";
        }
        if (c.handOverAt > 0.0) {
            EXPECT_NEAR(handOverAt, c.handOverAt, kFrameSlack);
        } else {
            EXPECT_LT(handOverAt, 0.0) << "a story level's closing stop ends the run, not the chest";
        }
        if (c.runOnAt > 0.0) {
            EXPECT_NEAR(runOnAt, c.runOnAt, kFrameSlack);
        } else {
            EXPECT_LT(runOnAt, 0.0);
        }
    }
}

TEST_F(EndChestRun, AHeroRunningOnPastTheChestLeavesTheFightInterfaceBehindAndAsksForAReview) {
    game::RemoteConfigValues::Instance().UseInAppReview = true;
    // The scene's review manager fetches the prompt ahead when asked.
    const auto asked = [] {
        // The manager is looked up anew at each call, because every ReachTheChest starts another
        // fight.
        const game::InAppReviewManager* review = game::InAppReviewManager::Instance();
        return review != nullptr && review->HasHandle();
    };

    ReachTheChest(LocationID::Fight_1_2);
    ASSERT_NE(chest, nullptr);
    game::FightController* controller = fight.Controller();
    game::HUD* hud = controller->Hud.Get();
    ASSERT_NE(hud, nullptr);
    // The potions, rage, distance bar, character panel and skill display are hidden by the trigger
    // itself; no frame is stepped in between.
    EXPECT_FALSE(hud->PotionParent->activeSelf());
    EXPECT_FALSE(hud->RageParent->activeSelf());
    EXPECT_FALSE(controller->distanceBarManager->distanceBarParent->activeSelf());
    EXPECT_FALSE(controller->CharacterUI->activeSelf());
    EXPECT_FALSE(game::BattleSkillDisplayUI::Instance()->gameObject().activeSelf());
    EXPECT_TRUE(asked());

    // The other story levels never ask, nor does this one with the switch off.
    for (auto [location, hardMode, useReview] :
         {std::tuple{LocationID::Fight_6_5, 0, true}, std::tuple{LocationID::Fight_1_2, 0, false}}) {
        // One condition is changed at a time: first another level with the switch on, then the
        // same level with the switch off. The review handle from the first fight must not linger,
        // or both checks would fail.
        game::RemoteConfigValues::Instance().UseInAppReview = useReview;
        ReachTheChest(location, hardMode);
        EXPECT_FALSE(asked()) << static_cast<int>(location);
    }
}

TEST_F(EndChestRun, APlainLevelKeepsItsInterfaceUntilTheFightDoneViewHidesTheDistanceBar) {
    ReachTheChest(LocationID::Fight_1_1);
    ASSERT_NE(chest, nullptr);
    game::FightController* controller = fight.Controller();
    EXPECT_TRUE(controller->Hud->PotionParent->activeSelf());
    EXPECT_TRUE(controller->distanceBarManager->distanceBarParent->activeSelf());
    // The hand-over comes at 3.5 s on this level, so a limit of 4 s leaves half a second to spare.
    ASSERT_TRUE(fight.RunUntil([&] { return controller->IsFightDoneViewRequested(); }, 4.0));
    EXPECT_TRUE(controller->distanceBarManager->distanceBarParent->activeSelf()) << "hidden behind the fade";
    // The bar goes away some time after the request and not together with it; 1.2 s is long enough
    // for that to have happened.
    fight.StepSeconds(1.2);
    EXPECT_FALSE(controller->distanceBarManager->distanceBarParent->activeSelf());
}

TEST_F(EndChestRun, ALeagueLevelEndsThroughTheRaceAndSendsItsResultOnce) {
    ReachTheChest(LocationID::PvPLevel1);
    ASSERT_NE(chest, nullptr);
    game::FightController* controller = fight.Controller();
    game::PvPManager* race = game::PvPManager::Instance();
    ASSERT_NE(race, nullptr);
    EXPECT_TRUE(controller->WaitingForPvPIntro) << "the race holds the hero until its intro ends";
    auto* views = game::ViewManagerWorld::Instance();
    // On a league level the race opens its own panel after the fight, so the test waits for that
    // view and not for a request for the fight-done view.
    ASSERT_TRUE(fight.RunUntil([&] { return views->IsActive(game::ViewType::PvPAfterFight); }, 8.0));
    EXPECT_TRUE(race->ResultSent());
    EXPECT_TRUE(race->IsRewarding());

    // The hero's death a moment later asks for the end and the result again: nothing new.
    views->CloseView(game::ViewType::PvPAfterFight);
    controller->SendPvPResult();
    controller->ShowUIWhenRunIsDone();
    // Three seconds give a repeated ending time to show itself before both views are checked.
    fight.StepSeconds(3.0);
    EXPECT_FALSE(views->IsActive(game::ViewType::PvPAfterFight)) << "the reward runs once";
    EXPECT_FALSE(controller->IsFightDoneViewRequested()) << "never the fight-done view before the panel's OK";
}

}  // namespace
