#pragma once
// The root of a UI tree. A screen overlay canvas covers the screen and scales from its
// reference resolution (1280x720) to the screen it is shown on; a world-space canvas lives in
// the world (its Transform places it, canvas units times its scale are world units) and is
// drawn in the world pass through the main camera. Children draw in sibling order, later ones
// on top; canvases draw by sort order, higher on top, and overlays above the world.
//
// A canvas nested under another is part of it unless it overrides sorting, in which case it
// draws (and takes pointer hits) by its own sort order.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiMath.h"

namespace engine {

class Renderer;
class GameObject;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
public:
    // A new root canvas object.
    static Canvas* Create(std::string name, RenderMode mode = RenderMode::ScreenSpaceOverlay,
                          int sortingOrder = 0);

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // World-space canvases sort among sprites by sorting layer and order.
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool v) { overrideSorting_ = v; }

    // Screen overlay scaling: scale = width ratio and height ratio blended logarithmically by
    // `matchWidthOrHeight` (0 = follow width, 1 = follow height).
    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 r) { referenceResolution_ = r; }
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = mathf::Clamp01(m); }
    // The screen the overlay covers, in logical pixels; the renderer's 1280x720 unless set.
    Vec2 screenSize() const;
    void SetScreenSize(Vec2 size) { screenSize_ = size; }
    void ClearScreenSize() { screenSize_ = {}; }

    float scaleFactor() const;  // screen pixels per canvas unit (overlay)
    Vec2 size() const;          // the canvas rectangle in canvas units

    bool isRootCanvas() const;
    // Draws by its own sort order (a root canvas, or a nested one that overrides sorting).
    bool drawsOnItsOwn() const;
    // The top-most canvas of this tree.
    Canvas* rootCanvas() const;

    // Canvas space (root canvas units, origin bottom left, y up) to screen pixels with y up.
    Affine2 CanvasToScreenUp() const;
    // Height of the screen this canvas is drawn on (to turn y up into y down).
    float screenHeight() const;
    Vec2 ScreenUpToScreen(Vec2 p) const { return {p.x, screenHeight() - p.y}; }

    // Runs layout groups and size fitters of this canvas's tree.
    void UpdateLayout();
    // Draws this canvas now (the render system calls it each frame).
    void Draw(Renderer& renderer);
    // The top-most raycast target under a screen point on this canvas, or null.
    GameObject* Raycast(Vec2 screenPoint);
    // Every raycast target under the point, top-most first, appended to `hits`.
    void RaycastAll(Vec2 screenPoint, std::vector<GameObject*>& hits);

    // Brings the layout of every canvas up to date (after building a screen, before measuring).
    static void ForceUpdateCanvases();
    // Canvases that draw on their own, top-most first.
    static std::vector<Canvas*> CanvasesTopFirst();
    // The same into a list the caller keeps (the per-frame raycast reuses one).
    static void CanvasesTopFirst(std::vector<Canvas*>& out);

    uint64_t registration() const { return registration_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Register();
    void Unregister();

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    std::string sortingLayerName_ = "Default";
    bool overrideSorting_ = false;
    Vec2 referenceResolution_{1280.0f, 720.0f};
    float match_ = 0.5f;
    Vec2 screenSize_{};
    int drawerId_ = 0;
    int worldDrawerId_ = 0;
    uint64_t registration_ = 0;
};

}  // namespace engine
