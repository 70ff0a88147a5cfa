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
#include "game/devtools/ScreenShotHelper.h"
#include "game/devtools/TestUIColors.h"
#include "game/views/UiStyle.h"
#include "platform/storage/DataFolder.h"

namespace game::DevTools {
namespace {

constexpr const char* kColorsScene = "TestUIColors";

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

bool IsTool(std::string_view name) {
    for (std::string_view tool : ToolNames()) {
        if (tool == name) return true;
    }
    return false;
}

std::optional<std::filesystem::path> UseProfileCopy(std::string& error) {
    namespace fs = std::filesystem;
    const fs::path profile = platform::DataFolder::Path();
    std::string pattern = (fs::temp_directory_path() / "ashroad-devtools-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        error = "could not make a temporary folder for the profile copy";
        return std::nullopt;
    }
    const fs::path copy = pattern;
    std::error_code ec;
    fs::copy(profile, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) {
        error = "could not copy " + profile.string() + " to " + copy.string() + ": " + ec.message();
        return std::nullopt;
    }
    ::setenv("ASHROAD_DATA_DIR", copy.c_str(), 1);
    return copy;
}

void Install(std::string_view tool) {
    engine::SceneManager::RegisterScene(kColorsScene, BuildColorsScene);
    if (tool == "screenshots") engine::SceneManager::AddSceneLoadedListener(AddScreenShotHelper);
}

std::string SceneOf(std::string_view tool) {
    if (tool == "colors") return kColorsScene;
    return {};
}

}  // namespace game::DevTools
