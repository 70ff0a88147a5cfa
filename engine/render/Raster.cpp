/*
 * Draws into premultiplied ARGB images on the CPU. The drawing calls cut their target box against
 * the clip and the image, then work row by row, either through the shared row loops (CopyRow,
 * TintRow, FillRow) or pixel by pixel through Sample, Tint and Over. FindRuns prepares an image
 * once so that BlitRuns can skip, fill or copy whole stretches of it later. The packed blending
 * relies on one invariant throughout: no colour channel exceeds its pixel's alpha, which is what
 * lets channels be added without a clamp.
 */
#include "engine/render/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
// Without SSE2 the four-pixel loops drop out and the scalar loops behind them, otherwise there for
// the last few pixels, handle whole rows with the same results.
#define ASHROAD_RASTER_SSE2 1
#endif

namespace engine::raster {
namespace {

// x / 255, rounded, for x up to 255 * 255 (two channels at once in the packed forms below).
inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Every channel of a premultiplied pixel times f / 255.
inline uint32_t Scale(uint32_t p, uint32_t f) {
    uint32_t rb = (p & 0x00FF00FFu) * f + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((p >> 8) & 0x00FF00FFu) * f + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// Premultiplied "over": s + d * (1 - alpha of s).
inline uint32_t Over(uint32_t d, uint32_t s) {
    uint32_t a = s >> 24;
    if (a == 255) return s;
    if (a == 0 && s == 0) return d;
    return s + Scale(d, 255 - a);
}

// Channel by channel product of two premultiplied pixels.
inline uint32_t Multiply(uint32_t p, uint32_t t) {
    uint32_t a = Div255((p >> 24) * (t >> 24));
    uint32_t r = Div255(((p >> 16) & 255) * ((t >> 16) & 255));
    uint32_t g = Div255(((p >> 8) & 255) * ((t >> 8) & 255));
    uint32_t b = Div255((p & 255) * (t & 255));
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// A tint that only fades (all four channels equal) scales in one packed step.
inline uint32_t Tint(uint32_t p, uint32_t t) {
    if (t == 0xFFFFFFFFu) return p;
    uint32_t a = t >> 24;
    if (t == ((a << 24) | (a << 16) | (a << 8) | a)) return Scale(p, a);
    return Multiply(p, t);
}

// The weights add up to 256, so a lane holds at most 255 * 256 = 65280 and stays within its 16
// bits. At f = 0 the result is exactly p, at 256 exactly q. Fractions are cut off, which keeps
// colour at or below alpha.
inline uint32_t Lerp(uint32_t p, uint32_t q, uint32_t f) {  // f in 0..256
    uint32_t g = 256 - f;
    uint32_t rb = (((p & 0x00FF00FFu) * g + (q & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    uint32_t ag = (((p >> 8) & 0x00FF00FFu) * g + ((q >> 8) & 0x00FF00FFu) * f) & 0xFF00FF00u;
    return rb | ag;
}

// Bilinear sample at (x, y) in pixel coordinates (pixel centres at .5), edges clamped.
inline uint32_t Sample(const Image& src, float x, float y) {
    x -= 0.5f;
    y -= 0.5f;
    float fx = std::floor(x), fy = std::floor(y);
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    uint32_t tx = static_cast<uint32_t>((x - fx) * 256.0f), ty = static_cast<uint32_t>((y - fy) * 256.0f);
    int xa = std::clamp(x0, 0, src.width - 1), xb = std::clamp(x0 + 1, 0, src.width - 1);
    int ya = std::clamp(y0, 0, src.height - 1), yb = std::clamp(y0 + 1, 0, src.height - 1);
    const uint32_t* ra = src.Row(ya);
    const uint32_t* rb = src.Row(yb);
    return Lerp(Lerp(ra[xa], ra[xb], tx), Lerp(rb[xa], rb[xb], tx), ty);
}

// Takes channels that are already premultiplied, alpha first. Each is rounded by itself, so colour
// is capped at the rounded alpha to keep the invariant that Over depends on.
inline uint32_t Pack(float a, float r, float g, float b) {
    auto c = [](float v) { return static_cast<uint32_t>(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f)); };
    uint32_t A = c(a);
    return (A << 24) | (std::min(c(r), A) << 16) | (std::min(c(g), A) << 8) | std::min(c(b), A);
}

#ifdef ASHROAD_RASTER_SSE2
// Four pixels at a time in 16-bit lanes: the same arithmetic as Scale and Over above.
inline __m128i Div255x8(__m128i t) {
    t = _mm_add_epi16(t, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
// For two pixels widened to 16 bits a channel, copies lane 3 of each, its alpha, over all four of
// its lanes.
inline __m128i AlphaLanes(__m128i p16) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p16, 0xFF), 0xFF); }
// Has no shortcuts for opaque or clear pixels and needs none for correctness: alpha 255 multiplies
// d by 0 and leaves s, and a zero s multiplies d by 255 / 255 and leaves d. The byte-wise add
// relies on premultiplied input just as Over does.
inline __m128i Over4(__m128i d, __m128i s) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
    __m128i dlo = _mm_unpacklo_epi8(d, zero), dhi = _mm_unpackhi_epi8(d, zero);
    dlo = Div255x8(_mm_mullo_epi16(dlo, _mm_sub_epi16(full, AlphaLanes(slo))));
    dhi = Div255x8(_mm_mullo_epi16(dhi, _mm_sub_epi16(full, AlphaLanes(shi))));
    return _mm_add_epi8(_mm_packus_epi16(dlo, dhi), s);
}
inline bool AllOpaque(__m128i s) {
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), _mm_set1_epi32(255))) == 0xFFFF;
}
// Tests the whole pixel rather than its alpha, since a zero value is what leaves the destination
// unchanged.
inline bool AllClear(__m128i s) { return _mm_movemask_epi8(_mm_cmpeq_epi32(s, _mm_setzero_si128())) == 0xFFFF; }
#endif

struct Tap {
    int index;
    float weight;
};

// For each output pixel along one axis, the source pixels and their weights: pixel i's taps
// are taps[first[i]] up to taps[first[i + 1]].
struct Taps {
    std::vector<Tap> taps;
    std::vector<size_t> first;
    const Tap* begin(int i) const { return taps.data() + first[static_cast<size_t>(i)]; }
    const Tap* end(int i) const { return taps.data() + first[static_cast<size_t>(i) + 1]; }
};

// Builds the weights for one axis, which Resample uses once for columns and once for rows. The
// weights of an output pixel add up to 1, apart from float rounding, so a flat area keeps its
// value. Indices are source positions, not offsets from start.
Taps TapsFor(float start, float length, int outCount) {
    Taps out;
    out.first.assign(static_cast<size_t>(std::max(0, outCount)) + 1, 0);
    if (outCount <= 0 || length <= 0) return out;
    // Taps are held to the pixels the region touches, so filtering does not pull in what lies
    // beside it in the same image. Start 2.5 and length 2 give 2 to 4.
    const int lo = static_cast<int>(std::floor(start));
    const int hi = std::max(lo, static_cast<int>(std::ceil(start + length)) - 1);
    const float scale = length / static_cast<float>(outCount);
    out.taps.reserve(static_cast<size_t>(outCount) * (scale > 1.0f ? static_cast<size_t>(scale) + 2 : 2));
    for (int i = 0; i < outCount; ++i) {
        out.first[static_cast<size_t>(i)] = out.taps.size();
        // Shrinking: each source pixel counts by how much of it the output pixel covers. Length 5
        // into 2 outputs has a scale of 2.5, so output 0 takes pixels 0, 1 and 2 with weights 0.4,
        // 0.4 and 0.2.
        if (scale > 1.0f) {
            float a = start + static_cast<float>(i) * scale, b = a + scale;
            for (int s = static_cast<int>(std::floor(a)); static_cast<float>(s) < b; ++s) {
                float w = std::min(b, static_cast<float>(s + 1)) - std::max(a, static_cast<float>(s));
                if (w > 0) out.taps.push_back({std::clamp(s, lo, hi), w / scale});
            }
        } else {
            // Same size or growing: a blend of the two nearest pixel centres. Length 2 into 4
            // outputs puts output 1 at 0.25, so pixel 0 gets 0.75 and pixel 1 gets 0.25. Output 0
            // falls at -0.25, and the clamp sends both of its taps to pixel 0.
            float centre = start + (static_cast<float>(i) + 0.5f) * scale - 0.5f;
            float f = std::floor(centre);
            float w = centre - f;
            int s = static_cast<int>(f);
            out.taps.push_back({std::clamp(s, lo, hi), 1.0f - w});
            if (w > 0) out.taps.push_back({std::clamp(s + 1, lo, hi), w});
        }
    }
    // The closing entry lets end(i) read first[i + 1] for the last output pixel too.
    out.first[static_cast<size_t>(outCount)] = out.taps.size();
    return out;
}

// ---- rows: the inner loops every copy and fill shares ----

// n pixels of sp over d, untinted: the hot path of sprite copies.
inline void CopyRow(uint32_t* d, const uint32_t* sp, int n) {
    int x = 0;
#ifdef ASHROAD_RASTER_SSE2
    for (; x + 4 <= n; x += 4) {
        __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sp + x));
        if (AllClear(sv)) continue;
        auto* dp = reinterpret_cast<__m128i*>(d + x);
        if (AllOpaque(sv)) _mm_storeu_si128(dp, sv);
        else _mm_storeu_si128(dp, Over4(_mm_loadu_si128(dp), sv));
    }
#endif
    for (; x < n; ++x) {
        uint32_t p = sp[x];
        uint32_t a = p >> 24;
        if (a == 255) d[x] = p;
        else if (p) d[x] = p + Scale(d[x], 255 - a);
    }
}

// n pixels over d, tinted, taking the source `step` pixels apart (-1 walks it mirrored).
inline void TintRow(uint32_t* d, const uint32_t* s, ptrdiff_t step, int n, uint32_t tint) {
    for (int x = 0; x < n; ++x, s += step) {
        uint32_t p = *s;
        if (p) d[x] = Over(d[x], Tint(p, tint));
    }
}

// One value over n pixels of d.
inline void FillRow(uint32_t* d, int n, uint32_t color) {
    if (color == 0 || n <= 0) return;
    if ((color >> 24) == 255) {
        std::fill(d, d + n, color);
        return;
    }
    const uint32_t keep = 255 - (color >> 24);
    int x = 0;
#ifdef ASHROAD_RASTER_SSE2
    const __m128i s = _mm_set1_epi32(static_cast<int>(color));
    for (; x + 4 <= n; x += 4) {
        auto* dp = reinterpret_cast<__m128i*>(d + x);
        _mm_storeu_si128(dp, Over4(_mm_loadu_si128(dp), s));
    }
#endif
    for (; x < n; ++x) d[x] = color + Scale(d[x], keep);
}

}  // namespace

// Boxes that do not overlap give x1 below x0 or y1 below y0, which Empty reports, so callers test
// that before they loop.
Box Box::Meet(const Box& o) const { return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)}; }

// {255, 128, 0, 128} becomes 0x80804000: red 255 * 128 / 255 = 128, green 128 * 128 / 255 = 64.
uint32_t Premultiply(Color32 c) {
    uint32_t a = c.a;
    return (a << 24) | (Div255(c.r * a) << 16) | (Div255(c.g * a) << 8) | Div255(c.b * a);
}

// Colour is clamped before the multiplication, so a channel above 1 cannot end up brighter than
// the alpha allows.
uint32_t Premultiply(const Color& c) {
    float a = std::clamp(c.a, 0.0f, 1.0f);
    return Pack(a, std::clamp(c.r, 0.0f, 1.0f) * a, std::clamp(c.g, 0.0f, 1.0f) * a, std::clamp(c.b, 0.0f, 1.0f) * a);
}

// Adding a / 2 rounds the division to nearest: channel 64 at alpha 128 is (16320 + 64) / 128 =
// 128. The cap at 255 catches pixels whose colour exceeds their alpha. Low alphas lose detail; at
// alpha 1 a channel can come back only as 0 or 255.
Color32 Unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 0) return {0, 0, 0, 0};
    auto un = [a](uint32_t c) { return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
    return {un((p >> 16) & 255), un((p >> 8) & 255), un(p & 255), static_cast<uint8_t>(a)};
}

Image FromPixmap(const Pixmap& pm) {
    Image img(pm.width, pm.height);
    const uint8_t* s = pm.rgba.data();
    // The loop is bounded by the image, so the pixmap must hold four bytes for each of its pixels.
    for (size_t i = 0; i < img.px.size(); ++i, s += 4) img.px[i] = Premultiply(Color32{s[0], s[1], s[2], s[3]});
    return img;
}

Pixmap ToPixmap(const Image& img) {
    Pixmap pm(img.width, img.height);
    uint8_t* d = pm.rgba.data();
    for (uint32_t p : img.px) {
        if ((p >> 24) == 255) {  // most of a frame: nothing to divide
            d[0] = static_cast<uint8_t>(p >> 16);
            d[1] = static_cast<uint8_t>(p >> 8);
            d[2] = static_cast<uint8_t>(p);
            d[3] = 255;
            d += 4;
            continue;
        }
        Color32 c = Unpremultiply(p);
        d[0] = c.r;
        d[1] = c.g;
        d[2] = c.b;
        d[3] = c.a;
        d += 4;
    }
    return pm;
}

// Replaces pixels instead of blending and takes no clip, so a clear colour really empties the
// image, where Fill would leave it unchanged.
void Clear(Image& dst, uint32_t color) { std::fill(dst.px.begin(), dst.px.end(), color); }

void Fill(Image& dst, const Box& clip, Box area, uint32_t color) {
    Box b = area.Meet(clip).Meet({0, 0, dst.width, dst.height});
    if (b.Empty() || (color >> 24) == 0) return;
    for (int y = b.y0; y < b.y1; ++y) FillRow(dst.Row(y) + b.x0, b.x1 - b.x0, color);
}

// Clipping moves the left edge from dx to b.x0, and the source start moves along by the same
// amount. Rows outside src are skipped, but columns are not checked: sx to sx + w must lie within
// src.
void Blit(Image& dst, const Box& clip, const Image& src, int sx, int sy, int w, int h, int dx, int dy, uint32_t tint,
          bool flipX, bool flipY) {
    Box b = Box{dx, dy, dx + w, dy + h}.Meet(clip).Meet({0, 0, dst.width, dst.height});
    if (b.Empty() || tint == 0) return;
    for (int y = b.y0; y < b.y1; ++y) {
        int ry = y - dy;
        int srcY = sy + (flipY ? h - 1 - ry : ry);
        if (srcY < 0 || srcY >= src.height) continue;
        const uint32_t* s = src.Row(srcY);
        uint32_t* d = dst.Row(y) + b.x0;
        // Mirrored, the first pixel drawn comes from the far end: with w = 10 and 3 columns
        // clipped off the left, the walk starts at sx + 6 and goes down.
        if (flipX) TintRow(d, s + sx + (w - 1 - (b.x0 - dx)), -1, b.x1 - b.x0, tint);
        else if (tint != 0xFFFFFFFFu) TintRow(d, s + sx + (b.x0 - dx), 1, b.x1 - b.x0, tint);
        else CopyRow(d, s + sx + (b.x0 - dx), b.x1 - b.x0);
    }
}

// Walks each row in stretches of equal value. One of eight or more closes the pending mixed run
// and becomes a flat run, or nothing if it is clear; shorter ones gather in the mixed run. In a
// row of 3 clear, 2 varied, 10 blue and 5 varied pixels, the runs are 3 to 5, 5 to 15 and 15 to
// 20.
Runs FindRuns(const Image& image) {
    // Shorter stretches of one value stay inside a mixed run: a run costs more than a few pixels.
    constexpr int kMinFlat = 8;
    Runs out;
    out.rowStart.reserve(static_cast<size_t>(image.height) + 1);
    out.widestOpaque.reserve(static_cast<size_t>(image.height));
    // Starts inside out so that the first row with runs sets all four sides through min and max.
    // If no row has any, it stays empty and becomes a plain Box at the end.
    Box content{image.width, image.height, 0, 0};
    for (int y = 0; y < image.height; ++y) {
        out.rowStart.push_back(static_cast<uint32_t>(out.runs.size()));
        const uint32_t* row = image.Row(y);
        int mixedFrom = -1;
        auto closeMixed = [&](int end) {
            if (mixedFrom < 0) return;
            int from = mixedFrom;
            // Reset before the trimming, since a stretch of nothing but clear pixels returns early
            // and must not stay pending.
            mixedFrom = -1;
            while (from < end && row[from] == 0) ++from;
            while (end > from && row[end - 1] == 0) --end;
            if (from >= end) return;
            bool opaque = true;
            // Decided after the trimming, so clear pixels at the ends do not cost a run its plain
            // copy.
            for (int x = from; x < end && opaque; ++x) opaque = (row[x] >> 24) == 255;
            out.runs.push_back({from, end, static_cast<uint32_t>(out.pixels.size()), opaque ? Runs::Opaque : Runs::Mixed});
            out.pixels.insert(out.pixels.end(), row + from, row + end);
        };
        for (int x = 0; x < image.width;) {
            int end = x + 1;
            while (end < image.width && row[end] == row[x]) ++end;
            if (end - x >= kMinFlat) {
                closeMixed(x);
                if (row[x] != 0) out.runs.push_back({x, end, row[x], Runs::Flat});
            } else if (mixedFrom < 0) {
                mixedFrom = x;
            }
            x = end;
        }
        closeMixed(image.width);
        const uint32_t first = out.rowStart.back(), last = static_cast<uint32_t>(out.runs.size());
        // Joins opaque runs that touch, such as a flat one followed by a copied one. Opaque pixels
        // inside a mixed run are not counted, so the result may be narrower than the real stretch
        // but does not include a pixel that lets the background through. Of equally wide stretches
        // the leftmost stays.
        std::pair<int32_t, int32_t> widest{0, 0}, stretch{0, 0};
        for (uint32_t i = first; i < last; ++i) {
            const Runs::Run& r = out.runs[i];
            if (r.kind == Runs::Mixed || (r.kind == Runs::Flat && (r.color >> 24) != 255)) continue;
            if (r.x0 == stretch.second) stretch.second = r.x1;
            else stretch = {r.x0, r.x1};
            if (stretch.second - stretch.first > widest.second - widest.first) widest = stretch;
        }
        out.widestOpaque.push_back(widest);
        if (first == last) continue;
        content.x0 = std::min(content.x0, out.runs[first].x0);
        content.x1 = std::max(content.x1, out.runs[last - 1].x1);
        content.y0 = std::min(content.y0, y);
        content.y1 = y + 1;
    }
    // One entry past the last row, so that a row's runs end where the next row's begin; BlitRuns
    // also checks the count against the image height.
    out.rowStart.push_back(static_cast<uint32_t>(out.runs.size()));
    out.content = content.Empty() ? Box{} : content;
    return out;
}

void BlitRuns(Image& dst, const Box& clip, const Image& src, const Runs& runs, int dx, int dy, uint32_t tint,
              bool flipX, bool flipY) {
    const int w = src.width, h = src.height;
    Box b = Box{dx, dy, dx + w, dy + h}.Meet(clip).Meet({0, 0, dst.width, dst.height});
    // Runs whose row count does not fit src draw nothing, because the row lookup below would
    // otherwise read past rowStart.
    if (b.Empty() || tint == 0 || runs.rowStart.size() != static_cast<size_t>(h) + 1) return;
    for (int y = b.y0; y < b.y1; ++y) {
        const int srcY = flipY ? h - 1 - (y - dy) : y - dy;
        uint32_t* d = dst.Row(y);
        for (uint32_t i = runs.rowStart[static_cast<size_t>(srcY)]; i < runs.rowStart[static_cast<size_t>(srcY) + 1]; ++i) {
            const Runs::Run& r = runs.runs[i];
            // Mirrored, source column c lands on dx + w - 1 - c.
            const int x0 = std::max(b.x0, flipX ? dx + w - r.x1 : dx + r.x0);
            // With w = 10, source columns 2 to 5 land mirrored on dx + 5 to dx + 8: the run's end
            // gives the left edge and its start the right one.
            const int x1 = std::min(b.x1, flipX ? dx + w - r.x0 : dx + r.x1);
            if (x0 >= x1) continue;
            if (r.kind == Runs::Flat) {
                // The tint is applied once for the whole run. A flat run that the tint leaves
                // opaque still gets the plain fill.
                FillRow(d + x0, x1 - x0, Tint(r.color, tint));
                continue;
            }
            // The run's pixels stand in for the image's row from column r.x0 on.
            const uint32_t* s = runs.pixels.data() + r.color - r.x0;
            if (flipX) TintRow(d + x0, s + (dx + w - 1 - x0), -1, x1 - x0, tint);
            else if (tint != 0xFFFFFFFFu) TintRow(d + x0, s + (x0 - dx), 1, x1 - x0, tint);
            else if (r.kind == Runs::Opaque) std::copy(s + (x0 - dx), s + (x1 - dx), d + x0);
            else CopyRow(d + x0, s + (x0 - dx), x1 - x0);
        }
    }
}

// pitch is the distance in bytes between mask rows and may be larger than w. The mask pointer
// stands for the pixel at (dx, dy), so clipping on the left or top moves into the mask.
void BlitMask(Image& dst, const Box& clip, const uint8_t* mask, int pitch, int w, int h, int dx, int dy, uint32_t color) {
    Box b = Box{dx, dy, dx + w, dy + h}.Meet(clip).Meet({0, 0, dst.width, dst.height});
    if (b.Empty() || color == 0) return;
#ifdef ASHROAD_RASTER_SSE2
    const __m128i zero = _mm_setzero_si128();
    // The colour twice over, widened to 16 bits a channel, ready to multiply two pixels at a time.
    const __m128i color16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), zero);
#endif
    for (int y = b.y0; y < b.y1; ++y) {
        const uint8_t* m = mask + static_cast<ptrdiff_t>(y - dy) * pitch + (b.x0 - dx);
        uint32_t* d = dst.Row(y);
        int x = b.x0;
#ifdef ASHROAD_RASTER_SSE2
        for (; x + 4 <= b.x1; x += 4, m += 4) {
            uint32_t four;
            std::memcpy(&four, m, 4);
            if (four == 0) continue;
            // Coverage of each pixel in all four of its lanes, then colour times coverage.
            __m128i m16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
            // Doubling the lanes twice turns coverages m0 m1 m2 m3 into four lanes of m0 and four
            // of m1 in mlo, and the same for m2 and m3 in mhi.
            m16 = _mm_unpacklo_epi16(m16, m16);
            __m128i mlo = _mm_unpacklo_epi32(m16, m16), mhi = _mm_unpackhi_epi32(m16, m16);
            __m128i slo = Div255x8(_mm_mullo_epi16(color16, mlo)), shi = Div255x8(_mm_mullo_epi16(color16, mhi));
            auto* dp = reinterpret_cast<__m128i*>(d + x);
            _mm_storeu_si128(dp, Over4(_mm_loadu_si128(dp), _mm_packus_epi16(slo, shi)));
        }
#endif
        for (; x < b.x1; ++x, ++m) {
            uint32_t c = *m;
            if (c == 0) continue;
            d[x] = Over(d[x], c == 255 ? color : Scale(color, c));
        }
    }
}

// Filters across into floats, then down, so the cost per output pixel is the sum of the two tap
// counts rather than their product. Values are rounded only once, in Pack. Averaging premultiplied
// pixels keeps clear ones from tinting the edges of a shape.
Image Resample(const Image& src, float sx, float sy, float sw, float sh, int w, int h) {
    Image out(std::max(0, w), std::max(0, h));
    if (w <= 0 || h <= 0 || src.width == 0 || src.height == 0) return out;
    const Taps xs = TapsFor(sx, sw, w);
    const Taps ys = TapsFor(sy, sh, h);
    // Rows of the source that matter, filtered across first.
    int rowLo = src.height, rowHi = -1;
    for (const Tap& tap : ys.taps) {
        rowLo = std::min(rowLo, tap.index);
        rowHi = std::max(rowHi, tap.index);
    }
    rowLo = std::clamp(rowLo, 0, src.height - 1);
    rowHi = std::clamp(rowHi, 0, src.height - 1);
    const int rows = rowHi - rowLo + 1;
    // Four floats per output column for each needed source row, in the order alpha, red, green,
    // blue that Pack expects, still on the 0 to 255 scale.
    std::vector<float> across(static_cast<size_t>(rows) * static_cast<size_t>(w) * 4, 0.0f);
    for (int r = 0; r < rows; ++r) {
        const uint32_t* s = src.Row(rowLo + r);
        float* o = &across[static_cast<size_t>(r) * static_cast<size_t>(w) * 4];
        for (int x = 0; x < w; ++x, o += 4) {
            for (const Tap* t = xs.begin(x); t != xs.end(x); ++t) {
                uint32_t p = s[std::clamp(t->index, 0, src.width - 1)];
                o[0] += static_cast<float>(p >> 24) * t->weight;
                o[1] += static_cast<float>((p >> 16) & 255) * t->weight;
                o[2] += static_cast<float>((p >> 8) & 255) * t->weight;
                o[3] += static_cast<float>(p & 255) * t->weight;
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        uint32_t* d = out.Row(y);
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Tap* t = ys.begin(y); t != ys.end(y); ++t) {
                const float* o = &across[(static_cast<size_t>(t->index - rowLo) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
                for (int k = 0; k < 4; ++k) acc[k] += o[k] * t->weight;
            }
            d[x] = Pack(acc[0] / 255.0f, acc[1] / 255.0f, acc[2] / 255.0f, acc[3] / 255.0f);
        }
    }
    return out;
}

// Goes over the target pixels and maps each centre back to u and v by inverting the matrix of ax
// and ay. A negative det, as from a mirrored shape, works as well, because the divisions carry its
// sign; one near zero means the shape has collapsed to a line and is dropped.
void BlitTransformed(Image& dst, const Box& clip, const Image& src, Vec2 o, Vec2 ax, Vec2 ay, uint32_t tint,
                     const Box* content) {
    float det = ax.x * ay.y - ax.y * ay.x;
    if (std::fabs(det) < 1e-6f || src.width == 0 || src.height == 0 || tint == 0) return;
    Vec2 corners[4] = {o, o + ax, o + ay, o + ax + ay};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (Vec2 c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    Box b = Box{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)), static_cast<int>(std::ceil(maxX)),
                static_cast<int>(std::ceil(maxY))}
                .Meet(clip)
                .Meet({0, 0, dst.width, dst.height});
    if (b.Empty()) return;
    // u and v change by fixed steps along a row.
    const float dux = ay.y / det, dvx = -ax.y / det;
    const float W = static_cast<float>(src.width), H = static_cast<float>(src.height);
    // A sample can only be non-clear within half a pixel of the content; a pixel more of margin
    // keeps rounding out of it.
    float u0 = 0.0f, u1 = 1.0f, v0 = 0.0f, v1 = 1.0f;
    if (content) {
        if (content->Empty()) return;
        // Content starting at column 10 of 100 gives u0 = 0.085. The limits stay within 0 and 1,
        // so they replace the test against the shape's own edges too.
        u0 = std::max(0.0f, (static_cast<float>(content->x0) - 1.5f) / W);
        u1 = std::min(1.0f, (static_cast<float>(content->x1) + 1.5f) / W);
        v0 = std::max(0.0f, (static_cast<float>(content->y0) - 1.5f) / H);
        v1 = std::min(1.0f, (static_cast<float>(content->y1) + 1.5f) / H);
    }
    for (int y = b.y0; y < b.y1; ++y) {
        float py = static_cast<float>(y) + 0.5f - o.y;
        float px = static_cast<float>(b.x0) + 0.5f - o.x;
        // Computed afresh for each row, so rounding from the repeated additions does not build up
        // down the image.
        float u = (px * ay.y - py * ay.x) / det;
        float v = (ax.x * py - ax.y * px) / det;
        uint32_t* d = dst.Row(y);
        for (int x = b.x0; x < b.x1; ++x, u += dux, v += dvx) {
            if (u < u0 || v < v0 || u >= u1 || v >= v1) continue;
            uint32_t p = Sample(src, u * W, v * H);
            if (p) d[x] = Over(d[x], Tint(p, tint));
        }
    }
}

// Tests each pixel centre in the bounding box against three edge functions, whose values also
// serve as the weights for blending the vertices. Either winding is accepted. Texture coordinates
// outside 0 to 1 repeat the border pixel, as Sample clamps.
void Triangle(Image& dst, const Box& clip, const Image* tex, const Vertex& A, const Vertex& Bv, const Vertex& Cv) {
    const Vertex* a = &A;
    const Vertex* b = &Bv;
    const Vertex* c = &Cv;
    float area = (b->x - a->x) * (c->y - a->y) - (b->y - a->y) * (c->x - a->x);
    if (std::fabs(area) < 1e-8f) return;
    // Swapping two corners makes the signed area positive, so inside means positive for all three
    // edges. The vertices themselves are swapped, and their colours and coordinates go along.
    if (area < 0) {
        std::swap(b, c);
        area = -area;
    }
    Box box = Box{static_cast<int>(std::floor(std::min({a->x, b->x, c->x}))),
                  static_cast<int>(std::floor(std::min({a->y, b->y, c->y}))),
                  static_cast<int>(std::ceil(std::max({a->x, b->x, c->x}))),
                  static_cast<int>(std::ceil(std::max({a->y, b->y, c->y})))}
                  .Meet(clip)
                  .Meet({0, 0, dst.width, dst.height});
    if (box.Empty()) return;
    // Edge functions, positive inside. A pixel centre exactly on an edge belongs to the
    // triangle only for top and left edges, so two triangles sharing an edge never both draw it.
    struct Edge {
        float dx, dy, ox, oy;
        bool topLeft;
        float At(float x, float y) const { return dx * (y - oy) - dy * (x - ox); }
    };
    auto edge = [](const Vertex* p, const Vertex* q) {
        float dx = q->x - p->x, dy = q->y - p->y;
        // With y pointing down and the area positive, a top edge runs rightwards and a left edge
        // runs upwards.
        return Edge{dx, dy, p->x, p->y, (dy == 0.0f && dx > 0.0f) || dy < 0.0f};
    };
    const Edge eBC = edge(b, c), eCA = edge(c, a), eAB = edge(a, b);
    const float inv = 1.0f / area;
    const float W = tex ? static_cast<float>(tex->width) : 0.0f, H = tex ? static_cast<float>(tex->height) : 0.0f;
    for (int y = box.y0; y < box.y1; ++y) {
        float py = static_cast<float>(y) + 0.5f;
        uint32_t* d = dst.Row(y);
        for (int x = box.x0; x < box.x1; ++x) {
            float px = static_cast<float>(x) + 0.5f;
            float wa = eBC.At(px, py), wb = eCA.At(px, py), wc = eAB.At(px, py);
            if (wa < 0 || wb < 0 || wc < 0) continue;
            if ((wa == 0 && !eBC.topLeft) || (wb == 0 && !eCA.topLeft) || (wc == 0 && !eAB.topLeft)) continue;
            // Each value is twice the area of the part opposite its corner, and together they make
            // up area, so the weights sum to 1. For (0, 0), (4, 0), (0, 4) the centre (0.5, 0.5)
            // gives 12, 2 and 2 of 16, or 0.75, 0.125 and 0.125.
            wa *= inv;
            wb *= inv;
            wc *= inv;
            float r = a->r * wa + b->r * wb + c->r * wc;
            float g = a->g * wa + b->g * wb + c->g * wc;
            float bl = a->b * wa + b->b * wb + c->b * wc;
            float al = a->a * wa + b->a * wb + c->a * wc;
            uint32_t color = Pack(al, r, g, bl);
            uint32_t p = color;
            if (tex) {
                float u = a->u * wa + b->u * wb + c->u * wc;
                float v = a->v * wa + b->v * wb + c->v * wc;
                p = Multiply(Sample(*tex, u * W, v * H), color);
            }
            if (p) d[x] = Over(d[x], p);
        }
    }
}

}  // namespace engine::raster
