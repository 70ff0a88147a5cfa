// The set view: which page it opens on, the count and its colours, the six pieces' marks, and the
// page buttons and keys.
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "game/common/Colors.h"
#include "game/hero/items/ItemConversions.h"
#include "tests/game/gear/GearFixture.h"

namespace geartest {
namespace {

using game::ItemCategory;
using game::SetType;

const std::string kSet = game::Colors::SETCOLOR;

class SetView : public GearTest {
protected:
    // Wears the pieces of the set of these categories.
    static void Wear(SetType set, const std::vector<ItemCategory>& categories) {
        for (ItemCategory category : categories) {
            const game::ItemPtr piece = SetPiece(set, category);
            Equipment().AddItem(piece);
            ASSERT_TRUE(Equipment().EquipItem(piece, game::ExtensionMethods::ToItemSlot(category)));
        }
    }
    void Open(const game::ItemPtr& item) {
        manager->OpenView(game::ViewType::Set);
        setView->Init(item);
    }
};

// The page and the texts for each state: unworn with nothing worn, unworn with two worn, worn with
// one more worn, all six worn, and an unworn seventh piece beside a full set.
TEST_F(SetView, PageCountAndTextByWornPieces) {
    struct Case {
        const char* name;
        std::vector<ItemCategory> worn;
        ItemCategory shown;
        bool shownIsWornPiece;
        int page;
        std::string count;
        bool activeBonus;
    };
    const std::vector<ItemCategory> all = {ItemCategory::Helmet, ItemCategory::Chest, ItemCategory::Gloves,
                                           ItemCategory::Shield, ItemCategory::Legs, ItemCategory::Boots};
    const std::vector<Case> cases = {
        {"nothing worn", {}, ItemCategory::Legs, false, 1, "0/6", false},
        {"two others worn", {ItemCategory::Helmet, ItemCategory::Chest}, ItemCategory::Legs, false, 3,
         "<color=" + kSet + ">2</color>/6", true},
        {"worn with one more", {ItemCategory::Legs, ItemCategory::Boots}, ItemCategory::Legs, true, 2,
         "<color=" + kSet + ">2</color>/6", true},
        {"all six, shown one worn", all, ItemCategory::Shield, true, 6, "<color=" + kSet + ">6/6</color>", true},
        {"one worn", {ItemCategory::Gloves}, ItemCategory::Gloves, true, 1, "1/6", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::ResetProcessStateForTests();
        LoadTables();
        game::Party::Instance().Init();
        Wear(SetType::Stellar, c.worn);
        Open(SetPiece(SetType::Stellar, c.shown));
        EXPECT_EQ(setView->CurrentPage(), c.page);
        EXPECT_EQ(setView->bonusCount->text(), c.count);
        if (c.activeBonus) {
            EXPECT_EQ(setView->SetBonusText->text(),
                      "<color=" + kSet + ">" + engine::Format(T("SetView.ActiveSetBonus"), static_cast<int>(c.worn.size())));
        } else {
            EXPECT_EQ(setView->SetBonusText->text(), T("SetView.EquipForSetBonus"));
        }
        // The panel shows the marked page's set level.
        EXPECT_EQ(setView->viewItemUI->itemBonusesLabel->text(),
                  SetPiece(SetType::Stellar, c.shown)->GetItemBonusString(c.page - 1));
        EXPECT_EQ(setView->setName->text(), "Stellar");
        EXPECT_EQ(setView->setName->color(), game::Colors::SETCOLORRGB.ToColor());
        manager->CloseView(game::ViewType::Set);
    }
}

// A further, unworn piece of a complete set (the hero owns a second copy of a slot's piece) marks
// and shows page 6, the most the set gives.
TEST_F(SetView, AnUnwornPieceBesideAFullSetShowsTheLastPage) {
    Wear(SetType::Monocrat, {ItemCategory::Helmet, ItemCategory::Chest, ItemCategory::Gloves, ItemCategory::Shield,
                             ItemCategory::Legs, ItemCategory::Boots});
    // A piece object the slots do not hold: the same catalogue piece is worn, this is another copy.
    const game::ItemPtr worn = SetPiece(SetType::Monocrat, ItemCategory::Boots);
    auto copy = std::make_shared<game::Item>(worn->Seed);
    copy->SetType = worn->SetType;
    copy->ItemCategory = worn->ItemCategory;
    copy->ItemRarity = worn->ItemRarity;
    copy->ItemLevel = worn->ItemLevel;
    copy->Armor = worn->Armor;
    copy->itemBonuses = game::SetItemsFactory::GetItemBonuses(SetType::Monocrat, ItemCategory::Boots, *copy);
    ASSERT_NE(copy, nullptr);
    ASSERT_FALSE(Equipment().IsItemEquipped(copy.get()));
    Open(copy);
    EXPECT_EQ(setView->CurrentPage(), 6);
    EXPECT_EQ(setView->viewItemUI->itemBonusesLabel->text(), copy->GetItemBonusString(5));
}

// Worn pieces are in the set colour, owned unworn ones grey, a piece of another set in the slot
// leaves the name plain.
TEST_F(SetView, PiecesAreMarkedWornOwnedOrPlain) {
    Wear(SetType::Delirium, {ItemCategory::Helmet});
    Equipment().AddItem(SetPiece(SetType::Delirium, ItemCategory::Chest));
    Wear(SetType::Stellar, {ItemCategory::Gloves});
    Open(SetPiece(SetType::Delirium, ItemCategory::Boots));
    const std::string helmet = game::SetItemsFactory::GetSetPartName(SetType::Delirium, ItemCategory::Helmet);
    const std::string chest = game::SetItemsFactory::GetSetPartName(SetType::Delirium, ItemCategory::Chest);
    const std::string gloves = game::SetItemsFactory::GetSetPartName(SetType::Delirium, ItemCategory::Gloves);
    EXPECT_EQ(setView->setParts[0]->text(), "<color=" + kSet + ">" + helmet + "</color>");
    EXPECT_EQ(setView->setParts[1]->text(), "<color=grey>" + chest + "</color>");
    EXPECT_EQ(setView->setParts[2]->text(), gloves);
    EXPECT_EQ(setView->count, 1);
    EXPECT_EQ(setView->CurrentPage(), 2);
}

// The page buttons, number keys and arrows turn the pages; Escape closes the view.
TEST_F(SetView, ButtonsAndKeysTurnThePages) {
    const game::ItemPtr piece = SetPiece(SetType::Stellar, ItemCategory::Chest);
    Open(piece);
    Layout();
    engine::UiTestDriver::Click(*setView->buttons[3]);
    EXPECT_EQ(setView->CurrentPage(), 4);
    EXPECT_EQ(setView->viewItemUI->itemBonusesLabel->text(), piece->GetItemBonusString(3));
    engine::UiTestDriver::PressKey(engine::Key::Right);
    EXPECT_EQ(setView->CurrentPage(), 5);
    engine::UiTestDriver::PressKey(engine::Key::Num2);
    EXPECT_EQ(setView->CurrentPage(), 2);
    engine::UiTestDriver::PressKey(engine::Key::Left);
    engine::UiTestDriver::PressKey(engine::Key::Left);
    EXPECT_EQ(setView->CurrentPage(), 1);
    // The set view's own panel shows no set button and no equip buttons.
    EXPECT_FALSE(game::ViewItemUI::Shows(setView->viewItemUI->setButton));
    EXPECT_FALSE(game::ViewItemUI::Shows(setView->viewItemUI->equipButton));
    engine::UiTestDriver::PressKey(engine::Key::Escape);
    EXPECT_FALSE(setView->IsShowing);
}

}  // namespace
}  // namespace geartest
