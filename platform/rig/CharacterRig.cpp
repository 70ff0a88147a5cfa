/*
 * Stores what a figure wears, as part names and colours in an array indexed by slot number. Every
 * slot access goes through At, which checks the range, while names and channels arriving as text
 * are first turned into indexes. Unknown parts are only reported, whereas unknown colour channels
 * are refused. The rig itself takes no lock; just the record of reported parts is shared between
 * rigs.
 */
#include "platform/rig/CharacterRig.h"

#include <mutex>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "platform/rig/RigPartIndex.h"

namespace platform {
namespace {

// Positions must match the SlotCategory numbers, as both lookups below use the index as the enum
// value: entry 13, "MainHand", is SlotCategory::MainHand.
constexpr std::array<const char*, kSlotCategoryCount> kNames = {
    "Armor", "Boots", "Ear",   "Eyebrow",     "Eyes",     "FacialHair", "Gloves", "Hair",  "Helmet",
    "Mouth", "Nose",  "Pants", "SkinDetails", "MainHand", "OffHand",    "Cape",   "Skirt", "BodySkin",
};

std::size_t Index(SlotCategory slot) {
    return static_cast<std::size_t>(slot);
}

int ChannelIndex(std::string_view channel) {
    if (channel == CharacterRig::kColor1) return 0;
    if (channel == CharacterRig::kColor2) return 1;
    if (channel == CharacterRig::kColor3) return 2;
    return -1;
}

// Each unknown part is reported once per process, not at every dressing.
void ReportUnknownPart(SlotCategory slot, std::string_view part) {
    static std::mutex mutex;
    static std::set<std::pair<int, std::string>>* reported = new std::set<std::pair<int, std::string>>();
    std::lock_guard lock(mutex);
    // The insert reports whether the pair is new, so the same name in another slot gets its own
    // warning.
    if (reported->emplace(static_cast<int>(slot), std::string(part)).second) {
        engine::Log::Warning(std::string("Rig part not in the part index: ") + SlotCategoryName(slot) +
                             " \"" + std::string(part) + "\"");
    }
}

}  // namespace

const char* SlotCategoryName(SlotCategory slot) {
    const auto i = Index(slot);
    // A negative value becomes a huge unsigned index, so this one comparison catches both ends and
    // answers "".
    return i < kNames.size() ? kNames[i] : "";
}

std::optional<SlotCategory> ParseSlotCategory(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) return static_cast<SlotCategory>(i);
    }
    return std::nullopt;
}

std::optional<SlotCategory> SlotCategoryFromInt(int value) {
    // Numbers from records should pass through here before a cast, because At throws
    // std::out_of_range for a slot outside 0 to 17.
    if (value < 0 || value >= kSlotCategoryCount) return std::nullopt;
    return static_cast<SlotCategory>(value);
}

CharacterRig::Slot& CharacterRig::At(SlotCategory slot) {
    return slots_.at(Index(slot));
}
const CharacterRig::Slot& CharacterRig::At(SlotCategory slot) const {
    return slots_.at(Index(slot));
}

void CharacterRig::EquipPart(SlotCategory slot, std::string_view partName) {
    // The empty name skips the lookup because it means an empty slot, not a missing part.
    if (!partName.empty() && !RigPartIndex::Shared().Contains(slot, partName))
        ReportUnknownPart(slot, partName);
    At(slot).part = std::string(partName);
}

const std::string& CharacterRig::PartName(SlotCategory slot) const {
    return At(slot).part;
}

bool CharacterRig::SetPartColor(SlotCategory slot, std::string_view channel, engine::Color color) {
    const int i = ChannelIndex(channel);
    // Returning before At leaves the colours untouched on a bad channel.
    if (i < 0) {
        engine::Log::Error("Unknown rig colour channel: " + std::string(channel));
        return false;
    }
    At(slot).colors[static_cast<std::size_t>(i)] = color;
    return true;
}

std::optional<engine::Color> CharacterRig::PartColor(SlotCategory slot, std::string_view channel) const {
    const int i = ChannelIndex(channel);
    if (i < 0) return std::nullopt;
    return At(slot).colors[static_cast<std::size_t>(i)];
}

void CharacterRig::SetPartColors(SlotCategory slot, engine::Color color1, engine::Color color2,
                                 engine::Color color3) {
    At(slot).colors = {color1, color2, color3};
}

const std::array<engine::Color, 3>& CharacterRig::PartColors(SlotCategory slot) const {
    return At(slot).colors;
}

}  // namespace platform
