/*
 * Builds the splash, intro, world and fight scenes in code, with no scene files read here.
 * RegisterAll ties each scene name to its builder, and a builder then creates the camera, canvases
 * and views. The splash builder also stores its widgets in StartupGame's fields, through which the
 * start-up shows its panels and the autoplay finds its buttons. The world and fight builders share
 * AddWorldAndFightSingletons and AddGearViews; the first makes the canvas with the view registry,
 * so it has to run before any view is added.
 */
#include "game/startup/Scenes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleImageCache.h"
#include "game/fight/FightScene.h"
#include "game/battle_ui/BattleUIScene.h"
#include "game/battle/PauseGame.h"
#include "game/battle_ui/FightDoneView.h"
#include "game/battle_ui/UnlockAtLevelUI.h"
#include "game/audio/AudioManager.h"
#include "game/levels/LevelAssets.h"
#include "game/hero/DataBetweenScenes.h"
#include "game/views/DialogBoxView.h"
#include "game/common/GlobalShaders.h"
#include "game/common/LocalizationManager.h"
#include "game/intro/IntroSceneLayout.h"
#include "game/common/PrefabManager.h"
#include "game/audio/MusicHandler.h"
#include "game/hero/SceneLoader.h"
#include "game/startup/StartUpLanguagePick.h"
#include "game/startup/StartupGame.h"
#include "game/common/TimeHandler.h"
#include "game/views/UiStyle.h"
#include "game/views/ViewManagerWorld.h"
#include "game/monetisation/IAPManagerSetup.h"
#include "game/pvp/PvPScene.h"
#include "game/world/WorldScene.h"
#include "game/monetisation/IAPView.h"
#include "game/monetisation/ReviewHelper.h"
#include "game/monetisation/StartUpIAPView.h"
#include "game/views/WorldSceneFade.h"
#include "game/gear/GearAssets.h"
#include "game/gear/SetBonusView.h"
#include "game/meta/AchievementViews.h"
#include "game/meta/CardView.h"
#include "game/meta/ChestView.h"
#include "game/meta/ShopView.h"
#include "game/gear/ViewItemView.h"
#include "game/world/InventoryView.h"
#include "game/world/LevelUpUnlocksPartialView.h"
#include "game/world/SkillTreeData.h"
#include "game/world/SkillTreeView.h"
#include "game/world/WorldHUD.h"
#include "game/world/WorldMovement.h"

namespace game::Scenes {
namespace {

// Also what shows wherever nothing is drawn over the camera.
const engine::Color kBackground{0.09f, 0.08f, 0.1f, 1.0f};
const engine::Color kLink{0.55f, 0.78f, 1.0f, 1.0f};

void AddCamera() {
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>()->backgroundColor = kBackground;
}

engine::Label* AddLabel(engine::RectTransform& parent, const std::string& name, engine::Vec2 size,
                        engine::Vec2 position, float fontSize, engine::Color color) {
    auto* rect = engine::RectTransform::Create(name, &parent);
    rect->SetCentered(size, position);
    auto* label = rect->gameObject().AddComponent<engine::Label>();
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(engine::Label::AlignH::Center, engine::Label::AlignV::Middle);
    label->SetWordWrapping(true);
    // Text must not catch presses, or a label lying on a button would take them from it.
    label->SetRaycastTarget(false);
    return label;
}

engine::RectTransform* AddScreenCanvas(const std::string& name, int sortingOrder) {
    engine::Canvas* canvas =
        engine::Canvas::Create(name, engine::RenderMode::ScreenSpaceOverlay, sortingOrder);
    return &engine::RectTransform::Require(canvas->gameObject());
}

void BuildTermsPanel(engine::RectTransform& root, StartupGame& startup) {
    auto& localization = LocalizationManager::Instance();
    // The cover spans the screen and holds both the backdrop and the panel, so switching this one
    // object shows or hides the lot.
    engine::RectTransform* cover = UiStyle::Fill(root.gameObject(), "PPAndTosPanel");
    UiStyle::Backdrop(cover->gameObject());
    engine::GameObject& panel = UiStyle::Panel(cover->gameObject(), "Panel", {840, 480})->gameObject();
    // Left empty here; the start-up receives the label and can fill it in.
    startup.ppAndTosText = UiStyle::Body(panel, "PPAndTosText", "", {760, 220}, {0, 90});

    // The link reads as a link: underlined text, no button face.
    auto* linkRect = UiStyle::Rect(panel, "PrivacyPolicyLink", {560, 56}, {0, -60});
    // The label on top takes no raycasts, so this fully transparent image is what gives the link
    // an area to press.
    linkRect->gameObject().AddComponent<engine::Image>()->SetColor(engine::Color{0, 0, 0, 0});
    engine::Label* linkLabel = AddLabel(*linkRect, "Text", {560, 56}, {}, UiStyle::kSmallSize + 4, kLink);
    linkLabel->SetUnderline(true);
    linkLabel->SetText(localization.GetTranslation("StartUp.PrivacyPolicy"));
    engine::Button* link = linkRect->gameObject().AddComponent<engine::Button>();
    startup.ppAndTosLinkButton = link;

    engine::Button* accept =
        UiStyle::TextButton(panel, "AcceptButton", localization.GetTranslation("StartUp.Accept"), {320, 88},
                            {0, -165}, UiStyle::ButtonKind::Accept);
    startup.ppAndTosAcceptButton = accept;

    // The listeners hold a handle and look it up at each press, so a press after the start-up
    // object is gone does nothing.
    engine::Ref<StartupGame> self(&startup);
    link->onClick.AddListener([self] {
        if (auto* s = self.Get()) s->OnPressPrivacyPolicy();
    });
    accept->onClick.AddListener([self] {
        if (auto* s = self.Get()) s->OnPressAcceptPPandTos();
    });
    startup.ppAndTosPanel = &cover->gameObject();
    // Hidden until the start-up asks for it; the autoplay's AcceptTerms reads exactly this state.
    cover->gameObject().SetActive(false);
}

// A hidden full-screen notice over the splash: a panel with one text and one button that calls
// `press` on the start-up.
struct Notice {
    // The full-screen parent with the backdrop; this is the object to switch on and off. The scene
    // owns all three objects, and the struct only passes them back to the caller.
    engine::GameObject* cover;
    engine::Label* text;
    engine::Button* button;
};
Notice BuildNotice(engine::RectTransform& root, StartupGame& startup, const std::string& name,
                   engine::Vec2 panelSize, std::string_view buttonText, UiStyle::ButtonKind kind,
                   void (StartupGame::*press)()) {
    engine::RectTransform* cover = UiStyle::Fill(root.gameObject(), name);
    UiStyle::Backdrop(cover->gameObject());
    engine::GameObject& panel = UiStyle::Panel(cover->gameObject(), "Panel", panelSize)->gameObject();
    // Text and button are both placed from the panel's centre. For a 400 high panel the text is
    // 220 high around y 60, so it ends at -50; the button, 88 high around 80 - 200 = -120, starts
    // at -76. That gap of 26 is the same for every panel height, because both edges move with half
    // of it.
    engine::Label* text = UiStyle::Body(panel, name + "Text", "", {panelSize.x - 80, panelSize.y - 180}, {0, 60});
    engine::Button* button =
        UiStyle::TextButton(panel, name + "Button", buttonText, {320, 88}, {0, 80 - panelSize.y / 2}, kind);
    // `press` is captured along with the handle, so one listener body serves every notice and only
    // the method differs.
    button->onClick.AddListener([self = engine::Ref<StartupGame>(&startup), press] {
        if (auto* s = self.Get()) (s->*press)();
    });
    cover->gameObject().SetActive(false);
    return {&cover->gameObject(), text, button};
}

void BuildErrorScreen(engine::RectTransform& root, StartupGame& startup) {
    // The caption is empty because this one screen serves different endings of the start-up; the
    // button's label is kept in errorButtonText so that it can be set along with the message.
    const Notice notice = BuildNotice(root, startup, "ErrorScreen", {840, 400}, "", UiStyle::ButtonKind::Neutral,
                                      &StartupGame::OnPressOk);
    startup.errorText = notice.text;
    startup.errorButtonText = UiStyle::ButtonLabel(*notice.button);
    startup.errorButton = notice.button;
    startup.errorScreen = notice.cover;
}

// The notice that a device save could not be read; its button starts the new hero.
void BuildSaveNotice(engine::RectTransform& root, StartupGame& startup) {
    // This notice has a single meaning, so its caption is fixed here, in the language active when
    // the splash is built.
    const Notice notice =
        BuildNotice(root, startup, "SaveNotice", {900, 440},
                    LocalizationManager::Instance().GetTranslation("General.OkCapital"),
                    UiStyle::ButtonKind::Accept, &StartupGame::OnPressSaveNoticeOk);
    startup.saveNoticeText = notice.text;
    startup.saveNoticeButton = notice.button;
    startup.saveNoticePanel = notice.cover;
}

}  // namespace

// Creates what both scenes need and returns the "Views" object. Callers attach their further views
// to it and fetch the Canvas component from it.
engine::GameObject& AddWorldAndFightSingletons() {
    engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    engine::GameObject::Create("BattleImageCache")->AddComponent<BattleImageCache>();
    engine::GameObject::Create("PrefabManager")->AddComponent<PrefabManager>();
    engine::GameObject::Create("GlobalShaders")->AddComponent<GlobalShaders>();
    GearAssets::Register();
    LevelUpUnlocksPartialView::RegisterTemplate();
    engine::Canvas* views = engine::Canvas::Create("Views", engine::RenderMode::ScreenSpaceOverlay, 100);
    // Added before any view is created, as the views are looked up and opened through this
    // registry.
    views->gameObject().AddComponent<ViewManagerWorld>();
    // Message boxes (cloud questions, connection notices) open through the view registry.
    DialogBoxView::Create(views->gameObject());
    // The premium shop and the start-up offers, opened from the store buttons and the start queue.
    IAPView::Create(views->gameObject());
    StartUpIAPView::Create(views->gameObject());
    engine::GameObject::Create("InAppReviewManager")->AddComponent<InAppReviewManager>();
    return views->gameObject();
}

void AddGearViews(engine::GameObject& views, const SkillTreeData* skillTree) {
    InventoryView::Create(views);
    // The tree is optional: a null pointer picks the overload without data, which is how both
    // scene builders below use it, while another caller can supply a tree of its own.
    if (skillTree) {
        SkillTreeView::Create(views, *skillTree);
    } else {
        SkillTreeView::Create(views);
    }
    SetBonusView::Create(views);
    ViewItemView::Create(views);
    // The skill cards, opened from the inventory in either scene.
    CardView::Create(views);
    ShopView::Create(views);
}

void RegisterAll() {
    // Only the functions are handed over; nothing of a scene is built at this point.
    engine::SceneManager::RegisterScene(SceneLoader::kSplashScene, BuildSplashScene);
    engine::SceneManager::RegisterScene(SceneLoader::kIntroScene, BuildIntroScene);
    engine::SceneManager::RegisterScene(SceneLoader::kWorldScene, BuildWorldScene);
    engine::SceneManager::RegisterScene(SceneLoader::kFightScene, BuildFightScene);
    // A pause taken in one scene (a level-up offer left open) never slows the next one.
    engine::SceneManager::AddSceneLoadedListener([](const std::string&) { PauseGame::ReleaseAll(); });
    StartupGame::ConnectServices();
    LevelAssets::RegisterTemplates();
    // Every screen of the hub can be used from the keyboard.
    engine::FocusRing::Install();
}

void BuildSplashScene() {
    // Each builder starts with its own camera instead of relying on one from the scene before.
    AddCamera();
    // The clock and the purchase set-up outlive the splash; a second visit keeps the first ones.
    if (!TimeHandler::Instance()) engine::GameObject::Create("TimeHandler")->AddComponent<TimeHandler>();
    if (!IAPManagerSetup::Instance())
        engine::GameObject::Create("IAPManagerSetup")->AddComponent<IAPManagerSetup>();

    engine::RectTransform* root = AddScreenCanvas("SplashCanvas", 10);
    // Has to exist before the panels: each of the builders below writes its widgets into this
    // object's fields.
    auto* startup = root->gameObject().AddComponent<StartupGame>();
    AddLabel(*root, "Title", {1000, 140}, {0, 150}, 96, UiStyle::kTitleColor)->SetText("Ashroad");
    // Below the tallest notice panel (the terms, 480 high), so the percentage stays readable under it.
    startup->loadingLabel = AddLabel(*root, "LoadingLabel", {800, 60}, {0, -290}, 32, UiStyle::kTextColor);
    // The terms panel, centred and 480 high, ends at y -240. The loading label, 60 high around
    // -290, starts at -260, which leaves 20 units between them.
    BuildTermsPanel(*root, *startup);
    BuildErrorScreen(*root, *startup);
    BuildSaveNotice(*root, *startup);
    // Kept on the start-up, which is where the autoplay's PickEnglish looks for it.
    startup->languagePick = StartUpLanguagePick::Create(*root);
}

void BuildIntroScene() {
    IntroSceneLayout::Build();
}

void BuildWorldScene() {
    AddCamera();
    // Must come first: the map and all the views below hang on the object it returns.
    engine::GameObject& views = AddWorldAndFightSingletons();
    // The map, its HUD, the road's views and the start routine (music included).
    WorldScene::Build(views, *views.GetComponent<engine::Canvas>());
    AddGearViews(views);
    // The achievement list and the contracts, opened by the HUD's buttons and the start queue.
    AchievementView::Create(views);
    ContractsView::Create(views);
    // The item chests, opened from the world HUD.
    ChestView::Create(views);
}

void BuildFightScene() {
    AddCamera();
    engine::GameObject& views = AddWorldAndFightSingletons();
    FightDoneView::Create(views);
    // A retry goes through the pre-fight view; the loading view covers the next load.
    WorldScene::AddFightSceneViews(views, *views.GetComponent<engine::Canvas>());
    // The gear views are needed here too: the skill tree can open over the fight-done view when a
    // level-up's details are closed.
    AddGearViews(views);
    UnlockAtLevelUI::RegisterIcons();
    FightScene::Build();
    BattleUIScene::Build();
    // Built for every fight, league race or not; nothing in this function looks at the level.
    PvPScene::Build(views);
}

}  // namespace game::Scenes
