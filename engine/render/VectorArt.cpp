/*
 * Rasterises shapes given as distance functions in a unit box. The builders return a lambda with a
 * bounding rectangle, and the combinators wrap the lambdas of their inputs. Filling and cutting
 * run through ForPixels, which maps pixel centres to unit coordinates, and Coverage turns the
 * distance found there into an opacity. PaintInto draws a picture's layers on two scratch pixmaps,
 * outline and body, and composites them in that order. Distances must stay in unit-box units and
 * bounds must enclose the shape, because pixels well outside the bounds are not visited.
 */
#include "engine/render/VectorArt.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::art {
namespace {

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Counter-clockwise as seen on screen, in y-down coordinates.
Vec2 Turn(Vec2 v, float degrees) {
    float r = degrees * mathf::kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    // With y down the sine terms have the opposite signs to the textbook rotation: (1, 0) turned
    // by 90 degrees becomes (0, -1), which is up on screen.
    return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

Rect BoundsOf(const std::vector<Vec2>& points) {
    if (points.empty()) return {};
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (Vec2 p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Grow(Rect r, float amount) { return {r.x - amount, r.y - amount, r.width + 2 * amount, r.height + 2 * amount}; }

Rect Join(Rect a, Rect b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.XMax(), b.XMax()), y1 = std::max(a.YMax(), b.YMax());
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Meet(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    // Rectangles that do not overlap give a size of zero, not a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float PolygonDistance(const std::vector<Vec2>& v, Vec2 p) {
    const size_t n = v.size();
    // Fewer than two points enclose nothing, and the huge distance makes the coverage zero.
    if (n < 2) return std::numeric_limits<float>::max();
    // Distances stay squared through the loop, so one square root at the end is enough.
    float d = Dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        Vec2 e = v[j] - v[i];
        Vec2 w = p - v[i];
        float ee = Dot(e, e);
        // Clamping picks the nearest point on the edge itself and not on its endless line. Two
        // equal neighbouring points make an edge of no length, which falls back to its end point
        // instead of dividing by zero.
        float t = ee > 0 ? std::clamp(Dot(w, e) / ee, 0.0f, 1.0f) : 0.0f;
        Vec2 b = w - e * t;
        d = std::min(d, Dot(b, b));
        // The sign flips for each edge that a horizontal ray from p crosses, so an odd number of
        // crossings ends negative, which is inside. Using >= at one end and < at the other counts
        // a corner shared by two edges once.
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

// Runs `visit(x, y, unitPoint, pixelsPerUnit)` over the pixels of `area` that the bounds touch.
template <class Visit>
void ForPixels(Pixmap& pm, Rect bounds, Rect area, float margin, Visit visit) {
    if (area.width <= 0 || area.height <= 0) return;
    // One scale, taken from the width, serves both axes, so the soft edge is one pixel wide on a
    // square area.
    const float ppu = area.width;
    // Two spare pixels on each side leave room for the soft edge, which reaches half a pixel
    // beyond the shape.
    Rect b = Grow(bounds, margin + 2.0f / ppu);
    // The range is clipped to the pixmap here, which lets CutArea index the pixels without a check
    // of its own.
    int x0 = std::max(0, static_cast<int>(std::floor(area.x + b.x * area.width)));
    int y0 = std::max(0, static_cast<int>(std::floor(area.y + b.y * area.height)));
    int x1 = std::min(pm.width, static_cast<int>(std::ceil(area.x + b.XMax() * area.width)));
    int y1 = std::min(pm.height, static_cast<int>(std::ceil(area.y + b.YMax() * area.height)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Sampling happens at the pixel's centre: in an area 100 pixels wide, the first column
            // is at 0.005.
            Vec2 u{(x + 0.5f - area.x) / area.width, (y + 0.5f - area.y) / area.height};
            visit(x, y, u, ppu);
        }
    }
}

float Coverage(float distance, float pixelsPerUnit) { return std::clamp(0.5f - distance * pixelsPerUnit, 0.0f, 1.0f); }

void FillArea(Pixmap& pm, const Shape& shape, const std::function<Color(Vec2)>* paint, const Color& flat, Rect area) {
    ForPixels(pm, shape.bounds, area, 0.0f, [&](int x, int y, Vec2 u, float ppu) {
        float c = Coverage(shape.sdf(u), ppu);
        if (c <= 0.0f) return;
        BlendPixel(pm, x, y, paint ? (*paint)(u) : flat, c);
    });
}

void CutArea(Pixmap& pm, const Shape& shape, Rect area) {
    ForPixels(pm, shape.bounds, area, 0.0f, [&](int x, int y, Vec2 u, float ppu) {
        float c = Coverage(shape.sdf(u), ppu);
        if (c <= 0.0f) return;
        size_t i = (static_cast<size_t>(y) * static_cast<size_t>(pm.width) + static_cast<size_t>(x)) * 4 + 3;
        // Only alpha is lowered and the colour bytes stay: alpha 200 cut with coverage 0.25
        // becomes 150.
        pm.rgba[i] = static_cast<uint8_t>(std::lround(pm.rgba[i] * (1.0f - c)));
    });
}

Rect FullArea(const Pixmap& pm) { return {0, 0, static_cast<float>(pm.width), static_cast<float>(pm.height)}; }

float Luma(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

constexpr Color kOutline{0.07f, 0.06f, 0.10f, 0.85f};
constexpr Color kMaskOutline{0.08f, 0.08f, 0.08f, 0.85f};  // a mask stays grey so a tint colours all of it

}  // namespace

Shape Circle(Vec2 c, float r) {
    return {[=](Vec2 p) { return (p - c).Length() - r; }, {c.x - r, c.y - r, 2 * r, 2 * r}};
}

Shape Box(Vec2 c, Vec2 half, float radius, float degrees) {
    // A radius above the shorter half extent would leave no straight core for the rounding to
    // surround.
    radius = std::min({radius, half.x, half.y});
    Shape s{[=](Vec2 p) {
                // Turning the point backwards has the same effect as turning the box forwards.
                Vec2 d = Turn(p - c, -degrees);
                // The absolute values fold the four quadrants into one, where the point is
                // measured from the centre of the corner's arc. The outside term handles points
                // beyond that core, the min term those within it.
                float qx = std::fabs(d.x) - half.x + radius, qy = std::fabs(d.y) - half.y + radius;
                float outside = Vec2(std::max(qx, 0.0f), std::max(qy, 0.0f)).Length();
                return outside + std::min(std::max(qx, qy), 0.0f) - radius;
            },
            {c.x - half.x, c.y - half.y, 2 * half.x, 2 * half.y}};
    if (degrees != 0.0f) {
        // A turned box can reach half its diagonal in any direction: half extents 0.3 and 0.4 need
        // 0.5.
        float r = Vec2(half.x, half.y).Length();
        s.bounds = {c.x - r, c.y - r, 2 * r, 2 * r};
    }
    return s;
}

Shape Capsule(Vec2 a, Vec2 b, float r) {
    Vec2 ab = b - a;
    float len2 = Dot(ab, ab);
    Rect bounds = Grow(BoundsOf({a, b}), r);
    return {[=](Vec2 p) {
                // When both ends coincide the capsule becomes a circle around a.
                float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
                return (p - (a + ab * t)).Length() - r;
            },
            bounds};
}

Shape Ring(Vec2 c, float radius, float thickness) {
    float h = thickness * 0.5f;
    float o = radius + h;
    return {[=](Vec2 p) { return std::fabs((p - c).Length() - radius) - h; }, {c.x - o, c.y - o, 2 * o, 2 * o}};
}

Shape Polygon(std::vector<Vec2> points) {
    // The bounds must be taken before the points are moved into the lambda.
    Rect bounds = BoundsOf(points);
    return {[pts = std::move(points)](Vec2 p) { return PolygonDistance(pts, p); }, bounds};
}

Shape RegularPolygon(Vec2 c, float radius, int sides, float degrees) {
    std::vector<Vec2> pts;
    for (int i = 0; i < sides; ++i) {
        // The extra 90 degrees put the first corner at the top, and the sine is subtracted below
        // because y points down.
        float a = (degrees + 90.0f + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * mathf::kDeg2Rad;
        pts.push_back({c.x + radius * std::cos(a), c.y - radius * std::sin(a)});
    }
    return Polygon(std::move(pts));
}

Shape Star(Vec2 c, float outer, float inner, int points, float degrees) {
    std::vector<Vec2> pts;
    // Even corners lie on the outer radius and odd ones on the inner, so a star of 5 points has 10
    // corners, 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        float r = (i % 2 == 0) ? outer : inner;
        float a = (degrees + 90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * mathf::kDeg2Rad;
        pts.push_back({c.x + r * std::cos(a), c.y - r * std::sin(a)});
    }
    return Polygon(std::move(pts));
}

Shape Heart(Vec2 c, float size) {
    // The classic parametric heart, 16 sin^3 t by 13 cos t - 5 cos 2t - 2 cos 3t - cos 4t.
    std::vector<Vec2> pts;
    constexpr int kSteps = 64;
    for (int i = 0; i < kSteps; ++i) {
        float t = 2.0f * mathf::kPi * static_cast<float>(i) / kSteps;
        float x = 16.0f * std::pow(std::sin(t), 3.0f);
        float y = 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
        // The curve runs from y = -17 to about 12, so adding 2.5 centres it. Its x spans 32, which
        // makes the heart 32/34 of size wide.
        pts.push_back({c.x + x / 34.0f * size, c.y - (y + 2.5f) / 34.0f * size});
    }
    return Polygon(std::move(pts));
}

Shape HalfPlane(Vec2 a, Vec2 b) {
    Vec2 d = b - a;
    float len = d.Length();
    // With a direction of length 1 the cross product is the true distance: for a line from (0, 0)
    // to (1, 0), the point (0.5, 0.2) below it gives -0.2.
    if (len > 0) d = d / len;
    // The plane has no end, so its bounds simply cover the unit box with one unit to spare on each
    // side.
    return {[=](Vec2 p) { return -Cross(d, p - a); }, {-1, -1, 3, 3}};
}

Shape Union(std::vector<Shape> list) {
    // Starting from the first shape matters: joining with an empty rectangle would stretch the
    // bounds to the origin.
    Rect bounds = list.empty() ? Rect{} : list.front().bounds;
    for (auto& s : list) bounds = Join(bounds, s.bounds);
    return {[list](Vec2 p) {
                float d = std::numeric_limits<float>::max();
                for (auto& s : list) d = std::min(d, s.sdf(p));
                return d;
            },
            bounds};
}

Shape Subtract(Shape from, Shape cut) {
    // Cutting can only remove, so the bounds of the first shape still enclose the result.
    Rect bounds = from.bounds;
    return {[a = std::move(from.sdf), b = std::move(cut.sdf)](Vec2 p) { return std::max(a(p), -b(p)); }, bounds};
}

Shape Intersect(Shape a, Shape b) {
    Rect bounds = Meet(a.bounds, b.bounds);
    return {[x = std::move(a.sdf), y = std::move(b.sdf)](Vec2 p) { return std::max(x(p), y(p)); }, bounds};
}

Shape Offset(Shape shape, float amount) {
    // Shrinking keeps the old bounds, which are then merely loose; growing has to widen them or
    // the new rim would be clipped.
    Rect bounds = Grow(shape.bounds, std::max(0.0f, amount));
    return {[f = std::move(shape.sdf), amount](Vec2 p) { return f(p) - amount; }, bounds};
}

Shape Rotate(Shape shape, float degrees, Vec2 pivot) {
    Rect b = shape.bounds;
    std::vector<Vec2> corners;
    for (Vec2 p : {Vec2{b.x, b.y}, Vec2{b.XMax(), b.y}, Vec2{b.x, b.YMax()}, Vec2{b.XMax(), b.YMax()}})
        corners.push_back(pivot + Turn(p - pivot, degrees));
    // The query point is turned back into the original shape's frame, while the bounds' corners
    // were turned forwards. Their enclosing rectangle may be larger than the shape.
    return {[f = std::move(shape.sdf), degrees, pivot](Vec2 p) { return f(pivot + Turn(p - pivot, -degrees)); },
            BoundsOf(corners)};
}

Shape Transform(Shape shape, Vec2 translate, float scale, Vec2 pivot) {
    Rect b = shape.bounds;
    Vec2 lo = (Vec2{b.x, b.y} - pivot) * scale + pivot + translate;
    Rect bounds{lo.x, lo.y, b.width * scale, b.height * scale};
    return {[f = std::move(shape.sdf), translate, scale, pivot](Vec2 p) {
                // The point is mapped back, and the distance is then scaled up again: at scale 2 a
                // distance of 0.1 becomes 0.2. Without that the edge would no longer be one pixel
                // soft. The scale must be positive, as it divides here and sizes the bounds.
                return f((p - translate - pivot) / scale + pivot) * scale;
            },
            bounds};
}

void BlendPixel(Pixmap& pm, int x, int y, const Color& color, float coverage) {
    if (x < 0 || y < 0 || x >= pm.width || y >= pm.height) return;
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(pm.width) + static_cast<size_t>(x)) * 4;
    float sa = std::clamp(color.a * coverage, 0.0f, 1.0f);
    // Leaving here also keeps oa above zero for the division below.
    if (sa <= 0.0f) return;
    float da = pm.rgba[i + 3] / 255.0f;
    float oa = sa + da * (1.0f - sa);
    const float src[3] = {color.r, color.g, color.b};
    for (int k = 0; k < 3; ++k) {
        float d = pm.rgba[i + static_cast<size_t>(k)] / 255.0f;
        // Colours are weighted by their alpha and divided by the total, as they are stored
        // unmultiplied. Half opaque over half opaque gives oa = 0.75, made of 0.5 from the source
        // and 0.25 from below.
        float v = (src[k] * sa + d * da * (1.0f - sa)) / oa;
        pm.rgba[i + static_cast<size_t>(k)] = Color32::ChannelFromFloat(v);
    }
    pm.rgba[i + 3] = Color32::ChannelFromFloat(oa);
}

void Fill(Pixmap& pm, const Shape& shape, const Color& color) { FillArea(pm, shape, nullptr, color, FullArea(pm)); }

void Fill(Pixmap& pm, const Shape& shape, const std::function<Color(Vec2)>& paint) {
    FillArea(pm, shape, &paint, {}, FullArea(pm));
}

void Cut(Pixmap& pm, const Shape& shape) { CutArea(pm, shape, FullArea(pm)); }

void Composite(Pixmap& bottom, const Pixmap& top) {
    if (bottom.width != top.width || bottom.height != top.height) return;
    for (int y = 0; y < top.height; ++y) {
        for (int x = 0; x < top.width; ++x) {
            Color32 c = top.At(x, y);
            if (c.a == 0) continue;
            // The alpha goes in as coverage with an opaque colour. Passing it in both places would
            // multiply it by itself, turning one half into a quarter.
            BlendPixel(bottom, x, y, Color32{c.r, c.g, c.b, 255}.ToColor(), c.a / 255.0f);
        }
    }
}

void PaintInto(Pixmap& pm, const Picture& picture, Rect area, bool whiteMask, const Color& maskColor) {
    // The scratch pixmaps confine the cuts to this picture, so what pm already holds is not
    // erased. Layers apply in order, and a cut affects only those before it.
    Pixmap edge(pm.width, pm.height);
    Pixmap body(pm.width, pm.height);
    for (const Layer& layer : picture.layers) {
        if (layer.cut) {
            CutArea(body, layer.shape, area);
            // The hole in the edge is smaller by the outline width, so a dark rim stays inside it:
            // a circle of radius 0.2 with outline 0.035 clears only 0.165.
            if (picture.outline > 0) CutArea(edge, Offset(layer.shape, -picture.outline), area);
            continue;
        }
        Color c = layer.color;
        if (whiteMask) {
            // Brightness is squeezed into 0.55 to 1, so black parts still take the tint and white
            // ones take it in full.
            float g = 0.55f + 0.45f * Luma(c);
            c = Color{maskColor.r * g, maskColor.g * g, maskColor.b * g, c.a * maskColor.a};
        }
        FillArea(body, layer.shape, nullptr, c, area);
        if (picture.outline > 0) FillArea(edge, Offset(layer.shape, picture.outline), nullptr, whiteMask ? kMaskOutline : kOutline, area);
    }
    // The edge is a grown copy of the filled shapes, so it must lie under the body for only its
    // rim to show.
    if (picture.outline > 0) Composite(pm, edge);
    Composite(pm, body);
}

void Paint(Pixmap& pm, const Picture& picture, bool whiteMask) {
    PaintInto(pm, picture, FullArea(pm), whiteMask, Color::White());
}

}  // namespace engine::art
