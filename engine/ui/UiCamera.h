#pragma once
// How world-space canvases reach the screen: the main camera's map from world units to screen
// pixels (y up). Orthographic, so the map is affine.
#include "engine/ui/UiMath.h"

namespace engine {

class UiCamera {
public:
    static Affine2 WorldToScreenUp();
};

}  // namespace engine
