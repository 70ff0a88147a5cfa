#pragma once
// The intro scene's second stage. When the player confirms the hero, the creation screen is
// covered and swapped for the intro's stage, and a voiced sequence of eight texts plays over a
// slowly rising camera: the seven lords appear faintly, then the throne; the sequence ends by
// loading the world scene. Two taps (a click anywhere, or Space, Enter or Escape) skip it.
//
// The script is one timed sequence of 43 steps; its waits, the voice and a few text reveals are
// tuned per language by a fixed table. Texts 1, 3 and 8 reveal part of themselves gradually: an
// alpha written as hexadecimal digits goes into their "{0}" (and text 3's "{1}") one value per
// physics step. The intro ends once: however many taps, and whether the script also reaches its
// end, the world is loaded and the funnel step reported a single time.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/common/LocalizationManager.h"

namespace game {

// What a language changes in the intro: the code of its voice clips, their volume, whether the
// alpha reveals are skipped (every placeholder then shows "FC") and five waits in seconds.
struct IntroLanguageSettings {
    const char* clipCode = "Eng";
    float talkVolume = 1.0f;
    bool skipAlpha = false;
    float extraTimeFirstTalk = 0.0f;   // E1
    float firstAlphaTimeTweak = 0.0f;  // A1
    float extraTimeSecondTalk = 0.0f;  // E2
    float secondAlphaTimeTweak = 0.0f; // A2
    float extraTimeTalk7 = 0.0f;       // E7

    static const IntroLanguageSettings& For(LanguageGame language);
};

class Intro : public engine::Component {
public:
    static constexpr int kTalkCount = 8;
    static constexpr int kBossCount = 7;
    // The alpha every placeholder shows when the reveals are skipped.
    static constexpr const char* kSkippedAlpha = "FC";
    // Faintest to fullest: the backdrop behind the text, the lords and the throne.
    static constexpr float kBackdropAlpha = 0.17f;
    static constexpr float kStageAlpha = 0.19f;

    // ---- set in the scene layout ----
    engine::Ref<engine::GameObject> introUI;
    engine::Ref<engine::GameObject> IntroScene;
    engine::Ref<engine::GameObject> characterCreateUI;
    engine::Ref<engine::GameObject> characterCreateBackground;
    engine::Ref<engine::GameObject> characterCreateScene;
    engine::Ref<engine::GameObject> introCamera;
    engine::Ref<engine::Image> image;  // the full-screen cover of the fades to and from black
    engine::Ref<engine::Image> fadeBehindText;
    engine::Ref<engine::RectTransform> fadeBehindTextTransform;
    engine::Ref<engine::GameObject> instaBlack;
    engine::Ref<engine::Label> text;
    engine::Ref<engine::Label> skipLabel;
    engine::Ref<engine::SpriteRenderer> throne;
    std::array<engine::Ref<engine::SpriteRenderer>, kBossCount> bosses;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> introsong;
    std::shared_ptr<engine::AudioClip> waves;

    // ---- state ----
    bool allowSkip = false;
    std::array<std::shared_ptr<engine::AudioClip>, kTalkCount> talk;
    float speed = 0.0f;
    bool slowDown = false;
    bool isInPressAgainToSkipMode = false;
    float fadeInTime = 3.0f;
    float fadeOutTime = 1.2f;
    bool isDoingIntro = false;
    std::array<std::string, kTalkCount> talkString;

    Intro();

    void Start() override;
    void Update() override;

    // The creation screen's confirmation: the cover fades in and the intro begins 3 s later.
    void StartIntro();
    // The tap surface, and Space, Enter or Escape while the intro plays.
    void OnPressSkip();
    void DoIntro();
    void HideSkip();
    void LoadWorldScene();
    // The intro has ended (the world is being loaded); nothing starts it again.
    bool IsEnding() const { return ending_; }

    // ---- texts ----
    void SetTextLabelFirst(std::string_view alpha, bool playSound);
    void SetSecondLabel();
    void SetThirdLabel(std::string_view alpha, std::string_view alpha2, bool playSound);
    void SetFourthLabel();
    void SetFifthLabel();
    void SetSixLabel();
    void SetLabel7();
    void SetEightLabel(std::string_view alpha, bool playSound);
    void SetLabel(std::string_view s);

    // ---- fades ----
    void FadeInText(float time);
    void FadeOutText(float time);
    void FadeInImage(engine::SpriteRenderer* sprite, float time);
    void FadeOutImage(engine::SpriteRenderer* sprite, float time);
    void SlowDownPan();

    // ---- per language ----
    std::string GetClipPath(int index) const;
    float GetTalkVolume() const;
    bool skipAlpha() const;
    float GetExtraTimeFirstTalk() const;
    float GetFirstAlphaTimeTweak() const;
    float GetExtraTimeSecondTalk() const;
    float GetSecondAlphaTimeTweak() const;
    float GetExtraTimeTalk7() const;

    // A reveal's value as the markup wants it: upper-case hexadecimal without leading zeros.
    static std::string Hex(int value);
    // The translated text with every "{0}" and "{1}" replaced as plain text. A translation is
    // outside input: a stray brace or a missing placeholder leaves the text as it stands.
    static std::string FormatAlpha(std::string_view text, std::string_view alpha0, std::string_view alpha1 = {});

private:
    void SetTalkStrings();
    void Init();
    void PlayTalk(int index);
    // The voice of text `index` (1 to 8) and the text as it stands.
    void ShowTalk(int index);
    engine::Routine IntroRoutine();

    bool ending_ = false;
};

}  // namespace game
