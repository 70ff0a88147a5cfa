#pragma once
// The achievement view (ViewType::Achievement) lists the permanent achievements, collectable ones
// first, as a scrolling list; the contracts view (ViewType::Contracts) shows the hero's three daily
// contracts and his weekly one on fixed buttons, and is the one moment contracts are renewed.
// Both pay rubies on a press (mouse, or Tab to the button and Enter) and save; Escape closes.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "game/hero/Achievements.h"
#include "game/views/View.h"

namespace game {

class RubyBurst;

// One row of the achievement list.
class AchievementEntryUI : public engine::Component {
public:
    static constexpr engine::Vec2 kSize{1000.0f, 96.0f};

    static AchievementEntryUI* Create(engine::GameObject& parent, float y);

    engine::Label* NameLabel = nullptr;
    engine::Label* DescriptionLabel = nullptr;
    engine::Label* RewardLabel = nullptr;
    engine::Label* ProgressToReachLabel = nullptr;
    engine::Label* CurrentProgressLabel = nullptr;
    engine::Label* DoneLabel = nullptr;
    engine::Slider* progressSlider = nullptr;
    engine::Button* collectButton = nullptr;
    engine::GameObject* diamond = nullptr;
    std::shared_ptr<Achievement> achievement;

    void Init(const std::shared_ptr<Achievement>& a);
    void SetButtonState(const Achievement& a);
    void OnPressCollect();
};

class AchievementView : public View {
public:
    static AchievementView* Create(engine::GameObject& manager);

    engine::GameObject* AchievementParent = nullptr;
    engine::Label* rubiesAmount = nullptr;
    RubyBurst* rubyFx = nullptr;
    engine::ScrollRect* scrollView = nullptr;
    // The rows of this opening, in list order.
    std::vector<AchievementEntryUI*> entries;

    // The collectable first, then the open ones, then the collected; each by OrderInUI, stable.
    static std::vector<std::shared_ptr<Achievement>> SortForList(std::vector<std::shared_ptr<Achievement>> records);

    void OnOpenView() override;
    void OnCloseView() override;
    void SetRubyLabel();
    void PlayFxOnPosition(float x, float y);
};

// One contract of the contracts view.
class ContractUIButton : public engine::Component {
public:
    static constexpr engine::Vec2 kDailySize{320.0f, 250.0f};
    static constexpr engine::Vec2 kWeeklySize{1000.0f, 130.0f};

    static ContractUIButton* Create(engine::GameObject& parent, std::string name, engine::Vec2 size,
                                    engine::Vec2 position);

    engine::Label* NameLabel = nullptr;
    engine::Label* RewardLabel = nullptr;
    engine::Label* ProgressLabel = nullptr;
    engine::Slider* progressSlider = nullptr;
    engine::Label* CollectLabel = nullptr;
    engine::GameObject* Reward = nullptr;
    engine::Button* button = nullptr;
    std::shared_ptr<Achievement> achievement;

    void Init(const std::shared_ptr<Achievement>& a);
    void SetButtonIsCollected();
    void OnClose();
    void OnPress();
    bool IsPulsing() const { return collectPulse.IsActive() || rewardPulse.IsActive(); }

private:
    engine::Tween collectPulse;
    engine::Tween rewardPulse;
};

class ContractsView : public View {
public:
    static ContractsView* Create(engine::GameObject& manager);

    std::vector<ContractUIButton*> dailyContracts;
    std::vector<ContractUIButton*> weeklyContracts;
    engine::Label* rubyLabel = nullptr;
    RubyBurst* rubyFx = nullptr;

    void OnOpenView() override;
    void OnCloseView() override;
    void SetRubiessLabel();
    void PlayFx(float x, float y, float z);
};

}  // namespace game
