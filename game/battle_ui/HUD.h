#pragma once
// The battle HUD, the fixed overlay of the fight scene: the gold and rubies of the run with their
// short-lived "+N" sums, the level-name and message banners, the chest button over a secret chest,
// the continue button, the potion buttons, the rage and HP panels, the PvP scoreboard, a row of
// buff indicators and the pause. Everything else reaches it as Battlefield::Hud.
//
// Keyboard: Space presses the continue button while it shows, Escape pauses and resumes the
// fight (the pause button in the corner does the same with the mouse).
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/battle_ui/HudMessageLabel.h"
#include "game/common/Singleton.h"

namespace game {

enum class BuffType : int;
class FadeInLevel;
class InstructionArrow;
class LevelName;
class PotionButtonInFight;

struct BattleHudIndicator {
    explicit BattleHudIndicator(BuffType type) : Type(type) {}
    BuffType Type;
};

// Moves the continue button down by the potion slots that are not unlocked.
class ContinueButton : public engine::Component {
public:
    // How far the button moves down for a count of unlocked potion slots.
    static float OffsetFor(int potionUnlockCount);
    void Awake() override;
};

class HUD : public SceneSingleton<HUD> {
public:
    static constexpr float kJustCollectedReset = 3.0f;
    static constexpr float kJustCollectedFadeDelay = 2.0f;
    static constexpr float kJustCollectedFade = 1.0f;
    // The pause screen draws over the fight scene's fade (90) and under the views (100).
    static constexpr int kPauseSortingOrder = 95;

    // The HUD on the screen canvas, with its world-space parts (the chest button) on `world`.
    static HUD* Create(engine::Canvas& screen, engine::Canvas& world);

    HUD();

    engine::Label* goldLabel = nullptr;
    engine::Label* rubiessLabel = nullptr;
    LevelName* levelName = nullptr;
    HudMessageLabel* hudMessageLabel = nullptr;
    engine::GameObject* ChestButton = nullptr;
    engine::GameObject* InteractButtonHUD = nullptr;
    engine::GameObject* PotionParent = nullptr;
    engine::GameObject* ResourceParent = nullptr;
    engine::GameObject* RubiesParent = nullptr;
    engine::GameObject* RageParent = nullptr;
    engine::GameObject* HpParent = nullptr;
    // The PvP scoreboard's object (its rows come with the league race, which shows it when it
    // releases the hero); hidden outside league levels.
    engine::GameObject* pvpScoreBoard = nullptr;
    InstructionArrow* hudInstructionArrow = nullptr;
    engine::Label* InteractText = nullptr;
    engine::Image* InteractArrow = nullptr;
    engine::Label* goldJustCollectedLabel = nullptr;
    int goldJustCollected = 0;
    engine::Label* rubiessJustCollectedLabel = nullptr;
    int rubysJustCollected = 0;
    engine::GameObject* battleHudIndicatorParent = nullptr;
    std::vector<BattleHudIndicator> battleHudIndicators;
    FadeInLevel* fadeInLevel = nullptr;
    // The potion manager's buttons, laid out by the HUD, in slot order.
    std::vector<engine::Ref<PotionButtonInFight>> potionButtons;
    engine::Button* pauseButton = nullptr;
    engine::GameObject* pauseScreen = nullptr;

    // What the continue and chest buttons do (the fight connects them; without a connection the
    // continue button runs the fight controller's pending interact action).
    std::function<void()> OnPressInteractButton;
    std::function<void()> OpenActiveChestEvent;
    // Fills the PvP scoreboard's rows (connected by the league race).
    std::function<void()> InitScoreBoardAction;

    void Start() override;
    void Update() override;

    // The run's gold and rubies as currency text.
    void SetGoldLabel(int battleGold);
    void SetRubyLabel(int battleRuby);
    void AddGoldJustCollected(int value);
    void AddRubysJustCollected(int value);
    void ResetGoldCollected();
    void ResetRubyssCollected();
    // Over a world position (2 units higher).
    void ShowChestButton(engine::Vec3 worldPosition);
    void ShowChestButton();
    void HideChestButton();
    void ShowInteractButton(std::function<void()> onPress);
    void ShowContinueButton();
    void HideInteractButton();
    void ShowPotions();
    void HidePotions();
    void ShowResources();
    void HideResources();
    void HideRage();
    void ShowHudHP();
    void HideHudHP();
    void InitScoreBoard();
    void AddBattleHudIndicator(BuffType type);
    void RemoveBattleHudIndicator(BuffType type);
    void AddHudMessage(HudMessage message);
    void ShowIAPStore();
    void PressOkErrorScreen();
    bool ShowPotionTutorial() const;

    // The player's own pause (Escape, the pause button).
    void TogglePlayerPause();
    bool IsPlayerPaused() const;

    // The continue button is on screen and can be pressed.
    bool IsInteractButtonShown() const;
    void PressInteractButton();

    // Moves the scene's potion buttons (the potion manager's) into the HUD's potion panel.
    void AdoptPotionButtons();
    void DressPotionButton(PotionButtonInFight& button);

private:
    bool onPvPLevel_ = false;
    void RunJustCollectedLabel(engine::Label& label, int sum, const char* resetMethod);
    void RebuildIndicators();
};

}  // namespace game
