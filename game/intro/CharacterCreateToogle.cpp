/*
 * Moves a position through a list of part names or colours and puts the entry it lands on onto the
 * figure. An arrow press goes through StepPart or StepColor, which move the position, dress the
 * figure from it and then rewrite the counter. The figure is looked up through the viewer on each
 * use, so without a viewer the counters still move but nothing is dressed. Awake has to run before
 * the first press, because it fills the lists from the catalogue.
 */
#include "game/intro/CharacterCreateToogle.h"

#include "game/battle/CharacterViewer.h"
#include "game/common/LocalizationManager.h"
#include "game/common/TextExtensions.h"
#include "game/intro/CharacterApperanceFactory.h"

namespace game {
namespace {

using platform::SlotCategory;

// One step of a position over a list of `size` entries, wrapping at both ends.
int Step(int position, int size, int by) {
    // A remainder by zero is undefined, so an empty list leaves the position alone.
    if (size <= 0) return position;
    // A C++ remainder keeps the sign of its left operand, hence the added size: with 5 entries,
    // one step left from 0 gives -1, then 4; one step right from 4 gives 0.
    return ((position + by) % size + size) % size;
}

}  // namespace

void CharacterCreateToogle::Awake() {
    switch (category) {
        case SlotCategory::Eyes:
            male = CharacterApperanceFactory::GetAllAvailableMaleFace();
            female = CharacterApperanceFactory::GetAllAvailableFemaleFace();
            break;
        case SlotCategory::BodySkin:
            colors = CharacterApperanceFactory::GetAllSkinColors();
            break;
        case SlotCategory::Hair:
            male = CharacterApperanceFactory::GetAllAvailableMaleHair();
            female = CharacterApperanceFactory::GetAllAvailableFemaleHair();
            colors = CharacterApperanceFactory::GetAllHairColors();
            break;
        default:
            break;
    }
    // Both counters open on the first entry, which matches the default of both positions.
    SetCountLabel(0, countLabel.Get());
    SetCountLabel(0, colorLabel.Get());
}

platform::CharacterRig* CharacterCreateToogle::Rig() const {
    CharacterViewer* viewer = characterViewer.Get();
    return viewer != nullptr ? &viewer->rig : nullptr;
}

void CharacterCreateToogle::Changed() const {
    if (CharacterViewer* viewer = characterViewer.Get()) viewer->RequestRefresh();
}

// Asked again on each use, so a change of body type takes effect at the next lookup without
// touching the position. With no figure the male list is used.
const std::vector<std::string>& CharacterCreateToogle::GetStringList() const {
    const platform::CharacterRig* rig = Rig();
    return rig != nullptr && !rig->IsMale() ? female : male;
}

std::string CharacterCreateToogle::GetChoosenPart() const {
    const std::vector<std::string>& list = GetStringList();
    if (pointer < 0 || pointer >= static_cast<int>(list.size())) return {};
    return list[static_cast<std::size_t>(pointer)];
}

engine::Color CharacterCreateToogle::GetChoosenColor() const {
    if (colorPointer < 0 || colorPointer >= static_cast<int>(colors.size())) return engine::Color::White();
    return colors[static_cast<std::size_t>(colorPointer)];
}

// Dresses one slot directly; the position, the counter and the stored face parts stay as they
// were.
void CharacterCreateToogle::SetPart(SlotCategory slot, std::string_view part) {
    if (platform::CharacterRig* rig = Rig()) {
        rig->EquipPart(slot, part);
        Changed();
    }
}

void CharacterCreateToogle::UpdateCurrentPart() {
    platform::CharacterRig* rig = Rig();
    if (rig == nullptr) return;
    switch (category) {
        case SlotCategory::Eyes: {
            const std::optional<FacePreset> face = CharacterApperanceFactory::SplitFace(GetChoosenPart());
            // A name that does not split into a preset leaves both the figure and the four stored
            // parts unchanged.
            if (!face) return;
            eye = face->eyes;
            eyebrows = face->eyebrow;
            nose = face->nose;
            mouth = face->mouth;
            rig->EquipPart(SlotCategory::Eyes, eye);
            rig->EquipPart(SlotCategory::Eyebrow, eyebrows);
            rig->EquipPart(SlotCategory::Nose, nose);
            rig->EquipPart(SlotCategory::Mouth, mouth);
            Changed();
            return;
        }
        case SlotCategory::BodySkin:
            UpdateColor();
            return;
        default:
            rig->EquipPart(category, GetChoosenPart());
            // Requested here too, because UpdateColor returns before its own request when the
            // selector has no colours.
            Changed();
            UpdateColor();
            return;
    }
}

void CharacterCreateToogle::UpdateColor() {
    platform::CharacterRig* rig = Rig();
    // Leaving on an empty list keeps GetChoosenColor's white fallback from being painted onto the
    // figure.
    if (rig == nullptr || colors.empty()) return;
    const engine::Color color = GetChoosenColor();
    if (category == SlotCategory::BodySkin) {
        rig->SetSkinColor(color);
        // The lips are drawn in the skin's colour.
        rig->SetPartColors(SlotCategory::Mouth, color, color, color);
    } else if (category == SlotCategory::Hair) {
        rig->SetPartColors(SlotCategory::Hair, color, color, color);
    }
    Changed();
}

// Position 8 gives "09" and position 9 gives "10"; in Arabic position 0 gives a plain "1".
std::string CharacterCreateToogle::CountText(int count, bool arabic) {
    const int shown = count + 1;
    if (!arabic && shown < 10) return "0" + std::to_string(shown);
    return std::to_string(shown);
}

void CharacterCreateToogle::SetCountLabel(int count, engine::Label* label) {
    if (label == nullptr) return;
    const bool arabic = LocalizationManager::Instance().ChoosenLanguage == LanguageGame::Arabic;
    ExtensionMethods::SetTranslatedText(*label, CountText(count, arabic));
}

void CharacterCreateToogle::StepPart(int by) {
    const int size = static_cast<int>(GetStringList().size());
    if (size == 0) return;
    // The position moves first because UpdateCurrentPart reads it to find the part.
    pointer = Step(pointer, size, by);
    UpdateCurrentPart();
    SetCountLabel(pointer, countLabel.Get());
}

void CharacterCreateToogle::StepColor(int by) {
    const int size = static_cast<int>(colors.size());
    if (size == 0) return;
    colorPointer = Step(colorPointer, size, by);
    UpdateColor();
    SetCountLabel(colorPointer, colorLabel.Get());
}

void CharacterCreateToogle::PressRight() { StepPart(1); }
void CharacterCreateToogle::PressLeft() { StepPart(-1); }
void CharacterCreateToogle::PressRightColor() { StepColor(1); }
void CharacterCreateToogle::PressLeftColor() { StepColor(-1); }

}  // namespace game
