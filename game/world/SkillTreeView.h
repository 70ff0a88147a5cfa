#pragma once
// The skill tree, where the hero's skill points buy account-level unlocks. Each node sells one
// entry of the unlock catalogue at its skill-point cost; a node can be bought once any one of its
// prerequisite nodes is bought (a node without prerequisites always can). Bought nodes light up,
// the lines to bought neighbours fill over 25 frames, and an effect sized by the cost plays. A
// purchase is saved at once.
//
// The tree is drawn from its data (SkillTreeData): the nodes under `skillHolder`, the lines under
// `lineHolder`, in a view that scrolls both ways (drag or wheel). Below it the selection panel
// tells about the chosen node and holds the buy button.
//
// Keys: the arrows move to the nearest node that way and choose it, Enter (or Space) buys the
// chosen node, Escape closes.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "game/balancing/LevelUnlock.h"
#include "game/views/View.h"

namespace game {

class FightDoneBurst;
class SkillTreeLine;
class SkillTreeView;
struct SkillTreeData;

class SkillTreeSkill : public engine::Component {
public:
    static constexpr float kSide = 64.0f;
    static constexpr engine::Color kGreyText{0.5f, 0.5f, 0.5f, 1.0f};

    LevelUnlockID ID = LevelUnlockID::Reward;
    engine::Image* background = nullptr;
    engine::Image* skillImage = nullptr;
    engine::Image* skillPointImage = nullptr;
    engine::Image* frame = nullptr;  // may be missing
    engine::Label* costLabel = nullptr;
    int cost = 0;
    std::string unlocked;  // the frame's sprite once bought
    engine::GameObject* costParent = nullptr;
    std::vector<SkillTreeSkill*> requirments;
    bool IsPlayingAudio = false;
    // The view the node belongs to (its lines, its effects).
    SkillTreeView* view = nullptr;

    void Set(const LevelUnlock& unlock);
    bool IsUnlocked() const;
    bool CanBeUnlocked() const;
    void SetGrayStatus();
    void SetUnlockApperance();
    void UnlockSkill() { SetUnlockApperance(); }
    void UnlockMe();
    void PlayFx();
    std::vector<SkillTreeLine*> GetUnlockedLinesLeadingToMe() const;
    engine::Routine UnlockOverTime(SkillTreeLine* line);
};

class SkillTreeLine : public engine::Component {
public:
    static constexpr float kFillPerFrame = 0.04f;
    static constexpr engine::Color kGreyLine{0.38f, 0.38f, 0.44f, 1.0f};

    SkillTreeSkill* from = nullptr;
    SkillTreeSkill* to = nullptr;
    engine::Slider* slider = nullptr;
    engine::Image* image = nullptr;

    float Fill() const { return slider ? slider->value() : 0.0f; }
    void SetFill(float value);
};

class SkillTreeView : public View {
public:
    static constexpr float kStartLevelVolume = 0.7f;
    static constexpr float kVictoryVolume = 0.5f;

    // The view under the manager, its tree drawn from the packaged data (an empty tree, logged,
    // when the data cannot be read).
    static SkillTreeView* Create(engine::GameObject& manager);
    static SkillTreeView* Create(engine::GameObject& manager, const SkillTreeData& tree);

    engine::Label* availableSkillPoints = nullptr;
    engine::Label* costClickedSkill = nullptr;
    engine::Label* nameClickedSkill = nullptr;
    engine::Label* descClickedSkill = nullptr;
    engine::Image* imageClickedSkill = nullptr;
    engine::Image* costImageClickedSkill = nullptr;
    engine::Image* backgroundSkill = nullptr;
    engine::Button* upgradeButton = nullptr;
    engine::GameObject* clickedSkill = nullptr;
    engine::GameObject* imagebehindText = nullptr;
    std::vector<SkillTreeSkill*> skillTreesSkills;
    std::vector<SkillTreeLine*> skillTreeLines;
    engine::Transform* skillHolder = nullptr;
    engine::Transform* lineHolder = nullptr;
    engine::GameObject* costParent = nullptr;
    std::string unlockedSprite;
    std::string lockedSprite;
    SkillTreeSkill* activeSkill = nullptr;
    FightDoneBurst* big = nullptr;
    FightDoneBurst* medium = nullptr;
    FightDoneBurst* small = nullptr;
    FightDoneBurst* menuFx = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::Button* closeButton = nullptr;
    // The rim on the chosen node, and the hint shown while none is chosen.
    engine::GameObject* selectionMarker = nullptr;
    engine::GameObject* hint = nullptr;

    void OnOpenView() override;
    void OnCloseView() override;
    void SetClickedSkill(SkillTreeSkill* node);
    // Buys the chosen node when it can be bought now: not bought yet, open, and affordable.
    void OnPressUnlock();
    void SetAvailableSkillPoints();
    void CheckGrayStatus(const SkillTreeSkill& node);
    void PlayFx(int cost, engine::Transform& node);
    SkillTreeSkill* FindNode(LevelUnlockID id) const;
    // The node nearest to the chosen one in the direction (x right, y up), or the first open one.
    SkillTreeSkill* NextNode(engine::Vec2 direction) const;
    void PressXButton();

    void Update() override;

private:
    void ScrollTo(const SkillTreeSkill& node);
};

}  // namespace game
