#pragma once
// The item icon export: a figure on an export stage, shown in every colour of the chosen item
// palettes one after the other, each look saved as a picture (F1 starts it). Colour one is the
// palette's colour; colours two and three are the overrides, or the palette's colour where an
// override is left white.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/balancing/ItemEnums.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace game {

class CharacterViewer;

class UICreatorIconCreater : public engine::Component {
public:
    CharacterViewer* cv = nullptr;
    engine::GameObject* exportStage = nullptr;
    std::vector<ItemColorFactoryList> colorsFactoryList;
    std::string itemName = "Icon";
    engine::Color32 override2 = engine::Color32(255, 255, 255, 255);
    engine::Color32 override3 = engine::Color32(255, 255, 255, 255);
    float totalWait = 0.5f;
    // Where the pictures go: "Icons" in the screenshot base folder unless set.
    std::filesystem::path exportFolder;
    // Tells the developer what the export is doing (optional).
    engine::Label* progressLabel = nullptr;
    // Pictures saved by the last export.
    int exported = 0;

    void Start() override;
    void Update() override;

    // Colours the figure's clothes and weapons (armor, boots, gloves, helmet, pants, both hands).
    void SetColor(engine::Color32 c);
    // The export sequence over every palette (F1).
    void StartExport();
    bool IsExporting() const { return exporting; }

private:
    engine::Routine Export();
    // The rig's picture, saved as the next of the export's numbered images.
    void SavePicture(ItemColorFactoryList palette, int number);

    std::filesystem::path Folder() const;
    void Tell(const std::string& text);

    bool exporting = false;
};

}  // namespace game
