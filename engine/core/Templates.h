#pragma once
// Object templates made by name: a builder fills a fresh root object. Instantiating runs the
// builder inside a construction scope, so Awake sees the fields the builder set.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Templates {
public:
    using Builder = std::function<void(GameObject& root)>;

    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    // A new copy named after the template, at the parent's origin, unrotated; null (and
    // "Could not load: " in the log) when no template has that name.
    static GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);
    static std::vector<std::string> Names();
    static void Clear();
};

}  // namespace engine
