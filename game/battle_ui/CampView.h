#pragma once
// The camp view, over the fight while the hero rests at a camp. It first applies the automatic
// camp effects one after another (the account's camp heal, then the camp skills the hero holds,
// in a fixed order), then offers its choices: gold, rage or a meal. The player picks one, or two
// after watching the camp advert; after the last pick the view closes and the HUD's continue
// button lets the hero run on.
//
// Keys 1 to 3 pick the shown choices from left to right.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/balancing/SkillID.h"
#include "game/views/View.h"

namespace game {

class AdButton;

class CampView : public View {
public:
    // Where the choice buttons start and where they come to rest (local to their row).
    static constexpr engine::Vec2 kButtonStart{-200.0f, 0.0f};
    static constexpr engine::Vec2 kGoldPlace{-67.5f, 300.0f};
    static constexpr engine::Vec2 kHealPlace{-325.0f, 300.0f};
    static constexpr engine::Vec2 kXpPlace{190.0f, 300.0f};
    static constexpr engine::Vec2 kHealPlaceWithoutGold{-290.0f, 300.0f};
    static constexpr engine::Vec2 kXpPlaceWithoutGold{140.0f, 300.0f};
    static constexpr float kButtonMoveSeconds = 0.5f;
    static constexpr float kLockSeconds = 0.75f;
    // The camp skills in the order the camp applies them.
    static const std::vector<SkillID>& CampSkills();

    engine::GameObject* goldGo = nullptr;
    engine::GameObject* xpGo = nullptr;
    engine::GameObject* potionGo = nullptr;
    AdButton* adButton = nullptr;
    engine::Label* gold = nullptr;
    engine::Label* xp = nullptr;
    engine::Label* potion = nullptr;
    engine::Label* choicesLeft = nullptr;
    // Camp views opened since the process started; the camp advert's chance reads it.
    static inline int currentCampCount = 0;
    // Choices still to make at this camp.
    static inline int numberOfChoicesLeft = 0;
    engine::Image* skillInUse = nullptr;
    engine::Label* skillInUseText = nullptr;
    // The note of the tripling skill (its plate and shadow), shown only while the hero holds it.
    engine::GameObject* skillInUseNote = nullptr;
    // All the view draws; hidden while the fight is paused (a level-up offer, the tutorial, the
    // player's pause), whose panels lie beneath the views.
    engine::GameObject* content = nullptr;
    // The plate behind `choicesLeft`, shown only while there is a count to read.
    engine::GameObject* choicesLeftPlate = nullptr;
    bool adPressed = false;

    // The hidden view under the view manager's object, its buttons wired.
    static CampView* Create(engine::GameObject& manager);

    CampView();
    // The fight goes on from this view's own answers; Escape is its own business.
    bool ClosesOnEscape() override { return false; }
    void OnOpenView() override;
    void Update() override;

    engine::Routine DoCampRoutine();
    void ChooseGold();
    void ChooseXP();
    void ChoosePotion();
    void OnPressAd();
    // The camp advert was watched: one more choice, once per visit.
    void GiveAdReward();
    void CloseCampView();
    void SetButtonsLabels();
    void SetChoicesText();
    void ShowButtons();
    void HideButtons();
    void SetButtonInterctable(bool interactable);
    void InvokedIntractable() { SetButtonInterctable(true); }
    void TryClose();

    // The amounts the buttons offer (tripled by the camp skill that triples them).
    static int GoldAmount();
    static int XpAmount();
    static int HealAmount();
    // The choice buttons are on screen and may be pressed.
    bool ChoicesOpen() const { return choicesOpen; }

private:
    // One camp skill's effect, as the camp applies it.
    static void ApplyCampSkill(SkillID id);
    // Where the rage orbs of the rage choice start: the camp, else the hero.
    static engine::Vec3 OrbSource();
    bool CanChoose() const;
    void WriteChoicesLeft(const std::string& text);
    // The choice cards on screen, left to right: the keys 1 to 3 pick them in this order.
    std::vector<engine::GameObject*> ShownChoices() const;

    bool choicesOpen = false;
    bool interactable = true;
};

}  // namespace game
