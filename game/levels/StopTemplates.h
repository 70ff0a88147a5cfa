#pragma once
// The templates of the road's stops, special events, closing stops and pickups, as data
// (assets/templates/stops.json), each registered as an object template under its exact name:
// "LootLocation", "TreasureLevelChest", "HealLocation", "RageLocation", "SmithLocation",
// "AngelOfDeathLocation", "GainSkillLocation", "RefillPotionLocation", "RageToXPLocation",
// "FullRestorationLocation", "InstantLevelUpLocation", "BountyChest", "SecretChest", "Camp",
// "RateLocation", "FinishGameLocation", and the pickups "GoldCoin", "XPOrb" and "Ruby".
//
//     "HealLocation": {"class": "HealLocation", "sprite": "Stop/HealFountain",
//                      "emptySprite": "Stop/HealFountainEmpty", "healAmount": 3,
//                      "idleFx": {"preset": "Glow", "color": "#4CDC9E"},
//                      "interactFx": {"preset": "Burst", "color": "#4CDC9E"}}
//
// A stop's object: the kind's component on the root (which stands on the road), a trigger the
// hero's reach meets, the wiggle, and a child "Visuals" (hidden while beyond the hero's activator)
// with the picture and the effects. A pickup's object: its picture, its bounce and its flight.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "platform/rig/CharacterRig.h"

namespace game {

// A particle effect of a template: one of the effects the stops use, in a colour.
struct StopEffect {
    std::string preset;
    engine::Color color = engine::Color::White();
};

struct StopTemplate {
    std::string name;
    std::string className;
    std::string sprite;
    // Width and height of the stop (its trigger and picture), or the pickup's width.
    engine::Vec2 size{1.5f, 1.5f};
    engine::Color color = engine::Color::White();
    std::optional<StopEffect> idleFx;
    std::optional<StopEffect> interactFx;
    bool wiggle = true;
    // The kinds' own pictures and values; a kind reads the ones it has.
    std::string openSprite;
    std::string emptySprite;
    std::string backdrop;
    std::string sound;
    int healAmount = 0;
    int rubies = 0;
    int specialLootChestGold = 0;
    int healIfAllPotionsAreFull = 5;
    float waitPerReveal = 1.0f;
    // The speaking figure of a closing stop.
    bool hasSpeaker = false;
    platform::BodyType speakerBody = platform::BodyType::Male;
    engine::Color speakerSkin = engine::Color::White();
    std::map<platform::SlotCategory, std::string> speakerParts;
    std::map<platform::SlotCategory, std::vector<engine::Color>> speakerColors;
};

class StopTemplates {
public:
    static constexpr const char* kFile = "templates/stops.json";

    // Every template name the game instantiates; the packaged file holds each exactly once.
    static const std::vector<std::string>& RequiredNames();
    // The classes a template may name ("Pickup" for the pickups).
    static const std::vector<std::string>& ClassNames();
    // The effect presets a template may name.
    static const std::vector<std::string>& EffectPresets();

    // Reads and checks the templates; nothing, with every problem, when anything is wrong.
    static std::optional<std::vector<StopTemplate>> Parse(std::string_view json, std::vector<std::string>& problems);
    // Loads the packaged templates and registers one object template each, with the stop
    // pictures. A missing or faulty file is logged and registers nothing. Safe to call again.
    static void RegisterTemplates();
    static const StopTemplate* Find(std::string_view name);
};

}  // namespace game
