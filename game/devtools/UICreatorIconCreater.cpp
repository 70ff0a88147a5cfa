/*
 * Recolours a character's rig through lists of palette colours and writes one PNG per colour. F1
 * leads from Update to StartExport, which runs Export as a coroutine spread over many frames; for
 * each colour Export calls SetColor, waits, calls SavePicture and waits again. The exporting flag
 * keeps a second run out, and exported counts the files written in the current run.
 */
#include "game/devtools/UICreatorIconCreater.h"

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Png.h"
#include "engine/ui/Label.h"
#include "game/battle/CharacterViewer.h"
#include "game/devtools/ScreenShotHelper.h"
#include "game/hero/RigPicture.h"
#include "game/hero/items/GraphicalItemsFactory.h"

namespace game {
namespace {

// The test for an override that is not in use; the default 255, 255, 255, 255 counts as white.
bool IsWhite(engine::Color32 c) { return c.ToColor() == engine::Color::White(); }

}  // namespace

void UICreatorIconCreater::Start() { Tell("F1 exports the icons into " + Folder().string()); }

// Worked out anew on each call, so the folder shown at Start follows a later change of
// exportFolder only once a new message is written.
std::filesystem::path UICreatorIconCreater::Folder() const {
    return exportFolder.empty() ? ScreenShotHelper::GetBaseFileAdress() / "Icons" : exportFolder;
}

void UICreatorIconCreater::Tell(const std::string& text) {
    if (progressLabel != nullptr) progressLabel->SetText(text);
}

void UICreatorIconCreater::Update() {
    if (engine::Input::GetKeyDown(engine::Key::F1)) StartExport();
}

void UICreatorIconCreater::SetColor(engine::Color32 c) {
    if (cv == nullptr) return;
    const engine::Color one = c.ToColor();
    // An unused override takes colour one, so with both left white the whole piece is tinted in a
    // single colour.
    const engine::Color two = IsWhite(override2) ? one : override2.ToColor();
    const engine::Color three = IsWhite(override3) ? one : override3.ToColor();
    using platform::SlotCategory;
    for (SlotCategory slot : {SlotCategory::Armor, SlotCategory::Boots, SlotCategory::Gloves, SlotCategory::Helmet,
                              SlotCategory::Pants, SlotCategory::MainHand, SlotCategory::OffHand}) {
        cv->rig.SetPartColors(slot, one, two, three);
    }
    // Refreshed once, after all seven slots have their colours.
    cv->Refresh();
}

void UICreatorIconCreater::StartExport() {
    // One export at a time: a second F1 while it runs would mix two sequences' pictures.
    if (exporting) return;
    StartCoroutine(Export());
}

void UICreatorIconCreater::SavePicture(ItemColorFactoryList palette, int number) {
    const std::filesystem::path folder = Folder();
    const std::filesystem::path path =
        folder / (itemName + "_" + engine::EnumToString(palette) + "_" + std::to_string(number) + ".png");
    // The error code overload does not throw when the folder cannot be made; the failure then
    // shows as a failed write, which is logged below.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    if (cv != nullptr && engine::png::Write(path, RigPicture::Paint(cv->rig))) {
        ++exported;
    } else {
        engine::Log::Error("Icon export: could not write " + path.string());
    }
}

engine::Routine UICreatorIconCreater::Export() {
    exporting = true;
    exported = 0;
    if (exportStage != nullptr) exportStage->SetActive(true);
    // The loop keeps its place in colorsFactoryList across the waits, so the list must not be
    // changed while an export runs.
    for (ItemColorFactoryList palette : colorsFactoryList) {
        const std::vector<engine::Color32>* colours = ItemsColorFactory::GetListFromColorFactoryList(palette);
        // A palette without a list counts as zero colours: it is announced and then passed over.
        const std::size_t count = colours != nullptr ? colours->size() : 0;
        engine::Log::Info("Starting with " + std::to_string(count));
        Tell("Exporting " + engine::EnumToString(palette) + ": " + std::to_string(count) + " colours");
        for (std::size_t i = 0; i < count; ++i) {
            SetColor((*colours)[i]);
            // The picture is taken halfway through the time a colour is shown. With totalWait at
            // 0.5 each half is 0.25 seconds, so ten colours take about five seconds.
            co_await engine::WaitForSeconds(totalWait / 2.0f);
            SavePicture(palette, static_cast<int>(i));
            co_await engine::WaitForSeconds(totalWait / 2.0f);
        }
    }
    itemName += "- DONE";
    Tell(std::to_string(exported) + " icons in " + Folder().string() + " (" + itemName + ")");
    exporting = false;
}

}  // namespace game
