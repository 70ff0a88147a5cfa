/*
 * Shows short banners one at a time from a queue. AddMessage appends and tries to show;
 * ShowMessage takes the front entry, starts the fades and schedules HideMessage, which calls
 * ShowMessage again until the queue is empty. The isPlayingMessage flag ties this together: while
 * it is set, new messages only wait.
 */
#include "game/battle_ui/HudMessageLabel.h"

#include "engine/tween/Tween.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/common/HelperMethods.h"
#include "game/common/TextExtensions.h"
#include "game/skills/Skill.h"
#include "game/skills/SkillFactory.h"

namespace game {

namespace {
constexpr engine::Vec2 kBannerSize{700.0f, 132.0f};
constexpr float kPictureSide = 96.0f;
constexpr engine::Color kMessageColor{0.16f, 0.12f, 0.08f, 1.0f};
}  // namespace

// Builds the text as a small heading with the skill's description on the next line; the caption
// under the picture names the rarity.
HudMessage::HudMessage(SkillID id) {
    const Skill& skill = SkillFactory::GetSkill(id);
    messageText = "<size=85%><color=#654B3A><b>" + battleui::Tr("Fight.NewSkillGained") +
                  "</b></color></size>\n" + skill.GetFormattedDescription(false, false, false);
    imageText = ExtensionMethods::ToColorString(skill.Rarity);
    sprite = skill.GetSprite();
}

HudMessage::HudMessage(std::string text, const std::string& spriteName) : messageText(std::move(text)) {
    sprite = HelperMethods::LoadSpriteFromResources(spriteName);
}

HudMessageLabel::HudMessageLabel() {
    // ShowMessage schedules this by name, so the two strings must match.
    RegisterMethod("HideMessage", [this] { HideMessage(); });
}

HudMessageLabel* HudMessageLabel::Create(engine::GameObject& parent, engine::Vec2 position) {
    engine::RectTransform* root = battleui::Rect(parent, "HudMessageLabel", kBannerSize, position);
    auto* label = root->gameObject().AddComponent<HudMessageLabel>();
    engine::GameObject& banner = battleui::Rect(root->gameObject(), "Banner", kBannerSize)->gameObject();
    label->banner = &banner;

    // The background is 580 wide around 60, so it runs from -230 to the banner's right edge at
    // 350. The picture's backing ends at -290 + 54 = -236, just left of it.
    label->textBackground = battleui::Picture(banner, "TextBackground", "Panel/light",
                                              {kBannerSize.x - 120.0f, kBannerSize.y}, {60.0f, 0.0f});
    label->messageText = battleui::Text(label->textBackground->gameObject(), "MessageText",
                                        {kBannerSize.x - 150.0f, kBannerSize.y - 16.0f}, {}, 24.0f,
                                        kMessageColor, engine::Label::AlignH::Left, true);
    label->messageText->SetOverflow(engine::Label::Overflow::Truncate);
    label->messageText->SetAutoSizing(true);
    label->messageText->SetFontSizeMax(24.0f);
    label->messageText->SetFontSizeMin(16.0f);

    const engine::Vec2 picture{-kBannerSize.x / 2.0f + 60.0f, 8.0f};
    label->imageBackground =
        battleui::Picture(banner, "ImageBackground", "Panel/plain",
                          {kPictureSide + 12.0f, kPictureSide + 12.0f}, picture, engine::Color::Black());
    label->messageImage =
        battleui::Picture(banner, "MessageImage", "", {kPictureSide, kPictureSide}, picture);
    label->messageImage->SetPreserveAspect(true);
    label->imageText =
        battleui::Text(banner, "ImageText", {140.0f, 26.0f}, {picture.x, -kBannerSize.y / 2.0f + 4.0f}, 20.0f,
                       engine::Color::White());
    label->imageText->SetBold(true);
    label->frame =
        battleui::Picture(banner, "Frame", "Panel/outline", {kBannerSize.x + 8.0f, kBannerSize.y + 8.0f});
    return label;
}

// A message may arrive before Start runs; its banner must stay up, so only an idle one is hidden.
void HudMessageLabel::Start() {
    if (!isPlayingMessage && banner) banner->SetActive(false);
}

void HudMessageLabel::AddMessage(HudMessage message) {
    hudMessages.push_back(std::move(message));
    ShowMessage();
}

void HudMessageLabel::ShowMessage() {
    if (hudMessages.empty() || isPlayingMessage) return;
    // The last message's fades may still hold a frame; they never touch this one.
    for (engine::Graphic* g : Graphics()) engine::Tween::KillAll(*g);
    // The fades take all six graphics down to zero alpha, so each gets its colour back before the
    // next message. The message text keeps its own colour and regains only its alpha.
    for (engine::Image* image : {messageImage, textBackground, frame})
        image->SetColor(engine::Color::White());
    messageText->SetColor(messageText->color().WithAlpha(1.0f));
    imageText->SetColor(engine::Color::White());
    imageBackground->SetColor(engine::Color::Black());
    isPlayingMessage = true;

    HudMessage message = std::move(hudMessages.front());
    hudMessages.pop_front();
    ExtensionMethods::SetTranslatedText(*messageText, message.messageText);
    // A message without a caption writes an empty one, or the previous caption would stay.
    ExtensionMethods::SetTranslatedText(*imageText, message.imageText.value_or(""));
    if (message.sprite) {
        messageImage->SetSprite(*message.sprite);
    } else {
        messageImage->ClearSprite();
        // Overrides the white set above, so an image without a sprite draws nothing.
        messageImage->SetColor(engine::Color::Clear());
    }
    banner->SetActive(true);
    FadeOut();
    Invoke("HideMessage", kShowSeconds);
}

void HudMessageLabel::FadeOut() {
    // The delay leaves the banner fully visible at first; all graphics then fade together.
    for (engine::Graphic* g : Graphics()) engine::Tween::Fade(*g, 0.0f, kFadeSeconds).SetDelay(kFadeDelay);
}

std::array<engine::Graphic*, 6> HudMessageLabel::Graphics() const {
    return {messageImage, messageText, textBackground, frame, imageText, imageBackground};
}

void HudMessageLabel::HideMessage() {
    if (banner) banner->SetActive(false);
    // Has to be cleared before ShowMessage, which otherwise returns at once and leaves the queue
    // waiting.
    isPlayingMessage = false;
    ShowMessage();
}

}  // namespace game
