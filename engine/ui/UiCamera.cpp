#include "engine/ui/UiCamera.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

Affine2 UiCamera::WorldToScreenUp() {
    Affine2 m;
    const float h = Renderer::kLogicalHeight;
    Camera* camera = Camera::main();
    if (!camera) {
        // No camera: 100 pixels per world unit, the world origin at the centre of the screen.
        m.a = m.d = 100.0f;
        m.tx = Renderer::kLogicalWidth * 0.5f;
        m.ty = h * 0.5f;
        return m;
    }
    // The camera answers y down; three points give the (unrotated) map with y up.
    Vec2 o = camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    Vec2 x = camera->WorldToScreenPoint({1.0f, 0.0f, 0.0f});
    Vec2 y = camera->WorldToScreenPoint({0.0f, 1.0f, 0.0f});
    m.a = x.x - o.x;
    m.b = -(x.y - o.y);
    m.c = y.x - o.x;
    m.d = -(y.y - o.y);
    m.tx = o.x;
    m.ty = h - o.y;
    return m;
}

}  // namespace engine
