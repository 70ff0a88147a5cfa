/*
 * Renders sounds sample by sample and adds them into a Track, so several instruments can be
 * layered. The usual path is to turn seconds into sample indexes, ask Track::Room how many samples
 * fit, then shape an oscillator or seeded noise with an Envelope and call Track::Add. Filter,
 * envelope and generator state lives within one call and advances with the loop, so changing the
 * order of random draws changes the sound. The Finish functions rescale what the track already
 * holds, so they belong after the instruments and Echo.
 */
#include "engine/audio/SynthKit.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

// The cutoff is held between 10 and 19845 Hz (0.45 of kRate), because the tangent climbs without
// bound towards half the sample rate. The integrator state is left alone, so the cutoff can move
// in mid-sound without a reset.
void Svf::Set(double cutoffHz, double q) {
    double fc = std::clamp(cutoffHz, 10.0, kRate * 0.45);
    double g = std::tan(kPi * fc / kRate);
    k_ = 1.0 / std::max(q, 0.05);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

// Solves the filter's feedback for the current sample directly, then updates the two integrators.
// Scaling the band output by k_ holds its peak at one whatever the q. Call Set first: the default
// coefficients leave low and band silent.
Svf::Out Svf::Process(float x) {
    double v3 = x - ic2_;
    double v1 = a1_ * ic1_ + a2_ * v3;
    double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {static_cast<float>(v2), static_cast<float>(k_ * v1), static_cast<float>(x - k_ * v1 - v2)};
}

// Even a zero length gets one sample, so the modulo in Track::Add and the averages in the Finish
// functions have a non-zero divisor.
Track::Track(double seconds, bool wrapAround)
    : s(static_cast<size_t>(std::max<long>(1, Index(seconds))), 0.0f), wrap(wrapAround) {}

long Track::Index(double seconds) {
    return std::lround(seconds * kRate);
}

const float* SineTable() {
    static const std::vector<float> table = [] {
        std::vector<float> t(kSineTableSize + 1);
        for (int i = 0; i <= kSineTableSize; ++i)
            t[static_cast<size_t>(i)] = static_cast<float>(std::sin(2.0 * kPi * i / kSineTableSize));
        // The extra entry lets Sine read table[i + 1] at i = 4095; it is copied because the
        // computed sine of a full turn is not exactly zero.
        t[kSineTableSize] = t[0];
        return t;
    }();
    return table.data();
}

// Converts the times to samples up front. With length 0.2, attack 0 and decay 0.01, n_ is 8820,
// the release covers the last 353 samples and audible_ is 4058, so a caller can skip over half of
// the loop. The release takes at most about a quarter of a very short sound.
Envelope::Envelope(double length, double attack, double decay, bool swell)
    : n_(Track::Index(length)), swell_(swell) {
    attack_ = swell ? 0 : Track::Index(std::max(attack, 0.0));
    release_ = std::max(1L, Track::Index(std::min(0.008, length * 0.25)));
    releaseStart_ = n_ - release_;
    double d = std::max(decay, 1e-4);
    fall_ = std::exp(-1.0 / (d * kRate));
    // Below e^-9.2 (about 1e-4) a decaying sound is no longer worth rendering.
    audible_ = swell ? n_ : std::min(n_, attack_ + static_cast<long>(std::min(9.2 * d * kRate, 1e12)) + 1);
}

// Call once per sample from the first one: the position and the decay level are running state. The
// decay starts at full level right after the attack, and past the end the result is zero.
float Envelope::Next() {
    long i = i_++;
    if (i >= n_) return 0.0f;
    double e;
    if (swell_) {
        // Half a sine cycle, squared: 0 at the start, 1 in the middle, and flat at both ends so
        // there is no click.
        double s = Sine(0.5 * static_cast<double>(i) / static_cast<double>(n_));
        e = s * s;
    } else {
        if (i < attack_) {
            e = static_cast<double>(i) / static_cast<double>(attack_);
        } else {
            e = level_;
            level_ *= fall_;
        }
        // Applies on top of either branch, so a sound whose attack outlasts its length still
        // closes gently.
        if (i > releaseStart_) e *= static_cast<double>(n_ - i) / static_cast<double>(release_);
    }
    return static_cast<float>(e);
}

double Semitones(double base, double steps) {
    return base * std::pow(2.0, steps / 12.0);
}

// Rounds to whole cycles, with at least one: 100.3 Hz in a 2 second loop is 200.6 cycles, which
// becomes 201 cycles, or 100.5 Hz.
double LoopFrequency(double hz, double loopSeconds) {
    double cycles = std::max(1.0, std::round(hz * loopSeconds));
    return cycles / loopSeconds;
}

namespace {

// Softens the jump of a naive saw or square at its edge (polynomial band-limited step).
double PolyBlep(double t, double dt) {
    // With dt as the phase step per sample, only the samples next to the wrap are corrected: from
    // -1 up to 0 after it, and from 0 up to 1 before it. A saw at phase 0 becomes -1 - (-1) = 0,
    // the middle of its jump. The two ranges stay apart only while dt is below 0.5.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Oscillator(Wave wave, double phase, double dt) {
    switch (wave) {
        case Wave::Sine:
            return Sine(phase);
        case Wave::Triangle:
            return 4.0 * std::fabs(phase - 0.5) - 1.0;
        case Wave::Saw:
            return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        case Wave::Square: {
            double v = phase < 0.5 ? 1.0 : -1.0;
            v += PolyBlep(phase, dt);
            // The falling edge lies half a cycle on, so the correction is shifted by 0.5 and
            // subtracted, while the rising edge at phase 0 adds it.
            v -= PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
            return v;
        }
        case Wave::Warm:
            return 0.72 * (Sine(phase) + 0.35 * Sine(2.0 * phase) + 0.12 * Sine(3.0 * phase));
    }
    return 0.0;
}

}  // namespace

void AddTone(Track& track, const Tone& tone) {
    long start = Track::Index(tone.at);
    Envelope env(tone.length, tone.attack, tone.decay, tone.swell);
    long n = track.Room(start, env.Audible());
    double f1 = tone.f1 > 0.0 ? tone.f1 : tone.f0;
    // A constant ratio per sample: gliding from 440 to 220 Hz passes about 311 Hz halfway. The
    // ratio is worked out over the full length, so ending the loop early at Audible does not bend
    // the pitch curve. Both frequencies must be above zero for the logarithm.
    double glide = std::exp(std::log(f1 / tone.f0) / std::max(1L, Track::Index(tone.length)));
    double f = tone.f0;
    double phase = 0.0;
    for (long i = 0; i < n; ++i) {
        double hz = f;
        if (tone.vibrato > 0.0)
            hz *= 1.0 + tone.vibrato * Sine(tone.vibratoHz * static_cast<double>(i) / kRate);
        // The cap keeps PolyBlep's two ranges apart and lets a single subtraction wrap the phase.
        double dt = std::min(hz / kRate, 0.49);
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
        track.Add(start + i, tone.amp * env.Next() * static_cast<float>(Oscillator(tone.wave, phase, dt)));
        f *= glide;
    }
}

const std::vector<Partial>& PartialsOf(Material material) {
    // Ratios of struck bars, bells, plates, glass and wood; higher partials die sooner.
    static const std::vector<Partial> chime{
        {1.0, 1.0f, 1.0}, {2.76, 0.45f, 0.55}, {5.40, 0.22f, 0.3}, {8.93, 0.1f, 0.2}};
    static const std::vector<Partial> bell{{0.5, 0.35f, 1.4}, {1.0, 1.0f, 1.0},  {1.19, 0.45f, 0.8},
                                           {1.5, 0.35f, 0.7}, {2.0, 0.4f, 0.55}, {2.74, 0.2f, 0.4},
                                           {3.76, 0.1f, 0.3}};
    static const std::vector<Partial> metal{{1.0, 1.0f, 1.0},   {1.48, 0.7f, 0.8},  {2.12, 0.55f, 0.6},
                                            {2.91, 0.4f, 0.45}, {3.97, 0.3f, 0.35}, {5.33, 0.18f, 0.25}};
    static const std::vector<Partial> glass{
        {1.0, 1.0f, 1.0}, {2.32, 0.5f, 0.7}, {4.25, 0.3f, 0.45}, {6.63, 0.15f, 0.3}};
    static const std::vector<Partial> wood{{1.0, 1.0f, 1.0}, {2.57, 0.4f, 0.5}, {4.21, 0.15f, 0.3}};
    switch (material) {
        case Material::Chime:
            return chime;
        case Material::Bell:
            return bell;
        case Material::Metal:
            return metal;
        case Material::Glass:
            return glass;
        case Material::Wood:
            return wood;
    }
    // Reached only by a value outside the enum.
    return chime;
}

void AddStrike(Track& track, double at, double hz, float amp, double decay, Material material) {
    const auto& partials = PartialsOf(material);
    for (const Partial& p : partials) {
        double f = hz * p.ratio;
        // Partials near or above half the sample rate would fold back as false pitches. A 3000 Hz
        // chime keeps its 5.40 partial (16200 Hz) and drops the 8.93 one (26790 Hz).
        if (f > kRate * 0.45) continue;
        double d = decay * p.decayScale;
        Tone tone;
        tone.at = at;
        // After 9.5 time constants the level is below 1e-4, so the cut is inaudible; a decay
        // beyond about 0.42 seconds meets the 4 second limit instead and ends through the
        // envelope's release.
        tone.length = std::min(d * 9.5, 4.0);
        tone.f0 = f;
        tone.amp = amp * p.amp / 2.2f;
        tone.attack = 0.0015;
        tone.decay = d;
        AddTone(track, tone);
    }
}

void AddNoise(Track& track, const Noise& noise) {
    long start = Track::Index(noise.at);
    Envelope env(noise.length, noise.attack, noise.decay, noise.swell);
    long n = track.Room(start, env.Audible());
    double fc1 = noise.fc1 > 0.0 ? noise.fc1 : noise.fc0;
    double logRatio = std::log(fc1 / noise.fc0);
    Rng rng(noise.seed);
    Svf filter;
    double flutter = 1.0, flutterTarget = 1.0;
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        // Recomputed every 16 samples because Set needs a tangent. Sample 0 is included, so the
        // filter is ready before its first use.
        if ((i & 15) == 0) filter.Set(noise.fc0 * std::exp(logRatio * (t / noise.length)), noise.q);
        // Picks a new loudness target every 10 ms, which the next line approaches by 1% per sample
        // to avoid clicks. With no roughness nothing is drawn from the generator and the flutter
        // stays at 1.
        if (noise.roughness > 0.0 && (i % 441) == 0) flutterTarget = 1.0 - noise.roughness * rng.Unit();
        flutter += (flutterTarget - flutter) * 0.01;
        Svf::Out o = filter.Process(static_cast<float>(rng.Signed()));
        float v = noise.band == Band::Low ? o.low : noise.band == Band::Pass ? o.band : o.high;
        track.Add(start + i, noise.amp * env.Next() * static_cast<float>(flutter) * v);
    }
}

// Fills a delay line one period long with noise, then reads round it again and again, writing back
// a slightly duller and quieter copy on each lap. The length of the line sets the pitch.
void AddPluck(Track& track, const Pluck& pluck) {
    long start = Track::Index(pluck.at);
    long n = Track::Index(pluck.length);
    // Whole samples only, so the tuning is coarser for high notes: 220 Hz needs 200.45 and gets
    // 200. The minimum of 2 keeps the current and next slots distinct.
    size_t period = static_cast<size_t>(std::max(2L, std::lround(kRate / pluck.hz)));
    std::vector<double> line(period);
    Rng rng(pluck.seed);
    // A darker excitation for a softer pluck.
    double smooth = 1.0 - std::clamp(pluck.brightness, 0.05, 1.0);
    double prev = 0.0;
    for (double& v : line) {
        prev = prev * smooth + rng.Signed() * (1.0 - smooth);
        v = prev;
    }
    double mean = 0.0;
    for (double v : line) mean += v;
    mean /= static_cast<double>(period);
    // Averaging neighbours does not weaken a constant offset, so one left in the line would
    // outlast the fast-dying high partials.
    for (double& v : line) v -= mean;
    size_t idx = 0;
    // The huge decay keeps the level practically at 1: the string fades through its own loop, and
    // the envelope only softens the two ends.
    Envelope env(pluck.length, 0.002, 1e9, false);
    long count = track.Room(start, n);
    for (long i = 0; i < count; ++i) {
        double out = line[idx];
        size_t next = idx + 1 == period ? 0 : idx + 1;
        line[idx] = pluck.sustain * 0.5 * (out + line[next]);
        idx = next;
        track.Add(start + i, pluck.amp * env.Next() * static_cast<float>(out) * 2.0f);
    }
}

void AddVoice(Track& track, const Voice& voice) {
    long start = Track::Index(voice.at);
    long n = Track::Index(voice.length);
    double p1 = voice.pitch1 > 0.0 ? voice.pitch1 : voice.pitch0;
    double glide = std::exp(std::log(p1 / voice.pitch0) / std::max(1L, n));
    double pitch = voice.pitch0;
    Envelope env(voice.length, voice.attack, voice.decay, false);
    Rng rng(voice.seed);
    Svf f1, f2, f3, body;
    body.Set(900, 0.7);
    double phase = 0.0;
    double jitter = 0.0, jitterFrom = 0.0, jitterTo = rng.Signed();
    double growlRate = 28.0 + 14.0 * rng.Unit();
    long count = track.Room(start, n);
    for (long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kRate;
        double x = t / voice.length;
        if ((i % 512) == 0) {
            // Moves in a straight line between random values 512 samples apart, so the pitch
            // wavers smoothly instead of turning to noise.
            jitterFrom = jitterTo;
            jitterTo = rng.Signed();
        }
        jitter = jitterFrom + (jitterTo - jitterFrom) * static_cast<double>(i % 512) / 512.0;
        if ((i & 31) == 0) {
            // Eases the vowel change in and out: a quarter of the way through, m is about 0.16,
            // and halfway it is 0.5.
            double m = x * x * (3.0 - 2.0 * x);
            double s = voice.formantScale;
            double a = voice.from.f1 + (voice.to.f1 - voice.from.f1) * m;
            double b = voice.from.f2 + (voice.to.f2 - voice.from.f2) * m;
            double c = voice.from.f3 + (voice.to.f3 - voice.from.f3) * m;
            // Dividing the centre by a width in Hz gives the q, so the bandwidths stay at 90, 110
            // and 160 Hz while formantScale moves the centres.
            f1.Set(a * s, a * s / 90.0);
            f2.Set(b * s, b * s / 110.0);
            f3.Set(c * s, c * s / 160.0);
        }
        double f = pitch * (1.0 + voice.jitter * jitter);
        pitch *= glide;
        double dt = std::min(f / kRate, 0.49);
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
        double src = (2.0 * phase - 1.0 - PolyBlep(phase, dt)) * (1.0 - voice.breath * 0.6);
        src += rng.Signed() * voice.breath;
        if (voice.growl > 0.0) {
            // Swings between 0 and 1, so growl is the deepest cut: 0.4 lets the level dip to 0.6.
            // The jitter term keeps the beat from being perfectly regular.
            double am = 0.5 * (1.0 + Sine(growlRate * t + 0.3 * jitter));
            src *= 1.0 - voice.growl * am;
        }
        auto s = static_cast<float>(src);
        float v = f1.Process(s).band + 0.7f * f2.Process(s).band + 0.35f * f3.Process(s).band +
                  0.12f * body.Process(s).low;
        track.Add(start + i, voice.amp * env.Next() * v);
    }
}

void AddCrackle(Track& track, const Crackle& crackle) {
    long start = Track::Index(crackle.at);
    Envelope env(crackle.length, crackle.attack, crackle.decay, crackle.swell);
    long n = track.Room(start, env.Audible());
    Rng rng(crackle.seed);
    Svf filter;
    filter.Set(crackle.hz, crackle.q);
    double chance = crackle.perSecond / kRate;
    for (long i = 0; i < n; ++i) {
        float impulse = 0.0f;
        // A pop is a single-sample impulse, and the filter's ringing gives it pitch and length. At
        // 30 per second the chance per sample is about 0.0007.
        if (rng.Unit() < chance) impulse = static_cast<float>(rng.Signed() * (0.3 + 0.7 * rng.Unit())) * 6.0f;
        float v = filter.Process(impulse).band;
        track.Add(start + i, crackle.amp * env.Next() * v);
    }
}

void AddCreak(Track& track, const Creak& creak) {
    long start = Track::Index(creak.at);
    long n = Track::Index(creak.length);
    Rng rng(creak.seed);
    Svf r1, r2, r3;
    r1.Set(creak.body, 14);
    r2.Set(creak.body * 2.3, 16);
    r3.Set(creak.body * 4.1, 18);
    double glide = std::exp(std::log(creak.rate1 / creak.rate0) / std::max(1L, n));
    double base = creak.rate0;
    double phase = 0.0;
    // With swell on, Envelope disregards the attack and decay given here.
    Envelope env(creak.length, 0.03, creak.length, true);
    long count = track.Room(start, n);
    for (long i = 0; i < count; ++i) {
        double rate = base * (1.0 + 0.15 * rng.Signed());
        base *= glide;
        phase += rate / kRate;
        float impulse = 0.0f;
        if (phase >= 1.0) {
            // Keeps the leftover fraction, so the slip rate is not rounded to whole samples.
            phase -= 1.0;
            impulse = static_cast<float>(0.6 + 0.4 * rng.Unit()) * 8.0f;
        }
        float v =
            r1.Process(impulse).band + 0.6f * r2.Process(impulse).band + 0.3f * r3.Process(impulse).band;
        track.Add(start + i, creak.amp * env.Next() * v);
    }
}

void AddWind(Track& track, const Wind& wind) {
    long start = Track::Index(wind.at);
    long n = Track::Index(wind.length);
    Rng rng(wind.seed);
    // Four separate starting phases, drawn in this fixed order, keep the slow waves from lining up
    // and the result repeatable.
    double ph1 = rng.Unit(), ph2 = rng.Unit(), ph3 = rng.Unit(), ph4 = rng.Unit();  // in cycles
    Svf filter;
    long count = track.Room(start, n);
    for (long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kRate;
        if ((i & 31) == 0) {
            double wander = Sine(wind.sweepHz * t + ph1) + 0.5 * Sine(wind.sweepHz * 1.7 * t + ph2);
            // The two sines sum to at most 1.5, so dividing by that holds the cutoff within fc
            // times 1 plus or minus sweep.
            filter.Set(wind.fc * (1.0 + wind.sweep * wander / 1.5), wind.q);
        }
        double g = Sine(wind.gustHz * t + ph3) + 0.5 * Sine(wind.gustHz * 2.3 * t + ph4);
        // Ranges from 1 - gust up to 1: gusts only ever lower the level below amp.
        double loud = 1.0 - wind.gust * 0.5 * (1.0 + g / 1.5);
        double edge = 1.0;
        if (wind.fadeIn > 0.0 && t < wind.fadeIn) edge *= t / wind.fadeIn;
        if (wind.fadeOut > 0.0 && t > wind.length - wind.fadeOut)
            edge *= std::max(0.0, (wind.length - t) / wind.fadeOut);
        Svf::Out o = filter.Process(static_cast<float>(rng.Signed()));
        float v = wind.band == Band::Low ? o.low : wind.band == Band::Pass ? o.band : o.high;
        track.Add(start + i, wind.amp * static_cast<float>(loud * edge) * v);
    }
}

// Covers the whole track from phase 0 with no envelope. The seam is smooth only when both hz and
// wobbleHz complete whole cycles in the track.
void AddDrone(Track& track, double hz, float amp, Wave wave, double wobbleHz, double wobble) {
    long n = track.Size();
    double phase = 0.0;
    double dt = hz / kRate;
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double loud = 1.0 - wobble * 0.5 * (1.0 + Sine(wobbleHz * t));
        track.Add(i, amp * static_cast<float>(loud * Oscillator(wave, phase, dt)));
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
    }
}

void AddThud(Track& track, double at, double hz, double length, float amp, uint32_t seed) {
    Tone body;
    body.at = at;
    body.length = length;
    body.f0 = hz;
    // The pitch drops to 40% over the length, for example from 100 to 40 Hz, while the noise burst
    // below lasts at most 50 ms.
    body.f1 = hz * 0.4;
    body.amp = amp;
    body.attack = 0.001;
    body.decay = length / 3.0;
    AddTone(track, body);
    Noise hit;
    hit.at = at;
    hit.length = std::min(0.05, length);
    hit.band = Band::Low;
    hit.fc0 = 1400;
    hit.fc1 = 300;
    hit.amp = amp * 0.5f;
    hit.attack = 0.0005;
    hit.decay = 0.012;
    hit.seed = seed;
    AddNoise(track, hit);
}

void Echo(Track& track, double delaySeconds, float feedback) {
    long n = track.Size();
    long d = std::max(1L, Track::Index(delaySeconds));
    if (d >= n) return;
    auto& s = track.s;
    if (track.wrap) {
        // Twice round the circle lets the repeats of the end reach the start.
        std::vector<float> dry = s;
        // Each slot is recomputed from the dry copy, so the second lap replaces the first instead
        // of doubling it. With n = 10 and d = 3, slot 0 reads an empty slot 7 on the first lap and
        // a filled one on the second.
        std::vector<float> wet(static_cast<size_t>(n), 0.0f);
        for (long k = 0; k < 2 * n; ++k) {
            long i = k % n;
            long j = (i - d + n) % n;
            wet[static_cast<size_t>(i)] =
                dry[static_cast<size_t>(i)] + feedback * wet[static_cast<size_t>(j)];
        }
        s = std::move(wet);
        return;
    }
    // Going forwards in place makes the echo repeat: the sample read already holds earlier echoes,
    // so feedback 0.5 gives 0.5, then 0.25.
    for (long i = d; i < n; ++i) s[static_cast<size_t>(i)] += feedback * s[static_cast<size_t>(i - d)];
}

// The render callback must fill the longer track it is handed, or the head would be blended with
// silence. The result is added to what the loop already holds.
void AddSeamless(Track& loop, double fadeSeconds, const std::function<void(Track&)>& render) {
    long n = loop.Size();
    long fade = std::min(Track::Index(fadeSeconds), n / 2);
    Track tmp(static_cast<double>(n + fade) / kRate, false);
    render(tmp);
    for (long i = 0; i < n; ++i) {
        float v = tmp.s[static_cast<size_t>(i)];
        if (i < fade) {
            // At i = 0 the output is purely tmp.s[n], the sample that follows the loop's last one,
            // so the seam is continuous. The square roots keep the power level for noise, at about
            // 0.71 each halfway.
            double w = static_cast<double>(i) / static_cast<double>(fade);
            v = static_cast<float>(v * std::sqrt(w) + tmp.s[static_cast<size_t>(n + i)] * std::sqrt(1.0 - w));
        }
        loop.s[static_cast<size_t>(i)] += v;
    }
}

namespace {

// Scales the loudest sample to `peak`; a sparse sound (clicks, crackles) whose average would
// then be faint may go louder, up to `ceiling`, so every clip is about as easy to hear.
void Normalise(Track& track, float peak, float minRms, float ceiling) {
    double top = 0.0, sum = 0.0;
    for (float v : track.s) {
        top = std::max(top, static_cast<double>(std::fabs(v)));
        sum += static_cast<double>(v) * v;
    }
    if (top < 1e-9) return;
    double rms = std::sqrt(sum / static_cast<double>(track.s.size()));
    double gain = peak / top;
    // With top 1, rms 0.02, peak 0.5, minRms 0.06 and ceiling 0.9, the first gain leaves an rms of
    // 0.01, so the gain becomes min(3, 0.9) = 0.9.
    if (rms * gain < minRms) gain = std::min(minRms / rms, ceiling / top);
    for (float& v : track.s) v = static_cast<float>(v * gain);
}

}  // namespace

void FinishOneShot(Track& track, float peak) {
    // A DC blocker at about 20 Hz keeps thuds and noise centred.
    constexpr double kPole = 0.99715;
    double xPrev = 0.0, yPrev = 0.0;
    for (float& v : track.s) {
        double y = v - xPrev + kPole * yPrev;
        xPrev = v;
        yPrev = y;
        v = static_cast<float>(y);
    }
    long n = track.Size();
    // Limiting each fade to a quarter of the track keeps them from overlapping. They follow the DC
    // blocker, which alters the ends, and come before Normalise, which needs the final peak.
    long in = std::min(Track::Index(0.002), n / 4);
    long out = std::min(Track::Index(0.012), n / 4);
    for (long i = 0; i < in; ++i)
        track.s[static_cast<size_t>(i)] *= static_cast<float>(i) / static_cast<float>(in);
    for (long i = 0; i < out; ++i)
        track.s[static_cast<size_t>(n - 1 - i)] *= static_cast<float>(i) / static_cast<float>(out);
    Normalise(track, peak, 0.06f, 0.9f);
}

// Subtracts the plain average because a running filter would start from rest and treat the head
// unlike the tail, opening the seam. Fades are left out for the same reason.
void FinishLoop(Track& track, float peak) {
    double mean = 0.0;
    for (float v : track.s) mean += v;
    mean /= static_cast<double>(track.s.size());
    for (float& v : track.s) v -= static_cast<float>(mean);
    Normalise(track, peak, 0.05f, 0.8f);
}

}  // namespace engine::synth
