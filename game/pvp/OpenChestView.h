#pragma once
// The season chest's opening: the chest opens, its rewards are laid out as badges (paid already by
// the claim), and a tap (or Enter or Space) sends them to the counters and closes the view.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Routine.h"
#include "game/views/View.h"

namespace engine {
class GameObject;
class Image;
class Label;
class Transform;
}  // namespace engine

namespace game {

#define ASHROAD_CHEST_REWARD_TYPE_LIST(X) X(Gold, 0) X(Rubies) X(Trophies) X(Cards)
ASHROAD_ENUM(ChestRewardType, int, ASHROAD_CHEST_REWARD_TYPE_LIST)
#undef ASHROAD_CHEST_REWARD_TYPE_LIST

class ChestRewardUI : public engine::Component {
public:
    engine::Label* amountLabel = nullptr;
    engine::GameObject* goldImage = nullptr;
    engine::GameObject* rubyImage = nullptr;
    engine::GameObject* trophyImage = nullptr;
    engine::GameObject* cardImage = nullptr;

    static ChestRewardUI* Create(engine::GameObject& parent);
    void Init(ChestRewardType type, int amount);
};

class OpenChestView : public View {
public:
    engine::Image* background = nullptr;
    engine::Transform* chest = nullptr;
    engine::Transform* chestHeader = nullptr;
    engine::Image* chestImage = nullptr;
    engine::Image* chestBackground = nullptr;
    engine::GameObject* glow = nullptr;
    engine::Transform* rewardParent = nullptr;
    float startYChest = 0.0f;
    float moveChestDownTime = 0.45f;
    bool waitingForClick = false;
    bool canClick = false;
    // "Click or press Enter", while the view waits for it.
    engine::GameObject* hint = nullptr;
    // Called when the view has closed (the world hides the HUD's chest).
    std::function<void()> onDone;

    static OpenChestView* Create(engine::GameObject& views);

    void OnOpenView() override;
    void Update() override;
    bool ClosesOnEscape() override { return false; }
    void OnClickDone();
    void Reset();

    std::vector<ChestRewardUI*> badges;

private:
    engine::Routine ChestRoutine();
};

}  // namespace game
