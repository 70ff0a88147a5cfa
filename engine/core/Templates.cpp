/*
 * Keeps builders by name in one registry and makes objects from them. Instantiate looks up the
 * builder, creates a root named after the template and lets the builder fill it while a
 * construction scope is open.
 */
#include "engine/core/Templates.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
std::map<std::string, Templates::Builder>& Registry() {
    static auto* registry = new std::map<std::string, Templates::Builder>();
    return *registry;
}
}  // namespace

void Templates::Register(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }

bool Templates::Has(const std::string& name) { return Registry().count(name) > 0; }

GameObject* Templates::Instantiate(const std::string& name, GameObject* parent) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        Log::Error("Could not load: " + name);
        return nullptr;
    }
    auto builder = it->second;  // a builder may register templates
    ConstructionScope scope;
    GameObject* root = GameObject::Create(name, parent);
    // A builder's exception is logged and goes no further; the caller still gets the root, with
    // whatever was added before the failure.
    try {
        builder(*root);
    } catch (const std::exception& e) {
        Log::Error("Building template " + name + " failed: " + e.what());
    }
    return root;
}

// The names come out sorted, because the registry is a std::map.
std::vector<std::string> Templates::Names() {
    std::vector<std::string> names;
    for (auto& [name, builder] : Registry()) names.push_back(name);
    return names;
}

void Templates::Clear() { Registry().clear(); }

}  // namespace engine
