// The brewery on the manual clock: the slots' states, its tables, buying the next slot, the
// repair of finish times far ahead, the queries of the insta-finish advert, loading from outside
// input, and the picker against brew-all.
#include <vector>

#include "engine/core/Clock.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/StartupFlags.h"
#include "game/hero/SaveData.h"
#include "game/meta/BreweryManager.h"
#include "game/meta/BrewingPicker.h"
#include "tests/game/meta/ShopFixture.h"

namespace metatest {
namespace {

using game::BreweryManager;
using game::BrewerySlot;
using game::PotionType;

// The manager is a singleton that outlives a test, so it is reset on both sides: before, to start
// from known slots, and after, to leave nothing for the next test.
class BreweryTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        BreweryManager::Instance().ResetForTests();
        // Follows the reset, so each test begins with slots that have never brewed.
        BreweryManager::Instance().Init();
    }
    void TearDown() override {
        // Runs before the base class tears down, the reverse of the order in SetUp().
        BreweryManager::Instance().ResetForTests();
        ShopTest::TearDown();
    }
    static BreweryManager& Brewery() { return BreweryManager::Instance(); }
    // Dereferences at once, so the index must name an existing slot. It counts from 0: Slot(2) is
    // the third.
    static BrewerySlot& Slot(int i) { return *Brewery().GetBrewingSlot(i); }
};

TEST_F(BreweryTest, TheTablesGiveTheMinutesHealsAndSlotPrices) {
    const struct {
        PotionType type;
        double minutes;
        int heal;
    } potions[] = {{PotionType::SmallHealing, 0, 5},      {PotionType::MediumHealing, 6, 10},
                   {PotionType::LargeHealing, 14, 20},     {PotionType::HugeHealing, 20, 40},
                   {PotionType::EnourmousHealing, 30, 60}, {PotionType::EnourmousHealingPlus, 100, 80},
                   {PotionType::EnourmousHealingPlusPlus, 100, 100}};
    for (const auto& p : potions) {
        EXPECT_EQ(game::GameBalancer::GetPotionCraftingTime(p.type), p.minutes) << p.type;
        EXPECT_EQ(game::GameBalancer::GetHealFromPotion(p.type), p.heal) << p.type;
    }
    // Indexed by the number of slots already unlocked, so entry 2 is the price of the third slot,
    // 5. The zeros at the front are for counts below the two free slots, those at the end for
    // twelve and more, where nothing is left to buy.
    const int prices[] = {0, 0, 5, 10, 15, 20, 25, 50, 125, 200, 250, 300, 0, 0};
    int total = 0;
    for (int unlocked = 0; unlocked < 14; ++unlocked) {
        EXPECT_EQ(game::GameBalancer::GetPotionBrewingSlotCost(unlocked), prices[unlocked]) << unlocked;
        total += prices[unlocked];
    }
    // Guards the sum as well: 5 + 10 + 15 + 20 + 25 + 50 + 125 + 200 + 250 + 300.
    EXPECT_EQ(total, 1000);
}

TEST_F(BreweryTest, ASlotIsFinishedUnderASecondLeftAndTheAdvertsQueriesCountOnlyBrewingSlots) {
    EXPECT_TRUE(Slot(0).IsFinished()) << "never brewed";
    Slot(0).StartBrewing(PotionType::SmallHealing);
    EXPECT_TRUE(Slot(0).IsFinished()) << "no brewing time";
    Slot(1).StartBrewing(PotionType::MediumHealing);
    EXPECT_FALSE(Slot(1).IsFinished());
    // Slot 0 holds a potion that takes no time and is ready at once, so only one of the two slots
    // is brewing.
    EXPECT_FLOAT_EQ(Brewery().PercentageOfButtonsBrewing(), 0.5f);
    EXPECT_TRUE(Brewery().AnyTimerOver(30));
    // Six minutes are 360 s; 329 s pass and 31 s are left. One second more leaves exactly 30,
    // which no longer counts as over 30.
    engine::Clock::Advance(6 * 60 - 31);
    EXPECT_TRUE(Brewery().AnyTimerOver(30)) << "31 s left";
    engine::Clock::Advance(1);
    EXPECT_FALSE(Brewery().AnyTimerOver(30)) << "30 s left";
    // Leaves 0.5 s. A slot is ready with less than a second left, and from then on it drops out of
    // the brewing share too.
    engine::Clock::Advance(29.5);
    EXPECT_TRUE(Slot(1).IsFinished()) << "half a second left counts as ready";
    EXPECT_FLOAT_EQ(Brewery().PercentageOfButtonsBrewing(), 0.0f);
}

TEST_F(BreweryTest, FinishTimesMoreThanAnHourAheadStartAgainButNeverOffline) {
    Slot(0).StartBrewing(PotionType::MediumHealing);
    Slot(1).StartBrewing(PotionType::MediumHealing);
    const engine::DateTime now = engine::DateTime::Now();
    // The two slots stand on either side of the limit: exactly an hour is accepted, one second
    // more is repaired.
    Slot(0).potionFinishedAt = now.AddHours(1.0);
    Slot(1).potionFinishedAt = now.AddHours(1.0).AddSeconds(1.0);
    game::StartupFlags::OfflineMode = true;
    Brewery().FixBrewingTimeBeingVeryHigh();
    EXPECT_EQ(Slot(1).potionFinishedAt, now.AddHours(1.0).AddSeconds(1.0)) << "offline: untouched";
    // The flag is global, so it goes back before the online half. The check above is an EXPECT,
    // which does not leave the test when it fails, so this line is reached either way.
    game::StartupFlags::OfflineMode = false;
    const int saves = Saves();
    Brewery().FixBrewingTimeBeingVeryHigh();
    EXPECT_EQ(Slot(0).potionFinishedAt, now.AddHours(1.0)) << "exactly an hour is kept";
    // The clock has not moved, so a restart ends at now plus the six minutes of a medium potion,
    // not at an hour cut to the limit.
    EXPECT_EQ(Slot(1).potionFinishedAt, now.AddMinutes(6.0)) << "restarted with its own time";
    EXPECT_EQ(Saves(), saves + 1);
}

TEST_F(BreweryTest, BuyingTheNextSlotAsksPaysAndFillsItWithTheLargestReadyPotion) {
    BuildShop();
    Brewery().numberOfUnlockedSlots = 2;
    Brewery().TryBuyNewSlot();
    EXPECT_EQ(BoxText(), T("General.NotEnoughRubies")) << "the third slot costs 5";
    Click(Box()->OkButton);
    EXPECT_EQ(Brewery().numberOfUnlockedSlots, 2);

    // Exactly the price, so the balance of 0 further down shows that 5 was taken, and taken once.
    Profile().AddRuby(5, false);
    Brewery().TryBuyNewSlot();
    EXPECT_EQ(BoxText(), T("StartFight.UnlockSlot"));
    // Read while the question is open, so that only a save caused by the answer counts.
    const int saves = Saves();
    Click(Box()->YesButton);
    EXPECT_EQ(Profile().GetRubys(), 0);
    EXPECT_EQ(Brewery().numberOfUnlockedSlots, 3);
    EXPECT_EQ(Slot(2).potionBeingBrewed, PotionType::MediumHealing) << "nothing better is brewable yet";
    // A bought slot comes with its potion ready: a medium one would otherwise need six minutes,
    // and the clock has not moved.
    EXPECT_TRUE(Slot(2).IsFinished());
    EXPECT_EQ(Played(game::AudioClipID::Brew), 1);
    EXPECT_GT(Saves(), saves);
}

TEST_F(BreweryTest, LoadingIgnoresRecordsPastTwelveAndKeepsTheSlotCountWithinTwoToTwelve) {
    // One record more than there are slots. The extra one has to be dropped without adding a
    // thirteenth slot or writing past the last.
    std::vector<game::PersistPotion> records(13);
    for (auto& record : records) {
        record.potionType = PotionType::LargeHealing;
        record.finsihedAt = engine::DateTime::Now();
    }
    Brewery().LoadPersistPotions(records);
    EXPECT_EQ(Brewery().GetSlots().size(), 12u);
    EXPECT_EQ(Slot(11).potionBeingBrewed, PotionType::LargeHealing);

    // Saved counts are pulled into 2 to 12: 0 and -3 become 2, 40 becomes 12, and values inside
    // stay as they are.
    const struct {
        int saved, kept;
    } counts[] = {{0, 2}, {-3, 2}, {2, 2}, {7, 7}, {12, 12}, {40, 12}};
    for (const auto& c : counts) {
        Brewery().SetNumberOfUnlockedSlots(c.saved);
        EXPECT_EQ(Brewery().numberOfUnlockedSlots, c.kept) << c.saved;
        // Asked after each count, since the brewing share must not come out negative even after a
        // saved -3.
        EXPECT_GE(Brewery().PercentageOfButtonsBrewing(), 0.0f);
    }
}

TEST_F(BreweryTest, BrewAllRestartsOnlyOtherSizesWhilePickingTheSameSizeChangesNothing) {
    // Slots 0 and 2 get Medium, slot 1 Large, and slot 3 stays empty: one of each case for the
    // picker and for brew-all.
    for (int i = 0; i < 3; ++i) Slot(i).StartBrewing(i == 1 ? PotionType::LargeHealing : PotionType::MediumHealing);
    Slot(0).InstaFinishBrew();
    const engine::DateTime largeDone = Slot(1).potionFinishedAt;
    // A minute passes so that a restart would show: brewing Large again now would end 60 s after
    // largeDone.
    engine::Clock::Advance(60);

    engine::GameObject* holder = engine::GameObject::Create("Picker");
    auto* pick = holder->AddComponent<game::PickPotionToBrewButton>();
    pick->potionType = PotionType::LargeHealing;
    // Init() names the slot that the next press acts on, so it is called again before the button
    // is used for slot 0.
    pick->Init(1);
    pick->OnPress();
    EXPECT_EQ(Slot(1).potionFinishedAt, largeDone) << "the same size only closes the picker";
    pick->Init(0);
    pick->OnPress();
    EXPECT_EQ(Slot(0).potionBeingBrewed, PotionType::LargeHealing);
    EXPECT_FALSE(Slot(0).IsFinished()) << "a ready potion of another size brews again in full";

    auto* all = holder->AddComponent<game::AvailableBrewing>();
    all->BrewAll(PotionType::LargeHealing);
    EXPECT_EQ(Slot(1).potionFinishedAt, largeDone) << "already Large: kept";
    EXPECT_EQ(Slot(2).potionBeingBrewed, PotionType::LargeHealing);
    // Counted from the present time and not from the first brew: a slot that changes size loses
    // the minute it had already spent.
    EXPECT_EQ(Slot(2).potionFinishedAt, engine::DateTime::Now().AddMinutes(14.0));
    EXPECT_FALSE(Slot(3).potionBeingBrewed.has_value()) << "an empty slot stays empty";
}

}  // namespace
}  // namespace metatest
