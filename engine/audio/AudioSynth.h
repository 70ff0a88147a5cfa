#pragma once
// The procedural sound of a clip name. Keywords in the name choose a recipe (coins chime, hits
// thud, swishes hiss, level-ups rise, voices groan, ambience loops drift), and a hash of the
// whole name varies its pitch, length and timbre, so no two names sound alike and the same
// name always sounds the same.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;

class AudioSynth {
public:
    static constexpr int kSampleRate = 44100;

    struct Description {
        std::string family;  // the recipe chosen, e.g. "coins", "voice-hit", "ambience-cave"
        double seconds = 0;
        bool loop = false;  // made to loop without a seam
    };
    static Description Describe(std::string_view name);

    // Mono samples at kSampleRate, rendered now.
    static std::vector<float> Render(std::string_view name);
    // A clip that renders on first use.
    static std::shared_ptr<AudioClip> Make(std::string_view name);
    // The same, `seconds` long when the name chooses narration, a loop or a song (a voice over
    // a text of known length, music for a scene of known length); other recipes keep their own.
    static std::shared_ptr<AudioClip> Make(std::string_view name, double seconds);
};

}  // namespace engine
