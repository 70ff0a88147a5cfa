/*
 * Turns a graphic's local rectangle into renderer calls and gives graphics their shared link to
 * the canvas tree. Fill and DrawSprite drop invisible colours, then map the rectangle to screen
 * pixels, going through Place when it may be rotated.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UiDrawContext::Place(const Rect& local, Rect& dest, SpriteDraw& options) const {
    Vec2 centre = ToScreen(local.Center());
    float w = local.width * toScreenUp.ScaleX();
    float h = local.height * toScreenUp.ScaleY();
    dest = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    options.pivot = {0.5f, 0.5f};
    options.rotation = toScreenUp.RotationDegrees();
    // A mirrored map has a negative determinant, which scale and rotation alone cannot carry, so
    // it becomes a toggle of the caller's own flip.
    if (toScreenUp.Determinant() < 0.0f) options.flipY = !options.flipY;
}

void UiDrawContext::Fill(const Rect& local, const Color& color) const {
    if (color.a <= 0.0f) return;
    if (AxisAligned()) {
        renderer.FillRect(ScreenBounds(local), color);
        return;
    }
    Rect dest;
    SpriteDraw options;
    Place(local, dest, options);
    renderer.DrawSprite(SpriteLibrary::White(), dest, color, options);
}

void UiDrawContext::DrawSprite(const Sprite& sprite, const Rect& local, const Color& color,
                               SpriteDraw options) const {
    if (color.a <= 0.0f) return;
    Rect dest;
    Place(local, dest, options);
    renderer.DrawSprite(sprite, dest, color, options);
}

RectTransform& Graphic::rectTransform() const {
    // Looked up once and cached; Awake calls this early, but a call before Awake works too.
    if (!rect_) rect_ = &RectTransform::Require(gameObject());
    return *rect_;
}

Canvas* Graphic::canvas() const {
    return rectTransform().canvas();
}

bool Graphic::HitTest(Vec2 local) const {
    return ContainsInclusive(rectTransform().rect(), local);
}

void Graphic::Awake() {
    rectTransform();
}

}  // namespace engine
