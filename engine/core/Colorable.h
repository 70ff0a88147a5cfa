#pragma once
// Anything with a tint colour: sprites, images, labels; canvas groups answer alpha only.
// Tweens fade and colour whatever implements it.
#include "engine/core/Math.h"

namespace engine {

class Colorable {
public:
    virtual ~Colorable() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(const Color& color) = 0;
    // Alpha alone; by default through the colour.
    virtual float GetAlpha() const { return GetColor().a; }
    virtual void SetAlpha(float alpha) { SetColor(GetColor().WithAlpha(alpha)); }
};

}  // namespace engine
