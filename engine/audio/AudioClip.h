#pragma once
// A sound: name, sample rate, channels, length and PCM samples (interleaved floats, or 16-bit
// on request). A clip made by the synthesiser knows its length at once and renders its samples
// the first time someone needs them; UnloadAudioData frees them again (they come back on the
// next use).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    using Renderer = std::function<std::vector<float>()>;

    // A clip over ready samples (interleaved when there are several channels).
    static std::shared_ptr<AudioClip> Create(std::string name, int sampleRate, int channels,
                                             std::vector<float> samples);
    static std::shared_ptr<AudioClip> CreateInt16(std::string name, int sampleRate, int channels,
                                                  const std::vector<int16_t>& samples);
    // A clip whose `frames` samples per channel are rendered on first use.
    static std::shared_ptr<AudioClip> CreateLazy(std::string name, int sampleRate, int channels, int frames,
                                                 Renderer render);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int frequency() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Samples per channel.
    int samples() const { return frames_; }
    float length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }
    // Unique in this process; backends key their converted copies by it.
    uint64_t id() const { return id_; }

    // The samples, rendered now if they are not loaded.
    const std::vector<float>& FloatSamples() const;
    std::vector<int16_t> Int16Samples() const;

    bool isLoaded() const { return loaded_; }
    bool LoadAudioData() const;
    // Frees the samples of a rendered clip and stops whatever plays it. A clip made from ready
    // samples cannot come back, so it keeps them and answers false.
    bool UnloadAudioData();

private:
    AudioClip(std::string name, int sampleRate, int channels, int frames);

    std::string name_;
    int sampleRate_;
    int channels_;
    int frames_;
    uint64_t id_;
    Renderer render_;
    mutable std::vector<float> data_;
    mutable bool loaded_ = false;
};

// Clips by name ("Sounds/Coin1_clip", "Songs/Forest", "Intro_Eng_3"). No sound files ship, so
// every name is synthesised: the same name always gives the same clip, cached while anyone
// holds it (Assets::UnloadUnused releases the rest).
class AudioClips {
public:
    // The clip for the name; null only for an empty name.
    static std::shared_ptr<AudioClip> Get(std::string_view name);
    static bool IsCached(std::string_view name);
    static void ReleaseUnused();
    static size_t CachedCount();
};

}  // namespace engine
