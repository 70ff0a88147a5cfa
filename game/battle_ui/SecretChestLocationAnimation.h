#pragma once
// The loot overlay of a secret chest (SecretChestOverlay) as the fight's interface builds and
// animates it. The chest's reward sequence sets it up, shows and fills the entries one by one,
// then fades them out.
#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/levels/SecretChestOverlay.h"

namespace game {

class SecretChestLocationAnimation : public SecretChestOverlay {
public:
    static constexpr int kEntries = 7;
    static constexpr float kFadeSeconds = 1.0f;

    static SecretChestLocationAnimation* Create(engine::GameObject& parent);

    void Setup() override;
    void FadeOutAll() override;

private:
    std::array<engine::GameObject*, kEntries> Entries() const;
    std::array<engine::Label*, kEntries> Texts() const;
    std::array<engine::Image*, kEntries> Images() const;
};

}  // namespace game
