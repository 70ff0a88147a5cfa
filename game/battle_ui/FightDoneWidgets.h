#pragma once
// Small parts of the fight-done view: the hero's experience bar and the sparkle bursts that
// greet a counted row or a new level.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace game {

// The object's transform with its rectangle laid out, so its local position is where it shows
// (an object never shown yet has not been placed); for tweens that start from there.
engine::Transform& LaidOut(engine::GameObject& object);

class FightDoneXpBar : public engine::Component {
public:
    static FightDoneXpBar* Create(engine::GameObject& parent, engine::Vec2 size, engine::Vec2 position);

    engine::Image* fill = nullptr;
    engine::Label* label = nullptr;

    // `current` of `needed` experience into the level; a level without a next one shows full.
    void Set(int current, int needed);
    // Full for good, with the text.
    void SetReachedMaxLabel(std::string_view text);
    bool IsAtMax() const { return atMax_; }
    float Fraction() const;

private:
    bool atMax_ = false;
};

// A handful of sparks flying out from the centre and fading, on real time.
class FightDoneBurst : public engine::Component {
public:
    static FightDoneBurst* Create(engine::GameObject& parent, std::string name, engine::Vec2 position,
                                  std::string_view sprite, engine::Color color, int sparks = 10, float reach = 90.0f);

    void Play();
    int PlayCount() const { return plays_; }

    std::vector<engine::Image*> sparks;
    float reach = 90.0f;

private:
    int plays_ = 0;
};

}  // namespace game
