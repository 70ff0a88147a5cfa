#pragma once
// The last screen of a run: victory or defeat, the run's gold, rubies and experience counted into
// the profile's labels with their bonuses (fever dream, statues, items), the hero's level-ups
// with their unlocks and rewards, a double-reward advert, and the ways out (retry, the world,
// the shop, the inventory, the settings).
//
// Nothing is lost to a closed game: the view pays the whole run into the profile and saves (with
// the backup and a cloud copy) the moment it opens, level rewards of every level reached
// included, and the watched advert's second payout the moment it arrives. The count that follows
// only animates what is already saved.
//
// Keys: Space or Return speeds the count up and closes the open panel; R retries, W (continue) and
// M (map) go back to the world, A watches the advert, B opens the shop, I the inventory, S the
// settings, L folds the next levels out and in, and the left and right arrows walk through the
// unlocks shown. Each button's key is shown on it, and no two buttons on screen share one.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/battle_ui/FightDoneServices.h"
#include "game/balancing/LevelUnlock.h"
#include "game/views/InstructionArrow.h"
#include "game/views/View.h"

namespace game {

class AdButton;
class UnlockAtLevelUI;
class FightDoneXpBar;
class FightDoneBurst;

// What the hero collected in the run, read from the hero battle character when the view opens.
struct FightDoneRun {
    int battleGold = 0;
    int battleRuby = 0;
    // The run's rage, counted as experience.
    int rage = 0;
    int cards = 0;
    bool didBeatLevel = false;
    bool didOpenObsidianChest = false;
    // Experience bonus in percent.
    float statueXPBonus = 0.0f;
};

class FightDoneView : public View {
public:
    static constexpr float kSpeedUpFactor = 0.15f;
    static constexpr float kMoreLevelsShownY = -335.36f;
    static constexpr float kFromAdShownX = -600.0f;
    // The rage tutorial on the rewards card: the bubble's centre, the text size and wrap width
    // that fit it under the experience row, and its arrow's height beside it (from the centre).
    static constexpr engine::Vec2 kRageTipPoint{40.0f, -127.0f};
    static constexpr float kRageTipTextSize = 28.0f;
    static constexpr float kTipTextWidth = 420.0f;
    static constexpr float kRageTipArrowY = 10.0f;

    // The view, hidden, as a child of the scene's view manager object (on the views canvas).
    static FightDoneView* Create(engine::GameObject& manager);

    FightDoneView();

    // ---- parts of the view's template ----
    engine::GameObject* GoldFromBattle = nullptr;
    engine::GameObject* XPFromBattle = nullptr;
    engine::GameObject* RubiesFromBattle = nullptr;
    engine::GameObject* MoreLevels = nullptr;
    engine::GameObject* Cards = nullptr;
    engine::Transform* RagetToXpTutorialPoint = nullptr;
    engine::Ref<InstructionArrow> TutorialArrow;
    engine::Label* GoldFromBattleLabel = nullptr;
    engine::Label* RubiesFromBattleLabel = nullptr;
    engine::Label* XPFromBattleLabel = nullptr;
    engine::Label* NextLevel = nullptr;
    engine::Label* CurrentLevel = nullptr;
    engine::Label* CurrentGoldParty = nullptr;
    engine::Label* CurrentDimaondsParty = nullptr;
    engine::Label* UnlockUIHeader = nullptr;
    engine::Label* UnlockUIHeaderNext1 = nullptr;
    engine::Label* UnlockUIHeaderNext2 = nullptr;
    engine::Label* UnlockUIHeaderNext3 = nullptr;
    engine::Label* XpBonus = nullptr;
    engine::Label* goldBonus = nullptr;
    engine::Label* CardsLabel = nullptr;
    FightDoneXpBar* XPSlider = nullptr;
    engine::GameObject* retryButton = nullptr;
    engine::GameObject* toWorldButton2 = nullptr;
    engine::GameObject* toMapButton = nullptr;
    engine::GameObject* shopButton = nullptr;
    engine::GameObject* inventoryButton = nullptr;
    engine::GameObject* settingsButton = nullptr;
    engine::GameObject* speedUpButton = nullptr;
    engine::GameObject* fromAd = nullptr;
    engine::GameObject* firstDeathText = nullptr;
    engine::GameObject* ObsidianPopup = nullptr;
    engine::GameObject* retryFx = nullptr;
    engine::GameObject* victoryObjects = nullptr;
    engine::GameObject* defeatObjects = nullptr;
    engine::GameObject* adButton = nullptr;
    // Its bob.
    AdButton* adBob = nullptr;
    engine::Button* ShowMoreLevelsButton = nullptr;
    engine::GameObject* LevelUpDetailsParent = nullptr;
    engine::GameObject* LevelUpDetails = nullptr;
    // The details' continue button (the unlock tiles above it are buttons too).
    engine::Button* LevelUpDetailsContinue = nullptr;
    engine::Label* LevelUpDetailsHeader = nullptr;
    engine::Label* ObsidianAmount = nullptr;
    // The fought level's name plate, top left; hidden for a level without a name.
    engine::GameObject* locationPlate = nullptr;

    // ---- state of the count ----
    bool runningLootRoutine = false;
    bool runningAdRoutine = false;
    bool reachedMaxLevel = false;
    bool useExtraSpeedUpXP = false;
    bool useExtraSpeedUpGold = false;
    std::vector<UnlockAtLevelUI*> levelUnlock;
    std::vector<UnlockAtLevelUI*> levelUnlockDetails;
    std::vector<UnlockAtLevelUI*> levelUnlockNext1;
    std::vector<UnlockAtLevelUI*> levelUnlockNext2;
    std::vector<UnlockAtLevelUI*> levelUnlockNext3;
    // Retries through the start-fight view since the process started or the last offer pop-up.
    static inline int RetriesThisSessionWithoutIapScreen = 0;
    int xpBonusFromItemBonus = 0;
    int xpBonusFromStatue = 0;
    int xpBonusFromFeverDream = 0;
    int goldBonusFromFeverDream = 0;
    int rageTemp = 0;
    int obsidianPoints = 0;
    float SpeedUpFactor = 1.0f;
    bool SpeedUpFactorLoot = false;
    int extraSpeedModifier = 75;
    int goldFromAd = 0;
    int xpFromAd = 0;
    int rubiesFromAd = 0;
    int collectedGoldWas = 0;
    int collectedXPWas = 0;
    int goldInLoop = 0;
    engine::Label* goldFromAdLabel = nullptr;
    engine::Label* xpFromAdLabel = nullptr;
    engine::Label* rubiesFromAdLabel = nullptr;
    engine::Label* descriptionLabel = nullptr;
    engine::GameObject* descriptionBackground = nullptr;
    UnlockAtLevelUI* pressedUnlocked = nullptr;
    FightDoneBurst* particleEffect = nullptr;
    FightDoneBurst* goldFX = nullptr;
    FightDoneBurst* rubyFX = nullptr;
    FightDoneBurst* rageFX = nullptr;
    int speedCount = 0;
    int speedCountRuby = 0;

    // ---- the view ----
    // The fight goes on from this view's own answers; Escape is its own business.
    bool ClosesOnEscape() override { return false; }
    void OnOpenView() override;
    void Update() override;

    // ---- reward count (buttons and the advert) ----
    void CloseFirstDeathText();
    void ShowAfterFight();
    void SpeedUpButton();
    void OnPressDoubleReward();
    // The double-reward advert was watched: its payout goes into the profile and is saved, then
    // counted on screen.
    void GiveAdReward();
    void PressRetry();
    void PressToWorld();
    void PressStore();
    void PressInventory();
    void PressSettings();
    void HideObsidianPopUp();
    void ShowRetryButton();
    void HideRetryFx();
    // The tutorial arrows' conditions: the first try of the first fight; new gloves from the level
    // rewards not yet worn at level 2; gold for the shop and nothing bought yet.
    static bool ShowRageToXpTutorial();
    static bool EquipItemArrowRequirment();
    static bool BuyInStoreArrowRequirment();

    // ---- level-ups and unlock previews ----
    engine::Routine CheckForLevelUp(int level);
    void ShowLevelUpDetails(const std::vector<LevelUnlock>& unlocks, int level);
    void PressCloseLevelUpDetails();
    void SetMaxLevelReached();
    void SetUnlockUI();
    void SetNextLevelUp(int level, const std::vector<UnlockAtLevelUI*>& widgets);
    void OnPressShowMoreLevels();
    void PressLevelUiDetail(UnlockAtLevelUI* widget);
    void DeSelectLevelUI();

    // ---- what the count shows, for tests and the labels ----
    // The run as read when the view opened.
    const FightDoneRun& Run() const { return run_; }
    // The profile's gold, rubies, hero experience and level as far as the count has shown them.
    int ShownGold() const { return shownGold_; }
    int ShownRubies() const { return shownRubies_; }
    int ShownXP() const { return shownXP_; }
    int ShownLevel() const { return shownLevel_; }
    // The levels whose details panel has been opened, in order.
    const std::vector<int>& PresentedLevels() const { return presentedLevels_; }

    // Process-wide counters back to their start (tests).
    static void ResetForTests() { RetriesThisSessionWithoutIapScreen = 0; }

private:
    // Opening.
    static FightDoneRun ReadRun();
    // Everything of the fight's own interface the view would otherwise show through.
    void HideFightInterface();
    void SetCards();
    void SetObsidianPoints();
    // Pays the run (and the level rewards of every level it reaches) into the profile and saves.
    void PayRunIntoProfile();
    // Adds experience to the hero, no further than the top level; answers what was added.
    int PayExperience(int amount);
    void Init();
    void SetBonusLines();
    void SetWinLoseObjects();
    engine::Routine GiveLoot();
    engine::Routine GiveAdLoot();
    void ShowMapAndRetryButtons();
    void ShowEndButtons();
    void ShowObsidianPopUp();
    void ShowInstructionArrow();
    void ShowEquipOrTutorialArrow();
    void OnComingBackFromStore();
    void OnComingBackFromInventory();
    void ShowMoreLevels();
    void HideMoreLevels();

    // Ticks of the count.
    void AddOneGold();
    void AddOneRuby();
    void AddOneXP();
    // Counts gold or experience still to show (`left` is one of this view's counters) onto the
    // labels, a tick at a time; experience presents every level it reaches.
    engine::Routine CountGold(int* left, float tickSeconds);
    engine::Routine CountExperience(int* left);
    void TurnOneBattleRubyIntoRuby();
    // Extra units of a fast gold or experience tick.
    int ExtraGoldUnits() const;
    int ExtraXPUnits() const;
    bool FastGold() const { return SpeedUpFactorLoot || useExtraSpeedUpGold; }
    bool FastXP() const { return SpeedUpFactorLoot || useExtraSpeedUpXP; }

    // Labels.
    void SetRubyLabel();
    void SetLootGoldLabel(int gold);
    void SetPartyGoldLabel();
    void SetXpBattleLevel(const std::string& text);
    void SetAdLabels();
    void SetXPSlider();
    // The level the shown experience has reached, never past the hero's real level.
    int LevelOfShownXP() const;

    bool OtherViewIsOpen() const;
    // The arrow keys walk the selection through the unlocks on screen.
    void SelectNextUnlock(int step);
    // Leaving is refused while anything is still being counted.
    bool IsCounting() const { return runningLootRoutine || runningAdRoutine; }
    void OpenOrGoToWorld(game::ViewType type, std::function<void()> onClose);

    bool opened_ = false;
    // The fought level's name, top left (set by Create).
    engine::Label* locationLabel_ = nullptr;
    FightDoneRun run_;
    int rubiesToCount_ = 0;
    int xpToCount_ = 0;
    int shownGold_ = 0;
    int shownRubies_ = 0;
    int shownXP_ = 0;
    int shownLevel_ = 0;
    std::vector<int> presentedLevels_;
    engine::Tween fromAdMove_;
    engine::Tween moreLevelsMove_;
};

}  // namespace game
