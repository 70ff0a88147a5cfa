// The shop and a chest reveal drawn by the SDL renderer off-screen at 1280x720: the dressed hero,
// the grid, the selected item beside the worn one it is compared with; the revealed chest with
// its item cards. Set ASHROAD_SCREENSHOT_DIR to keep the pictures.
#include <algorithm>
#include <string>

#include "game/gear/UIItemStore.h"
#include "game/gear/UiCharacterViewer.h"
#include "game/gear/ViewItemUI.h"
#include "game/meta/ChestView.h"
#include "tests/game/meta/ShopFixture.h"
#include "tests/support/OffscreenRendering.h"
#include "tests/support/PngRead.h"

namespace metatest {
namespace {

using game::ItemCategory;
using game::ItemRarity;
using game::ItemSlot;

class ShopPictures : public testsupport::WithOffscreenRenderer<ShopTest> {
protected:
    // Steps the scene once before drawing, so what the last click changed is in the picture.
    engine::Pixmap Shoot(const std::string& name) {
        Step();
        return testsupport::ShootFrame(*renderer_, name);
    }
    static engine::Rect Rect(const engine::Component& widget) {
        return widget.gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    }
    // Counts pixels whose brightest channel is above 140, so strongly coloured text counts as well
    // as white: (150, 20, 10) is lit, (130, 130, 130) is not. The box is not clipped to the
    // picture, so pass one that lies inside it.
    static int LitPixels(const engine::Pixmap& picture, const engine::Rect& box) {
        int lit = 0;
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y)
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
                const engine::Color32 c = picture.At(x, y);
                if (std::max({c.r, c.g, c.b}) > 140) ++lit;
            }
        return lit;
    }
    // Pixels of wood and gold: red well above blue.
    static int WarmPixels(const engine::Pixmap& picture, const engine::Rect& box) {
        int warm = 0;
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y)
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
                const engine::Color32 c = picture.At(x, y);
                // The sum is an int and does not wrap. (120, 90, 50) counts because 120 > 110,
                // while a grey such as (200, 200, 200) does not.
                if (c.r > c.b + 60) ++warm;
            }
        return warm;
    }
    static bool OnScreen(const engine::Rect& r) {
        // Touching the edge is allowed: x 1200 with width 80 ends at exactly 1280 and passes.
        return r.x >= 0.0f && r.y >= 0.0f && r.x + r.width <= 1280.0f && r.y + r.height <= 720.0f;
    }
};

TEST_F(ShopPictures, TheDressedHeroTheGridAndTheSelectedItemBesideTheWornOne) {
    BuildShop();
    Unlock({game::LevelUnlockID::UnlockHelmet, game::LevelUnlockID::UnlockShield, game::LevelUnlockID::RingSlot1});
    // 1020 brings the fourth tier, whose weapons include epic ones, and 1025 opens the
    // black-market tab pressed at the end.
    Finish(1020);
    Finish(1025);
    Profile().AddGold(12480, false);
    Worn(ItemCategory::Chest, ItemSlot::Chest, ItemRarity::Rare);
    Worn(ItemCategory::Helmet, ItemSlot::Helmet, ItemRarity::Epic);
    Worn(ItemCategory::Weapon, ItemSlot::Weapon, ItemRarity::Rare);
    Worn(ItemCategory::Legs, ItemSlot::Legs);
    Worn(ItemCategory::Boots, ItemSlot::Boots);
    OpenShop();
    const engine::Pixmap grid = Shoot("shop_grid");
    ASSERT_EQ(grid.width, 1280);
    // The limits in these checks are low on purpose of tolerance: they show that something was
    // drawn in the box, not what it looks like.
    EXPECT_GT(LitPixels(grid, Rect(*shop->shopCharacterViewer)), 500) << "the hero on his stage";
    EXPECT_GT(LitPixels(grid, Rect(*shop->goldLabel)), 20);
    // From the second tier on, each armour category has twelve pieces, so the weapons fill the
    // page with no blank cells.
    ASSERT_EQ(shop->ItemCells().size(), 12u);
    for (game::UIItemStore* cell : shop->ItemCells()) {
        EXPECT_TRUE(OnScreen(Rect(*cell)));
        EXPECT_GT(LitPixels(grid, Rect(*cell->itemCost)), 10) << "its price is written";
    }

    // An epic weapon selected and compared with the worn rare one.
    game::UIItemStore* epic = nullptr;
    // The loop does not stop at a match, so the last epic cell is the one taken.
    for (game::UIItemStore* cell : shop->ItemCells())
        if (cell->item->ItemRarity == ItemRarity::Epic) epic = cell;
    ASSERT_NE(epic, nullptr);
    // The cell is selected before comparing, since the comparison is between the selected item and
    // the worn one.
    Click(epic);
    Click(shop->compareButton);
    const engine::Pixmap compare = Shoot("shop_compare");
    const engine::Rect a = Rect(*shop->clickedItemUI);
    const engine::Rect b = Rect(*shop->equippedItemUI);
    // Either panel may be the left one, and their edges may touch. With b from 500 to 880 and a
    // starting at 900, the second half fails but the first holds.
    EXPECT_TRUE(a.x >= b.x + b.width || b.x >= a.x + a.width) << "side by side";
    EXPECT_TRUE(OnScreen(a));
    EXPECT_TRUE(OnScreen(b));
    const engine::Rect frame = Rect(*shop->clickedItemUI->itemBackground);
    // Samples one pixel just inside the left edge at half height, where the frame is and not the
    // item's picture. A frame starting at x 100 is read at 102.
    const engine::Color32 orange = compare.At(static_cast<int>(frame.x + 2.5f), static_cast<int>(frame.y + frame.height / 2));
    EXPECT_GT(orange.r, orange.b + 100) << "the epic frame";
    const engine::Rect worn = Rect(*shop->equippedItemUI->itemBackground);
    const engine::Color32 green = compare.At(static_cast<int>(worn.x + 2.5f), static_cast<int>(worn.y + worn.height / 2));
    EXPECT_GT(green.g, green.r + 60) << "the rare frame";
    // The grid stays visible beside both panels.
    EXPECT_GT(LitPixels(compare, Rect(*shop->ItemCells().back()->itemCost)), 10);

    // The market is opened straight from the comparison, so its panels must fit the screen after
    // that state too.
    Click(shop->blackMarketButton);
    const engine::Pixmap market = Shoot("shop_black_market");
    for (game::ViewItemUI* panel : shop->UiItems) {
        EXPECT_TRUE(OnScreen(Rect(*panel)));
        EXPECT_GT(LitPixels(market, Rect(*panel->nameLabel)), 20) << "the piece's name";
    }
    EXPECT_GT(LitPixels(market, Rect(*shop->BlackMarketTimer)), 20);
}

TEST_F(ShopPictures, AChestRevealWithItsItemCards) {
    game::ChestView* chests = nullptr;
    {
        // The scene is put together by hand instead of through BuildShop, so shop stays null in
        // this test. The manager has to be set here because OpenView and Box() both go through it.
        engine::ConstructionScope scope;
        engine::GameObject& views = game::Scenes::AddWorldAndFightSingletons();
        game::Scenes::AddGearViews(views, nullptr);
        chests = game::ChestView::Create(views);
        manager = views.GetComponent<game::ViewManagerWorld>();
    }
    Profile().AddRuby(2400, false);
    // The keys are given before the view opens, and they are epic ones to match the chest at index
    // 2 opened below.
    Profile().AddChestKey(game::ChestViewChestType::Epic, 2);
    manager->OpenView(game::ViewType::Chest);
    const engine::Pixmap panels = Shoot("chests");
    for (game::ChestViewChest* chest : chests->chests) {
        EXPECT_TRUE(OnScreen(Rect(*chest)));
        EXPECT_GT(WarmPixels(panels, Rect(*chest->chestSprite)), 3000) << "the chest is drawn";
        EXPECT_GT(LitPixels(panels, Rect(*chest->containLabel)), 20);
    }
    game::ChestViewChest& epic = *chests->chests[2];
    Click(epic.keyButton);
    Click(Box()->YesButton);
    // The time for three items, matching the three cards expected below. The loop runs 0.1 s past
    // it in steps of 0.05, so a reveal of 2 s would take about 42 steps and the picture shows its
    // end.
    const float seconds = game::ChestView::RevealSeconds(3);
    for (float t = 0.0f; t < seconds + 0.1f; t += 0.05f) Step(0.05);
    const engine::Pixmap reveal = Shoot("chest_reveal");
    ASSERT_EQ(chests->animationItems.size(), 3u);
    for (game::ChestViewItem* card : chests->animationItems) {
        EXPECT_TRUE(OnScreen(Rect(*card)));
        EXPECT_GT(LitPixels(reveal, Rect(*card->itemImage)), 100) << "the item's picture";
        EXPECT_GT(LitPixels(reveal, Rect(*card->nameLabel)), 20) << "its name";
    }
    EXPECT_GT(WarmPixels(reveal, Rect(*epic.chestSprite)), 3000) << "the chest in the middle, not dimmed";
    // Dimming shrinks the gap between red and blue. (200, 120, 60) is warm with a gap of 140, but
    // at a quarter of the brightness it is (50, 30, 15) with a gap of 35 and no longer counts. The
    // same measure therefore tells the opened chest from the panels behind it.
    EXPECT_LT(WarmPixels(reveal, Rect(*chests->chests[0]->chestSprite)), 300) << "the panels behind are dimmed";
    EXPECT_TRUE(Shown(chests->animationButton));
}

}  // namespace
}  // namespace metatest
