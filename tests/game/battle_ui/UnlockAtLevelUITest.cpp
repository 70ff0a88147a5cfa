// The unlock tile: which picture each kind of unlock shows, the level number on request, and a
// reward kind without a picture leaving the tile as it was.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Canvas.h"
#include "game/battle_ui/UnlockAtLevelUI.h"
#include "game/hero/items/Item.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "game/views/UiStyle.h"
#include "tests/support/FightScenario.h"

namespace {

using game::LevelUnlock;
using game::LevelUnlockID;
using game::Resource;
using game::ResourceType;

class UnlockTile : public testsupport::FightScenarioTest {
protected:
    // Each call builds a new canvas and a new tile under the same names. The returned pointer is
    // not freed here, so a test just uses it.
    game::UnlockAtLevelUI* Tile() {
        engine::Canvas* canvas = game::UiStyle::CreateViewCanvas("Tiles");
        return game::UnlockAtLevelUI::Create(canvas->gameObject(), "Tile", {}, 72.0f, {300.0f, 72.0f});
    }
    // A tile without a sprite answers an empty name, so a missing picture fails the comparison
    // instead of dereferencing null.
    static std::string Picture(const game::UnlockAtLevelUI& tile) {
        return tile.image->sprite() ? tile.image->sprite()->name : std::string();
    }
};

TEST_F(UnlockTile, EachKindOfUnlockShowsItsPicture) {
    struct Case {
        LevelUnlock unlock;
        std::string picture;
    };
    // The expected names cover each way a picture is chosen: a fixed one for skill points, a
    // prefix plus the text stem or the id's name, and a reward prefix plus the resource type, as
    // in LevelUpIcon_Reward_ plus Gold.
    const Case cases[] = {
        {LevelUnlock(LevelUnlock::kSkillPointLevel, false, 4), "Icon_ObsidianFist"},
        {LevelUnlock(LevelUnlockID::HealAtLevelUp, 0, false, 2.0f, "HealAtLevelUp", 3), "LevelUpIcon_HealAtLevelUp"},
        // No text stem: the id's name.
        {LevelUnlock(LevelUnlockID::MaxHP3, 0, false, 1.0f, "", 1), "LevelUpIcon_MaxHP3"},
        {LevelUnlock(5, false, Resource(ResourceType::Gold, 125)), "LevelUpIcon_Reward_Gold"},
        {LevelUnlock(5, false, Resource(ResourceType::Ruby, 7)), "LevelUpIcon_Reward_Ruby"},
    };
    // One tile serves all cases. Neighbouring cases expect different pictures, so a picture left
    // over from the case before would fail the next one.
    game::UnlockAtLevelUI* tile = Tile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        tile->SetUnlock(c.unlock, false);
        EXPECT_EQ(Picture(*tile), c.picture);
        EXPECT_TRUE(tile->gameObject().activeSelf());
        EXPECT_FALSE(tile->levelLabel->gameObject().activeSelf());
    }
    // An item reward shows the item.
    const std::vector<LevelUnlock> level2 = game::CharacterLevelUpManager::GetRewardUnlocksForLevel(2);
    // Both assertions stop the test before front() is called on an empty list or a null Item is
    // dereferenced.
    ASSERT_FALSE(level2.empty());
    ASSERT_TRUE(level2.front().Item);
    tile->SetUnlock(level2.front(), false);
    EXPECT_EQ(Picture(*tile), level2.front().Item->GetSpritePath());
    // The log is read last, so this covers every SetUnlock call above.
    EXPECT_FALSE(fight.Log().Contains("Failed to"));
}

TEST_F(UnlockTile, AskedForItTheTileShowsTheLevelAndANameOrDescription) {
    game::UnlockAtLevelUI* tile = Tile();
    const LevelUnlock points(LevelUnlock::kSkillPointLevel, false, 4);
    tile->SetUnlock(points, true);
    EXPECT_TRUE(tile->levelLabel->gameObject().activeSelf());
    // The label prints the level as it is, so the special skill point level appears as 9999.
    EXPECT_EQ(tile->levelLabel->text(), "9999");
    tile->SetNameLabel();
    EXPECT_EQ(tile->nameLabel->text(), points.GetNameWithValues());
    // The description goes into the same label as the name and replaces it, so the name has to be
    // checked before this call.
    tile->SetDescriptionToNameLabel();
    EXPECT_EQ(tile->nameLabel->text(), points.GetColoredDescriptionWithValues());
    EXPECT_EQ(tile->GetDescription(), points.GetColoredDescriptionWithValues());
    tile->Hide();
    EXPECT_FALSE(tile->gameObject().activeSelf());
}

TEST_F(UnlockTile, ARewardKindWithoutAPictureKeepsTheLastOneAndSaysSo) {
    game::UnlockAtLevelUI* tile = Tile();
    // Gold comes first to give the tile a known picture. The Item resource then finds none, and
    // Gold must still be there.
    tile->SetUnlock(LevelUnlock(5, false, Resource(ResourceType::Gold, 10)), false);
    tile->SetUnlock(LevelUnlock(6, false, Resource(ResourceType::Item, 1)), false);
    EXPECT_EQ(Picture(*tile), "LevelUpIcon_Reward_Gold");
    EXPECT_TRUE(fight.Log().Contains("Failed to load level up image for: Reward"));
}

}  // namespace
