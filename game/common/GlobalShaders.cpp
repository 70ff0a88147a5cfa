/*
 * Swaps an image's sprite for a grey twin and back, using the sprite's name as the only record of
 * the state. Applying registers a generator for the "Grey/" prefix and asks the sprite library for
 * the prefixed name; removing strips the prefix and looks the original up again. No flag or old
 * sprite is stored, so setting another sprite on the image also ends the grey look.
 */
#include "game/common/GlobalShaders.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Sprite.h"

namespace game {

namespace {

// Luminance grey, alpha kept, so shapes and shading still read.
std::optional<engine::Sprite> MakeGreySprite(std::string_view name) {
    // The requested name still has its prefix: "Grey/Sword" looks up "Sword".
    const engine::Sprite* source = engine::SpriteLibrary::Find(name.substr(GreyMaterial::kPrefix.size()));
    if (!source || !source->pixels) return std::nullopt;
    engine::Sprite sprite = *source;
    // Painted when first drawn, from the source's pixels (painted then too).
    sprite.pixels = engine::SpritePixels(source->width(), source->height(), [under = source->pixels](engine::Pixmap& grey) {
        grey = *under;
        for (std::size_t i = 0; i + 3 < grey.rgba.size(); i += 4) {
            const float y = 0.299f * grey.rgba[i] + 0.587f * grey.rgba[i + 1] + 0.114f * grey.rgba[i + 2];
            // Adding 0.5 rounds to nearest: pure red gives 0.299 * 255 = 76.2, stored as 76.
            const auto v = static_cast<uint8_t>(y + 0.5f);
            grey.rgba[i] = grey.rgba[i + 1] = grey.rgba[i + 2] = v;
        }
    });
    sprite.id = 0;
    return sprite;
}

// The static initialiser runs once per process, so every Apply may call this.
void RegisterGreyGenerator() {
    static const bool registered = [] {
        engine::SpriteLibrary::RegisterGenerator(std::string(GreyMaterial::kPrefix), MakeGreySprite);
        return true;
    }();
    (void)registered;
}

}  // namespace

void GreyMaterial::Apply(engine::Image& image) const {
    const engine::Sprite* sprite = image.sprite();
    // Skipping an image that is already grey prevents a name like "Grey/Grey/Sword".
    if (!sprite || IsApplied(image)) return;
    RegisterGreyGenerator();
    if (const engine::Sprite* grey = engine::SpriteLibrary::Find(std::string(kPrefix) + sprite->name)) {
        image.SetSprite(*grey);
    }
}

void GreyMaterial::Remove(engine::Image& image) const {
    if (!IsApplied(image)) return;
    if (const engine::Sprite* original =
            engine::SpriteLibrary::Find(image.sprite()->name.substr(kPrefix.size()))) {
        image.SetSprite(*original);
    }
}

bool GreyMaterial::IsApplied(const engine::Image& image) {
    const engine::Sprite* sprite = image.sprite();
    return sprite && sprite->name.starts_with(kPrefix);
}

}  // namespace game
