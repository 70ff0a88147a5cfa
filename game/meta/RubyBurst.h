#pragma once
// A burst of small pictures (rubies by default) flying out of a point of a view and fading: the
// reward's "collected" effect of the achievement and contract views and the flare of the card
// reveal, drawn with the view's own canvas.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class RubyBurst : public engine::Component {
public:
    static constexpr int kRubies = 10;
    static constexpr float kSeconds = 0.7f;

    // Moves the burst to the world point and plays it once.
    void PlayAt(engine::Vec3 worldPosition);
    // Plays it where it stands.
    void Play() { PlayAt(transform().position()); }
    // The picture of each piece.
    std::string sprite = "Icon/ruby";
    int played = 0;
};

}  // namespace game
