/*
 * Reads the looks of the enemy kinds from JSON and registers a template for each that builds the
 * enemy. Parse gives either all looks or only problems; RegisterTemplates logs the problems, or
 * else adds new rig parts to the shared index, registers the templates and then stores the looks.
 * A template fetches its look by kind and its factory by class name at the moment it builds, so
 * RegisterClass must have run by then. DressRig puts a look onto a rig.
 */
#include "game/levels/EnemyTemplates.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "game/battle/EnemyVariantManager.h"
#include "platform/rig/RigPartIndex.h"

namespace game {
namespace {

using Json = nlohmann::json;
using platform::SlotCategory;

constexpr const char* kTemplatesFile = "templates/enemies.json";

struct Registry {
    // The transparent std::less<> lets HasClass search with a string_view without building a
    // string.
    std::map<std::string, EnemyTemplates::ClassFactory, std::less<>> factories;
    std::map<EnemyPrefab, EnemyLook> templates;
};

Registry& State() {
    // Made on the first call, so a class registered during static initialisation finds it ready.
    // It is never deleted, so static destructors can still use it.
    static auto* state = new Registry();
    return *state;
}

// A palette name or "#RRGGBB".
std::optional<engine::Color> ParseColour(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string text = value.get<std::string>();
    engine::Color32 c;
    if (text.size() == 7 && text[0] == '#') {
        try {
            // For "#FF8000" the number is 0xFF8000: shifting by 16 leaves 255, shifting by 8
            // leaves 0xFF80, which the cast cuts to 128, and the last byte is 0.
            const unsigned long rgb = std::stoul(text.substr(1), nullptr, 16);
            c = engine::Color32(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    } else if (EnemyVariantManager::Palette().contains(text)) {
        c = EnemyVariantManager::PaletteColor(text);
    } else {
        return std::nullopt;
    }
    // Scales 0 to 255 down to 0 to 1, so 128 becomes about 0.502. Opacity is fixed at 1; a look's
    // transparency is kept in its own alpha.
    return engine::Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f};
}

}  // namespace

void EnemyLook::DressRig(platform::CharacterRig& rig) const {
    rig.PrepareForChanges();
    rig.SetBodyType(body);
    rig.SetSkinColor(skin);
    for (int i = 0; i < platform::kSlotCategoryCount; ++i) {
        const auto slot = static_cast<SlotCategory>(i);
        if (slot == SlotCategory::BodySkin) continue;
        auto part = parts.find(slot);
        // A slot without a part is given an empty name instead of being skipped, so the loop makes
        // a call for each slot except BodySkin.
        rig.EquipPart(slot, part == parts.end() ? std::string_view() : std::string_view(part->second));
    }
    static constexpr std::array<std::string_view, 3> kChannels{platform::CharacterRig::kColor1,
                                                               platform::CharacterRig::kColor2,
                                                               platform::CharacterRig::kColor3};
    for (const auto& [slot, list] : colors) {
        // The position picks the channel: a list of two colours sets kColor1 and kColor2 and makes
        // no call for kColor3.
        for (std::size_t c = 0; c < list.size() && c < kChannels.size(); ++c) rig.SetPartColor(slot, kChannels[c], list[c]);
    }
}

const std::vector<std::string>& EnemyTemplates::ClassNames() {
    // Parse refuses any other class name. A new class needs an entry here and a RegisterClass
    // call, since a template without a factory only logs an error.
    static const std::vector<std::string> names{"Enemy",    "Archer",   "Berserker", "BerserkerLeader",
                                                "BuffEnemy", "Exploder", "Healer"};
    return names;
}

void EnemyTemplates::RegisterClass(const std::string& className, ClassFactory factory) {
    State().factories[className] = std::move(factory);
}

bool EnemyTemplates::HasClass(std::string_view className) { return State().factories.contains(className); }

std::optional<std::map<EnemyPrefab, EnemyLook>> EnemyTemplates::Parse(std::string_view json,
                                                                         std::vector<std::string>& problems) {
    const std::size_t before = problems.size();
    // The last argument turns exceptions off, so broken text comes back as a discarded value.
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        problems.push_back("the enemy templates are no readable JSON object");
        return std::nullopt;
    }
    std::map<EnemyPrefab, EnemyLook> templates;
    for (const auto& [name, entry] : root.items()) {
        auto problem = [&problems, &name](const std::string& what) { problems.push_back(name + " " + what); };
        const auto kind = engine::EnumParse<EnemyPrefab>(name);
        if (!kind || *kind == EnemyPrefab::None) {
            problem("is no enemy kind");
            // Only an entry with no usable kind or object is skipped. Later faults add a line and
            // reading goes on, so one pass lists them together.
            continue;
        }
        if (!entry.is_object()) {
            problem("is no object");
            continue;
        }
        EnemyLook t;
        t.kind = *kind;
        auto text = [&entry](const char* key, const char* fallback) {
            return entry.contains(key) && entry.at(key).is_string() ? entry.at(key).get<std::string>() : std::string(fallback);
        };
        t.className = text("class", "");
        const auto& classes = ClassNames();
        if (std::find(classes.begin(), classes.end(), t.className) == classes.end()) {
            problem("names no enemy class: \"" + t.className + "\"");
        }
        const std::string body = text("body", "Male");
        if (body != "Male" && body != "Female") problem("has no body \"" + body + "\"");
        t.body = body == "Female" ? platform::BodyType::Female : platform::BodyType::Male;
        const Json& scale = entry.contains("scale") ? entry.at("scale") : Json(1.0);
        const Json& alpha = entry.contains("alpha") ? entry.at("alpha") : Json(1.0);
        // A look is drawn at its scale: a huge one fills the screen, so it has a ceiling too.
        if (!scale.is_number() || !(scale.get<double>() > 0.0 && scale.get<double>() <= 10.0)) {
            problem("needs a scale above 0 and at most 10");
        }
        if (!alpha.is_number() || alpha.get<float>() <= 0.0f || alpha.get<float>() > 1.0f) problem("needs an alpha in (0, 1]");
        // The type is tested again because a reported fault does not stop the reading.
        t.scale = scale.is_number() ? scale.get<float>() : 1.0f;
        t.alpha = alpha.is_number() ? alpha.get<float>() : 1.0f;
        if (entry.contains("skin")) {
            if (auto skin = ParseColour(entry.at("skin"))) t.skin = *skin;
            else problem("has no colour \"skin\"");
        }
        const Json parts = entry.contains("parts") ? entry.at("parts") : Json::object();
        const Json colors = entry.contains("colors") ? entry.at("colors") : Json::object();
        if (!parts.is_object() || !colors.is_object()) problem("needs objects for \"parts\" and \"colors\"");
        for (const auto& [slotName, part] : parts.items()) {
            const auto slot = platform::ParseSlotCategory(slotName);
            if (!slot || !part.is_string()) {
                problem("has a faulty part \"" + slotName + "\"");
                continue;
            }
            t.parts[*slot] = part.get<std::string>();
        }
        for (const auto& [slotName, list] : colors.items()) {
            const auto slot = platform::ParseSlotCategory(slotName);
            // Three is the number of colour channels DressRig can fill.
            if (!slot || !list.is_array() || list.size() > 3) {
                problem("has a faulty colour list \"" + slotName + "\"");
                continue;
            }
            for (const Json& value : list) {
                if (auto colour = ParseColour(value)) t.colors[*slot].push_back(*colour);
                else problem("has no colour " + value.dump() + " for \"" + slotName + "\"");
            }
        }
        // Catches misspelt keys, such as "colour", which the reads above would pass over. A new
        // key must be added to this list too.
        for (const auto& [key, value] : entry.items()) {
            static const std::vector<std::string> known{"class", "body", "scale", "alpha", "skin", "parts", "colors"};
            if (std::find(known.begin(), known.end(), key) == known.end()) problem("has an unknown key \"" + key + "\"");
        }
        templates[*kind] = std::move(t);
    }
    if (problems.size() != before) return std::nullopt;
    return templates;
}

void EnemyTemplates::RegisterTemplates() {
    auto text = engine::Assets::TryLoadText(kTemplatesFile);
    if (!text) {
        engine::Log::Error(std::string("Could not load: ") + kTemplatesFile);
        return;
    }
    std::vector<std::string> problems;
    auto templates = Parse(*text, problems);
    for (const std::string& problem : problems) engine::Log::Error(std::string(kTemplatesFile) + ": " + problem);
    if (!templates) return;
    auto& index = platform::RigPartIndex::Shared();
    for (const auto& [kind, t] : *templates) {
        for (const auto& [slot, part] : t.parts) {
            // An empty name is not indexed, and Contains keeps a part shared by several kinds from
            // being registered twice.
            if (!part.empty() && !index.Contains(slot, part)) index.Register(slot, part);
        }
        const std::string name(engine::EnumName(kind));
        // Captures copies of kind and name, because the map being looped over is local and gone by
        // the time a template builds. Fetching the look through Find also means a later load is
        // picked up.
        engine::Templates::Register(name, [kind, name](engine::GameObject& root) {
            const EnemyLook* look = Find(kind);
            if (look == nullptr) return;
            auto factory = State().factories.find(look->className);
            if (factory == State().factories.end()) {
                engine::Log::Error("No enemy class " + look->className + " for " + name);
                return;
            }
            factory->second(root, *look);
        });
    }
    // Comes last because the loop above still reads the map that is moved from here.
    State().templates = std::move(*templates);
}

// The pointer leads into the registry, so it must not be kept across another RegisterTemplates or
// ResetForTests.
const EnemyLook* EnemyTemplates::Find(EnemyPrefab kind) {
    auto it = State().templates.find(kind);
    return it == State().templates.end() ? nullptr : &it->second;
}

// Drops the factories along with the looks, so classes must be registered again before a template
// can build.
void EnemyTemplates::ResetForTests() { State() = Registry(); }

}  // namespace game
