#pragma once
// The item chests: four kinds (Common, Rare, Epic, Set), each opened for rubies or with a key of
// its kind after a question. The contents come from seeds of the profile's creation date and of
// how often that kind was opened (GameBalancer::GetItemForChestViewChest), are owned and saved
// before the reveal starts: the chest flies to the middle, shakes, opens and lays out its items,
// and the collect button puts everything back.
//
// Opened from the world HUD through the scene's ViewManagerWorld. Mouse: the panels' buttons and
// the collect button. Keys: 1 to 4 open the chest of that kind (its key first), Enter collects a
// finished reveal, Escape closes the view (not during a reveal).
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/hero/Party.h"
#include "game/hero/items/Item.h"
#include "game/views/View.h"

namespace game {

class ChestView;
class FightDoneBurst;

// One kind's panel.
class ChestViewChest : public engine::Component {
public:
    engine::Label* costLabel = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* containLabel = nullptr;
    ChestViewChestType chestViewChestType = ChestViewChestType::Common;
    engine::GameObject* keyButton = nullptr;
    engine::GameObject* openButton = nullptr;
    engine::GameObject* Glow = nullptr;
    FightDoneBurst* OpenFx = nullptr;
    engine::Image* chestSprite = nullptr;
    std::string OpenSprite;
    std::string CloseSprite;
    ChestView* chestView = nullptr;

    void SetChest();
    // The ruby button: the price, the question, then the opening.
    void OnPress();
    // The key button: the question, then the opening with one key (none left: nothing).
    void UseKey();
    void OpenChestPopUp(std::function<void()> OnPressYes);
    void Open();
    engine::Transform& GetChestSpriteTransform();
    void SetOpenSprite();
    void SetCloseSprite();
    std::string GetContainText() const;
};

// The key counter of one kind.
class ChestViewKey : public engine::Component {
public:
    engine::Label* countLabel = nullptr;
    void Init(ChestViewChestType type);
};

// One revealed item's card.
class ChestViewItem : public engine::Component {
public:
    static constexpr engine::Vec2 kSize{190.0f, 230.0f};
    engine::Image* itemImage = nullptr;
    engine::Image* itemFrame = nullptr;
    engine::Label* nameLabel = nullptr;

    static void RegisterTemplate();
    void Init(const ItemPtr& item);
    void ShowText();
};

class ChestView : public View {
public:
    // Item places for one, two and three items.
    static std::vector<int> GetItemPlaces(std::size_t count);
    // The reveal's length for that many items, in seconds.
    static float RevealSeconds(std::size_t count);

    static ChestView* Create(engine::GameObject& manager);

    std::vector<ChestViewChest*> chests;
    ChestViewKey* commonKey = nullptr;
    ChestViewKey* rareKey = nullptr;
    ChestViewKey* epicKey = nullptr;
    ChestViewKey* setKey = nullptr;
    engine::Label* rubyLabel = nullptr;
    engine::Image* animationBackground = nullptr;
    engine::Transform* animationParent = nullptr;
    engine::GameObject* animationButton = nullptr;
    std::array<engine::Transform*, 5> chestAnimationPositions{};
    ChestViewChest* animationChest = nullptr;
    std::vector<ItemPtr> items;
    std::vector<ChestViewItem*> animationItems;
    engine::Vec3 startPositionChest;
    engine::Button* closeButton = nullptr;

    void OnOpenView() override;
    void OnCloseView() override;
    bool OnFocusEscape() override;
    void Update() override;

    void Init();
    void SetKeyCount();
    void SetRubyLabel();
    // A reveal is on screen (started and not yet collected).
    bool IsRevealing() const { return animationChest != nullptr; }
    void ShowRewardScreen(std::vector<ItemPtr> chestItems, ChestViewChest& chest);
    void PickUpChestItems();

private:
    void AnimateChest();
    void LayOutItem(std::size_t index, int place);

    engine::Sequence reveal_;
};

}  // namespace game
