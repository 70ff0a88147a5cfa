#pragma once
// 2D affine maps for the UI: a local rectangle space (y up, origin at the pivot) to its
// parent, to the canvas and to the screen. Rotation and non-uniform scale compose; shear only
// appears when a rotated object sits under a non-uniformly scaled one, which the UI never does.
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct Affine2 {
    // x' = a*x + c*y + tx ; y' = b*x + d*y + ty
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // this after o: (this * o)(p) == this(o(p))
    Affine2 operator*(const Affine2& o) const {
        Affine2 r;
        r.a = a * o.a + c * o.b;
        r.b = b * o.a + d * o.b;
        r.c = a * o.c + c * o.d;
        r.d = b * o.c + d * o.d;
        r.tx = a * o.tx + c * o.ty + tx;
        r.ty = b * o.tx + d * o.ty + ty;
        return r;
    }

    float Determinant() const { return a * d - b * c; }

    // False (and identity) when the map is singular, e.g. a zero scale.
    bool Inverse(Affine2& out) const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) {
            out = {};
            return false;
        }
        float inv = 1.0f / det;
        out.a = d * inv;
        out.b = -b * inv;
        out.c = -c * inv;
        out.d = a * inv;
        out.tx = -(out.a * tx + out.c * ty);
        out.ty = -(out.b * tx + out.d * ty);
        return true;
    }

    float ScaleX() const { return std::sqrt(a * a + b * b); }
    float ScaleY() const { return std::sqrt(c * c + d * d); }
    // Degrees, counter-clockwise.
    float RotationDegrees() const { return std::atan2(b, a) * mathf::kRad2Deg; }
    bool IsAxisAligned() const {
        return std::fabs(b) < 1e-6f && std::fabs(c) < 1e-6f && a > 0.0f && d > 0.0f;
    }

    static Affine2 Translation(Vec2 t) {
        Affine2 m;
        m.tx = t.x;
        m.ty = t.y;
        return m;
    }
    static Affine2 Scaling(Vec2 s) {
        Affine2 m;
        m.a = s.x;
        m.d = s.y;
        return m;
    }
    // Translate * rotate * scale, the order a transform applies them.
    static Affine2 TRS(Vec2 t, float degrees, Vec2 s) {
        Affine2 m;
        if (degrees != 0.0f) {
            float r = degrees * mathf::kDeg2Rad;
            float cs = std::cos(r), sn = std::sin(r);
            m.a = cs * s.x;
            m.b = sn * s.x;
            m.c = -sn * s.y;
            m.d = cs * s.y;
        } else {
            m.a = s.x;
            m.d = s.y;
        }
        m.tx = t.x;
        m.ty = t.y;
        return m;
    }
};

// The axis-aligned box around a rectangle mapped by `m`.
inline Rect BoundsOf(const Affine2& m, const Rect& r) {
    Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.XMax(), r.y}), m.Apply({r.x, r.YMax()}),
                 m.Apply({r.XMax(), r.YMax()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

inline Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Inclusive of the far edges, so a point on a border still counts (a tap on the edge of a button).
inline bool ContainsInclusive(const Rect& r, Vec2 p) {
    return p.x >= r.x && p.x <= r.XMax() && p.y >= r.y && p.y <= r.YMax();
}

}  // namespace engine
