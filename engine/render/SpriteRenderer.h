#pragma once
// Draws a sprite at its object's transform in the world pass, sorted by sorting layer and order.
// Size: the sprite's pixels / pixelsPerUnit, times the transform's scale; the sprite's pivot
// sits on the transform's position and the sprite turns with the transform. A negative scale
// mirrors like the flip flags do (around the pivot).
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Colorable.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {

class Camera;
class Renderer;

class SpriteRenderer : public Component, public Colorable {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string_view spriteName) { SetSprite(spriteName); }

    // By name through the sprite library (an unknown name gives its placeholder).
    void SetSprite(std::string_view name);
    void SetSprite(const Sprite& sprite);
    void ClearSprite();
    // Null when no sprite is set.
    const Sprite* sprite() const { return sprite_ ? &*sprite_ : nullptr; }

    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    void SetSortingLayer(std::string_view name);
    int sortingLayer() const { return sortingLayer_; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }

    Color GetColor() const override { return color; }
    void SetColor(const Color& c) override { color = c; }

    // Axis-aligned world rectangle covered (x, y is the bottom left); empty without a sprite.
    Rect WorldBounds() const;
    // Called by the render system for the world pass.
    void Draw(Renderer& renderer, const Camera& camera) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<Sprite> sprite_;
    int sortingLayer_ = 0;
    std::string sortingLayerName_ = "Default";
    int drawer_ = 0;
};

}  // namespace engine
