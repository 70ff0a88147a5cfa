#pragma once
// Clipping: everything below the object is cut to its rectangle (the box around it on screen
// when rotated), and pointer hits outside it do not reach the children.
// `RectMask2D` clips only; `Mask` also decides whether its own graphic shows.
#include "engine/core/Component.h"

namespace engine {

class RectMask2D : public Component {
public:
    void Awake() override;
};

class Mask : public Component {
public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }
    void Awake() override;

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
