#pragma once
// The software rasteriser behind off-screen drawing. Images are premultiplied ARGB, one
// uint32_t a pixel (0xAARRGGBB), rows top to bottom. Everything blends "over" and respects a
// clip rectangle; scaling is done once into cached images by the caller (Resample), so the hot
// path is a 1:1 copy with packed integer blending.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine::raster {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> px;

    Image() = default;
    Image(int w, int h) : width(w), height(h), px(static_cast<size_t>(w) * static_cast<size_t>(h), 0u) {}
    uint32_t* Row(int y) { return px.data() + static_cast<size_t>(y) * static_cast<size_t>(width); }
    const uint32_t* Row(int y) const { return px.data() + static_cast<size_t>(y) * static_cast<size_t>(width); }
    size_t Bytes() const { return px.size() * 4; }
};

// Half-open pixel rectangle.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    Box Meet(const Box& o) const;
};

uint32_t Premultiply(Color32 straight);
uint32_t Premultiply(const Color& straight);
Color32 Unpremultiply(uint32_t premultiplied);
Image FromPixmap(const Pixmap& pixmap);
Pixmap ToPixmap(const Image& image);

void Clear(Image& dst, uint32_t color);
void Fill(Image& dst, const Box& clip, Box area, uint32_t color);
// Copies src's rectangle (sx, sy, w, h) to (dx, dy) at 1:1, blended, tinted by a premultiplied
// colour (0xFFFFFFFF leaves it alone), optionally mirrored within the rectangle.
void Blit(Image& dst, const Box& clip, const Image& src, int sx, int sy, int w, int h, int dx, int dy,
          uint32_t tint = 0xFFFFFFFFu, bool flipX = false, bool flipY = false);
// An image's rows as runs, found once for images drawn many times (the cached, sized sprites):
// a long stretch of one value is filled without reading the image, a clear one is skipped,
// an opaque stretch is copied without blending. Drawing with the runs gives the same pixels
// as Blit of the whole image.
struct Runs {
    enum Kind : uint8_t { Flat, Opaque, Mixed };
    struct Run {
        int32_t x0, x1;  // half-open, in the image's row
        uint32_t color;  // a flat run's value; where the others' pixels start in `pixels`
        Kind kind;
    };
    std::vector<uint32_t> rowStart;  // each row's first run, then one past the last run
    std::vector<Run> runs;           // clear stretches have none
    std::vector<uint32_t> pixels;    // the pixels of the runs that are not flat, one after another
    Box content;                     // the smallest box holding every pixel that is not clear
    // Each row's widest stretch of opaque pixels (half-open; empty when it has none): what is
    // drawn under it does not show.
    std::vector<std::pair<int32_t, int32_t>> widestOpaque;

    size_t Bytes() const {
        return (rowStart.size() + pixels.size()) * sizeof(uint32_t) + runs.size() * sizeof(Run) +
               widestOpaque.size() * sizeof(widestOpaque[0]);
    }
};
Runs FindRuns(const Image& image);
// Blit(dst, clip, src, 0, 0, src.width, src.height, dx, dy, tint, flipX, flipY) through the
// runs FindRuns(src) made.
void BlitRuns(Image& dst, const Box& clip, const Image& src, const Runs& runs, int dx, int dy,
              uint32_t tint = 0xFFFFFFFFu, bool flipX = false, bool flipY = false);
// An 8-bit coverage mask in a premultiplied colour.
void BlitMask(Image& dst, const Box& clip, const uint8_t* mask, int pitch, int w, int h, int dx, int dy,
              uint32_t color);
// The part (sx, sy, sw, sh) of src, in source pixels, resampled to w x h: area averaging where it
// shrinks, bilinear where it grows.
Image Resample(const Image& src, float sx, float sy, float sw, float sh, int w, int h);
// Draws src (its whole area) into the parallelogram `origin + u * ax + v * ay`, u and v in 0..1,
// with bilinear sampling.
// `content` (in src's pixels) may say where src is not clear, so the rest is not sampled.
void BlitTransformed(Image& dst, const Box& clip, const Image& src, Vec2 origin, Vec2 ax, Vec2 ay, uint32_t tint,
                     const Box* content = nullptr);

struct Vertex {
    float x, y;  // output pixels
    float u, v;  // 0..1 of the texture
    float r, g, b, a;  // premultiplied, 0..1
};
// Triangles, textured (bilinear) and coloured per vertex, or flat coloured when tex is null.
void Triangle(Image& dst, const Box& clip, const Image* tex, const Vertex& a, const Vertex& b, const Vertex& c);

}  // namespace engine::raster
