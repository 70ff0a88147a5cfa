/*
 * Draws a sprite or flat colour into the rectangle, whole or partly filled. Draw is the entry: it
 * settles the colour, shrinks the rectangle through DrawnRect, then hands a partial fill to
 * DrawFilled or DrawRadial and draws everything else itself. Local space has y up while sprite
 * coordinates start at the top left, so both fill paths turn the vertical axis over.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetSprite(std::string_view name) {
    sprite_ = SpriteLibrary::Get(name);
}
void Image::SetSprite(const Sprite& sprite) {
    sprite_ = sprite;
}
void Image::ClearSprite() {
    sprite_.reset();
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    RectTransform& rt = rectTransform();
    // Bringing the anchors together first makes the size delta the whole size, not an addition to
    // a stretched span.
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta({static_cast<float>(sprite_->width()), static_cast<float>(sprite_->height())});
}

Rect Image::DrawnRect() const {
    Rect r = rectTransform().cachedRect();
    if (!preserveAspect_ || !sprite_ || sprite_->width() <= 0 || sprite_->height() <= 0 || r.width <= 0 ||
        r.height <= 0)
        return r;
    float aspect = static_cast<float>(sprite_->width()) / static_cast<float>(sprite_->height());
    float w = r.width, h = r.height;
    // The side with room to spare shrinks. A square sprite in a 200 by 100 rectangle has 2 > 1, so
    // the width becomes 100, and a pivot of 0.5 then moves it right by 50.
    if (w / h > aspect)
        w = h * aspect;
    else
        h = w / aspect;
    // Centred on the pivot's share of the spare room, as the rectangle would place it.
    Vec2 pivot = rectTransform().pivot();
    return {r.x + (r.width - w) * pivot.x, r.y + (r.height - h) * pivot.y, w, h};
}

void Image::Draw(const UiDrawContext& ctx) {
    Color c = DrawColor(ctx.alpha);
    if (c.a <= 0.0f) return;
    Rect r = DrawnRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    // A filled image at amount 1 skips this branch and draws like a simple one, nine-slicing
    // included.
    if (type_ == Type::Filled && fillAmount_ < 1.0f) {
        if (fillAmount_ <= 0.0f) return;
        if (fillMethod_ == FillMethod::Radial360)
            DrawRadial(ctx, r, c);
        else
            DrawFilled(ctx, r, c);
        return;
    }
    if (!sprite_) {
        ctx.Fill(r, c);
        return;
    }
    SpriteDraw o;
    o.nineSlice = sprite_->HasBorder();
    ctx.DrawSprite(*sprite_, r, c, o);
}

void Image::DrawFilled(const UiDrawContext& ctx, const Rect& r, const Color& c) const {
    float a = fillAmount_;
    Rect part = r;
    Rect uv{0, 0, 1, 1};  // from the sprite's top left
    if (fillMethod_ == FillMethod::Horizontal) {
        part.width = r.width * a;
        uv.width = a;
        if (fillOrigin_ == kOriginRight) {
            part.x = r.XMax() - part.width;
            uv.x = 1.0f - a;
        }
    } else {
        // With a quarter filled from the bottom, the part is the lowest quarter of the rectangle
        // and uv.y is 0.75, so the sprite is cropped and not squashed.
        part.height = r.height * a;
        uv.height = a;
        if (fillOrigin_ == kOriginTop)
            part.y = r.YMax() - part.height;
        else
            uv.y = 1.0f - a;  // the bottom of the sprite is the end of its rows
    }
    const Sprite& sprite = sprite_ ? *sprite_ : SpriteLibrary::White();
    // The clip is a screen box, which matches the part only without rotation; a rotated bordered
    // bar takes the cropped path below, without nine-slicing.
    if (sprite_ && sprite_->HasBorder() && ctx.AxisAligned()) {
        // A bordered bar keeps its rounded ends: draw it whole, clipped to the filled part.
        ctx.renderer.PushClip(ctx.ScreenBounds(part));
        SpriteDraw o;
        o.nineSlice = true;
        ctx.DrawSprite(sprite, r, c, o);
        ctx.renderer.PopClip();
        return;
    }
    SpriteDraw o;
    o.uv = uv;
    ctx.DrawSprite(sprite, part, c, o);
}

void Image::DrawRadial(const UiDrawContext& ctx, const Rect& r, const Color& c) const {
    const float startDeg[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    // Angles run counterclockwise from the right, so clockwise fills get a negative sweep. An
    // origin outside 0 to 3 uses the nearest valid one.
    float start = startDeg[std::clamp(fillOrigin_, 0, 3)] * mathf::kDeg2Rad;
    float sweep = fillAmount_ * 2.0f * mathf::kPi * (fillClockwise_ ? -1.0f : 1.0f);
    Vec2 centre = r.Center();
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // Finds where a ray from the centre leaves the rectangle: the nearer of the side and top or
    // bottom crossings. An axis the ray hardly moves along is skipped to avoid dividing by almost
    // zero.
    auto boundary = [&](float angle) {
        float cs = std::cos(angle), sn = std::sin(angle);
        float t = 1e30f;
        if (std::fabs(cs) > 1e-6f) t = std::min(t, hw / std::fabs(cs));
        if (std::fabs(sn) > 1e-6f) t = std::min(t, hh / std::fabs(sn));
        return Vec2{centre.x + cs * t, centre.y + sn * t};
    };
    // The fan's outer points: the start, every rectangle corner inside the sweep, the end.
    std::vector<float> angles{start};
    float corner[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
    std::vector<float> inside;
    for (float cAngle : corner) {
        float rel = cAngle - start;
        // Measures each corner along the sweep's direction, wrapped to one turn. For a square
        // filled clockwise from the bottom by 0.25, the bottom left corner lies at 45 degrees of a
        // 90 degree sweep and is kept, giving two triangles.
        if (sweep < 0) rel = -rel;
        while (rel < 0) rel += 2.0f * mathf::kPi;
        while (rel >= 2.0f * mathf::kPi) rel -= 2.0f * mathf::kPi;
        // The strict tests leave out a corner that coincides with the start or end, which are
        // added anyway.
        if (rel > 0 && rel < std::fabs(sweep)) inside.push_back(rel);
    }
    // The fan joins neighbouring points, so corners must follow the sweep's order or triangles
    // would overlap.
    std::sort(inside.begin(), inside.end());
    for (float rel : inside) angles.push_back(start + (sweep < 0 ? -rel : rel));
    angles.push_back(start + sweep);

    const Sprite* sprite = sprite_ ? &*sprite_ : nullptr;
    auto vertex = [&](Vec2 local) {
        Vertex v;
        v.position = ctx.ToScreen(local);
        v.color = c;
        v.uv = {(local.x - r.x) / r.width, 1.0f - (local.y - r.y) / r.height};
        return v;
    };
    std::vector<Vertex> vertices{vertex(centre)};
    for (float angle : angles) vertices.push_back(vertex(boundary(angle)));
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    ctx.renderer.DrawGeometry(sprite, vertices, indices);
}

}  // namespace engine
