#pragma once
// The sounds of the intro scene: the narrator's voice clips per language ("Intro_" + code + "_" +
// 1 to 8), the creation screen's song, the intro's song and the waves. No sound files ship: each
// clip is drawn by the synthesiser, a murmur as long as the text it goes with, and only the clips
// the game carries exist. The game carries the English voice ("Eng"); a clip of another language
// code is missing: it is logged once and its step stays silent.
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace game::IntroAudio {

inline constexpr const char* kCreationSong = "Songs/CharacterCreate";
inline constexpr const char* kIntroSong = "Songs/IntroSong";
inline constexpr const char* kWaves = "Sounds/IntroWaves";

// The clip name for a language code and a text number 1 to 8.
std::string VoiceName(std::string_view clipCode, int index);
// Whether the game carries the voice clip of that name.
bool HasVoice(std::string_view clipName);
// Seconds of a voice clip the game carries; 0 for any other name.
double VoiceSeconds(std::string_view clipName);
// The voice clip, or null when the game does not carry it (logged once per clip).
std::shared_ptr<engine::AudioClip> Voice(std::string_view clipName);

std::shared_ptr<engine::AudioClip> CreationSong();
// As long as the intro's script, so it plays once from the first text to the final fade.
std::shared_ptr<engine::AudioClip> IntroSong();
std::shared_ptr<engine::AudioClip> Waves();

}  // namespace game::IntroAudio
