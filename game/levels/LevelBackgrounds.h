#pragma once
// The backgrounds of the fight road, one template per world area ("Background_Forest" ...), drawn
// from code: a sky, far and near scenery and the ground, each a strip of tiles that scrolls with
// its own share of the camera's movement so the far layers move slowly behind the road.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/levels/Background.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class LevelBackground : public engine::Component {
public:
    struct Layer {
        std::string sprite;
        // 1 moves with the camera (the sky), 0 stays on the road (the ground).
        float parallax = 0.0f;
        float width = 0.0f;
        // The world height of the layer's bottom edge, wherever the background object stands.
        float bottom = 0.0f;
        std::vector<engine::Ref<engine::SpriteRenderer>> tiles;
    };

    // The tiles of each layer follow the main camera so they always cover the view.
    void LateUpdate() override;
    // Places the tiles for a camera centred at x (also done each frame).
    void Follow(float cameraX, float viewWidth);

    std::vector<Layer> layers;
};

namespace LevelBackgrounds {

// World units per background tile and the sprites' pixel density.
inline constexpr float kTileWidth = 24.0f;
inline constexpr float kPixelsPerUnit = 24.0f;

// The sprite names of an area's layers, back to front.
std::vector<std::string> LayerSprites(game::Background background);
// Draws a layer sprite by its name ("LevelBackground/<area>/<layer>"); nothing for another name.
std::optional<engine::Sprite> MakeLayerSprite(std::string_view name);
// Registers the sprite generator and one object template per Background value.
void RegisterTemplates();
// Builds an area's background under `root` (what its template does).
LevelBackground* Build(engine::GameObject& root, game::Background background);

}  // namespace LevelBackgrounds
}  // namespace game
