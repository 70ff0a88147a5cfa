/*
 * Plays the voiced intro as one coroutine, from the covered creation screen to the loading of the
 * world. StartIntro darkens the screen and schedules DoIntro, which swaps the stages and starts
 * IntroRoutine; that routine sets texts, starts fades and waits, while Update moves the camera and
 * reads the keys. The fades run alongside the script, so its waits alone decide when the next step
 * comes. The script and the skip taps both finish in LoadWorldScene, where ending_ lets only the
 * first one through. Start must have loaded the texts and voices beforehand.
 */
#include "game/intro/Intro.h"

#include <algorithm>

#include "engine/audio/AudioFade.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "game/hero/SceneLoader.h"
#include "game/intro/IntroAudio.h"
#include "game/intro/IntroAnalytics.h"

namespace game {
namespace {

using L = IntroLanguageSettings;

// By LanguageGame value. Empty tweaks are 0; only languages with a voice of their own have a
// clip code other than "Eng".
const L kLanguages[] = {
    /* English */ {"Eng", 1.0f, false},
    /* Arabic */ {"Ara", 1.0f, false},
    /* Czech */ {"Eng", 1.0f, false},
    /* Filipino */ {"Eng", 1.0f, false},
    /* French */ {"Fre", 1.0f, false, 0.0f, 0.0f, 0.65f, 0.0f, 0.7f},
    /* German */ {"Eng", 1.0f, false},
    /* Greek */ {"Eng", 1.0f, false},
    /* Hindi */ {"Hin", 1.0f, true},
    /* Hungarian */ {"Eng", 1.0f, false},
    /* Indonesian */ {"Ind", 1.0f, false, 0.0f, 0.5f},
    /* Italian */ {"Ita", 1.0f, false, 0.0f, 0.0f, 0.0f, 0.0f, 0.6f},
    /* Japanese */ {"Jap", 1.0f, true, 1.0f, 0.0f, 1.1f, 0.0f, 0.4f},
    /* Korean */ {"Kor", 1.0f, true, 0.8f, 0.0f, 1.1f, 0.0f, 0.6f},
    /* Malay */ {"Eng", 1.0f, false},
    /* Polish */ {"Eng", 1.0f, false},
    /* Portuguese */ {"Port", 1.0f, false, 0.8f, 1.4f, 0.8f, 1.0f, 1.0f},
    /* Romanian */ {"Eng", 1.0f, false},
    /* Russian */ {"Rus", 0.6f, false, 0.0f, 0.0f, 0.8f, 0.75f, 0.7f},
    /* SimplifiedChinese */ {"Chi", 1.0f, false},
    /* Spanish */ {"Spa", 0.6f, false, 0.0f, 0.0f, 0.0f, 0.8f},
    /* Thai */ {"Tha", 1.0f, false},
    /* Turkish */ {"Tur", 0.7f, true},
    /* Ukrainian */ {"Ukr", 1.0f, false, 0.0f, 0.0f, 0.0f, 0.0f, 0.65f},
    /* Vietnamese */ {"Eng", 1.0f, false},
};
// This checks the number of rows but not their order, so a new language needs its row at the
// position of its enum value.
static_assert(std::size(kLanguages) == 24, "one row per LanguageGame value");

// The waits of the script, in seconds.
constexpr float kCoverFadeIn = 2.0f;
// One second longer than the cover's fade-in, so the stages are swapped behind a fully opaque
// cover.
constexpr float kDoIntroDelay = 3.0f;
constexpr float kSkipHintSeconds = 3.5f;
constexpr float kStartSpeed = 20.0f;
// Subtracted once per Update, not per second: from about 11.8, the speed left after the script's
// five slowdowns, the pan needs some 591 frames to stop.
constexpr float kSpeedDropPerFrame = 0.02f;
constexpr float kIntroSongVolume = 0.32f;
constexpr float kWavesVolume = 0.3f;
constexpr float kBackdropMargin = 30.0f;

}  // namespace

const IntroLanguageSettings& IntroLanguageSettings::For(LanguageGame language) {
    const int index = static_cast<int>(language);
    // Any other value speaks English, untweaked.
    if (index < 0 || index >= static_cast<int>(std::size(kLanguages))) return kLanguages[0];
    return kLanguages[index];
}

// Invoke finds its target by name, so these strings must match the ones passed in StartIntro and
// OnPressSkip.
Intro::Intro() {
    RegisterMethod("DoIntro", [this] { DoIntro(); });
    RegisterMethod("HideSkip", [this] { HideSkip(); });
}

// ---- per language ----

namespace {
// The waits, the volume and the skipped reveals are looked up by the chosen language on each call,
// whereas texts and voice clips are fetched once, in Start.
const IntroLanguageSettings& Current() {
    return IntroLanguageSettings::For(LocalizationManager::Instance().ChoosenLanguage);
}
}  // namespace

std::string Intro::GetClipPath(int index) const { return IntroAudio::VoiceName(Current().clipCode, index); }
float Intro::GetTalkVolume() const { return Current().talkVolume; }
bool Intro::skipAlpha() const { return Current().skipAlpha; }
float Intro::GetExtraTimeFirstTalk() const { return Current().extraTimeFirstTalk; }
float Intro::GetFirstAlphaTimeTweak() const { return Current().firstAlphaTimeTweak; }
float Intro::GetExtraTimeSecondTalk() const { return Current().extraTimeSecondTalk; }
float Intro::GetSecondAlphaTimeTweak() const { return Current().secondAlphaTimeTweak; }
float Intro::GetExtraTimeTalk7() const { return Current().extraTimeTalk7; }

// ---- text helpers ----

std::string Intro::Hex(int value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    if (value <= 0) return "0";
    std::string out;
    // Takes the lowest four bits each round and puts their digit in front: 20 gives "4", then
    // "14". The script passes values from 16 to 255, so its results have two digits.
    for (unsigned v = static_cast<unsigned>(value); v > 0; v >>= 4) out.insert(out.begin(), kDigits[v & 15u]);
    return out;
}

std::string Intro::FormatAlpha(std::string_view text, std::string_view alpha0, std::string_view alpha1) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length test comes before the look ahead, so a brace near the end is copied as it is.
        // With alpha0 "10", "a{0}b" becomes "a10b", while "{2}" stays. Inserted text goes straight
        // to the output and is not searched again.
        if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && (text[i + 1] == '0' || text[i + 1] == '1')) {
            out += text[i + 1] == '0' ? alpha0 : alpha1;
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

void Intro::SetTalkStrings() {
    const LocalizationManager& texts = LocalizationManager::Instance();
    for (int i = 0; i < kTalkCount; ++i) talkString[static_cast<std::size_t>(i)] =
        texts.GetTranslation("Intro.Text" + std::to_string(i + 1));
}

void Intro::PlayTalk(int index) {
    // Texts are numbered from 1 and the array from 0; at() throws for a number outside 1 to 8.
    const std::shared_ptr<engine::AudioClip>& clip = talk.at(static_cast<std::size_t>(index - 1));
    engine::AudioSource* source = audioSource.Get();
    // A voice the game does not carry for this language leaves its step silent.
    if (clip && source) source->PlayOneShot(clip, GetTalkVolume());
}

void Intro::SetLabel(std::string_view s) {
    if (engine::Label* label = text.Get()) label->SetText(std::string(s));
}

// The reveal calls this once per physics step, so playSound is true on the first call only;
// otherwise the voice would start again at each step. Where reveals are skipped the same text is
// written each time, and the steps still take their time.
void Intro::SetTextLabelFirst(std::string_view alpha, bool playSound) {
    if (playSound) PlayTalk(1);
    SetLabel(FormatAlpha(talkString[0], skipAlpha() ? kSkippedAlpha : alpha));
}

// The text is shown without FormatAlpha, so a placeholder in one of these texts would appear
// literally.
void Intro::ShowTalk(int index) {
    PlayTalk(index);
    SetLabel(talkString.at(static_cast<std::size_t>(index - 1)));
}

void Intro::SetSecondLabel() { ShowTalk(2); }

void Intro::SetThirdLabel(std::string_view alpha, std::string_view alpha2, bool playSound) {
    if (playSound) PlayTalk(3);
    const bool skip = skipAlpha();
    SetLabel(FormatAlpha(talkString[2], skip ? kSkippedAlpha : alpha, skip ? kSkippedAlpha : alpha2));
}

void Intro::SetFourthLabel() { ShowTalk(4); }

void Intro::SetFifthLabel() { ShowTalk(5); }

void Intro::SetSixLabel() { ShowTalk(6); }

void Intro::SetLabel7() { ShowTalk(7); }

void Intro::SetEightLabel(std::string_view alpha, bool playSound) {
    if (playSound) PlayTalk(8);
    SetLabel(FormatAlpha(talkString[7], skipAlpha() ? kSkippedAlpha : alpha));
}

// ---- fades ----

void Intro::FadeInText(float time) {
    engine::Label* label = text.Get();
    if (engine::Image* backdrop = fadeBehindText.Get()) engine::Tween::Fade(*backdrop, kBackdropAlpha, time);
    if (label == nullptr) return;
    engine::Tween::Fade(*label, 1.0f, time);
    // The backdrop is as wide as the text: lay it out now rather than at the next draw.
    label->ForceMeshUpdate();
    if (engine::RectTransform* rect = fadeBehindTextTransform.Get()) {
        rect->SetSizeDelta({label->layout().width + kBackdropMargin, rect->sizeDelta().y});
    }
}

void Intro::FadeOutText(float time) {
    if (engine::Image* backdrop = fadeBehindText.Get()) engine::Tween::Fade(*backdrop, 0.0f, time);
    if (engine::Label* label = text.Get()) engine::Tween::Fade(*label, 0.0f, time);
}

void Intro::FadeInImage(engine::SpriteRenderer* sprite, float time) {
    if (sprite == nullptr) return;
    // Init switches the lords off, so the object has to be active again before its fade can be
    // seen.
    sprite->gameObject().SetActive(true);
    engine::Tween::Fade(*sprite, kStageAlpha, time);
}

void Intro::FadeOutImage(engine::SpriteRenderer* sprite, float time) {
    if (sprite == nullptr) return;
    engine::Tween::Fade(*sprite, 0.0f, time);
}

// Each call leaves nine tenths of the speed: 20 becomes 18, then 16.2, and about 11.8 after the
// script's five calls.
void Intro::SlowDownPan() { speed *= 0.9f; }

// ---- life ----

void Intro::Start() {
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
    SetTalkStrings();
    Init();
    if (engine::GameObject* ui = introUI.Get()) ui->SetActive(false);
    if (engine::GameObject* stage = IntroScene.Get()) stage->SetActive(false);
}

void Intro::Init() {
    // White with no alpha, so a later fade only has to raise the alpha for the sprite to show its
    // own colours.
    const engine::Color clearWhite = engine::Color::White().WithAlpha(0.0f);
    if (engine::SpriteRenderer* t = throne.Get()) t->color = clearWhite;
    for (const auto& boss : bosses) {
        if (engine::SpriteRenderer* b = boss.Get()) {
            b->color = clearWhite;
            b->gameObject().SetActive(false);
        }
    }
    for (int i = 0; i < kTalkCount; ++i) talk[static_cast<std::size_t>(i)] = IntroAudio::Voice(GetClipPath(i + 1));
    if (engine::Label* label = text.Get()) {
        label->SetColor(clearWhite);
        label->SetText("");
    }
    if (engine::Image* backdrop = fadeBehindText.Get()) backdrop->SetColor(engine::Color::Black().WithAlpha(0.0f));
    speed = kStartSpeed;
    if (engine::Label* label = skipLabel.Get()) {
        label->SetText(LocalizationManager::Instance().GetTranslation("Intro.PressToSkip"));
        // Only the alpha is cleared, so the hint keeps the colour given in the layout.
        label->SetColor(label->color().WithAlpha(0.0f));
    }
    if (engine::GameObject* black = instaBlack.Get()) black->SetActive(false);
    isInPressAgainToSkipMode = false;
    allowSkip = false;
    fadeInTime = 3.0f;
    fadeOutTime = 1.2f;
}

void Intro::Update() {
    // Until the script has started, the camera stands still and the keys are ignored.
    if (!isDoingIntro) return;
    if (engine::GameObject* camera = introCamera.Get()) {
        engine::Transform& t = camera->transform();
        engine::Vec3 position = t.position();
        position.y += speed * engine::Time::deltaTime();
        t.SetPosition(position);
    }
    // The pan slows to a stop and stays there; it never turns back down.
    if (slowDown && speed > 0.0f) speed = std::max(0.0f, speed - kSpeedDropPerFrame);

    // The keyboard's tap.
    using engine::Input;
    using engine::Key;
    if (Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::Escape)) {
        OnPressSkip();
    }
}

void Intro::StartIntro() {
    if (engine::Image* cover = image.Get()) engine::Tween::Fade(*cover, 1.0f, kCoverFadeIn);
    Invoke("DoIntro", kDoIntroDelay);
}

void Intro::DoIntro() {
    // A scheduled call that arrives once the world is loading must not start the script.
    if (ending_) return;
    IntroAnalytics::Get().TryTriggerStartFunnel("StartIntro");
    for (const auto& part : {characterCreateUI, characterCreateBackground, characterCreateScene}) {
        if (engine::GameObject* object = part.Get()) object->SetActive(false);
    }
    if (engine::GameObject* ui = introUI.Get()) ui->SetActive(true);
    if (engine::GameObject* stage = IntroScene.Get()) stage->SetActive(true);
    StartCoroutine(IntroRoutine());
    if (engine::AudioSource* source = audioSource.Get(); source != nullptr && introsong) {
        source->PlayOneShot(introsong, kIntroSongVolume);
    }
}

// The first tap shows the hint and arms the skip, and a second one before HideSkip runs ends the
// intro. After a tap at 5 s, one at 8 s skips, but one at 9 s only shows the hint again, as the
// 3.5 s ran out at 8.5 s.
void Intro::OnPressSkip() {
    if (!allowSkip || ending_) return;
    if (isInPressAgainToSkipMode) {
        LoadWorldScene();
        return;
    }
    if (engine::Label* label = skipLabel.Get()) engine::Tween::Fade(*label, 1.0f, 0.2f);
    Invoke("HideSkip", kSkipHintSeconds);
    isInPressAgainToSkipMode = true;
}

void Intro::HideSkip() {
    if (engine::Label* label = skipLabel.Get()) engine::Tween::Fade(*label, 0.0f, 0.3f);
    isInPressAgainToSkipMode = false;
}

void Intro::LoadWorldScene() {
    // A third tap, or the script reaching its end after a skip, must not load the world again.
    if (ending_) return;
    // Set before anything else, so that later taps and the script, which is not stopped here, find
    // the intro already ended.
    ending_ = true;
    engine::Screen::SetSleepTimeout(engine::Screen::SystemSetting);
    if (engine::GameObject* black = instaBlack.Get()) black->SetActive(true);
    IntroAnalytics::Get().TryTriggerStartFunnel("FinishIntro");
    SceneLoader::LoadWorldScene(false);
}

engine::Routine Intro::IntroRoutine() {
    // 0 - 2
    isDoingIntro = true;
    // This long fade is not waited for: the cover is still clearing while the first text appears.
    if (engine::Image* cover = image.Get()) engine::Tween::Fade(*cover, 0.0f, 14.0f);
    co_await engine::WaitForSeconds(1.0f);
    // Taps count only from here, one second into the script.
    allowSkip = true;
    co_await engine::WaitForSeconds(3.0f);
    SlowDownPan();
    co_await engine::WaitForSeconds(3.0f);

    // 3 - 6: the first text, its end revealed gradually.
    SetTextLabelFirst("00", true);
    FadeInText(fadeInTime);
    // The tweaks move time between this stretch's three waits without changing their sum of 7.35
    // s. Portuguese, with 0.8 and 1.4, waits 3.85, 0.8 and 2.7 s. A new row must keep each of them
    // from going negative.
    co_await engine::WaitForSeconds(2.45f + GetFirstAlphaTimeTweak());
    // Runs 16, 20 and so on up to 252, which is "10" to "FC", in 60 physics steps.
    for (int fadeValue = 16; fadeValue < 255; fadeValue += 4) {
        SetTextLabelFirst(Hex(fadeValue), false);
        co_await engine::WaitForFixedUpdate();
    }
    SlowDownPan();
    co_await engine::WaitForSeconds(1.4f + GetExtraTimeFirstTalk() - GetFirstAlphaTimeTweak());
    FadeOutText(fadeOutTime);
    co_await engine::WaitForSeconds(3.5f - GetExtraTimeFirstTalk());

    // 7 - 16: the second text, and the lords appearing one by one.
    SetSecondLabel();
    FadeInText(fadeInTime);
    co_await engine::WaitForSeconds(0.25f);
    for (int i = 0; i < kBossCount; ++i) {
        FadeInImage(bosses[static_cast<std::size_t>(i)].Get(), 2.75f);
        // Each lord starts 0.25 s after the one before while the earlier 2.75 s fades still run;
        // the last one is followed by a longer hold.
        co_await engine::WaitForSeconds(i + 1 < kBossCount ? 0.25f : 2.25f);
    }
    SlowDownPan();
    // The language's extra time delays the fade-out and is taken off the wait after it, so the two
    // always add up to 2.75 s.
    co_await engine::WaitForSeconds(GetExtraTimeSecondTalk());
    FadeOutText(fadeOutTime);
    co_await engine::WaitForSeconds(2.75f - GetExtraTimeSecondTalk());

    // 17 - 27: the third text with its two reveals, and the lords fading again.
    SetThirdLabel("00", "00", true);
    FadeInText(fadeInTime);
    int fadeValue1 = 16;
    SetThirdLabel(Hex(fadeValue1), "00", false);
    co_await engine::WaitForFixedUpdate();
    // Continues from 21 after the 16 written above and ends at 251, or "FB", which makes 48 steps
    // in all.
    for (fadeValue1 += 5; fadeValue1 < 255; fadeValue1 += 5) {
        SetThirdLabel(Hex(fadeValue1), "00", false);
        co_await engine::WaitForFixedUpdate();
    }
    // Unlike the other tweaks, this one is added here and again after the last lord's fade with
    // nothing taken off, so Portuguese, with 1.0, runs 2 s longer.
    co_await engine::WaitForSeconds(1.0f + GetSecondAlphaTimeTweak());
    for (int fadeValue2 = 16; fadeValue2 < 255; fadeValue2 += 5) {
        // The first reveal stopped at "FB", so it is set to full here while the second one climbs.
        SetThirdLabel("FF", Hex(fadeValue2), false);
        co_await engine::WaitForFixedUpdate();
    }
    for (int i = 0; i < kBossCount; ++i) {
        FadeOutImage(bosses[static_cast<std::size_t>(i)].Get(), 1.5f);
        co_await engine::WaitForSeconds(i + 1 < kBossCount ? 0.2f : 1.75f + GetSecondAlphaTimeTweak());
    }
    FadeOutText(fadeOutTime);
    SlowDownPan();
    co_await engine::WaitForSeconds(1.8f);

    // 28 - 33: the throne.
    SetFourthLabel();
    FadeInText(fadeInTime);
    co_await engine::WaitForSeconds(0.5f);
    FadeInImage(throne.Get(), 9.0f);
    co_await engine::WaitForSeconds(2.5f);
    SetFifthLabel();
    // The text is already visible and is replaced in place; the call is still needed to fit the
    // backdrop to the new text's width.
    FadeInText(fadeInTime);
    co_await engine::WaitForSeconds(4.8f);
    SetSixLabel();
    FadeInText(fadeInTime);
    co_await engine::WaitForSeconds(3.2f);
    FadeOutText(fadeOutTime);
    SlowDownPan();
    // Much longer than the 1.2 s fade-out, so the next text is set while the label is invisible.
    co_await engine::WaitForSeconds(4.0f);
    SetLabel7();
    FadeOutImage(throne.Get(), 3.0f);
    FadeInText(fadeInTime);
    co_await engine::WaitForSeconds(2.0f);

    // 34 - 36: the sea, and the pan coming to rest.
    if (engine::AudioSource* source = audioSource.Get(); source != nullptr && waves) {
        source->PlayOneShot(waves, kWavesVolume);
    }
    co_await engine::WaitForSeconds(2.0f);
    slowDown = true;
    // The extra time again only shifts the fade-out: this wait and the one after it total 6 s in
    // every language.
    co_await engine::WaitForSeconds(2.0f + GetExtraTimeTalk7());
    FadeOutText(fadeOutTime);
    co_await engine::WaitForSeconds(4.0f - GetExtraTimeTalk7());

    // 37 - 42: the last text fading from its end, then black and the world.
    SetEightLabel("FF", true);
    FadeInText(fadeInTime * 1.5f);
    co_await engine::WaitForSeconds(5.0f);
    FadeOutText(fadeOutTime * 2.0f);
    // Falls from 255 to 21, or "FF" to "15", in 40 steps while the whole label is fading; stopping
    // above 16 keeps two digits.
    for (int fadeOutValue = 255; fadeOutValue > 16; fadeOutValue -= 6) {
        SetEightLabel(Hex(fadeOutValue), false);
        co_await engine::WaitForFixedUpdate();
    }
    // The sound's 4 s fade ends before the world loads, as the waits from here add up to 5.25 s.
    if (engine::AudioSource* source = audioSource.Get()) engine::AudioFade::FadeTo(*source, 0.0f, 4.0f);
    co_await engine::WaitForSeconds(1.0f);
    co_await engine::WaitForSeconds(0.25f);
    if (engine::Image* cover = image.Get()) engine::Tween::Fade(*cover, 1.0f, 2.0f);
    // Twice the length of the cover's fade, so the screen has been fully covered for 2 s when
    // loading begins.
    co_await engine::WaitForSeconds(4.0f);
    LoadWorldScene();
}

}  // namespace game
