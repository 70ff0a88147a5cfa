/*
 * Builds three of the tools' scenes in code, with no scene files, and makes them known to the
 * scene manager by name. The run first moves onto a copy of the profile, then Install registers
 * the builders, and SceneOf names the one to open for the chosen tool. The screenshots tool has no
 * scene of its own: a scene-loaded listener adds its helper to the world scene instead. The
 * profile copy has to come first, since the scene builders load the language, the item tables and
 * the party.
 */
#include "game/devtools/DevTools.h"

#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/CharacterViewer.h"
#include "game/battle_ui/BattleUiSprites.h"
#include "game/battle_ui/LevelUpButton.h"
#include "game/devtools/ScreenShotHelper.h"
#include "game/devtools/TestSkillUi.h"
#include "game/devtools/TestUIColors.h"
#include "game/devtools/UICreatorIconCreater.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/RigAppearance.h"
#include "game/hero/items/GraphicalItemsFactory.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/items/ItemsNameFactory.h"
#include "game/views/UiStyle.h"
#include "platform/storage/DataFolder.h"

namespace game::DevTools {
namespace {

// Install registers the builders under these names and SceneOf hands the same names out, so both
// must go on using the constants.
constexpr const char* kColorsScene = "TestUIColors";
constexpr const char* kSkillTextScene = "TestSkillUi";
constexpr const char* kIconsScene = "UICreatorIconCreater";

// Returns the camera's object so that a builder can place it; the icons scene does, the other two
// leave it where it was created.
engine::GameObject& AddCamera() {
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>()->backgroundColor = {0.09f, 0.08f, 0.1f, 1.0f};
    return *camera;
}

// All 42 colours, three columns of fourteen labels.
void BuildColorsScene() {
    AddCamera();
    engine::Canvas* canvas = engine::Canvas::Create("UI", engine::RenderMode::ScreenSpaceOverlay, 10);
    int index = 0;
    for (UIColor color : engine::EnumValues<UIColor>()) {
        // The integer division picks the column and the remainder picks the row, so the division
        // must happen before the cast to float. Index 0 lands at (-420, 325), index 13 at (-420,
        // -325), index 14 starts the second column at (0, 325), and index 41 ends the third at
        // (420, -325).
        const float x = -420.0f + 420.0f * static_cast<float>(index / 14);
        const float y = 325.0f - 50.0f * static_cast<float>(index % 14);
        engine::RectTransform* rect = UiStyle::Rect(canvas->gameObject(), engine::EnumToString(color), {400, 46}, {x, y});
        auto* label = rect->gameObject().AddComponent<engine::Label>();
        label->SetFontSize(UiStyle::kSmallSize);
        label->SetColor(UiStyle::kTextColor);
        label->SetAlignment(engine::Label::AlignH::Left, engine::Label::AlignV::Middle);
        auto* test = rect->gameObject().AddComponent<TestUIColors>();
        test->color = color;
        test->testString = engine::EnumToString(color);
        test->label = label;
        ++index;
    }
}

// Makes a label without text. The page and progress labels are handed to their components to fill
// in, while the key help gets its text at once.
engine::Label* Note(engine::GameObject& parent, std::string name, engine::Vec2 position) {
    engine::RectTransform* rect = UiStyle::Rect(parent, std::move(name), {1200, 40}, position);
    auto* label = rect->gameObject().AddComponent<engine::Label>();
    label->SetFontSize(UiStyle::kSmallSize);
    label->SetColor(UiStyle::kTextColor);
    return label;
}

// Three level-up cards in the language the profile plays in.
void BuildSkillTextScene() {
    AddCamera();
    battleui::RegisterSprites();
    // The picked language has to be loaded before the page copies ChoosenLanguage below. With no
    // language picked, the manager's current one is used.
    if (LocalizationManager::Instance().HasPickedLanguageAtStartup()) LocalizationManager::Instance().LoadPickedLoanguage();
    engine::Canvas* canvas = engine::Canvas::Create("UI", engine::RenderMode::ScreenSpaceOverlay, 10);
    engine::GameObject& ui = canvas->gameObject();
    auto* page = ui.AddComponent<TestSkillUi>();
    page->levelUpButtonLeft = LevelUpButton::Create(ui, {-380.0f, 0.0f}, 1);
    page->levelUpButtonMiddle = LevelUpButton::Create(ui, {0.0f, 0.0f}, 2);
    page->levelUpButtonRight = LevelUpButton::Create(ui, {380.0f, 0.0f}, 3);
    page->language = LocalizationManager::Instance().ChoosenLanguage;
    page->pageLabel = Note(ui, "Page", {0.0f, 300.0f});
    Note(ui, "Keys", {0.0f, -300.0f})
        ->SetText("Right / Left held: page by three    Up / Down: one page    Q: back to the first skill");
}

// The starting hero's figure on a stage, hidden until the export shows it.
void BuildIconsScene() {
    engine::GameObject& camera = AddCamera();
    camera.transform().SetPosition({0.0f, 1.0f, -10.0f});
    // The starting hero's items are made from the item tables.
    GraphicalItemsFactory::Init();
    // A table that cannot be loaded is skipped and the scene is still built. Both tables come
    // before the party and the hero, whose starting items depend on them.
    if (auto rows = TestSkillUi::Load("itemnames", "", true)) ItemsNameFactory::Init(*rows);
    if (auto rows = TestSkillUi::Load("itemsdata", "", true)) ItemsFactory::LoadBalancing(*rows);
    Party::Instance().Init();
    Character& hero = Party::Instance().GetHeroCharacter();
    hero.SetupNewCharacter();

    engine::GameObject* stage = engine::GameObject::Create("ExportStage");
    engine::GameObject* figure = engine::GameObject::Create("Figure", stage);
    auto* viewer = figure->AddComponent<CharacterViewer>();
    // The hero's look is written into the rig first; Refresh then brings the viewer up to date
    // with it.
    ExtensionMethods::SetCharacterAppearance(viewer->rig, hero);
    viewer->Refresh();
    // The figure is a child of the stage, so switching off the stage hides both, and the export
    // needs just this one object to show them.
    stage->SetActive(false);

    engine::Canvas* canvas = engine::Canvas::Create("UI", engine::RenderMode::ScreenSpaceOverlay, 10);
    auto* icons = canvas->gameObject().AddComponent<UICreatorIconCreater>();
    icons->cv = viewer;
    icons->exportStage = stage;
    for (ItemColorFactoryList palette : engine::EnumValues<ItemColorFactoryList>()) {
        // None is no palette, so it is kept out of the list the export goes through.
        if (palette != ItemColorFactoryList::None) icons->colorsFactoryList.push_back(palette);
    }
    icons->progressLabel = Note(canvas->gameObject(), "Progress", {0.0f, 300.0f});
}

// Runs for each loaded scene and acts on the world scene alone, so every load of that scene gets a
// new helper object.
void AddScreenShotHelper(const std::string& scene) {
    if (scene != "WorldScene") return;
    engine::GameObject::Create("ScreenShotHelper")->AddComponent<ScreenShotHelper>();
    engine::Log::Info("Screenshot keys: F5 evolve, F6 inventory set-up, F7 inventory, F8 world");
}

}  // namespace

const std::vector<std::string_view>& ToolNames() {
    static const std::vector<std::string_view> names = {"screenshots", "skilltext", "colors", "icons"};
    return names;
}

// The match is exact and case-sensitive: "icons" is a tool, "Icons" and an empty name are not.
bool IsTool(std::string_view name) {
    for (std::string_view tool : ToolNames()) {
        if (tool == name) return true;
    }
    return false;
}

// The data folder variable is set last, after the whole copy has succeeded. On any failure it
// stays as it was and the process still points at the player's own profile, so a caller that gets
// nothing must not go on with the tool.
std::optional<std::filesystem::path> UseProfileCopy(std::string& error) {
    namespace fs = std::filesystem;
    const fs::path profile = platform::DataFolder::Path();
    std::string pattern = (fs::temp_directory_path() / "ashroad-devtools-XXXXXX").string();
    // mkdtemp creates the folder and writes its real name over the six X characters in place. The
    // pattern must therefore be a writable string, and the path may be taken from it only
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        error = "could not make a temporary folder for the profile copy";
        return std::nullopt;
    }
    const fs::path copy = pattern;
    std::error_code ec;
    // The target already exists, so the recursive copy puts the profile's contents straight into
    // it. Errors, including a missing profile folder, arrive in ec instead of as an exception.
    fs::copy(profile, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) {
        error = "could not copy " + profile.string() + " to " + copy.string() + ": " + ec.message();
        return std::nullopt;
    }
    ::setenv("ASHROAD_DATA_DIR", copy.c_str(), 1);
    return copy;
}

// All three scenes are registered whatever the tool is; only the key helper depends on the name.
void Install(std::string_view tool) {
    engine::SceneManager::RegisterScene(kColorsScene, BuildColorsScene);
    engine::SceneManager::RegisterScene(kSkillTextScene, BuildSkillTextScene);
    engine::SceneManager::RegisterScene(kIconsScene, BuildIconsScene);
    if (tool == "screenshots") engine::SceneManager::AddSceneLoadedListener(AddScreenShotHelper);
}

// An unknown name gives the same empty answer as "screenshots", so IsTool is the way to tell a
// wrong name from a tool without a scene.
std::string SceneOf(std::string_view tool) {
    if (tool == "colors") return kColorsScene;
    if (tool == "skilltext") return kSkillTextScene;
    if (tool == "icons") return kIconsScene;
    return {};
}

}  // namespace game::DevTools
