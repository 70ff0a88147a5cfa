/*
 * Moves source volumes in a straight line over real time, one step per frame, from a shared list
 * of running fades. FadeTo hooks Tick into the mixer on first use, drops the source's older fade
 * and adds the new one; Crossfade is two such fades. Tick writes each volume through SetVolume and
 * closes the list over fades that ended or lost their source.
 */
#include "engine/audio/AudioFade.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Fade {
    Ref<AudioSource> source;
    float start;
    float target;
    double seconds;
    double elapsed;
    bool stopWhenDone;
};

struct State {
    bool installed = false;
    std::vector<Fade> fades;
};

State& S() {
    static State* s = new State();
    return *s;
}

void Tick() {
    auto& fades = S().fades;
    if (fades.empty()) return;
    double dt = Time::unscaledDeltaTime();
    // Stopping a source or setting its volume never starts a fade, so the list holds still and
    // the running fades close up in place.
    size_t kept = 0;
    for (size_t i = 0; i < fades.size(); ++i) {
        Fade& f = fades[i];
        AudioSource* src = f.source.Get();
        if (!src) continue;
        f.elapsed += dt;
        // seconds is above 0 here, since FadeTo handles the rest at once. From 1.0 to 0.0 over 2
        // s, 0.5 s in gives x = 0.25 and volume 0.75.
        double x = std::clamp(f.elapsed / f.seconds, 0.0, 1.0);
        src->SetVolume(f.start + static_cast<float>(x) * (f.target - f.start));
        if (x < 1.0) {
            if (kept != i) fades[kept] = std::move(f);
            ++kept;
        } else if (f.stopWhenDone) {
            src->Stop();
        }
    }
    fades.erase(fades.begin() + static_cast<std::ptrdiff_t>(kept), fades.end());
}

void Install() {
    auto& s = S();
    if (s.installed) return;
    s.installed = true;
    AudioMixer::AddFrameHook(Tick);
    Application::AddResetHook([] { S().fades.clear(); });
}

}  // namespace

void AudioFade::FadeTo(AudioSource& source, float target, float seconds, bool stopWhenDone) {
    Install();
    // Runs before the new fade is added, so a source never has two entries pulling at its volume.
    Cancel(source);
    if (seconds <= 0.0f) {
        source.SetVolume(target);
        if (stopWhenDone) source.Stop();
        return;
    }
    S().fades.push_back(
        {&source, source.volume(), std::clamp(target, 0.0f, 1.0f), seconds, 0.0, stopWhenDone});
}

void AudioFade::Crossfade(AudioSource& from, AudioSource& to, float seconds, float toVolume) {
    if (&from == &to) {
        FadeTo(to, toVolume, seconds);
        return;
    }
    // A paused source also counts as not playing, so it restarts from the beginning. The volume
    // goes to 0 before Play to avoid a burst at the old level.
    if (!to.isPlaying()) {
        to.SetVolume(0.0f);
        to.Play();
    }
    FadeTo(from, 0.0f, seconds, true);
    FadeTo(to, toVolume, seconds);
}

bool AudioFade::IsFading(const AudioSource& source) {
    const auto& fades = S().fades;
    return std::any_of(fades.begin(), fades.end(), [&](const Fade& f) { return f.source.Get() == &source; });
}

void AudioFade::Cancel(const AudioSource& source) {
    auto& fades = S().fades;
    fades.erase(std::remove_if(fades.begin(), fades.end(),
                               [&](const Fade& f) { return !f.source || f.source.Get() == &source; }),
                fades.end());
}

}  // namespace engine
