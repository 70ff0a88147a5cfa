/*
 * Supplies the object builders for the road's stops and the end chest, and draws the chest's
 * pictures in code. One table maps a template name to its stop type and icon; RegisterTemplates
 * makes a builder from each entry, and TypeOf reads the same table, so the two agree. The end
 * chest has its own builder and is not in that table.
 */
#include "game/levels/LocationTemplates.h"

#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorArt.h"
#include "engine/tween/FeedbackPlayer.h"
#include "game/battle/EndChest.h"
#include "game/levels/Camp.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelLocation.h"
#include "game/levels/LevelTemplate.h"

namespace game::LocationTemplates {
namespace {

using T = LevelLocationType;

struct StopLook {
    T type;
    const char* icon;
};

// The key is the template name. Several names can share an icon or a type: the two closing stops
// both carry None, so a type can't always be traced back to one name.
const std::map<std::string, StopLook, std::less<>>& Looks() {
    static const std::map<std::string, StopLook, std::less<>> looks{
        {"SmithLocation", {T::Smith, "Icon/shield"}},
        {"LootLocation", {T::Loot, "Icon/chest"}},
        {"HealLocation", {T::Heal, "Icon/heart"}},
        {"RageLocation", {T::Rage, "Icon/flame"}},
        {"TreasureLevelChest", {T::TreasureLevelChest, "Icon/chest"}},
        {"BountyChest", {T::BountyChest, "Icon/chest"}},
        {"AngelOfDeathLocation", {T::AngelOfDeath, "Icon/skull"}},
        {"GainSkillLocation", {T::GainSkill, "Icon/star"}},
        {"RefillPotionLocation", {T::RefillPotion, "Icon/potion"}},
        {"RageToXPLocation", {T::RageToXp, "Icon/trophy"}},
        {"FullRestorationLocation", {T::FullRestore, "Icon/plus"}},
        {"InstantLevelUpLocation", {T::InstantLevelup, "Icon/lightning"}},
        {"SecretChest", {T::SecretChest, "Icon/key"}},
        {"Camp", {T::Camp, "Icon/fire"}},
        {"RateLocation", {T::None, "Icon/star"}},
        {"FinishGameLocation", {T::None, "Icon/crown"}},
    };
    return looks;
}

// The picture child a stop or chest shows and hides, standing on the road.
engine::SpriteRenderer* AddPicture(engine::GameObject& root, const std::string& sprite, float height) {
    // The picture sits on a child of its own, so it can be switched off while the root and its
    // stop component stay active.
    engine::GameObject* visible = engine::GameObject::Create("Visible", &root);
    visible->transform().SetLocalPosition({0.0f, height, 0.0f});
    auto* renderer = visible->AddComponent<engine::SpriteRenderer>(sprite);
    renderer->sortingOrder = -10;
    return renderer;
}

void BuildStop(engine::GameObject& root, const StopLook& look) {
    // Only the camp gets a class of its own. Camp is handled through its LevelLocation base from
    // here on, so the lines below serve both.
    LevelLocation* stop = look.type == T::Camp ? root.AddComponent<Camp>() : root.AddComponent<LevelLocation>();
    stop->Type = look.type;
    stop->visableObjects = &AddPicture(root, look.icon, 0.65f)->gameObject();
}

void BuildEndChest(engine::GameObject& root) {
    auto* chest = root.AddComponent<EndChest>();
    engine::SpriteRenderer* picture = AddPicture(root, "EndChest", 0.55f);
    chest->spriteRenderer = picture;
    chest->openSprite = "EndChestOpen";
    // The renderer, the object to show or hide and the wiggle player all belong to the same
    // picture child; the collider below goes on the root and so does not depend on the picture
    // being shown.
    chest->visableObjects = &picture->gameObject();
    chest->wiggle = picture->gameObject().AddComponent<engine::FeedbackPlayer>();
    // The hero's fight area meets the chest.
    auto* body = root.AddComponent<engine::BoxCollider2D>();
    body->SetIsTrigger(true);
    body->SetSize({1.2f, 1.2f});
    // The offset is half the height, so the box reaches from the root's own height, 0, up to 1.2.
    body->SetOffset({0.0f, 0.6f});
}

}  // namespace

// Joins three lists in a fixed order on the first call and returns the same vector afterwards.
// Names are not checked for duplicates.
const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = LevelBuilder::LevelLocationTemplateNames();
        const auto& events = LevelBuilder::SpecialEventTemplateNames();
        all.insert(all.end(), events.begin(), events.end());
        const auto& statics = LevelTemplate::StaticTemplateNames();
        all.insert(all.end(), statics.begin(), statics.end());
        return all;
    }();
    return names;
}

// Names outside the table give None, and that includes "EndChest". None therefore doesn't tell a
// closing stop from an unknown name.
LevelLocationType TypeOf(std::string_view templateName) {
    auto it = Looks().find(templateName);
    return it == Looks().end() ? T::None : it->second.type;
}

std::optional<engine::Sprite> MakeEndChestSprite(std::string_view name) {
    const bool open = name == "EndChestOpen";
    // Other names give an empty result, so the drawing below handles just the two chest states.
    if (!open && name != "EndChest") return std::nullopt;
    namespace art = engine::art;
    const engine::Color wood{0.55f, 0.34f, 0.16f, 1};
    const engine::Color dark{0.36f, 0.21f, 0.10f, 1};
    const engine::Color gold{0.96f, 0.78f, 0.25f, 1};
    art::Picture picture;
    picture.layers.push_back({art::Box({0.5f, 0.68f}, {0.38f, 0.2f}, 0.03f), wood});
    // Layer order matters: this dark strip lies wholly within the wooden body, so it has to come
    // after it to be seen.
    picture.layers.push_back({art::Box({0.5f, 0.68f}, {0.38f, 0.03f}), dark});
    // Two layers differ between the states, the lid and the gold part; the body above and the two
    // bands below are shared, which keeps both pictures aligned when one replaces the other.
    if (open) {
        picture.layers.push_back({art::Box({0.5f, 0.5f}, {0.33f, 0.04f}, 0.02f), gold});
        picture.layers.push_back({art::Box({0.5f, 0.3f}, {0.38f, 0.12f}, 0.04f, -8.0f), dark});
    } else {
        picture.layers.push_back({art::Box({0.5f, 0.44f}, {0.38f, 0.1f}, 0.05f), wood});
        picture.layers.push_back({art::Box({0.5f, 0.56f}, {0.06f, 0.07f}, 0.015f), gold});
    }
    for (float x : {0.18f, 0.82f}) picture.layers.push_back({art::Box({x, 0.6f}, {0.03f, 0.3f}), gold});
    engine::Sprite sprite;
    sprite.name = std::string(name);
    // Painted the first time it is drawn.
    sprite.pixels = engine::SpritePixels(128, 128, [picture](engine::Pixmap& pixels) { art::Paint(pixels, picture); });
    // 128 pixels at 100 per unit make the chest's picture 1.28 units wide and high.
    sprite.pixelsPerUnit = 100.0f;
    sprite.id = engine::SpriteLibrary::NextId();
    return sprite;
}

void RegisterTemplates() {
    engine::SpriteLibrary::RegisterGenerator("EndChest", MakeEndChestSprite);
    if (!engine::Templates::Has("EndChest")) engine::Templates::Register("EndChest", BuildEndChest);
    for (const auto& [name, look] : Looks()) {
        // A name that is already taken keeps its builder, so a stop with its own behaviour has to
        // be registered before this runs. It also makes a second call harmless to the templates.
        if (engine::Templates::Has(name)) continue;
        // The init-capture copies the look out of the structured binding, so each builder owns its
        // entry.
        engine::Templates::Register(name, [look = look](engine::GameObject& root) { BuildStop(root, look); });
    }
}

}  // namespace game::LocationTemplates
