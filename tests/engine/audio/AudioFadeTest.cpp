// Volume fades and cross-fades on the manual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFade.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// A silent clip at 1000 samples a second: 60 seconds take 60,000 zeros. These tests look at
// volumes, not at the sound.
std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    return AudioClip::Create(name, 1000, 1, std::vector<float>(static_cast<size_t>(seconds * 1000.0f), 0.0f));
}

class AudioFadeTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Audio::UseNullBackend();
    }

    // The source loops a 60-second clip, so it does not end by itself during a fade. The clip is
    // called "Songs/" plus the name, which is the key Heard needs.
    AudioSource* Music(const std::string& name, float volume = 1.0f) {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->SetClip(Clip("Songs/" + name, 60.0f));
        source->SetLoop(true);
        source->SetVolume(volume);
        return source;
    }

    // The loudness the backend was told last, per clip.
    static float Heard(const std::string& clip) {
        // A clip with no active voice gives -1, which no volume can equal, so a missing voice
        // fails the comparison instead of passing for silence.
        for (const auto& voice : Audio::Null().Active()) {
            if (voice.clip == clip) return voice.volume;
        }
        return -1.0f;
    }
};

TEST_F(AudioFadeTest, FadesLinearlyFrameByFrame) {
    auto* music = Music("Forest");
    music->Play();
    AudioFade::FadeTo(*music, 0.2f, 1.0f);
    EXPECT_TRUE(AudioFade::IsFading(*music));
    // The way from 1.0 to 0.2 is 0.8 in one second, so each quarter second takes off 0.2.
    for (float expected : {0.8f, 0.6f, 0.4f, 0.2f}) {
        Step(0.25);
        EXPECT_NEAR(music->volume(), expected, 1e-5f);
        EXPECT_NEAR(Heard("Songs/Forest"), expected, 1e-5f);
    }
    EXPECT_FALSE(AudioFade::IsFading(*music));
    // One more step after the end shows that the volume does not run past its target and that the
    // source plays on.
    Step(0.25);
    EXPECT_NEAR(music->volume(), 0.2f, 1e-6f);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioFadeTest, FadesRunOnRealTime) {
    auto* music = Music("Cave", 0.0f);
    music->Play();
    AudioFade::FadeTo(*music, 1.0f, 2.0f);
    // Game time almost stands still, yet one real second of a two-second fade must bring the
    // volume halfway, to 0.5.
    Time::SetTimeScale(1e-9f);
    Step(1.0);
    EXPECT_NEAR(music->volume(), 0.5f, 1e-5f);
}

TEST_F(AudioFadeTest, ANewFadeStartsFromWhereTheVolumeIs) {
    auto* music = Music("Swamp");
    music->Play();
    AudioFade::FadeTo(*music, 0.0f, 1.0f);
    Step(0.5);
    // The second fade begins at 0.5 and needs half a second to reach 1.0, so it stands at 0.75
    // after 0.25 s. Starting from the old target 0.0 would give 0.5 there.
    AudioFade::FadeTo(*music, 1.0f, 0.5f);
    Step(0.25);
    EXPECT_NEAR(music->volume(), 0.75f, 1e-5f);
    Step(0.25);
    EXPECT_NEAR(music->volume(), 1.0f, 1e-5f);
}

TEST_F(AudioFadeTest, AFadeCanStopTheSourceAtTheEnd) {
    auto* music = Music("Rain");
    music->Play();
    // The last argument asks for the stop. Halfway the source still plays; at the end its voice is
    // gone from the backend too.
    AudioFade::FadeTo(*music, 0.0f, 0.5f, true);
    Step(0.25);
    EXPECT_TRUE(music->isPlaying());
    Step(0.25);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(Audio::Null().Active().empty());
}

TEST_F(AudioFadeTest, AFadeOfNoLengthIsImmediate) {
    auto* music = Music("Wind");
    music->Play();
    // No step follows, so the volume and the stop must take effect within the call itself.
    AudioFade::FadeTo(*music, 0.3f, 0.0f);
    EXPECT_FLOAT_EQ(music->volume(), 0.3f);
    EXPECT_FALSE(AudioFade::IsFading(*music));
    AudioFade::FadeTo(*music, 0.0f, 0.0f, true);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioFadeTest, CrossfadeHandsOverFromOneSourceToTheOther) {
    auto* from = Music("Forest", 0.8f);
    auto* to = Music("Crickets", 0.5f);
    from->Play();
    // The incoming source starts at 0 whatever its own volume was (0.5 here) and rises to the
    // given 0.6, while the outgoing one falls from 0.8. Halfway they stand at 0.3 and 0.4.
    AudioFade::Crossfade(*from, *to, 1.0f, 0.6f);
    ASSERT_TRUE(to->isPlaying());
    EXPECT_FLOAT_EQ(Heard("Songs/Crickets"), 0.0f);
    Step(0.5);
    EXPECT_NEAR(from->volume(), 0.4f, 1e-5f);
    EXPECT_NEAR(to->volume(), 0.3f, 1e-5f);
    Step(0.5);
    EXPECT_FALSE(from->isPlaying());
    EXPECT_NEAR(to->volume(), 0.6f, 1e-5f);
    EXPECT_TRUE(to->isPlaying());
}

TEST_F(AudioFadeTest, ADestroyedSourceTakesItsFadeWithIt) {
    auto* music = Music("Horror");
    music->Play();
    AudioFade::FadeTo(*music, 0.0f, 1.0f);
    // The source goes away while its fade is still due to run. The two steps cover the rest of the
    // fade's second, which must pass without it; the pointer is not used again.
    GameObject::Destroy(&music->gameObject());
    Step(0.5);
    Step(0.5);
    EXPECT_EQ(Audio::VoiceCount(), 0);
}

TEST_F(AudioFadeTest, CancelLeavesTheVolumeWhereItIs) {
    auto* music = Music("Harp");
    music->Play();
    AudioFade::FadeTo(*music, 0.0f, 1.0f);
    Step(0.5);
    // Cancelled halfway at 0.5; left alone, the next half second would have taken the volume to 0.
    AudioFade::Cancel(*music);
    Step(0.5);
    EXPECT_NEAR(music->volume(), 0.5f, 1e-5f);
    EXPECT_FALSE(AudioFade::IsFading(*music));
}

}  // namespace
