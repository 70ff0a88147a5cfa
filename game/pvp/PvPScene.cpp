/*
 * Assembles the objects of a league race while the fight scene is being built. Build creates each
 * part and hands it to the PvPManager through its public fields. The label and error screen share
 * one overlay canvas and start hidden. Hero, battlefield and HUD are looked up once, while Build
 * runs, so a part whose owner is absent at that moment is left out. The scoreboard gets its labels
 * here, but its rows only when the HUD's stored action is called.
 */
#include "game/pvp/PvPScene.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/Battlefield.h"
#include "game/battle/FightCamera.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/battle_ui/HUD.h"
#include "game/common/LocalizationManager.h"
#include "game/pvp/PvPAfterFightUI.h"
#include "game/pvp/PvPManager.h"
#include "game/pvp/PvPOpponent.h"
#include "game/pvp/PvPScoreboard.h"
#include "game/pvp/PvPSprites.h"
#include "game/views/UiStyle.h"

namespace game::PvPScene {

namespace {

constexpr int kOverlayOrder = 30;

// Looked up at the moment of the call: the texts set below are finished strings in the language
// active during Build.
std::string Tr(std::string_view key) { return LocalizationManager::Instance().GetTranslation(key); }

// Enter presses the error screen's OK while it shows.
class ErrorScreenKeys : public engine::Component {
public:
    void Update() override {
        if (engine::Input::GetKeyDown(engine::Key::Return)) Press();
    }
    // The OK button and the Enter key both end here, so they act alike; with no HUD the press does
    // nothing.
    static void Press() {
        if (HUD* hud = HUD::Instance()) hud->PressOkErrorScreen();
    }
};

engine::GameObject* BuildErrorScreen(engine::GameObject& canvas) {
    engine::RectTransform* screen = UiStyle::Fill(canvas, "PvPErrorScreen");
    engine::GameObject& o = screen->gameObject();
    UiStyle::Backdrop(o);
    engine::GameObject& panel = UiStyle::Panel(o, "Panel", {620.0f, 320.0f})->gameObject();
    UiStyle::Title(panel, "Title", Tr("PvP.ErrorTitle"), {0.0f, 100.0f}, {560.0f, 60.0f});
    UiStyle::Body(panel, "Text", Tr("PvP.Error"), {560.0f, 110.0f}, {0.0f, 10.0f});
    engine::Button* ok = UiStyle::TextButton(panel, "OkButton", Tr("General.OkCapital"), {240.0f, 80.0f},
                                             {0.0f, -100.0f}, UiStyle::ButtonKind::Accept);
    battleui::KeyCap(*ok, "Enter");
    ok->onClick.AddListener([] { ErrorScreenKeys::Press(); });
    o.AddComponent<ErrorScreenKeys>();
    // The key component sits on this same object, so hiding it turns off the picture and the Enter
    // key together.
    o.SetActive(false);
    return &o;
}

}  // namespace

void Build(engine::GameObject& views) {
    PvPSprites::Register();
    PvPGhosts::RegisterTemplates();

    engine::GameObject* holder = engine::GameObject::Create("PvPManager");
    auto* manager = holder->AddComponent<PvPManager>();
    // At the origin, so the ghosts' local x is the road's own.
    manager->OpponentParent = engine::GameObject::Create("OpponentParent");
    manager->tempTarget = engine::GameObject::Create("PvPCameraTarget")->AddComponent<TemporaryCameraTarget>();

    engine::Canvas* canvas = engine::Canvas::Create("PvPCanvas", engine::RenderMode::ScreenSpaceOverlay, kOverlayOrder);
    engine::GameObject& overlay = canvas->gameObject();
    engine::Label* waiting = battleui::Text(overlay, "WaitingLabel", {900.0f, 70.0f}, {0.0f, 120.0f}, 44.0f,
                                            engine::Color::White());
    waiting->SetBold(true);
    waiting->SetText(Tr("PvP.Waiting"));
    waiting->gameObject().SetActive(false);
    manager->waintingLabel = waiting;
    manager->errorScreen = BuildErrorScreen(overlay);

    // The hero's own display sits higher than a ghost's: clear of the HUD's continue button.
    if (BattleCharacter* hero = BattleCharacter::Hero()) manager->heroUI = PvPOpponentUI::Create(hero->gameObject(), 4.3f);

    // Each link may be absent: without a battlefield, a HUD or its board object, no scoreboard is
    // made and the HUD's action is left as it was.
    if (Battlefield* fight = Battlefield::Instance()) {
        if (HUD* hud = fight->Hud.Get(); hud != nullptr && hud->pvpScoreBoard != nullptr) {
            PvPScoreboard* board = PvPScoreboard::Create(*hud->pvpScoreBoard);
            manager->scoreboard = board;
            // The action may be called long after Build, so it holds a Ref and tests it on each
            // call instead of keeping a bare pointer to the board.
            engine::Ref<PvPScoreboard> ref(board);
            // Takes no ghosts along: InitScoreBoard reads the manager's opponents when called, so
            // they must be in place by then.
            hud->InitScoreBoardAction = [ref] {
                if (PvPScoreboard* b = ref.Get()) b->InitScoreBoard();
            };
        }
    }
    PvPAfterFightUI::Create(views);
}

}  // namespace game::PvPScene
