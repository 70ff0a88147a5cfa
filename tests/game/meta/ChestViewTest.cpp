// The item chests in the gear screens' scene with the chest view as the world scene adds it:
// paying, keys, the contents' seeds and levels, the reveal and collecting, and the Set panel.
#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/Clock.h"
#include "game/balancing/GameBalancer.h"
#include "game/hero/items/CharacterEquipment.h"
#include "game/hero/items/SetItemsFactory.h"
#include "game/meta/ChestView.h"
#include "tests/game/meta/ShopFixture.h"

namespace metatest {
namespace {

using game::ChestView;
using game::ChestViewChest;
using game::ChestViewChestType;
using game::ItemCategory;
using game::ItemRarity;

// Puts the chest view beside the gear views in one scene. A test builds the scene, gives rubies or
// keys, opens the view and presses its panels; `chests` stays null until BuildChests() has run.
class ChestTest : public ShopTest {
protected:
    void BuildChests() {
        // The world scene's views, as its start-up builds them.
        {
            engine::ConstructionScope scope;
            engine::GameObject& views = game::Scenes::AddWorldAndFightSingletons();
            game::Scenes::AddGearViews(views, nullptr);
            chests = ChestView::Create(views);
            canvas = views.GetComponent<engine::Canvas>();
            manager = views.GetComponent<game::ViewManagerWorld>();
        }
        // The contents are seeded from this date, so it is fixed to make the seeds the same on
        // each run.
        Profile().LocalCreateDate = engine::DateTime(2025, 3, 14, 9, 26, 53, 411);
    }
    void OpenChests() {
        manager->OpenView(game::ViewType::Chest);
        // Elements need their places before presses and rectangles mean anything.
        Layout();
    }
    // The type's value is the index, so the view's array has to keep the order of the enum.
    ChestViewChest& Panel(ChestViewChestType type) { return *chests->chests[static_cast<std::size_t>(type)]; }
    void Reveal() {
        // The length depends on the number of items, so a chest must have been opened before this
        // is called.
        const float seconds = ChestView::RevealSeconds(chests->items.size());
        // Goes on in steps of 0.05 s until 0.1 s past the end, so the rounding of summed floats
        // cannot leave the reveal just short of finished.
        for (float t = 0.0f; t < seconds + 0.1f; t += 0.05f) Step(0.05);
        Layout();
    }
    ChestView* chests = nullptr;
};

TEST_F(ChestTest, ExactlyTheRubyPriceOpensAChestAndLessShowsTheMessage) {
    BuildChests();
    Profile().AddRuby(149, false);
    OpenChests();
    EXPECT_EQ(Text(Panel(ChestViewChestType::Common).costLabel), "150");
    EXPECT_EQ(Text(Panel(ChestViewChestType::Set).costLabel), "1500");
    Click(Panel(ChestViewChestType::Common).openButton);
    EXPECT_EQ(BoxText(), T("General.NotEnoughRubies"));
    Click(Box()->OkButton);

    // Brings the balance from 149 to exactly 150. Reaching 0 afterwards shows the full price was
    // taken.
    Profile().AddRuby(1, false);
    Click(Panel(ChestViewChestType::Common).openButton);
    EXPECT_EQ(BoxText(), T("General.OpenQuestion"));
    // Read while the question is still open, so that only what the answer does is counted.
    const int saves = Saves();
    const int owned = Equipment().GetTotalEquipmentCount();
    Click(Box()->YesButton);
    EXPECT_EQ(Profile().GetRubys(), 0);
    EXPECT_EQ(Text(chests->rubyLabel), "0");
    EXPECT_EQ(Profile().GetTimesOpenedChest(ChestViewChestType::Common), 1);
    // The two items already belong to the hero while the reveal has only begun; the animation
    // merely shows them.
    EXPECT_EQ(Equipment().GetTotalEquipmentCount(), owned + 2);
    EXPECT_GT(Saves(), saves) << "saved before the reveal";
    EXPECT_TRUE(chests->IsRevealing());
}

TEST_F(ChestTest, TheContentsComeFromTheCreationDateAndTheRaisedCounterAndSurviveASave) {
    BuildChests();
    const int64_t ticks = Profile().LocalCreateDate.Ticks();
    // Folds the 64-bit tick count into 32 bits: the low half, XORed with the high half less its
    // top two bits.
    const uint32_t d = static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>((ticks >> 32) & 0x3FFFFFFF);
    Profile().AddTimesOpenedChest(ChestViewChestType::Epic, 4);
    // The counter goes from 4 to 5 before the seeds are taken, so the fifth chest is seeded with
    // 5. Reading it before the raise would repeat the seeds of the fourth.
    Profile().AddChestCount(ChestViewChestType::Epic);  // as Open raises it first
    // With the counter at 5, the three seeds are d + 5102, d + 5202 and d + 5302. They are
    // compared unsigned, where the sum may wrap around.
    const std::vector<int32_t> seeds = game::GameBalancer::GetChestViewChestSeeds(ChestViewChestType::Epic);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<uint32_t>(seeds[static_cast<std::size_t>(i)]), d + 2u + 5u * 1000u + 100u * (i + 1u));

    // Only the five basic kinds open: an Epic chest still finds three of them, and the draw repeats.
    const auto first = game::GameBalancer::GetItemForChestViewChest(ChestViewChestType::Epic);
    // The counter is not raised in between, so the second draw has the same seeds and must find
    // the same kinds.
    const auto again = game::GameBalancer::GetItemForChestViewChest(ChestViewChestType::Epic);
    ASSERT_EQ(first.size(), 3u);
    std::set<ItemCategory> categories;
    for (std::size_t i = 0; i < 3; ++i) {
        categories.insert(first[i]->ItemCategory);
        EXPECT_EQ(first[i]->ItemCategory, again[i]->ItemCategory);
        // An Epic chest holds two Epic items and then one Rare.
        EXPECT_EQ(first[i]->ItemRarity, i < 2 ? ItemRarity::Epic : ItemRarity::Rare);
        EXPECT_EQ(first[i]->ItemLevel, 3) << "nothing owned above level 2";
    }
    EXPECT_EQ(categories.size(), 3u);

    // The counters and the items come back from the save; the next chest draws the same again.
    OpenChests();
    Profile().AddChestKey(ChestViewChestType::Rare, 1);
    // The key came after the view had been opened, so the view is set up again to offer the key
    // button.
    chests->Init();
    Click(Panel(ChestViewChestType::Rare).keyButton);
    Click(Box()->YesButton);
    // Held by the test, since the reset below takes away the world these items came from.
    const std::vector<game::ItemPtr> got = chests->items;
    ASSERT_EQ(got.size(), 2u);
    const game::SaveData record = game::SaveHandler::Instance().GetSaveData();
    // Wipes the running state, so what is found afterwards can only come from the record. `chests`
    // is not used again after this.
    game::ResetProcessStateForTests();
    ASSERT_TRUE(testsupport::LoadItemWorld());
    Profile().Init();
    ASSERT_TRUE(game::SaveHandler::Instance().LoadData(record));
    // The counter has to survive: if it fell back to 0, the next Rare chest would have the seeds
    // of this one again.
    EXPECT_EQ(Profile().GetTimesOpenedChest(ChestViewChestType::Rare), 1);
    EXPECT_EQ(Profile().GetChestKeyCount(ChestViewChestType::Rare), 0);
    for (const game::ItemPtr& item : got) {
        const auto& owned = Equipment().GetAllItems();
        EXPECT_TRUE(std::any_of(owned.begin(), owned.end(), [&](const game::ItemPtr& o) {
            // Loading makes new objects, so an item is recognised by seed, level and name and not
            // by its pointer.
            return o->Seed == item->Seed && o->ItemLevel == item->ItemLevel && o->GetName() == item->GetName();
        }));
    }
}

TEST_F(ChestTest, ChestItemsFollowTheBestOwnedLevelOfTheirKind) {
    BuildChests();
    struct Case {
        const char* name;
        int ownedLevel;  // 0: none owned
        ItemRarity rarity;
        // The levels that may come out, and that must all be seen. At least 3; one above the best
        // owned for Rare and Epic; for Common either the same or one above; and never more than 7.
        std::set<int> levels;
    };
    const Case cases[] = {
        {"none owned", 0, ItemRarity::Rare, {3}},    {"best 2", 2, ItemRarity::Epic, {3}},
        {"best 5 rare", 5, ItemRarity::Rare, {6}},   {"best 5 epic", 5, ItemRarity::Epic, {6}},
        {"best 5 common", 5, ItemRarity::Common, {5, 6}}, {"best 7 epic", 7, ItemRarity::Epic, {7}},
        {"best 7 common", 7, ItemRarity::Common, {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no items, or the boots of an earlier case would still count as the
        // best owned.
        game::ResetProcessStateForTests();
        ASSERT_TRUE(testsupport::LoadItemWorld());
        Profile().Init();
        if (c.ownedLevel > 0) {
            // A weaker pair goes in first, so taking the first owned item as the measure would
            // give a wrong level.
            Owned(ItemCategory::Boots, ItemRarity::Common, 1);
            Owned(ItemCategory::Boots, ItemRarity::Common, c.ownedLevel);
        }
        std::set<int> seen;
        // Sixty draws, because a Common item may get either of two levels and the comparison below
        // demands to see both.
        for (int i = 0; i < 60; ++i)
            seen.insert(game::GameBalancer::GetItemLevelForChestInChestView(ItemCategory::Boots, c.rarity));
        EXPECT_EQ(seen, c.levels);
    }
}

TEST_F(ChestTest, TheRevealLaysTwoItemsOnTheMiddlePlacesIgnoresPressesAndCollectingPutsTheChestBack) {
    BuildChests();
    // One key for the full reveal, the other for closing in the middle of one at the end.
    Profile().AddChestKey(ChestViewChestType::Common, 2);
    // Enough rubies to open the Rare chest, so if no box appears, the reveal blocked the press and
    // not the price.
    Profile().AddRuby(1000, false);
    OpenChests();
    ChestViewChest& common = Panel(ChestViewChestType::Common);
    EXPECT_TRUE(Shown(common.keyButton));
    // With a key in hand the panel offers the key in place of the ruby price.
    EXPECT_FALSE(Shown(common.openButton));
    EXPECT_EQ(Text(chests->commonKey->countLabel), "2");
    EXPECT_FALSE(Shown(chests->rareKey)) << "no rare key";
    // The reveal moves the sprite away from its panel, so its parent and its place are noted
    // before the chest is opened.
    engine::Transform* home = common.chestSprite->transform().parent();
    const engine::Rect place = common.chestSprite->rectTransform().ScreenRect();

    Click(common.keyButton);
    Click(Box()->YesButton);
    EXPECT_EQ(Text(chests->commonKey->countLabel), "1");
    ASSERT_TRUE(chests->IsRevealing());
    EXPECT_TRUE(Shown(chests->animationBackground));
    // Collecting is offered only once the items have landed.
    EXPECT_FALSE(Shown(chests->animationButton));

    // Presses during the reveal: the dimmer takes them, and a direct call is ignored too.
    Click(Panel(ChestViewChestType::Rare).openButton);
    EXPECT_EQ(Box(), nullptr);
    Panel(ChestViewChestType::Rare).OnPress();
    EXPECT_EQ(Box(), nullptr);
    // The ignored presses must not have replaced the chest being shown either.
    EXPECT_EQ(chests->animationChest, &common);

    Reveal();
    EXPECT_TRUE(Shown(chests->animationButton));
    ASSERT_EQ(chests->animationItems.size(), 2u);
    // There are five places, 0 to 4. One item takes the middle, three are spread over 0, 2 and 4.
    EXPECT_EQ(ChestView::GetItemPlaces(1), std::vector<int>{2});
    EXPECT_EQ(ChestView::GetItemPlaces(3), (std::vector<int>{0, 2, 4}));
    for (std::size_t i = 0; i < 2; ++i) {
        const int at = ChestView::GetItemPlaces(2)[i];
        EXPECT_EQ(chests->animationItems[i]->transform().localPosition(),
                  chests->chestAnimationPositions[static_cast<std::size_t>(at)]->localPosition());
        EXPECT_TRUE(Shown(chests->animationItems[i]->nameLabel));
    }
    // One equip sound for each of the two items, but a single opening sound for the chest.
    EXPECT_EQ(Played(game::AudioClipID::LightArmorEquip), 2);
    EXPECT_EQ(Played(game::AudioClipID::OpenChest), 1);

    Click(chests->animationButton);
    EXPECT_FALSE(chests->IsRevealing());
    EXPECT_EQ(common.chestSprite->transform().parent(), home);
    // The sprite has just gone back to its old parent, and its rectangle is right only after a new
    // layout.
    Layout();
    const engine::Rect back = common.chestSprite->rectTransform().ScreenRect();
    EXPECT_NEAR(back.x, place.x, 0.5f);
    EXPECT_NEAR(back.y, place.y, 0.5f);
    EXPECT_TRUE(chests->animationItems.empty());
    EXPECT_FALSE(Shown(chests->animationBackground));
    EXPECT_EQ(Played(game::AudioClipID::HeavyArmorEquip), 1);

    // Closing during a reveal puts the chest back too.
    Click(common.keyButton);
    Click(Box()->YesButton);
    ASSERT_TRUE(chests->IsRevealing());
    // Closes without waiting or collecting, so the view itself has to end the reveal and hand the
    // sprite back.
    chests->CloseView();
    EXPECT_EQ(common.chestSprite->transform().parent(), home);
    EXPECT_FALSE(chests->IsRevealing());
}

TEST_F(ChestTest, TheSetChestHidesWhileEverySetPieceIsOwnedAndComesBackWhenOneIsNot) {
    BuildChests();
    // With the whole catalogue owned, a Set chest would have nothing new to give.
    for (const game::ItemPtr& item : game::SetItemsFactory::GetNormalSetItems()) Equipment().AddItem(item);
    OpenChests();
    EXPECT_FALSE(Shown(&Panel(ChestViewChestType::Set)));
    chests->CloseView();
    // The view decides when it opens, so it is closed before the piece is taken away and opened
    // again after.
    Equipment().RemoveItem(game::SetItemsFactory::GetNormalSetItems().front(), nullptr);
    OpenChests();
    EXPECT_TRUE(Shown(&Panel(ChestViewChestType::Set)));
}

}  // namespace
}  // namespace metatest
