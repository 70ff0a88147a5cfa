/*
 * Builds sound clips, either from ready samples or from a renderer that runs on first use, and
 * keeps the synthesised ones in a cache keyed by name. A lazy clip goes round a cycle:
 * LoadAudioData fills the buffer, UnloadAudioData empties it, and FloatSamples fills it again.
 * Clips tell the mixer before their samples go and when they are destroyed, so that voices and
 * device copies can be dropped. The cache counts as one holder of each clip, which is how
 * ReleaseUnused finds the idle ones.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Assets.h"

namespace engine {
namespace {

// Ids begin at 1 and are not reused, so a backend copy keyed by an old clip cannot match a new
// one.
uint64_t NextClipId() {
    static uint64_t next = 0;
    return ++next;
}

}  // namespace

// A rate of at least 1 keeps length() from dividing by zero.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, int frames)
    : name_(std::move(name)),
      sampleRate_(std::max(1, sampleRate)),
      channels_(std::max(1, channels)),
      frames_(std::max(0, frames)),
      id_(NextClipId()) {}

AudioClip::~AudioClip() {
    AudioMixer::OnClipDestroyed(id_);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int sampleRate, int channels,
                                             std::vector<float> samples) {
    int ch = std::max(1, channels);
    std::shared_ptr<AudioClip> clip(new AudioClip(
        std::move(name), sampleRate, ch, static_cast<int>(samples.size() / static_cast<size_t>(ch))));
    // Drops a trailing partial frame: 7 samples in 2 channels give 3 frames and keep 6 values.
    samples.resize(static_cast<size_t>(clip->frames_) * static_cast<size_t>(ch));
    clip->data_ = std::move(samples);
    clip->loaded_ = true;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateInt16(std::string name, int sampleRate, int channels,
                                                  const std::vector<int16_t>& samples) {
    std::vector<float> data(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) data[i] = static_cast<float>(samples[i]) / 32768.0f;
    return Create(std::move(name), sampleRate, channels, std::move(data));
}

std::shared_ptr<AudioClip> AudioClip::CreateLazy(std::string name, int sampleRate, int channels, int frames,
                                                 Renderer render) {
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), sampleRate, channels, frames));
    clip->render_ = std::move(render);
    return clip;
}

bool AudioClip::LoadAudioData() const {
    if (loaded_) return true;
    if (!render_) return false;
    data_ = render_();
    // The renderer promised a length; hold it to that so the clip never lies about it.
    data_.resize(static_cast<size_t>(frames_) * static_cast<size_t>(channels_), 0.0f);
    loaded_ = true;
    return true;
}

const std::vector<float>& AudioClip::FloatSamples() const {
    LoadAudioData();
    return data_;
}

std::vector<int16_t> AudioClip::Int16Samples() const {
    const auto& data = FloatSamples();
    std::vector<int16_t> out(data.size());
    for (size_t i = 0; i < data.size(); ++i) {
        float v = std::clamp(data[i], -1.0f, 1.0f);
        // Scaling by 32767 while CreateInt16 divides by 32768 means a round trip can lose a step:
        // -32768 becomes -1.0 and returns as -32767.
        out[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
    }
    return out;
}

bool AudioClip::UnloadAudioData() {
    if (!render_) return false;
    // Voices must stop before the buffer they play from is freed.
    AudioMixer::OnClipUnloaded(*this);
    data_.clear();
    data_.shrink_to_fit();
    loaded_ = false;
    return true;
}

// ---- the cache ----

namespace {

struct Cache {
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
    bool hooked = false;
};

Cache& C() {
    static Cache* cache = new Cache();
    return *cache;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClips::Get(std::string_view name) {
    if (name.empty()) return nullptr;
    auto& cache = C();
    if (!cache.hooked) {
        cache.hooked = true;
        Assets::AddUnloadHook([] { ReleaseUnused(); });
    }
    std::string key(name);
    auto it = cache.clips.find(key);
    if (it != cache.clips.end()) return it->second;
    auto clip = AudioSynth::Make(name);
    cache.clips.emplace(std::move(key), clip);
    return clip;
}

bool AudioClips::IsCached(std::string_view name) {
    return C().clips.count(std::string(name)) > 0;
}

void AudioClips::ReleaseUnused() {
    auto& clips = C().clips;
    for (auto it = clips.begin(); it != clips.end();) {
        // A count of 1 means the cache is the only holder; a source or a playing voice keeps the
        // clip.
        if (it->second.use_count() == 1)
            it = clips.erase(it);
        else
            ++it;
    }
}

size_t AudioClips::CachedCount() {
    return C().clips.size();
}

}  // namespace engine
