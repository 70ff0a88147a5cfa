// The world scene as the game loads it: the shop bought from, worn from and sold to; an item chest
// opened with a key and collected; every slot brewed anew through the pre-fight view's brew-all
// panel. Everything by presses on the real widgets.
#include <algorithm>

#include "game/gear/UIItemStore.h"
#include "game/gear/ViewItemUI.h"
#include "game/hero/items/CharacterEquipment.h"
#include "game/meta/ChestView.h"
#include "game/meta/ShopView.h"
#include "game/views/DialogBoxView.h"
#include "tests/game/world/WorldFixture.h"

namespace metatest {
namespace {

using game::PotionType;
using game::ViewItemUI;

// Plays the shop, the chests and the brew-all panel in the loaded world by pressing their widgets,
// then reads the result from the party, its equipment or the brewery. Each test prepares the
// profile in the callback given to StartWorld, opens a view, steps frames until it can be used,
// and taps. Purchases, chest openings and brew-all raise a shared dialog box, which Yes answers
// before the result is checked.
class MetaInTheWorld : public worldtest::WorldTest {
protected:
    // A dialog that exists but is closed comes back as null too, so callers can use one null check
    // for both cases.
    static game::DialogBoxView* Box() {
        auto* box = Views()->GetView<game::DialogBoxView>(game::ViewType::DialogBox);
        return box && box->IsShowing ? box : nullptr;
    }
    // A failed assertion here leaves only this helper, and the calling test carries on with its
    // next line.
    void Yes() {
        ASSERT_NE(Box(), nullptr);
        Tap(*Box()->YesButton);
    }
    static game::CharacterEquipment& Equipment() { return game::Party::Instance().GetHeroCharacter().equipment; }
};

TEST_F(MetaInTheWorld, APlayerBuysWearsAndSellsInTheShop) {
    ASSERT_TRUE(StartWorld([](game::Party& p) { p.AddGold(50000, false); }));
    ASSERT_NE(Views()->OpenView(game::ViewType::Shop), nullptr);
    scene.StepFrames(1);
    auto* shop = Views()->GetView<game::ShopView>(game::ViewType::Shop);
    ASSERT_TRUE(shop && shop->IsShowing);
    const auto cells = shop->ItemCells();
    ASSERT_FALSE(cells.empty());
    // Remembered before the purchase to compare with what the hero wears afterwards. The last cell
    // has to hold a weapon, because the weapon slot is the one checked.
    const game::ItemPtr weapon = cells.back()->item;
    Tap(*cells.back());
    Tap(*ViewItemUI::ButtonOf(shop->clickedItemUI->buyButton));
    // Accepts wearing the new weapon, which sends the starting one back among the items that can
    // be sold.
    Yes();
    EXPECT_EQ(Equipment().GetEquippedItem(game::ItemSlot::Weapon), weapon);

    Tap(*shop->SellCategoryButton);
    // The cells are fetched again because the sell category shows the hero's items in place of the
    // shop's.
    const auto sell = shop->ItemCells();
    ASSERT_FALSE(sell.empty()) << "the starting weapon came off";
    const game::ItemPtr old = sell.front()->item;
    // Taken after the purchase, so the difference checked below is the sale alone.
    const int gold = game::Party::Instance().GetGold();
    Tap(*sell.front());
    Tap(*ViewItemUI::ButtonOf(shop->clickedItemUI->sellButton));
    EXPECT_EQ(game::Party::Instance().GetGold(), gold + old->GetSellValue());
    EXPECT_FALSE(Equipment().HasItem(old.get()));
    Tap(*shop->closeButton);
    EXPECT_FALSE(Showing(game::ViewType::Shop));
}

TEST_F(MetaInTheWorld, AChestOpensWithAKeyAndItsItemsAreCollected) {
    ASSERT_TRUE(StartWorld([](game::Party& p) { p.AddChestKey(game::ChestViewChestType::Rare, 1); }));
    ASSERT_NE(Views()->OpenView(game::ViewType::Chest), nullptr);
    scene.StepFrames(1);
    auto* chests = Views()->GetView<game::ChestView>(game::ViewType::Chest);
    ASSERT_TRUE(chests && chests->IsShowing);
    // The two items are already owned once the dialog is answered, before the reveal has played: 5
    // pieces would be 7 at that point.
    const int owned = Equipment().GetTotalEquipmentCount();
    Tap(*chests->chests[1]->keyButton);
    Yes();
    EXPECT_EQ(Equipment().GetTotalEquipmentCount(), owned + 2);
    // Turns the reveal time for two items into frames at 60 a second; 3 seconds would give 190.
    // The 10 spare frames also cover the fraction lost in the cast.
    scene.StepFrames(static_cast<int>(game::ChestView::RevealSeconds(2) * 60.0f) + 10);
    ASSERT_TRUE(chests->animationButton->activeSelf());
    // The button is there once the reveal is over, and pressing it ends the reveal and returns to
    // the chests and their prices.
    Tap(*chests->animationButton);
    EXPECT_FALSE(chests->IsRevealing());
    EXPECT_FALSE(chests->chests[1]->keyButton->activeSelf()) << "no key left: the ruby price again";
    EXPECT_TRUE(chests->chests[1]->openButton->activeSelf());
}

TEST_F(MetaInTheWorld, BrewAllInThePreFightViewBrewsEverySlotOfAnotherSize) {
    ASSERT_TRUE(StartWorld([](game::Party& p) {
        p.GetHeroCharacter().AddXP(1000000, false);
        // The pre-fight view opens once a potion slot is unlocked; its tutorial was seen.
        p.UnlockTreeSkill(game::LevelUnlockID::Potion1);
        p.AddInGameChoices(game::InGameChoices::SeenTutorialStartFightPotion);
        game::BreweryManager& brewery = game::BreweryManager::Instance();
        // Opens three slots directly, so that the loop below finds slots 0 to 2 to fill.
        brewery.numberOfUnlockedSlots = 3;
        // Every slot starts with the medium potion, so a slot that brew-all skipped would still
        // show it at the end.
        for (int i = 0; i < 3; ++i) brewery.GetBrewingSlot(i)->StartBrewing(PotionType::MediumHealing);
    }));
    game::LocationManager::Instance()->OpenStartFightView(game::LocationID::Fight_1_1);
    scene.StepFrames(1);
    game::StartFightView* view = PreFight();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->availableBrewing->gameObject().activeInHierarchy());
    // Index 1 is the button for the large potion, as the slots checked at the end confirm.
    engine::GameObject* large = view->availableBrewing->brewing[1].Get();
    ASSERT_TRUE(large && large->activeInHierarchy());
    Tap(*large);
    ASSERT_NE(Box(), nullptr);
    // Matching the panel's own text shows that this box is the brew-all question and not some
    // other dialog.
    EXPECT_EQ(Box()->mainText->text(), view->availableBrewing->dialogString);
    Yes();
    scene.StepFrames(1);
    for (int i = 0; i < 3; ++i) {
        const game::BrewerySlot& slot = *game::BreweryManager::Instance().GetBrewingSlot(i);
        EXPECT_EQ(slot.potionBeingBrewed, PotionType::LargeHealing);
        // A full 14 minutes shows that the brewing began anew; the tolerance of 0.1 minutes allows
        // 6 seconds for the time passed since.
        EXPECT_NEAR(slot.GetTimeUntilFinished().TotalMinutes(), 14.0, 0.1);
    }
    EXPECT_TRUE(Showing(game::ViewType::StartFightView)) << "the view opened again";
}

}  // namespace
}  // namespace metatest
