// The item detail panel: what ShowViewItem shows in each mode and for each kind of item, its
// comparison with the worn item, and its buttons reaching the inventory and the set view.
#include <string>

#include "game/common/Colors.h"
#include "game/common/TextExtensions.h"
#include "game/hero/items/ItemConversions.h"
#include "game/gear/ViewItemUI.h"
#include "tests/game/gear/GearFixture.h"

namespace geartest {
namespace {

using game::ItemCategory;
using game::ItemRarity;
using game::ItemSlot;
using game::SellButtonState;

// Shows items in detail panels and checks which labels, buttons and markers end up visible. The
// tests put items on the shared hero or only into his possession, build a panel in some mode, call
// ShowViewItem and read the widgets back. What a panel shows is settled during that call from the
// mode, the arguments and the hero's state at that moment, so a change of equipment or unlocks
// needs another call before it can be seen. Clicks go through the UI driver after a layout pass,
// and their effect is read from the recording inventory, the set view or the panel itself.
class ItemPanel : public GearTest {
protected:
    // The construction scope ends on return, so the panel wakes with its whole tree built and
    // before the caller touches it. The canvas is its parent, and a test may hold several panels
    // at once, each with its own mode.
    game::ViewItemUI* Panel(game::ViewItemUI::Mode mode = {}) {
        engine::ConstructionScope scope;
        return game::ViewItemUI::Create(canvas->gameObject(), "Panel", {}, mode);
    }
    // A missing label reads as an empty string, just like a blank one, so the checks for empty
    // text accept a panel that has no such label.
    static std::string Text(const engine::Label* label) { return label ? label->text() : std::string(); }
    // Visibility counts the parents as well: a button that is active itself is still not shown
    // while its panel or view is hidden, and a null object counts as not shown.
    static bool Shows(const engine::GameObject* object) { return Shown(object); }
};

// Which buttons and markers an item shows, by mode and by what the hero wears and has unlocked.
TEST_F(ItemPanel, ButtonsAndMarkersByModeAndItem) {
    // One row of the table: the first fields set up the hero and the panel, the flags at the end
    // say what must be visible.
    struct Case {
        const char* name;
        ItemCategory category;
        bool worn;
        game::ViewItemUI::Mode mode;
        SellButtonState state;
        std::vector<game::LevelUnlockID> unlocked;
        // The rows are filled by position, so this order must match the flags in each of them.
        // "Worn chest in a store" sets only the fifth and seventh, which are the marker and the
        // sell button.
        bool equip, deEquip, left, right, marker, buy, sell, switchRings;
    };
    game::ViewItemUI::Mode inventory;
    game::ViewItemUI::Mode store;
    store.isInStore = true;
    game::ViewItemUI::Mode viewing;
    viewing.isOnlyForViewing = true;
    using U = game::LevelUnlockID;
    // The rows vary one condition at a time. Rings never use the plain equip button: each unlocked
    // ring slot brings its own side, so RingSlot2 alone gives just the right one, while an amulet
    // uses the plain button once its slot is unlocked. In a store the state argument alone picks
    // buy, sell or neither. Viewing mode drops the equip buttons but keeps the marker of a worn
    // item. The ring switch is off in each row and is tested separately with two worn rings.
    const std::vector<Case> cases = {
        {"unworn chest", ItemCategory::Chest, false, inventory, SellButtonState::None, {}, true, false, false, false, false, false, false, false},
        {"worn chest", ItemCategory::Chest, true, inventory, SellButtonState::None, {}, false, true, false, false, true, false, false, false},
        {"worn chest in a store", ItemCategory::Chest, true, store, SellButtonState::Sell, {}, false, false, false, false, true, false, true, false},
        {"chest to buy", ItemCategory::Chest, false, store, SellButtonState::Buy, {}, false, false, false, false, false, true, false, false},
        {"store without money button", ItemCategory::Chest, false, store, SellButtonState::None, {}, false, false, false, false, false, false, false, false},
        {"ring, no ring slot", ItemCategory::Ring, false, inventory, SellButtonState::None, {}, false, false, false, false, false, false, false, false},
        {"ring, second slot only", ItemCategory::Ring, false, inventory, SellButtonState::None, {U::RingSlot2}, false, false, false, true, false, false, false, false},
        {"ring, both slots", ItemCategory::Ring, false, inventory, SellButtonState::None, {U::RingSlot1, U::RingSlot2}, false, false, true, true, false, false, false, false},
        {"amulet, locked", ItemCategory::Amulet, false, inventory, SellButtonState::None, {}, false, false, false, false, false, false, false, false},
        {"amulet, unlocked", ItemCategory::Amulet, false, inventory, SellButtonState::None, {U::AmuletSlot1}, true, false, false, false, false, false, false, false},
        {"worn chest, only viewing", ItemCategory::Chest, true, viewing, SellButtonState::None, {}, false, false, false, false, true, false, false, false},
        {"unworn weapon, only viewing", ItemCategory::Weapon, false, viewing, SellButtonState::None, {}, false, false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Unlocks and worn items belong to the process-wide party, so without a reset the ring
        // slots of one row would still be open in the next. The tables are loaded again before the
        // party is initialised, in the same order as in the fixture's SetUp.
        game::ResetProcessStateForTests();
        LoadTables();
        game::Party::Instance().Init();
        // Slots have to be unlocked before the item is shown, because the panel picks its buttons
        // during ShowViewItem.
        for (game::LevelUnlockID id : c.unlocked) game::Party::Instance().UnlockTreeSkill(id);
        game::ViewItemUI* panel = Panel(c.mode);
        const game::ItemPtr item = c.worn ? Worn(c.category, game::ExtensionMethods::ToItemSlot(c.category))
                                          : Owned(c.category);
        // The last argument forces a set level, and -1 forces none. The state before it chooses
        // the money button.
        panel->ShowViewItem(item, true, false, c.state, -1);
        EXPECT_TRUE(Shown(panel));
        EXPECT_EQ(Shows(panel->equipButton), c.equip);
        EXPECT_EQ(Shows(panel->deEquipButton), c.deEquip);
        EXPECT_EQ(Shows(panel->equipLeftButton), c.left);
        EXPECT_EQ(Shows(panel->equipRightButton), c.right);
        EXPECT_EQ(Shown(panel->equippedLabel), c.marker);
        EXPECT_EQ(Shows(panel->buyButton), c.buy);
        EXPECT_EQ(Shows(panel->sellButton), c.sell);
        EXPECT_EQ(Shows(panel->switchCompare), c.switchRings);
        // The amount is compared only where its button is expected. A sale value is plain digits,
        // while a price goes through the currency format.
        if (c.sell) {
            EXPECT_EQ(Text(panel->sellButtonValueLabel), std::to_string(item->GetSellValue()));
        }
        if (c.buy) {
            EXPECT_EQ(Text(panel->buyButtonValueLabel), game::ExtensionMethods::ToCurrencyString(item->Cost));
        }
        // The panel goes before the next row builds its own, and the step gives the engine a frame
        // to carry that out.
        engine::GameObject::Destroy(&panel->gameObject());
        Step();
    }
}

// The armour comparison against the worn piece of the slot: none for the worn piece itself, the
// whole armour as a gain for an empty slot, nothing in a panel that only looks.
TEST_F(ItemPanel, ArmourComparesWithTheWornPieceOfItsSlot) {
    game::ViewItemUI* panel = Panel();
    const game::ItemPtr helmet = Owned(ItemCategory::Helmet, ItemRarity::Rare, 4);
    // The fresh hero wears no helmet yet, so this first call covers the empty slot.
    panel->ShowViewItem(helmet, true, true, SellButtonState::None, -1);
    EXPECT_TRUE(Shown(panel->Armor));
    // The armour row uses two labels: this one holds the plain value, and the difference stands in
    // the label checked next.
    EXPECT_EQ(Text(panel->armorLabel), helmet->GetArmor(nullptr, false, -1, false));
    EXPECT_EQ(Text(panel->armorLabelCompare), "<color=green> (+" + std::to_string(helmet->Armor) + ")</color>");
    EXPECT_TRUE(Text(panel->damageLabel).empty());

    // Putting a helmet on does not refresh the open panel, so the same item is shown again to get
    // the new comparison.
    const game::ItemPtr worn = Worn(ItemCategory::Helmet, ItemSlot::Helmet);
    panel->ShowViewItem(helmet, true, false, SellButtonState::None, -1);
    EXPECT_EQ(Text(panel->armorLabelCompare), helmet->GetArmor(worn.get(), false, -1, true));
    // The worn piece is not compared with itself.
    panel->ShowViewItem(worn, true, false, SellButtonState::None, -1);
    EXPECT_TRUE(Text(panel->armorLabelCompare).empty());

    game::ViewItemUI::Mode viewing;
    viewing.isOnlyForViewing = true;
    game::ViewItemUI* looking = Panel(viewing);
    // A helmet is still worn here, so the blank comparison cannot come from an empty slot, which
    // would have shown the full armour as a gain.
    looking->ShowViewItem(helmet, false, false, SellButtonState::None, -1);
    EXPECT_TRUE(Text(looking->armorLabelCompare).empty());
    EXPECT_FALSE(Shown(looking->coin));
    EXPECT_TRUE(Text(looking->sellValueLabel).empty());
}

TEST_F(ItemPanel, WeaponsShowDamageAgainstTheWornWeaponAndRingsTheirSlot) {
    game::ViewItemUI* panel = Panel();
    const game::ItemPtr worn = Worn(ItemCategory::Weapon, ItemSlot::Weapon);
    const game::ItemPtr sword = Owned(ItemCategory::Weapon, ItemRarity::Epic, 5);
    panel->ShowViewItem(sword, true, false, SellButtonState::None, -1);
    EXPECT_EQ(Text(panel->damageLabelHeader), T("ViewItem.Damage"));
    // Unlike armour, the damage and its comparison share one label, so the green gain is searched
    // for inside the same text.
    EXPECT_EQ(Text(panel->damageLabel), sword->GetMinAndMaxDamageString(worn.get(), true));
    EXPECT_NE(Text(panel->damageLabel).find("<color=green>"), std::string::npos);
    EXPECT_FALSE(Shown(panel->Armor));
    EXPECT_EQ(Text(panel->sellValueLabel), std::to_string(sword->GetSellValue()));
    EXPECT_NE(Text(panel->rarityLabel).find(T("Item.Rarity.Epic")), std::string::npos);

    // Both ring slots are opened before rings are put into them. Ring1 is the left slot and Ring2
    // the right one.
    game::Party::Instance().UnlockTreeSkill(game::LevelUnlockID::RingSlot1);
    game::Party::Instance().UnlockTreeSkill(game::LevelUnlockID::RingSlot2);
    const game::ItemPtr left = Worn(ItemCategory::Ring, ItemSlot::Ring1);
    const game::ItemPtr right = Worn(ItemCategory::Ring, ItemSlot::Ring2);
    panel->ShowViewItem(right, true, false, SellButtonState::None, -1);
    EXPECT_EQ(Text(panel->leftRightLabel), T("ViewItem.Right"));
    EXPECT_FALSE(Shown(panel->Armor));
    // The ring was made with the default rarity, for which the label stays blank, unlike the epic
    // sword above.
    EXPECT_TRUE(Text(panel->rarityLabel).empty());

    // A panel that only looks switches between the two worn rings.
    game::ViewItemUI::Mode viewing;
    viewing.isOnlyForViewing = true;
    game::ViewItemUI* looking = Panel(viewing);
    looking->ShowViewItem(left, true, false, SellButtonState::None, -1);
    EXPECT_EQ(Text(looking->leftRightLabel), T("ViewItem.Left"));
    ASSERT_TRUE(Shows(looking->switchCompare));
    // A click is aimed at the widget's place on screen, so the layout has to be up to date first.
    Layout();
    engine::UiTestDriver::Click(*looking->switchCompare);
    EXPECT_EQ(looking->itemViewing, right);
    EXPECT_EQ(Text(looking->leftRightLabel), T("ViewItem.Right"));
    // The second click leads back to the first ring, which shows that the switch alternates
    // between the two and does not stop at the right one.
    engine::UiTestDriver::Click(*looking->switchCompare);
    EXPECT_EQ(looking->itemViewing, left);
}

// A set item seen with three pieces worn carries "(3/6)" in the set colour; on a set page (a forced
// set level) it has no count; in the set view's own panel there is no set button.
TEST_F(ItemPanel, SetItemsCarryTheWornCountOutsideTheirSetPages) {
    // A piece is added to the equipment's items first and then equipped into the slot of its
    // category. The boots shown below are not worn, so the count stays at three.
    for (game::ItemCategory category : {ItemCategory::Helmet, ItemCategory::Chest, ItemCategory::Gloves}) {
        const game::ItemPtr piece = SetPiece(game::SetType::Stellar, category);
        Equipment().AddItem(piece);
        ASSERT_TRUE(Equipment().EquipItem(piece, game::ExtensionMethods::ToItemSlot(category)));
    }
    const game::ItemPtr boots = SetPiece(game::SetType::Stellar, ItemCategory::Boots);
    game::ViewItemUI* panel = Panel();
    panel->ShowViewItem(boots, true, false, SellButtonState::None, -1);
    EXPECT_EQ(Text(panel->nameLabel), boots->GetName() + " <color=" + game::Colors::SETCOLOR + ">(3/6)</color>");
    EXPECT_TRUE(Shows(panel->setButton));
    EXPECT_NE(Text(panel->rarityLabel).find(T("Item.Rarity.Set")), std::string::npos);

    // Level 2 is forced although three pieces are worn, so the bonus text must follow the argument
    // and not the hero.
    panel->ShowViewItem(boots, false, false, SellButtonState::None, 2);
    EXPECT_EQ(Text(panel->nameLabel), boots->GetName());
    EXPECT_EQ(Text(panel->itemBonusesLabel), boots->GetItemBonusString(2));

    game::ViewItemUI::Mode setMode;
    // Within the set view the button would only lead to the view that is already open.
    setMode.isInSetBonusView = true;
    game::ViewItemUI* inSetView = Panel(setMode);
    inSetView->ShowViewItem(boots, false, false, SellButtonState::None, -1);
    EXPECT_FALSE(Shows(inSetView->setButton));
}

// A panel emptied by an item of none shows its labels, frame and markers again with the next item.
TEST_F(ItemPanel, APanelShownAfterAnEmptyItemShowsEverythingAgain) {
    game::ViewItemUI::Mode mode;
    mode.withBlackBackground = true;
    game::ViewItemUI* panel = Panel(mode);
    const game::ItemPtr chest = Worn(ItemCategory::Chest, ItemSlot::Chest, ItemRarity::Rare);
    // The dim is asked for here as well, yet with no item to show it has to stay hidden.
    panel->ShowViewItem(nullptr, true, true, SellButtonState::None, -1);
    EXPECT_FALSE(Shown(panel->nameLabel));
    EXPECT_FALSE(Shown(panel->BlackBackground));

    // The earlier call switched these widgets off one by one, so each has to be switched on again;
    // filling in the texts alone would leave them invisible.
    panel->ShowViewItem(chest, true, true, SellButtonState::None, -1);
    for (const engine::Label* label : {panel->nameLabel, panel->typeLabel, panel->rarityLabel, panel->itemBonusesLabel,
                                       panel->sellValueLabel, panel->armorLabel, panel->equippedLabel})
        EXPECT_TRUE(Shown(label)) << label->gameObject().name();
    EXPECT_TRUE(Shown(panel->itemBackground));
    EXPECT_TRUE(Shown(panel->itemPicture));
    EXPECT_TRUE(Shown(panel->other));
    EXPECT_TRUE(Shown(panel->BlackBackground));
    EXPECT_EQ(Text(panel->nameLabel), chest->GetName());
    EXPECT_EQ(Text(panel->typeLabel), T("ViewItem.Chest"));
    ASSERT_NE(panel->itemBackground->sprite(), nullptr);
    EXPECT_EQ(panel->itemBackground->sprite()->name, "Item_Container_Rare");

    // Without being asked, the dim stays as it was; Close hides the whole panel.
    panel->Close();
    EXPECT_FALSE(Shown(panel));
}

// The panel's buttons hand the shown item to the scene's inventory and close; the set button opens
// the set view for it.
TEST_F(ItemPanel, ButtonsReachTheInventoryAndTheSetView) {
    // The panel sits inside the inventory view, so it can be shown and clicked only while that
    // view is open.
    manager->OpenView(game::ViewType::Inventory);
    game::ViewItemUI* panel = inventory->clicked;
    const game::ItemPtr gloves = Owned(ItemCategory::Gloves);
    panel->ShowViewItem(gloves, true, true, SellButtonState::None, -1);
    Layout();
    engine::UiTestDriver::Click(*panel->equipButton);
    ASSERT_EQ(inventory->calls.size(), 1u);
    EXPECT_EQ(inventory->calls[0].first, "equip");
    EXPECT_EQ(inventory->calls[0].second, gloves);
    EXPECT_FALSE(Shown(panel));

    // A worn set piece offers both the take-off button and the set button, so one item serves both
    // presses below.
    const game::ItemPtr worn = SetPiece(game::SetType::Monocrat, ItemCategory::Legs);
    Equipment().AddItem(worn);
    ASSERT_TRUE(Equipment().EquipItem(worn, ItemSlot::Legs));
    panel->ShowViewItem(worn, true, false, SellButtonState::None, -1);
    Layout();
    engine::UiTestDriver::Click(*panel->deEquipButton);
    ASSERT_EQ(inventory->calls.size(), 2u);
    EXPECT_EQ(inventory->calls[1].first, "unequip");

    // The press before closed the panel, so the item is shown again. The recording inventory only
    // notes the call and takes nothing off, so the piece is still worn.
    panel->ShowViewItem(worn, true, false, SellButtonState::None, -1);
    Layout();
    engine::UiTestDriver::Click(*panel->setButton);
    EXPECT_TRUE(setView->IsShowing);
    EXPECT_EQ(setView->setItem, worn);
}

// The stand-alone view only looks at its item and opens the set view from it.
TEST_F(ItemPanel, TheItemViewShowsAnOfferedSetPieceWithoutEquipButtons) {
    // The piece comes straight from the factory and is never added to the hero's items, as with an
    // item that is merely on offer.
    const game::ItemPtr shield = SetPiece(game::SetType::Delirium, ItemCategory::Shield);
    manager->OpenView(game::ViewType::ViewItem);
    itemView->ShowItem(shield);
    game::ViewItemUI* panel = itemView->viewItemUI;
    EXPECT_TRUE(Shown(panel));
    EXPECT_FALSE(Shows(panel->equipButton));
    EXPECT_TRUE(panel->armorLabelCompare->text().empty());
    EXPECT_TRUE(Shows(panel->setButton));
    // The S key does the work of the set button, so no layout pass is needed before it.
    engine::UiTestDriver::PressKey(engine::Key::S);
    EXPECT_TRUE(setView->IsShowing);
    EXPECT_EQ(setView->setItem, shield);
    // Escape closes the view on top first.
    engine::UiTestDriver::PressKey(engine::Key::Escape);
    // Each press closes just one view: the first leaves the item view open beneath the set view,
    // and the second closes that too.
    EXPECT_FALSE(setView->IsShowing);
    EXPECT_TRUE(itemView->IsShowing);
    engine::UiTestDriver::PressKey(engine::Key::Escape);
    EXPECT_FALSE(itemView->IsShowing);
}

}  // namespace
}  // namespace geartest
