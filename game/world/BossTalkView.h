#pragma once
// The two small views of the road into a fight. The boss talk opens when a boss guards the tapped
// location: the boss's portrait and name and one line typed out letter by letter; its OK button,
// shown once the line is out, leads to the pre-fight view. The loading view covers the screen
// while the fight loads: the level's name and background, the boss, and the hard-mode and
// obsidian marks.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/balancing/LocationID.h"
#include "game/balancing/EnemyPrefab.h"
#include "game/views/TextPrinter.h"
#include "game/views/View.h"

namespace game {

class LevelName;

// The boss's texts and where its marks go.
struct BossTalkEntry {
    EnemyPrefab boss;
    const char* nameKey;
    const char* dialoguePart;
    std::optional<engine::Vec2> eyes;
    std::optional<engine::Vec2> hardModeMark;
};
const BossTalkEntry* FindBossTalk(EnemyPrefab boss);

class BossTalkView : public View, public ITextPrinterView {
public:
    engine::Ref<engine::Label> talkText;
    engine::Ref<engine::Label> bossName;
    engine::Ref<engine::Image> bossPortrait;
    EnemyPrefab currentBoss = EnemyPrefab::None;
    LocationID currentLevel = LocationID::None;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::GameObject> eyesFX;
    engine::Ref<TextPrinter> textPrinter;

    static BossTalkView* Create(engine::GameObject& manager);

    // Prepares the view before it opens; None is ignored.
    void SetBoss(EnemyPrefab enemyPrefab, LocationID locationID);
    void OnOpenView() override;
    // A tap on the text while it types.
    void SpeedUp();
    void showOkButton() override;
    void hideOkButton();
    std::vector<std::string> getDialogue() const;
    void SetRedEyesFX();
    void OnPressOK();
};

class LoadingView : public View {
public:
    // The throne's portrait is narrower than the others.
    static constexpr float kThroneWidthRatio = 0.671875f;

    engine::Ref<LevelName> levelName;
    engine::Ref<engine::Image> enemyPortrait;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::GameObject> hardModeFX;
    engine::Ref<engine::GameObject> obsidianFist;
    engine::Ref<engine::GameObject> languageText;

    static LoadingView* Create(engine::GameObject& manager);

    // The scene change takes it away; nothing closes it before.
    bool ClosesOnEscape() override { return false; }
    void OnOpenView() override;
    void ShowHardMode(engine::Vec3 position);
};

}  // namespace game
