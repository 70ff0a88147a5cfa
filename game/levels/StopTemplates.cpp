/*
 * Reads the stops' JSON file into templates and builds a finished game object from one when the
 * engine asks for its name. RegisterTemplates loads the text, Parse checks it through Reader and
 * gives back either the whole set or nothing, and the accepted set goes into the Loaded list. The
 * engine then receives one builder per name, which looks its template up again with Find and hands
 * it to BuildPickup or BuildStop. The builders lean on Parse's checks for required pictures,
 * sounds and speakers, so a field a builder starts to need has to be checked there too.
 */
#include "game/levels/StopTemplates.h"

#include <algorithm>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/FeedbackPlayer.h"
#include "game/battle/BeingAnimationController.h"
#include "game/battle/FightCamera.h"
#include "game/hero/RigPicture.h"
#include "game/levels/Camp.h"
#include "game/levels/ChestLocations.h"
#include "game/levels/ClosingLocations.h"
#include "game/levels/MoveCoin.h"
#include "game/levels/RestoreLocations.h"
#include "game/levels/RewardLocations.h"
#include "game/levels/StopSprites.h"
#include "game/levels/TemplateEntryReader.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Layers of a stop count up from here: picture 5, the angel's empty hands 6, most effects 7.
// Pickups at 60 pass in front of them, while a bounty chest's backdrop at 4999 and its coins at
// 5002 lie above both.
constexpr int kStopSortingOrder = 5;
constexpr int kPickupSortingOrder = 60;

// Find returns pointers into this vector, so they hold until RegisterTemplates clears or replaces
// it. The vector is allocated once and not destroyed at exit.
std::vector<StopTemplate>& Loaded() {
    static auto* loaded = new std::vector<StopTemplate>();
    return *loaded;
}

// Works on #RRGGBB or #RRGGBBAA, told apart by length. "#FF8000" becomes 0xFF8000, and shifts of
// 16, 8 and 0 give 1.0, about 0.5 and 0, with alpha 1. With eight digits the shifts start at 24
// and the last byte is the alpha.
std::optional<engine::Color> ParseColour(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string text = value.get<std::string>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    try {
        const unsigned long rgba = std::stoul(text.substr(1), nullptr, 16);
        const bool alpha = text.size() == 9;
        const auto byte = [&](int shift) { return static_cast<float>((rgba >> shift) & 0xFF) / 255.0f; };
        return alpha ? engine::Color{byte(24), byte(16), byte(8), byte(0)} : engine::Color{byte(16), byte(8), byte(0), 1.0f};
    } catch (const std::exception&) {
        // stoul throws when it finds no hex number to read; that counts as a bad colour, which the
        // callers report.
        return std::nullopt;
    }
}

// The most a stop hands out or waits in one of its numbers.
constexpr int kMaxAmount = 100000;

// Reads one template's object, reporting wrong types and keys it does not know.
class Reader : public TemplateEntryReader {
public:
    using TemplateEntryReader::TemplateEntryReader;

    // A whole number of 0 to `high` (a stop's amounts stay far below what would wrap an int).
    int Count(const std::string& key, int fallback, int high = kMaxAmount) {
        // An absent key is fine and yields the fallback silently; a bad value yields it too but
        // leaves a problem, which makes Parse refuse the set.
        const Json* value = Find(key, false);
        if (value == nullptr) return fallback;
        // The type test has to come first, since get throws on a string or a list. 3.0 is refused
        // as a non-integer, and the range is tested at 64 bits, so 5000000000 is reported and not
        // cut down to an int.
        if (!value->is_number_integer() || value->get<int64_t>() < 0 || value->get<int64_t>() > high) {
            Problem("\"" + key + "\" is no whole number of 0 to " + std::to_string(high) + " (" + value->dump() + ")");
            return fallback;
        }
        return static_cast<int>(value->get<int64_t>());
    }
    // A number of 0 to `high`.
    float Amount(const std::string& key, float fallback, double high = kMaxAmount) {
        const Json* value = Find(key, false);
        if (value == nullptr) return fallback;
        // Whole and fractional numbers pass, both ends included. The bound is tested as a double,
        // before the result narrows to float.
        if (!value->is_number() || !(value->get<double>() >= 0.0 && value->get<double>() <= high)) {
            Problem("\"" + key + "\" is no number of 0 to " + std::to_string(static_cast<int>(high)) + " (" + value->dump() + ")");
            return fallback;
        }
        return static_cast<float>(value->get<double>());
    }
    bool Flag(const std::string& key, bool fallback) {
        const Json* value = Find(key, false);
        if (value == nullptr) return fallback;
        if (!value->is_boolean()) {
            Problem("\"" + key + "\" is no true or false");
            return fallback;
        }
        return value->get<bool>();
    }
    engine::Color Colour(const std::string& key, engine::Color fallback) {
        const Json* value = Find(key, false);
        if (value == nullptr) return fallback;
        auto colour = ParseColour(*value);
        if (!colour) Problem("\"" + key + "\" is no colour (#RRGGBB or #RRGGBBAA)");
        return colour.value_or(fallback);
    }
    // One number gives a square: 1.5 means 1.5 by 1.5, and [2, 3] means 2 wide and 3 high. Zero
    // and negatives are refused, which AddPicture depends on when it divides by a width. Absent
    // and bad values both return nothing, and Parse then keeps the template's default size.
    std::optional<engine::Vec2> Size(const std::string& key) {
        const Json* value = Find(key, false);
        if (value == nullptr) return std::nullopt;
        if (value->is_number() && value->get<float>() > 0.0f) return engine::Vec2{value->get<float>(), value->get<float>()};
        if (value->is_array() && value->size() == 2 && (*value)[0].is_number() && (*value)[1].is_number() &&
            (*value)[0].get<float>() > 0.0f && (*value)[1].get<float>() > 0.0f) {
            return engine::Vec2{(*value)[0].get<float>(), (*value)[1].get<float>()};
        }
        Problem("\"" + key + "\" is no positive size (a number or [width, height])");
        return std::nullopt;
    }
    std::optional<StopEffect> Effect(const std::string& key) {
        const Json* value = Find(key, false);
        if (value == nullptr) return std::nullopt;
        if (!value->is_object() || !value->contains("preset") || !value->at("preset").is_string()) {
            Problem("\"" + key + "\" is no effect with a \"preset\"");
            return std::nullopt;
        }
        StopEffect effect;
        effect.preset = value->at("preset").get<std::string>();
        const auto& presets = StopTemplates::EffectPresets();
        if (std::find(presets.begin(), presets.end(), effect.preset) == presets.end()) {
            // The effect is still returned with its unknown name; the recorded problem keeps Parse
            // from passing it on to ApplyPreset, where it would match no branch.
            Problem("\"" + key + "\" names no effect preset: " + effect.preset);
        }
        if (value->contains("color")) {
            auto colour = ParseColour(value->at("color"));
            if (!colour) Problem("\"" + key + "\" has no colour (#RRGGBB)");
            effect.color = colour.value_or(engine::Color::White());
        }
        // Keys inside the nested object are checked here, so a misspelt "colour" is reported and
        // not silently ignored.
        for (const auto& [sub, ignored] : value->items()) {
            if (sub != "preset" && sub != "color") Problem("\"" + key + "\" has an unknown key \"" + sub + "\"");
        }
        return effect;
    }
    void Speaker(StopTemplate& t) {
        const Json* value = Find("speaker", false);
        if (value == nullptr) return;
        if (!value->is_object()) {
            Problem("\"speaker\" is no object");
            return;
        }
        // Set before the contents are looked at, so a speaker with bad contents gets its own
        // problems and not the one about a needed speaker as well.
        t.hasSpeaker = true;
        for (const auto& [key, item] : value->items()) {
            if (key == "body") {
                const std::string body = item.is_string() ? item.get<std::string>() : "";
                if (body != "Male" && body != "Female") Problem("\"speaker\" has no body \"" + body + "\"");
                t.speakerBody = body == "Female" ? platform::BodyType::Female : platform::BodyType::Male;
            } else if (key == "skin") {
                auto colour = ParseColour(item);
                if (!colour) Problem("\"speaker\" has no skin colour");
                t.speakerSkin = colour.value_or(engine::Color::White());
            } else if (key == "parts" && item.is_object()) {
                for (const auto& [slotName, part] : item.items()) {
                    auto slot = platform::ParseSlotCategory(slotName);
                    if (!slot || !part.is_string()) {
                        Problem("\"speaker\" has a bad part " + slotName);
                        continue;
                    }
                    t.speakerParts[*slot] = part.get<std::string>();
                }
            } else if (key == "colors" && item.is_object()) {
                for (const auto& [slotName, list] : item.items()) {
                    auto slot = platform::ParseSlotCategory(slotName);
                    // The limit of three matches the colour channels AddSpeaker fills. The place
                    // in the list picks the channel: two entries set the first and second and
                    // leave the third as the rig has it.
                    if (!slot || !list.is_array() || list.empty() || list.size() > 3) {
                        Problem("\"speaker\" has bad colours for " + slotName);
                        continue;
                    }
                    for (const Json& c : list) {
                        auto colour = ParseColour(c);
                        if (!colour) Problem("\"speaker\" has a bad colour for " + slotName);
                        t.speakerColors[*slot].push_back(colour.value_or(engine::Color::White()));
                    }
                }
            } else {
                // A "parts" or "colors" value that is no object fails the tests above and ends
                // here too, hence "unknown or bad".
                Problem("\"speaker\" has an unknown or bad key \"" + key + "\"");
            }
        }
    }

};

// ---- effects ----

void ApplyPreset(engine::ParticleSystem& system, const StopEffect& effect) {
    // Sets what the presets share first, then lets the matching branch add or override. Particles
    // live in world space, so those already in flight stay put when the wiggle scales the stop's
    // visuals. A new preset needs a branch here and its name in EffectPresets, or Parse refuses
    // it.
    const engine::Color c = effect.color;
    system.SetSprite("Shape/GradientRadial");
    system.SetStartColor(c);
    system.colorOverLifetime = engine::ColorGradient::FadeOut();
    system.sortingOrder = kStopSortingOrder + 2;
    system.simulationSpace = engine::ParticleSystem::Space::World;
    // Glow is the one preset that starts by itself; the others wait until some code plays them.
    if (effect.preset == "Glow") {
        system.looping = true;
        system.playOnAwake = true;
        system.rateOverTime = 7.0f;
        system.startLifetime = {1.0f, 1.8f};
        system.startSpeed = {0.2f, 0.5f};
        system.startSize = {0.08f, 0.2f};
        system.shape = engine::ParticleSystem::Shape::Circle;
        system.shapeRadius = 0.45f;
        system.gravity = {0.0f, 0.15f};
    } else if (effect.preset == "Burst") {
        system.looping = false;
        system.playOnAwake = false;
        system.duration = 0.6f;
        system.rateOverTime = 0.0f;
        system.bursts = {engine::Burst{0.0f, 22, 28, 1, 0.01f}};
        system.startLifetime = {0.5f, 0.9f};
        system.startSpeed = {1.5f, 3.2f};
        system.startSize = {0.1f, 0.24f};
        system.shape = engine::ParticleSystem::Shape::Circle;
        system.shapeRadius = 0.2f;
        system.gravity = {0.0f, -2.0f};
    } else if (effect.preset == "Fire") {
        system.looping = true;
        system.playOnAwake = false;
        system.rateOverTime = 48.0f;
        system.startLifetime = {0.5f, 0.9f};
        system.startSpeed = {0.8f, 1.4f};
        system.startSize = {0.3f, 0.55f};
        system.shape = engine::ParticleSystem::Shape::Cone;
        system.coneAngle = 12.0f;
        system.shapeRadius = 0.18f;
        system.colorOverLifetime = engine::ColorGradient{
            {{0.0f, engine::Color{1.0f, 0.9f, 0.45f, 1.0f}}, {0.5f, c}, {1.0f, engine::Color{0.5f, 0.1f, 0.05f, 0.0f}}}};
        // Fire carries its tint in the middle of the gradient, so the start colour goes back to
        // white; otherwise the tint would colour the yellow beginning and the red end as well.
        system.SetStartColor(engine::Color::White());
        system.sizeOverLifetime = engine::Curve::Linear(1.0f, 0.3f);
    } else if (effect.preset == "Sparks") {
        system.looping = false;
        system.playOnAwake = false;
        system.duration = 0.5f;
        system.rateOverTime = 0.0f;
        system.bursts = {engine::Burst{0.0f, 26, 32, 1, 0.01f}};
        system.startLifetime = {0.3f, 0.7f};
        system.startSpeed = {2.0f, 4.0f};
        system.startSize = {0.04f, 0.09f};
        system.shape = engine::ParticleSystem::Shape::Cone;
        system.coneAngle = 40.0f;
        system.gravity = {0.0f, -6.0f};
    } else if (effect.preset == "GoldFountain") {
        system.looping = true;
        system.playOnAwake = false;
        // With rate zero and no burst, playing this preset alone gives no coins: the code holding
        // the system has to emit them or raise the rate. The effect's colour is not used, since
        // the coin icon keeps its own.
        system.rateOverTime = 0.0f;
        system.maxParticles = 400;
        system.SetSprite("Icon/coin");
        system.SetStartColor(engine::Color::White());
        system.colorOverLifetime = engine::ColorGradient{
            {{0.0f, engine::Color::White()}, {0.8f, engine::Color::White()}, {1.0f, engine::Color::White().WithAlpha(0.0f)}}};
        system.startLifetime = {0.9f, 1.3f};
        system.startSpeed = {3.5f, 5.5f};
        system.startSize = {0.16f, 0.26f};
        system.startRotation = {0.0f, 360.0f};
        system.angularVelocity = {-180.0f, 180.0f};
        system.shape = engine::ParticleSystem::Shape::Cone;
        system.coneAngle = 22.0f;
        system.gravity = {0.0f, -9.0f};
        system.sortingOrder = 5002;
    }
}

engine::ParticleSystem* AddEffect(engine::GameObject& parent, const std::string& name, const StopEffect& effect,
                                  engine::Vec3 at) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->transform().SetLocalPosition(at);
    auto* system = object->AddComponent<engine::ParticleSystem>();
    ApplyPreset(*system, effect);
    return system;
}

// ---- objects ----

engine::SpriteRenderer* AddPicture(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                                   float width, int order) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>(sprite);
    renderer->sortingOrder = order;
    const engine::Sprite* drawn = renderer->sprite();
    // The picture is scaled evenly in both directions to fit the width, so its height follows: a
    // sprite 1.5 units wide asked for at 3 gets scale 2. With no usable sprite the natural width
    // is taken to be the wanted one, giving scale 1 and no division by zero.
    const float natural = drawn != nullptr && drawn->WorldSize().x > 0.0f ? drawn->WorldSize().x : width;
    const float scale = width / natural;
    object->transform().SetLocalScale({scale, scale, 1.0f});
    return renderer;
}

// Turns the class name of a template into a component on the root, or null for a name not in the
// table. The keys have to match ClassNames, apart from "Pickup", which goes to BuildPickup; a name
// listed there but not here would pass Parse and then build nothing.
LevelLocation* AddKind(engine::GameObject& root, const std::string& className) {
    static const std::map<std::string, std::function<LevelLocation*(engine::GameObject&)>> kinds{
        {"LootLocation", [](engine::GameObject& o) { return o.AddComponent<LootLocation>(); }},
        {"TreasureLevelChest", [](engine::GameObject& o) { return o.AddComponent<TreasureLevelChest>(); }},
        {"AngelOfDeathLocation", [](engine::GameObject& o) { return o.AddComponent<AngelOfDeathLocation>(); }},
        {"FullRestorationLocation", [](engine::GameObject& o) { return o.AddComponent<FullRestorationLocation>(); }},
        {"InstantLevelUpLocation", [](engine::GameObject& o) { return o.AddComponent<InstantLevelUpLocation>(); }},
        {"RageToXPLocation", [](engine::GameObject& o) { return o.AddComponent<RageToXPLocation>(); }},
        {"RefillPotionLocation", [](engine::GameObject& o) { return o.AddComponent<RefillPotionLocation>(); }},
        {"Camp", [](engine::GameObject& o) { return o.AddComponent<Camp>(); }},
        {"HealLocation", [](engine::GameObject& o) { return o.AddComponent<HealLocation>(); }},
        {"RageLocation", [](engine::GameObject& o) { return o.AddComponent<RageLocation>(); }},
        {"GainSkillLocation", [](engine::GameObject& o) { return o.AddComponent<GainSkillLocation>(); }},
        {"SmithLocation", [](engine::GameObject& o) { return o.AddComponent<SmithLocation>(); }},
        {"ChestLocationEvent", [](engine::GameObject& o) { return o.AddComponent<ChestLocationEvent>(); }},
        {"SecretChestLocation", [](engine::GameObject& o) { return o.AddComponent<SecretChestLocation>(); }},
        {"FinishGameLocation", [](engine::GameObject& o) { return o.AddComponent<FinishGameLocation>(); }},
        {"RateLocation", [](engine::GameObject& o) { return o.AddComponent<RateLocation>(); }},
    };
    auto it = kinds.find(className);
    return it == kinds.end() ? nullptr : it->second(root);
}

// Dresses a rig from the template, turns it into one sprite and gives the figure an animator with
// the rig's states. Slots the template leaves out keep what the fresh rig has.
BeingAnimationController* AddSpeaker(engine::GameObject& visuals, const StopTemplate& t) {
    platform::CharacterRig rig;
    rig.PrepareForChanges();
    rig.SetBodyType(t.speakerBody);
    rig.SetSkinColor(t.speakerSkin);
    for (const auto& [slot, part] : t.speakerParts) rig.EquipPart(slot, part);
    static constexpr std::string_view kChannels[] = {platform::CharacterRig::kColor1, platform::CharacterRig::kColor2,
                                                      platform::CharacterRig::kColor3};
    for (const auto& [slot, list] : t.speakerColors) {
        for (std::size_t c = 0; c < list.size() && c < 3; ++c) rig.SetPartColor(slot, kChannels[c], list[c]);
    }
    engine::GameObject* figure = engine::GameObject::Create("Speaker", &visuals);
    auto* renderer = figure->AddComponent<engine::SpriteRenderer>();
    engine::Sprite picture = RigPicture::MakeSprite(rig);
    picture.pivot = {0.5f, 0.0f};
    // A figure a little taller than the hero's reach, facing him.
    picture.pixelsPerUnit = static_cast<float>(picture.width()) / 2.1f;
    // Dividing the picture's pixel width by 2.1 makes it 2.1 world units wide at whatever
    // resolution: 420 pixels give 200 per unit. The template's size does not affect the figure.
    renderer->SetSprite(picture);
    renderer->sortingOrder = kStopSortingOrder;
    renderer->flipX = true;
    auto* animator = figure->AddComponent<engine::Animator>();
    BeingAnimationController::AddRigStates(*animator);
    return figure->AddComponent<BeingAnimationController>();
}

// Assembles a stop in two passes: first the parts common to the kinds, then the fields of the
// particular class. The class component comes first, so an unknown class returns before anything
// else is attached to the root.
void BuildStop(engine::GameObject& root, const StopTemplate& t) {
    LevelLocation* stop = AddKind(root, t.className);
    if (stop == nullptr) {
        engine::Log::Error("No stop class " + t.className + " for " + t.name);
        return;
    }
    auto* body = root.AddComponent<engine::BoxCollider2D>();
    body->SetIsTrigger(true);
    body->SetSize(t.size);
    // The box's centre is raised by half its height so that it stands on the root's origin: a
    // height of 3 gives offset 1.5 and a span from 0 to 3.
    body->SetOffset({0.0f, t.size.y / 2.0f});

    // Pictures and effects hang under this child, which the stop can hide as one while the root
    // keeps its collider and logic.
    engine::GameObject* visuals = engine::GameObject::Create("Visuals", &root);
    stop->visableObjects = visuals;
    engine::SpriteRenderer* picture =
        t.sprite.empty() ? nullptr : AddPicture(*visuals, "Sprite", t.sprite, t.size.x, kStopSortingOrder);
    if (picture != nullptr) picture->color = t.color;
    if (t.wiggle) {
        auto* wiggle = root.AddComponent<engine::FeedbackPlayer>();
        // The player sits on the root but punches the visuals, so the trigger box keeps its size
        // during the wiggle.
        wiggle->SetTarget(&visuals->transform());
        wiggle->AddEffect(engine::FeedbackEffect::PunchScale({0.18f, 0.18f, 0.0f}, 0.35f, 8, 0.6f));
        stop->player = wiggle;
    }
    const engine::Vec3 middle{0.0f, t.size.y * 0.55f, 0.0f};
    engine::ParticleSystem* idle = t.idleFx ? AddEffect(*visuals, "Fx", *t.idleFx, middle) : nullptr;
    if (idle != nullptr) stop->fx = &idle->gameObject();
    if (t.interactFx) stop->onInterActFx = AddEffect(*visuals, "InteractFx", *t.interactFx, middle);

    // The first matching cast wins, so a class derived from another of these has to be tested
    // before its base. Kinds matching none get the shared parts alone.
    if (auto* loot = dynamic_cast<LootLocation*>(stop)) {
        loot->openSprite = t.openSprite;
        loot->spriteRenderer = picture;
        loot->rubies = t.rubies;
        loot->specialLootChestGold = t.specialLootChestGold;
    } else if (auto* fountain = dynamic_cast<FountainLocation*>(stop)) {
        fountain->emptySprite = t.emptySprite;
        fountain->spriteRenderer = picture;
        if (auto* heal = dynamic_cast<HealLocation*>(stop)) heal->healAmount = t.healAmount;
    } else if (auto* angel = dynamic_cast<AngelOfDeathLocation*>(stop)) {
        // The same width and one order higher than the main picture, so when shown it lies over
        // the angel holding the gift.
        engine::SpriteRenderer* hands = AddPicture(*visuals, "EmptyHands", t.emptySprite, t.size.x, kStopSortingOrder + 1);
        angel->emptyHandsSprite = &hands->gameObject();
    } else if (auto* cauldron = dynamic_cast<RefillPotionLocation*>(stop)) {
        cauldron->healIfAllPotionsAreFull = t.healIfAllPotionsAreFull;
    } else if (auto* bounty = dynamic_cast<ChestLocationEvent*>(stop)) {
        bounty->chestSprite = picture;
        bounty->CloseSprite = t.sprite;
        bounty->OpenSprite = t.openSprite;
        bounty->particles = idle;
        bounty->chestOpenParticles = AddEffect(*visuals, "GoldFountain", {"GoldFountain", engine::Color::White()},
                                               {0.0f, t.size.y * 0.6f, 0.0f});
        // Fourteen units wide and black at alpha 0: present from the start but invisible until its
        // alpha is raised. Order 4999 puts it over the stops' usual layers and under the gold
        // coins.
        engine::SpriteRenderer* backdrop = AddPicture(*visuals, "Backdrop", t.backdrop, 14.0f, 4999);
        backdrop->color = engine::Color::Black().WithAlpha(0.0f);
        backdrop->gameObject().transform().SetLocalPosition({0.0f, -3.0f, 0.0f});
        bounty->sr = backdrop;
        if (picture != nullptr) {
            // Shakes the picture's own object, apart from the wiggle on the visuals above it.
            // UntilStopped repeats it with no end, so whoever starts it must also stop it.
            auto* shaker = picture->gameObject().AddComponent<engine::FeedbackPlayer>();
            shaker->AddEffect(engine::FeedbackEffect::ScaleShake(0.3f, {0.06f, 0.06f, 0.0f}, 14).UntilStopped());
            bounty->shaker = shaker;
        }
    } else if (auto* secret = dynamic_cast<SecretChestLocation*>(stop)) {
        secret->chestSprite = picture;
        secret->CloseSprite = t.sprite;
        secret->OpenSprite = t.openSprite;
        secret->waitPerReveal = t.waitPerReveal;
        secret->chestOpenParticles =
            AddEffect(*visuals, "OpenBurst", {"Burst", engine::Color{0.72f, 0.45f, 1.0f, 1.0f}}, middle);
    } else if (auto* camp = dynamic_cast<Camp*>(stop)) {
        // Over the logs, which lie left of the tent.
        const engine::Vec3 logs{-0.2f * t.size.x / 2.2f, 0.36f * t.size.y / 2.2f, 0.0f};
        // The offset is written for a stop of 2.2 by 2.2, where it gives (-0.2, 0.36), and scales
        // with other sizes: at 4.4 wide, x becomes -0.4. It follows the place of the logs in the
        // camp picture.
        camp->campFX = AddEffect(*visuals, "CampFire", {"Fire", engine::Color{1.0f, 0.45f, 0.1f, 1.0f}}, logs);
        camp->sparks = AddEffect(*visuals, "Sparks", {"Sparks", engine::Color{1.0f, 0.85f, 0.35f, 1.0f}}, logs);
        auto* fire = root.AddComponent<engine::AudioSource>();
        fire->SetClip(engine::AudioClips::Get(t.sound));
        fire->SetLoop(true);
        // The looping sound stays silent until other code starts it.
        fire->SetPlayOnAwake(false);
        camp->audioSource = fire;
    } else if (auto* finish = dynamic_cast<FinishGameLocation*>(stop)) {
        if (t.hasSpeaker) finish->astrum = AddSpeaker(*visuals, t);
        // Hangs on the root and not on the visuals, so hiding the visuals leaves the camera target
        // active.
        finish->tempTarget = engine::GameObject::Create("CameraTarget", &root)->AddComponent<TemporaryCameraTarget>();
    } else if (auto* rate = dynamic_cast<RateLocation*>(stop)) {
        if (t.hasSpeaker) rate->controller = AddSpeaker(*visuals, t);
    }
}

// A pickup gets no collider and no stop class. The bounce scales the child picture, while MoveCoin
// sits on the root, so the bounce leaves the root's transform to the flight.
void BuildPickup(engine::GameObject& root, const StopTemplate& t) {
    engine::SpriteRenderer* picture = AddPicture(root, "Sprite", t.sprite, t.size.x, kPickupSortingOrder);
    picture->color = t.color;
    auto* bounce = root.AddComponent<engine::FeedbackPlayer>();
    bounce->SetTarget(&picture->gameObject().transform());
    bounce->AddEffect(engine::FeedbackEffect::PunchScale({0.25f, 0.25f, 0.0f}, 0.25f, 6, 0.5f));
    auto* flight = root.AddComponent<MoveCoin>();
    flight->player = bounce;
}

}  // namespace

// Template names, not class names: "BountyChest" and "GoldCoin" stand here and do not appear in
// ClassNames. Parse refuses a file that lacks one of them.
const std::vector<std::string>& StopTemplates::RequiredNames() {
    static const std::vector<std::string> names{
        "LootLocation",     "TreasureLevelChest",    "HealLocation",           "RageLocation",
        "SmithLocation",    "AngelOfDeathLocation",  "GainSkillLocation",      "RefillPotionLocation",
        "RageToXPLocation", "FullRestorationLocation", "InstantLevelUpLocation", "BountyChest",
        "SecretChest",      "Camp",                  "RateLocation",           "FinishGameLocation",
        "GoldCoin",         "XPOrb",                 "Ruby"};
    return names;
}

const std::vector<std::string>& StopTemplates::ClassNames() {
    static const std::vector<std::string> names{
        "LootLocation",   "TreasureLevelChest", "AngelOfDeathLocation", "FullRestorationLocation",
        "InstantLevelUpLocation", "RageToXPLocation", "RefillPotionLocation", "Camp",
        "HealLocation",   "RageLocation",       "GainSkillLocation",    "SmithLocation",
        "ChestLocationEvent", "SecretChestLocation", "FinishGameLocation", "RateLocation", "Pickup"};
    return names;
}

const std::vector<std::string>& StopTemplates::EffectPresets() {
    static const std::vector<std::string> presets{"Glow", "Burst", "Fire", "Sparks", "GoldFountain"};
    return presets;
}

// Collects the problems of the whole file before giving up, so one run shows them together. The
// set is returned if this call added no problem; one bad entry refuses the rest as well.
std::optional<std::vector<StopTemplate>> StopTemplates::Parse(std::string_view json, std::vector<std::string>& problems) {
    // Compared at the end, so problems the caller already had in the list do not count against
    // this file.
    const std::size_t before = problems.size();
    // The last argument turns exceptions off; broken JSON comes back as a discarded value, tested
    // next.
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        problems.push_back("the stop templates are no readable JSON object");
        return std::nullopt;
    }
    std::vector<StopTemplate> templates;
    for (const auto& [name, entry] : root.items()) {
        if (!entry.is_object()) {
            problems.push_back(name + " is no object");
            continue;
        }
        StopTemplate t;
        t.name = name;
        Reader r(entry, name, problems);
        t.className = r.Text("class", true);
        const auto& classes = ClassNames();
        if (std::find(classes.begin(), classes.end(), t.className) == classes.end()) {
            r.Problem("names no stop class: \"" + t.className + "\"");
        }
        // The two closing kinds may do without a sprite, since the speaker is their figure.
        t.sprite = r.Text("sprite", t.className != "FinishGameLocation" && t.className != "RateLocation");
        if (auto size = r.Size("size")) t.size = *size;
        t.color = r.Colour("color", engine::Color::White());
        t.idleFx = r.Effect("idleFx");
        t.interactFx = r.Effect("interactFx");
        t.wiggle = r.Flag("wiggle", t.className != "Pickup");
        t.openSprite = r.Text("openSprite", false);
        t.emptySprite = r.Text("emptySprite", false);
        t.backdrop = r.Text("backdrop", false);
        t.sound = r.Text("sound", false);
        t.healAmount = r.Count("healAmount", 0);
        t.rubies = r.Count("rubies", 0);
        t.specialLootChestGold = r.Count("specialLootChestGold", 0);
        t.healIfAllPotionsAreFull = r.Count("healIfAllPotionsAreFull", 5);
        t.waitPerReveal = r.Amount("waitPerReveal", 1.0f, 10.0);
        r.Speaker(t);
        // The pictures each kind swaps to must be there.
        const bool needsOpen = t.className == "LootLocation" || t.className == "TreasureLevelChest" ||
                               t.className == "ChestLocationEvent" || t.className == "SecretChestLocation";
        const bool needsEmpty = t.className == "HealLocation" || t.className == "RageLocation" ||
                                t.className == "AngelOfDeathLocation";
        if (needsOpen && t.openSprite.empty()) r.Problem("needs an \"openSprite\"");
        if (needsEmpty && t.emptySprite.empty()) r.Problem("needs an \"emptySprite\"");
        if (t.className == "ChestLocationEvent" && t.backdrop.empty()) r.Problem("needs a \"backdrop\"");
        if (t.className == "Camp" && t.sound.empty()) r.Problem("needs the fire's \"sound\"");
        if ((t.className == "FinishGameLocation" || t.className == "RateLocation") && !t.hasSpeaker) {
            r.Problem("needs a \"speaker\"");
        }
        // Kept even when it has problems, so the check for required names below does not also call
        // it missing.
        templates.push_back(std::move(t));
    }
    for (const std::string& required : RequiredNames()) {
        const bool present =
            std::any_of(templates.begin(), templates.end(), [&](const StopTemplate& t) { return t.name == required; });
        if (!present) problems.push_back("the templates lack " + required);
    }
    if (problems.size() != before) return std::nullopt;
    return templates;
}

void StopTemplates::RegisterTemplates() {
    // The generator has to be known before a template is built, because AddPicture measures the
    // sprite to scale it.
    StopSprites::Register();
    // A read that fails leaves no templates of an earlier read behind.
    Loaded().clear();
    auto text = engine::Assets::TryLoadText(kFile);
    if (!text) {
        engine::Log::Error(std::string("Could not load: ") + kFile);
        return;
    }
    std::vector<std::string> problems;
    auto templates = Parse(*text, problems);
    for (const std::string& problem : problems) engine::Log::Error(std::string(kFile) + ": " + problem);
    // A refused file leaves the list empty, and this call registers no builder.
    if (!templates) return;
    Loaded() = std::move(*templates);
    for (const StopTemplate& t : Loaded()) {
        const std::string name = t.name;
        // Captures the name and not a pointer into the list, which would dangle once a later read
        // replaces it. If that read failed or dropped the name, Find gives null and the root stays
        // empty.
        engine::Templates::Register(name, [name](engine::GameObject& root) {
            const StopTemplate* found = Find(name);
            if (found == nullptr) return;
            if (found->className == "Pickup") {
                BuildPickup(root, *found);
            } else {
                BuildStop(root, *found);
            }
        });
    }
}

// A linear search, returning null for an unknown name. Do not keep the pointer past the next
// RegisterTemplates.
const StopTemplate* StopTemplates::Find(std::string_view name) {
    for (const StopTemplate& t : Loaded()) {
        if (t.name == name) return &t;
    }
    return nullptr;
}

}  // namespace game
