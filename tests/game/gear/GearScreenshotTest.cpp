// The item panels, cells and the set view drawn by the SDL renderer off-screen at 1280x720. Set
// ASHROAD_SCREENSHOT_DIR to keep the pictures.
#include "engine/core/Templates.h"
#include "engine/ui/LayoutGroup.h"
#include "game/gear/UIItem.h"
#include "game/gear/UIItemStore.h"
#include "game/hero/items/ItemConversions.h"
#include "tests/game/gear/GearFixture.h"
#include "tests/support/OffscreenRendering.h"
#include "tests/support/PngRead.h"

namespace geartest {
namespace {

using game::ItemCategory;
using game::ItemRarity;

class GearPictures : public testsupport::WithOffscreenRenderer<GearTest> {
protected:
    engine::Pixmap Shoot(const std::string& name) {
        Step();
        return testsupport::ShootFrame(*renderer_, name);
    }
    // A point of the widget's rectangle, `dx` pixels in from its left edge at mid-height.
    static engine::Color32 At(const engine::Pixmap& picture, const engine::Component& widget, float dx) {
        const engine::Rect box = widget.gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
        return picture.At(static_cast<int>(box.x + dx), static_cast<int>(box.y + box.height / 2.0f));
    }
};

// A tapped epic item beside the worn item it is compared with, and a row of cells of each rarity.
TEST_F(GearPictures, APanelBesideItsComparisonAndCellsOfEachRarity) {
    game::ViewItemUI* clicked;
    game::ViewItemUI* worn;
    engine::RectTransform* row;
    {
        engine::ConstructionScope scope;
        game::ViewItemUI::Mode mode;
        mode.withBlackBackground = true;
        clicked = game::ViewItemUI::Create(canvas->gameObject(), "Clicked", {-200.0f, 0.0f}, mode);
        worn = game::ViewItemUI::Create(canvas->gameObject(), "Worn", {200.0f, 0.0f}, {});
        row = game::UiStyle::Rect(canvas->gameObject(), "Row", {1240.0f, 110.0f}, {0.0f, -310.0f});
        auto* layout = row->gameObject().AddComponent<engine::GridLayoutGroup>();
        layout->SetCellSize(game::UIItem::kSize);
        layout->SetSpacing({10.0f, 0.0f});
    }
    const game::ItemPtr helmet = Worn(ItemCategory::Helmet, game::ItemSlot::Helmet, ItemRarity::Rare);
    const game::ItemPtr better = Owned(ItemCategory::Helmet, ItemRarity::Epic, 6);
    clicked->ShowViewItem(better, true, true, game::SellButtonState::None, -1);
    worn->ShowViewItem(helmet, true, false, game::SellButtonState::None, -1);
    int presses = 0;
    for (ItemRarity rarity : {ItemRarity::Common, ItemRarity::Rare, ItemRarity::Epic}) {
        for (ItemCategory category : {ItemCategory::Weapon, ItemCategory::Ring, ItemCategory::Boots}) {
            engine::GameObject* cell = engine::Templates::Instantiate(game::UIItem::kTemplate, &row->gameObject());
            cell->GetComponent<game::UIItem>()->SetItem(Owned(category, rarity), [&presses] { ++presses; });
        }
    }
    const engine::Pixmap picture = Shoot("gear_panels");
    ASSERT_EQ(picture.width, 1280);
    // The epic frame's rim is orange, the rare one's green.
    const engine::Color32 epic = At(picture, *clicked->itemBackground, 2.0f);
    const engine::Color32 rare = At(picture, *worn->itemBackground, 2.0f);
    EXPECT_GT(epic.r, epic.b + 100);
    EXPECT_GT(rare.g, rare.r + 100);
    // The dim behind the tapped panel darkens what lies beside both panels.
    const engine::Color32 beside = picture.At(20, 20);
    EXPECT_LT(beside.r + beside.g + beside.b, 120);
}

TEST_F(GearPictures, TheSetViewOnItsPage) {
    for (ItemCategory category : {ItemCategory::Helmet, ItemCategory::Chest}) {
        const game::ItemPtr piece = SetPiece(game::SetType::Stellar, category);
        Equipment().AddItem(piece);
        ASSERT_TRUE(Equipment().EquipItem(piece, game::ExtensionMethods::ToItemSlot(category)));
    }
    manager->OpenView(game::ViewType::Set);
    setView->Init(SetPiece(game::SetType::Stellar, ItemCategory::Boots));
    const engine::Pixmap picture = Shoot("gear_set_view");
    ASSERT_EQ(picture.width, 1280);
    EXPECT_EQ(setView->CurrentPage(), 3);
    // The set name is drawn in the set colour, blue.
    const engine::Rect title = setView->setName->rectTransform().ScreenRect();
    bool blue = false;
    for (int x = static_cast<int>(title.x); x < static_cast<int>(title.x + title.width) && !blue; ++x) {
        const engine::Color32 c = picture.At(x, static_cast<int>(title.y + title.height / 2.0f));
        blue = c.b > 200 && c.r < 120;
    }
    EXPECT_TRUE(blue);
}

}  // namespace
}  // namespace geartest
