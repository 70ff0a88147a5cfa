/*
 * Turns the component's sprite, colour, flip flags and transform into a DrawSprite call for the
 * world pass. Enabling registers a pair of callbacks with the render system, one giving the sort
 * key and one drawing through the main camera, and disabling removes them by the stored handle.
 * WorldBounds and Draw work out size and mirroring in the same way, one in world units and one in
 * screen pixels, so a change to either calculation belongs in both.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

void SpriteRenderer::SetSprite(std::string_view name) { sprite_ = SpriteLibrary::Get(name); }
void SpriteRenderer::SetSprite(const Sprite& sprite) { sprite_ = sprite; }
void SpriteRenderer::ClearSprite() { sprite_.reset(); }

void SpriteRenderer::SetSortingLayer(std::string_view name) {
    sortingLayerName_ = std::string(name);
    // The index is resolved once here, so the sort key needs no lookup by name.
    sortingLayer_ = SortingLayers::IndexOf(name);
}

Rect SpriteRenderer::WorldBounds() const {
    if (!sprite_) return {};
    const Transform& t = transform();
    Vec3 scale = t.lossyScale();
    Vec2 size = sprite_->WorldSize();
    float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
    // A flip flag and a negative scale cancel out: flipX with scale.x = -2 is not mirrored, but
    // still twice as wide.
    bool fx = flipX != (scale.x < 0), fy = flipY != (scale.y < 0);
    // Mirroring moves the pivot to the other side, 0.25 becoming 0.75, so the image turns over
    // around the transform's position.
    float px = fx ? 1.0f - sprite_->pivot.x : sprite_->pivot.x;
    float py = fy ? 1.0f - sprite_->pivot.y : sprite_->pivot.y;
    Vec3 p = t.position();
    // Corners around the pivot, turned with the transform.
    float r = t.rotation() * mathf::kDeg2Rad, c = std::cos(r), s = std::sin(r);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 corner : {Vec2{-px * w, -py * h}, Vec2{(1 - px) * w, -py * h}, Vec2{-px * w, (1 - py) * h},
                        Vec2{(1 - px) * w, (1 - py) * h}}) {
        float x = p.x + corner.x * c - corner.y * s, y = p.y + corner.x * s + corner.y * c;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera) const {
    if (!sprite_ || color.a <= 0.0f) return;
    const Transform& t = transform();
    Vec3 scale = t.lossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    float ppu = camera.PixelsPerUnit();
    Vec2 size = sprite_->WorldSize();
    float w = size.x * std::fabs(scale.x) * ppu, h = size.y * std::fabs(scale.y) * ppu;
    Vec2 at = camera.WorldToScreenPoint(t.position());
    // Skip what is wholly off the screen, whatever the turn.
    float reach = std::sqrt(w * w + h * h);
    // The reach is the full diagonal, 50 for a 30 by 40 sprite, and no corner is farther than that
    // from a pivot inside the sprite.
    if (at.x + reach < 0 || at.y + reach < 0 || at.x - reach > Renderer::kLogicalWidth ||
        at.y - reach > Renderer::kLogicalHeight)
        return;
    SpriteDraw o;
    o.flipX = flipX != (scale.x < 0);
    o.flipY = flipY != (scale.y < 0);
    // The sprite's pivot counts from the bottom left; the screen's from the top left.
    o.pivot = {o.flipX ? 1.0f - sprite_->pivot.x : sprite_->pivot.x, o.flipY ? sprite_->pivot.y : 1.0f - sprite_->pivot.y};
    o.rotation = t.rotation();
    renderer.DrawSprite(*sprite_, {at.x - o.pivot.x * w, at.y - o.pivot.y * h, w, h}, color, o);
}

void SpriteRenderer::OnEnable() {
    // Both callbacks capture this, so the drawer must be gone before the component is. Layer and
    // order are read when the key is asked for, so changing them needs no new registration.
    drawer_ = RenderSystem::AddDrawer(
        RenderSystem::Pass::World, [this] { return SortKey{sortingLayer_, sortingOrder}; },
        [this](Renderer& r) {
            if (Camera* cam = Camera::main()) Draw(r, *cam);
        });
}

void SpriteRenderer::OnDisable() {
    RenderSystem::RemoveDrawer(drawer_);
    drawer_ = 0;
}

}  // namespace engine
