#pragma once
// One selector of the creation screen: it steps with its arrows through one list of the looks
// catalogue and dresses the figure. Its slot says which: the hair slot (hair styles and hair
// colours), the eyes slot (whole face presets) or the body-skin slot (skin colours). The part
// list in use is the female one while the figure is female. Positions wrap at both ends and are
// kept across a change of body type (both body types have lists of the same lengths).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "platform/rig/CharacterRig.h"

namespace game {

class CharacterViewer;

class CharacterCreateToogle : public engine::Component {
public:
    std::vector<std::string> male;
    std::vector<std::string> female;
    platform::SlotCategory category = platform::SlotCategory::Hair;
    engine::Ref<CharacterViewer> characterViewer;
    std::vector<engine::Color> colors;
    engine::Ref<engine::Label> countLabel;
    engine::Ref<engine::Label> colorLabel;
    // The parts of the current face preset.
    std::string eye;
    std::string eyebrows;
    std::string nose;
    std::string mouth;
    int pointer = 0;
    int colorPointer = 0;

    // Fills the lists from the catalogue by slot and writes both counters.
    void Awake() override;

    void UpdateCurrentPart();
    void UpdateColor();
    // The entry at `pointer` of the list in use; empty when the list is empty.
    std::string GetChoosenPart() const;
    // The entry at `colorPointer`; white when the selector steps through no colours.
    engine::Color GetChoosenColor() const;
    const std::vector<std::string>& GetStringList() const;
    void SetPart(platform::SlotCategory slot, std::string_view part);
    // count + 1 in decimal, "01" to "09" below ten except in Arabic (Arabic digits there).
    void SetCountLabel(int count, engine::Label* label);

    // The arrows. One over an empty list does nothing.
    void PressLeft();
    void PressRight();
    void PressLeftColor();
    void PressRightColor();

    // The counter's text for a position (what SetCountLabel writes before the digit conversion).
    static std::string CountText(int count, bool arabic);

private:
    platform::CharacterRig* Rig() const;
    // One arrow over the part list or the colours: the position moved by `by`, wrapping; nothing
    // over an empty list.
    void StepPart(int by);
    void StepColor(int by);
    void Changed() const;
};

}  // namespace game
