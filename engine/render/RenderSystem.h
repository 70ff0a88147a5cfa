#pragma once
// Draws a frame: the world (sprites, particles, world-space canvases) through the main camera,
// sorted by sorting layer and order, then screen overlays (canvases) by their sort order.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Renderer;

struct SortKey {
    int layer = 0;  // sorting layer index
    int order = 0;  // order inside the layer
    bool operator<(const SortKey& o) const { return layer != o.layer ? layer < o.layer : order < o.order; }
};

class SortingLayers {
public:
    static void Define(const std::string& name, int index);
    static int IndexOf(std::string_view name);  // "Default" is 0; an unknown name logs and answers 0
};

class RenderSystem {
public:
    enum class Pass { World, Overlay };
    using Drawer = std::function<void(Renderer&)>;

    // A drawer is asked each frame for its key (it may change) and then to draw, in key order.
    static int AddDrawer(Pass pass, std::function<SortKey()> key, Drawer draw);
    static void RemoveDrawer(int id);

    // Hooks the frame loop's render phase (once).
    static void Install();
    // BeginFrame with the main camera's background (black without a camera), the world pass
    // when there is a main camera, the overlay pass, EndFrame.
    static void RenderFrame();
    // Whether the frame loop's render phase draws (on by default). A headless run that shows
    // nothing turns it off; RenderFrame called directly still draws.
    static void SetDrawEachFrame(bool draw);
    static size_t DrawerCount();
};

}  // namespace engine
