/*
 * Holds the lists of hair, colours and faces and picks from them by seed. Each GetRandom method
 * builds the matching list and hands it to ExtensionMethods::GetRandomFromList, so a pick depends
 * on nothing but the seed and the list. SplitFace turns a face entry into its separate parts.
 */
#include "game/intro/CharacterApperanceFactory.h"

#include "game/common/ExtensionMethods.h"

namespace game {
namespace {

// Colours are given on the 0 to 255 scale and stored divided by 255, fully opaque.
engine::Color Rgb(int r, int g, int b) {
    // The casts come before the division: in whole numbers 227 / 255 would be 0, while here it
    // gives about 0.89. Values are not clamped, so arguments must stay within 0 to 255.
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

}  // namespace

std::vector<std::string> CharacterApperanceFactory::GetAllAvailableMaleHair() {
    // The order is part of the behaviour: seeded picks go by position, so moving, adding or
    // removing an entry can change the look an existing seed gives.
    return {"02", "03", "06", "00", "01", "08", "11", "12", "21", "23", "25", "Oriental 00", "Oriental 04",
            "Oriental 09", "Undead 02", "Undead 05"};
}

std::vector<std::string> CharacterApperanceFactory::GetAllAvailableFemaleHair() {
    return {"13", "14", "02", "00", "01", "07", "04", "05", "15", "16", "17", "21", "20", "Oriental 05",
            "Oriental 07", "Undead 05"};
}

std::vector<engine::Color> CharacterApperanceFactory::GetAllHairColors() {
    return {Rgb(56, 40, 32),  Rgb(77, 49, 49),    Rgb(112, 59, 30), Rgb(131, 95, 16),
            Rgb(218, 167, 58), Rgb(148, 148, 148), Rgb(56, 56, 56),  Rgb(50, 44, 44)};
}

std::vector<engine::Color> CharacterApperanceFactory::GetAllSkinColors() {
    return {Rgb(227, 154, 115), Rgb(255, 195, 163), Rgb(146, 85, 52),
            Rgb(96, 55, 32),    Rgb(251, 207, 153), Rgb(214, 149, 82)};
}

std::vector<std::string> CharacterApperanceFactory::GetAllAvailableMaleFace() {
    // A part name may contain a space, as in "Undead 08", but not the separator, which would add a
    // fifth part and make SplitFace reject the preset.
    return {"00;00;00;00", "03;01;01;01", "06;02;00;04", "08;03;06;05", "12;04;07;07", "Undead 08;03;04;10",
            "14;09;06;12"};
}

std::vector<std::string> CharacterApperanceFactory::GetAllAvailableFemaleFace() {
    return {"00;00;07;04", "03;01;10;05", "06;02;09;04", "08;03;06;05", "12;03;07;07", "Undead 08;03;04;12",
            "14;09;06;09"};
}

std::string CharacterApperanceFactory::GetRandomMaleHair(int32_t seed) {
    return ExtensionMethods::GetRandomFromList(GetAllAvailableMaleHair(), seed);
}

std::string CharacterApperanceFactory::GetRandomFemaleHair(int32_t seed) {
    return ExtensionMethods::GetRandomFromList(GetAllAvailableFemaleHair(), seed);
}

engine::Color CharacterApperanceFactory::GetRandomHairColor(int32_t seed) {
    return ExtensionMethods::GetRandomFromList(GetAllHairColors(), seed);
}

engine::Color CharacterApperanceFactory::GetRandomSkinColor(int32_t seed) {
    return ExtensionMethods::GetRandomFromList(GetAllSkinColors(), seed);
}

std::string CharacterApperanceFactory::GetRandomMaleFace(int32_t seed) {
    return ExtensionMethods::GetRandomFromList(GetAllAvailableMaleFace(), seed);
}

std::string CharacterApperanceFactory::GetRandomFemaleFace(int32_t seed) {
    return ExtensionMethods::GetRandomFromList(GetAllAvailableFemaleFace(), seed);
}

std::optional<FacePreset> CharacterApperanceFactory::SplitFace(std::string_view preset) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = preset.find(kFaceSeparator, start);
        // "03;01;10;05" has separators at 2, 5 and 8, giving "03", "01", "10" and, with no further
        // separator, the rest "05". Empty parts are kept: an empty preset yields one part and is
        // refused, a trailing ';' adds a fifth and is refused, but ";;;" passes as four empty
        // names.
        parts.emplace_back(preset.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (parts.size() != 4) return std::nullopt;
    return FacePreset{parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace game
