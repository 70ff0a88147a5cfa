#pragma once
// Shared looks for images: the grey one that marks locked or unavailable entries (hidden and
// locked cards, unavailable skill-tree nodes). The grey look swaps the image's sprite for a grey
// twin ("Grey/" + its name, made on first use) and back.
#include <string_view>

#include "engine/ui/Image.h"
#include "game/common/Singleton.h"

namespace game {

class GreyMaterial {
public:
    static constexpr std::string_view kPrefix = "Grey/";

    void Apply(engine::Image& image) const;
    void Remove(engine::Image& image) const;
    static bool IsApplied(const engine::Image& image);
};

class GlobalShaders : public SceneSingleton<GlobalShaders> {
public:
    GreyMaterial greyShader;
};

}  // namespace game
