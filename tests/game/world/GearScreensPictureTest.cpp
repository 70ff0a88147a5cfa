// The inventory and the skill tree drawn by the SDL renderer off-screen at 1280x720: the dressed
// hero with his stats and a filled grid, a detail panel beside its comparison; the tree with
// bought, open and grey nodes and a filled line; the list of level unlocks and the cape panel. Set
// ASHROAD_SCREENSHOT_DIR to keep the pictures.
#include <cstdlib>
#include <string>

#include "game/battle_ui/UnlockAtLevelUI.h"
#include "game/gear/UiCharacterViewer.h"
#include "game/world/CapePartialView.h"
#include "game/world/LevelUpUnlocksPartialView.h"
#include "tests/game/world/WorldGearFixture.h"
#include "tests/support/OffscreenRendering.h"
#include "tests/support/PngRead.h"

namespace worldtest {
namespace {

using game::ItemCategory;
using game::ItemRarity;
using game::ItemSlot;

class GearScreens : public testsupport::WithOffscreenRenderer<WorldGearTest> {
protected:
    engine::Pixmap Shoot(const std::string& name) {
        Step();
        return testsupport::ShootFrame(*renderer_, name);
    }
    static engine::Rect Box(const engine::Component& widget) {
        return widget.gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    }
    // A point `dx` pixels in from the widget's left edge, at mid-height.
    static engine::Color32 Edge(const engine::Pixmap& picture, const engine::Component& widget, float dx = 2.0f) {
        const engine::Rect box = Box(widget);
        return picture.At(static_cast<int>(box.x + dx), static_cast<int>(box.y + box.height / 2.0f));
    }
    // How many pixels of the box are lighter than the dark screen behind.
    static int LitPixels(const engine::Pixmap& picture, const engine::Rect& box) {
        int lit = 0;
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y)
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
                const engine::Color32 c = picture.At(x, y);
                if (c.r + c.g + c.b > 300) ++lit;
            }
        return lit;
    }
};

TEST_F(GearScreens, TheInventoryWithTheDressedHeroAGridAndADetailPanel) {
    BuildScene();
    for (game::LevelUnlockID id : {game::LevelUnlockID::UnlockHelmet, game::LevelUnlockID::UnlockShield,
                                   game::LevelUnlockID::RingSlot1, game::LevelUnlockID::AmuletSlot1})
        Profile().UnlockTreeSkill(id);
    SetLevel(7);
    Hero().AddXP(150, false);
    Profile().AddGold(4820, false);
    Profile().AddRuby(37, false);
    const struct {
        ItemCategory category;
        ItemSlot slot;
        ItemRarity rarity;
    } worn[] = {{ItemCategory::Chest, ItemSlot::Chest, ItemRarity::Rare},
                {ItemCategory::Helmet, ItemSlot::Helmet, ItemRarity::Rare},
                {ItemCategory::Legs, ItemSlot::Legs, ItemRarity::Common},
                {ItemCategory::Boots, ItemSlot::Boots, ItemRarity::Epic},
                {ItemCategory::Gloves, ItemSlot::Gloves, ItemRarity::Common},
                {ItemCategory::Weapon, ItemSlot::Weapon, ItemRarity::Epic},
                {ItemCategory::Shield, ItemSlot::Shield, ItemRarity::Rare},
                {ItemCategory::Ring, ItemSlot::Ring1, ItemRarity::Rare}};
    for (const auto& w : worn) Worn(w.category, w.slot, w.rarity);
    const ItemRarity rarities[] = {ItemRarity::Common, ItemRarity::Rare, ItemRarity::Epic};
    const ItemCategory kinds[] = {ItemCategory::Weapon, ItemCategory::Chest, ItemCategory::Helmet, ItemCategory::Boots,
                                  ItemCategory::Ring, ItemCategory::Gloves, ItemCategory::Legs};
    for (int i = 0; i < 22; ++i) Owned(kinds[i % 7], rarities[i % 3], 2 + i % 5);
    const game::ItemPtr helmet = Owned(ItemCategory::Helmet, ItemRarity::Epic, 7);
    OpenInventory();
    const engine::Pixmap plain = Shoot("inventory");
    ASSERT_EQ(plain.width, 1280);
    // The hero is drawn on his stage, and the stats are written.
    EXPECT_GT(LitPixels(plain, Box(*inventory->inventoryCharacterViewer)), 500);
    EXPECT_GT(LitPixels(plain, Box(*inventory->characterStatsDamageValue)), 20);
    // An epic cell of the grid shows its orange rim.
    game::UIItem* epic = nullptr;
    for (game::UIItem* cell : inventory->ItemCells())
        if (cell->item->ItemRarity == ItemRarity::Epic && epic == nullptr) epic = cell;
    ASSERT_NE(epic, nullptr);
    const engine::Color32 rim = Edge(plain, *epic->itemBackground, 2.5f);
    EXPECT_GT(rim.r, rim.b + 100);

    inventory->ShowInPanels(helmet);
    const engine::Pixmap panels = Shoot("inventory_detail_panel");
    const engine::Color32 clicked = Edge(panels, *inventory->clickedItemUI->itemBackground);
    const engine::Color32 compared = Edge(panels, *inventory->equippedItemUI->itemBackground);
    EXPECT_GT(clicked.r, clicked.b + 100);  // epic orange
    EXPECT_GT(compared.g, compared.r + 60);  // rare green
    // The comparison panel lies beside the tapped one, both whole on the screen.
    const engine::Rect a = Box(*inventory->clickedItemUI);
    const engine::Rect b = Box(*inventory->equippedItemUI);
    EXPECT_TRUE(a.x >= b.x + b.width || b.x >= a.x + a.width);
    for (const engine::Rect& r : {a, b}) {
        EXPECT_GE(r.x, 0.0f);
        EXPECT_LE(r.x + r.width, 1280.0f);
        EXPECT_GE(r.y, 0.0f);
        EXPECT_LE(r.y + r.height, 720.0f);
    }
}

TEST_F(GearScreens, TheSkillTreeWithBoughtOpenAndGreyNodesAndAFilledLine) {
    BuildScene();
    SetLevel(12);
    for (game::LevelUnlockID id : {game::LevelUnlockID::UpgradeCampEat1, game::LevelUnlockID::UpgradeCampEat2,
                                   game::LevelUnlockID::UpgradeCampEat3, game::LevelUnlockID::MaxHP1,
                                   game::LevelUnlockID::MaxHP2})
        Profile().UnlockTreeSkill(id);
    manager->OpenView(game::ViewType::SkillTreeView);
    skillTree->SetClickedSkill(skillTree->FindNode(game::LevelUnlockID::UpgradeCampEat4));
    const engine::Pixmap picture = Shoot("skill_tree");
    ASSERT_EQ(picture.width, 1280);
    const auto node = [this](game::LevelUnlockID id) { return skillTree->FindNode(id); };
    // Bought: the gold frame.
    const engine::Color32 bought = Edge(picture, *node(game::LevelUnlockID::UpgradeCampEat2)->background, 3.0f);
    EXPECT_GT(bought.r, bought.b + 80);
    // Open: the blue frame; closed: grey.
    const engine::Color32 open = Edge(picture, *node(game::LevelUnlockID::UpgradeCampEat4)->background, 3.0f);
    const engine::Color32 closed = Edge(picture, *node(game::LevelUnlockID::UpgradeCampEat5)->background, 3.0f);
    EXPECT_GT(open.b, open.r + 60);
    EXPECT_NEAR(closed.r, closed.b, 6);
    EXPECT_NEAR(closed.g, closed.b, 6);
    // The line between the two bought camp nodes is filled gold.
    game::SkillTreeLine* line = nullptr;
    for (game::SkillTreeLine* l : skillTree->skillTreeLines)
        if (l->to->ID == game::LevelUnlockID::UpgradeCampEat2) line = l;
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->Fill(), 1.0f);
    const engine::Rect lineBox = Box(*line);
    const engine::Color32 fill =
        picture.At(static_cast<int>(lineBox.x + lineBox.width / 2.0f), static_cast<int>(lineBox.y + lineBox.height / 2.0f));
    EXPECT_GT(fill.r, 200);
    EXPECT_GT(fill.g, 150);
    EXPECT_LT(fill.b, 120);
    // The chosen node's panel, with the buy button.
    EXPECT_TRUE(Shown(skillTree->upgradeButton));
}

// The list of level unlocks over the inventory, a tapped icon's entry beside it, and the cape
// panel with one cape worn and two still locked.
TEST_F(GearScreens, TheUnlockListAndTheCapePanel) {
    BuildScene();
    SetLevel(9);
    OpenInventory();
    Layout();
    engine::UiTestDriver::Click(*inventory->levelUnlocksButton);
    const engine::Pixmap list = Shoot("level_unlocks");
    ASSERT_TRUE(inventory->levelUpUnlocks->IsShown());
    EXPECT_GT(LitPixels(list, Box(*inventory->levelUpUnlocks)), 2000);
    // A tapped icon writes its entry, readable, in the area beside the grid.
    game::LevelUpUnlocksPartialView* unlocks = inventory->levelUpUnlocks;
    game::UnlockAtLevelUI* first = unlocks->grid->children().front()->GetComponentInChildren<game::UnlockAtLevelUI>(true);
    ASSERT_NE(first, nullptr);
    engine::UiTestDriver::Click(*first);
    const engine::Pixmap entry = Shoot("level_unlock_entry");
    EXPECT_GT(LitPixels(entry, Box(*unlocks->nameLabel)), 100);
    EXPECT_GT(LitPixels(entry, Box(*unlocks->descriptionLabel)), 100);

    inventory->HideLevelUpUnlocks();
    Hero().AddFisihedMission(game::LocationID::Fight25Hard1);
    inventory->ShowCapeUI();
    ASSERT_TRUE(inventory->capePartialView->IsShown());
    engine::UiTestDriver::Click(*inventory->capePartialView->cape1->EquipButton);
    const engine::Pixmap capes = Shoot("capes");
    game::CapePartialView* panel = inventory->capePartialView;
    for (const game::CapeUI* cape : {panel->cape1, panel->cape2, panel->cape3}) {
        const engine::Rect box = Box(*cape);
        EXPECT_GE(box.x, 0.0f);
        EXPECT_LE(box.x + box.width, 1280.0f);
    }
    // The worn cape in its colours, the locked one in grey, both lighter than the panel.
    const auto body = [&capes](const game::CapeUI* cape) {
        return Edge(capes, *cape->itemImage, Box(*cape->itemImage).width * 0.3f);
    };
    const engine::Color32 worn = body(panel->cape1);
    const engine::Color32 locked = body(panel->cape3);
    EXPECT_GT(worn.r, worn.b + 40);
    EXPECT_NEAR(locked.r, locked.b, 12);
    EXPECT_GT(locked.r, 60);
    EXPECT_GT(LitPixels(capes, Box(*panel->cape3->RequirmentLabel)), 100);
}

}  // namespace
}  // namespace worldtest
