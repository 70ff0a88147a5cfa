/*
 * Builds the fight's canvases and widgets in one pass, ties them to the fight controller, and then
 * serves the battle code's display calls through one shared object. Build() follows a strict
 * order, because later widgets take earlier ones as parents or arguments and because siblings made
 * later draw on top. The serving object keeps no state: a call finds its target through a
 * singleton, through the controller's references or through the being's own bar, checks it for
 * null and forwards the values. The controller's references are filled by Build(), so calls that
 * go through them reach nothing until it has run with a controller present.
 */
#include "game/battle_ui/BattleUIScene.h"

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/Being.h"
#include "game/battle/Enemy.h"
#include "game/battle/Battlefield.h"
#include "game/battle_ui/BattleCharacterLevelUpHero.h"
#include "game/battle_ui/BattleSkillDisplayUI.h"
#include "game/battle_ui/BattleUiSprites.h"
#include "game/battle_ui/BeingUI.h"
#include "game/battle_ui/CharacterUI.h"
#include "game/battle_ui/DistanceBar.h"
#include "game/battle_ui/DmgNumberManager.h"
#include "game/battle_ui/HUD.h"
#include "game/battle_ui/SecretChestLocationAnimation.h"
#include "game/battle_ui/TutorialManager.h"
#include "game/levels/Level.h"
#include "game/skills/BattleLevelUp.h"
#include "game/skills/SkillsManager.h"

namespace game::BattleUIScene {

namespace {

engine::RectTransform& Root(engine::Canvas& canvas) {
    return engine::RectTransform::Require(canvas.gameObject());
}

// Gives null for a being that has no bar yet, so callers test the result before using it.
BeingUI* BarOf(Being& being) {
    return being.beingUi.Get();
}

DmgNumberManager* Numbers() {
    return DmgNumberManager::Instance();
}

}  // namespace

Parts Build() {
    // Sprites and the event system come before the first widget, since the widgets below ask for
    // sprites by name and some of them take clicks.
    battleui::RegisterSprites();
    engine::EventSystem::Install();
    Parts parts;

    parts.hudCanvas = engine::Canvas::Create("BattleHUD", engine::RenderMode::ScreenSpaceOverlay, kHudOrder);
    parts.panelCanvas =
        engine::Canvas::Create("LevelUpCanvas", engine::RenderMode::ScreenSpaceOverlay, kPanelOrder);
    parts.hudWorldCanvas = engine::Canvas::Create("BattleHUDWorld", engine::RenderMode::WorldSpace);
    // World canvases are laid out in canvas units and shrunk by their scale. At the numbers
    // canvas's 0.05, 20 canvas units make one world unit, so a text 40 units high stands 2 world
    // units tall.
    parts.hudWorldCanvas->transform().SetLocalScale({BeingUI::kCanvasScale, BeingUI::kCanvasScale, 1.0f});
    parts.hudWorldCanvas->SetSortingOrder(kNumbersOrder);
    // With a zero-size root, all anchors inside it fall on the same point, so a child's anchored
    // position is a plain offset from the canvas origin.
    Root(*parts.hudWorldCanvas).SetSizeDelta({0.0f, 0.0f});
    parts.numbersCanvas = engine::Canvas::Create("DmgNumbers", engine::RenderMode::WorldSpace);
    parts.numbersCanvas->transform().SetLocalScale({kNumbersScale, kNumbersScale, 1.0f});
    parts.numbersCanvas->SetSortingOrder(kNumbersOrder);
    Root(*parts.numbersCanvas).SetSizeDelta({0.0f, 0.0f});

    // Bottom of the HUD first, so the panels above draw over it.
    engine::GameObject& hudRoot = parts.hudCanvas->gameObject();
    // A zero-size holder on the bottom centre of the HUD carries the offset and scale for the
    // whole skill list. The 0.75 scale applies to everything inside: a card of 304 by 78 covers
    // 228 by 58.5 HUD units. The layout code in the list can therefore keep working in unscaled
    // units.
    engine::RectTransform* skills = engine::RectTransform::Create("SkillList", &hudRoot);
    skills->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    skills->SetSizeDelta({0.0f, 0.0f});
    skills->SetAnchoredPosition({0.0f, -36.0f});
    skills->transform().SetLocalScale({0.75f, 0.75f, 1.0f});
    parts.skillList = BattleSkillDisplayUI::Create(skills->gameObject());

    // The HUD has to exist before the next two calls: the distance bar becomes its child and the
    // character interface takes a reference to it. It spans two canvases, the screen one and the
    // world-space one, so both must be made first.
    parts.hud = HUD::Create(*parts.hudCanvas, *parts.hudWorldCanvas);
    parts.distanceBar = DistanceBar::Create(parts.hud->gameObject(), {0.0f, -66.0f});
    parts.characterUI = CharacterUI::Create(parts.panelCanvas->gameObject(), *parts.hud);
    // The chest overlay and then the tutorial are added after the level-up interface on the same
    // canvas, so they draw over it in that order. Swapping these lines would change which one
    // covers the other.
    parts.secretChest = SecretChestLocationAnimation::Create(parts.panelCanvas->gameObject());
    parts.tutorial = TutorialManager::Create(parts.panelCanvas->gameObject());

    // The numbers live under an object of their own, which serves both as the parent handed to the
    // pool and as the handle CharacterUI receives below. Its size is zero for the same reason as
    // the canvas root's.
    engine::GameObject* numbersParent =
        engine::GameObject::Create("DmgNumbersParent", &parts.numbersCanvas->gameObject());
    engine::RectTransform::Require(*numbersParent).SetSizeDelta({0.0f, 0.0f});
    auto* numbers = numbersParent->AddComponent<DmgNumberManager>();
    // The pool is filled with 48 entries here, before the controller is given the manager, so the
    // first hit in the fight already finds it ready.
    numbers->CreatePool(*numbersParent, kPoolSize);
    parts.dmgNumberManager = numbers;
    parts.characterUI->DmgNumbersParent = numbersParent;
    // The world-space HUD canvas is put on the level-up hide list as a whole object, which takes
    // everything parented to it along. The numbers canvas is not added here.
    parts.characterUI->UiToHideDuringLevelUp.emplace_back(&parts.hudWorldCanvas->gameObject());

    // Without a controller the parts are still built and returned, but none of the links below are
    // made and the two button handlers are not set here.
    if (Battlefield* controller = Battlefield::Instance()) {
        controller->Hud = parts.hud;
        // The continue and chest buttons act on the fight's active stop (or its pending action).
        engine::Ref<HUD> hud(parts.hud);
        // The handler is stored on the HUD itself, so it holds a checked reference rather than a
        // bare pointer, and it looks the controller up again at each press instead of keeping the
        // one found above. The fight acts first and the button is hidden last, so a button shown
        // again during the action ends up hidden.
        parts.hud->OnPressInteractButton = [hud] {
            if (Battlefield* fight = Battlefield::Instance()) fight->OnPressInteractButton();
            if (HUD* h = hud.Get()) h->HideInteractButton();
        };
        parts.hud->OpenActiveChestEvent = [hud] {
            if (Battlefield* fight = Battlefield::Instance()) fight->OpenActiveChestEvent();
            if (HUD* h = hud.Get()) h->HideChestButton();
        };
        controller->dmgNumberManager = numbers;
        controller->distanceBarManager = parts.distanceBar;
        // The object is stored here, not the component, because HideFightInterface() switches it
        // off as a whole.
        controller->CharacterUI = &parts.characterUI->gameObject();
    }
    return parts;
}

namespace {

// The battle engine's and the skills' questions to the fight's interface, answered by the loaded
// scene's parts: each looks its part up when asked, and a part the scene does not have shows
// nothing.
class Answers final : public BattleInterface {
public:
    // ---- the bar over a being ----
    void InitBeingUI(Being& being) override {
        // The hero and the enemies get their bars in different ways. The hero's comes through
        // CharacterUI, and only while he has none, so a repeated call does not attach him or
        // replace his level-up adapter again. A non-enemy that is not a BattleCharacter is
        // attached without that adapter.
        if (!being.IsEnemy()) {
            CharacterUI* ui = CharacterUI::Instance();
            if (ui && !being.beingUi) {
                ui->AttachToHero(being);
                if (auto* hero = dynamic_cast<BattleCharacter*>(&being)) {
                    ui->SetHero(std::make_unique<BattleCharacterLevelUpHero>(*hero));
                }
            }
            // The bar is read again here because attaching may have just supplied it. If there is
            // still none, the hero simply goes without.
            if (BeingUI* bar = BarOf(being)) bar->Follow(being);
            return;
        }
        // An enemy's bar is made on the first call and reused afterwards. Init() runs on every
        // call, so a being set up a second time has its bar set up again without a second bar
        // being created.
        BeingUI* bar = BarOf(being);
        if (!bar) {
            bar = BeingUI::CreateBar(being.gameObject(), true);
            being.beingUi = bar;
        }
        bar->Init(being);
        // The level is written after Init(), and only for real Enemy objects; other beings on the
        // enemy side keep whatever Init() left there.
        if (auto* enemy = dynamic_cast<Enemy*>(&being)) bar->SetLvl(enemy->Level);
        bar->Follow(being);
    }
    void UpdateHPSlider(Being& being, int hp, int maxHP) override {
        // The bar works in floats, which hold whole numbers exactly up to 16,777,216; larger hit
        // points are rounded on the way.
        if (BeingUI* bar = BarOf(being)) bar->UpdateHPSlider(static_cast<float>(hp), static_cast<float>(maxHP));
    }
    void SetBeingUIActive(Being& being, bool active) override {
        // Only the bar's object is switched. The being keeps its reference, so later updates still
        // reach a hidden bar.
        if (BeingUI* bar = BarOf(being)) bar->gameObject().SetActive(active);
    }
    void AddStatusEffect(Being& being, const StatusEffect& effect) override {
        if (BeingUI* bar = BarOf(being)) bar->AddStatusEffect(effect);
    }
    void UpdateStatusEffect(Being& being, const StatusEffect& effect) override {
        if (BeingUI* bar = BarOf(being)) bar->UpdateStatusEffect(effect);
    }
    void RemoveStatusEffect(Being& being, StatusEffectType type) override {
        if (BeingUI* bar = BarOf(being)) bar->RemoveStatusEffect(type);
    }

    // ---- the hero's interface ----
    void SetArmorLabel(int armor, int max) override {
        if (CharacterUI* ui = CharacterUI::Instance()) ui->SetArmorLabel(armor, max);
    }
    void SetRageLevel(int level) override {
        if (CharacterUI* ui = CharacterUI::Instance()) ui->SetRageLevel(level);
    }
    void UpdateRageSlider(float value, float max, bool instantly) override {
        CharacterUI* ui = CharacterUI::Instance();
        if (ui == nullptr) return;
        if (instantly) {
            ui->UpdateRageSliderInstantly(value, max);
        } else {
            ui->UpdateRageSliderInRoutine(value, max);
        }
    }
    void ResetRage() override {
        if (CharacterUI* ui = CharacterUI::Instance()) ui->ResetRage();
    }
    void HideLevelUpPanel() override {
        if (CharacterUI* ui = CharacterUI::Instance()) ui->Hide();
    }
    void ShowLevelUpUI(std::shared_ptr<BattleLevelUp> offer) override {
        // The offer is passed on as a shared pointer, so the panel can keep it alive after the
        // caller has let go of it.
        if (CharacterUI* ui = CharacterUI::Instance()) ui->ShowLevelUpUI(offer);
    }
    std::vector<Skill*> GetSkillsPendingLevelUp() override {
        CharacterUI* ui = CharacterUI::Instance();
        // With no interface the answer is an empty list, which a caller reads the same way as no
        // skill waiting for a level-up.
        return ui ? ui->GetSkillsPendingLevelUp() : std::vector<Skill*>{};
    }
    void AddSkillToUI(SkillID id) override {
        CharacterUI* ui = CharacterUI::Instance();
        if (ui == nullptr) return;
        // The id travels with the full list of active skills, so both the interface and a bound
        // skills manager are needed. If either is absent, nothing is added.
        if (SkillsManager* manager = SkillsManagerBackend::BoundManager()) {
            ui->AddSkillToUI(id, manager->GetAllActiveSkills());
        }
    }
    void UpdateTextCountAll() override {
        // Goes straight to the skill list, not through CharacterUI as AddSkillToUI() does, so the
        // counters refresh even when that interface is absent.
        if (auto* list = BattleSkillDisplayUI::Instance()) list->UpdateTextCountAll();
    }
    void SetVisablityWorldCanvasUI(bool visible) override {
        if (CharacterUI* ui = CharacterUI::Instance()) ui->SetVisablityWorldCanvasUI(visible);
    }
    void DoNewSkillTutorial() override {
        if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->DoNewSkillTutorial();
    }

    // ---- the HUD ----
    void AddBattleHudIndicator(BuffType type) override {
        if (HUD* h = HUD::Instance()) h->AddBattleHudIndicator(type);
    }
    void RemoveBattleHudIndicator(BuffType type) override {
        if (HUD* h = HUD::Instance()) h->RemoveBattleHudIndicator(type);
    }
    void SetGoldLabel(int gold) override {
        if (HUD* h = HUD::Instance()) h->SetGoldLabel(gold);
    }
    void AddGoldJustCollected(int amount) override {
        if (HUD* h = HUD::Instance()) h->AddGoldJustCollected(amount);
    }
    void SetRubyLabel(int rubies) override {
        if (HUD* h = HUD::Instance()) h->SetRubyLabel(rubies);
    }
    void AddRubiesJustCollected(int amount) override {
        if (HUD* h = HUD::Instance()) h->AddRubysJustCollected(amount);
    }
    void AddHudMessage(SkillID id) override {
        if (HUD* h = HUD::Instance()) h->AddHudMessage(HudMessage(id));
    }
    void TryMoveBestRecordToCurrentArrow() override {
        if (DistanceBar* bar = DistanceBar::Instance()) bar->TryMoveBestRecordToCurrentArrow();
    }
    void HideInteractButton() override {
        // This uses the HUD registered with the controller, unlike the HUD calls above, which use
        // the singleton. Without a controller the pointer is null and the button stays as it is.
        Battlefield* fight = Battlefield::Instance();
        if (HUD* hud = fight ? fight->Hud.Get() : nullptr) hud->HideInteractButton();
    }
    void HideFightInterface() override {
        // The controller is the way to most of these parts, so without one the call returns before
        // anything is hidden, the skill list included. The HUD itself stays active and loses only
        // its potions and rage.
        Battlefield* controller = Battlefield::Instance();
        if (controller == nullptr) return;
        if (DistanceBar* bar = controller->distanceBarManager.Get()) bar->Hide();
        if (HUD* hud = controller->Hud.Get()) {
            hud->HidePotions();
            hud->HideRage();
        }
        if (engine::GameObject* ui = controller->CharacterUI.Get()) ui->SetActive(false);
        // The skill list hangs under the HUD canvas, not under the CharacterUI object switched off
        // above, so it needs its own call.
        if (BattleSkillDisplayUI* skills = BattleSkillDisplayUI::Instance()) skills->Hide();
    }

    // ---- floating numbers ----
    void ShowDmgIncreaseNumbers(Being& being, int value, bool isMax, const SkillList& skills) override {
        if (auto* n = Numbers()) n->ShowDmgIncreaseNumbers(value, &being, isMax, skills);
    }
    void ShowRepairNumber(const Repair& repair, Being& being) override {
        if (auto* n = Numbers()) n->ShowRepairNumber(repair, &being);
    }
    void ShowAngelOfDeathText(Being& being, const SkillList& skills) override {
        if (auto* n = Numbers()) n->ShowAngelOfDeathText(&being, skills);
    }
    // The being is ignored, because the manager's call takes only the value and the skills;
    // AddNewPotionSlot() does the same.
    void ShowRerollText(Being&, int value, const SkillList& skills) override {
        if (auto* n = Numbers()) n->ShowRerollText(value, skills);
    }
    void ShowTextOverHead(Being& being, const std::string& text, engine::Color color, int fontSize) override {
        // A being without a head object gets the text at its own object instead. The last two
        // arguments mean that the text does not follow the character and has no icon.
        engine::GameObject* head = being.head ? being.head.Get() : &being.gameObject();
        if (auto* n = Numbers()) n->ShowMiscHappeningText(head, text, color, static_cast<float>(fontSize), false, nullptr);
    }
    void ShowUpgradePotionsMessage(Being& being, const SkillList& skills) override {
        if (auto* n = Numbers()) n->ShowUpgradePotionsMessage(&being, skills);
    }
    void ShowRefillPotionText(Being& being, const SkillList& skills) override {
        if (auto* n = Numbers()) n->ShowRefillPotionText(&being, skills);
    }
    void AddNewPotionSlot(Being&, const SkillList& skills) override {
        if (auto* n = Numbers()) n->AddNewPotionSlot(skills);
    }
    void ShowGoldBuffText(Being& being, float points) override {
        if (auto* n = Numbers()) n->ShowGoldBuffText(&being, points);
    }
    void ShowDmgNumber(const Damage& damage, Being& being, bool isOnlyArmor) override {
        if (auto* n = Numbers()) n->ShowDmgNumber(damage, &being, isOnlyArmor);
    }
    void ShowDodgeText(const std::string& text, Being& being, const SkillList& skills) override {
        if (auto* n = Numbers()) n->ShowDodgeText(text, &being, skills);
    }
    void ShowHealNumber(const Heal& heal, Being& being) override {
        if (auto* n = Numbers()) n->ShowHealNumber(heal, &being);
    }
    void ShowStunText(Being& being, const SkillList& skills) override {
        if (auto* n = Numbers()) n->ShowStunText(&being, skills);
    }
    void ShowMarkedText(Being& being, const SkillList& skills) override {
        if (auto* n = Numbers()) n->ShowMarkedText(&being, skills);
    }
    void ShowExplodeText(Being& being, const SkillList& skills) override {
        if (auto* n = Numbers()) n->ShowExplodeText(&being, skills);
    }
    void ShowIncreaseMaxHP(Being& being, int value, const SkillList& skills) override {
        if (auto* n = Numbers()) n->ShowIncreaseMaxHP(&being, value, skills);
    }
    void ShowIncreaseMaxArmor(Being& being, int value, const SkillList& skills) override {
        if (auto* n = Numbers()) n->ShowIncreaseMaxArmor(&being, value, skills);
    }
    void ShowIncreaseMeleeDodge(Being& being, float value, const SkillList& skills) override {
        if (auto* n = Numbers()) n->ShowIncreaseMeleeDodge(&being, value, skills);
    }
    void ShowIncreaseRangedDodge(Being& being, float value, const SkillList& skills) override {
        if (auto* n = Numbers()) n->ShowIncreaseRangedDodge(&being, value, skills);
    }
    void ShowIncreasedCriticalChance(Being& being, float value, const SkillList& skills) override {
        if (auto* n = Numbers()) n->ShowIncreasedCriticalChance(&being, value, skills);
    }
    void ShowIncreasedCriticalDamage(Being& being, float value, const SkillList& skills) override {
        if (auto* n = Numbers()) n->ShowIncreasedCriticalDamage(&being, value, skills);
    }
    void ShowIncreaseAttackSpeed(Being& being, int percent, const SkillList& skills) override {
        if (auto* n = Numbers()) n->ShowIncreaseAttackSpeed(percent, &being, skills);
    }
    void ShowExecuteText(Being& being, const SkillList& skills) override {
        // The manager is fetched through Battlefield here and in ShowIconTextOverHead(), not
        // through the local helper that the other calls use.
        if (auto* n = Battlefield::Numbers()) n->ShowExecuteText(&being, skills);
    }
    void ShowIconTextOverHead(Being& being, const std::string& text, engine::Color color, float fontSize,
                              bool followCharacter, const TextIcon& icon) override {
        DmgNumberManager* n = Battlefield::Numbers();
        if (n == nullptr) return;
        // The sprite description is a local whose address is passed on, so that pointer is valid
        // only until the call below returns.
        DmgDisplaySprite sprite(icon.sprite, icon.showFrame);
        sprite.IsObsidianPoint = icon.obsidianPoint;
        n->ShowMiscHappeningText(&Battlefield::HeadOf(being), text, color, fontSize, followCharacter, &sprite);
    }
};

}  // namespace

BattleInterface& Interface() {
    // Created on the first call and kept until the program ends, so the returned reference
    // outlives any single scene. As it stores no parts, the same object serves the next fight's
    // interface without being reset.
    static Answers answers;
    return answers;
}

}  // namespace game::BattleUIScene
