// The SDL_mixer backend, heard through SDL's disk driver: the mix goes to a file instead of a
// sound card, so the real device path runs on a machine without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

std::shared_ptr<AudioClip> Tone(const std::string& name, int rate, float seconds) {
    std::vector<float> samples(static_cast<size_t>(rate * seconds));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * static_cast<float>(
                                std::sin(2.0 * 3.14159265358979 * 440.0 * static_cast<double>(i) / rate));
    return AudioClip::Create(name, rate, 1, std::move(samples));
}

class AudioDeviceTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        output_ = dir_.Path() / "mix.raw";
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
        Audio::UseDeviceBackend();
    }
    void TearDown() override {
        Audio::UseNullBackend();
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        EngineTest::TearDown();
    }
    // Frames paced to the wall clock, since the device consumes sound in real time.
    static void RunFor(double seconds) {
        for (double t = 0.0; t < seconds; t += 0.02) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            Step(0.02);
        }
    }
    int LoudestSample() const {
        std::ifstream in(output_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        int top = 0;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            auto v = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                          (static_cast<uint8_t>(bytes[i + 1]) << 8));
            top = std::max(top, std::abs(static_cast<int>(v)));
        }
        return top;
    }

    testsupport::TempDir dir_;
    std::filesystem::path output_;
};

TEST_F(AudioDeviceTest, PlaysMixesAndEndsVoicesOnTheDevice) {
    auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
    music->SetClip(AudioClips::Get("Songs/cave_ambience_loop"));
    music->SetLoop(true);
    music->Play();
    if (!Audio::UsingDevice()) GTEST_SKIP() << "this SDL has no disk audio driver";

    auto* effects = GameObject::Create("Effects")->AddComponent<AudioSource>();
    effects->PlayOneShot(Tone("Test/Tone", 22050, 0.2f));
    effects->SetPitch(2.0f);
    effects->PlayOneShot(Tone("Test/Tone", 22050, 0.2f));
    // More effects than the mixer has channels: the oldest give way, nothing fails.
    for (int i = 0; i < 40; ++i) effects->PlayOneShot(AudioClips::Get("Sounds/ButtonClick_clip"), 0.2f);
    RunFor(0.5);
    EXPECT_FALSE(effects->isPlaying());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(Audio::VoiceCount(), 1);

    // Unloading the playing clip takes it off the device.
    AudioClips::Get("Songs/cave_ambience_loop")->UnloadAudioData();
    EXPECT_FALSE(music->isPlaying());
    Audio::UseNullBackend();  // closes the device, which flushes the file
    EXPECT_GT(LoudestSample(), 2000);
}

}  // namespace
