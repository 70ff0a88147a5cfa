// Audio sources over the null backend: what plays, how loud, and when it stops.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// A silent clip of an exact length (1000 samples a second keeps it small).
std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    return AudioClip::Create(name, 1000, 1, std::vector<float>(static_cast<size_t>(seconds * 1000.0f), 0.0f));
}

// Works on the null backend, which keeps two lists: Played records what was started, and Active
// holds the voices that are sounding or paused now. Step moves the clock, so the tests need no
// waiting.
class AudioSourceTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Audio::UseNullBackend();
    }

    // Without a clip the source can still play one-shots, which bring their own.
    AudioSource* Speaker(std::shared_ptr<AudioClip> clip = nullptr) {
        auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        return source;
    }

    static NullAudioBackend& Null() { return Audio::Null(); }
};

TEST_F(AudioSourceTest, PlaysAreRecordedWithTheListenerVolume) {
    // The recorded volume is the product of listener and source: 0.5 * 0.8 = 0.4.
    AudioListener::SetVolume(0.5f);
    auto* source = Speaker(Clip("Songs/Test", 2.0f));
    source->SetVolume(0.8f);
    source->SetPitch(1.5f);
    source->SetLoop(true);
    // A second passes before the play, so that the recorded start time of 1.0 cannot be mistaken
    // for a zero that was never set.
    Step(1.0);
    source->Play();
    ASSERT_EQ(Null().Played().size(), 1u);
    const PlayedSound& p = Null().Played().front();
    EXPECT_EQ(p.clip, "Songs/Test");
    EXPECT_FLOAT_EQ(p.volume, 0.4f);
    EXPECT_FLOAT_EQ(p.pitch, 1.5f);
    EXPECT_TRUE(p.loop);
    EXPECT_FALSE(p.oneShot);
    EXPECT_DOUBLE_EQ(p.startTime, 1.0);
}

TEST_F(AudioSourceTest, OneShotsScaleTheSourceVolumeAndNeverLoop) {
    AudioListener::SetVolume(0.5f);
    auto* source = Speaker();
    source->SetVolume(0.6f);
    source->SetLoop(true);
    // Listener, source and one-shot scale multiply: 0.5 * 0.6 * 0.5 = 0.15. The source's loop flag
    // is on to show that one-shots ignore it, and the second play must overlap the first, not
    // replace it.
    source->PlayOneShot(Clip("Sounds/Coin", 0.3f), 0.5f);
    source->PlayOneShot(Clip("Sounds/Coin", 0.3f), 0.5f);
    ASSERT_EQ(Null().Played().size(), 2u);
    for (const PlayedSound& p : Null().Played()) {
        EXPECT_EQ(p.clip, "Sounds/Coin");
        EXPECT_FLOAT_EQ(p.volume, 0.15f);
        EXPECT_TRUE(p.oneShot);
        EXPECT_FALSE(p.loop);
    }
    EXPECT_EQ(Null().CountPlayed("Sounds/Coin"), 2);
    EXPECT_EQ(Null().Active().size(), 2u);
}

TEST_F(AudioSourceTest, VolumeChangesReachWhatIsPlaying) {
    auto* source = Speaker(Clip("Songs/Pad", 5.0f));
    source->Play();
    source->PlayOneShot(Clip("Sounds/Hit", 5.0f), 0.5f);
    // Reads the volumes in the backend's order: the clip first, then the one-shot that was started
    // after it. The values used here are exact in binary, so the vectors can be compared with ==.
    auto volumes = [] {
        std::vector<float> v;
        for (const auto& voice : Null().Active()) v.push_back(voice.volume);
        return v;
    };
    EXPECT_EQ(volumes(), (std::vector<float>{1.0f, 0.5f}));
    AudioListener::SetVolume(0.0f);
    EXPECT_EQ(volumes(), (std::vector<float>{0.0f, 0.0f}));
    AudioListener::SetVolume(1.0f);
    // A one-shot keeps its own scale when the source changes: 0.5 for the clip, 0.5 * 0.5 = 0.25
    // for the one-shot.
    source->SetVolume(0.5f);
    EXPECT_EQ(volumes(), (std::vector<float>{0.5f, 0.25f}));
    source->SetMute(true);
    EXPECT_EQ(volumes(), (std::vector<float>{0.0f, 0.0f}));
    // Muted sources keep time: the clip still ends on schedule.
    Step(5.0);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndPitchStayInRange) {
    auto* source = Speaker();
    source->SetVolume(1.7f);
    EXPECT_EQ(source->volume(), 1.0f);
    source->SetVolume(-1.0f);
    EXPECT_EQ(source->volume(), 0.0f);
    // A pitch of 0 is raised to 0.1, so a playing clip still moves towards its end.
    source->SetPitch(0.0f);
    EXPECT_EQ(source->pitch(), 0.1f);
    AudioListener::SetVolume(2.0f);
    EXPECT_EQ(AudioListener::GetVolume(), 1.0f);
}

TEST_F(AudioSourceTest, AClipStopsPlayingAfterItsLength) {
    struct Case {
        float pitch;
        double endsAfter;
    };
    // A clip of 0.5 s lasts 0.5 divided by the pitch: 0.25 s at pitch 2, 1 s at pitch 0.5.
    for (Case c : {Case{1.0f, 0.5}, Case{2.0f, 0.25}, Case{0.5f, 1.0}}) {
        SCOPED_TRACE(c.pitch);
        auto* source = Speaker(Clip("Sounds/Half", 0.5f));
        source->SetPitch(c.pitch);
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        Step(c.endsAfter * 0.5);
        EXPECT_TRUE(source->isPlaying());
        // time() is the position in the clip, not the time elapsed. Halfway through it is 0.25 at
        // each pitch, though 0.125 s have passed at pitch 2 and 0.5 s at pitch 0.5.
        EXPECT_NEAR(source->time(), 0.25, 1e-6);
        // Stops 0.01 s short of the end; the next step of 0.02 s crosses it. At pitch 2 the clock
        // reads 0.24 s and then 0.26 s after the start.
        Step(c.endsAfter * 0.5 - 0.01);
        EXPECT_TRUE(source->isPlaying());
        Step(0.02);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_TRUE(Null().Active().empty());
        GameObject::Destroy(&source->gameObject());
        // Runs a frame without moving the clock, after the object has been given up for
        // destruction, before the next case makes its own speaker.
        Step(0.0);
    }
}

TEST_F(AudioSourceTest, ALoopKeepsPlayingAndWrapsItsTime) {
    auto* source = Speaker(Clip("Songs/Loop", 0.5f));
    source->SetLoop(true);
    source->Play();
    // Seven steps make 0.7 s, which is one lap of 0.5 s and 0.2 s of the next.
    for (int i = 0; i < 7; ++i) Step(0.1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2, 1e-6);
    // Turning the loop off lets it finish the lap it is on.
    source->SetLoop(false);
    // From 0.2 this reaches 0.45, still inside the lap; the step after it passes 0.5 and the clip
    // ends.
    Step(0.25);
    EXPECT_TRUE(source->isPlaying());
    Step(0.1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, AudioRunsOnRealTimeThroughTheLevelUpPause) {
    auto* source = Speaker(Clip("Sounds/Fanfare", 0.5f));
    source->Play();
    // Scaled by this factor, the step below would advance game time by less than a nanosecond, so
    // the clip can only end if audio follows real time.
    Time::SetTimeScale(1e-9f);
    Step(0.6);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, AOneShotKeepsTheSourceBusyUntilItEnds) {
    auto* source = Speaker();
    // The source has no clip of its own here, so isPlaying must also count one-shots.
    source->PlayOneShot(Clip("Sounds/Short", 0.3f));
    EXPECT_TRUE(source->isPlaying());
    Step(0.31);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndAnotherClipStopsTheOldOne) {
    auto* source = Speaker(Clip("Songs/A", 1.0f));
    source->Play();
    Step(0.6);
    // Playing again starts over at 0. Without the restart, the two steps of 0.6 s would add up to
    // 1.2 s and the one-second clip would have ended. The record shows two plays, but only one
    // voice remains.
    source->Play();
    EXPECT_NEAR(source->time(), 0.0, 1e-9);
    Step(0.6);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Null().CountPlayed("Songs/A"), 2);
    EXPECT_EQ(Null().Active().size(), 1u);

    source->PlayOneShot(Clip("Sounds/Over", 2.0f));
    // Changing the clip ends the voice of the old one, still at 0.6 of its second, and leaves the
    // one-shot alone. The new clip does not start by itself.
    source->SetClip(Clip("Songs/B", 1.0f));
    ASSERT_EQ(Null().Active().size(), 1u);
    EXPECT_EQ(Null().Active()[0].clip, "Sounds/Over");
}

TEST_F(AudioSourceTest, StopEndsTheClipAndEveryOneShot) {
    auto* source = Speaker(Clip("Songs/Long", 10.0f));
    source->Play();
    source->PlayOneShot(Clip("Sounds/Long", 10.0f));
    // Unlike a change of clip, Stop also ends the one-shots, and it puts the position back to 0.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_TRUE(Null().Active().empty());
    EXPECT_EQ(Audio::VoiceCount(), 0);
}

TEST_F(AudioSourceTest, PauseHoldsTheClipWhereItIs) {
    auto* source = Speaker(Clip("Songs/Held", 1.0f));
    source->Play();
    Step(0.4);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    // A paused voice stays in the active list with its flag set, although isPlaying is already
    // false.
    ASSERT_EQ(Null().Active().size(), 1u);
    EXPECT_TRUE(Null().Active()[0].paused);
    // Five seconds are far more than the clip's length, so a pause that let time run would show
    // here.
    Step(5.0);
    EXPECT_NEAR(source->time(), 0.4, 1e-6);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(Null().Active()[0].paused);
    // Resumes at 0.4 and reaches 0.95; the next 0.1 s goes past the end at 1.0.
    Step(0.55);
    EXPECT_TRUE(source->isPlaying());
    Step(0.1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ThePausedListenerHoldsEverySource) {
    auto* a = Speaker(Clip("Songs/A", 1.0f));
    auto* b = Speaker(Clip("Songs/B", 1.0f));
    a->Play();
    b->Play();
    AudioListener::SetPause(true);
    for (const auto& voice : Null().Active()) EXPECT_TRUE(voice.paused);
    // Both clips are one second long and would be over if the listener's pause did not hold their
    // positions at 0.
    Step(3.0);
    AudioListener::SetPause(false);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    EXPECT_NEAR(a->time(), 0.0, 1e-9);
    Step(1.0);
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(AudioSourceTest, DestroyingAPlayingSourceStopsIt) {
    auto* source = Speaker(Clip("Songs/Forever", 1.0f));
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(Clip("Sounds/Ring", 3.0f));
    GameObject::Destroy(&source->gameObject());
    Step();
    EXPECT_TRUE(Null().Active().empty());
    EXPECT_EQ(Audio::VoiceCount(), 0);
    // The looping clip must not start again after the destruction: the record still shows the two
    // plays made before it.
    Step(1.0);
    EXPECT_EQ(Null().Played().size(), 2u);
}

TEST_F(AudioSourceTest, DisablingStopsAndADisabledSourceDoesNotPlay) {
    auto* source = Speaker(Clip("Songs/Camp", 5.0f));
    source->SetLoop(true);
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Null().Active().empty());

    // Counts the warnings from here on. Play is refused because the component is disabled, and
    // PlayOneShot because the object is inactive although the component is enabled again, which
    // makes two.
    LogCapture log;
    source->Play();
    source->gameObject().SetActive(false);
    source->SetEnabled(true);
    source->PlayOneShot(Clip("Sounds/Spark", 1.0f));
    EXPECT_EQ(Null().Played().size(), 1u);
    EXPECT_EQ(log.Count("disabled audio source", LogLevel::Warning), 2);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenTheObjectStarts) {
    for (bool playOnAwake : {true, false}) {
        SCOPED_TRACE(playOnAwake);
        // Each round registers the same template name again, so the later registration has to take
        // the place of the earlier one. The flag is captured by value and set while the object is
        // being built, before the source could start.
        Templates::Register("Ambience", [playOnAwake](GameObject& root) {
            auto* source = root.AddComponent<AudioSource>();
            source->SetClip(Clip("Songs/Wind", 4.0f));
            source->SetLoop(true);
            source->SetPlayOnAwake(playOnAwake);
        });
        GameObject* object = Templates::Instantiate("Ambience");
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetComponent<AudioSource>()->isPlaying(), playOnAwake);
        // Enabling again starts it again, as a freshly enabled source does.
        object->SetActive(false);
        // A source with the flag off must stay silent here too, so enabling alone does not start
        // it.
        object->SetActive(true);
        EXPECT_EQ(object->GetComponent<AudioSource>()->isPlaying(), playOnAwake);
        GameObject::Destroy(object);
        Step();
    }
}

TEST_F(AudioSourceTest, UnloadingAClipStopsWhatPlaysIt) {
    // The clip comes from AudioClips because its samples can be rendered again. A clip made from
    // ready samples refuses to unload, and the assertion below would fail.
    auto clip = AudioClips::Get("Sounds/Tree1_clip");
    auto* source = Speaker(clip);
    source->Play();
    source->PlayOneShot(Clip("Sounds/Other", 5.0f));
    ASSERT_TRUE(clip->UnloadAudioData());
    ASSERT_EQ(Null().Active().size(), 1u);
    EXPECT_EQ(Null().Active()[0].clip, "Sounds/Other");
    // The clip comes back for the next play.
    source->Play();
    EXPECT_EQ(Null().Active().size(), 2u);
}

TEST_F(AudioSourceTest, AResetForgetsListenerStateAndRecords) {
    auto* source = Speaker(Clip("Songs/A", 5.0f));
    source->Play();
    AudioListener::SetVolume(0.2f);
    AudioListener::SetPause(true);
    // The reset clears the voices, the record and the listener's volume and pause together. The
    // source is not used after it.
    Application::ResetForTests();
    EXPECT_EQ(AudioListener::GetVolume(), 1.0f);
    EXPECT_FALSE(AudioListener::IsPaused());
    EXPECT_TRUE(Null().Played().empty());
    EXPECT_EQ(Audio::VoiceCount(), 0);
}

TEST_F(AudioSourceTest, WithoutADeviceTheGameGoesOnSilently) {
    // A driver that cannot exist makes opening fail the way a machine without sound does.
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // The capture has to exist before the backend is chosen to catch the warning. Two plays must
    // give one warning, not one each.
    LogCapture log;
    Audio::UseDeviceBackend();
    auto* source = Speaker(Clip("Songs/A", 0.5f));
    source->Play();
    source->PlayOneShot(Clip("Sounds/B", 0.5f));
    EXPECT_FALSE(Audio::UsingDevice());
    EXPECT_EQ(log.Count("No audio device", LogLevel::Warning), 1);
    // Both plays land in the null backend, which also keeps time, so the source still ends after
    // its half second.
    EXPECT_EQ(Null().Played().size(), 2u);
    Step(0.6);
    EXPECT_FALSE(source->isPlaying());
    // Puts the null backend back, so that the following tests do not try the device.
    Audio::UseNullBackend();
    ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
