// The intro on the manual clock: the per-language table, the script's timeline for English and
// Japanese (when each text appears and begins to fade, every reveal value, the world loaded at
// the end), the two-tap skip with its single ending, a broken translation, a missing voice, the
// camera's pan and the screen's sleep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSynth.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "game/hero/SceneLoader.h"
#include "game/intro/IntroAudio.h"
#include "tests/game/intro/IntroFixture.h"

namespace {

using game::Intro;
using game::IntroLanguageSettings;
using game::LanguageGame;

TEST(IntroLanguages, EveryLanguageHasItsClipsVolumeRevealsAndTweaks) {
    struct Row {
        LanguageGame language;
        const char* code;
        float volume;
        bool skip;
        float e1, a1, e2, a2, e7;
    };
    const Row rows[] = {
        {LanguageGame::English, "Eng", 1, false, 0, 0, 0, 0, 0},
        {LanguageGame::Arabic, "Ara", 1, false, 0, 0, 0, 0, 0},
        {LanguageGame::Czech, "Eng", 1, false, 0, 0, 0, 0, 0},
        {LanguageGame::Filipino, "Eng", 1, false, 0, 0, 0, 0, 0},
        {LanguageGame::French, "Fre", 1, false, 0, 0, 0.65f, 0, 0.7f},
        {LanguageGame::German, "Eng", 1, false, 0, 0, 0, 0, 0},
        {LanguageGame::Greek, "Eng", 1, false, 0, 0, 0, 0, 0},
        {LanguageGame::Hindi, "Hin", 1, true, 0, 0, 0, 0, 0},
        {LanguageGame::Hungarian, "Eng", 1, false, 0, 0, 0, 0, 0},
        {LanguageGame::Indonesian, "Ind", 1, false, 0, 0.5f, 0, 0, 0},
        {LanguageGame::Italian, "Ita", 1, false, 0, 0, 0, 0, 0.6f},
        {LanguageGame::Japanese, "Jap", 1, true, 1.0f, 0, 1.1f, 0, 0.4f},
        {LanguageGame::Korean, "Kor", 1, true, 0.8f, 0, 1.1f, 0, 0.6f},
        {LanguageGame::Malay, "Eng", 1, false, 0, 0, 0, 0, 0},
        {LanguageGame::Polish, "Eng", 1, false, 0, 0, 0, 0, 0},
        {LanguageGame::Portuguese, "Port", 1, false, 0.8f, 1.4f, 0.8f, 1.0f, 1.0f},
        {LanguageGame::Romanian, "Eng", 1, false, 0, 0, 0, 0, 0},
        {LanguageGame::Russian, "Rus", 0.6f, false, 0, 0, 0.8f, 0.75f, 0.7f},
        {LanguageGame::SimplifiedChinese, "Chi", 1, false, 0, 0, 0, 0, 0},
        {LanguageGame::Spanish, "Spa", 0.6f, false, 0, 0, 0, 0.8f, 0},
        {LanguageGame::Thai, "Tha", 1, false, 0, 0, 0, 0, 0},
        {LanguageGame::Turkish, "Tur", 0.7f, true, 0, 0, 0, 0, 0},
        {LanguageGame::Ukrainian, "Ukr", 1, false, 0, 0, 0, 0, 0.65f},
        {LanguageGame::Vietnamese, "Eng", 1, false, 0, 0, 0, 0, 0},
    };
    static_assert(std::size(rows) == 24);
    for (const Row& row : rows) {
        const IntroLanguageSettings& s = IntroLanguageSettings::For(row.language);
        SCOPED_TRACE(engine::EnumToString(row.language));
        EXPECT_STREQ(s.clipCode, row.code);
        EXPECT_FLOAT_EQ(s.talkVolume, row.volume);
        EXPECT_EQ(s.skipAlpha, row.skip);
        EXPECT_FLOAT_EQ(s.extraTimeFirstTalk, row.e1);
        EXPECT_FLOAT_EQ(s.firstAlphaTimeTweak, row.a1);
        EXPECT_FLOAT_EQ(s.extraTimeSecondTalk, row.e2);
        EXPECT_FLOAT_EQ(s.secondAlphaTimeTweak, row.a2);
        EXPECT_FLOAT_EQ(s.extraTimeTalk7, row.e7);
    }
    // A value outside the languages speaks English.
    EXPECT_STREQ(IntroLanguageSettings::For(static_cast<LanguageGame>(24)).clipCode, "Eng");
    EXPECT_EQ(game::IntroAudio::VoiceName("Jap", 3), "Intro_Jap_3");
}

// The English narration: a murmur for each text, as long as the text and done before the next
// one comes; the songs and the waves of the scene.
TEST(IntroAudio, EveryEnglishTextHasItsMurmurAndTheSceneItsMusic) {
    // How long each text stays before it fades (or the next one comes), in the English script.
    const double onScreen[8] = {5.05, 6.75, 5.87, 3.0, 4.8, 3.2, 6.0, 5.0};
    for (int n = 1; n <= 8; ++n) {
        const std::string name = game::IntroAudio::VoiceName("Eng", n);
        SCOPED_TRACE(name);
        const auto clip = game::IntroAudio::Voice(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(engine::AudioSynth::Describe(name).family, "speech");
        EXPECT_NEAR(clip->length(), game::IntroAudio::VoiceSeconds(name), 0.01);
        EXPECT_LT(clip->length(), onScreen[n - 1]);
        EXPECT_GT(clip->length(), 0.7 * onScreen[n - 1]);
    }
    EXPECT_FALSE(game::IntroAudio::HasVoice("Intro_Eng_9"));
    EXPECT_FALSE(game::IntroAudio::HasVoice("Intro_Fre_1"));
    EXPECT_GE(game::IntroAudio::IntroSong()->length(), 62.1f) << "one song over the whole script";
    EXPECT_TRUE(engine::AudioSynth::Describe(game::IntroAudio::kCreationSong).loop);
    EXPECT_GT(game::IntroAudio::Waves()->length(), 0.5f);
}

TEST(IntroTexts, RevealValuesAreUpperCaseHexWithoutLeadingZeros) {
    EXPECT_EQ(Intro::Hex(16), "10");
    EXPECT_EQ(Intro::Hex(252), "FC");
    EXPECT_EQ(Intro::Hex(255), "FF");
    EXPECT_EQ(Intro::Hex(21), "15");
    EXPECT_EQ(Intro::Hex(0), "0");
}

// A translation is outside input: whatever its braces, the text shows as it stands and the
// placeholders it does hold are filled.
TEST(IntroTexts, ABrokenTranslationShowsAsItStands) {
    EXPECT_EQ(Intro::FormatAlpha("<alpha=#{0}>a</alpha><alpha=#{1}>b</alpha>", "10", "FF"),
              "<alpha=#10>a</alpha><alpha=#FF>b</alpha>");
    EXPECT_EQ(Intro::FormatAlpha("No placeholder here.", "10"), "No placeholder here.");
    EXPECT_EQ(Intro::FormatAlpha("A stray { and } and {0", "10"), "A stray { and } and {0");
    EXPECT_EQ(Intro::FormatAlpha("{2} {x} {{0}} {0}{0}", "AA"), "{2} {x} {AA} AAAA");
    EXPECT_EQ(Intro::FormatAlpha("ERROR TRANSLATION", "FC", "FC"), "ERROR TRANSLATION");
}

// ---- the scene ----

class IntroScene : public introtest::IntroSceneTest {
protected:
    static constexpr double kFrame = 0.01;

    struct Shown {
        std::string text;
        double time;
    };

    void Confirm() {
        LoadScene();
        Click("DoneButton");
        confirmedAt_ = engine::Time::time();
    }

    // Plays on until the world is asked for (and `extra` seconds more), noting every text the
    // label shows and every moment its alpha starts to fall from full.
    void PlayThrough(double extra = 0.0) {
        engine::Label* label = TheIntro().text.Get();
        float lastAlpha = label->color().a;
        const double limit = engine::Time::time() + 90.0;
        double endAt = -1.0;
        while (engine::Time::time() < limit) {
            Step(kFrame);
            const double t = engine::Time::time() - confirmedAt_;
            if (texts_.empty() || texts_.back().text != label->text()) texts_.push_back({label->text(), t});
            const float alpha = label->color().a;
            if (lastAlpha >= 0.999f && alpha < 0.999f) fadeOuts_.push_back(t);
            lastAlpha = alpha;
            cameraHeights_.push_back(TheIntro().introCamera.Get()->transform().position().y);
            if (WorldAsks() > 0 && endAt < 0.0) {
                endAt = engine::Time::time();
                worldAskedAt_ = t;
            }
            if (endAt >= 0.0 && engine::Time::time() >= endAt + extra) break;
        }
    }

    // Whether the label's text is text n, whatever its placeholders hold.
    static bool IsText(const std::string& shown, int n) {
        const std::string t = Translation(n);
        std::vector<std::string> pieces{""};
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (t.compare(i, 3, "{0}") == 0 || t.compare(i, 3, "{1}") == 0) {
                pieces.emplace_back();
                i += 2;
            } else {
                pieces.back() += t[i];
            }
        }
        std::size_t at = 0;
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            const std::size_t found = shown.find(pieces[k], at);
            if (found == std::string::npos || (k == 0 && found != 0)) return false;
            at = found + pieces[k].size();
        }
        return pieces.size() == 1 ? shown == t : at == shown.size();
    }
    double FirstShownOf(int n) const {
        for (const Shown& s : texts_) {
            if (IsText(s.text, n)) return s.time;
        }
        ADD_FAILURE() << "never shown: text " << n;
        return -1.0;
    }
    double FirstShown(const std::string& text) const {
        for (const Shown& s : texts_) {
            if (s.text == text) return s.time;
        }
        ADD_FAILURE() << "never shown: " << text;
        return -1.0;
    }
    static std::string Translation(int n) {
        return game::LocalizationManager::Instance().GetTranslation("Intro.Text" + std::to_string(n));
    }
    static std::string Formatted(int n, int a0, int a1 = -1) {
        const auto hex = [](int v) { return v == 0 ? std::string("00") : Intro::Hex(v); };
        return Intro::FormatAlpha(Translation(n), hex(a0), a1 < 0 ? "" : hex(a1));
    }

    // The script's moments in order (the intro's start, each text's first showing, each fade of
    // the text, the world asked for) against the waits of the script for the language: each gap
    // as long as the waits between, give or take a frame per wait (a wait ends on a frame).
    void ExpectTimeline(const IntroLanguageSettings& L) {
        struct Gap {
            const char* what;
            double seconds;
            int waits;
        };
        constexpr double kStep = 0.02;
        const double e1 = L.extraTimeFirstTalk, a1 = L.firstAlphaTimeTweak, e2 = L.extraTimeSecondTalk,
                     a2 = L.secondAlphaTimeTweak, e7 = L.extraTimeTalk7;
        const std::vector<Gap> gaps{
            {"intro starts", 3.0, 1},
            {"text 1", 7.0, 3},
            {"text 1 fades", 2.45 + a1 + 60 * kStep + 1.4 + e1 - a1, 3},
            {"text 2", 3.5 - e1, 1},
            {"text 2 fades", 0.25 + 6 * 0.25 + 2.25 + e2, 9},
            {"text 3", 2.75 - e2, 1},
            {"text 3 fades", 48 * kStep + 1.0 + a2 + 48 * kStep + 6 * 0.2 + 1.75 + a2, 11},
            {"text 4", 1.8, 1},
            {"text 5", 0.5 + 2.5, 2},
            {"text 6", 4.8, 1},
            {"text 6 fades", 3.2, 1},
            {"text 7", 4.0, 1},
            {"text 7 fades", 2.0 + 2.0 + 2.0 + e7, 3},
            {"text 8", 4.0 - e7, 1},
            {"text 8 fades", 5.0, 1},
            {"world", 40 * kStep + 1.0 + 0.25 + 4.0, 5},
        };
        ASSERT_EQ(fadeOuts_.size(), 6u);
        const std::vector<double> seen{funnel.at(2).time - confirmedAt_, FirstShownOf(1), fadeOuts_[0], FirstShownOf(2),
                                       fadeOuts_[1], FirstShownOf(3), fadeOuts_[2], FirstShownOf(4), FirstShownOf(5),
                                       FirstShownOf(6), fadeOuts_[3], FirstShownOf(7), fadeOuts_[4], FirstShownOf(8),
                                       fadeOuts_[5], WorldAskedAfter()};
        double before = 0.0, waits = 0.0;
        for (std::size_t i = 0; i < gaps.size(); ++i) {
            EXPECT_NEAR(seen[i] - before, gaps[i].seconds, (gaps[i].waits + 1) * kFrame + 1e-6) << gaps[i].what;
            before = seen[i];
            waits += gaps[i].seconds;
        }
        // 3 s of cover, 62.1 s of waits in English and 196 physics steps.
        EXPECT_NEAR(waits, 3.0 + 62.1 + 196 * kStep, 1e-6);
    }

    double WorldAskedAfter() const { return worldAskedAt_; }

    double confirmedAt_ = 0.0;
    double worldAskedAt_ = -1.0;
    std::vector<Shown> texts_;
    std::vector<double> fadeOuts_;
    std::vector<float> cameraHeights_;
};

TEST_F(IntroScene, EnglishPlaysItsTimelineAndEndsInTheWorld) {
    Confirm();
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::NeverSleep) << "kept awake from the scene's start";
    PlayThrough(3.0);

    // Every text in order, with each reveal value once: 196 of them.
    std::vector<std::string> expected{Formatted(1, 0)};
    for (int v = 16; v < 255; v += 4) expected.push_back(Formatted(1, v));
    expected.push_back(Translation(2));
    for (int v = 16; v < 255; v += 5) expected.push_back(Formatted(3, v, 0));
    for (int v = 16; v < 255; v += 5) expected.push_back(Formatted(3, 255, v));
    for (int n = 4; n <= 7; ++n) expected.push_back(Translation(n));
    for (int v = 255; v > 16; v -= 6) expected.push_back(Formatted(8, v));
    std::vector<std::string> seen;
    for (const Shown& s : texts_) {
        if (!s.text.empty()) seen.push_back(s.text);
    }
    ASSERT_EQ(seen.size(), expected.size());
    EXPECT_EQ(seen.size() - 1 - 4 - 1, 196u) << "the reveal values";
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], expected[i]) << i;

    EXPECT_EQ(funnel.at(2).what, "StartIntro");
    ExpectTimeline(IntroLanguageSettings::For(LanguageGame::English));
    EXPECT_NEAR(FirstShown(Formatted(1, 16)) - FirstShownOf(1), 2.45, 2 * kFrame) << "the first reveal begins";

    // The world once, and the funnel's end; the screen may sleep again.
    EXPECT_EQ(WorldAsks(), 1);
    EXPECT_EQ(game::SceneLoader::CurrentScene, game::CurrentScene::WorldScene);
    EXPECT_EQ(FunnelSteps(), (std::vector<std::string>{"StartCharacterCreate", "FinishCharacterCreate", "StartIntro",
                                                       "FinishIntro"}));
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::SystemSetting);
    EXPECT_TRUE(TheIntro().instaBlack.Get()->activeSelf());

    // The English voice: the eight texts in order, at full volume over the song.
    std::vector<std::string> voices;
    for (const engine::PlayedSound& sound : engine::Audio::Null().Played()) {
        if (sound.clip.rfind("Intro_", 0) == 0) voices.push_back(sound.clip);
    }
    EXPECT_EQ(voices, (std::vector<std::string>{"Intro_Eng_1", "Intro_Eng_2", "Intro_Eng_3", "Intro_Eng_4",
                                                "Intro_Eng_5", "Intro_Eng_6", "Intro_Eng_7", "Intro_Eng_8"}));
    EXPECT_EQ(engine::Audio::Null().CountPlayed(game::IntroAudio::kIntroSong), 1);
    EXPECT_EQ(engine::Audio::Null().CountPlayed(game::IntroAudio::kWaves), 1);

    // The pan rises, slows to a stop and never drifts back down.
    for (std::size_t i = 1; i < cameraHeights_.size(); ++i) ASSERT_GE(cameraHeights_[i], cameraHeights_[i - 1]) << i;
    EXPECT_EQ(TheIntro().speed, 0.0f);
}

TEST_F(IntroScene, JapaneseRevealsNothingGraduallyAndMovesItsFades) {
    game::LocalizationManager::Instance().ChoosenLanguage = LanguageGame::Japanese;
    engine::LogCapture log;
    Confirm();
    PlayThrough();

    // Every placeholder shows "FC" the whole time.
    std::vector<std::string> seen;
    for (const Shown& s : texts_) {
        if (!s.text.empty()) seen.push_back(s.text);
    }
    const std::string fc = "FC";
    EXPECT_EQ(seen, (std::vector<std::string>{Intro::FormatAlpha(Translation(1), fc), Translation(2),
                                              Intro::FormatAlpha(Translation(3), fc, fc), Translation(4), Translation(5),
                                              Translation(6), Translation(7), Intro::FormatAlpha(Translation(8), fc)}));
    // Its tweaks move the fades: step 5 waits 2.4 s and step 6 2.5 s, step 15 1.1 s and
    // step 16 1.65 s, step 35 2.4 s and step 36 3.6 s; the texts come when they do in English.
    ExpectTimeline(IntroLanguageSettings::For(LanguageGame::Japanese));
    EXPECT_NEAR(fadeOuts_[0] - FirstShownOf(1), 2.45 + 1.2 + 2.4, 6 * kFrame);
    EXPECT_NEAR(FirstShownOf(2) - fadeOuts_[0], 2.5, 2 * kFrame);
    EXPECT_NEAR(fadeOuts_[4] - FirstShownOf(7), 6.4, 4 * kFrame);

    // The game carries no Japanese voice: each clip is told once, and its step stays silent.
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(log.Count("Missing audiofile Intro_Jap_" + std::to_string(n), engine::LogLevel::Error), 1) << n;
    }
    for (const engine::PlayedSound& sound : engine::Audio::Null().Played()) {
        EXPECT_NE(sound.clip.rfind("Intro_", 0), 0u) << sound.clip;
    }
}

TEST_F(IntroScene, TwoTapsSkipAndTheIntroEndsOnce) {
    Confirm();
    Intro& intro = TheIntro();
    engine::Label* hint = intro.skipLabel.Get();
    engine::Button& surface = Widget("TapSurface");

    // Covered (the 3 s before the intro) and its first second: taps do nothing.
    Run(3.5);
    engine::UiTestDriver::Click(surface);
    engine::UiTestDriver::PressKey(engine::Key::Space);
    Run(0.2);
    EXPECT_FALSE(intro.isInPressAgainToSkipMode);
    EXPECT_EQ(hint->color().a, 0.0f);

    // One tap shows the hint for 3.5 s; a tap after it hid only shows it again.
    Run(1.0);
    engine::UiTestDriver::Click(surface);
    Run(0.5);
    EXPECT_TRUE(intro.isInPressAgainToSkipMode);
    EXPECT_FLOAT_EQ(hint->color().a, 1.0f);
    EXPECT_EQ(hint->text(), "Press again to skip");
    Run(3.5);
    EXPECT_FALSE(intro.isInPressAgainToSkipMode);
    EXPECT_EQ(hint->color().a, 0.0f);
    engine::UiTestDriver::PressKey(engine::Key::Return);
    Run(0.1);
    EXPECT_TRUE(intro.isInPressAgainToSkipMode);
    EXPECT_EQ(WorldAsks(), 0);

    // A second tap within the hint's time loads the world at once.
    engine::UiTestDriver::PressKey(engine::Key::Escape);
    ASSERT_EQ(WorldAsks(), 1);
    EXPECT_TRUE(intro.IsEnding());
    EXPECT_EQ(FunnelSteps().back(), "FinishIntro");
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::SystemSetting);

    // Here the world scene does not replace this one: a third tap and the script running to its
    // end ask for nothing more and report nothing more.
    engine::UiTestDriver::Click(surface);
    engine::UiTestDriver::PressKey(engine::Key::Space);
    Run(75.0, 0.05);
    EXPECT_EQ(WorldAsks(), 1);
    const std::vector<std::string> steps = FunnelSteps();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "FinishIntro"), 1);
}

}  // namespace
