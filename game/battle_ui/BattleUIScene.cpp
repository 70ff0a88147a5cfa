#include "game/battle_ui/BattleUIScene.h"

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleServices.h"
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
#include "game/skills/SkillServices.h"
#include "game/skills/SkillsManager.h"

namespace game::BattleUIScene {

namespace {

// Lays the distance bar out once the level and the hero are in place.
class DistanceBarStart : public engine::Component {
public:
    void Start() override {
        Battlefield* controller = Battlefield::Instance();
        Level* level = controller ? controller->ActiveLevel.Get() : nullptr;
        if (DistanceBar* bar = DistanceBar::Instance(); bar && level) bar->Init(*level);
    }
};

engine::RectTransform& Root(engine::Canvas& canvas) {
    return engine::RectTransform::Require(canvas.gameObject());
}

BeingUI* BarOf(Being& being) {
    return being.beingUi.Get();
}

DmgNumberManager* Numbers() {
    return DmgNumberManager::Instance();
}

}  // namespace

Parts Build() {
    battleui::RegisterSprites();
    engine::EventSystem::Install();
    Parts parts;

    parts.hudCanvas = engine::Canvas::Create("BattleHUD", engine::RenderMode::ScreenSpaceOverlay, kHudOrder);
    parts.panelCanvas =
        engine::Canvas::Create("LevelUpCanvas", engine::RenderMode::ScreenSpaceOverlay, kPanelOrder);
    parts.hudWorldCanvas = engine::Canvas::Create("BattleHUDWorld", engine::RenderMode::WorldSpace);
    parts.hudWorldCanvas->transform().SetLocalScale({BeingUI::kCanvasScale, BeingUI::kCanvasScale, 1.0f});
    parts.hudWorldCanvas->SetSortingOrder(kNumbersOrder);
    Root(*parts.hudWorldCanvas).SetSizeDelta({0.0f, 0.0f});
    parts.numbersCanvas = engine::Canvas::Create("DmgNumbers", engine::RenderMode::WorldSpace);
    parts.numbersCanvas->transform().SetLocalScale({kNumbersScale, kNumbersScale, 1.0f});
    parts.numbersCanvas->SetSortingOrder(kNumbersOrder);
    Root(*parts.numbersCanvas).SetSizeDelta({0.0f, 0.0f});

    // Bottom of the HUD first, so the panels above draw over it.
    engine::GameObject& hudRoot = parts.hudCanvas->gameObject();
    engine::RectTransform* skills = engine::RectTransform::Create("SkillList", &hudRoot);
    skills->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    skills->SetSizeDelta({0.0f, 0.0f});
    skills->SetAnchoredPosition({0.0f, -36.0f});
    skills->transform().SetLocalScale({0.75f, 0.75f, 1.0f});
    parts.skillList = BattleSkillDisplayUI::Create(skills->gameObject());

    parts.hud = HUD::Create(*parts.hudCanvas, *parts.hudWorldCanvas);
    parts.distanceBar = DistanceBar::Create(parts.hud->gameObject(), {0.0f, -66.0f});
    parts.distanceBar->gameObject().AddComponent<DistanceBarStart>();
    parts.characterUI = CharacterUI::Create(parts.panelCanvas->gameObject(), *parts.hud);
    parts.secretChest = SecretChestLocationAnimation::Create(parts.panelCanvas->gameObject());
    parts.tutorial = TutorialManager::Create(parts.panelCanvas->gameObject());

    engine::GameObject* numbersParent =
        engine::GameObject::Create("DmgNumbersParent", &parts.numbersCanvas->gameObject());
    engine::RectTransform::Require(*numbersParent).SetSizeDelta({0.0f, 0.0f});
    auto* numbers = numbersParent->AddComponent<DmgNumberManager>();
    numbers->CreatePool(*numbersParent, kPoolSize);
    parts.dmgNumberManager = numbers;
    parts.characterUI->DmgNumbersParent = numbersParent;
    parts.characterUI->UiToHideDuringLevelUp.emplace_back(&parts.hudWorldCanvas->gameObject());

    if (Battlefield* controller = Battlefield::Instance()) {
        controller->Hud = parts.hud;
        // The continue and chest buttons act on the fight's active stop (or its pending action).
        engine::Ref<HUD> hud(parts.hud);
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
        controller->CharacterUI = &parts.characterUI->gameObject();
    }
    ConnectServices();
    return parts;
}

void ConnectServices() {
    SkillServices& skills = SkillServices::Get();
    skills.UpdateTextCountAll = [] {
        if (auto* list = BattleSkillDisplayUI::Instance()) list->UpdateTextCountAll();
    };
    skills.GetSkillsPendingLevelUp = [] {
        CharacterUI* ui = CharacterUI::Instance();
        return ui ? ui->GetSkillsPendingLevelUp() : std::vector<Skill*>{};
    };

    BattleServices& s = BattleServices::Get();

    s.InitBeingUI = [](Being& being) {
        if (!being.IsEnemy()) {
            CharacterUI* ui = CharacterUI::Instance();
            if (ui && !being.beingUi) {
                ui->AttachToHero(being);
                if (auto* hero = dynamic_cast<BattleCharacter*>(&being)) {
                    ui->SetHero(std::make_unique<BattleCharacterLevelUpHero>(*hero));
                }
            }
            if (BeingUI* bar = BarOf(being)) bar->Follow(being);
            return;
        }
        BeingUI* bar = BarOf(being);
        if (!bar) {
            bar = BeingUI::CreateBar(being.gameObject(), true);
            being.beingUi = bar;
        }
        bar->Init(being);
        if (auto* enemy = dynamic_cast<Enemy*>(&being)) bar->SetLvl(enemy->Level);
        bar->Follow(being);
    };
    s.UpdateHPSlider = [](Being& being, int hp, int maxHP) {
        if (BeingUI* bar = BarOf(being))
            bar->UpdateHPSlider(static_cast<float>(hp), static_cast<float>(maxHP));
    };
    s.AddStatusEffect = [](Being& being, const StatusEffect& effect) {
        if (BeingUI* bar = BarOf(being)) bar->AddStatusEffect(effect);
    };
    s.UpdateStatusEffect = [](Being& being, const StatusEffect& effect) {
        if (BeingUI* bar = BarOf(being)) bar->UpdateStatusEffect(effect);
    };
    s.RemoveStatusEffect = [](Being& being, StatusEffectType type) {
        if (BeingUI* bar = BarOf(being)) bar->RemoveStatusEffect(type);
    };

    // ---- the hero's interface ----
    auto panel = [](auto&& call) {
        return [call](auto&&... args) {
            if (CharacterUI* ui = CharacterUI::Instance()) call(*ui, args...);
        };
    };
    s.SetArmorLabel = panel([](CharacterUI& ui, int armor, int max) { ui.SetArmorLabel(armor, max); });
    s.SetRageLevel = panel([](CharacterUI& ui, int level) { ui.SetRageLevel(level); });
    s.UpdateRageSlider = panel([](CharacterUI& ui, float value, float max, bool instantly) {
        if (instantly) {
            ui.UpdateRageSliderInstantly(value, max);
        } else {
            ui.UpdateRageSliderInRoutine(value, max);
        }
    });
    s.ResetRage = panel([](CharacterUI& ui) { ui.ResetRage(); });
    s.HideLevelUpPanel = panel([](CharacterUI& ui) { ui.Hide(); });
    s.ShowLevelUpUI =
        panel([](CharacterUI& ui, std::shared_ptr<BattleLevelUp> offer) { ui.ShowLevelUpUI(offer); });
    s.AddSkillToUI = panel([](CharacterUI& ui, SkillID id) {
        if (SkillsManager* manager = SkillsManagerBackend::BoundManager()) {
            ui.AddSkillToUI(id, manager->GetAllActiveSkills());
        }
    });
    s.SetVisablityWorldCanvasUI =
        panel([](CharacterUI& ui, bool visible) { ui.SetVisablityWorldCanvasUI(visible); });
    s.DoNewSkillTutorial = [] {
        if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->DoNewSkillTutorial();
    };

    // ---- the HUD ----
    auto hud = [](auto&& call) {
        return [call](auto&&... args) {
            if (HUD* h = HUD::Instance()) call(*h, args...);
        };
    };
    s.AddBattleHudIndicator = hud([](HUD& h, BuffType type) { h.AddBattleHudIndicator(type); });
    s.RemoveBattleHudIndicator = hud([](HUD& h, BuffType type) { h.RemoveBattleHudIndicator(type); });
    s.SetGoldLabel = hud([](HUD& h, int gold) { h.SetGoldLabel(gold); });
    s.AddGoldJustCollected = hud([](HUD& h, int amount) { h.AddGoldJustCollected(amount); });
    s.SetRubyLabel = hud([](HUD& h, int rubies) { h.SetRubyLabel(rubies); });
    s.AddRubiesJustCollected = hud([](HUD& h, int amount) { h.AddRubysJustCollected(amount); });
    s.AddHudMessage = hud([](HUD& h, SkillID id) { h.AddHudMessage(HudMessage(id)); });
    s.TryMoveBestRecordToCurrentArrow = [] {
        if (DistanceBar* bar = DistanceBar::Instance()) bar->TryMoveBestRecordToCurrentArrow();
    };

    // ---- floating numbers ----
    s.ShowDmgIncreaseNumbers = [](Being& being, int value, bool isMax, const SkillList& skills) {
        if (auto* n = Numbers()) n->ShowDmgIncreaseNumbers(value, &being, isMax, skills);
    };
    s.ShowRepairNumber = [](const Repair& repair, Being& being) {
        if (auto* n = Numbers()) n->ShowRepairNumber(repair, &being);
    };
    s.ShowAngelOfDeathText = [](Being& being, const SkillList& skills) {
        if (auto* n = Numbers()) n->ShowAngelOfDeathText(&being, skills);
    };
    s.ShowRerollText = [](Being&, int value, const SkillList& skills) {
        if (auto* n = Numbers()) n->ShowRerollText(value, skills);
    };
    s.ShowTextOverHead = [](Being& being, const std::string& text, engine::Color color, int fontSize) {
        engine::GameObject* head = being.head ? being.head.Get() : &being.gameObject();
        if (auto* n = Numbers())
            n->ShowMiscHappeningText(head, text, color, static_cast<float>(fontSize), false, nullptr);
    };
    s.ShowUpgradePotionsMessage = [](Being& being, const SkillList& skills) {
        if (auto* n = Numbers()) n->ShowUpgradePotionsMessage(&being, skills);
    };
    s.ShowRefillPotionText = [](Being& being, const SkillList& skills) {
        if (auto* n = Numbers()) n->ShowRefillPotionText(&being, skills);
    };
    s.AddNewPotionSlot = [](Being&, const SkillList& skills) {
        if (auto* n = Numbers()) n->AddNewPotionSlot(skills);
    };
    s.ShowGoldBuffText = [](Being& being, float points) {
        if (auto* n = Numbers()) n->ShowGoldBuffText(&being, points);
    };
    s.ShowDmgNumber = [](const Damage& damage, Being& being, bool isOnlyArmor) {
        if (auto* n = Numbers()) n->ShowDmgNumber(damage, &being, isOnlyArmor);
    };
    s.ShowDodgeText = [](const std::string& text, Being& being, const SkillList& skills) {
        if (auto* n = Numbers()) n->ShowDodgeText(text, &being, skills);
    };
    s.ShowHealNumber = [](const Heal& heal, Being& being) {
        if (auto* n = Numbers()) n->ShowHealNumber(heal, &being);
    };
    s.ShowStunText = [](Being& being, const SkillList& skills) {
        if (auto* n = Numbers()) n->ShowStunText(&being, skills);
    };
    s.ShowMarkedText = [](Being& being, const SkillList& skills) {
        if (auto* n = Numbers()) n->ShowMarkedText(&being, skills);
    };
    s.ShowExplodeText = [](Being& being, const SkillList& skills) {
        if (auto* n = Numbers()) n->ShowExplodeText(&being, skills);
    };
    s.ShowIncreaseMaxHP = [](Being& being, int value, const SkillList& skills) {
        if (auto* n = Numbers()) n->ShowIncreaseMaxHP(&being, value, skills);
    };
    s.ShowIncreaseMaxArmor = [](Being& being, int value, const SkillList& skills) {
        if (auto* n = Numbers()) n->ShowIncreaseMaxArmor(&being, value, skills);
    };
    s.ShowIncreaseMeleeDodge = [](Being& being, float value, const SkillList& skills) {
        if (auto* n = Numbers()) n->ShowIncreaseMeleeDodge(&being, value, skills);
    };
    s.ShowIncreaseRangedDodge = [](Being& being, float value, const SkillList& skills) {
        if (auto* n = Numbers()) n->ShowIncreaseRangedDodge(&being, value, skills);
    };
    s.ShowIncreasedCriticalChance = [](Being& being, float value, const SkillList& skills) {
        if (auto* n = Numbers()) n->ShowIncreasedCriticalChance(&being, value, skills);
    };
    s.ShowIncreasedCriticalDamage = [](Being& being, float value, const SkillList& skills) {
        if (auto* n = Numbers()) n->ShowIncreasedCriticalDamage(&being, value, skills);
    };
    s.ShowIncreaseAttackSpeed = [](Being& being, int percent, const SkillList& skills) {
        if (auto* n = Numbers()) n->ShowIncreaseAttackSpeed(percent, &being, skills);
    };
}

}  // namespace game::BattleUIScene
