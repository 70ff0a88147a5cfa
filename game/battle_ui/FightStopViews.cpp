#include "game/battle_ui/FightStopViews.h"

#include "engine/core/World.h"
#include "game/battle/Enemy.h"
#include "game/battle/Battlefield.h"
#include "game/battle_ui/BeingUI.h"
#include "game/battle_ui/CampView.h"
#include "game/battle_ui/CharacterUI.h"
#include "game/battle_ui/DialogueInFightView.h"
#include "game/battle_ui/DmgNumberManager.h"
#include "game/battle_ui/HUD.h"
#include "game/battle_ui/HudMessageLabel.h"
#include "game/battle_ui/TutorialManager.h"
#include "game/levels/LootManager.h"
#include "game/levels/StopServices.h"
#include "game/views/ViewManagerWorld.h"

namespace game::FightStopViews {
namespace {

template <class T, class F>
void With(F&& f) {
    if (T* part = T::Instance()) f(*part);
}

// The stops' HUD, floating numbers, bars and tutorial answers from the fight's interface; each
// looks its part up when asked, so the order the scene builds them in does not matter.
void ConnectInterface() {
    StopServices& s = StopServices::Get();
    s.ShowContinueButton = [] { With<HUD>([](HUD& hud) { hud.ShowContinueButton(); }); };
    s.HideInteractButton = [] { With<HUD>([](HUD& hud) { hud.HideInteractButton(); }); };
    s.HideChestButton = [] { With<HUD>([](HUD& hud) { hud.HideChestButton(); }); };
    s.ShowChestButton = [](engine::Vec3 at) { With<HUD>([at](HUD& hud) { hud.ShowChestButton(at); }); };
    s.AddHudMessage = [](const std::string& text, const std::string& sprite) {
        With<HUD>([&](HUD& hud) { hud.AddHudMessage(HudMessage(text, sprite)); });
    };
    s.SetVisablityWorldCanvasUI = [](bool visible) {
        With<CharacterUI>([visible](CharacterUI& ui) { ui.SetVisablityWorldCanvasUI(visible); });
    };
    s.ShowMiscHappeningText = [](engine::GameObject& over, const std::string& text, engine::Color color, float size) {
        With<DmgNumberManager>([&](DmgNumberManager& n) { n.ShowMiscHappeningText(&over, text, color, size, false, nullptr); });
    };
    s.ShowBountyChest = [](engine::GameObject& over) {
        With<DmgNumberManager>([&](DmgNumberManager& n) { n.ShowBountyChest(&over); });
    };
    s.ShowRageFountainLabel = [](Being& over, int amount) {
        With<DmgNumberManager>([&](DmgNumberManager& n) { n.ShowRageFountainLabel(&over, amount); });
    };
    s.ShowCardPieceDrop = [](Being& over, int amount) {
        With<DmgNumberManager>([&](DmgNumberManager& n) { n.ShowCardPieceDrop(&over, amount); });
    };
    s.ShowExtraXpOnKillNumbers = [](Being& over, const SkillList& skills) {
        With<DmgNumberManager>([&](DmgNumberManager& n) { n.ShowExtraXpOnKillNumbers(&over, skills); });
    };
    s.ShowSuperExtraXpOnKillNumbers = [](Being& over, const SkillList& skills) {
        With<DmgNumberManager>([&](DmgNumberManager& n) { n.ShowSuperExtraXpOnKillNumbers(&over, skills); });
    };
    s.HideBeingUI = [](Being& enemy) {
        if (auto* bar = enemy.gameObject().GetComponentInChildren<BeingUI>()) bar->HideBeingUI();
    };
    s.TryDoRageTutorial = [](Being& enemy) {
        if (auto* killed = dynamic_cast<Enemy*>(&enemy)) {
            With<TutorialManager>([killed](TutorialManager& t) { t.TryDoRageTutorial(*killed); });
        }
    };
}

}  // namespace

void Build() {
    StopServices::InstallForFight();
    ConnectInterface();
    if (Battlefield* controller = engine::FindFirstObjectOfType<Battlefield>()) {
        controller->lootManager = LootManager::Create();
    }
    if (ViewManagerWorld* views = engine::FindFirstObjectOfType<ViewManagerWorld>()) {
        CampView::Create(views->gameObject());
        DialogueInFightView::Create(views->gameObject());
    }
}

}  // namespace game::FightStopViews
