/*
 * Turns a clip name into sound: the name is split into lower-case words, the first rule in Choose
 * that fits picks a recipe, and the recipe returns a Plan with a length, a peak and a render
 * function. Planning draws from a generator seeded by the name's hash, so Describe, Render and
 * Make agree on a name. Rendering happens later, on a Track, with seeds captured in the plan, so a
 * clip unloaded and rendered again gets the same samples. Order matters twice: rules are tried
 * from the top, and moving a draw changes the sound of existing names.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthKit.h"
#include "engine/core/Hash.h"

namespace engine {
namespace {

using namespace synth;

// The cast to unsigned char is required: tolower is undefined for negative values other than EOF,
// and a plain char can be negative for bytes above 127.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A clip name taken apart: "Sounds/GettingHitMale3_clip" -> folder "sounds", words
// [getting, hit, male, 3], number 3.
struct Name {
    std::string full;
    std::string folder;
    // Lower-case pieces of the last path part, in order. The folder is not among them, so a folder
    // name cannot trigger a word rule; Choose looks at the folder separately, and only for songs
    // and music.
    std::vector<std::string> words;
    // All words run together, for phrases that the splitting breaks up: LevelUp becomes level and
    // up, but joined still holds levelup.
    std::string joined;
    // The number at the end of the name, or -1 when the name does not end in one of at most five
    // digits.
    int number = -1;
    // Covers the full name with folder and letter case, so Coin1 and coin1 follow the same rule
    // but are seeded differently.
    uint32_t hash = 0;

    // Matches the start of a word and not the whole of it: explo finds explosion and volcan finds
    // volcano, while ring does not find earring. Short prefixes are therefore broad, and a new
    // rule with one has to be checked against the longer words it would also catch.
    bool Has(std::string_view prefix) const {
        for (const auto& w : words) {
            if (w.compare(0, prefix.size(), prefix) == 0) return true;
        }
        return false;
    }
    // Searches the joined words, so a match may cross word borders and may begin in the middle of
    // a word. Level_Up and LevelUp both contain levelup.
    bool Contains(std::string_view part) const { return joined.find(part) != std::string::npos; }
    // A seed per layer of a recipe.
    uint32_t Seed(uint32_t layer) const { return hash ^ (0x9E3779B9u * (layer + 1u)); }
};

// Splits off the folder and the _clip suffix, then cuts the rest into words in a single pass.
// Sounds/GettingHitMale3_clip ends with joined as gettinghitmale3. A name without a slash has an
// empty folder, and one without letters or digits has no words, so no word rule can match it. The
// hash is taken from the full text before anything is removed.
Name Parse(std::string_view full) {
    Name n;
    n.full = std::string(full);
    n.hash = StableHashU32(full);
    std::string_view rest = full;
    // The last slash counts, so nested folders stay together: A/Songs/X has the folder a/songs,
    // which is not equal to songs.
    size_t slash = full.rfind('/');
    if (slash != std::string_view::npos) {
        n.folder = Lower(full.substr(0, slash));
        rest = full.substr(slash + 1);
    }
    // The suffix is compared without regard to case. Asking for more than five characters lets
    // substr count back from the end, and keeps a name that is nothing but the suffix from
    // becoming empty.
    if (rest.size() > 5 && Lower(rest.substr(rest.size() - 5)) == "_clip") rest.remove_suffix(5);
    std::string cur;
    // Ends the current word if there is one. Doing nothing for an empty word lets separators
    // follow one another, as in a__b, without adding blank words.
    auto flush = [&] {
        if (!cur.empty()) n.words.push_back(Lower(cur));
        cur.clear();
    };
    for (size_t i = 0; i < rest.size(); ++i) {
        auto c = static_cast<unsigned char>(rest[i]);
        if (!std::isalnum(c)) {
            flush();
            continue;
        }
        if (!cur.empty()) {
            auto p = static_cast<unsigned char>(cur.back());
            // Looks one character ahead, to tell the last capital of an acronym from the first
            // capital of the next word.
            bool next = i + 1 < rest.size() && std::islower(static_cast<unsigned char>(rest[i + 1]));
            // A word ends between lower and upper case, between a digit and a non-digit, and
            // before the last capital of a run when a lower-case letter follows. HPRegen gives hp
            // and regen: at R the previous character is P and the next is e, while at P the next
            // is R and nothing is cut. The double negation turns isdigit's result, which may be
            // any non-zero int, into a plain true or false that can be compared.
            bool boundary = (std::islower(p) && std::isupper(c)) ||
                            (!!std::isdigit(p) != !!std::isdigit(c)) ||
                            (std::isupper(p) && std::isupper(c) && next);
            if (boundary) flush();
        }
        cur += static_cast<char>(c);
    }
    // The last word has no separator after it to end it.
    flush();
    // Digits are split from letters, so a word that begins with a digit is digits throughout and
    // stoi reads all of it. Five digits at most keep the value at 99999 or below, well inside an
    // int; a longer number leaves -1 in place.
    if (!n.words.empty() && std::isdigit(static_cast<unsigned char>(n.words.back()[0])) &&
        n.words.back().size() < 6)
        n.number = std::stoi(n.words.back());
    for (const auto& w : n.words) n.joined += w;
    return n;
}

// A recipe that has made its choices but not yet any samples. Length and loop flag are known at
// once, which is what lets a lazy clip report its duration; the samples follow when render is run
// on a Track of that length. The family is a label for Describe and has no effect on the sound.
struct Plan {
    std::string family;
    double seconds = 0.5;
    bool loop = false;
    float peak = 0.6f;
    // Must capture by value, because it runs after the recipe function has returned and may run
    // more than once. Anything random inside it comes from a generator made on the spot from a
    // captured seed, which keeps repeated runs equal.
    std::function<void(Track&)> render;
};

// Looping recipes pass true after the render function; leaving it out gives a sound that plays
// once.
Plan MakePlan(std::string family, double seconds, float peak, std::function<void(Track&)> render,
              bool loop = false) {
    Plan p;
    p.family = std::move(family);
    p.seconds = seconds;
    p.peak = peak;
    p.render = std::move(render);
    p.loop = loop;
    return p;
}

// ---- small gestures shared by recipes ----

void Tick(Track& t, double at, double hz, float amp, uint32_t seed) {
    // A 14 ms burst with a 3 ms decay, laid under the start of a longer strike or tone to give it
    // a hard edge. The seed comes from the caller, so that a row of ticks need not carry the same
    // noise each time.
    AddNoise(t, {.at = at,
                 .length = 0.014,
                 .band = Band::Pass,
                 .fc0 = hz,
                 .q = 1.2,
                 .amp = amp,
                 .attack = 0.0005,
                 .decay = 0.003,
                 .seed = seed});
}

// A short tone whose pitch climbs to 2.2 times its start, so 500 Hz ends at 1100 Hz; the quick
// rise is what makes it read as a bubble. The decay is tied to the length, so short and long
// bubbles keep the same shape.
void Bubble(Track& t, double at, double hz, double length, float amp) {
    AddTone(t, {.at = at,
                .length = length,
                .f0 = hz,
                .f1 = hz * 2.2,
                .amp = amp,
                .attack = 0.002,
                .decay = length * 0.45});
}

// Band-passed noise that glides from fc0 to fc1, shaped by a swell instead of an attack and a
// decay. Recipes swap the two ends to get opposite gestures from the same call, such as a swing
// that rises or falls.
void Swoosh(Track& t, double at, double length, double fc0, double fc1, double q, float amp, uint32_t seed) {
    AddNoise(t, {.at = at,
                 .length = length,
                 .band = Band::Pass,
                 .fc0 = fc0,
                 .fc1 = fc1,
                 .q = q,
                 .amp = amp,
                 .swell = true,
                 .seed = seed});
}

// Scatters count glass strikes over a span of time and a span of pitch, each between half and full
// amp so that the cluster does not sound mechanical. The generator belongs to the caller and
// advances with each strike, so changing count alters whatever the caller draws afterwards.
void Sparkle(Track& t, Rng& r, double from, double to, int count, double lo, double hi, float amp) {
    for (int k = 0; k < count; ++k)
        AddStrike(t, r.Range(from, to), r.Range(lo, hi), amp * static_cast<float>(0.5 + 0.5 * r.Unit()),
                  r.Range(0.05, 0.12), Material::Glass);
}

// Notes of a chord on `root`: a major or minor triad with an octave.
std::vector<double> Chord(double root, bool minor) {
    // The order is root, third, fifth, octave. Chords relies on it, taking the first three for the
    // harp and all four for melodies.
    return {root, Semitones(root, minor ? 3 : 4), Semitones(root, 7), root * 2.0};
}

// ---- money ----

Plan Coins(const Name& n, Rng& r) {
    // Any jewel word switches to the higher glass variant, whatever other words the name has.
    bool gem = n.Has("ruby") || n.Has("gem") || n.Has("crystal") || n.Has("diamond");
    // A numbered name sets its own pitch step, so a numbered series spreads evenly; a name without
    // a number draws one.
    int idx = n.number >= 0 ? n.number : r.Below(10);
    // Ten steps of 1.3 semitones, centred on the base pitch: index 0 lies 5.85 semitones below it
    // and index 9 lies 5.85 above. Coin1 gives (1 - 4.5) x 1.3, which is 4.55 below. The modulo
    // puts Coin11 on the same step as Coin1, and the small variation from the hash still sets them
    // apart.
    double base = Semitones(gem ? 2350.0 : 1700.0, 1.3 * ((idx % 10) - 4.5)) * r.Vary(0.03);
    int pings = gem ? 4 + r.Below(2) : 2 + r.Below(3);
    double gap = r.Range(0.045, 0.08);
    double decay = r.Range(0.1, 0.17);
    double ratio = Semitones(1.0, r.Chance(0.5) ? 5 : 7);
    uint32_t seed = n.Seed(1);
    // The time of the last ping, four decay times for it to fade, and a small margin. Three pings
    // with a gap of 0.06 and a decay of 0.12 give 0.12 + 0.48 + 0.05 = 0.65 s.
    double seconds = (pings - 1) * gap + decay * 4.0 + 0.05;
    return MakePlan(gem ? "gem" : "coins", seconds, 0.6f, [=](Track& t) {
        Rng q(seed);
        static const int kPentatonic[] = {0, 2, 4, 7, 9, 12};
        for (int k = 0; k < pings; ++k) {
            // Gems climb a pentatonic scale one step per ping; there are at most five pings, so
            // the six entries do not wrap. Coins alternate between the base and a note 5 or 7
            // semitones above it, and the extra 1.2% per ping keeps a repeated note from being an
            // exact copy.
            double f =
                gem ? Semitones(base, kPentatonic[k % 6]) : base * (k % 2 ? ratio : 1.0) * (1.0 + 0.012 * k);
            AddStrike(t, k * gap, f, k == 0 ? 1.0f : 0.8f, decay, gem ? Material::Glass : Material::Chime);
            Tick(t, k * gap, 7000, 0.25f, seed + static_cast<uint32_t>(k));
        }
        if (gem) Sparkle(t, q, 0.05, seconds * 0.6, 5, 4000, 7000, 0.25f);
    });
}

// Three chimes scattered over the first 0.12 s stand for the coins, then two bells follow at fixed
// times. Buying and selling share everything but the second bell, which lies 4 semitones above the
// first for a purchase and 5 below it for a sale, so the pair rises or falls.
Plan Purchase(const Name& n, Rng& r, bool selling) {
    double base = r.Range(1400, 1900);
    double bell = r.Range(620, 820);
    uint32_t seed = n.Seed(2);
    return MakePlan(selling ? "sale" : "purchase", 1.0, 0.6f, [=](Track& t) {
        Rng q(seed);
        for (int k = 0; k < 3; ++k)
            AddStrike(t, q.Range(0.0, 0.12), base * q.Vary(0.12), 0.6f, 0.09, Material::Chime);
        double second = selling ? Semitones(bell, -5) : Semitones(bell, 4);
        AddStrike(t, 0.16, bell, 0.9f, 0.3, Material::Bell);
        AddStrike(t, 0.30, second, 0.9f, 0.35, Material::Bell);
    });
}

// ---- gear ----

Plan Equip(const Name& n, Rng& r, bool removing) {
    // The kind of gear is decided by the first group of words that matches, so WeaponHeavy is a
    // blade and HeavyHelmet is plate. The variation is drawn before the branches and is common to
    // all kinds, while later draws belong to the branch that is taken.
    uint32_t s1 = n.Seed(3), s2 = n.Seed(4);
    double v = r.Vary(0.1);
    if (n.Has("weapon") || n.Has("sword") || n.Has("blade")) {
        double ring = r.Range(1900, 2600);
        if (removing)
            return MakePlan("unequip-blade", 0.6, 0.55f, [=](Track& t) {
                // Taking a blade off runs the sweep downwards, 6000 to 2400, against 3000 to 6500
                // for putting it on. The thud and the wooden knock land at 0.24 s, just as the
                // sweep runs out at 0.25 s, in place of the ringing metal of the other form.
                AddNoise(t, {.length = 0.25,
                             .band = Band::Pass,
                             .fc0 = 6000 * v,
                             .fc1 = 2400 * v,
                             .q = 3,
                             .amp = 0.6f,
                             .swell = true,
                             .seed = s1});
                AddThud(t, 0.24, 190 * v, 0.14, 0.8f, s2);
                AddStrike(t, 0.24, 320 * v, 0.4f, 0.05, Material::Wood);
            });
        return MakePlan("equip-blade", 0.85, 0.55f, [=](Track& t) {
            AddNoise(t, {.length = 0.24,
                         .band = Band::Pass,
                         .fc0 = 3000 * v,
                         .fc1 = 6500 * v,
                         .q = 3,
                         .amp = 0.6f,
                         .swell = true,
                         .seed = s1});
            // The ring starts at 0.2 s, before the sweep ends at 0.24 s, so the one runs into the
            // other without a gap.
            AddStrike(t, 0.2, ring, 0.7f, 0.3, Material::Metal);
        });
    }
    if (n.Has("heavy") || n.Has("plate")) {
        // Plate, helmets and trinkets use the same sound in both directions, and only the family
        // label changes. Here a second metal strike, 12% higher and 0.16 s later, suggests pieces
        // settling against one another.
        double f = r.Range(360, 520);
        return MakePlan(removing ? "unequip-plate" : "equip-plate", 0.7, 0.6f, [=](Track& t) {
            AddStrike(t, 0.0, f, 0.9f, 0.12, Material::Metal);
            AddNoise(t, {.length = 0.04,
                         .band = Band::Pass,
                         .fc0 = 2500,
                         .q = 1,
                         .amp = 0.5f,
                         .attack = 0.001,
                         .decay = 0.012,
                         .seed = s1});
            AddThud(t, 0.0, 95 * v, 0.15, 0.6f, s2);
            AddStrike(t, 0.16, f * 1.12, 0.6f, 0.1, Material::Metal);
        });
    }
    if (n.Has("helmet") || n.Has("helm")) {
        double f = r.Range(760, 1050);
        return MakePlan(removing ? "unequip-helmet" : "equip-helmet", 0.7, 0.55f, [=](Track& t) {
            AddStrike(t, 0.0, f, 0.9f, 0.25, Material::Metal);
            AddThud(t, 0.0, 140 * v, 0.1, 0.5f, s1);
            Tick(t, 0.0, 5000, 0.3f, s2);
        });
    }
    if (n.Has("trinket") || n.Has("ring") || n.Has("amulet") || n.Has("jewel")) {
        // Five to seven tiny chimes within a quarter of a second. The count is drawn while
        // planning; positions and pitches are drawn while rendering, from a generator that
        // restarts at s1 each time.
        int count = 5 + r.Below(3);
        return MakePlan(removing ? "unequip-trinket" : "equip-trinket", 0.5, 0.5f, [=](Track& t) {
            Rng q(s1);
            for (int k = 0; k < count; ++k)
                AddStrike(t, q.Range(0.0, 0.25), q.Range(3000, 5500) * v, 0.6f, q.Range(0.06, 0.1),
                          Material::Chime);
        });
    }
    if (n.Has("light") || n.Has("cloth") || n.Has("armor") || n.Has("armour")) {
        // Two brushes of noise, both falling in pitch, begin at 0 and 0.13 s. Removing uses a
        // lower band and ends in a soft thud, while putting on ends in a faint metal tap at 0.27
        // s, like a buckle.
        double hi = removing ? 1100 : 1500;
        return MakePlan(removing ? "unequip-cloth" : "equip-cloth", 0.5, 0.5f, [=](Track& t) {
            Swoosh(t, 0.0, 0.12, hi * v, hi * 0.6 * v, 0.8, 0.6f, s1);
            Swoosh(t, 0.13, 0.16, hi * 0.9 * v, hi * 0.55 * v, 0.8, 0.5f, s2);
            if (removing)
                AddThud(t, 0.3, 110 * v, 0.12, 0.3f, s2);
            else
                AddStrike(t, 0.27, 3200 * v, 0.25f, 0.04, Material::Metal);
        });
    }
    // Gear that names no known kind gets a brush of cloth and one metal strike.
    double f = r.Range(500, 900);
    return MakePlan(removing ? "unequip" : "equip", 0.45, 0.55f, [=](Track& t) {
        Swoosh(t, 0.0, 0.1, 1200 * v, 700 * v, 0.8, 0.4f, s1);
        AddStrike(t, 0.09, f, 0.7f, 0.08, Material::Metal);
    });
}

// ---- potions and bottles ----

Plan Potion(const Name& n, Rng& r) {
    // Tested from particular actions to the general one: pouring, brewing, handling a bottle, and
    // drinking when none of these fits. RefillBottle is therefore a pour although it also names a
    // bottle. The two seeds serve all four branches, which works because one name takes only one
    // of them.
    uint32_t s1 = n.Seed(5), s2 = n.Seed(6);
    double v = r.Vary(0.12);
    if (n.Has("refill") || n.Has("pour") || n.Has("fill")) {
        return MakePlan("pour", 1.1, 0.55f, [=](Track& t) {
            Rng q(s1);
            // The band climbs from 650 to 2300 over 0.9 s, as a filling vessel rises in pitch. The
            // ten bubbles start inside that span, and a touch of glass at 0.95 s closes it once
            // the noise has ended.
            AddNoise(t, {.length = 0.9,
                         .band = Band::Pass,
                         .fc0 = 650 * v,
                         .fc1 = 2300 * v,
                         .q = 4,
                         .amp = 0.5f,
                         .swell = true,
                         .roughness = 0.5,
                         .seed = s2});
            for (int k = 0; k < 10; ++k) Bubble(t, q.Range(0.05, 0.85), q.Range(600, 1500) * v, 0.025, 0.35f);
            AddStrike(t, 0.95, 2500 * v, 0.35f, 0.08, Material::Glass);
        });
    }
    if (n.Has("brew") || n.Has("cauldron") || n.Has("boil")) {
        int bubbles = 18 + r.Below(8);
        return MakePlan("brew", 1.6, 0.55f, [=](Track& t) {
            Rng q(s1);
            AddNoise(t, {.length = 1.4,
                         .band = Band::Low,
                         .fc0 = 500,
                         .q = 0.7,
                         .amp = 0.25f,
                         .swell = true,
                         .seed = s2});
            // There are 18 to 25 bubbles over a low simmer, and the sparkle near the end overlaps
            // the last of them. Both draw from the same generator, so a change to the bubble loop
            // also changes the sparkle.
            for (int k = 0; k < bubbles; ++k)
                Bubble(t, q.Range(0.0, 1.25), q.Range(250, 700) * v, q.Range(0.03, 0.06), 0.4f);
            Sparkle(t, q, 1.1, 1.35, 3, 2500, 4500, 0.3f);
        });
    }
    if (n.Has("bottle") || n.Has("flask") || n.Has("vial")) {
        // Words of putting away choose the lower glass pitch and add a thud for the surface the
        // bottle meets. Without them the second part is a soft low noise, for the liquid moving
        // inside.
        bool down = n.Has("put") || n.Has("back") || n.Has("place");
        double f = (down ? 2200 : 2900) * v;
        return MakePlan("bottle", 0.5, 0.5f, [=](Track& t) {
            AddStrike(t, 0.0, f, 0.8f, 0.12, Material::Glass);
            AddStrike(t, 0.06, f * 1.17, 0.4f, 0.08, Material::Glass);
            if (down)
                AddThud(t, 0.0, 220 * v, 0.08, 0.4f, s1);
            else
                AddNoise(t, {.at = 0.04,
                             .length = 0.22,
                             .band = Band::Low,
                             .fc0 = 500,
                             .q = 1,
                             .amp = 0.3f,
                             .swell = true,
                             .seed = s2});
        });
    }
    // Two or three gulps 0.22 s apart. Two give a length of 0.84 s with the closing glass at 0.49
    // s, three give 1.06 s and 0.71 s, so the glass has 0.35 s left to ring in both cases.
    int gulps = 2 + r.Below(2);
    return MakePlan("drink", 0.4 + gulps * 0.22, 0.55f, [=](Track& t) {
        for (int k = 0; k < gulps; ++k) {
            double at = k * 0.22;
            AddTone(t, {.at = at,
                        .length = 0.07,
                        .f0 = 170 * v,
                        .f1 = 420 * v,
                        .amp = 0.7f,
                        .attack = 0.004,
                        .decay = 0.03});
            AddNoise(t, {.at = at,
                         .length = 0.08,
                         .band = Band::Low,
                         .fc0 = 600,
                         .q = 1,
                         .amp = 0.3f,
                         .swell = true,
                         .seed = s1 + static_cast<uint32_t>(k)});
        }
        AddStrike(t, gulps * 0.22 + 0.05, 2600 * v, 0.4f, 0.12, Material::Glass);
    });
}

// ---- combat ----

Plan Bow(const Name& n, Rng& r) {
    // A plucked string gives the release, and high noise starting 0.02 s later gives the arrow,
    // its band sinking from 5200 to 2400 as it leaves. Pitch and brightness of the string come
    // from the name, so different bows can be told apart while the flight keeps one shape.
    double f = r.Range(95, 135);
    double bright = r.Range(0.6, 0.9);
    uint32_t s1 = n.Seed(7), s2 = n.Seed(8);
    return MakePlan("bow", 0.5, 0.6f, [=](Track& t) {
        AddPluck(t, {.at = 0.0,
                     .hz = f,
                     .length = 0.4,
                     .amp = 0.8f,
                     .brightness = bright,
                     .sustain = 0.99,
                     .seed = s1});
        AddNoise(t, {.at = 0.02,
                     .length = 0.28,
                     .band = Band::High,
                     .fc0 = 5200,
                     .fc1 = 2400,
                     .q = 0.8,
                     .amp = 0.45f,
                     .swell = true,
                     .seed = s2});
    });
}

// One blow built from layers that share the moment at. For an execute, finish or slash it is put
// back to 0.16 s, which makes room for a swing of 0.18 s that runs into it, and a second, deeper
// thud follows 0.02 s after. Every layer of the blow has to use at, or it would sound during the
// swing.
Plan HeavyImpact(const Name& n, Rng& r) {
    bool execute = n.Has("execute") || n.Has("finish") || n.Has("slash");
    double v = r.Vary(0.1);
    uint32_t s1 = n.Seed(9), s2 = n.Seed(10);
    double at = execute ? 0.16 : 0.0;
    return MakePlan("heavy-impact", execute ? 0.85 : 0.6, 0.75f, [=](Track& t) {
        if (execute) Swoosh(t, 0.0, 0.18, 800 * v, 3200 * v, 1.8, 0.6f, s1);
        AddThud(t, at, 110 * v, 0.35, 1.0f, s2);
        AddNoise(t, {.at = at,
                     .length = 0.14,
                     .band = Band::Low,
                     .fc0 = 1600,
                     .fc1 = 300,
                     .q = 0.8,
                     .amp = 0.6f,
                     .attack = 0.001,
                     .decay = 0.04,
                     .seed = s1});
        AddStrike(t, at, 700 * v, 0.35f, 0.08, Material::Metal);
        AddNoise(t, {.at = at,
                     .length = 0.03,
                     .band = Band::Pass,
                     .fc0 = 2500,
                     .q = 1.2,
                     .amp = 0.5f,
                     .attack = 0.0005,
                     .decay = 0.01,
                     .seed = s2});
        if (execute) AddThud(t, at + 0.02, 55, 0.45, 0.6f, s1);
    });
}

// Deep and dodge names get fixed shapes with a small variation, and the rest are drawn freely.
// About half of those sweep downwards by swapping the two ends, so a set of numbered swings does
// not sound like one repeated. The ranges of lo and hi do not overlap, which gives the sweep a
// clear direction whatever is drawn.
Plan Swish(const Name& n, Rng& r) {
    uint32_t s1 = n.Seed(11), s2 = n.Seed(12);
    if (n.Has("deep")) {
        double v = r.Vary(0.1);
        return MakePlan("deep-woosh", 0.9, 0.55f, [=](Track& t) {
            Swoosh(t, 0.0, 0.8, 150 * v, 650 * v, 1.2, 0.8f, s1);
            // A tone gliding from 52 down to 36 Hz puts weight under the noise, which on its own
            // would sound thin.
            AddTone(t, {.length = 0.8, .f0 = 52 * v, .f1 = 36 * v, .amp = 0.35f, .swell = true});
        });
    }
    if (n.Has("dodge") || n.Has("evade")) {
        double v = r.Vary(0.1);
        return MakePlan("dodge", 0.4, 0.5f, [=](Track& t) {
            // The second swoosh begins at 0.12 s, before the first ends at 0.14 s, so the two read
            // as one double movement.
            Swoosh(t, 0.0, 0.14, 900 * v, 4200 * v, 2, 0.7f, s1);
            Swoosh(t, 0.12, 0.16, 1200 * v, 3000 * v, 2.5, 0.45f, s2);
        });
    }
    double lo = r.Range(500, 900), hi = r.Range(2400, 3400);
    bool down = r.Chance(0.5);
    double length = r.Range(0.18, 0.28);
    double q = r.Range(1.4, 2.6);
    return MakePlan("swish", length + 0.05, 0.55f, [=](Track& t) {
        Swoosh(t, 0.0, length, down ? hi : lo, down ? lo : hi, q, 0.8f, s1);
        AddNoise(t, {.length = length * 0.8,
                     .band = Band::High,
                     .fc0 = 5000,
                     .q = 0.7,
                     .amp = 0.2f,
                     .swell = true,
                     .seed = s2});
    });
}

// Deflections get a long tone that sinks to 0.8 of its pitch, other metal a short clank more than
// an octave lower. The strike at 0.68 of the tone is no simple ratio to it, which keeps the ring
// metallic and not musical.
Plan Metal(const Name& n, Rng& r) {
    uint32_t s1 = n.Seed(13), s2 = n.Seed(14);
    if (n.Has("deflect") || n.Has("parry") || n.Has("block") || n.Has("ricochet")) {
        double f = r.Range(2300, 2900);
        return MakePlan("ricochet", 0.6, 0.55f, [=](Track& t) {
            AddTone(t, {.length = 0.45, .f0 = f, .f1 = f * 0.8, .amp = 0.5f, .attack = 0.001, .decay = 0.12});
            AddStrike(t, 0.0, f * 0.68, 0.7f, 0.18, Material::Metal);
            Tick(t, 0.0, 6000, 0.4f, s1);
        });
    }
    double f = r.Range(480, 950);
    double decay = r.Range(0.05, 0.09);
    return MakePlan("metal-clank", 0.35, 0.55f, [=](Track& t) {
        AddStrike(t, 0.0, f, 0.9f, decay, Material::Metal);
        AddNoise(t, {.length = 0.03,
                     .band = Band::Pass,
                     .fc0 = 3000,
                     .q = 1,
                     .amp = 0.5f,
                     .attack = 0.0005,
                     .decay = 0.008,
                     .seed = s1});
        AddThud(t, 0.0, 120, 0.1, 0.35f, s2);
    });
}

// Stone is tested before door, so a stone door knocks as stone. The length grows with the count:
// three door knocks 0.18 s apart take 0.25 + 0.54 = 0.79 s, with the last one at 0.36 s.
Plan Knock(const Name& n, Rng& r) {
    uint32_t s = n.Seed(15);
    double v = r.Vary(0.12);
    if (n.Has("stone") || n.Has("rock")) {
        int count = 1 + r.Below(2);
        return MakePlan("knock-stone", 0.25 + count * 0.14, 0.55f, [=](Track& t) {
            for (int k = 0; k < count; ++k) {
                double at = k * 0.14;
                AddNoise(t, {.at = at,
                             .length = 0.05,
                             .band = Band::Pass,
                             .fc0 = 2500 * v,
                             .q = 3,
                             .amp = 0.8f,
                             .attack = 0.0005,
                             .decay = 0.012,
                             .seed = s + static_cast<uint32_t>(k)});
                AddThud(t, at, 250 * v, 0.06, 0.5f, s ^ static_cast<uint32_t>(k));
                // Grit falling after the knock. Its seed is the same for each knock, unlike the
                // seeds of the two layers above.
                AddCrackle(t, {.at = at,
                               .length = 0.08,
                               .perSecond = 300,
                               .hz = 3500,
                               .q = 2,
                               .amp = 0.3f,
                               .attack = 0.001,
                               .decay = 0.02,
                               .seed = s + 7});
            }
        });
    }
    // Doors get two or three knocks on a low body, other wood one or two on a higher one. Each
    // knock puts a thud, a resonant noise at the body pitch and a wooden strike 2.4 times above it
    // on the same moment, so that they are heard as one.
    bool door = n.Has("door") || n.Has("gate");
    int count = door ? 2 + r.Below(2) : 1 + r.Below(2);
    double gap = r.Range(0.15, 0.2);
    double body = (door ? 450 : 780) * v;
    return MakePlan(door ? "knock-door" : "knock-wood", 0.25 + count * gap, 0.6f, [=](Track& t) {
        for (int k = 0; k < count; ++k) {
            double at = k * gap;
            AddThud(t, at, (door ? 150 : 210) * v, 0.1, 0.6f, s + static_cast<uint32_t>(k));
            AddNoise(t, {.at = at,
                         .length = 0.08,
                         .band = Band::Pass,
                         .fc0 = body,
                         .q = 6,
                         .amp = 1.0f,
                         .attack = 0.0005,
                         .decay = 0.025,
                         .seed = s + 11 + static_cast<uint32_t>(k)});
            AddStrike(t, at, body * 2.4, 0.3f, 0.03, Material::Wood);
        }
    });
}

// The plain hit: a thud under a burst of noise whose filter closes down to 400. About half of the
// names add a thin high layer, and since that is decided while planning, a given name either has
// it on each render or on none.
Plan Impact(const Name& n, Rng& r) {
    double f = r.Range(115, 170);
    double bright = r.Range(1400, 2800);
    double length = r.Range(0.15, 0.22);
    bool blade = r.Chance(0.5);
    uint32_t s1 = n.Seed(16), s2 = n.Seed(17);
    return MakePlan("impact", length + 0.12, 0.65f, [=](Track& t) {
        AddThud(t, 0.0, f, length, 1.0f, s1);
        AddNoise(t, {.length = 0.07,
                     .band = Band::Low,
                     .fc0 = bright,
                     .fc1 = 400,
                     .q = 0.8,
                     .amp = 0.6f,
                     .attack = 0.0005,
                     .decay = 0.02,
                     .seed = s2});
        if (blade)
            AddNoise(t, {.length = 0.05,
                         .band = Band::High,
                         .fc0 = 4000,
                         .q = 0.8,
                         .amp = 0.25f,
                         .attack = 0.001,
                         .decay = 0.015,
                         .seed = s1 + 3});
    });
}

// Three layers of different length: the filter of the boom closes from 2500 to 150 over 1.2 s, a
// low thud carries the first 0.6 s, and crackling debris starts at 0.05 s. Body, gore and splat
// words add three wet bursts within the first quarter second, each a noise and a falling tone at
// the same moment.
Plan Explosion(const Name& n, Rng& r) {
    bool wet = n.Has("body") || n.Has("gore") || n.Has("splat");
    double v = r.Vary(0.1);
    uint32_t s1 = n.Seed(18), s2 = n.Seed(19), s3 = n.Seed(20);
    return MakePlan("explosion", 1.3, 0.7f, [=](Track& t) {
        AddNoise(t, {.length = 1.2,
                     .band = Band::Low,
                     .fc0 = 2500 * v,
                     .fc1 = 150 * v,
                     .q = 0.7,
                     .amp = 0.9f,
                     .attack = 0.004,
                     .decay = 0.3,
                     .seed = s1});
        AddThud(t, 0.0, 70 * v, 0.6, 0.9f, s2);
        AddCrackle(t, {.at = 0.05,
                       .length = 0.9,
                       .perSecond = 40,
                       .hz = 1800,
                       .q = 2,
                       .amp = 0.5f,
                       .attack = 0.01,
                       .decay = 0.3,
                       .seed = s3});
        if (wet) {
            Rng q(s3);
            for (int k = 0; k < 3; ++k) {
                double at = q.Range(0.0, 0.25);
                AddNoise(t, {.at = at,
                             .length = 0.12,
                             .band = Band::Pass,
                             .fc0 = 900,
                             .q = 2,
                             .amp = 0.6f,
                             .attack = 0.002,
                             .decay = 0.04,
                             .seed = s1 + static_cast<uint32_t>(k)});
                AddTone(t, {.at = at,
                            .length = 0.12,
                            .f0 = 300,
                            .f1 = 120,
                            .amp = 0.35f,
                            .attack = 0.002,
                            .decay = 0.04});
            }
        }
    });
}

// Three different sounds behind one subject: a burst that flares up, a fire being lit, and one
// that burns on. Burst words are tested before lighting words, and a name with neither, such as
// Campfire, gives the loop.
Plan Fire(const Name& n, Rng& r) {
    double v = r.Vary(0.1);
    uint32_t s1 = n.Seed(21), s2 = n.Seed(22), s3 = n.Seed(23);
    if (n.Has("ignite") || n.Has("burst") || n.Has("flare")) {
        return MakePlan("ignite", 0.9, 0.6f, [=](Track& t) {
            // The band opens from 200 up to 2500, the reverse of an explosion, and the attack of
            // 0.06 s lets the flame swell instead of striking.
            AddNoise(t, {.length = 0.55,
                         .band = Band::Low,
                         .fc0 = 200 * v,
                         .fc1 = 2500 * v,
                         .q = 0.8,
                         .amp = 0.9f,
                         .attack = 0.06,
                         .decay = 0.25,
                         .seed = s1});
            AddThud(t, 0.02, 60 * v, 0.3, 0.5f, s2);
            AddCrackle(t, {.at = 0.1,
                           .length = 0.7,
                           .perSecond = 35,
                           .hz = 2000,
                           .q = 2,
                           .amp = 0.5f,
                           .attack = 0.05,
                           .decay = 0.3,
                           .seed = s3});
        });
    }
    if (n.Has("light") || n.Has("strike") || n.Has("match") || n.Has("kindle")) {
        return MakePlan("light-fire", 1.4, 0.6f, [=](Track& t) {
            // The layers follow the order of a match: two short scratches, a swoosh from 0.08 s as
            // it catches, and crackles from 0.3 s. The swoosh lasts until 0.58 s, so there is no
            // silence between catching and burning.
            AddNoise(t, {.length = 0.04,
                         .band = Band::High,
                         .fc0 = 3500,
                         .q = 0.8,
                         .amp = 0.7f,
                         .attack = 0.001,
                         .decay = 0.012,
                         .seed = s1});
            AddNoise(t, {.length = 0.09,
                         .band = Band::Pass,
                         .fc0 = 2000,
                         .q = 1.5,
                         .amp = 0.5f,
                         .attack = 0.002,
                         .decay = 0.03,
                         .seed = s2});
            Swoosh(t, 0.08, 0.5, 300 * v, 1500 * v, 0.9, 0.7f, s3);
            AddCrackle(t, {.at = 0.3,
                           .length = 1.05,
                           .perSecond = 28,
                           .hz = 1900,
                           .q = 2,
                           .amp = 0.6f,
                           .swell = true,
                           .seed = s1 + 5});
        });
    }
    // A fire that burns on: a seamless loop of crackles over a soft roar.
    double seconds = r.Range(3.5, 4.5);
    return MakePlan(
        "fire", seconds, 0.5f,
        [=](Track& t) {
            AddSeamless(t, 0.5, [&](Track& bed) {
                // Layers take their length from the bed that AddSeamless hands over and not from
                // the track, so that they fill all of it whatever its size.
                double len = bed.Seconds();
                AddWind(bed, {.length = len,
                              .band = Band::Low,
                              .fc = 260 * v,
                              .q = 0.7,
                              .sweep = 0.2,
                              .sweepHz = 0.4,
                              .gust = 0.3,
                              .gustHz = 0.5,
                              .amp = 0.5f,
                              .seed = s1});
                // No attack and a decay of 1e9 s keep the level flat. With an ordinary decay the
                // end of the loop would be quieter than its beginning, and each repeat would be
                // heard. The second crackle is slower, lower and a little louder, for the larger
                // snaps.
                AddCrackle(bed, {.length = len,
                                 .perSecond = 25,
                                 .hz = 1800,
                                 .q = 2,
                                 .amp = 0.7f,
                                 .attack = 0.0,
                                 .decay = 1e9,
                                 .seed = s2});
                AddCrackle(bed, {.length = len,
                                 .perSecond = 6,
                                 .hz = 900,
                                 .q = 3,
                                 .amp = 0.8f,
                                 .attack = 0.0,
                                 .decay = 1e9,
                                 .seed = s3});
            });
        },
        true);
}

// High noise and dense crackles cover the same 1.25 s and both swell, so they come up and go down
// together. The six bubbles start between 0.1 and 1.0 s, which keeps them out of the fading tail.
Plan Sizzle(const Name& n, Rng& r) {
    double v = r.Vary(0.1);
    uint32_t s1 = n.Seed(24), s2 = n.Seed(25);
    return MakePlan("sizzle", 1.3, 0.55f, [=](Track& t) {
        Rng q(s2);
        AddNoise(t, {.length = 1.25,
                     .band = Band::High,
                     .fc0 = 4500 * v,
                     .q = 0.7,
                     .amp = 0.45f,
                     .swell = true,
                     .roughness = 0.6,
                     .seed = s1});
        AddCrackle(
            t, {.length = 1.25, .perSecond = 60, .hz = 3500, .q = 2, .amp = 0.6f, .swell = true, .seed = s2});
        for (int k = 0; k < 6; ++k) Bubble(t, q.Range(0.1, 1.0), q.Range(300, 600), 0.04, 0.3f);
    });
}

// ---- rewards and progress ----

Plan Rise(const Name& n, Rng& r) {
    uint32_t s1 = n.Seed(26), s2 = n.Seed(27);
    // Seven possible roots, from 3 semitones below 392 to 3 above, with a small variation on top.
    // It is drawn ahead of the branches, so removing it would shift the draws of the rage branch,
    // which does not use it.
    double root = Semitones(392.0, r.Below(7) - 3) * r.Vary(0.01);
    if (n.Has("rage") || n.Has("fury")) {
        // A missing number counts as level 1, and higher ones stop at 5. The clamp also guards the
        // table below: level 5 plays 2 + 5 = 7 notes, which is exactly the number of entries in
        // kSteps.
        int level = std::clamp(n.number > 0 ? n.number : 1, 1, 5);
        // Each level starts two semitones higher and adds a note. Level 3 begins 4 semitones above
        // level 1, apart from the variation, plays five notes and lasts 5 x 0.09 + 0.55 = 1.0 s.
        double base = Semitones(196.0, (level - 1) * 2) * r.Vary(0.02);
        int notes = 2 + level;
        return MakePlan("rise-rage", notes * 0.09 + 0.55, 0.65f, [=](Track& t) {
            static const int kSteps[] = {0, 4, 7, 12, 16, 19, 24};
            AddThud(t, 0.0, 80, 0.2, 0.7f, s1);
            for (int k = 0; k < notes; ++k) {
                double f = Semitones(base, kSteps[k]);
                // The last note is held for 0.5 s against 0.16 s for the others, so the run lands
                // on it. A saw on the note and a square an octave below it move together.
                bool last = k == notes - 1;
                AddTone(t, {.at = k * 0.09,
                            .length = last ? 0.5 : 0.16,
                            .f0 = f,
                            .amp = 0.35f,
                            .attack = 0.004,
                            .decay = last ? 0.2 : 0.07,
                            .wave = Wave::Saw});
                AddTone(t, {.at = k * 0.09,
                            .length = last ? 0.5 : 0.16,
                            .f0 = f * 0.5,
                            .amp = 0.3f,
                            .attack = 0.004,
                            .decay = last ? 0.2 : 0.07,
                            .wave = Wave::Square});
            }
        });
    }
    if (n.Has("obsidian") || n.Has("dark") || n.Has("shadow")) {
        return MakePlan("rise-crystal", 1.4, 0.55f, [=](Track& t) {
            static const int kSteps[] = {0, 3, 7, 10, 14};
            AddTone(t, {.length = 1.3, .f0 = root * 0.25, .amp = 0.35f, .swell = true, .wave = Wave::Warm});
            for (int k = 0; k < 5; ++k)
                AddStrike(t, k * 0.1, Semitones(root * 2.0, kSteps[k]), 0.7f, 0.3, Material::Glass);
        });
    }
    if (n.Has("lore") || n.Has("secret") || n.Has("discover") || n.Has("mystery")) {
        return MakePlan("rise-lore", 1.6, 0.55f, [=](Track& t) {
            static const int kSteps[] = {0, 2, 7, 9, 14};
            // The bells go on a track of their own so that the echo applies to them alone and not
            // to the low tone added afterwards. They are then summed in sample by sample, up to
            // the end of the shorter track in case the two lengths differ.
            Track bells(1.6, false);
            for (int k = 0; k < 5; ++k)
                AddStrike(bells, k * 0.14, Semitones(root, kSteps[k]), 0.7f, 0.35, Material::Bell);
            Echo(bells, 0.19, 0.3f);
            for (size_t i = 0; i < std::min(t.s.size(), bells.s.size()); ++i) t.s[i] += bells.s[i];
            AddTone(t, {.length = 1.5, .f0 = root * 0.5, .amp = 0.15f, .swell = true, .wave = Wave::Warm});
        });
    }
    if (n.Has("start") || n.Has("begin") || n.Has("horn")) {
        // The call steps up through root, fifth and octave. Each note is played twice at one
        // pitch, a thin saw under a louder warm wave. The first two last 0.19 s with 0.2 s between
        // their starts, so they stay just separate, and the third is held for 0.7 s.
        double base = root * 0.75;
        return MakePlan("horn-call", 1.2, 0.6f, [=](Track& t) {
            AddThud(t, 0.0, 70, 0.3, 0.6f, s1);
            static const int kSteps[] = {0, 7, 12};
            for (int k = 0; k < 3; ++k) {
                bool last = k == 2;
                double at = k * 0.2;
                double len = last ? 0.7 : 0.19;
                AddTone(t, {.at = at,
                            .length = len,
                            .f0 = Semitones(base, kSteps[k]),
                            .amp = 0.25f,
                            .attack = 0.02,
                            .decay = last ? 0.5 : 1.0,
                            .wave = Wave::Saw});
                AddTone(t, {.at = at,
                            .length = len,
                            .f0 = Semitones(base, kSteps[k]),
                            .amp = 0.4f,
                            .attack = 0.02,
                            .decay = last ? 0.5 : 1.0,
                            .wave = Wave::Warm});
            }
        });
    }
    // Four or five notes of a major arpeggio, within the six table entries. They last 0.5 s but
    // start at most 0.1 s apart, so they pile up into a chord, and the sparkle comes in one step
    // after the last of them. Five notes at 0.08 s make 0.4 + 0.8 = 1.2 s.
    int notes = 4 + r.Below(2);
    double step = r.Range(0.07, 0.1);
    return MakePlan("rise", notes * step + 0.8, 0.6f, [=](Track& t) {
        static const int kSteps[] = {0, 4, 7, 12, 16, 19};
        Rng q(s2);
        for (int k = 0; k < notes; ++k) {
            double f = Semitones(root, kSteps[k]);
            AddTone(t, {.at = k * step,
                        .length = 0.5,
                        .f0 = f,
                        .amp = 0.4f,
                        .attack = 0.005,
                        .decay = 0.18,
                        .wave = Wave::Triangle});
            AddStrike(t, k * step, f * 2.0, 0.35f, 0.2, Material::Chime);
        }
        Sparkle(t, q, notes * step, notes * step + 0.3, 4, 3000, 6000, 0.25f);
    });
}

// Enemy healing starts lower, sweeps up by half its pitch instead of an octave and ends on a minor
// chord. A fountain adds water noise and bubbles and runs 0.3 s longer. A name that says both gets
// both changes in the sound but carries the fountain label.
Plan Heal(const Name& n, Rng& r) {
    bool enemy = n.Has("enemy") || n.Has("foe");
    bool fountain = n.Has("fountain") || n.Has("spring") || n.Has("well");
    double root = (enemy ? 330.0 : 440.0) * r.Vary(0.06);
    uint32_t s1 = n.Seed(28), s2 = n.Seed(29);
    double seconds = fountain ? 1.4 : 1.1;
    return MakePlan(fountain ? "heal-fountain"
                    : enemy  ? "heal-dark"
                             : "heal",
                    seconds, 0.55f, [=](Track& t) {
                        Rng q(s1);
                        AddTone(t, {.length = 0.65,
                                    .f0 = root,
                                    .f1 = root * (enemy ? 1.5 : 2.0),
                                    .amp = 0.35f,
                                    .swell = true,
                                    .wave = Wave::Warm});
                        Sparkle(t, q, 0.05, 0.7, 10, 2000, 5000, 0.3f);
                        // The chord is struck at 0.55 s, before the sweep ends at 0.65 s, so the
                        // glide seems to arrive at it.
                        for (double f : Chord(root * 2.0, enemy))
                            AddStrike(t, 0.55, f, 0.35f, 0.3, Material::Chime);
                        if (fountain) {
                            AddNoise(t, {.length = 1.3,
                                         .band = Band::Pass,
                                         .fc0 = 1800,
                                         .q = 1.2,
                                         .amp = 0.3f,
                                         .swell = true,
                                         .roughness = 0.7,
                                         .seed = s2});
                            for (int k = 0; k < 14; ++k)
                                Bubble(t, q.Range(0.0, 1.2), q.Range(700, 1800), 0.025, 0.25f);
                        }
                    });
}

Plan Stun(const Name& n, Rng& r) {
    double f = r.Range(1500, 2000);
    uint32_t s = n.Seed(30);
    return MakePlan("stun", 0.95, 0.5f, [=](Track& t) {
        AddThud(t, 0.0, 320, 0.12, 0.5f, s);
        for (int k = 0; k < 3; ++k)
            AddTone(t, {.at = 0.08 + k * 0.12,
                        .length = 0.55,
                        .f0 = f * (1.0 + 0.12 * k),
                        .f1 = f * 0.8,
                        .amp = 0.3f,
                        .attack = 0.02,
                        .decay = 0.25,
                        .vibratoHz = 9,
                        .vibrato = 0.06});
    });
}

// A wavering tone, a band of noise and a low saw all fall over the same 0.85 s. Equal lengths make
// them read as one pull and not as three sounds, and 0.1 s is left free after them.
Plan Drain(const Name& n, Rng& r) {
    double v = r.Vary(0.1);
    uint32_t s = n.Seed(31);
    return MakePlan("drain", 0.95, 0.55f, [=](Track& t) {
        AddTone(t, {.length = 0.85,
                    .f0 = 700 * v,
                    .f1 = 240 * v,
                    .amp = 0.45f,
                    .swell = true,
                    .wave = Wave::Warm,
                    .vibratoHz = 6,
                    .vibrato = 0.08});
        AddNoise(t, {.length = 0.85,
                     .band = Band::Pass,
                     .fc0 = 1600 * v,
                     .fc1 = 400 * v,
                     .q = 3,
                     .amp = 0.4f,
                     .swell = true,
                     .seed = s});
        AddTone(t,
                {.length = 0.85, .f0 = 110 * v, .f1 = 80 * v, .amp = 0.2f, .swell = true, .wave = Wave::Saw});
    });
}

// Receiving, gaining or charging gives a pulse without a voice: three thuds stepping up through
// 70, 85 and 100 before the variation, under a rising saw. The other names get a throat sound, a
// voice with strong growl and much breath, doubled by a saw that climbs an octave.
Plan Growl(const Name& n, Rng& r) {
    double v = r.Vary(0.1);
    uint32_t s1 = n.Seed(32), s2 = n.Seed(33);
    if (n.Has("receive") || n.Has("gain") || n.Has("charge")) {
        return MakePlan("rage-pulse", 0.9, 0.6f, [=](Track& t) {
            for (int k = 0; k < 3; ++k)
                AddThud(t, k * 0.13, (70 + 15 * k) * v, 0.14, 0.7f, s1 + static_cast<uint32_t>(k));
            AddTone(t, {.at = 0.1,
                        .length = 0.7,
                        .f0 = 110 * v,
                        .f1 = 330 * v,
                        .amp = 0.3f,
                        .swell = true,
                        .wave = Wave::Saw});
        });
    }
    return MakePlan("growl", 0.8, 0.6f, [=](Track& t) {
        AddVoice(t, {.length = 0.65,
                     .pitch0 = 80 * v,
                     .pitch1 = 110 * v,
                     .from = kAh,
                     .to = kOh,
                     .formantScale = 0.85,
                     .amp = 0.8f,
                     .attack = 0.03,
                     .decay = 0.4,
                     .breath = 0.4,
                     .jitter = 0.04,
                     .growl = 0.8,
                     .seed = s1});
        AddTone(t, {.at = 0.1,
                    .length = 0.6,
                    .f0 = 110 * v,
                    .f1 = 220 * v,
                    .amp = 0.2f,
                    .swell = true,
                    .wave = Wave::Saw});
        AddThud(t, 0.0, 75, 0.2, 0.5f, s2);
    });
}

Plan Magic(const Name& n, Rng& r) {
    // Subjects are tested in order: marks, life, bonuses, the ao group, then any other magic.
    // BonusHp therefore takes the heart recipe. The enemy flag is worked out up front but changes
    // only the mark and the last recipe.
    uint32_t s1 = n.Seed(34), s2 = n.Seed(35);
    double root = Semitones(330.0, r.Below(7)) * r.Vary(0.01);
    bool enemy = n.Has("enemy") || n.Has("foe") || n.Has("curse");
    if (n.Has("mark") || n.Has("target")) {
        double f = r.Range(1250, 1600);
        return MakePlan("mark", 0.5, 0.5f, [=](Track& t) {
            AddTone(t, {.length = 0.09, .f0 = f, .amp = 0.5f, .attack = 0.002, .decay = 0.04});
            // The second beep is lower than the first, at 0.94 of it, and an enemy mark drops
            // further, to 0.84. The glass strike is tied to the first pitch, an octave above it.
            AddTone(t, {.at = 0.12,
                        .length = 0.14,
                        .f0 = f * (enemy ? 0.84 : 0.94),
                        .amp = 0.5f,
                        .attack = 0.002,
                        .decay = 0.06});
            AddStrike(t, 0.12, f * 2.0, 0.3f, 0.15, Material::Glass);
            Tick(t, 0.0, 5000, 0.3f, s1);
        });
    }
    if (n.Has("hp") || n.Has("health") || n.Has("heart") || n.Has("vital")) {
        return MakePlan("buff-heart", 1.0, 0.55f, [=](Track& t) {
            // Two thuds 0.18 s apart make a heartbeat; the chord enters between them and fades
            // slowly.
            AddThud(t, 0.0, 60, 0.14, 0.6f, s1);
            AddThud(t, 0.18, 60, 0.14, 0.5f, s2);
            for (double f : Chord(root, false))
                AddTone(t, {.at = 0.1,
                            .length = 0.85,
                            .f0 = f,
                            .amp = 0.2f,
                            .attack = 0.08,
                            .decay = 0.5,
                            .wave = Wave::Warm});
            Rng q(s2);
            Sparkle(t, q, 0.3, 0.8, 5, 2500, 5000, 0.2f);
        });
    }
    if (n.Has("bonus") || n.Has("boost") || n.Has("power")) {
        return MakePlan("buff-stab", 0.7, 0.6f, [=](Track& t) {
            AddThud(t, 0.0, 90, 0.15, 0.6f, s1);
            // Root, fifth and octave without a third, so the stab is neither major nor minor.
            for (double f : {root * 0.5, Semitones(root * 0.5, 7), root})
                AddTone(t, {.length = 0.35,
                            .f0 = f,
                            .amp = 0.25f,
                            .attack = 0.003,
                            .decay = 0.12,
                            .wave = Wave::Saw});
            Swoosh(t, 0.0, 0.4, 600, 3500, 1.5, 0.35f, s2);
        });
    }
    if (n.Has("ao") || n.Has("aod") || n.Has("doom") || n.Has("void")) {
        // Both forms use the same minor chord. Use, cast and release sweep down into a thud and
        // bells at 0.3 s, while the other form swells slowly with an attack of 0.6 s. AoDUse
        // splits into ao, d and use, so it is a release.
        bool use = n.Has("use") || n.Has("cast") || n.Has("release");
        if (use)
            return MakePlan("dark-release", 1.0, 0.6f, [=](Track& t) {
                Swoosh(t, 0.0, 0.45, 2500, 300, 1.5, 0.7f, s1);
                AddThud(t, 0.3, 55, 0.5, 0.8f, s2);
                for (double f : Chord(root * 0.5, true)) AddStrike(t, 0.3, f, 0.3f, 0.35, Material::Bell);
            });
        return MakePlan("dark-swell", 1.1, 0.55f, [=](Track& t) {
            for (double f : Chord(root * 0.5, true))
                AddTone(
                    t,
                    {.length = 1.0, .f0 = f, .amp = 0.22f, .attack = 0.6, .decay = 0.3, .wave = Wave::Warm});
            Swoosh(t, 0.0, 0.9, 600, 2000, 1.5, 0.4f, s1);
        });
    }
    // Buffs, spells and anything else magical: a rising sweep that lands on a chord of chimes.
    return MakePlan(enemy ? "buff-dark" : "buff", 0.9, 0.55f, [=](Track& t) {
        Rng q(s1);
        double base = enemy ? root * 0.75 : root;
        AddTone(t, {.length = 0.4,
                    .f0 = base * 0.9,
                    .f1 = base * 3.6,
                    .amp = 0.3f,
                    .swell = true,
                    .wave = Wave::Triangle});
        // Counts the chord notes so that they enter one after another, at 0.32, 0.37, 0.42 and
        // 0.47 s from the root upwards. The first arrives while the sweep, which lasts 0.4 s, is
        // still running.
        int k = 0;
        for (double f : Chord(base * 2.0, enemy))
            AddStrike(t, 0.32 + 0.05 * k++, f, 0.35f, 0.2, Material::Chime);
        Sparkle(t, q, 0.1, 0.6, 6, 3000, 6500, 0.2f);
    });
}

// ---- the world ----

Plan Creak(const Name& n, Rng& r) {
    // The creak comes first and the rest is timed from its drawn length. A chest adds the thud of
    // the lid just as the creak ends, then four chimes 0.08 s apart, the last at length + 0.29.
    // That is why it needs 0.8 s beyond the creak where a plain one needs 0.2.
    bool chest = n.Has("chest") || n.Has("box") || n.Has("lid");
    double body = r.Range(300, 500);
    double length = r.Range(0.5, 0.75);
    double rate0 = r.Range(22, 35), rate1 = r.Range(45, 70);
    uint32_t s1 = n.Seed(36), s2 = n.Seed(37);
    return MakePlan(chest ? "chest" : "creak", length + (chest ? 0.8 : 0.2), 0.55f, [=](Track& t) {
        AddCreak(t,
                 {.length = length, .rate0 = rate0, .rate1 = rate1, .body = body, .amp = 0.8f, .seed = s1});
        if (chest) {
            AddThud(t, length, 130, 0.12, 0.6f, s2);
            static const int kSteps[] = {0, 4, 7, 12};
            for (int k = 0; k < 4; ++k)
                AddStrike(t, length + 0.05 + 0.08 * k, Semitones(1046.5, kSteps[k]), 0.5f, 0.25,
                          Material::Chime);
        }
    });
}

// Three to five short swooshes on a grid of 0.09 s, each up to 0.02 s late and with its own
// duration, level and seed, so that the flapping stays uneven. The track grows with the count:
// four flaps take 0.2 + 0.36 = 0.56 s.
Plan ClothFlap(const Name& n, Rng& r) {
    int flaps = 3 + r.Below(3);
    double v = r.Vary(0.15);
    uint32_t s = n.Seed(38);
    return MakePlan("cloth-flap", 0.2 + flaps * 0.09, 0.5f, [=](Track& t) {
        Rng q(s);
        for (int k = 0; k < flaps; ++k)
            Swoosh(t, k * 0.09 + q.Range(0.0, 0.02), q.Range(0.05, 0.1), 1200 * v, 600 * v, 0.9,
                   0.6f + 0.3f * static_cast<float>(q.Unit()), s + static_cast<uint32_t>(k));
    });
}

// Dense crackle and rough noise share one swell, and about six names in ten also have a branch
// creaking from 0.25 s. That choice is made while planning, so a name keeps it on each render.
Plan Leaves(const Name& n, Rng& r) {
    double v = r.Vary(0.15);
    bool creak = r.Chance(0.6);
    uint32_t s1 = n.Seed(39), s2 = n.Seed(40), s3 = n.Seed(41);
    return MakePlan("leaves", 0.95, 0.5f, [=](Track& t) {
        AddCrackle(t, {.length = 0.8,
                       .perSecond = 300,
                       .hz = 3500 * v,
                       .q = 0.8,
                       .amp = 0.3f,
                       .swell = true,
                       .seed = s1});
        AddNoise(t, {.length = 0.8,
                     .band = Band::Pass,
                     .fc0 = 2500 * v,
                     .q = 0.8,
                     .amp = 0.6f,
                     .swell = true,
                     .roughness = 0.7,
                     .seed = s2});
        if (creak)
            AddCreak(t, {.at = 0.25,
                         .length = 0.35,
                         .rate0 = 30,
                         .rate1 = 45,
                         .body = 250 * v,
                         .amp = 0.4f,
                         .seed = s3});
    });
}

// All layers are over within 0.03 s in a track of 0.08 s, so clicks can follow one another
// quickly. The noise, the mid tone and the 300 Hz body start together; staggering them would be
// heard as several clicks.
Plan Click(const Name& n, Rng& r) {
    double f = r.Range(2000, 3000);
    double tone = r.Range(1200, 1800);
    uint32_t s = n.Seed(42);
    return MakePlan("click", 0.08, 0.5f, [=](Track& t) {
        AddNoise(t, {.length = 0.025,
                     .band = Band::Pass,
                     .fc0 = f,
                     .q = 2,
                     .amp = 0.7f,
                     .attack = 0.0005,
                     .decay = 0.006,
                     .seed = s});
        AddTone(t, {.length = 0.03, .f0 = tone, .amp = 0.4f, .attack = 0.0005, .decay = 0.008});
        AddTone(t, {.length = 0.03, .f0 = 300, .amp = 0.25f, .attack = 0.0005, .decay = 0.01});
    });
}

Plan Fanfare(const Name& n, Rng& r) {
    // Three short notes on the fifth, a chord on the fourth, then a long chord on the root that
    // resolves it. The brass helper may capture t by reference because it is used only inside this
    // render call. The final chord ends at 1.85 s, within the 1.9 s of the track.
    double root = 262.0 * r.Vary(0.05);
    uint32_t s = n.Seed(43);
    return MakePlan("fanfare", 1.9, 0.6f, [=](Track& t) {
        auto brass = [&](double at, double length, double f, float amp) {
            AddTone(t, {.at = at,
                        .length = length,
                        .f0 = f,
                        .amp = amp * 0.45f,
                        .attack = 0.02,
                        .decay = length,
                        .wave = Wave::Saw});
            AddTone(t, {.at = at,
                        .length = length,
                        .f0 = f,
                        .amp = amp,
                        .attack = 0.02,
                        .decay = length,
                        .wave = Wave::Warm});
        };
        AddThud(t, 0.0, 75, 0.35, 0.6f, s);
        for (int k = 0; k < 3; ++k) brass(k * 0.14, 0.12, Semitones(root, 7), 0.3f);
        for (double f : Chord(Semitones(root, 5), false)) brass(0.42, 0.36, f, 0.2f);
        for (double f : Chord(root, false)) brass(0.8, 1.05, f, 0.22f);
        AddThud(t, 0.8, 70, 0.5, 0.6f, s + 1);
    });
}

// Four notes 0.32 s apart, each a semitone below the one before. The first three hold their pitch;
// the last is longer, wavers and sinks to 0.85 of its pitch, ending at 1.91 s of 2.0. The name
// sets nothing but the root.
Plan Falling(const Name&, Rng& r) {
    double root = 330.0 * r.Vary(0.06);
    return MakePlan("falling", 2.0, 0.55f, [=](Track& t) {
        for (int k = 0; k < 4; ++k) {
            bool last = k == 3;
            double f = Semitones(root, -k);
            Tone tone{.at = k * 0.32,
                      .length = last ? 0.95 : 0.3,
                      .f0 = f,
                      .f1 = last ? f * 0.85 : f,
                      .amp = 0.4f,
                      .attack = 0.02,
                      .decay = last ? 0.6 : 0.4,
                      .wave = Wave::Warm};
            if (last) {
                tone.vibratoHz = 5;
                tone.vibrato = 0.03;
            }
            AddTone(t, tone);
            // The same struct is played again with another wave at a lower level. Reusing it keeps
            // time, pitch and vibrato of the two layers equal.
            tone.wave = Wave::Triangle;
            tone.amp = 0.15f;
            AddTone(t, tone);
        }
    });
}

Plan Footsteps(const Name& n, Rng& r) {
    double period = r.Range(0.28, 0.34);
    double v = r.Vary(0.12);
    uint32_t s = n.Seed(44);
    // Two steps that loop evenly, so a running hero can keep it going.
    return MakePlan(
        "footsteps", 2.0 * period, 0.55f,
        [=](Track& t) {
            for (int k = 0; k < 2; ++k) {
                double at = k * period;
                // The second foot sounds 8% lower, so that the two feet differ.
                double w = k == 0 ? 1.0 : 0.92;
                AddNoise(t, {.at = at,
                             .length = 0.09,
                             .band = Band::Low,
                             .fc0 = 900 * v * w,
                             .fc1 = 250 * v,
                             .q = 0.8,
                             .amp = 0.8f,
                             .attack = 0.002,
                             .decay = 0.03,
                             .seed = s + static_cast<uint32_t>(k)});
                AddThud(t, at, 90 * v * w, 0.08, 0.5f, s + 5 + static_cast<uint32_t>(k));
                AddCrackle(t, {.at = at,
                               .length = 0.06,
                               .perSecond = 400,
                               .hz = 2500,
                               .q = 1.5,
                               .amp = 0.3f,
                               .attack = 0.001,
                               .decay = 0.02,
                               .seed = s + 9 + static_cast<uint32_t>(k)});
            }
        },
        true);
}

// Serves rattling bones by name and, through the voice recipes, skeletons: they clatter when hit
// and collapse when they die. A collapse has 26 to 35 clicks over 0.85 s and a thud near its end,
// a clatter 8 to 15 within 0.3 s. The noise after the loop is the first knock, at time 0.
Plan Bones(const Name& n, Rng& r, bool falling) {
    int clicks = falling ? 26 + r.Below(10) : 8 + r.Below(8);
    double length = falling ? 0.85 : 0.3;
    uint32_t s = n.Seed(45);
    return MakePlan(falling ? "bones-collapse" : "bones", length + 0.2, 0.55f, [=](Track& t) {
        Rng q(s);
        for (int k = 0; k < clicks; ++k) {
            // Denser at first, thinning out as the pieces settle.
            double x = q.Unit();
            // Squaring pulls the times towards the start: an x of 0.5 lands at a quarter of the
            // length, so about half of the clicks fall in the first quarter.
            double at = length * x * x;
            AddNoise(t, {.at = at,
                         .length = 0.02,
                         .band = Band::Pass,
                         .fc0 = q.Range(1800, 4000),
                         .q = 4,
                         .amp = 0.6f + 0.4f * static_cast<float>(q.Unit()),
                         .attack = 0.0005,
                         .decay = 0.005,
                         .seed = s + static_cast<uint32_t>(k)});
        }
        AddNoise(t, {.length = 0.08,
                     .band = Band::Pass,
                     .fc0 = 700,
                     .q = 5,
                     .amp = 0.8f,
                     .attack = 0.001,
                     .decay = 0.02,
                     .seed = s + 99});
        if (falling) AddThud(t, length * 0.8, 110, 0.15, 0.5f, s + 77);
    });
}

// A very dense crackle of 0.1 s gives the break, and two glass strikes 0.06 s apart give the ring.
// Their ratio of 1.41 is about half an octave, a cold and unsettled interval that does not sound
// like a chord.
Plan Ice(const Name& n, Rng& r) {
    double f = r.Range(2800, 3600);
    uint32_t s1 = n.Seed(46), s2 = n.Seed(47);
    return MakePlan("ice", 0.75, 0.55f, [=](Track& t) {
        AddCrackle(t, {.length = 0.1,
                       .perSecond = 900,
                       .hz = 4500,
                       .q = 1.5,
                       .amp = 0.7f,
                       .attack = 0.001,
                       .decay = 0.03,
                       .seed = s1});
        AddNoise(t, {.length = 0.15,
                     .band = Band::High,
                     .fc0 = 6000,
                     .fc1 = 3000,
                     .q = 0.8,
                     .amp = 0.3f,
                     .attack = 0.001,
                     .decay = 0.05,
                     .seed = s2});
        AddStrike(t, 0.03, f, 0.5f, 0.3, Material::Glass);
        AddStrike(t, 0.09, f * 1.41, 0.35f, 0.25, Material::Glass);
    });
}

// Snow and dirt share one recipe. Snow is denser, higher and shorter; dirt is coarser and longer,
// with a thud of weight under each step. One or two steps 0.16 s apart are drawn from the name.
Plan Crunch(const Name& n, Rng& r, bool snow) {
    int steps = 1 + r.Below(2);
    double v = r.Vary(0.15);
    uint32_t s = n.Seed(48);
    return MakePlan(snow ? "snow" : "dirt", 0.3 + steps * 0.16, 0.55f, [=](Track& t) {
        for (int k = 0; k < steps; ++k) {
            double at = k * 0.16;
            // Seeds go up by 3 per step because a step uses ks, ks + 1 and ks + 2; a smaller
            // stride would make neighbouring steps share seeds.
            uint32_t ks = s + static_cast<uint32_t>(k) * 3;
            AddCrackle(t, {.at = at,
                           .length = snow ? 0.13 : 0.2,
                           .perSecond = snow ? 1500.0 : 700.0,
                           .hz = (snow ? 2800 : 1200) * v,
                           .q = 1,
                           .amp = 0.7f,
                           .swell = true,
                           .seed = ks});
            AddNoise(t, {.at = at,
                         .length = 0.12,
                         .band = Band::Low,
                         .fc0 = (snow ? 700 : 400) * v,
                         .q = 0.8,
                         .amp = 0.4f,
                         .swell = true,
                         .seed = ks + 1});
            if (!snow) AddThud(t, at, 100 * v, 0.08, 0.3f, ks + 2);
        }
    });
}

// The body of the splash falls from 1300 to 400 within 0.4 s. Bubbles start up to 0.5 s and tiny
// rising droplets up to 0.7 s, so the water seems to settle after the hit. Both loops draw from
// one generator, bubbles first, so a change in their number moves the droplets too.
Plan Splash(const Name& n, Rng& r) {
    double v = r.Vary(0.12);
    uint32_t s = n.Seed(49);
    return MakePlan("splash", 0.85, 0.55f, [=](Track& t) {
        Rng q(s);
        AddNoise(t, {.length = 0.4,
                     .band = Band::Pass,
                     .fc0 = 1300 * v,
                     .fc1 = 400 * v,
                     .q = 0.8,
                     .amp = 0.8f,
                     .attack = 0.004,
                     .decay = 0.1,
                     .seed = s});
        for (int k = 0; k < 6; ++k) Bubble(t, q.Range(0.1, 0.5), q.Range(500, 1500) * v, 0.03, 0.35f);
        for (int k = 0; k < 4; ++k)
            AddTone(t, {.at = q.Range(0.15, 0.7),
                        .length = 0.02,
                        .f0 = 1500 * v,
                        .f1 = 2600 * v,
                        .amp = 0.25f,
                        .attack = 0.001,
                        .decay = 0.008});
    });
}

// Low rough noise, dense crackle and a slow creak cover the same 1.3 s. Dragging has no moment of
// impact, so no layer is given a sharp attack.
Plan Grind(const Name& n, Rng& r) {
    double v = r.Vary(0.12);
    uint32_t s1 = n.Seed(50), s2 = n.Seed(51), s3 = n.Seed(52);
    return MakePlan("grind", 1.45, 0.55f, [=](Track& t) {
        AddNoise(t, {.length = 1.3,
                     .band = Band::Low,
                     .fc0 = 500 * v,
                     .q = 1,
                     .amp = 0.6f,
                     .swell = true,
                     .roughness = 0.8,
                     .seed = s1});
        AddCrackle(
            t,
            {.length = 1.3, .perSecond = 200, .hz = 900 * v, .q = 2, .amp = 0.5f, .swell = true, .seed = s2});
        AddCreak(t, {.length = 1.3, .rate0 = 18, .rate1 = 25, .body = 180 * v, .amp = 0.4f, .seed = s3});
    });
}

// Two or three strikes 0.32 s apart, the last at full level and the others at three quarters, so
// that the work sounds finished. Strike, thud and tick are scaled by the same amp to keep their
// balance. After the last strike 0.92 s is left for the ring.
Plan Anvil(const Name& n, Rng& r) {
    int strikes = 2 + r.Below(2);
    double f = r.Range(1050, 1400);
    uint32_t s = n.Seed(53);
    return MakePlan("anvil", strikes * 0.32 + 0.6, 0.6f, [=](Track& t) {
        for (int k = 0; k < strikes; ++k) {
            double at = k * 0.32;
            float amp = k == strikes - 1 ? 1.0f : 0.75f;
            AddStrike(t, at, f * (1.0 + 0.01 * k), amp, 0.25, Material::Metal);
            AddThud(t, at, 150, 0.08, 0.5f * amp, s + static_cast<uint32_t>(k));
            Tick(t, at, 3500, 0.4f * amp, s + 10 + static_cast<uint32_t>(k));
        }
    });
}

// Declared early because Backdrop plays the same birds once, while the definition sits with the
// loops.
Plan Birds(const Name& n, Rng& r, double seconds, bool loop);

// Short scenes of the world's backdrops, played once: a gust, birds, embers, frogs.
Plan Backdrop(const Name& n, Rng& r) {
    // The scene is picked by place: woods, embers, frogs, surf, ruins, and a gust over sand for
    // the rest. Wind in these scenes fades in and out within the clip, where the loops build a
    // seamless bed instead. The variation is drawn before the first test, so Birds receives the
    // generator one draw on.
    uint32_t s1 = n.Seed(54), s2 = n.Seed(55), s3 = n.Seed(56);
    double v = r.Vary(0.12);
    if (n.Has("forest") || n.Has("bird") || n.Has("wood")) return Birds(n, r, 2.0, false);
    if (n.Has("ash") || n.Has("ember") || n.Has("lava") || n.Has("volcan")) {
        return MakePlan("embers", 2.0, 0.5f, [=](Track& t) {
            AddWind(t, {.length = 2.0,
                        .band = Band::Low,
                        .fc = 250 * v,
                        .q = 0.7,
                        .gust = 0.4,
                        .gustHz = 0.4,
                        .amp = 0.6f,
                        .fadeIn = 0.5,
                        .fadeOut = 0.7,
                        .seed = s1});
            AddCrackle(t, {.length = 1.9,
                           .perSecond = 30,
                           .hz = 1200 * v,
                           .q = 2,
                           .amp = 0.6f,
                           .swell = true,
                           .seed = s2});
            AddCrackle(
                t,
                {.length = 1.9, .perSecond = 5, .hz = 600, .q = 3, .amp = 0.6f, .swell = true, .seed = s3});
        });
    }
    if (n.Has("swamp") || n.Has("frog") || n.Has("marsh") || n.Has("bog")) {
        int croaks = 2 + r.Below(2);
        double pitch = r.Range(120, 170);
        return MakePlan("frogs", 1.7, 0.55f, [=](Track& t) {
            Rng q(s1);
            AddWind(t, {.length = 1.7,
                        .band = Band::Low,
                        .fc = 400,
                        .q = 0.7,
                        .gust = 0.3,
                        .amp = 0.2f,
                        .fadeIn = 0.4,
                        .fadeOut = 0.5,
                        .seed = s2});
            for (int k = 0; k < croaks; ++k) {
                // Each croak is two short voices 0.13 s apart. The spacing is drawn anew for each,
                // so a third croak starts between 0.85 and 1.15 s and its second half ends by 1.39
                // s, before the 1.7 s are over.
                double at = 0.15 + k * q.Range(0.35, 0.5);
                for (int part = 0; part < 2; ++part)
                    AddVoice(t, {.at = at + part * 0.13,
                                 .length = 0.11,
                                 .pitch0 = pitch * v,
                                 .pitch1 = pitch * 0.9 * v,
                                 .from = kOh,
                                 .to = kUh,
                                 .formantScale = 0.8,
                                 .amp = 0.6f,
                                 .attack = 0.005,
                                 .decay = 0.06,
                                 .breath = 0.05,
                                 .jitter = 0.02,
                                 .growl = 0.9,
                                 .seed = s3 + static_cast<uint32_t>(k * 2 + part)});
            }
        });
    }
    if (n.Has("wave") || n.Has("sea") || n.Has("ocean") || n.Has("surf") || n.Has("shore")) {
        return MakePlan("surf", 3.0, 0.5f, [=](Track& t) {
            // A low roar and a high hiss. The hiss takes 1.2 s to fade in against 1.0 s for the
            // roar, so the foam comes up slightly behind the wave.
            AddWind(t, {.length = 3.0,
                        .band = Band::Low,
                        .fc = 500 * v,
                        .q = 0.6,
                        .sweep = 0.5,
                        .sweepHz = 0.2,
                        .gust = 0.2,
                        .gustHz = 0.3,
                        .amp = 0.7f,
                        .fadeIn = 1.0,
                        .fadeOut = 1.6,
                        .seed = s1});
            AddWind(t, {.length = 3.0,
                        .band = Band::High,
                        .fc = 3000,
                        .q = 0.7,
                        .gust = 0.3,
                        .gustHz = 0.4,
                        .amp = 0.3f,
                        .fadeIn = 1.2,
                        .fadeOut = 1.4,
                        .seed = s2});
        });
    }
    if (n.Has("tower") || n.Has("hall") || n.Has("ruin")) {
        return MakePlan("howl", 2.0, 0.5f, [=](Track& t) {
            // The high q picks a narrow band out of the wind and the slow sweep moves it, which is
            // heard as a howling note. The second layer is plain low wind, which keeps the note
            // from standing alone.
            AddWind(t, {.length = 2.0,
                        .band = Band::Pass,
                        .fc = 560 * v,
                        .q = 8,
                        .sweep = 0.25,
                        .sweepHz = 0.35,
                        .gust = 0.4,
                        .gustHz = 0.3,
                        .amp = 0.8f,
                        .fadeIn = 0.6,
                        .fadeOut = 0.8,
                        .seed = s1});
            AddWind(t, {.length = 2.0,
                        .band = Band::Low,
                        .fc = 300,
                        .q = 0.7,
                        .gust = 0.3,
                        .amp = 0.3f,
                        .fadeIn = 0.6,
                        .fadeOut = 0.8,
                        .seed = s2});
        });
    }
    // Sand, desert and any other open ground: a gust of wind with a hiss of grains.
    return MakePlan("wind-gust", 2.0, 0.5f, [=](Track& t) {
        // Wind and hiss have different gust rates, so they do not rise and fall in step.
        AddWind(t, {.length = 2.0,
                    .band = Band::Pass,
                    .fc = 650 * v,
                    .q = 1.5,
                    .sweep = 0.4,
                    .sweepHz = 0.3,
                    .gust = 0.3,
                    .gustHz = 0.35,
                    .amp = 0.7f,
                    .fadeIn = 0.7,
                    .fadeOut = 0.8,
                    .seed = s1});
        AddWind(t, {.length = 2.0,
                    .band = Band::High,
                    .fc = 4000,
                    .q = 0.7,
                    .gust = 0.5,
                    .gustHz = 0.5,
                    .amp = 0.2f,
                    .fadeIn = 0.8,
                    .fadeOut = 0.8,
                    .seed = s2});
        AddCrackle(
            t,
            {.length = 1.9, .perSecond = 120, .hz = 5000, .q = 1.5, .amp = 0.25f, .swell = true, .seed = s3});
    });
}

// A tone that triples its pitch in 0.07 s makes the pop, and two small chimes follow at 0.05 and
// 0.1 s, the second 1.5 times as high as the first. One factor scales tone and chimes, so they
// stay in tune with each other.
Plan Pop(const Name& n, Rng& r) {
    double v = r.Vary(0.15);
    uint32_t s = n.Seed(57);
    return MakePlan("pop", 0.4, 0.5f, [=](Track& t) {
        AddTone(t,
                {.length = 0.07, .f0 = 300 * v, .f1 = 900 * v, .amp = 0.7f, .attack = 0.002, .decay = 0.02});
        AddNoise(t, {.length = 0.03,
                     .band = Band::Pass,
                     .fc0 = 1500,
                     .q = 1,
                     .amp = 0.3f,
                     .attack = 0.001,
                     .decay = 0.008,
                     .seed = s});
        AddStrike(t, 0.05, 2600 * v, 0.35f, 0.1, Material::Chime);
        AddStrike(t, 0.1, 3900 * v, 0.25f, 0.08, Material::Chime);
    });
}

// Anything the rules do not know: two soft notes, pitch and interval from the name.
Plan Blip(const Name&, Rng& r) {
    // Twelve possible roots, from 2 semitones below 440 to 9 above.
    double root = Semitones(440.0, r.Below(12) - 2);
    static const int kIntervals[] = {3, 4, 5, 7, -3, -5};
    // The second note may lie above or below the first. The argument of Below has to match the
    // number of entries in the table.
    int interval = kIntervals[r.Below(6)];
    double length = r.Range(0.1, 0.14);
    // The second note starts when the first ends and lasts 0.15 s longer, which leaves 0.05 s of
    // the track after it.
    return MakePlan("blip", 2.0 * length + 0.2, 0.5f, [=](Track& t) {
        AddTone(
            t,
            {.length = length, .f0 = root, .amp = 0.5f, .attack = 0.004, .decay = 0.08, .wave = Wave::Warm});
        AddTone(t, {.at = length,
                    .length = length + 0.15,
                    .f0 = Semitones(root, interval),
                    .amp = 0.5f,
                    .attack = 0.004,
                    .decay = 0.1,
                    .wave = Wave::Warm});
        AddStrike(t, length, Semitones(root, interval) * 4.0, 0.2f, 0.06, Material::Chime);
    });
}

// ---- voices ----

enum class Voicing { Male, Female, Zombie, Giant, Oriental, Snow, Soldier, Grunt, Skeleton };

// The first match wins, so a creature named by two words takes the earlier line: FrostGiant is a
// Giant and not Snow. There is no test for male, because Male is what remains when nothing else
// matches.
Voicing VoicingOf(const Name& n) {
    if (n.Has("female") || n.Has("woman") || n.Has("lady")) return Voicing::Female;
    if (n.Has("zombie") || n.Has("undead") || n.Has("ghoul")) return Voicing::Zombie;
    if (n.Has("skeleton") || n.Has("bone")) return Voicing::Skeleton;
    if (n.Has("giant") || n.Has("ogre") || n.Has("troll")) return Voicing::Giant;
    if (n.Has("oriental")) return Voicing::Oriental;
    if (n.Has("snow") || n.Has("frost") || n.Has("yeti")) return Voicing::Snow;
    if (n.Has("unnamed") || n.Has("soldier") || n.Has("knight")) return Voicing::Soldier;
    if (n.Has("grunt") || n.Has("mountain") || n.Has("orc")) return Voicing::Grunt;
    return Voicing::Male;
}

// The traits that tell one speaker from another. Pitch is the base that each cry then bends;
// formants scales the vowels, and the larger creatures have values below 1. ProfileOf fills the
// fields by position, so their order matters.
struct VoiceProfile {
    double pitch, formants, breath, jitter, growl;
};

// Only the pitch is drawn, so two names with the same voicing differ in pitch but keep one
// character. Giants lie at 58 to 72 and females at 200 to 260. Male and Skeleton leave the switch
// and share the last line; the voice recipes send skeletons to Bones before they get here.
VoiceProfile ProfileOf(Voicing v, Rng& r) {
    switch (v) {
        case Voicing::Female:
            return {r.Range(200, 260), 1.17, 0.18, 0.01, 0.0};
        case Voicing::Zombie:
            return {r.Range(75, 95), 0.9, 0.45, 0.05, 0.55};
        case Voicing::Giant:
            return {r.Range(58, 72), 0.78, 0.2, 0.02, 0.3};
        case Voicing::Oriental:
            return {r.Range(125, 155), 1.05, 0.1, 0.012, 0.0};
        case Voicing::Snow:
            return {r.Range(95, 120), 0.95, 0.32, 0.015, 0.12};
        case Voicing::Soldier:
            return {r.Range(110, 135), 1.0, 0.1, 0.02, 0.05};
        case Voicing::Grunt:
            return {r.Range(68, 85), 0.85, 0.25, 0.03, 0.45};
        case Voicing::Male:
        case Voicing::Skeleton:
            break;
    }
    return {r.Range(105, 140), 1.0, 0.12, 0.012, 0.0};
}

// Below(5) has to match the number of vowels in the table.
Formants PickVowel(Rng& r) {
    static const Formants kVowels[] = {kUh, kAh, kEh, kOh, kAe};
    return kVowels[r.Below(5)];
}

// A cry that starts above the speaker's pitch and falls below it: at 120, a rise of 1.25 and a
// fall of 0.8 take it from 150 to 96. The two vowels are drawn separately and may be the same.
// Giants and grunts cry 1.3 times as long. Skeletons have no voice and go to Bones before anything
// is drawn here.
Plan VoiceHit(const Name& n, Rng& r) {
    Voicing voicing = VoicingOf(n);
    if (voicing == Voicing::Skeleton) return Bones(n, r, false);
    VoiceProfile p = ProfileOf(voicing, r);
    Formants a = PickVowel(r), b = PickVowel(r);
    bool big = voicing == Voicing::Giant || voicing == Voicing::Grunt;
    double length = r.Range(0.18, 0.3) * (big ? 1.3 : 1.0);
    double rise = r.Range(1.15, 1.35), fall = r.Range(0.75, 0.9);
    double thud = r.Range(90, 140);
    uint32_t s1 = n.Seed(58), s2 = n.Seed(59);
    return MakePlan("voice-hit", length + 0.06, 0.6f, [=](Track& t) {
        // The voice enters 5 ms after the thud, so the blow is heard to cause the cry.
        AddVoice(t, {.at = 0.005,
                     .length = length,
                     .pitch0 = p.pitch * rise,
                     .pitch1 = p.pitch * fall,
                     .from = a,
                     .to = b,
                     .formantScale = p.formants,
                     .amp = 0.8f,
                     .attack = 0.012,
                     .decay = length * 0.4,
                     .breath = p.breath,
                     .jitter = p.jitter,
                     .growl = p.growl,
                     .seed = s1});
        AddThud(t, 0.0, thud, 0.12, 0.25f, s2);
        // Soldiers add a faint touch of metal, and snow creatures a breath of high noise as long
        // as the cry.
        if (voicing == Voicing::Soldier) AddStrike(t, 0.002, 1500, 0.15f, 0.04, Material::Metal);
        if (voicing == Voicing::Snow)
            AddNoise(t, {.length = length,
                         .band = Band::High,
                         .fc0 = 3000,
                         .q = 0.7,
                         .amp = 0.08f,
                         .swell = true,
                         .seed = s2 + 1});
    });
}

// Longer than a hit and with a deeper fall: at 120, factors of 1.15 and 0.55 take the pitch from
// 138 to 66. Noise starting at 55% of the cry is the last breath, and a thud at 85% is the body
// reaching the ground, deeper and longer for giants and grunts. The 0.3 s added to the length
// leaves room for both to run past the cry.
Plan VoiceDie(const Name& n, Rng& r) {
    Voicing voicing = VoicingOf(n);
    if (voicing == Voicing::Skeleton) return Bones(n, r, true);
    VoiceProfile p = ProfileOf(voicing, r);
    double scale = voicing == Voicing::Giant ? 1.3 : voicing == Voicing::Zombie ? 1.2 : 1.0;
    double length = r.Range(0.7, 1.05) * scale;
    double pitch0 = p.pitch * r.Range(1.05, 1.25), pitch1 = p.pitch * r.Range(0.5, 0.62);
    Formants a = r.Chance(0.5) ? kAh : kEh;
    static const Formants kEnds[] = {kUh, kOh, kOo};
    Formants b = kEnds[r.Below(3)];
    bool heavy = voicing == Voicing::Giant || voicing == Voicing::Grunt;
    uint32_t s1 = n.Seed(60), s2 = n.Seed(61), s3 = n.Seed(62);
    return MakePlan("voice-die", length + 0.3, 0.6f, [=](Track& t) {
        AddVoice(t, {.length = length,
                     .pitch0 = pitch0,
                     .pitch1 = pitch1,
                     .from = a,
                     .to = b,
                     .formantScale = p.formants,
                     .amp = 0.8f,
                     .attack = 0.02,
                     .decay = length * 0.45,
                     .breath = p.breath,
                     .jitter = p.jitter * 1.5,
                     .growl = p.growl,
                     .seed = s1});
        AddNoise(t, {.at = length * 0.55,
                     .length = length * 0.5,
                     .band = Band::Pass,
                     .fc0 = 700,
                     .q = 0.8,
                     .amp = 0.12f,
                     .swell = true,
                     .seed = s2});
        AddThud(t, length * 0.85, heavy ? 60 : 80, heavy ? 0.35 : 0.25, heavy ? 0.3f : 0.12f, s3);
        // Zombies gurgle through the cry with low bubbles, spread from 0.2 s up to its end.
        if (voicing == Voicing::Zombie) {
            Rng q(s3);
            for (int k = 0; k < 6; ++k) Bubble(t, q.Range(0.2, length), q.Range(120, 260), 0.05, 0.25f);
        }
    });
}

// Narration: phrases of syllables, each a consonant burst and a vowel, the pitch falling
// across each phrase like a storyteller's sentences.
Plan Speech(const Name& n, Rng& r, double length) {
    double base = r.Range(100, 135);
    double seconds = r.Range(2.2, 3.4);
    // Only the duration is replaced. The base pitch was drawn before it, so narration fitted to a
    // given length keeps its speaker.
    if (length > 0) seconds = length;
    uint32_t s = n.Seed(63);
    return MakePlan("speech", seconds, 0.55f, [=](Track& t) {
        Rng q(s);
        static const Formants kVowels[] = {kAh, kEh, kEe, kOh, kOo, kUh, kAe};
        double at = 0.05;
        int layer = 0;
        // A new phrase needs 0.3 s left. Each round moves at on by at least the pause of 0.15 s,
        // so the loop ends. When seconds is 0.35 or less no phrase starts and nothing is added to
        // the track.
        while (at < seconds - 0.3) {
            int syllables = 3 + q.Below(5);
            // The limit of 0.25 s is what one syllable may need: the longest consonant moves at on
            // by 0.048 s and the longest vowel lasts 0.2 s, 0.248 s together, so the last syllable
            // is not cut off.
            for (int k = 0; k < syllables && at < seconds - 0.25; ++k) {
                double x = static_cast<double>(k) / syllables;
                double accent = q.Chance(0.3) ? 1.12 : 1.0;
                // The pitch starts each phrase at 1.15 of the base and sinks towards 0.85. Five
                // syllables on a base of 120 give 138, 130.8, 123.6, 116.4 and 109.2. About three
                // syllables in ten are accented, which lifts them by 12%.
                double pitch = base * (1.15 - 0.3 * x) * accent;
                // About six syllables in ten open with a consonant, either a longer hiss or a 15
                // ms burst of lower noise. The layer counter goes up with each burst and each
                // vowel, so no two share a seed.
                if (q.Chance(0.6)) {
                    bool hiss = q.Chance(0.4);
                    double len = hiss ? q.Range(0.03, 0.06) : 0.015;
                    AddNoise(t, {.at = at,
                                 .length = len,
                                 .band = hiss ? Band::High : Band::Pass,
                                 .fc0 = hiss ? 4500.0 : 1500.0,
                                 .q = 1,
                                 .amp = 0.12f,
                                 .attack = 0.003,
                                 .decay = len * 0.5,
                                 .seed = s + static_cast<uint32_t>(layer++)});
                    at += len * 0.8;
                }
                double len = q.Range(0.1, 0.2);
                AddVoice(t, {.at = at,
                             .length = len,
                             .pitch0 = pitch,
                             .pitch1 = pitch * 0.93,
                             .from = kVowels[q.Below(7)],
                             .to = kVowels[q.Below(7)],
                             .amp = 0.7f,
                             .attack = 0.015,
                             .decay = len,
                             .breath = 0.1,
                             .jitter = 0.01,
                             .seed = s + static_cast<uint32_t>(layer++)});
                // The next syllable starts slightly before this vowel ends, which joins them into
                // a phrase; silence comes only between phrases.
                at += len * 0.95;
            }
            at += q.Range(0.15, 0.35);
        }
    });
}

// ---- ambience and music: loops ----

Plan Birds(const Name& n, Rng& r, double seconds, bool loop) {
    // One recipe for the single scene and the endless forest. The loop puts wind and leaves into a
    // seamless bed, while the scene fades its wind in and out. In the loop each bird sings two to
    // four phrases starting anywhere in it; in the scene it sings one, which starts in the first
    // half.
    int birds = 2 + r.Below(2);
    uint32_t s1 = n.Seed(64), s2 = n.Seed(65);
    double v = r.Vary(0.1);
    return MakePlan(
        loop ? "ambience-forest" : "birds", seconds, 0.5f,
        [=](Track& t) {
            Rng q(s1);
            if (loop) {
                AddSeamless(t, 1.0, [&](Track& bed) {
                    AddWind(bed, {.length = bed.Seconds(),
                                  .band = Band::Pass,
                                  .fc = 700 * v,
                                  .q = 0.6,
                                  .gust = 0.5,
                                  .gustHz = 0.12,
                                  .amp = 0.3f,
                                  .seed = s2});
                    AddCrackle(bed, {.length = bed.Seconds(),
                                     .perSecond = 120,
                                     .hz = 3500,
                                     .q = 0.8,
                                     .amp = 0.08f,
                                     .attack = 0.0,
                                     .decay = 1e9,
                                     .seed = s2 + 1});
                });
            } else {
                AddWind(t, {.length = seconds,
                            .band = Band::Pass,
                            .fc = 700 * v,
                            .q = 0.6,
                            .gust = 0.4,
                            .amp = 0.2f,
                            .fadeIn = 0.5,
                            .fadeOut = 0.6,
                            .seed = s2});
            }
            for (int b = 0; b < birds; ++b) {
                // Pitch, bend and timing are set once per bird, so its phrases are recognisably
                // one singer and differ only in when they start and how many notes they have.
                double pitch = q.Range(2500, 4500);
                double bend = q.Range(0.7, 1.4);
                double chirp = q.Range(0.04, 0.1);
                double gap = q.Range(0.06, 0.12);
                int phrases = loop ? 2 + q.Below(3) : 1;
                for (int p = 0; p < phrases; ++p) {
                    double at = loop ? q.Range(0.0, seconds) : q.Range(0.1, seconds * 0.5);
                    int notes = 3 + q.Below(5);
                    for (int k = 0; k < notes; ++k) {
                        // Notes go round three pitches 5% apart, which gives the phrase a small
                        // pattern.
                        double f = pitch * (1.0 + 0.05 * (k % 3));
                        AddTone(t, {.at = at + k * (chirp + gap),
                                    .length = chirp,
                                    .f0 = f,
                                    .f1 = f * bend,
                                    .amp = 0.35f,
                                    .attack = 0.005,
                                    .decay = chirp * 0.5,
                                    .vibratoHz = 30,
                                    .vibrato = 0.02});
                    }
                }
            }
        },
        loop);
}

// What the loop recipes share: the loop length, a variation factor for their pitches, and three
// seeds. They are handed values and not the generator of Loop, so each makes its own generator
// where it needs one.
struct LoopPlan {
    double seconds;
    double v;
    uint32_t s1, s2, s3;
};

// Low wind, two drones and dripping water. The pitches of the drones pass through LoopFrequency
// together with L, and 2.0 / L and 3.0 / L tie their movement to the loop as well. A fixed value
// there would no longer fit when the length changes.
Plan Cave(const Name&, const LoopPlan& p) {
    return MakePlan(
        "ambience-cave", p.seconds, 0.5f,
        [=](Track& t) {
            double L = t.Seconds();
            AddSeamless(t, 1.0, [&](Track& bed) {
                AddWind(bed, {.length = bed.Seconds(),
                              .band = Band::Low,
                              .fc = 180 * p.v,
                              .q = 0.7,
                              .gust = 0.3,
                              .gustHz = 0.1,
                              .amp = 0.5f,
                              .seed = p.s1});
            });
            AddDrone(t, LoopFrequency(55.0 * p.v, L), 0.12f, Wave::Sine, 2.0 / L, 0.4);
            AddDrone(t, LoopFrequency(82.5 * p.v, L), 0.07f, Wave::Sine, 3.0 / L, 0.5);
            // The drips get a looping track of their own, so the echo falls on them and not on the
            // wind and the drones. The result is then added sample by sample.
            Track drips(L, true);
            Rng q(p.s2);
            int count = 5 + q.Below(5);
            for (int k = 0; k < count; ++k) {
                double f = q.Range(900, 1600);
                AddTone(drips, {.at = q.Range(0.0, L),
                                .length = 0.035,
                                .f0 = f,
                                .f1 = f * 1.8,
                                .amp = 0.5f,
                                .attack = 0.001,
                                .decay = 0.012});
            }
            Echo(drips, 0.23, 0.35f);
            for (size_t i = 0; i < std::min(t.s.size(), drips.s.size()); ++i) t.s[i] += drips.s[i];
        },
        true);
}

// Cold, howling and haunted winds use two narrow bands, around 380 and 900, that sweep slowly over
// a low bed; the ordinary wind uses a broad band and a thin whistle. In both sets the two bands
// have different sweep and gust rates, so they do not move together and the pattern is harder to
// hear.
Plan Wind(const Name& n, const LoopPlan& p) {
    bool howl = n.Has("cold") || n.Has("howl") || n.Has("haunt") || n.Has("ghost");
    return MakePlan(
        howl ? "ambience-howl" : "ambience-wind", p.seconds, 0.5f,
        [=](Track& t) {
            AddSeamless(t, 1.5, [&](Track& bed) {
                double len = bed.Seconds();
                if (howl) {
                    AddWind(bed, {.length = len,
                                  .band = Band::Pass,
                                  .fc = 380 * p.v,
                                  .q = 7,
                                  .sweep = 0.35,
                                  .sweepHz = 0.09,
                                  .gust = 0.5,
                                  .gustHz = 0.13,
                                  .amp = 0.6f,
                                  .seed = p.s1});
                    AddWind(bed, {.length = len,
                                  .band = Band::Pass,
                                  .fc = 900 * p.v,
                                  .q = 5,
                                  .sweep = 0.3,
                                  .sweepHz = 0.07,
                                  .gust = 0.6,
                                  .gustHz = 0.11,
                                  .amp = 0.3f,
                                  .seed = p.s2});
                    AddWind(bed, {.length = len,
                                  .band = Band::Low,
                                  .fc = 200,
                                  .q = 0.7,
                                  .gust = 0.5,
                                  .gustHz = 0.1,
                                  .amp = 0.4f,
                                  .seed = p.s3});
                } else {
                    AddWind(bed, {.length = len,
                                  .band = Band::Pass,
                                  .fc = 1800 * p.v,
                                  .q = 1.2,
                                  .sweep = 0.4,
                                  .sweepHz = 0.2,
                                  .gust = 0.7,
                                  .gustHz = 0.3,
                                  .amp = 0.5f,
                                  .seed = p.s1});
                    AddWind(bed, {.length = len,
                                  .band = Band::Pass,
                                  .fc = 2600 * p.v,
                                  .q = 9,
                                  .sweep = 0.2,
                                  .sweepHz = 0.15,
                                  .gust = 0.6,
                                  .gustHz = 0.25,
                                  .amp = 0.15f,
                                  .seed = p.s2});
                    AddWind(bed, {.length = len,
                                  .band = Band::Low,
                                  .fc = 300,
                                  .q = 0.7,
                                  .gust = 0.6,
                                  .gustHz = 0.3,
                                  .amp = 0.3f,
                                  .seed = p.s3});
                }
            });
        },
        true);
}

// Two noises that hardly gust make the sheet of rain, and two crackles make the drops: many small
// high ones and about eight lower ones per second. The crackles keep a flat level, since anything
// that died away would mark the start of each pass.
Plan Rain(const Name&, const LoopPlan& p) {
    return MakePlan(
        "ambience-rain", p.seconds, 0.5f,
        [=](Track& t) {
            AddSeamless(t, 1.0, [&](Track& bed) {
                double len = bed.Seconds();
                AddWind(bed, {.length = len,
                              .band = Band::High,
                              .fc = 3500 * p.v,
                              .q = 0.7,
                              .sweep = 0.05,
                              .gust = 0.1,
                              .amp = 0.35f,
                              .seed = p.s1});
                AddWind(bed, {.length = len,
                              .band = Band::Pass,
                              .fc = 900,
                              .q = 0.7,
                              .gust = 0.2,
                              .amp = 0.2f,
                              .seed = p.s2});
                AddCrackle(bed, {.length = len,
                                 .perSecond = 70,
                                 .hz = 4200 * p.v,
                                 .q = 2.5,
                                 .amp = 0.5f,
                                 .attack = 0.0,
                                 .decay = 1e9,
                                 .seed = p.s3});
                AddCrackle(bed, {.length = len,
                                 .perSecond = 8,
                                 .hz = 1800,
                                 .q = 6,
                                 .amp = 0.5f,
                                 .attack = 0.0,
                                 .decay = 1e9,
                                 .seed = p.s3 + 1});
            });
        },
        true);
}

// The two lower drones, 65.4 and 69.3, are a semitone apart and rub against each other with about
// four beats a second; the third lies a fifth above the first. A moving band of wind, one moan of
// two seconds and five low bubbles go on top, with the moan and bubbles placed by draws from s2.
Plan Horror(const Name&, const LoopPlan& p) {
    return MakePlan(
        "ambience-horror", p.seconds, 0.5f,
        [=](Track& t) {
            double L = t.Seconds();
            AddDrone(t, LoopFrequency(65.4 * p.v, L), 0.14f, Wave::Warm, 1.0 / L, 0.3);
            AddDrone(t, LoopFrequency(69.3 * p.v, L), 0.1f, Wave::Sine, 2.0 / L, 0.5);
            AddDrone(t, LoopFrequency(98.0 * p.v, L), 0.05f, Wave::Sine, 3.0 / L, 0.6);
            AddSeamless(t, 1.5, [&](Track& bed) {
                AddWind(bed, {.length = bed.Seconds(),
                              .band = Band::Pass,
                              .fc = 300 * p.v,
                              .q = 3,
                              .sweep = 0.3,
                              .sweepHz = 0.08,
                              .gust = 0.6,
                              .gustHz = 0.1,
                              .amp = 0.35f,
                              .seed = p.s1});
            });
            Rng q(p.s2);
            AddVoice(t, {.at = q.Range(0.0, L),
                         .length = 2.0,
                         .pitch0 = 60 * p.v,
                         .pitch1 = 50 * p.v,
                         .from = kOo,
                         .to = kOh,
                         .formantScale = 0.8,
                         .amp = 0.25f,
                         .attack = 0.6,
                         .decay = 1.2,
                         .breath = 0.6,
                         .jitter = 0.03,
                         .growl = 0.3,
                         .seed = p.s3});
            for (int k = 0; k < 5; ++k) Bubble(t, q.Range(0.0, L), q.Range(120, 250), 0.06, 0.2f);
        },
        true);
}

// Lays the chirps of one cricket evenly round a loop, each made of three or four pulses 0.028 s
// apart. Calls with different pitch, period and seed build up a field of them.
void AddCrickets(Track& t, double hz, double period, float amp, uint32_t seed) {
    double L = t.Seconds();
    // Rounds to a whole number of chirps: 8 s at a period of 0.55 s is 14.5, so 15 chirps come
    // every 0.533 s. Without this the gap across the end of the loop would differ from the others.
    // The minimum of 1 keeps the next line from dividing by zero when the loop is short.
    int count = std::max(1, static_cast<int>(std::round(L / period)));
    double step = L / count;  // whole chirps per loop
    Rng q(seed);
    // Shifts the whole row within the first step, so two crickets need not start together.
    double offset = q.Range(0.0, step);
    for (int c = 0; c < count; ++c) {
        int pulses = 3 + q.Below(2);
        for (int k = 0; k < pulses; ++k)
            AddTone(t, {.at = offset + c * step + k * 0.028,
                        .length = 0.016,
                        .f0 = hz,
                        .amp = amp,
                        .attack = 0.002,
                        .decay = 0.006});
    }
}

// Two crickets over faint wind. The period of the louder one is scaled by v while the other stays
// at 0.8, so names differ in how the two rows interlock and not only in pitch.
Plan Crickets(const Name&, const LoopPlan& p) {
    return MakePlan(
        "ambience-crickets", p.seconds, 0.5f,
        [=](Track& t) {
            AddSeamless(t, 1.0, [&](Track& bed) {
                AddWind(bed, {.length = bed.Seconds(),
                              .band = Band::Low,
                              .fc = 500,
                              .q = 0.7,
                              .gust = 0.3,
                              .gustHz = 0.1,
                              .amp = 0.15f,
                              .seed = p.s1});
            });
            AddCrickets(t, 4300 * p.v, 0.55 * p.v, 0.45f, p.s2);
            AddCrickets(t, 4850 * p.v, 0.8, 0.25f, p.s3);
        },
        true);
}

// Low wind with one cricket, four to seven double croaks and a group of three quacks. Croaks and
// quacks draw from one generator, croaks first, so a change to the croaks also moves the duck.
Plan Swamp(const Name&, const LoopPlan& p) {
    return MakePlan(
        "ambience-swamp", p.seconds, 0.5f,
        [=](Track& t) {
            double L = t.Seconds();
            AddSeamless(t, 1.0, [&](Track& bed) {
                AddWind(bed, {.length = bed.Seconds(),
                              .band = Band::Low,
                              .fc = 400,
                              .q = 0.7,
                              .gust = 0.3,
                              .gustHz = 0.12,
                              .amp = 0.25f,
                              .seed = p.s1});
            });
            AddCrickets(t, 4600 * p.v, 0.7, 0.2f, p.s2);
            Rng q(p.s3);
            int croaks = 4 + q.Below(4);
            for (int k = 0; k < croaks; ++k) {
                double at = q.Range(0.0, L);
                double pitch = q.Range(110, 160);
                for (int part = 0; part < 2; ++part)
                    AddVoice(t, {.at = at + part * 0.13,
                                 .length = q.Range(0.09, 0.14),
                                 .pitch0 = pitch,
                                 .pitch1 = pitch * 0.9,
                                 .from = kOh,
                                 .to = kUh,
                                 .formantScale = 0.8,
                                 .amp = 0.45f,
                                 .attack = 0.005,
                                 .decay = 0.06,
                                 .breath = 0.05,
                                 .jitter = 0.02,
                                 .growl = 0.9,
                                 .seed = p.s3 + static_cast<uint32_t>(k * 2 + part)});
            }
            double duck = q.Range(0.0, L);
            for (int k = 0; k < 3; ++k)
                AddVoice(t, {.at = duck + k * 0.18,
                             .length = 0.12,
                             .pitch0 = q.Range(280, 340),
                             .pitch1 = 260,
                             .from = kAe,
                             .to = kAh,
                             .formantScale = 1.1,
                             .amp = 0.3f,
                             .attack = 0.005,
                             .decay = 0.08,
                             .breath = 0.2,
                             .jitter = 0.03,
                             .seed = p.s1 + 50 + static_cast<uint32_t>(k)});
        },
        true);
}

// Both noises gust at 2.0 / L, which is two swells in L seconds: an 8 s loop has a wave every 4 s.
// The sweep of the roar uses the same rate, so brightness and loudness keep the same pace. A rate
// not tied to L could leave a swell unfinished at the join.
Plan Sea(const Name&, const LoopPlan& p) {
    return MakePlan(
        "ambience-sea", p.seconds, 0.5f,
        [=](Track& t) {
            double L = t.Seconds();
            AddSeamless(t, 1.5, [&](Track& bed) {
                AddWind(bed, {.length = bed.Seconds(),
                              .band = Band::Low,
                              .fc = 500 * p.v,
                              .q = 0.6,
                              .sweep = 0.4,
                              .sweepHz = 2.0 / L,
                              .gust = 0.85,
                              .gustHz = 2.0 / L,
                              .amp = 0.6f,
                              .seed = p.s1});
                AddWind(bed, {.length = bed.Seconds(),
                              .band = Band::High,
                              .fc = 3000,
                              .q = 0.7,
                              .gust = 0.8,
                              .gustHz = 2.0 / L,
                              .amp = 0.25f,
                              .seed = p.s2});
            });
        },
        true);
}

// Chord loops for the harp and for songs: a four-chord progression (twice over, with a new
// melody, for songs, which may be played once through), the last chord flowing into the first.
Plan Chords(const Name& n, const LoopPlan& p, bool harp) {
    // Key and progression come from a generator of their own, so they depend on the name alone and
    // not on how many draws Loop made before the call.
    Rng r(n.Seed(66));
    static const double kRoots[] = {196.0, 220.0, 233.1, 261.6, 174.6};
    double key = kRoots[r.Below(5)];
    // Semitones above the key. Each row has four entries, which the c % 4 below relies on, and 9
    // is the degree that gets a minor chord.
    static const int kProgressions[3][4] = {{0, 9, 5, 7}, {0, 5, 9, 7}, {9, 5, 0, 7}};
    int prog = r.Below(3);
    // The harp goes through the progression once and a song twice. The chord length follows from
    // the total: 18 s of song give each of the eight chords 2.25 s.
    int chords = harp ? 4 : 8;
    double chordSeconds = p.seconds / chords;
    return MakePlan(
        harp ? "ambience-harp" : "music", p.seconds, 0.5f,
        [=](Track& t) {
            Rng q(p.s1);
            for (int c = 0; c < chords; ++c) {
                int degree = kProgressions[prog][c % 4];
                bool minor = degree == 9;
                double root = Semitones(key, degree);
                // Drops high roots by an octave so that the chords stay close together. 7
                // semitones is 1.498 times the key and 9 is 1.68, so both are halved, while 5 at
                // 1.335 stays. The roots then lie between 0.75 and 1.34 of the key.
                if (root > key * 1.45) root *= 0.5;
                double at = c * chordSeconds;
                std::vector<double> tones = Chord(root, minor);
                // Pads last 1.4 chord lengths, so each is still sounding while the next one swells
                // in.
                for (double f : tones)
                    AddTone(t, {.at = at,
                                .length = chordSeconds * 1.4,
                                .f0 = f * 0.5,
                                .amp = harp ? 0.05f : 0.12f,
                                .swell = true,
                                .wave = Wave::Warm});
                if (!harp)
                    AddTone(t, {.at = at,
                                .length = chordSeconds * 1.2,
                                .f0 = root * 0.25,
                                .amp = 0.18f,
                                .swell = true});
                if (harp) {
                    for (int k = 0; k < 8; ++k) {
                        // Eight plucks per chord climb the triad: root, third and fifth, the same
                        // an octave higher, then root and third two octaves up. The modulo of 3
                        // leaves out the fourth tone of the chord, whose octave is already reached
                        // by the doubling.
                        double f = tones[static_cast<size_t>(k % 3)] * (k < 3 ? 1.0 : k < 6 ? 2.0 : 4.0);
                        AddPluck(t, {.at = at + k * chordSeconds / 8.0,
                                     .hz = f,
                                     .length = 2.5,
                                     .amp = 0.35f,
                                     .brightness = 0.45,
                                     .sustain = 0.9985,
                                     .seed = p.s2 + static_cast<uint32_t>(c * 8 + k)});
                    }
                } else {
                    // The melody takes two to four notes from the chord, each on one of its four
                    // quarter points, and two may fall together. The generator runs on through all
                    // eight chords, so the second round has the same harmony under a different
                    // tune.
                    int notes = 2 + q.Below(3);
                    for (int k = 0; k < notes; ++k) {
                        double f = tones[static_cast<size_t>(q.Below(4))] * 2.0;
                        double beat = chordSeconds / 4.0 * q.Below(4);
                        // Seeds count in eights per chord, so each pluck has its own; no chord has
                        // more than eight.
                        AddPluck(t, {.at = at + beat,
                                     .hz = f,
                                     .length = 1.5,
                                     .amp = 0.3f,
                                     .brightness = 0.6,
                                     .sustain = 0.998,
                                     .seed = p.s3 + static_cast<uint32_t>(c * 8 + k)});
                    }
                }
            }
            if (harp) {
                AddSeamless(t, 1.0, [&](Track& bed) {
                    AddWind(bed, {.length = bed.Seconds(),
                                  .band = Band::High,
                                  .fc = 6000,
                                  .q = 0.7,
                                  .gust = 0.5,
                                  .gustHz = 0.2,
                                  .amp = 0.03f,
                                  .seed = p.s3});
                });
            }
            // The echo comes last, so it covers everything on the track.
            Echo(t, harp ? 0.31 : 0.27, harp ? 0.3f : 0.25f);
        },
        true);
}

// Picks the ambience by place and treats a name that fits none of them as music. Order settles
// overlaps: HauntedWindLoop is kept out of Horror by its wind word and reaches Wind, where haunt
// selects the howling form. Songs/Forest gives forest ambience, because the folder only brings the
// name here and the word decides the rest.
Plan Loop(const Name& n, Rng& r, double length) {
    // Brace initialisers run from left to right, so the length is drawn before the variation. It
    // is drawn even when a requested length replaces it on the next line, which keeps v, and with
    // it the pitches, the same for any length.
    LoopPlan p{r.Range(7.0, 9.0), r.Vary(0.1), n.Seed(70), n.Seed(71), n.Seed(72)};
    if (length > 0) p.seconds = length;
    if (n.Has("harp") || n.Has("heaven") || n.Has("lyre")) {
        // The harp and songs draw a longer length than the 7 to 9 s above, to give each chord
        // room.
        const double harpSeconds = r.Range(8.0, 10.0);
        p.seconds = length > 0 ? length : harpSeconds;
        return Chords(n, p, true);
    }
    if (n.Has("cave") || n.Has("cavern") || n.Has("mine") || n.Has("dungeon")) return Cave(n, p);
    if (n.Has("swamp") || n.Has("frog") || n.Has("duck") || n.Has("marsh")) return Swamp(n, p);
    if (n.Has("rain") || n.Has("storm")) return Rain(n, p);
    if (n.Has("horror") || n.Has("mud") || n.Has("dark") || (n.Has("haunted") && !n.Has("wind")))
        return Horror(n, p);
    if (n.Has("wind") || n.Has("gust") || n.Has("howl") || n.Has("snow") || n.Has("desert") || n.Has("sand"))
        return Wind(n, p);
    if (n.Has("cricket") || n.Has("night")) return Crickets(n, p);
    if (n.Has("forest") || n.Has("summer") || n.Has("bird") || n.Has("meadow")) {
        // A generator of its own keeps the birds independent of the draws made above.
        Rng br(n.Seed(73));
        return Birds(n, br, p.seconds, true);
    }
    if (n.Has("wave") || n.Has("sea") || n.Has("ocean") || n.Has("beach") || n.Has("shore")) return Sea(n, p);
    if (n.Has("fire") || n.Has("camp")) return Fire(n, r);
    const double songSeconds = r.Range(16.0, 20.0);
    p.seconds = length > 0 ? length : songSeconds;
    return Chords(n, p, false);
}

// ---- the rules: the first that fits the name chooses the recipe ----

// `length` (seconds, when above 0) replaces the length of narration and of loops and songs.
Plan Choose(const Name& n, double length = 0) {
    // One generator for the whole choice, handed on to the recipe. The rules themselves draw
    // nothing from it, so adding or moving a rule does not change names that still reach the same
    // recipe.
    Rng r(n.hash);
    // Intro_Eng_3 begins with intro and ends in a number, so it is narration; an intro without a
    // number goes on to the other rules.
    bool intro = !n.words.empty() && n.words.front() == "intro" && n.number >= 0;
    if (intro || n.Has("speech") || n.Has("talk") || n.Has("narrat")) return Speech(n, r, length);
    // Comes before the rules for single sounds, so CoinLoop becomes a loop and not a coin.
    if (n.folder == "songs" || n.folder == "music" || n.Has("loop") || n.Has("ambience") ||
        n.Has("ambient") || n.Has("song") || n.Has("music") || n.Has("theme"))
        return Loop(n, r, length);
    // Has to come before the general hit rule, which would answer with a plain impact. Contains is
    // needed because the phrase has been split into words.
    if (n.Contains("gettinghit") || n.Contains("gethit") || n.Has("hurt") || n.Has("pain"))
        return VoiceHit(n, r);
    if (n.Has("die") || n.Has("death") || n.Has("dying") || n.Has("dies")) return VoiceDie(n, r);
    if (n.Has("coin") || n.Has("gold") || n.Has("ruby") || n.Has("gem") || n.Has("crystal") ||
        n.Has("diamond"))
        return Coins(n, r);
    if (n.Has("buy") || n.Has("purchase") || n.Has("shop")) return Purchase(n, r, false);
    if (n.Has("sell")) return Purchase(n, r, true);
    // Removal is tested before plain equip: DeEquip splits into de and equip and would match that
    // rule as well.
    if (n.Has("dequip") || n.Has("unequip") || (n.Has("de") && n.Has("equip"))) return Equip(n, r, true);
    if (n.Has("equip")) return Equip(n, r, false);
    if (n.Has("potion") || n.Has("drink") || n.Has("gulp") || n.Has("bottle") || n.Has("flask") ||
        n.Has("brew") || n.Has("refill") || n.Has("pour"))
        return Potion(n, r);
    if (n.Has("bow") || n.Has("arrow") || n.Has("crossbow")) return Bow(n, r);
    // Stands above the plain hit rule, so CriticalHit gets the heavy impact.
    if (n.Has("critical") || n.Has("crit") || n.Has("execute") || n.Has("smash")) return HeavyImpact(n, r);
    if (n.Has("swish") || n.Has("woosh") || n.Has("whoosh") || n.Has("swoosh") || n.Has("dodge") ||
        n.Has("swing"))
        return Swish(n, r);
    // Armor counts here only together with hit. ArmorHit is metal, while a hit without such a word
    // goes on to Impact.
    if ((n.Has("armor") && n.Has("hit")) || n.Has("deflect") || n.Has("parry") || n.Has("clank") ||
        n.Has("metal") || n.Has("block"))
        return Metal(n, r);
    // Tested before the door rule, so KnockDoor is a knock and not a creak.
    if (n.Has("knock")) return Knock(n, r);
    if (n.Has("attack") || n.Has("hit") || n.Has("punch") || n.Has("impact") || n.Has("thud") ||
        n.Has("strike"))
        return Impact(n, r);
    if (n.Has("explo") || n.Has("bomb") || n.Has("blast")) return Explosion(n, r);
    if (n.Has("ignite") || n.Has("fire") || n.Has("camp") || n.Has("flame") || n.Has("burn") ||
        n.Has("torch"))
        return Fire(n, r);
    if (n.Has("cooking") || n.Has("cook") || n.Has("sizzle") || n.Has("fry")) return Sizzle(n, r);
    // Several of these need two words together, since gain, skill, point, start or level alone say
    // too little about the sound.
    if (n.Contains("levelup") || n.Has("unlock") || (n.Has("gain") && n.Has("skill")) ||
        (n.Has("skill") && n.Has("point")) || (n.Has("start") && n.Has("level")) || n.Has("lore") ||
        n.Has("achievement") || n.Has("upgrade"))
        return Rise(n, r);
    if (n.Has("heal") || n.Has("fountain") || n.Has("regen")) return Heal(n, r);
    if (n.Has("stun") || n.Has("dizzy") || n.Has("daze")) return Stun(n, r);
    if (n.Has("drain") || n.Has("leech") || n.Has("siphon")) return Drain(n, r);
    // Bonus is left out so that RageBonus goes on to the next rule and becomes a magic stab
    // instead of a growl.
    if ((n.Has("berserk") || n.Has("rage") || n.Has("roar") || n.Has("fury")) && !n.Has("bonus"))
        return Growl(n, r);
    if (n.Has("buff") || n.Has("bonus") || n.Has("mark") || n.Has("ao") || n.Has("magic") || n.Has("spell") ||
        n.Has("curse") || n.Has("boost"))
        return Magic(n, r);
    if (n.Has("chest") || n.Has("door") || n.Has("creak") || n.Has("hinge") || n.Has("gate"))
        return Creak(n, r);
    if (n.Has("tent") || n.Has("cloth") || n.Has("flap") || n.Has("banner")) return ClothFlap(n, r);
    if (n.Has("tree") || n.Has("leaves") || n.Has("leaf") || n.Has("bush")) return Leaves(n, r);
    if (n.Has("click") || n.Has("button") || n.Has("tap") || n.Has("tick") || n.Has("select"))
        return Click(n, r);
    if (n.Has("victory") || n.Has("fanfare") || n.Has("win") || n.Has("triumph")) return Fanfare(n, r);
    if (n.Has("lose") || n.Has("fail") || n.Has("defeat") || n.Has("gameover")) return Falling(n, r);
    // Movement is tested before ground: SnowStep gives footsteps, and only snow without such a
    // word becomes a crunch.
    if (n.Has("foot") || n.Has("step") || n.Has("walk") || n.Has("run")) return Footsteps(n, r);
    if (n.Has("bone") || n.Has("rattle") || n.Has("skeleton")) return Bones(n, r, false);
    if (n.Has("ice") || n.Has("frost") || n.Has("glass") || n.Has("freeze")) return Ice(n, r);
    if (n.Has("snow")) return Crunch(n, r, true);
    if (n.Has("dirt") || n.Has("dig") || n.Has("gravel") || n.Has("soil")) return Crunch(n, r, false);
    if (n.Has("water") || n.Has("splash") || n.Has("puddle")) return Splash(n, r);
    if ((n.Has("stone") && n.Has("drag")) || n.Has("drag") || n.Has("scrape") || n.Has("grind"))
        return Grind(n, r);
    if (n.Has("craft") || n.Has("anvil") || n.Has("hammer") || n.Has("forge") || n.Has("smith"))
        return Anvil(n, r);
    if (n.Has("background") || n.Has("sand") || n.Has("desert") || n.Has("wind") || n.Has("forest") ||
        n.Has("ash") || n.Has("swamp") || n.Has("tower") || n.Has("bird") || n.Has("wave") || n.Has("sea") ||
        n.Has("ocean") || n.Has("surf"))
        return Backdrop(n, r);
    if (n.Contains("interact") || n.Has("pop") || n.Has("pickup") || n.Has("collect") || n.Has("pick"))
        return Pop(n, r);
    // No name is refused; whatever gets this far still has a sound, with notes drawn from its own
    // hash.
    return Blip(n, r);
}

// Runs the recipe on a fresh Track of the planned length and finishes it with the plan's peak. The
// loop flag is used twice, when the track is made and when it is finished, and the two have to
// agree.
std::vector<float> RenderPlan(const Plan& plan) {
    Track track(plan.seconds, plan.loop);
    plan.render(track);
    if (plan.loop)
        FinishLoop(track, plan.peak);
    else
        FinishOneShot(track, plan.peak);
    // The move is needed because s is a member of a local object, which a plain return would copy.
    return std::move(track.s);
}

}  // namespace

// Only plans and does not render, so asking is cheap. The length goes through Track::Index, the
// conversion that Make uses too, so it is a whole number of samples and not the raw seconds that
// were drawn.
AudioSynth::Description AudioSynth::Describe(std::string_view name) {
    Plan plan = Choose(Parse(name));
    return {plan.family, static_cast<double>(Track::Index(plan.seconds)) / kSampleRate, plan.loop};
}

// Nothing is kept: each call plans and renders again, at the recipe's own length.
std::vector<float> AudioSynth::Render(std::string_view name) {
    return RenderPlan(Choose(Parse(name)));
}

// Zero means that no length is requested, so the recipe decides.
std::shared_ptr<AudioClip> AudioSynth::Make(std::string_view name) {
    return Make(name, 0.0);
}

// The choice is made once, here, and only the samples wait until they are needed. The renderer
// shares ownership of the plan, so the plan lives as long as the clip can render, and copying the
// renderer does not copy the recipe.
std::shared_ptr<AudioClip> AudioSynth::Make(std::string_view name, double seconds) {
    auto plan = std::make_shared<Plan>(Choose(Parse(name), seconds));
    // At least one frame, so the clip has a length above zero even for a tiny requested duration.
    int frames = static_cast<int>(std::max(1L, Track::Index(plan->seconds)));
    return AudioClip::CreateLazy(std::string(name), kSampleRate, 1, frames,
                                 [plan] { return RenderPlan(*plan); });
}

}  // namespace engine
