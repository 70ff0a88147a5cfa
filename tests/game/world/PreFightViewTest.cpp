// The pre-fight view: moving ready potions between the brewery's buttons and the hero's slots,
// the buttons it builds, the tutorial, offline, the picker, and the start of the fight (once).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Format.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/LocalizationManager.h"
#include "game/common/StartupFlags.h"
#include "game/hero/SaveHandler.h"
#include "game/balancing/LevelUnlock.h"
#include "game/views/InstructionArrow.h"
#include "tests/game/world/WorldFixture.h"

namespace {

using game::BreweryManager;
using game::LevelUnlockID;
using game::LocationID;
using game::PotionType;

// Drives the pre-fight view through a running scene and reads the outcome from the view, the
// party, the brewery and the hand-over to the fight. A test first passes a profile callback, which
// unlocks potion slots and fills the brewery, then starts the scene, opens the view and taps its
// buttons. The brewery and the party are singletons that the view and the tests share, so a potion
// picked in the view can be followed into the hero's slot and its brewery slot checked for a new
// brew. The profile has to be in place before the view opens, because the view builds its buttons
// from it.
class PreFightView : public worldtest::WorldTest {
protected:
    // A hero with `potionSlots` potion slots and `brewery` unlocked brewery slots, each holding a
    // ready potion of `type`; the potion tutorial already seen.
    static std::function<void(game::Party&)> Brewer(int potionSlots, int brewery, PotionType type = PotionType::MediumHealing,
                                                    bool tutorialSeen = true) {
        // Captures by value: the callback runs later, inside the scene's start, when the
        // parameters of this function are gone.
        return [=](game::Party& party) {
            const LevelUnlockID unlocks[] = {LevelUnlockID::Potion1, LevelUnlockID::Potion2, LevelUnlockID::Potion3,
                                             LevelUnlockID::Potion4, LevelUnlockID::Potion5};
            // The table has five unlocks, so `potionSlots` must lie between 0 and 5; a larger
            // count would read past its end.
            for (int i = 0; i < potionSlots; ++i) party.UnlockTreeSkill(unlocks[i]);
            BreweryManager& b = BreweryManager::Instance();
            // The brewery is a singleton that may already have its slots from an earlier start, so
            // it is set up just when it has none. The slots must exist before the loop below
            // starts a brew in them.
            if (b.GetSlots().empty()) b.Init();
            b.numberOfUnlockedSlots = brewery;
            for (int i = 0; i < brewery; ++i) {
                b.GetBrewingSlot(i)->StartBrewing(type);
                b.GetBrewingSlot(i)->InstaFinishBrew();
            }
            // Without this choice the first opening runs the potion tutorial, which finishes brews
            // by itself and would blur what the other tests measure.
            if (tutorialSeen) party.AddInGameChoices(game::InGameChoices::SeenTutorialStartFightPotion);
        };
    }
    // Opens the view the way the map does and steps one frame. Returns null when the view is not
    // showing, as when a fight starts without it, so callers assert on the result before using it.
    game::StartFightView* Open(LocationID id = LocationID::Fight_1_1) {
        game::LocationManager::Instance()->OpenStartFightView(id);
        scene.StepFrames(1);
        return Showing(game::ViewType::StartFightView) ? PreFight() : nullptr;
    }
    static game::PotionButtonStartFightView* Brewery(game::StartFightView& v, size_t i) {
        return v.potionsFromBrewery.at(i).Get();
    }
    static game::SlotButtonStartView* Hero(game::StartFightView& v, size_t i) { return v.slotButtons.at(i).Get(); }
    // Needs both conditions: a button can be hidden or merely disabled, and either one keeps the
    // player from pressing it.
    static bool Pressable(const game::PotionButtonStartFightView& b) {
        return b.pickUpButton->gameObject().activeSelf() && b.pickUpButton->IsInteractable();
    }
    static std::string T(std::string_view key) { return game::LocalizationManager::Instance().GetTranslation(key); }
    // Counts the active direct children, so hidden ones do not add to the total. The buy button
    // counts here although it is not in `potionsFromBrewery`.
    static int GridChildren(game::StartFightView& v) {
        int n = 0;
        for (engine::GameObject* child : v.Grid->transform().children()) n += child->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(PreFightView, TwoSlotsThreePotionsThenAPotionPutBack) {
    ASSERT_TRUE(StartWorld(Brewer(2, 3)));
    game::StartFightView* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->potionsFromBrewery.size(), 3u);
    EXPECT_EQ(view->ActiveSlotButtons().size(), 2u);
    EXPECT_TRUE(Hero(*view, 0)->usesDefaultPotion);

    // Picked potions fill the hero's slots in order: brewery slot 0 goes to hero slot 0 and 1 to
    // 1. With two hero slots the third potion then has nowhere to go, so its button must stop
    // being pressable.
    Tap(*Brewery(*view, 0)->pickUpButton);
    Tap(*Brewery(*view, 1)->pickUpButton);
    EXPECT_EQ(Hero(*view, 0)->brewerySlot, 0);
    EXPECT_EQ(Hero(*view, 1)->brewerySlot, 1);
    EXPECT_TRUE(Brewery(*view, 0)->pickedPotionFromButton);
    EXPECT_FLOAT_EQ(Brewery(*view, 0)->potionImage->color().a, 0.5f);
    EXPECT_FALSE(Pressable(*Brewery(*view, 2))) << "both hero slots are full";

    Tap(*Hero(*view, 1)->RemoveButton);
    EXPECT_TRUE(Hero(*view, 1)->usesDefaultPotion);
    // The potion put back came from brewery slot 1, so that button has to undo all the signs of a
    // pick: the flag, the hidden pick-up button and the half-transparent picture.
    game::PotionButtonStartFightView* back = Brewery(*view, 1);
    EXPECT_FALSE(back->pickedPotionFromButton);
    EXPECT_TRUE(back->pickUpButton->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(back->potionImage->color().a, 1.0f);
    EXPECT_EQ(back->hpLabel->text(), engine::Format(T("Fight.HP"), 10));
    EXPECT_TRUE(Pressable(*Brewery(*view, 2))) << "a slot is free again";
}

TEST_F(PreFightView, APickedUpPotionNeverReplacesABrewedSmallOne) {
    // Small potions make this the telling case: a slot is free because `usesDefaultPotion` is set,
    // not because its potion is small. A choice made by type would put the second potion over the
    // first in slot 0.
    ASSERT_TRUE(StartWorld(Brewer(2, 2, PotionType::SmallHealing)));
    game::StartFightView* view = Open();
    ASSERT_NE(view, nullptr);
    Tap(*Brewery(*view, 0)->pickUpButton);
    EXPECT_FALSE(Hero(*view, 0)->usesDefaultPotion);
    EXPECT_EQ(Hero(*view, 0)->potionInSlot->PotionType, PotionType::SmallHealing);
    Tap(*Brewery(*view, 1)->pickUpButton);
    EXPECT_EQ(Hero(*view, 0)->brewerySlot, 0) << "the brewed small potion stays";
    EXPECT_EQ(Hero(*view, 1)->brewerySlot, 1);
    EXPECT_EQ(Hero(*view, 1)->potionInSlot, Brewery(*view, 1)->potion);
}

TEST_F(PreFightView, StartingHandsThePickedPotionToTheHeroAndRebrewsItsSlotOnceForADoubleTap) {
    ASSERT_TRUE(StartWorld(Brewer(1, 2)));
    game::StartFightView* view = Open();
    ASSERT_NE(view, nullptr);
    // Picks brewery slot 1 for hero slot 0, so that the two indices differ and a mix-up between
    // them would show.
    Tap(*Brewery(*view, 1)->pickUpButton);
    const auto picked = Brewery(*view, 1)->potion;
    // Pending writes are finished before the count is read, so that an earlier save cannot slip
    // into the difference checked at the end.
    game::SaveHandler::Instance().WaitForWrites();
    const int savesBefore = game::SaveHandler::SaveCount;

    Tap(*view->startButton);
    const game::BrewerySlot& slot = *BreweryManager::Instance().GetBrewingSlot(1);
    const engine::DateTime rebrewed = slot.potionFinishedAt;
    EXPECT_FALSE(slot.IsFinished()) << "the slot brews the same potion again";
    // A medium potion takes 6 minutes; the tolerance of 0.05 minutes allows 3 seconds for the time
    // since the press.
    EXPECT_NEAR(slot.GetTimeUntilFinished().TotalMinutes(), 6.0, 0.05);
    EXPECT_EQ(game::Party::Instance().GetHeroCharacter().GetUnlockedPotionSlots().front()->potion, picked);

    // The fade takes half a second; another press (the start button, or the map's road) does nothing.
    scene.StepSeconds(0.2);
    // At 0.2 seconds the fade is still running and the view still exists, so both ways to start
    // can be tried again. A second start would show in the number of tries, in the saves or in the
    // slot's finish time.
    view->StartFight();
    game::LocationManager::Instance()->OpenStartFightView(LocationID::Fight_1_1);
    EXPECT_EQ(slot.potionFinishedAt, rebrewed);
    EXPECT_TRUE(scene.RunUntil([] { return engine::SceneManager::ActiveSceneName() == game::SceneLoader::kFightScene; }, 3.0));
    game::SaveHandler::Instance().WaitForWrites();
    EXPECT_EQ(game::Party::Instance().GetNumberOfTriesLevel(LocationID::Fight_1_1), 1);
    EXPECT_EQ(game::SaveHandler::SaveCount - savesBefore, 1) << "one fight start, one save";
    EXPECT_EQ(game::SceneHandOver::Level, 1001);
}

TEST_F(PreFightView, WithoutAPotionUnlockedTheFightStartsAtOnceAndAWonLocationNever) {
    ASSERT_TRUE(StartWorld());
    Tap(*Location(1001));
    EXPECT_FALSE(Showing(game::ViewType::StartFightView));
    EXPECT_TRUE(PreFight()->FightStarted());
    EXPECT_TRUE(scene.RunUntil([] { return engine::SceneManager::ActiveSceneName() == game::SceneLoader::kFightScene; }, 3.0));
    EXPECT_EQ(game::Party::Instance().GetNumberOfTriesLevel(LocationID::Fight_1_1), 1);

    testsupport::FightScenario fresh;
    ASSERT_TRUE(StartWorld([](game::Party& p) { Win(p, {1001}); }));
    // Calls the start directly, past the map and the opening of the view, so the refusal of a
    // beaten location has to come from `StartFight` itself.
    game::StartFightView::SetLocationID(LocationID::Fight_1_1);
    PreFight()->StartFight();
    EXPECT_FALSE(PreFight()->FightStarted());
}

TEST_F(PreFightView, TheBuySlotButtonAndTheAdvertsPlaceFollowTheUnlockedSlots) {
    struct Case {
        int unlocked;
        bool buyButton;
        engine::Vec3 advert;
    };
    // The cases sit on both sides of each limit. At 12 slots the buy button goes, while 11 still
    // has it. The advert moves between 8 and 9 slots: 8 potions and the buy button make 9 grid
    // entries and leave it near, 9 potions make 10 and push it far.
    for (const Case c : {Case{12, false, game::StartFightView::kAdButtonFar},
                         Case{11, true, game::StartFightView::kAdButtonFar},
                         Case{9, true, game::StartFightView::kAdButtonFar},
                         Case{8, true, game::StartFightView::kAdButtonNear}}) {
        SCOPED_TRACE(c.unlocked);
        testsupport::FightScenario fresh;
        ASSERT_TRUE(StartWorld(Brewer(1, c.unlocked)));
        game::StartFightView* view = Open();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(static_cast<int>(view->potionsFromBrewery.size()), c.unlocked);
        EXPECT_EQ(GridChildren(*view), c.unlocked + (c.buyButton ? 1 : 0));
        if (c.unlocked == 11) {
            // The buy button comes last in the grid, after the potions, and uses the same
            // component with `isPurchaseButton` set.
            const auto* buy = view->Grid->transform().children().back()->GetComponent<game::PotionButtonStartFightView>();
            ASSERT_TRUE(buy->isPurchaseButton);
            EXPECT_EQ(buy->buySlotCostLabel->text(), "300");
            EXPECT_EQ(buy->purchaseSlotText->text(), T("StartFight.BuySlot"));
        }
        // Placed as the view opens; its bob starts from there.
        view->ResetView();
        EXPECT_EQ(view->AdButton->transform().localPosition(), c.advert);
    }
}

TEST_F(PreFightView, TheFirstOpeningFinishesTwoSlotsAndPointsAtThemOnceButNeverOffline) {
    ASSERT_TRUE(StartWorld(Brewer(1, 2, PotionType::MediumHealing, false)));
    // The profile left both slots finished. They are started again so that a finished slot after
    // the opening proves the tutorial's free finish.
    BreweryManager::Instance().GetBrewingSlot(0)->StartBrewing(PotionType::MediumHealing);
    BreweryManager::Instance().GetBrewingSlot(1)->StartBrewing(PotionType::MediumHealing);
    game::StartFightView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(BreweryManager::Instance().GetBrewingSlot(0)->IsFinished());
    EXPECT_TRUE(BreweryManager::Instance().GetBrewingSlot(1)->IsFinished());
    EXPECT_TRUE(view->TutorialArrow->gameObject().activeSelf());
    EXPECT_TRUE(game::Party::Instance().HasChoice(game::InGameChoices::SeenTutorialStartFightPotion));
    Tap(*Brewery(*view, 0)->pickUpButton);
    EXPECT_FALSE(view->TutorialArrow->gameObject().activeSelf()) << "a pick-up hides the arrow";

    testsupport::FightScenario fresh;
    // Set before the world starts, so that the start and the opening both run offline.
    game::StartupFlags::OfflineMode = true;
    ASSERT_TRUE(StartWorld(Brewer(1, 2, PotionType::MediumHealing, false)));
    BreweryManager::Instance().GetBrewingSlot(0)->StartBrewing(PotionType::MediumHealing);
    view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->potionsFromBrewery.empty());
    EXPECT_EQ(GridChildren(*view), 0);
    EXPECT_TRUE(view->OfflineLabel->gameObject().activeSelf());
    EXPECT_EQ(view->OfflineLabel->text(), T("General.NoInternet"));
    EXPECT_FALSE(BreweryManager::Instance().GetBrewingSlot(0)->IsFinished()) << "no free finish offline";
    // The choice stays unrecorded, so an offline opening does not use up the tutorial.
    EXPECT_FALSE(game::Party::Instance().HasChoice(game::InGameChoices::SeenTutorialStartFightPotion));
    EXPECT_FALSE(view->availableBrewing->gameObject().activeSelf());
}

TEST_F(PreFightView, ThePickerOpensOnceBetterBrewingIsReachedWithTheBrewableSizesOnly) {
    ASSERT_TRUE(StartWorld(Brewer(1, 2)));
    BreweryManager::Instance().GetBrewingSlot(0)->StartBrewing(PotionType::MediumHealing);
    game::StartFightView* view = Open();
    ASSERT_NE(view, nullptr);
    Tap(*Brewery(*view, 0)->button);
    EXPECT_FALSE(view->pickPotionPopup->activeSelf()) << "only medium potions brew before the unlock";

    game::Party::Instance().GetHeroCharacter().AddXP(1000000, false);
    // Guards the setup: if the experience added above no longer reached the large potion, the test
    // would stop here and not at a puzzling picker check.
    ASSERT_TRUE(game::GameBalancer::IsBrewingPotionTypeUnlocked(PotionType::LargeHealing));
    Tap(*Brewery(*view, 0)->button);
    ASSERT_TRUE(view->pickPotionPopup->activeSelf());
    // Compares with the balancer and not with a fixed list, so the check holds when the unlock
    // levels change.
    for (const auto& ref : view->pickPotionToBrewButton) {
        EXPECT_EQ(ref->gameObject().activeSelf(), game::GameBalancer::IsBrewingPotionTypeUnlocked(ref->potionType));
    }
    // Picking a larger size restarts the slot and rebuilds the view.
    game::PickPotionToBrewButton* large = nullptr;
    for (const auto& ref : view->pickPotionToBrewButton)
        if (ref->potionType == PotionType::LargeHealing) large = ref.Get();
    Tap(*large);
    EXPECT_FALSE(view->pickPotionPopup->activeSelf());
    EXPECT_EQ(BreweryManager::Instance().GetBrewingSlot(0)->potionBeingBrewed, PotionType::LargeHealing);
    // 14 minutes is the large potion's time, against 6 for a medium one, so the slot really began
    // a new brew.
    EXPECT_NEAR(BreweryManager::Instance().GetBrewingSlot(0)->GetTimeUntilFinished().TotalMinutes(), 14.0, 0.05);
    EXPECT_TRUE(Showing(game::ViewType::StartFightView));
}

TEST_F(PreFightView, APvPRaceShowsTheTrophiesAndResetsTheSavedPlaceOnStart) {
    // No potion slot is unlocked here. An ordinary fight would skip the view with this profile,
    // which makes its opening below a property of the race.
    ASSERT_TRUE(StartWorld([](game::Party& p) {
        p.AddTrophies(42);
        p.SetSavedPvPPosition(4);
    }));
    game::StartFightView* view = Open(static_cast<LocationID>(3000));
    ASSERT_NE(view, nullptr) << "a PvP race always shows the view";
    EXPECT_TRUE(view->TrophyObject->activeSelf());
    EXPECT_EQ(view->TrophyCount->text(), "42");
    EXPECT_TRUE(view->chestUI->activeSelf());
    EXPECT_EQ(view->LevelName->text(), "PvP");
    Tap(*view->startButton);
    // The saved place was 4; -1 stands for none.
    EXPECT_EQ(game::Party::Instance().GetSavedPvPPosition(), -1);
    EXPECT_EQ(game::SceneHandOver::Level, 3000);
}

TEST_F(PreFightView, ARetryInTheFightSceneGoesThroughTheViewAndKeepsTheRunsHandOver) {
    testsupport::FightOptions options;
    options.profile = Brewer(1, 2);
    ASSERT_TRUE(scene.Start(options));
    game::SceneHandOver::SetDidBeatLevel(false);
    // There is no map to choose the location here, so it is set by hand before the view is opened
    // through the view manager.
    game::StartFightView::SetLocationID(LocationID::Fight_1_1);
    ASSERT_NE(Views()->OpenView(game::ViewType::StartFightView), nullptr);
    game::StartFightView* view = PreFight();
    ASSERT_EQ(view->potionsFromBrewery.size(), 2u);
    Tap(*Brewery(*view, 0)->pickUpButton);
    // No map to fade: the fight loads again at once.
    Tap(*view->startButton);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), game::SceneLoader::kFightScene);
    // Starting the scene already counted one try, and the retry adds the second.
    EXPECT_EQ(game::Party::Instance().GetNumberOfTriesLevel(LocationID::Fight_1_1), 2);
    EXPECT_EQ(game::SceneHandOver::Level, 1001);
    EXPECT_FALSE(BreweryManager::Instance().GetBrewingSlot(0)->IsFinished()) << "its slot brews again";
}

}  // namespace
