#pragma once
// The HUD's banner that announces skills gained outside a level-up offer (and the angel of
// death): a picture with a caption beside a framed text. Messages queue: each one shows for 5 s,
// fading from 3.5 s, and the next one follows once the banner has cleared, so a later message
// never cuts an earlier one short.
#include <array>
#include <deque>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/balancing/SkillID.h"

namespace game {

struct HudMessage {
    // A gained skill: its description under a "new skill" heading, its rarity and its icon.
    explicit HudMessage(SkillID skill);
    // A free text and a packaged picture by name; the caption stays empty. A picture that cannot
    // be loaded leaves the banner's picture empty.
    HudMessage(std::string messageText, const std::string& spriteName);

    std::string messageText;
    std::optional<std::string> imageText;
    std::optional<engine::Sprite> sprite;
};

class HudMessageLabel : public engine::Component {
public:
    static constexpr float kShowSeconds = 5.0f;
    static constexpr float kFadeDelay = 3.5f;
    static constexpr float kFadeSeconds = 1.5f;

    // The banner under a HUD object, hidden.
    static HudMessageLabel* Create(engine::GameObject& parent, engine::Vec2 position);

    HudMessageLabel();

    std::deque<HudMessage> hudMessages;
    engine::Label* messageText = nullptr;
    engine::Label* imageText = nullptr;
    engine::Image* messageImage = nullptr;
    engine::Image* textBackground = nullptr;
    engine::Image* frame = nullptr;
    engine::Image* imageBackground = nullptr;
    bool isPlayingMessage = false;
    // The object shown and hidden (the component's own).
    engine::GameObject* banner = nullptr;

    void Start() override;

    void AddMessage(HudMessage message);
    // The oldest queued message, unless one is on the banner.
    void ShowMessage();
    void FadeOut();
    // Clears the banner and brings on the next queued message.
    void HideMessage();

private:
    std::array<engine::Graphic*, 6> Graphics() const;
};

}  // namespace game
