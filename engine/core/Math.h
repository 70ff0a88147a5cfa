/*
 * Plain value types with no shared state, cheap to copy and mostly usable at compile time, plus
 * free functions for float arithmetic. Equality on the types is exact, channel by channel;
 * tolerance exists only in mathf::Approximately. Interpolation differs by place: the Lerp of
 * vectors and colours follows t beyond 0 and 1, while mathf::Lerp clamps it. Conversions to whole
 * numbers each have their own rounding rule, so they are not interchangeable for negative values
 * or halves.
 */
#pragma once
// Small value types shared by the whole engine: vectors, colours, rectangles and float helpers.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison: results of different calculations may differ in the last bit, and a NaN
    // component makes a vector unequal even to itself.
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    static constexpr Vec2 Zero() { return {0, 0}; }
    static constexpr Vec2 One() { return {1, 1}; }
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // t is not clamped: from 0 to 10 with t = 1.5 gives 15.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Lets a Vec2 be passed wherever a Vec3 is expected, with z = 0; XY() goes back and drops z.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit like the engine it mirrors

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;

    constexpr Vec2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
};

struct Color32;

// A colour with float channels from 0 to 1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // A default colour is fully transparent, equal to Clear() and not to Black(), whereas the
    // constructor taking three channels makes an opaque one.
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Tints channel by channel, alpha included: two colours of alpha 0.5 multiply to alpha 0.25.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    // Not pure (1, 1, 0): as bytes this is 255, 235, 4.
    static constexpr Color Yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

// A colour with byte channels. Converting to float and back rounds, so a byte survives the trip.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color32&) const = default;

    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    static uint8_t ChannelFromFloat(float v) {
        // Clamping comes first because a value outside 0 to 255 would wrap in the byte: 1.2 would
        // become 306 and end as 50.
        float clamped = std::clamp(v, 0.0f, 1.0f);
        // Rounds to the nearest byte, halves upward: 0.5 gives 127.5 and so 128. Truncating could
        // lose one step when a byte divided by 255 comes back slightly below its whole number.
        return static_cast<uint8_t>(std::lround(clamped * 255.0f));
    }
    static Color32 FromColor(const Color& c) {
        return {ChannelFromFloat(c.r), ChannelFromFloat(c.g), ChannelFromFloat(c.b), ChannelFromFloat(c.a)};
    }
};

struct Rect {
    float x = 0.0f;  // left
    float y = 0.0f;  // bottom in world space, top in screen space: the user decides
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vec2 Size() const { return {width, height}; }
    // The left and y edges belong to the rectangle, the far ones do not, so a point on the border
    // of two adjoining rectangles is in just one of them. A zero or negative size contains
    // nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool Overlaps(const Rect& o) const {
        // Strict comparisons: rectangles that merely touch, such as x from 0 to 10 and x from 10
        // to 20, do not overlap.
        return o.XMax() > x && o.x < XMax() && o.YMax() > y && o.y < YMax();
    }
};

namespace mathf {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline float MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target exactly prevents overshoot: from 0 to 10 in steps of 3 the values are
    // 3, 6, 9, 10. A negative maxDelta moves away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude, about 0.001 near 1000. The tiny second
    // term keeps it above zero, so that 0 equals 0 under the strict comparison. Against zero it is
    // very tight: 0 and 0.00001 are not approximately equal.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.17549435e-38f * 8.0f);
}

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Written out rather than left to the floating-point environment: a library that changes the
// rounding mode must not change game results. The sign of a zero result is kept, as rounding does.
template <class T>
T RoundHalfEvenExplicit(T v) {
    // Infinity minus its own floor would be NaN, so non-finite values leave here unchanged.
    if (!std::isfinite(v)) return v;
    const T below = std::floor(v);
    const T fraction = v - below;  // exact: v and its floor are this close
    T rounded = below;
    // Above half goes up; exactly half goes up only from an odd floor. 2.5 has floor 2 and stays
    // at 2, 3.5 has floor 3 and becomes 4, and -2.5 has floor -3, whose remainder is -1, and
    // becomes -2.
    if (fraction > T(0.5) || (fraction == T(0.5) && std::fmod(below, T(2)) != T(0))) rounded = below + T(1);
    // -0.4 has floor -1 and fraction 0.6, so the sum is +0; copysign turns it into -0.
    return rounded == T(0) ? std::copysign(T(0), v) : rounded;
}
inline double RoundHalfEven(double v) { return RoundHalfEvenExplicit(v); }
inline float RoundHalfEven(float v) { return RoundHalfEvenExplicit(v); }
// The rounded value must fit in an int, as converting NaN or an out-of-range float is undefined.
// The same holds for the conversions below.
inline int RoundToInt(float v) { return static_cast<int>(RoundHalfEven(v)); }
inline int RoundToInt(double v) { return static_cast<int>(RoundHalfEven(v)); }
// Truncation toward zero, as an integer cast does.
inline int TruncToInt(float v) { return static_cast<int>(v); }
inline int TruncToInt(double v) { return static_cast<int>(v); }
// Goes toward minus infinity: -1.5 gives -2 here, but -1 from TruncToInt and CeilToInt.
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

}  // namespace mathf
}  // namespace engine
