#pragma once
// Building blocks of the procedural sounds: a tiny generator, a filter, oscillators and
// one-call instruments that add into a track. Used by AudioSynth only.
//
// Everything here is deterministic: the same parameters give the same samples on every run
// (no standard-library distributions, no clock).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine::synth {

inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

// xorshift32. The seed is scrambled first so that near seeds give unrelated streams and a
// zero seed does not stick at zero.
class Rng {
public:
    explicit Rng(uint32_t seed) : s_(Scramble(seed)) {}
    uint32_t Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    double Unit() { return static_cast<double>(Next() >> 8) * (1.0 / 16777216.0); }  // [0, 1)
    double Signed() { return Unit() * 2.0 - 1.0; }                                   // [-1, 1)
    double Range(double a, double b) { return a + (b - a) * Unit(); }
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(n)); }
    bool Chance(double p) { return Unit() < p; }
    // 1 +- spread.
    double Vary(double spread) { return 1.0 + spread * Signed(); }

private:
    static uint32_t Scramble(uint32_t x) {
        x ^= 0x9E3779B9u;
        x *= 0x85EBCA6Bu;
        x ^= x >> 13;
        x *= 0xC2B2AE35u;
        x ^= x >> 16;
        return x ? x : 0x6D2B79F5u;
    }
    uint32_t s_;
};

// Topology-preserving state-variable filter: low, band (unity peak) and high outputs at once,
// stable while the cutoff moves.
class Svf {
public:
    void Set(double cutoffHz, double q);
    struct Out {
        float low, band, high;
    };
    Out Process(float x);

private:
    double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1;
    double ic1_ = 0, ic2_ = 0;
};

// Mono samples at kRate. A wrapping track is a loop: what runs past its end continues at its
// start, so tails of late events fold into the beginning and the loop joins without a seam.
struct Track {
    Track(double seconds, bool wrapAround);
    std::vector<float> s;
    bool wrap = false;

    long Size() const { return static_cast<long>(s.size()); }
    double Seconds() const { return static_cast<double>(s.size()) / kRate; }
    static long Index(double seconds);
    // How many of `n` samples from `start` land in the track: all of them on a loop (up to
    // one lap), the ones before the end otherwise.
    long Room(long start, long n) const {
        if (wrap) return std::min(n, Size());
        return std::max(0L, std::min(n, Size() - start));
    }
    void Add(long i, float v) {
        long n = Size();
        if (i >= 0 && i < n) {
            s[static_cast<size_t>(i)] += v;
        } else if (wrap) {
            i %= n;
            if (i < 0) i += n;
            s[static_cast<size_t>(i)] += v;
        }
    }
};

// sin(2 pi cycles) from a table: fast and the same everywhere.
const float* SineTable();  // kSineTableSize + 1 entries, the last repeating the first
inline constexpr int kSineTableSize = 4096;
inline double Sine(double cycles) {
    static const float* const table = SineTable();
    double x = cycles - static_cast<double>(static_cast<long long>(cycles));
    if (x < 0.0) x += 1.0;
    double pos = x * kSineTableSize;
    auto i = static_cast<int>(pos);
    if (i >= kSineTableSize) i = 0;  // a tiny negative input rounds up to a whole cycle
    double frac = pos - i;
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// Attack then exponential fall with time constant `decay`, closed by a short release at
// `length`; or, with `swell`, a smooth rise and fall over the whole length. One value per
// sample, in order.
class Envelope {
public:
    Envelope(double length, double attack, double decay, bool swell);
    // Samples worth rendering: after these the sound has died away (or ended).
    long Audible() const { return audible_; }
    float Next();

private:
    long n_, attack_, releaseStart_, release_, audible_;
    long i_ = 0;
    bool swell_;
    double level_ = 1.0, fall_ = 1.0;
};

double Semitones(double base, double steps);
// The nearest frequency that fits a whole number of cycles into the loop.
double LoopFrequency(double hz, double loopSeconds);

enum class Wave { Sine, Triangle, Saw, Square, Warm };

// A tone whose pitch glides exponentially from f0 to f1 (f1 = 0: steady).
struct Tone {
    double at = 0, length = 0.2;
    double f0 = 440, f1 = 0;
    float amp = 0.3f;
    double attack = 0.005, decay = 0.1;
    bool swell = false;
    Wave wave = Wave::Sine;
    double vibratoHz = 0, vibrato = 0;  // depth as a fraction of the pitch
};
void AddTone(Track& track, const Tone& tone);

// Inharmonic partials for struck things; each ratio decays with its own time.
struct Partial {
    double ratio;
    float amp;
    double decayScale;  // times the bell's decay
};
enum class Material { Chime, Bell, Metal, Glass, Wood };
const std::vector<Partial>& PartialsOf(Material material);
void AddStrike(Track& track, double at, double hz, float amp, double decay, Material material);

enum class Band { Low, Pass, High };
// Filtered noise whose cutoff glides from fc0 to fc1 (fc1 = 0: steady).
struct Noise {
    double at = 0, length = 0.2;
    Band band = Band::Pass;
    double fc0 = 1000, fc1 = 0;
    double q = 0.7;
    float amp = 0.3f;
    double attack = 0.005, decay = 0.1;
    bool swell = false;
    double roughness = 0;  // random amplitude flutter, 0..1
    uint32_t seed = 1;
};
void AddNoise(Track& track, const Noise& noise);

// A plucked string (Karplus-Strong).
struct Pluck {
    double at = 0, hz = 220, length = 1.0;
    float amp = 0.3f;
    double brightness = 0.5;  // 0 dull .. 1 bright
    double sustain = 0.996;   // loss per period
    uint32_t seed = 1;
};
void AddPluck(Track& track, const Pluck& pluck);

// Vowel formants (Hz).
struct Formants {
    double f1, f2, f3;
};
inline constexpr Formants kAh{730, 1090, 2440};
inline constexpr Formants kUh{640, 1190, 2390};
inline constexpr Formants kOh{570, 840, 2410};
inline constexpr Formants kEh{530, 1840, 2480};
inline constexpr Formants kOo{300, 870, 2240};
inline constexpr Formants kEe{270, 2290, 3010};
inline constexpr Formants kAe{660, 1720, 2410};

// A voiced sound: a buzzing source through three formant filters that morph from `from` to
// `to`, with breath noise, pitch jitter and a growl (rough amplitude modulation).
struct Voice {
    double at = 0, length = 0.3;
    double pitch0 = 120, pitch1 = 0;
    Formants from = kAh, to = kAh;
    double formantScale = 1.0;
    float amp = 0.4f;
    double attack = 0.01, decay = 0.2;
    double breath = 0.1, jitter = 0.01, growl = 0.0;
    uint32_t seed = 1;
};
void AddVoice(Track& track, const Voice& voice);

// Random small pops through a band filter: fire, rain, gravel, leaves.
struct Crackle {
    double at = 0, length = 0.5;
    double perSecond = 30;
    double hz = 2000, q = 1.5;
    float amp = 0.3f;
    double attack = 0.01, decay = 10;
    bool swell = false;
    uint32_t seed = 1;
};
void AddCrackle(Track& track, const Crackle& crackle);

// Stick-slip friction ringing a wooden body: hinges, creaking boards, dragged stone.
struct Creak {
    double at = 0, length = 0.6;
    double rate0 = 30, rate1 = 50;  // slips per second
    double body = 400;              // lowest body resonance
    float amp = 0.4f;
    uint32_t seed = 1;
};
void AddCreak(Track& track, const Creak& creak);

// Noise whose filter and loudness wander slowly: wind, surf, distant rumble.
struct Wind {
    double at = 0, length = 2.0;
    Band band = Band::Pass;
    double fc = 600, q = 1.0;
    double sweep = 0.3, sweepHz = 0.1;  // filter wander: depth (a fraction) and rate
    double gust = 0.5, gustHz = 0.15;   // loudness wander: depth and rate
    float amp = 0.3f;
    double fadeIn = 0, fadeOut = 0;
    uint32_t seed = 1;
};
void AddWind(Track& track, const Wind& wind);

// A steady tone without edges, for loops: give it a frequency from LoopFrequency, and a
// wobble rate that fits the loop too.
void AddDrone(Track& track, double hz, float amp, Wave wave, double wobbleHz, double wobble);

// A body blow: a falling low sine with a soft noise burst.
void AddThud(Track& track, double at, double hz, double length, float amp, uint32_t seed);

// A feedback echo; circular on a wrapping track.
void Echo(Track& track, double delaySeconds, float feedback);

// Renders a continuous texture (noise beds, drones) seamlessly into a loop: the texture is
// rendered a little longer than the loop and its tail is cross-faded into the head.
void AddSeamless(Track& loop, double fadeSeconds, const std::function<void(Track&)>& render);

// Final touches: a one-shot loses any DC offset and gets soft edges; a loop keeps its seam.
// Both are scaled so the loudest sample reaches `peak`.
void FinishOneShot(Track& track, float peak);
void FinishLoop(Track& track, float peak);

}  // namespace engine::synth
