/*
 * Plays voices through SDL_mixer, which is loaded at run time. Open must succeed before Start has
 * any effect. Start turns a clip's float samples into device-format PCM at the wanted pitch, keeps
 * the result in a cache, picks a channel and records which voice has it. Later calls look the
 * voice up through that record, so a voice whose channel was taken by a newer sound is ignored.
 * Cached PCM stays until ForgetClip or Close, because playing channels read from it directly.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Channels below kLoopChannels form the loop group and the rest form the effect group, so a burst
// of effects can't push out a loop that has its own channel.
constexpr int kLoopGroup = 0;
constexpr int kEffectGroup = 1;

// Pitch in hundredths: 0.01 .. 3.00.
int PitchStep(float pitch) {
    // Rounding lets near-equal pitches share one converted chunk: 1.254 becomes step 125. The
    // upper limit of 300 also keeps the step within the ten bits ChunkKey gives it.
    return std::clamp(static_cast<int>(std::lround(pitch * 100.0f)), 1, 300);
}
// Packs clip and pitch into one key, the step in the low ten bits. Clip 5 at step 100 gives 5 *
// 1024 + 100 = 5220, and ForgetClip gets 5 back by shifting right by ten.
uint64_t ChunkKey(uint64_t clipId, int pitchStep) {
    return (clipId << 10) | static_cast<uint64_t>(pitchStep);
}

// SDL_mixer is loaded when the sound device is first opened rather than linked: it brings some
// twenty codec and synthesiser libraries with it, and a headless run or a test program would
// load them all at every start without ever playing a sound.
struct MixerApi {
    int (*OpenAudio)(int, Uint16, int, int) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*QuerySpec)(int*, Uint16*, int*) = nullptr;
    int (*AllocateChannels)(int) = nullptr;
    int (*ReserveChannels)(int) = nullptr;
    int (*GroupChannels)(int, int, int) = nullptr;
    int (*GroupAvailable)(int) = nullptr;
    int (*GroupOldest)(int) = nullptr;
    Mix_Chunk* (*QuickLoad_RAW)(Uint8*, Uint32) = nullptr;
    void (*FreeChunk)(Mix_Chunk*) = nullptr;
    int (*PlayChannelTimed)(int, Mix_Chunk*, int, int) = nullptr;
    int (*HaltChannel)(int) = nullptr;
    int (*Playing)(int) = nullptr;
    void (*Pause)(int) = nullptr;
    void (*Resume)(int) = nullptr;
    int (*Volume)(int, int) = nullptr;
};

// F is deduced from the member being filled, so the cast takes its signature from MixerApi; a
// wrong signature there would not be caught by the compiler.
template <class F>
bool Bind(void* handle, const char* name, F& function) {
    function = reinterpret_cast<F>(SDL_LoadFunction(handle, name));
    return function != nullptr;
}

// The library's functions, or null (with the reason) when it is not there.
const MixerApi* LoadMixer(std::string& error) {
    static MixerApi api;
    // Loading is tried once per process. A failure is remembered too, and later calls report the
    // same reason.
    static bool tried = false;
    static bool loaded = false;
    static std::string why;
    if (!tried) {
        tried = true;
        void* handle = nullptr;
        for (const char* file : {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}) {
            if ((handle = SDL_LoadObject(file)) != nullptr) break;
        }
        if (!handle) {
            why = std::string("SDL_mixer could not be loaded (") + SDL_GetError() + ")";
        } else {
            bool ok = true;
            // The call stands left of && so that each name is looked up even after one has failed.
            // One missing function makes the whole library count as unavailable.
            ok = Bind(handle, "Mix_OpenAudio", api.OpenAudio) && ok;
            ok = Bind(handle, "Mix_CloseAudio", api.CloseAudio) && ok;
            ok = Bind(handle, "Mix_QuerySpec", api.QuerySpec) && ok;
            ok = Bind(handle, "Mix_AllocateChannels", api.AllocateChannels) && ok;
            ok = Bind(handle, "Mix_ReserveChannels", api.ReserveChannels) && ok;
            ok = Bind(handle, "Mix_GroupChannels", api.GroupChannels) && ok;
            ok = Bind(handle, "Mix_GroupAvailable", api.GroupAvailable) && ok;
            ok = Bind(handle, "Mix_GroupOldest", api.GroupOldest) && ok;
            ok = Bind(handle, "Mix_QuickLoad_RAW", api.QuickLoad_RAW) && ok;
            ok = Bind(handle, "Mix_FreeChunk", api.FreeChunk) && ok;
            ok = Bind(handle, "Mix_PlayChannelTimed", api.PlayChannelTimed) && ok;
            ok = Bind(handle, "Mix_HaltChannel", api.HaltChannel) && ok;
            ok = Bind(handle, "Mix_Playing", api.Playing) && ok;
            ok = Bind(handle, "Mix_Pause", api.Pause) && ok;
            ok = Bind(handle, "Mix_Resume", api.Resume) && ok;
            ok = Bind(handle, "Mix_Volume", api.Volume) && ok;
            loaded = ok;
            if (!ok) why = std::string("SDL_mixer lacks a function (") + SDL_GetError() + ")";
        }
    }
    if (!loaded) error = why;
    return loaded ? &api : nullptr;
}

// Set while the device is open.
const MixerApi* mix = nullptr;

// Maps 0..1 to SDL_mixer's 0..128, so 0.5 gives 64; anything louder than 1 is held at 128.
int MixVolume(float volume) {
    return std::clamp(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

}  // namespace

struct MixerAudioBackend::Impl {
    // The Mix_Chunk points into pcm and does not own it, so pcm must neither be resized nor freed
    // while the chunk exists.
    struct Chunk {
        std::vector<Uint8> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    struct Playing {
        int channel;
        Mix_Chunk* chunk;
        bool loop;
    };

    bool open = false;
    // What the device really delivers, which may differ from what Open asked for. ChunkFor
    // converts to these values.
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    std::unordered_map<uint64_t, Chunk> chunks;
    std::unordered_map<VoiceId, Playing> voices;
    // The voice that last started on each channel, 0 for none. Together with voices it shows
    // whether a voice still holds its channel.
    std::array<VoiceId, kChannels> owner{};

    // Returns the cached chunk for this clip and pitch step, converting the samples on first use.
    // Null means there is nothing to play: no samples, or a failed conversion.
    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch) {
        uint64_t key = ChunkKey(clip.id(), PitchStep(pitch));
        auto it = chunks.find(key);
        if (it != chunks.end()) return it->second.chunk;
        const std::vector<float>& data = clip.FloatSamples();
        if (data.empty()) return nullptr;
        // Playing faster is converting from a higher rate.
        int sourceRate =
            std::max(1000, static_cast<int>(std::lround(clip.frequency() * PitchStep(pitch) / 100.0)));
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip.channels()), sourceRate, format,
                              static_cast<Uint8>(channels), frequency) < 0) {
            Log::Error(std::string("Could not convert sound ") + clip.name() + ": " + SDL_GetError());
            return nullptr;
        }
        size_t bytes = data.size() * sizeof(float);
        Chunk entry;
        // SDL converts in place, and intermediate stages can be larger than the input, so the
        // buffer needs len_mult times the source size.
        entry.pcm.resize(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
        std::memcpy(entry.pcm.data(), data.data(), bytes);
        size_t converted = bytes;
        if (cvt.needed) {
            cvt.buf = entry.pcm.data();
            cvt.len = static_cast<int>(bytes);
            if (SDL_ConvertAudio(&cvt) < 0) {
                Log::Error(std::string("Could not convert sound ") + clip.name() + ": " + SDL_GetError());
                return nullptr;
            }
            converted = static_cast<size_t>(cvt.len_cvt);
        }
        // Trim before the chunk is made, since the chunk takes its pointer and length from this
        // buffer.
        entry.pcm.resize(converted);
        entry.chunk = mix->QuickLoad_RAW(entry.pcm.data(), static_cast<Uint32>(entry.pcm.size()));
        if (!entry.chunk) return nullptr;
        Mix_Chunk* chunk = entry.chunk;
        // Moving the vector keeps its heap storage, so the pointer held by the chunk stays valid
        // inside the map.
        chunks.emplace(key, std::move(entry));
        return chunk;
    }

    // A loop takes a free loop channel first and competes with the effects when none is left. With
    // the effect group full, its oldest sound is halted to make room.
    int FreeChannel(bool loop) {
        if (loop) {
            for (int ch = 0; ch < kLoopChannels; ++ch) {
                if (!mix->Playing(ch)) return ch;
            }
        }
        int ch = mix->GroupAvailable(kEffectGroup);
        if (ch >= 0) return ch;
        ch = mix->GroupOldest(kEffectGroup);
        if (ch >= 0) mix->HaltChannel(ch);
        return ch;
    }

    // Both records must agree. If voice 7 started on channel 9 and voice 8 then took that channel,
    // owner[9] is 8 and looking up 7 gives null.
    const Playing* Find(VoiceId voice) const {
        auto it = voices.find(voice);
        if (it == voices.end() || owner[static_cast<size_t>(it->second.channel)] != voice) return nullptr;
        return &it->second;
    }

    // The chunks are freed before the map is cleared because their samples live in its entries.
    void FreeChunks() {
        for (auto& [key, c] : chunks) mix->FreeChunk(c.chunk);
        chunks.clear();
        voices.clear();
        owner.fill(0);
    }
};

MixerAudioBackend::MixerAudioBackend() : impl_(std::make_unique<Impl>()) {}

MixerAudioBackend::~MixerAudioBackend() {
    Close();
}

bool MixerAudioBackend::Open(std::string& error) {
    if (impl_->open) return true;
    mix = LoadMixer(error);
    if (!mix) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (mix->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Must come before the first ChunkFor, which needs the actual rate, format and channel count.
    mix->QuerySpec(&impl_->frequency, &impl_->format, &impl_->channels);
    mix->AllocateChannels(kChannels);
    mix->ReserveChannels(kLoopChannels);
    mix->GroupChannels(0, kLoopChannels - 1, kLoopGroup);
    mix->GroupChannels(kLoopChannels, kChannels - 1, kEffectGroup);
    impl_->open = true;
    return true;
}

void MixerAudioBackend::Close() {
    if (!impl_->open) return;
    // Order matters: silence the channels, free the chunks while the mixer is still open, then
    // close the device.
    mix->HaltChannel(-1);
    impl_->FreeChunks();
    mix->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    impl_->open = false;
}

void MixerAudioBackend::Start(VoiceId voice, const AudioClip& clip, const VoiceSettings& s) {
    if (!impl_->open) return;
    Mix_Chunk* chunk = impl_->ChunkFor(clip, s.pitch);
    if (!chunk) return;
    int ch = impl_->FreeChannel(s.loop);
    if (ch < 0) return;
    // A channel keeps the volume of its previous sound, so set the new one before playback begins.
    mix->Volume(ch, MixVolume(s.volume));
    ch = mix->PlayChannelTimed(ch, chunk, s.loop ? -1 : 0, -1);
    if (ch < 0) return;
    // Pausing has to follow the play call, because starting a channel clears its paused state.
    if (s.paused) mix->Pause(ch);
    impl_->owner[static_cast<size_t>(ch)] = voice;
    impl_->voices[voice] = {ch, chunk, s.loop};
}

void MixerAudioBackend::Stop(VoiceId voice) {
    if (const auto* p = impl_->Find(voice)) {
        mix->HaltChannel(p->channel);
        impl_->owner[static_cast<size_t>(p->channel)] = 0;
    }
    // Also done when the channel has gone to another voice, so no stale record remains.
    impl_->voices.erase(voice);
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (const auto* p = impl_->Find(voice)) mix->Volume(p->channel, MixVolume(volume));
}

// Pitch is baked into the chunk at Start, so a change during play has no effect.
void MixerAudioBackend::SetPitch(VoiceId, float) {}

void MixerAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (const auto* p = impl_->Find(voice)) {
        if (paused)
            mix->Pause(p->channel);
        else
            mix->Resume(p->channel);
    }
}

void MixerAudioBackend::Finished(VoiceId voice) {
    // A loop switched off mid-play still loops on the device: end it here. A one-shot rings out.
    if (const auto* p = impl_->Find(voice); p && p->loop) mix->HaltChannel(p->channel);
    // Without its record the voice can't be found any more, even though a one-shot may still be
    // heard on the channel.
    impl_->voices.erase(voice);
}

// A paused voice still counts as sounding, since SDL_mixer reports paused channels as playing.
bool MixerAudioBackend::Sounding(VoiceId voice) {
    const auto* p = impl_->Find(voice);
    return p && mix->Playing(p->channel);
}

// A clip may have one chunk per pitch step, so the whole cache is searched. Voices using a chunk
// are dropped with it, and its samples are released last.
void MixerAudioBackend::ForgetClip(uint64_t clipId) {
    for (auto it = impl_->chunks.begin(); it != impl_->chunks.end();) {
        if ((it->first >> 10) != clipId) {
            ++it;
            continue;
        }
        Mix_Chunk* chunk = it->second.chunk;
        // Freeing halts every channel that plays it.
        mix->FreeChunk(chunk);
        for (auto v = impl_->voices.begin(); v != impl_->voices.end();) {
            if (v->second.chunk == chunk)
                v = impl_->voices.erase(v);
            else
                ++v;
        }
        it = impl_->chunks.erase(it);
    }
}

}  // namespace engine
