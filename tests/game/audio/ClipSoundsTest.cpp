// Every sound and ambience the game names has a sound of its own: no name falls silent or shares
// another's samples, and the ambiences loop.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Enum.h"
#include "game/audio/AudioManager.h"
#include "game/audio/MusicHandler.h"

namespace audiotest {
namespace {

// Looks up the asset behind the name of each sound effect and ambience and checks that it can be
// heard and differs from the others in its list. Listen reduces a clip to its loudest sample and a
// hash, and ExpectDistinctAndAudible compares those across one list of names. Effects and
// ambiences go through in separate runs, and ambiences must also be described as looping.
struct Heard {
    float peak = 0;
    uint64_t fingerprint = 0;
};

// A name without a clip gives peak 0, which fails the loudness check instead of stopping the run.
Heard Listen(const std::string& name) {
    auto clip = engine::AudioClips::Get(name);
    Heard heard;
    if (!clip) return heard;
    // FNV-1a over the samples' bits.
    heard.fingerprint = 1469598103934665603ull;
    for (float sample : clip->FloatSamples()) {
        heard.peak = std::max(heard.peak, std::fabs(sample));
        // Each step folds in a whole 32-bit sample, so a change of one bit or of order alters the
        // hash.
        heard.fingerprint = (heard.fingerprint ^ std::bit_cast<uint32_t>(sample)) * 1099511628211ull;
    }
    return heard;
}

void ExpectDistinctAndAudible(const std::vector<std::string>& names) {
    std::map<uint64_t, std::string> seen;
    for (const std::string& name : names) {
        const Heard heard = Listen(name);
        EXPECT_GT(heard.peak, 0.05f) << name;
        // On a repeated hash, emplace keeps the first entry, so the message can name the earlier
        // clip.
        auto [it, fresh] = seen.emplace(heard.fingerprint, name);
        EXPECT_TRUE(fresh) << name << " sounds exactly like " << it->second;
    }
}

TEST(ClipSoundsTest, EverySoundEffectIsAudibleAndItsOwn) {
    std::vector<std::string> names;
    for (game::AudioClipID id : engine::EnumValues<game::AudioClipID>()) {
        // None stands for no sound and has no samples to hear.
        if (id == game::AudioClipID::None) continue;
        names.push_back(game::AudioManager::ClipAssetName(id));
    }
    ExpectDistinctAndAudible(names);
    engine::AudioClips::ReleaseUnused();
}

TEST(ClipSoundsTest, EveryAmbienceLoopsAndIsItsOwn) {
    std::vector<std::string> names;
    for (game::MusicClipID id : engine::EnumValues<game::MusicClipID>()) {
        names.push_back(game::MusicHandler::ClipAssetName(id));
        const auto description = engine::AudioSynth::Describe(names.back());
        EXPECT_TRUE(description.loop) << names.back();
        EXPECT_GT(description.seconds, 2.0) << names.back();
    }
    ExpectDistinctAndAudible(names);
    engine::AudioClips::ReleaseUnused();
}

}  // namespace
}  // namespace audiotest
