#pragma once
// Tiny vector painter for sprites drawn from code. Shapes are signed distance functions in a
// unit box (0..1, origin top left, y down; negative inside), so edges come out anti-aliased at
// any pixel size and shapes combine by union, subtraction and offset.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine::art {

struct Shape {
    std::function<float(Vec2)> sdf;  // distance in unit-box units, negative inside
    Rect bounds{0, 0, 1, 1};         // the shape lies inside (a hint that saves work)
};

Shape Circle(Vec2 center, float radius);
// A box of half extents `half`, corners rounded by `radius`, turned by `degrees` about its centre.
Shape Box(Vec2 center, Vec2 half, float radius = 0.0f, float degrees = 0.0f);
Shape Capsule(Vec2 a, Vec2 b, float radius);
Shape Ring(Vec2 center, float radius, float thickness);
// Any simple polygon (even-odd filling), points in order.
Shape Polygon(std::vector<Vec2> points);
Shape RegularPolygon(Vec2 center, float radius, int sides, float degrees = 0.0f);
Shape Star(Vec2 center, float outer, float inner, int points, float degrees = 0.0f);
Shape Heart(Vec2 center, float size);
// Everything on the side of the line a->b that is to its right (y down: clockwise).
Shape HalfPlane(Vec2 a, Vec2 b);

Shape Union(std::vector<Shape> shapes);
Shape Subtract(Shape from, Shape cut);
Shape Intersect(Shape a, Shape b);
// Grows (positive) or shrinks (negative) a shape.
Shape Offset(Shape shape, float amount);
Shape Rotate(Shape shape, float degrees, Vec2 pivot = {0.5f, 0.5f});
Shape Transform(Shape shape, Vec2 translate, float scale, Vec2 pivot = {0.5f, 0.5f});

// Straight-alpha "over" blending of a colour with a coverage.
void BlendPixel(Pixmap& pixmap, int x, int y, const Color& color, float coverage);
// Fills a shape with a flat colour, or with colour from a function of the unit position.
void Fill(Pixmap& pixmap, const Shape& shape, const Color& color);
void Fill(Pixmap& pixmap, const Shape& shape, const std::function<Color(Vec2)>& paint);
// Removes the shape from what is there (alpha goes down by the coverage).
void Cut(Pixmap& pixmap, const Shape& shape);
// Draws `top` over `bottom` (same size) into `bottom`.
void Composite(Pixmap& bottom, const Pixmap& top);

// A picture made of layers: each layer fills or cuts. Painted with an optional dark outline
// around everything that is filled, and optionally as a white mask (shading kept as greys)
// that the game tints.
struct Layer {
    Shape shape;
    Color color;
    bool cut = false;
};
struct Picture {
    std::vector<Layer> layers;
    float outline = 0.035f;  // unit-box width of the dark edge; 0 for none
};
void Paint(Pixmap& pixmap, const Picture& picture, bool whiteMask = false);
// The same picture drawn into a square area of a bigger pixmap (for badges).
void PaintInto(Pixmap& pixmap, const Picture& picture, Rect area, bool whiteMask, const Color& maskColor);

}  // namespace engine::art
