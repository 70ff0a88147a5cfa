/*
 * Spawns short-lived pictures under the burst's object and hands each to its tweens and a delayed
 * destroy, so no update loop is needed.
 */
#include "game/meta/RubyBurst.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/battle_ui/BattleUiKit.h"

namespace game {

void RubyBurst::PlayAt(engine::Vec3 worldPosition) {
    transform().SetPosition(worldPosition);
    ++played;
    for (int i = 0; i < kRubies; ++i) {
        engine::Image* ruby = battleui::Picture(gameObject(), "Ruby" + std::to_string(i), sprite, {26.0f, 26.0f});
        // Spreads the pieces evenly over a circle in radians: of ten, piece 5 gets about 3.14 and
        // flies to roughly (-90, 0).
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(kRubies);
        engine::Transform& t = ruby->transform();
        engine::Tween::LocalMove(t, {std::cos(angle) * 90.0f, std::sin(angle) * 90.0f, 0.0f}, kSeconds);
        engine::Tween::Fade(*ruby, 0.0f, kSeconds);
        // Outlives the tweens by 0.05 seconds, so both can finish before their target goes.
        engine::GameObject::Destroy(&ruby->gameObject(), kSeconds + 0.05f);
    }
}

}  // namespace game
