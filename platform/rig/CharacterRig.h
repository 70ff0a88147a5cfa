#pragma once
// The layered character rig's model: one named part per slot, three colour channels per slot, a
// body type and a skin colour. A renderer draws a figure from it; the model itself draws nothing.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace platform {

// The rig's slots. The numbers travel in the game's records (a PvP opponent's equipment).
enum class SlotCategory : int {
    Armor = 0,
    Boots = 1,
    Ear = 2,
    Eyebrow = 3,
    Eyes = 4,
    FacialHair = 5,
    Gloves = 6,
    Hair = 7,
    Helmet = 8,
    Mouth = 9,
    Nose = 10,
    Pants = 11,
    SkinDetails = 12,
    MainHand = 13,
    OffHand = 14,
    Cape = 15,
    Skirt = 16,
    BodySkin = 17,
};

inline constexpr int kSlotCategoryCount = 18;

const char* SlotCategoryName(SlotCategory slot);
std::optional<SlotCategory> ParseSlotCategory(std::string_view name);
std::optional<SlotCategory> SlotCategoryFromInt(int value);

enum class BodyType { Male, Female };

class CharacterRig {
public:
    // The colour channels of a part, as the game names them.
    static constexpr std::string_view kColor1 = "_Color1";
    static constexpr std::string_view kColor2 = "_Color2";
    static constexpr std::string_view kColor3 = "_Color3";

    // Called before a batch of changes. Every rig already owns its parts and colours, so there is
    // nothing to copy first; callers keep the call where the game makes it.
    void PrepareForChanges() {}

    // Shows the named part in the slot; the empty name leaves the slot showing nothing. A name the
    // part index does not know is kept (and reported once), so the renderer can still draw it.
    void EquipPart(SlotCategory slot, std::string_view partName);
    const std::string& PartName(SlotCategory slot) const;

    // False (logged) for a channel other than "_Color1" to "_Color3".
    bool SetPartColor(SlotCategory slot, std::string_view channel, engine::Color color);
    std::optional<engine::Color> PartColor(SlotCategory slot, std::string_view channel) const;
    void SetPartColors(SlotCategory slot, engine::Color color1, engine::Color color2, engine::Color color3);
    const std::array<engine::Color, 3>& PartColors(SlotCategory slot) const;

    void SetBodyType(BodyType body) { body_ = body; }
    BodyType GetBodyType() const { return body_; }
    bool IsMale() const { return body_ == BodyType::Male; }

    void SetSkinColor(engine::Color color) { skin_ = color; }
    engine::Color SkinColor() const { return skin_; }

private:
    struct Slot {
        std::string part;
        std::array<engine::Color, 3> colors{engine::Color::White(), engine::Color::White(),
                                            engine::Color::White()};
    };
    Slot& At(SlotCategory slot);
    const Slot& At(SlotCategory slot) const;

    std::array<Slot, kSlotCategoryCount> slots_{};
    BodyType body_ = BodyType::Male;
    engine::Color skin_ = engine::Color::White();
};

}  // namespace platform
