#pragma once
// A coloured component for tween tests, standing in for sprites and labels.
#include "engine/core/Colorable.h"
#include "engine/core/Component.h"

namespace tweentest {

class Tint : public engine::Component, public engine::Colorable {
public:
    engine::Color color = engine::Color::White();
    engine::Color GetColor() const override { return color; }
    void SetColor(const engine::Color& c) override { color = c; }
};

}  // namespace tweentest
