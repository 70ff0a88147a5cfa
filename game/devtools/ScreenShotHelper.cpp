/*
 * Turns key presses in the world scene into picture files. Update starts either an immediate
 * action or a coroutine; the coroutines hide parts of the interface step by step and wait between
 * the steps so that the screen can follow. Every picture goes through TakeScreenShot, which also
 * copes with a run that has no window, and every path starts at GetBaseFileAdress. The interface
 * pieces are found by object name, so renaming one in the scene takes it out of the sequences
 * without stopping them.
 */
#include "game/devtools/ScreenShotHelper.h"

#include <cstdlib>
#include <string_view>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/common/SceneHandOver.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/items/ItemConversions.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/views/ViewManagerWorld.h"
#include "game/views/ViewType.h"
#include "game/world/WorldMovement.h"
#include "platform/storage/DataFolder.h"

namespace game {
namespace {

// The first object of the loaded scenes with the name, shown or hidden.
engine::GameObject* FindObject(std::string_view name) {
    // The name must match exactly and the first match wins. Empty entries in the object list are
    // passed over, and null comes back when nothing matches.
    for (engine::GameObject* object : engine::World::Get().Objects()) {
        if (object != nullptr && object->name() == name) return object;
    }
    return nullptr;
}

// Accepts null, so the result of FindObject can be passed straight in and a sequence goes on when
// the scene lacks a piece.
void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

// The interface drawn into the picture like the scene instead of over it.
void UseWorldSpaceUI() {
    engine::GameObject* ui = FindObject("UI");
    // A missing object and an object without a canvas end in the same warning, and the picture is
    // still taken.
    engine::Canvas* canvas = ui != nullptr ? ui->GetComponent<engine::Canvas>() : nullptr;
    if (canvas != nullptr) {
        canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    } else {
        engine::Log::Warning("Screenshots: the scene has no \"UI\" canvas");
    }
}

}  // namespace

void ScreenShotHelper::Update() {
    using engine::Input;
    using engine::Key;
    // The checks are independent, so keys pressed in the same frame are all handled, in this
    // order.
    if (Input::GetKeyDown(Key::F5)) TakeEvolveCharacterScreenshot();
    if (Input::GetKeyDown(Key::F6)) SetupCharacterForInventoryScreenshot();
    if (Input::GetKeyDown(Key::F7)) TakeInventoryScreenshot();
    if (Input::GetKeyDown(Key::F8)) TakeWorldScreenshot();
}

bool ScreenShotHelper::TakeScreenShot(const std::filesystem::path& path) {
    std::error_code error;
    // The result is not looked at here: a folder that could not be made shows up as a failed save
    // below.
    std::filesystem::create_directories(path.parent_path(), error);
    bool saved = false;
    if (engine::Renderer::Current().IsHeadless()) {
        // Without a window the scene is drawn off-screen for the picture, then headless again.
        if (auto offscreen = engine::SdlRenderer::CreateOffscreen(1.0f)) {
            engine::Renderer::Install(std::move(offscreen));
            // The new renderer has drawn nothing yet, so one frame is rendered before saving. If
            // no off-screen renderer can be made, saved stays false and the error is logged.
            engine::RenderSystem::RenderFrame();
            saved = engine::Renderer::Current().SaveScreenshot(path, 2.0f);
            engine::Renderer::Install(nullptr);
        }
    } else {
        saved = engine::Renderer::Current().SaveScreenshot(path, 2.0f);
    }
    if (saved) {
        engine::Log::Info("Screenshot " + path.string());
    } else {
        engine::Log::Error("Could not write the screenshot " + path.string());
    }
    return saved;
}

std::filesystem::path ScreenShotHelper::GetBaseFileAdress() {
    // A variable that is set but empty counts as not set.
    if (const char* folder = std::getenv("ASHROAD_SCREENSHOT_DIR"); folder != nullptr && *folder != '\0') {
        return folder;
    }
    return platform::DataFolder::Path() / "Screenshots";
}

void ScreenShotHelper::TakeEvolveCharacterScreenshot() {
    TakeScreenShot(GetBaseFileAdress() / "EvolveCharacter" / "EvolveCharacter_English.png");
}

void ScreenShotHelper::SetupCharacterForInventoryScreenshot() {
    Party& party = Party::Instance();
    party.UnlockTreeSkill(LevelUnlockID::UnlockHelmet);
    party.UnlockTreeSkill(LevelUnlockID::UnlockShield);
    party.UnlockTreeSkill(LevelUnlockID::RingSlot2);
    Character& hero = party.GetHeroCharacter();
    // The level is reset before the experience is added, so the amount counts from the start and
    // not on top of levels the hero already has.
    hero.ResetLevel();
    hero.AddXP(39897, false);
}

void ScreenShotHelper::SetItemOnCharatcer(ItemCategory category) {
    CharacterEquipment& equipment = Party::Instance().GetHeroCharacter().equipment;
    // Empty slots are skipped and one item at most is taken off. The break follows the removal
    // directly, so the loop never steps on through a list that RemoveItem may have changed.
    for (const ItemPtr& worn : equipment.GetEquippedItem(category)) {
        if (!worn) continue;
        // The inventory's figure follows the profile when the inventory opens again below.
        equipment.RemoveItem(worn, nullptr);
        break;
    }
    std::shared_ptr<Item> item = ItemsFactory::CreateNewItem(1, category, ItemRarity::Common, 0, 0);
    // On this path the old item is already off and the inventory is not opened again.
    if (!item) {
        engine::Log::Error("Screenshots: no level-1 item of " + engine::EnumToString(category));
        return;
    }
    item->SetPreFabPartName(category == ItemCategory::Chest ? "Fantasy 01" : "");
    equipment.AddAndEquipItem(item, ExtensionMethods::ToItemSlot(category));
    if (ViewManagerWorld* views = ViewManagerWorld::Instance()) {
        // Closing everything first makes the inventory open afresh with the new item on. Without a
        // view manager the item is still equipped.
        views->CloseAllViews();
        views->OpenView(ViewType::Inventory);
    }
}

void ScreenShotHelper::TakeInventoryScreenshot() { StartCoroutine(InventoryScreenshot()); }

void ScreenShotHelper::TakeWorldScreenshot() { StartCoroutine(WorldScreenshots()); }

engine::Routine ScreenShotHelper::InventoryScreenshot() {
    UseWorldSpaceUI();
    for (std::string_view name : {"ButtonsMiddle", "CloseButtonInventory", "RightLow"}) {
        SetActive(FindObject(name), false);
    }
    TakeScreenShot(GetBaseFileAdress() / "Inventory" / "_Inventory.png");
    // Besides the pause, this co_await is what makes the function a coroutine that StartCoroutine
    // can run.
    co_await engine::WaitForSeconds(1.0f);
}

// Does nothing while no setters have been added to mapMarkers.
void ScreenShotHelper::ShowMapMarkers(bool active) {
    for (const auto& setter : mapMarkers) setter(active);
}

// Takes five pictures of each area: FullUI with the bottom right, the top and the markers; LessUI
// without the bottom right; NoUI with the markers alone; Clean with none of these; OnlyTop with
// the top back. Each area waits 1 + 5 * (1 + 3) = 21 seconds, so the eight areas take about 168
// seconds.
engine::Routine ScreenShotHelper::WorldScreenshots() {
    UseWorldSpaceUI();
    // These are looked up once and used across all the waits, so the objects must outlive the
    // whole sequence.
    engine::GameObject* bottomRight = FindObject("BottomRight");
    engine::GameObject* topLeft = FindObject("TopLeft");
    engine::GameObject* topRight = FindObject("TopRight");
    engine::GameObject* top = FindObject("Top");
    for (WorldID area : engine::EnumValues<WorldID>()) {
        if (area == WorldID::None) continue;
        // Straight to the area, no fade: the map's HUD follows the area it shows.
        SceneHandOver::SetCurrentWorld(area);
        if (WorldMovement* movement = WorldMovement::Instance()) movement->ShowGOWhenDoneMoving();
        co_await engine::WaitForSeconds(1.0f);

        // Read after the wait: the file names carry the world the hand-over holds by then, while
        // the folder is named after the area asked for.
        const std::string world = engine::EnumToString(SceneHandOver::CurrentWorld);
        const std::filesystem::path folder = GetBaseFileAdress() / engine::EnumToString(area);
        SetActive(topLeft, false);
        SetActive(topRight, false);
        ShowMapMarkers(true);
        SetActive(bottomRight, true);
        co_await engine::WaitForSeconds(1.0f);
        TakeScreenShot(folder / (world + "_FullUI.png"));
        co_await engine::WaitForSeconds(3.0f);
        SetActive(bottomRight, false);
        co_await engine::WaitForSeconds(1.0f);
        TakeScreenShot(folder / (world + "_LessUI.png"));
        co_await engine::WaitForSeconds(3.0f);
        SetActive(top, false);
        co_await engine::WaitForSeconds(1.0f);
        TakeScreenShot(folder / (world + "_NoUI.png"));
        co_await engine::WaitForSeconds(3.0f);
        ShowMapMarkers(false);
        co_await engine::WaitForSeconds(1.0f);
        TakeScreenShot(folder / ("WorldScreenshot_" + world + "_Clean.png"));
        co_await engine::WaitForSeconds(3.0f);
        // Also prepares the next area, whose first picture needs the top visible and does not
        // switch it on itself.
        SetActive(top, true);
        co_await engine::WaitForSeconds(1.0f);
        TakeScreenShot(folder / ("WorldScreenshot_" + world + "_OnlyTop.png"));
        co_await engine::WaitForSeconds(3.0f);
    }
}

}  // namespace game
