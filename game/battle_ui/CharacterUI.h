#pragma once
// The hero's own interface in a fight. Besides his bar (a BeingUI) it holds:
//   - the level-up panel: the queue of rage level-up offers, shown one at a time with three skill
//     cards while the fight is paused; the pick (a tap, or the keys 1-3), the reroll button, the
//     second pick of PickTwoSkillsNextLevelUP, the note for skills that change the pick, the
//     English toggle for descriptions, the keyword legend and the stats and potions pages;
//   - the rage bar with its fire and text (current rage over rage needed), animated through full
//     and back to empty at every level-up;
//   - his armor labels, the HUD's copy of his HP bar and the rage level label.
//
// Rules the panel keeps beyond the letter of its steps:
//   - a card picked on a two-pick offer stays hidden when another offer is queued meanwhile, and
//     a card can be picked once per offer;
//   - the free reroll of RerollEachLevelOnce is one token per fresh offer: pressing reroll spends
//     it, a completed pick that did not spend it takes it back, and an offer redrawn by a reroll
//     (the button or RerollThisOne) grants none, so no pick leaks a reroll;
//   - the panel's pause is its own (PauseGame owner), so the tutorial never resumes it.
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/battle_ui/BeingUI.h"
#include "game/balancing/SkillID.h"

namespace game {

class BattleLevelUp;
class DisplayCharacterStats;
class HUD;
class LegendHandler;
class LevelUpButton;
class LevelUpHero;
class Skill;
class ToggleButtons;

// The fire at the end of the rage bar: small while idle, big while the bar fills.
class RageFire : public engine::Component {
public:
    struct Settings {
        float scale;
        float lifetime;
        int maxParticles;
        float simulationSpeed;
        engine::Color32 color;
    };
    static constexpr Settings kSmall{30.0f, 0.45f, 15, 0.4f, {244, 128, 79, 150}};
    static constexpr Settings kBig{40.0f, 0.7f, 25, 1.0f, {244, 128, 79, 255}};

    engine::Image* flame = nullptr;
    engine::Image* glow = nullptr;
    Settings settings = kSmall;

    void Apply(const Settings& s);
    bool IsBig() const { return settings.scale == kBig.scale; }
    // Flickers on real time (the level-up pause nearly stops game time).
    void Update() override;

private:
    float phase_ = 0.0f;
};

class CharacterUI : public BeingUI {
public:
    // The scene's hero interface, or null.
    static CharacterUI* Instance();

    static constexpr float kRageStepUp = 0.012f;
    static constexpr float kRageStepDown = 0.009f;
    static constexpr float kFireSpan = 924.8f;
    static constexpr float kFireOffset = 461.0f;
    static constexpr float kFireY = 0.65f;
    static constexpr float kStatsRefresh = 0.25f;
    static constexpr engine::Color32 kFillWhileMoving{255, 200, 134, 255};

    // The panel on `panelCanvas` (over the HUD), the rage bar in the HUD's rage panel and the
    // HUD's HP bar.
    static CharacterUI* Create(engine::GameObject& panelCanvas, HUD& hud);

    CharacterUI();
    ~CharacterUI() override;

    LevelUpButton* LevelUpButton1 = nullptr;
    LevelUpButton* LevelUpButton2 = nullptr;
    LevelUpButton* LevelUpButton3 = nullptr;
    engine::GameObject* LevelUpUI = nullptr;
    engine::GameObject* SkillUIParent = nullptr;
    engine::GameObject* DmgNumbersParent = nullptr;
    engine::GameObject* ArmorObject = nullptr;
    engine::GameObject* ArmorObjectHudBar = nullptr;
    engine::GameObject* ToggleForcedEnglishButton = nullptr;
    RageFire* RageSliderFX = nullptr;
    engine::Label* ToggleForcedEnglishButtonLabel = nullptr;
    engine::Image* skillInUseDuringLevelUp = nullptr;
    engine::Label* skillInUseDuringLevelUpText = nullptr;
    engine::Label* RageLevel = nullptr;
    engine::Label* CurrentXP = nullptr;
    engine::Label* CharacterStatsDamage = nullptr;
    engine::Label* CharacterStatsCritChance = nullptr;
    engine::Label* CharacterStatsCritDamage = nullptr;
    engine::Label* CharacterStatsMaxArmor = nullptr;
    engine::Label* CharacterStatsMaxHP = nullptr;
    engine::Label* CharacterStatsMeleeDodge = nullptr;
    engine::Label* CharacterStatsRangedDodge = nullptr;
    engine::Label* LevelUpText = nullptr;
    engine::Label* ArmorLabel = nullptr;
    engine::Label* ReRollText = nullptr;
    engine::Label* ArmorLabelHudBar = nullptr;
    engine::Button* ReRollButton = nullptr;
    engine::Slider* hudslider = nullptr;
    engine::Label* hudpercentage_txt = nullptr;
    engine::Slider* rageXpSlider = nullptr;
    engine::Image* fill = nullptr;
    bool didReroll = false;
    bool isForcingEnglish = false;
    std::deque<std::shared_ptr<BattleLevelUp>> levelUps;
    std::shared_ptr<BattleLevelUp> activeLevelup;
    std::unique_ptr<DisplayCharacterStats> displayCharacterStats;
    LegendHandler* legends = nullptr;
    std::vector<engine::Ref<engine::GameObject>> UiToHideDuringLevelUp;
    bool isRunningUpdateSlider = false;
    float moveSliderToValue = 0.0f;
    float valueToReach = 0.0f;
    ToggleButtons* tabs = nullptr;

    // The hero the panel works for (the fight's battle character, or a test's).
    LevelUpHero* hero = nullptr;
    // Gives the hero his bar under his feet.
    void AttachToHero(Being& being);
    // The panel works for this hero from now on (and keeps him).
    void SetHero(std::unique_ptr<LevelUpHero> owned);

    void Start() override;
    void OnDestroy() override;
    // The keys 1-3 pick the cards shown.
    void Update() override;

    void ShowLevelUpUI(std::shared_ptr<BattleLevelUp> offer);
    std::vector<Skill*> GetSkillsPendingLevelUp() const;
    void Hide();
    void OnPressSkillButton1();
    void OnPressSkillButton2();
    void OnPressSkillButton3();
    void GiveSkill(int index);
    void OnPressReRoll();
    void RerollLevelUp();
    void StartGameAgain(Skill& skill);
    void OnPressForceEnglishDescription();
    void SetVisablityWorldCanvasUI(bool visible);
    void UpdateRageSliderInstantly(float value, float max);
    void UpdateRageSliderInRoutine(float value, float max);
    void ResetRage();
    void SetRageLevel();
    void SetRageLevel(int level);
    void AddSkillToUI(SkillID id, const std::vector<Skill*>& activeSkills);
    void SetArmorLabel(int armor, int maxArmor);
    void SetArmorLabelHudHpBar(int armor, int maxArmor);
    void UpdateHudSlider(float value, float max);
    void UpdateStats();

    bool IsPanelOpen() const { return LevelUpUI && LevelUpUI->activeSelf(); }
    LevelUpButton* Card(int index) const;
    // Free rerolls granted and not yet spent or taken back.
    int FreeRerollsOutstanding() const { return freeRerolls_; }

private:
    void ShowUI();
    void RefreshRerollButton();
    void RefreshPotionsPage();
    void MoveFire();
    engine::Routine UpdateSlider();
    engine::Routine ResetSlider();

    std::unique_ptr<LevelUpHero> ownedHero_;
    std::set<int> picked_;
    std::set<const BattleLevelUp*> redraws_;
    bool nextIsRedraw_ = false;
    int freeRerolls_ = 0;
    struct PotionEntry {
        engine::GameObject* slot;
        engine::Image* image;
        engine::Label* text;
    };
    std::vector<PotionEntry> potionSlots_;
};

}  // namespace game
