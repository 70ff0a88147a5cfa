// The map's places: which locations can be played in either mode and what floats over them, the
// name plates, the decorations that vanish, the registry of ids, and the daily treasure sign.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/common/LocalizationManager.h"
#include "game/common/StartupFlags.h"
#include "game/balancing/GameBalancer.h"
#include "game/startup/Autoplay.h"
#include "game/world/BossTalkView.h"
#include "game/world/WorldData.h"
#include "game/world/TreasureLevel.h"
#include "game/world/WorldHUD.h"
#include "tests/game/world/WorldFixture.h"

namespace {

using game::FloatingIconType;
using game::LocationID;

// Starts the world map with a chosen profile and inspects its locations by number through
// Location(), which gives null for a place that is not registered. The numbers are the values of
// LocationID: Fight_1_1 is 1001, and its hard copy is 4001. The helpers read what a location
// draws, so the tests compare visible results rather than the rules behind them.
class WorldLocations : public worldtest::WorldTest {
protected:
    // A missing sprite gives an empty name, so a comparison fails instead of crashing. The
    // floating icon itself must exist.
    static std::string IconSprite(const game::FightLocation& l) {
        const engine::Sprite* sprite = l.floatingIcon->floatingIcon->sprite();
        return sprite ? sprite->name : "";
    }
    static std::string PictureSprite(const game::FightLocation& l) {
        const engine::Sprite* sprite = l.spriteRenderer->sprite();
        return sprite ? sprite->name : "";
    }
    // Includes inactive children, because a won location keeps its plate but hides it.
    static game::LevelNameWorld* Plate(const game::FightLocation& l) {
        return l.gameObject().GetComponentInChildren<game::LevelNameWorld>(true);
    }
};

TEST_F(WorldLocations, UnlockingByAnyOrAllLockingLocationsInEitherMode) {
    ASSERT_TRUE(StartWorld());
    game::Character& hero = game::Party::Instance().GetHeroCharacter();
    // A building of the test's own, so the unlock rule can be tried with any locks without
    // depending on how the map is set up.
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<game::BaseBuilding>();
    probe->lockingLocations = {LocationID::Fight_1_2, LocationID::Fight_1_3};
    struct Case {
        bool requireOne;
        std::vector<int> won;
        int hardMode;
        bool unlocked;
    };
    // Hard copies lie 3000 above the normal ids, so 4003 stands for 1003. In hard mode a normal
    // win does not count: {1003} unlocks nothing, {1003, 4003} is enough when one lock suffices,
    // and the both-locks rule needs 4002 and 4003.
    const Case cases[] = {
        {true, {1003}, 0, true},           {false, {1003}, 0, false},       {false, {1002, 1003}, 0, true},
        {true, {}, 0, false},              {true, {1003}, 1, false},        {true, {1003, 4003}, 1, true},
        {false, {1002, 1003}, 1, false},   {false, {4002, 4003}, 1, true},
    };
    for (const Case& c : cases) {
        // Loops over a copy, since removing a mission changes the hero's own list while it would
        // be walked.
        for (LocationID id : std::vector<LocationID>(hero.GetFinishedMissions())) hero.RemoveFinishedMission(id);
        for (int id : c.won) hero.AddFisihedMission(static_cast<LocationID>(id));
        game::Party::Instance().LoadCurrentHardMode(c.hardMode);
        probe->RequireOneLocationLocationToUnlock = c.requireOne;
        EXPECT_EQ(probe->IsUnlocked(), c.unlocked) << "one " << c.requireOne << " hard " << c.hardMode;
    }
    // With no locks there is nothing left to win, so the building is open; the last row leaves
    // hard mode on and both locks required, and it holds even then.
    probe->lockingLocations.clear();
    EXPECT_TRUE(probe->IsUnlocked());
}

// Goes through the states a location can have, on one profile with only the first fight won:
// finished, playable, boss and locked.
TEST_F(WorldLocations, TheIconsPicturesAndPlatesFollowTheTable) {
    ASSERT_TRUE(StartWorld([](game::Party& p) { Win(p, {1001}); }));
    // Won: grey, faded, no icon, no press, no plate.
    game::FightLocation* won = Location(1001);
    EXPECT_EQ(PictureSprite(*won), "WorldLocation/Camp_Grey");
    EXPECT_FLOAT_EQ(won->spriteRenderer->color().a, 0.55f);
    EXPECT_FALSE(won->floatingIcon->gameObject().activeSelf());
    EXPECT_FALSE(won->button->IsInteractable());
    EXPECT_FALSE(Plate(*won)->gameObject().activeSelf());

    // Playable without an override: the sword (an override of None draws it too).
    game::FightLocation* ruins = Location(1003);
    EXPECT_EQ(ruins->overrideFloatingType, FloatingIconType::None);
    EXPECT_EQ(PictureSprite(*ruins), "WorldLocation/Ruin_Red");
    EXPECT_EQ(IconSprite(*ruins), "Floating Sword");
    EXPECT_FLOAT_EQ(ruins->floatingIcon->size, 0.5f);
    EXPECT_FLOAT_EQ(ruins->floatingIcon->nudge.x, -0.11f);
    EXPECT_FLOAT_EQ(ruins->floatingIcon->nudge.y, -0.07f);
    EXPECT_TRUE(ruins->button->IsInteractable());
    // 1003 before 1002 is won: the plate says it is hard, in red.
    game::LevelNameWorld* plate = Plate(*ruins);
    ASSERT_TRUE(plate->gameObject().activeSelf());
    // The expected plate is composed from the location's own name and the translated word, so it
    // does not depend on the wording.
    EXPECT_EQ(plate->label->text(), game::GameBalancer::GetLocationName(LocationID::Fight_1_3) + " " +
                                        game::LocalizationManager::Instance().GetTranslation("WorldHud.Hard"));
    EXPECT_EQ(plate->label->color(), game::LevelNameWorld::kRed);
    // The background has to follow the text it carries and leave some margin, or a long name would
    // stick out.
    EXPECT_GT(plate->backgroundTransform->sizeDelta().x, plate->label->PreferredWidth());

    // A boss: its portrait in the frame, smaller and higher.
    game::FightLocation* thorn = Location(1002);
    EXPECT_EQ(IconSprite(*thorn), "Portrait_WorldBoss_Thorn");
    EXPECT_TRUE(thorn->floatingIcon->frame->activeSelf());
    EXPECT_FLOAT_EQ(thorn->floatingIcon->size, 0.34f);
    EXPECT_FLOAT_EQ(thorn->floatingIcon->nudge.x, 0.07f);
    EXPECT_FLOAT_EQ(thorn->floatingIcon->nudge.y, 0.25f);
    EXPECT_EQ(Plate(*thorn)->label->color(), engine::Color::White());

    // An area's places wake when the area first shows. Locked: grey, no icon, no press; a locked
    // obsidian level is not on the map at all.
    EXPECT_EQ(Location(1004), nullptr);
    // The frame after the move lets the area's objects wake and register, which the lookup below
    // needs.
    game::WorldMovement::Instance()->MoveToWorldLocation(game::WorldID::World2, game::WorldID::World1, false);
    scene.StepFrames(1);
    game::FightLocation* locked = Location(1004);
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(PictureSprite(*locked), "WorldLocation/Field_Grey");
    EXPECT_FALSE(locked->button->IsInteractable());
    EXPECT_FALSE(locked->floatingIcon->gameObject().activeSelf());
    game::WorldMovement::Instance()->MoveToWorldLocation(game::WorldID::World3, game::WorldID::World2, false);
    scene.StepFrames(1);
    // Here the location is registered but switched off, unlike 1004 above, which was not
    // registered before its area showed.
    ASSERT_NE(Location(5000), nullptr);
    EXPECT_FALSE(Location(5000)->gameObject().activeSelf());
}

TEST_F(WorldLocations, InHardModeOnlyTheHardCopiesCountAndTheSwordIsRed) {
    // The second argument starts the world in hard mode. The profile mixes a hard win, 4001, with
    // a normal one, 1002, so the two kinds can be told apart.
    ASSERT_TRUE(StartWorld([](game::Party& p) { Win(p, {1001, 1002, 4001}); }, 1));
    // Registered under the hard copy's id.
    EXPECT_EQ(Location(1001), nullptr);
    game::FightLocation* camp = Location(4001);
    ASSERT_NE(camp, nullptr);
    EXPECT_TRUE(camp->IsFinished);
    game::FightLocation* thorn = Location(4002);
    EXPECT_FALSE(thorn->IsFinished) << "won in normal mode only";
    EXPECT_TRUE(thorn->IsPlayable());
    game::FightLocation* ruins = Location(4003);
    EXPECT_EQ(IconSprite(*ruins), "Floating Sword_red");
    EXPECT_EQ(Plate(*ruins)->label->color(), game::LevelNameWorld::kRed);
}

// The won location comes first: its tap must open neither view and start no fight, which is only
// visible while no other view is open.
TEST_F(WorldLocations, ABossLocationOpensItsTalkAWonOneIgnoresPresses) {
    ASSERT_TRUE(StartWorld([](game::Party& p) { Win(p, {1001}); }));
    // Closes what the world opens at its start, so the taps below reach the map.
    CloseStartQueue();
    Tap(*Location(1001));
    EXPECT_FALSE(Showing(game::ViewType::BossTalk));
    EXPECT_FALSE(Showing(game::ViewType::StartFightView));
    EXPECT_FALSE(PreFight()->FightStarted());
    Tap(*Location(1002));
    ASSERT_TRUE(Showing(game::ViewType::BossTalk));
    auto* talk = Views()->GetView<game::BossTalkView>(game::ViewType::BossTalk);
    EXPECT_EQ(talk->currentBoss, game::EnemyPrefab::WorldBoss_Thorn);
    EXPECT_EQ(talk->currentLevel, LocationID::Fight_1_2);
    // Under the view the map takes no presses.
    Tap(*Location(1003));
    // Fight 1003 is playable on this profile, so it is the open talk view that keeps the press
    // from starting it.
    EXPECT_FALSE(PreFight()->FightStarted());
}

// A player's click on the first fight: the fight plays (the autoplay picks the cards a player
// would), its fight-done view leads back to the map, and the map shows the fight as won and the
// boss behind it open.
TEST_F(WorldLocations, AClickOnTheFirstFightPlaysItAndComesBackToTheMapWithItWon) {
    ASSERT_TRUE(StartWorld());
    ASSERT_TRUE(Location(1001)->IsPlayable());
    Tap(*Location(1001));
    ASSERT_TRUE(scene.RunUntil([] { return engine::SceneManager::ActiveSceneName() == game::SceneLoader::kFightScene; }, 3.0));
    game::Autoplay::Settings settings;
    // Autoplay would otherwise end the process when it finishes, and the test run with it.
    settings.quitWhenDone = false;
    settings.printSummary = false;
    game::Autoplay::Start(settings);
    // The limit is in the scene's own seconds. The result is stored rather than asserted here so
    // that autoplay is stopped on failure too.
    const bool done = scene.RunUntil([] { return game::Autoplay::IsDone(); }, 900.0);
    // Copied before the stop, and the stop comes before the first ASSERT, which would leave the
    // function and keep autoplay running.
    const std::vector<game::RunSummary> runs = game::Autoplay::Summaries();
    game::Autoplay::Stop();
    ASSERT_TRUE(done);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs.front().location, LocationID::Fight_1_1);
    EXPECT_TRUE(runs.front().victory);

    // The location can be found again once the map has been rebuilt; until then the lookup gives
    // null.
    ASSERT_TRUE(scene.RunUntil([] { return Location(1001) != nullptr; }, 5.0));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), game::SceneLoader::kWorldScene);
    EXPECT_TRUE(Location(1001)->IsFinished);
    EXPECT_FALSE(Location(1001)->IsPlayable());
    EXPECT_TRUE(Location(1002)->IsPlayable());
    // The round trip counts as a single try, so neither starting the fight nor returning from it
    // may add another.
    EXPECT_EQ(game::Party::Instance().GetNumberOfTriesLevel(LocationID::Fight_1_1), 1);
}

TEST_F(WorldLocations, ADecorationVanishesOnceItsFightIsWon) {
    ASSERT_TRUE(StartWorld([](game::Party& p) { Win(p, {1001}); }));
    std::vector<std::string> shown;
    for (auto* removable : engine::FindObjectsOfType<game::WorldRemovable>(true)) {
        // Areas that are not shown have their parent switched off while the decorations in them
        // may still be on themselves, so both are tested. Otherwise decorations of other areas
        // would enter the list.
        if (removable->gameObject().activeSelf() && removable->transform().parentObject()->activeSelf())
            shown.push_back(engine::EnumToString(removable->LocationThatWillRemove));
    }
    // The decoration tied to fight 1001 is gone and the one tied to 1002 remains. Comparing the
    // whole list also catches one that is left over.
    EXPECT_EQ(shown, std::vector<std::string>{"Fight_1_2"});
}

TEST_F(WorldLocations, ALocationOnTheMapTwiceKeepsTheFirst) {
    ASSERT_TRUE(StartWorld());
    game::FightLocation* first = Location(1001);
    auto* second = engine::GameObject::Create("Copy")->AddComponent<game::FightLocation>();
    second->locationId = LocationID::Fight_1_1;
    // Registers the copy by hand under an id that is already taken; the lookup must keep its first
    // answer and the log must mention the clash.
    game::LocationManager::Instance()->RegisterWorldClickable(LocationID::Fight_1_1, *second);
    EXPECT_EQ(Location(1001), first);
    EXPECT_TRUE(scene.Log().Contains("Location 1001 is on the map twice; the first one stays"));
}

// Reads the sign from the HUD of the current world, so it needs a started world; the sign object
// exists even while it is hidden.
class TreasureSign : public worldtest::WorldTest {
protected:
    static game::TreasureLevel* Sign() { return game::WorldHUD::Instance()->TreasureButton.Get(); }
    static bool SignShown() { return Sign()->gameObject().activeSelf(); }
};

TEST_F(TreasureSign, ShowsAfterThreeTriesOrAWinOncePerDayAndNeverOffline) {
    struct Case {
        const char* name;
        std::function<void(game::Party&)> profile;
        bool offline;
        bool shown;
    };
    // Returns a profile callback that makes n tries at the boss fight. The number is captured by
    // value because the callback runs long after this call has ended.
    const auto tries = [](int n) {
        return [n](game::Party& p) {
            for (int i = 0; i < n; ++i) p.AddNumberOfTry(LocationID::Fight_1_2);
        };
    };
    // Two tries are too few and three are enough, while a win replaces the tries. A run today
    // hides the sign and a run yesterday does not, so the limit is tied to the day.
    const Case cases[] = {
        {"two tries", tries(2), false, false},
        {"three tries", tries(3), false, true},
        {"won", [](game::Party& p) { Win(p, {1002}); }, false, true},
        {"won, offline", [](game::Party& p) { Win(p, {1002}); }, true, false},
        {"won, run today",
         [](game::Party& p) {
             Win(p, {1002});
             p.GetHeroCharacter().DayOfLastTryTreasureGuards = engine::DateTime::Now();
         },
         false, false},
        {"won, run yesterday",
         [](game::Party& p) {
             Win(p, {1002});
             // One day back from now is the previous calendar day at any hour, so this row does
             // not depend on when the test runs.
             p.GetHeroCharacter().DayOfLastTryTreasureGuards = engine::DateTime::Now().AddDays(-1);
         },
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::FightScenario fresh;
        // Set before the world starts, because the sign's state is read right after it. The last
        // row leaves the flag false again.
        game::StartupFlags::OfflineMode = c.offline;
        ASSERT_TRUE(StartWorld(c.profile));
        EXPECT_EQ(SignShown(), c.shown);
    }
}

TEST_F(TreasureSign, StandsOnTheSameSpotAllDayAndBobsOnceAfterEveryJump) {
    ASSERT_TRUE(StartWorld([](game::Party& p) { Win(p, {1002}); }));
    CloseStartQueue();
    ASSERT_TRUE(SignShown());
    // The depth is fixed at -2 whatever the spot says, so the comparison with the table below uses
    // only x and y, with a small tolerance.
    const engine::Vec3 at = Sign()->transform().localPosition();
    EXPECT_FLOAT_EQ(at.z, -2.0f);
    const auto spots = game::WorldData::Get().WorldSpotsOf(game::WorldData::Get().treasureSpots, game::WorldID::World1);
    EXPECT_TRUE(std::any_of(spots.begin(), spots.end(),
                            [at](engine::Vec3 s) { return std::abs(s.x - at.x) < 1e-4f && std::abs(s.y - at.y) < 1e-4f; }));
    // Counted before the jumps. Two further jumps to the same area must leave the number
    // unchanged, so the old bob is replaced rather than joined by another.
    const int bobs = engine::Tween::ActiveCount();
    game::WorldMovement::Instance()->MoveCameraToLocation(game::WorldID::World1, true);
    game::WorldMovement::Instance()->MoveCameraToLocation(game::WorldID::World1, true);
    EXPECT_EQ(Sign()->transform().localPosition(), at) << "the day's spot";
    EXPECT_EQ(engine::Tween::ActiveCount(), bobs) << "one bob, not one per jump";

    // Its press leads to the treasure level, through the road of every fight.
    Tap(*Sign()->gameObject().GetComponentInChildren<engine::Button>());
    // The press stores its target in the same static field that the PvP button uses, so the fight
    // view needs no special case.
    EXPECT_EQ(game::StartFightView::locationID, LocationID::TreasureLevel);
}

TEST_F(TreasureSign, AnAreaWithoutSpotsIsLoggedAndPutsTheSignAtTheOrigin) {
    ASSERT_TRUE(StartWorld());
    game::WorldToUIPlacement placement;
    // The placement has no spots yet, so the seed has nothing to choose from and the result is the
    // plain origin, without the usual depth of -2.
    EXPECT_EQ(placement.GetPlacementForWorld(game::WorldID::World3, 5), (engine::Vec3{0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(scene.Log().Contains("Missing placement config for World3"));
    // A single entry with three spots serves the first area. Seed 17 has to pick the same one both
    // times, and although the spots have depth 0 the result is moved to -2.
    placement.Worldplacement = {{{1, 2, 0}, {3, 4, 0}, {5, 6, 0}}};
    const engine::Vec3 a = placement.GetPlacementForWorld(game::WorldID::World1, 17);
    EXPECT_EQ(placement.GetPlacementForWorld(game::WorldID::World1, 17), a) << "the same seed, the same spot";
    EXPECT_FLOAT_EQ(a.z, -2.0f);
}

}  // namespace
