#pragma once
// Something a canvas draws: an image, a label. Its colour is the one game code sets and tweens;
// the tint is a second colour a widget's transition multiplies in (a pressed button darkens its
// image without touching the image's own colour). Canvas groups multiply the alpha of both.
#include "engine/core/Colorable.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiMath.h"

namespace engine {

class Canvas;
class RectTransform;
struct Sprite;

// What a graphic needs to draw itself: the map from its local space to the screen and the
// canvas-group alpha above it.
struct UiDrawContext {
    Renderer& renderer;
    Affine2 toScreenUp;  // local space to screen pixels, y up
    float screenHeight = 720.0f;
    float alpha = 1.0f;

    Vec2 ToScreen(Vec2 local) const {
        Vec2 p = toScreenUp.Apply(local);
        return {p.x, screenHeight - p.y};
    }
    // The screen box around a local rectangle.
    Rect ScreenBounds(const Rect& local) const {
        Rect b = BoundsOf(toScreenUp, local);
        return {b.x, screenHeight - b.YMax(), b.width, b.height};
    }
    // The uniform scale text is drawn at (fonts are not stretched unevenly).
    float TextScale() const { return std::sqrt(std::fabs(toScreenUp.Determinant())); }
    bool AxisAligned() const { return toScreenUp.IsAxisAligned(); }
    // A local rectangle as an unrotated screen box around its centre plus the rotation.
    void Place(const Rect& local, Rect& dest, SpriteDraw& options) const;
    void Fill(const Rect& local, const Color& color) const;
    void DrawSprite(const Sprite& sprite, const Rect& local, const Color& color,
                    SpriteDraw options = {}) const;
};

class Graphic : public Component, public Colorable {
public:
    Color GetColor() const override { return color_; }
    void SetColor(const Color& color) override { color_ = color; }
    const Color& color() const { return color_; }

    // Only raycast targets take pointer hits.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

    const Color& tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }

    RectTransform& rectTransform() const;
    Canvas* canvas() const;

    // The colour drawn: colour times tint, alpha also times the canvas groups above.
    Color DrawColor(float groupAlpha) const {
        Color c = color_ * tint_;
        c.a *= groupAlpha;
        return c;
    }

    // Canvas walk hooks.
    virtual void Draw(const UiDrawContext& ctx) = 0;
    // Whether a point in local space hits this graphic; the rectangle by default.
    virtual bool HitTest(Vec2 local) const;

    void Awake() override;

protected:
    Color color_ = Color::White();
    bool raycastTarget_ = true;

private:
    Color tint_ = Color::White();
    mutable RectTransform* rect_ = nullptr;  // lives on the same object
};

}  // namespace engine
