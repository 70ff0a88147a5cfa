// Writes the synthesised sound of a clip name to a 16-bit WAV file, to listen to it.
//
//   audition "Sounds/PickUpCoins3_clip"            -> Sounds_PickUpCoins3_clip.wav
//   audition "Songs/cave_ambience_loop" cave.wav
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"

namespace {

// Sends the low byte first, the order WAV requires, whatever the host's own byte order: 0x1234
// goes out as 34 12.
void Put16(std::ofstream& out, uint16_t v) {
    char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void Put32(std::ofstream& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool WriteWav(const std::string& path, const engine::AudioClip& clip) {
    std::vector<int16_t> pcm = clip.Int16Samples();
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    auto channels = static_cast<uint16_t>(clip.channels());
    auto rate = static_cast<uint32_t>(clip.frequency());
    // Counts the samples of all channels at two bytes each. It is needed before any output because
    // both size fields precede the samples.
    auto dataBytes = static_cast<uint32_t>(pcm.size() * sizeof(int16_t));
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data header make 36.
    Put32(out, 36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, rate);
    // Bytes per second: 44100 Hz in stereo gives 176400.
    Put32(out, rate * channels * 2u);
    Put16(out, static_cast<uint16_t>(channels * 2u));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    // The cast keeps the two's complement bits, so -2 becomes 0xFFFE.
    for (int16_t s : pcm) Put16(out, static_cast<uint16_t>(s));
    // Stream errors stick, so an earlier failed write still shows here.
    return static_cast<bool>(out);
}

// Replacing the separators keeps the result a single file name in the current folder.
std::string FileNameFor(const std::string& name) {
    std::string file;
    for (char c : name) file += (c == '/' || c == '\\' || c == ' ') ? '_' : c;
    return file + ".wav";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s CLIP_NAME [OUT.wav]\n", argv[0]);
        return 2;
    }
    std::string name = argv[1];
    std::string path = argc == 3 ? argv[2] : FileNameFor(name);
    auto clip = engine::AudioClips::Get(name);
    if (!clip) {
        std::fprintf(stderr, "no clip for an empty name\n");
        return 1;
    }
    // Feeds only the summary line; the samples come from the clip.
    engine::AudioSynth::Description d = engine::AudioSynth::Describe(name);
    if (!WriteWav(path, *clip)) {
        std::fprintf(stderr, "could not write %s\n", path.c_str());
        return 1;
    }
    std::printf("%s -> %s (%s, %.2f s%s)\n", name.c_str(), path.c_str(), d.family.c_str(), d.seconds,
                d.loop ? ", loops" : "");
    return 0;
}
