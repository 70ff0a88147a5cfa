/*
 * Turns clip names into synthesised sounds. A narrator clip has its length looked up by name; the
 * songs and the waves pass theirs directly. Each clip is made on its first request and shared from
 * then on, while a voice name without a length yields null. The clips and the names already logged
 * share one process-wide cache.
 */
#include "game/intro/IntroAudio.h"

#include <map>
#include <set>

#include "engine/audio/AudioSynth.h"
#include "engine/core/Log.h"
#include "game/common/ProcessReset.h"

namespace game::IntroAudio {
namespace {

// The English narration of texts 1 to 8, each read a little faster than the text stays on
// screen, so a voice never runs into the next text.
constexpr double kEnglishSeconds[8] = {4.6, 6.2, 5.4, 2.6, 4.4, 2.8, 5.4, 4.4};
constexpr const char* kCarriedCode = "Eng";

struct Cache {
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> clips;
    std::set<std::string, std::less<>> reported;
};

// Built on first use and never freed, so the clips in it last until the process ends.
Cache& C() {
    static Cache* cache = new Cache();
    return *cache;
}

// The length counts only on the first call for a name; later calls get the stored clip whatever
// they pass.
std::shared_ptr<engine::AudioClip> Cached(std::string_view name, double seconds) {
    Cache& cache = C();
    auto it = cache.clips.find(name);
    if (it != cache.clips.end()) return it->second;
    auto clip = engine::AudioSynth::Make(name, seconds);
    cache.clips.emplace(std::string(name), clip);
    return clip;
}

// A new start tells again which voices are missing.
[[maybe_unused]] const bool kReset = ProcessReset::Register("IntroAudio", [] { C().reported.clear(); });

}  // namespace

std::string VoiceName(std::string_view clipCode, int index) {
    return "Intro_" + std::string(clipCode) + "_" + std::to_string(index);
}

double VoiceSeconds(std::string_view clipName) {
    // "Intro_Eng_3" matches at i = 3 and gives entry 2, 5.4; "Intro_Eng_9" matches nothing and
    // gives 0.
    for (int i = 1; i <= 8; ++i) {
        if (clipName == VoiceName(kCarriedCode, i)) return kEnglishSeconds[i - 1];
    }
    return 0.0;
}

bool HasVoice(std::string_view clipName) { return VoiceSeconds(clipName) > 0.0; }

std::shared_ptr<engine::AudioClip> Voice(std::string_view clipName) {
    const double seconds = VoiceSeconds(clipName);
    if (seconds <= 0.0) {
        // The insertion succeeds only for a name not yet in the set, which limits the log to one
        // line per name.
        if (C().reported.emplace(clipName).second) {
            engine::Log::Error("Missing audiofile " + std::string(clipName) + ": the intro is silent there");
        }
        return nullptr;
    }
    return Cached(clipName, seconds);
}

std::shared_ptr<engine::AudioClip> CreationSong() { return Cached(kCreationSong, 0.0); }

std::shared_ptr<engine::AudioClip> IntroSong() { return Cached(kIntroSong, 66.0); }

std::shared_ptr<engine::AudioClip> Waves() { return Cached(kWaves, 0.0); }

}  // namespace game::IntroAudio
