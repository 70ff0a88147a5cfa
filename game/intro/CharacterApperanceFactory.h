#pragma once
// The fixed catalogue of the looks a hero can have: hair styles per body type, hair colours, skin
// colours and face presets per body type. The creation screen steps through these lists; the
// generated league opponents pick from them with a seed (the FNV-1a hash of the opponent's name,
// engine::StableHash, never std::hash), so a name always gives the same look. Every call builds a
// fresh list. The part names are parts of the character rig's hair and face slots.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace game {

// A face preset taken apart: its four rig parts.
struct FacePreset {
    std::string eyes;
    std::string eyebrow;
    std::string nose;
    std::string mouth;
};

class CharacterApperanceFactory {
public:
    // A face preset is four part names joined by this, in the order eyes, eyebrow, nose, mouth.
    static constexpr char kFaceSeparator = ';';

    static std::vector<std::string> GetAllAvailableMaleHair();
    static std::vector<std::string> GetAllAvailableFemaleHair();
    static std::vector<engine::Color> GetAllHairColors();
    static std::vector<engine::Color> GetAllSkinColors();
    static std::vector<std::string> GetAllAvailableMaleFace();
    static std::vector<std::string> GetAllAvailableFemaleFace();

    // Seeded picks: the same seed always gives the same entry of a list, and the shared
    // generator is reseeded afterwards, so later unseeded draws are not disturbed.
    static std::string GetRandomMaleHair(int32_t seed);
    static std::string GetRandomFemaleHair(int32_t seed);
    static engine::Color GetRandomHairColor(int32_t seed);
    static engine::Color GetRandomSkinColor(int32_t seed);
    static std::string GetRandomMaleFace(int32_t seed);
    static std::string GetRandomFemaleFace(int32_t seed);

    // The preset split at ';' into its four parts; nothing unless there are exactly four.
    static std::optional<FacePreset> SplitFace(std::string_view preset);
};

}  // namespace game
