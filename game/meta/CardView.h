#pragma once
// The card view (ViewType::CardView): the skill catalogue as cards, 18 a page, filtered by
// rarity; an enlarged card on a press; the player's tier with its five crowns and the progress to
// the next; the card pieces and the purchase of one to six card upgrades, played by the reveal
// (CardAnimation); and the card offer (CardViewOffer). Opened from the inventory, in both scenes.
//
// Keys: Left and Right turn the pages (or step the count with the focus ring on the count's
// arrows), Enter presses what the focus ring is on, Escape closes the enlarged card, then the view.
// While the reveal runs nothing closes the view: the pieces are already paid.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/skills/Skill.h"
#include "game/views/View.h"

namespace game {

class CardAnimation;
class CardViewOffer;
class RubyBurst;
class ViewPager;

// A full-size card: the enlarged card of the view and each card of the reveal.
class SimpleCardUI : public engine::Component {
public:
    static constexpr engine::Vec2 kSize{300.0f, 420.0f};

    static SimpleCardUI* Create(engine::GameObject& parent, std::string name, engine::Vec2 position);

    engine::Image* CardBackgroundImage = nullptr;
    engine::Image* CardImage = nullptr;
    engine::Image* CardCrown = nullptr;
    engine::Label* CardName = nullptr;
    engine::Label* CardDescription = nullptr;
    engine::Label* CardRarity = nullptr;
    engine::Label* OnDrawText = nullptr;
    Skill* skillInUse = nullptr;
    RubyBurst* crownFX = nullptr;
    RubyBurst* descriptionFX = nullptr;

    void SetCard(Skill& skill);
    void SetHidden(Skill& skill);
    void SetBackground(const Skill& skill);
    void SetCrown(int level);
    void SetCrownWithFX();
    void SetDescriptionWithFX();
    void SetInvisible();
    void TweenAlpha(int target, float duration);
};

// One cell of the grid.
class Card : public engine::Component {
public:
    static constexpr engine::Vec2 kSize{104.0f, 146.0f};

    static Card* Create(engine::GameObject& parent, int index);

    engine::GameObject* crown = nullptr;
    engine::Label* cardText = nullptr;
    engine::Label* orderInUi = nullptr;
    engine::Label* questionMark = nullptr;
    engine::Image* levelImage = nullptr;
    engine::Image* cardImage = nullptr;
    engine::Image* lockedImage = nullptr;
    engine::Image* frame = nullptr;
    engine::GameObject* cardBackground = nullptr;
    engine::GameObject* cardBackgroundLocked = nullptr;
    engine::Button* button = nullptr;
    Skill* unlockedSKill = nullptr;

    void SetCard(Skill& skill, const std::string& crownSprite);
    void SetCardLocked(Skill& skill, const std::string& crownSprite);
    void SetCrownSprite(const std::string& crownSprite);
    void OnPress();
};

class CardView : public View {
public:
    static constexpr int kSkillsPerPage = 18;
    static constexpr int kColumns = 6;
    static constexpr int kMaxUpgradeCount = 6;
    // The view in the scene's view manager, hidden.
    static CardView* Create(engine::GameObject& manager);

    engine::GameObject* grid = nullptr;
    ViewPager* pager = nullptr;
    engine::Label* page = nullptr;
    int skillsPerPage = kSkillsPerPage;
    engine::GameObject* pressedCard = nullptr;
    engine::GameObject* closeButtonView = nullptr;
    engine::Button* upgradeButton = nullptr;
    engine::Label* costLabel = nullptr;
    engine::Label* currentCardPieceAmountLabel = nullptr;
    engine::Label* upgradeButtonText = nullptr;
    engine::Label* orderInUiPressed = nullptr;
    engine::Label* tierName = nullptr;
    engine::GameObject* tiernameParent = nullptr;
    engine::Label* currentAcension = nullptr;
    engine::Image* currentAcensionSprite = nullptr;
    engine::Label* commonFilterText = nullptr;
    engine::Label* rareFilterText = nullptr;
    engine::Label* epicFilterText = nullptr;
    engine::Button* commonFilterButton = nullptr;
    engine::Button* rareFilterButton = nullptr;
    engine::Button* epicFilterButton = nullptr;
    engine::GameObject* parentNumberOfCardsToUpgrade = nullptr;
    SimpleCardUI* cardUI = nullptr;
    CardAnimation* cardAnimation = nullptr;
    CardViewOffer* offer = nullptr;
    int currentUpgradeCount = 1;
    engine::Button* increaseCountButton = nullptr;
    engine::Button* decreaseCountButton = nullptr;
    SkillRarity currentrarity = SkillRarity::Common;
    bool syncToCloudWhenClosingView = false;
    engine::GameObject* acensionParent = nullptr;
    std::array<engine::Image*, 5> crowns{};
    engine::GameObject* UpgradeStuff = nullptr;
    engine::GameObject* Lock = nullptr;
    engine::GameObject* NumberOfCardsParent = nullptr;
    // The cells of the grid, in grid order.
    std::vector<Card*> cells;
    static inline bool HasViewedCardsThisSession = false;

    void OnOpenView() override;
    void OnCloseView() override;
    void SetIsUnlocked();
    void SetGridXSpacing();
    // The horizontal spacing of the grid for a screen of this width / height.
    static float GridXSpacing(float aspect);
    void PressCommon();
    void PressRare();
    void PressEpic();
    void ShowCommon() { ShowGrid(SkillRarity::Common); }
    void ShowRare() { ShowGrid(SkillRarity::Rare); }
    void ShowEpic() { ShowGrid(SkillRarity::Epic); }
    void ReloadCurrentRarity() { ShowGrid(currentrarity); }
    void ShowGrid(SkillRarity rarity);
    void OnPressCard(Skill& skill);
    void OnPressClosedCard();
    void SetNumberOfCardsToUpgrade();
    void SetCanAffordCards();
    void SetCurrentCardPieceAmount();
    void SetArrows();
    void IncreaseCount();
    void LowerCount();
    void SetCrowns();
    void SetCurrentAcension(int tier);
    static std::string GetTierName(int tier);
    static std::string GetTierUpgradeTranslation(int tier);
    // The crown picture of a card level or tier 1 to 5; empty for any other value.
    static std::string GetCrownSpriteFromLevel(int level);
    // The card background of a rarity; empty for another value.
    static std::string GetBackgroundSprite(SkillRarity rarity);
    void OnPressUpgrade();
    void OnAnimationDone();

    // The reveal holds the view: nothing closes it until the new levels are applied.
    bool ClosesOnEscape() override;
    bool OnFocusEscape() override;
    bool OnFocusLeft() override;
    bool OnFocusRight() override;
    // The view's own close (its close button); ignored while the reveal runs.
    void PressClose();
    // Every other close path of the view framework, refused the same way.
    using View::CloseView;
    void CloseView() override;

private:
    void PressFilter(SkillRarity rarity);
};

}  // namespace game
