// The synthesiser: every clip name the game asks for gets a clean, distinct, repeatable sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Hash.h"

using namespace engine;

namespace {

// Every sound effect the game loads ("Sounds/" + id + "_clip").
const char* const kSoundIds[] = {"PickUpCoins1",
                                 "PickUpCoins2",
                                 "PickUpCoins3",
                                 "PickUpCoins4",
                                 "PickUpCoins5",
                                 "PickUpCoins6",
                                 "PickUpCoins7",
                                 "PickUpCoins8",
                                 "PickUpCoins9",
                                 "PickUpCoins10",
                                 "LightArmorEquip",
                                 "HeavyArmorEquip",
                                 "DrinkPotion",
                                 "HelmetArmorEquip",
                                 "WeaponEquip",
                                 "TrinketsEquip",
                                 "BuyItem",
                                 "SellItem",
                                 "DequipArmor",
                                 "DeEquipWeapon",
                                 "AttackBow1",
                                 "AttackBow2",
                                 "LightCamp",
                                 "Cooking",
                                 "ReceiveRage",
                                 "Crafting",
                                 "OpenChest",
                                 "HealingFountain",
                                 "AoDGain",
                                 "AoDUse",
                                 "GainSkill",
                                 "RefillPotion",
                                 "RageLevelUp1",
                                 "RageLevelUp2",
                                 "RageLevelUp3",
                                 "GettingHitMale1",
                                 "GettingHitMale2",
                                 "GettingHitMale3",
                                 "GettingHitMale4",
                                 "GettingHitMale5",
                                 "GettingHitMale6",
                                 "GettingHitMale7",
                                 "GettingHitMale8",
                                 "GettingHitMale9",
                                 "AttackSound1",
                                 "AttackSound2",
                                 "AttackSound3",
                                 "AttackSound4",
                                 "AttackSound5",
                                 "AttackSound6",
                                 "AttackSound7",
                                 "AttackSound8",
                                 "MaleDie1",
                                 "MaleDie2",
                                 "MaleDie3",
                                 "MaleDie4",
                                 "MaleDie5",
                                 "MaleDie6",
                                 "AttackSoundCritical",
                                 "Swish1",
                                 "Swish2",
                                 "Dodge",
                                 "Heal",
                                 "FootStep1",
                                 "Stun",
                                 "BodyExplode",
                                 "EnemyHeal",
                                 "EnemyBerserk",
                                 "EnemyBuff",
                                 "ZombieGettingHit_1",
                                 "ZombieGettingHit_2",
                                 "ZombieGettingHit_3",
                                 "ZombieGettingHit_4",
                                 "ZombieDie_1",
                                 "ZombieDie_2",
                                 "ZombieDie_3",
                                 "ZombieDie_4",
                                 "Female_Die1",
                                 "Female_Die2",
                                 "Female_Die3",
                                 "Female_Die4",
                                 "Female_Die5",
                                 "Female_GettingHit1",
                                 "Female_GettingHit2",
                                 "Female_GettingHit3",
                                 "Female_GettingHit4",
                                 "Female_GettingHit5",
                                 "MountainGrunt_Die",
                                 "Skeleton_GetHit1",
                                 "Skeleton_GetHit2",
                                 "Skeleton_GetHit3",
                                 "Skeleton_GetHit4",
                                 "Skeleton_Die1",
                                 "Skeleton_Die2",
                                 "UnnamedSoldier_GettingHit1",
                                 "UnnamedSoldier_GettingHit2",
                                 "UnnamedSoldier_GettingHit3",
                                 "UnnamedSoldier_GettingHit4",
                                 "UnnamedSoldier_GettingHit5",
                                 "UnnamedSoldier_Die1",
                                 "UnnamedSoldier_Die2",
                                 "UnnamedSoldier_Die3",
                                 "Giant_GettingHit1",
                                 "Giant_GettingHit2",
                                 "Giant_GettingHit3",
                                 "Giant_GettingHit4",
                                 "Giant_GettingHit5",
                                 "Giant_Die1",
                                 "Giant_Die2",
                                 "Oriental_GettingHit_1",
                                 "Oriental_GettingHit_2",
                                 "Oriental_GettingHit_3",
                                 "Oriental_GettingHit_4",
                                 "Oriental_GettingHit_5",
                                 "Oriental_GettingHit_6",
                                 "Oriental_Die1",
                                 "Oriental_Die2",
                                 "Oriental_Die3",
                                 "Drain",
                                 "Lose",
                                 "ButtonClick",
                                 "Victory",
                                 "PickUpBottle",
                                 "PutBackBottle",
                                 "Brew",
                                 "SnowMaleGettingHit1",
                                 "SnowMaleGettingHit2",
                                 "SnowMaleGettingHit3",
                                 "SnowMaleGettingHit4",
                                 "SnowMaleGettingHit5",
                                 "SnowMaleGettingHit6",
                                 "SnowMaleGettingHit7",
                                 "SnowMaleDie1",
                                 "SnowMaleDie2",
                                 "SnowMaleDie3",
                                 "SnowMaleDie4",
                                 "Execute",
                                 "CollectRuby",
                                 "RageBonus",
                                 "BuffMaxHp",
                                 "Deflect",
                                 "GenericBuff",
                                 "ArmorHit_1",
                                 "ArmorHit_2",
                                 "ArmorHit_3",
                                 "ArmorHit_4",
                                 "ArmorHit_5",
                                 "Marked",
                                 "KnockDoor1",
                                 "KnockDoor2",
                                 "KnockDoor3",
                                 "KnockWood1",
                                 "KnockWood2",
                                 "KnockStone1",
                                 "KnockStone2",
                                 "KnockStone3",
                                 "KnockStone4",
                                 "KnockStone5",
                                 "Tree1",
                                 "Tree2",
                                 "Tree3",
                                 "Tree4",
                                 "Tree5",
                                 "Tent1",
                                 "Tent2",
                                 "Tent3",
                                 "GeneralInterActWorld",
                                 "Bones",
                                 "Ice",
                                 "Snow",
                                 "BackgroundSand1",
                                 "BackgroundSand2",
                                 "BackgroundForest1",
                                 "BackgroundAsh",
                                 "BackgroundSwamp",
                                 "BackgroundTower",
                                 "Water",
                                 "Dirt",
                                 "DeepWoosh",
                                 "NewLore",
                                 "StoneDragging",
                                 "StartLevel",
                                 "Ignite",
                                 "ObsidianSkillPoint"};

// Music and ambience ("Songs/" + id).
const char* const kSongIds[] = {"cave_ambience_loop",
                                "wind_cold_howling_haunted_loop",
                                "swamp_night_frogs_crickets_ducks_loop",
                                "rain_light_hard_surface_loop",
                                "wind_general_gusty_high_loop",
                                "Vesperlund__forest_summer_roond",
                                "Vesperlund_horror_mud_flats_oosterschelde_calm",
                                "crickets_chirping_night_ambience_loop",
                                "heavenly_harp"};

// The narrator's voice clips: "Intro_" + language code + "_" + 1..8.
const char* const kIntroCodes[] = {"Eng",  "Ara", "Fre", "Hin", "Ind", "Ita", "Jap", "Kor",
                                   "Port", "Rus", "Chi", "Spa", "Tha", "Tur", "Ukr"};

// Builds the full clip names from the bare ids, in the form the synthesiser matches its rules
// against.
std::vector<std::string> SoundNames() {
    std::vector<std::string> names;
    for (const char* id : kSoundIds) names.push_back(std::string("Sounds/") + id + "_clip");
    return names;
}

std::vector<std::string> SongNames() {
    std::vector<std::string> names;
    for (const char* id : kSongIds) names.push_back(std::string("Songs/") + id);
    return names;
}

// Gathers the names that the suite renders: the sound effects, the songs, 15 languages with 8
// narrator clips each (120), and 4 names from outside the tables.
std::vector<std::string> AllNames() {
    std::vector<std::string> names = SoundNames();
    for (auto& s : SongNames()) names.push_back(s);
    for (const char* code : kIntroCodes) {
        for (int n = 1; n <= 8; ++n) names.push_back(std::string("Intro_") + code + "_" + std::to_string(n));
    }
    // Names nobody planned for still sound.
    for (const char* extra :
         {"Sounds/SomethingNew_clip", "Songs/CharacterCreate", "waves", "Sounds/Campfire_clip"})
        names.push_back(extra);
    return names;
}

// Hashes the raw bytes of the floats through a view, without copying them. Two clips get the same
// value when their samples agree bit for bit; a difference too small to hear still changes the
// bytes.
uint32_t HashOf(const std::vector<float>& samples) {
    std::string_view bytes(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float));
    return StableHashU32(bytes);
}

// Rendering everything takes a while under the sanitizers: do it once for the suite.
class EveryClipTest : public ::testing::Test {
protected:
    // GoogleTest calls this once before the first test of the suite, not before each test. The
    // rendered samples are then shared, so the tests must only read them: a change made by one
    // would show in the others.
    static void SetUpTestSuite() {
        rendered_ = new std::map<std::string, std::vector<float>>();
        // The map is keyed by name, so the tests below walk through the clips in alphabetical
        // order, not in the order of the tables.
        for (const auto& name : AllNames()) (*rendered_)[name] = AudioSynth::Render(name);
    }
    static void TearDownTestSuite() {
        // Frees the samples after the last test of the suite and clears the pointer, so that a
        // repeated run starts from a fresh map.
        delete rendered_;
        rendered_ = nullptr;
    }
    // Static because GoogleTest makes a new fixture object for each test, while the rendered clips
    // must outlive them.
    static std::map<std::string, std::vector<float>>* rendered_;
};

std::map<std::string, std::vector<float>>* EveryClipTest::rendered_ = nullptr;

// Measures each rendered clip for peak, average loudness and length. The limits hold for effects,
// songs, speech and unplanned names alike, so a new recipe has to fit them as well.
TEST_F(EveryClipTest, EveryNameIsAudibleAndNeverClips) {
    // Pins the size of the table: whoever adds or removes a sound id must change this number too,
    // which guards against an entry lost by accident.
    EXPECT_EQ(std::size(kSoundIds), 184u);
    for (const auto& [name, samples] : *rendered_) {
        SCOPED_TRACE(name);
        // An assertion rather than an expectation, because the average below divides by the number
        // of samples. It ends the whole test, so the names after an empty clip are not measured.
        ASSERT_FALSE(samples.empty());
        double peak = 0.0, sum = 0.0;
        bool finite = true;
        for (float v : samples) {
            // Tracked apart from the peak, because std::max keeps its first argument when the
            // second is NaN, and the peak alone would miss such a sample.
            finite = finite && std::isfinite(v);
            peak = std::max(peak, static_cast<double>(std::fabs(v)));
            sum += static_cast<double>(v) * v;
        }
        // The root of the mean square, a measure of average loudness. A steady sine with a peak of
        // 0.4 gives about 0.28 and passes; one with a peak of 0.5 gives about 0.354 and is already
        // too loud for the limit of 0.35.
        double rms = std::sqrt(sum / static_cast<double>(samples.size()));
        EXPECT_TRUE(finite);
        // The peak must fall between 0.3 and 0.95: loud enough to be heard, with some room left
        // below full scale at 1.0, where the conversion to 16 bits starts to cut samples off.
        EXPECT_GT(peak, 0.3);
        EXPECT_LE(peak, 0.95);
        EXPECT_GT(rms, 0.02);
        // Moderate: loud sounds stay well below full scale on average.
        EXPECT_LT(rms, 0.35);
        double seconds = static_cast<double>(samples.size()) / AudioSynth::kSampleRate;
        // The tolerance is far shorter than one sample, so the length that Describe promises
        // without rendering must match the rendered number of samples exactly. Clips report their
        // length before their samples exist, so a difference would make playback end at the wrong
        // moment.
        EXPECT_NEAR(seconds, AudioSynth::Describe(name).seconds, 1e-9);
        EXPECT_GE(seconds, 0.05);
        EXPECT_LE(seconds, 25.0);
    }
}

// Catches two names that fall into the same recipe and also get the same variation, such as two of
// the numbered coin or hit sounds.
TEST_F(EveryClipTest, NoTwoNamesSoundAlike) {
    std::map<uint32_t, std::string> seen;
    for (const auto& [name, samples] : *rendered_) {
        // emplace leaves an existing entry in place and returns it, so the message can name both
        // clips. Keeping a 32-bit hash for each clip avoids comparing each pair of sample vectors.
        auto [it, fresh] = seen.emplace(HashOf(samples), name);
        EXPECT_TRUE(fresh) << name << " renders the same samples as " << it->second;
    }
}

TEST_F(EveryClipTest, OneShotsStartAndEndInSilence) {
    // Soft edges: no click when a sound starts or is cut at its end.
    for (const auto& name : SoundNames()) {
        // Looping effects such as the footsteps are left out: their end runs straight into their
        // beginning, so they need no silence there.
        if (AudioSynth::Describe(name).loop) continue;
        // at() throws for a name that was not rendered, where operator[] would quietly add an
        // empty clip to the shared map.
        const auto& s = rendered_->at(name);
        SCOPED_TRACE(name);
        // The first and last samples may reach one per cent of full scale. A larger value would be
        // a jump from or to silence, which is heard as a click.
        EXPECT_LT(std::fabs(s.front()), 0.01f);
        EXPECT_LT(std::fabs(s.back()), 0.01f);
    }
}

TEST_F(EveryClipTest, AmbienceLoopsJoinWithoutASeam) {
    for (const auto& name : SongNames()) {
        SCOPED_TRACE(name);
        // The songs must be marked as loops in their description; for a clip that does not loop,
        // the comparison of its two ends would mean nothing.
        ASSERT_TRUE(AudioSynth::Describe(name).loop);
        const auto& s = rendered_->at(name);
        // An integer division, so it counts whole seconds: 5.9 s gives 5 and passes, 4.9 s gives 4
        // and fails.
        EXPECT_GE(s.size() / AudioSynth::kSampleRate, 5u);
        // The step from the last sample back to the first is no bigger than the steps
        // the sound takes anyway around the join.
        float local = 0.0f;
        // Finds the largest step between neighbouring samples in the first 256 and the last 256
        // samples. With i = 1 it compares the second sample with the first, and the last with the
        // one before it.
        for (size_t i = 1; i < 256; ++i) {
            local = std::max(local, std::fabs(s[i] - s[i - 1]));
            local = std::max(local, std::fabs(s[s.size() - i] - s[s.size() - i - 1]));
        }
        // The bound follows the sound itself, with a fifth to spare: if the largest step near the
        // join is 0.010, the jump from the end to the start may be up to 0.012. A fixed bound
        // would be too strict for a rough wind or too loose for a soft tone.
        EXPECT_LE(std::fabs(s.front() - s.back()), local * 1.2f);
    }
}

// Covers a name from each group: a pickup, a voice, a song and a speech clip. The vectors are
// compared exactly, so a recipe may not draw on the time or on random state that survives from one
// render to the next.
TEST(AudioSynthTest, TheSameNameGivesTheSameSamples) {
    for (const char* name :
         {"Sounds/PickUpCoins3_clip", "Sounds/Female_Die2_clip", "Songs/cave_ambience_loop", "Intro_Eng_3"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(AudioSynth::Render(name), AudioSynth::Render(name));
        // The lazily rendered clip holds exactly what a direct render gives.
        auto clip = AudioSynth::Make(name);
        // Asking for the samples makes the clip render them. What it holds must not depend on
        // whether the samples were made at once or on demand.
        EXPECT_EQ(clip->FloatSamples(), AudioSynth::Render(name));
    }
}

TEST(AudioSynthTest, KeywordsChooseTheRecipe) {
    // Rules that must not catch each other's names.
    struct Case {
        const char* name;
        const char* family;
    };
    // The names are picked because they share words. AttackBow1 must become a bow while
    // AttackSound4 is an impact; ArmorHit_2 is metal, not a voice that is hit; LightCamp lights a
    // fire and has nothing to do with light armour. The order of the rules matters, so a new
    // keyword can take over names that belonged to another family. The last entry matches no
    // special rule and gets the general blip.
    const Case cases[] = {
        {"Sounds/PickUpCoins8_clip", "coins"},
        {"Sounds/CollectRuby_clip", "gem"},
        {"Sounds/BuyItem_clip", "purchase"},
        {"Sounds/SellItem_clip", "sale"},
        {"Sounds/HeavyArmorEquip_clip", "equip-plate"},
        {"Sounds/HelmetArmorEquip_clip", "equip-helmet"},
        {"Sounds/DeEquipWeapon_clip", "unequip-blade"},
        {"Sounds/DequipArmor_clip", "unequip-cloth"},
        {"Sounds/AttackBow1_clip", "bow"},
        {"Sounds/AttackSound4_clip", "impact"},
        {"Sounds/AttackSoundCritical_clip", "heavy-impact"},
        {"Sounds/ArmorHit_2_clip", "metal-clank"},
        {"Sounds/GettingHitMale3_clip", "voice-hit"},
        {"Sounds/UnnamedSoldier_Die1_clip", "voice-die"},
        {"Sounds/UnnamedSoldier_GettingHit1_clip", "voice-hit"},
        {"Sounds/MountainGrunt_Die_clip", "voice-die"},
        {"Sounds/Skeleton_GetHit1_clip", "bones"},
        {"Sounds/Skeleton_Die2_clip", "bones-collapse"},
        {"Sounds/RageLevelUp2_clip", "rise-rage"},
        {"Sounds/ReceiveRage_clip", "rage-pulse"},
        {"Sounds/RageBonus_clip", "buff-stab"},
        {"Sounds/EnemyHeal_clip", "heal-dark"},
        {"Sounds/LightCamp_clip", "light-fire"},
        {"Sounds/KnockWood1_clip", "knock-wood"},
        {"Sounds/StoneDragging_clip", "grind"},
        {"Sounds/GeneralInterActWorld_clip", "pop"},
        {"Sounds/BackgroundForest1_clip", "birds"},
        {"Sounds/FootStep1_clip", "footsteps"},
        {"Songs/wind_cold_howling_haunted_loop", "ambience-howl"},
        {"Songs/wind_general_gusty_high_loop", "ambience-wind"},
        {"Songs/swamp_night_frogs_crickets_ducks_loop", "ambience-swamp"},
        {"Songs/heavenly_harp", "ambience-harp"},
        {"Intro_Eng_3", "speech"},
        {"Sounds/SomethingNew_clip", "blip"},
    };
    // The name is added to the message, because the loop would otherwise not tell which entry
    // failed.
    for (const Case& c : cases) EXPECT_EQ(AudioSynth::Describe(c.name).family, c.family) << c.name;
}

TEST(AudioSynthTest, FootstepsLoopForARunningHero) {
    // The "Sounds/" prefix does not settle whether a clip loops: the footsteps do, the swish does
    // not.
    EXPECT_TRUE(AudioSynth::Describe("Sounds/FootStep1_clip").loop);
    EXPECT_FALSE(AudioSynth::Describe("Sounds/Swish1_clip").loop);
}

TEST(AudioClipsTest, ClipsAreMadeOnceAndRenderedOnlyWhenNeeded) {
    auto a = AudioClips::Get("Sounds/Swish1_clip");
    auto b = AudioClips::Get("Sounds/Swish1_clip");
    ASSERT_NE(a, nullptr);
    // Compares the pointers, not the contents: the second request must return the very same clip
    // from the cache.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->name(), "Sounds/Swish1_clip");
    EXPECT_EQ(a->frequency(), AudioSynth::kSampleRate);
    EXPECT_EQ(a->channels(), 1);
    EXPECT_NEAR(a->length(), AudioSynth::Describe("Sounds/Swish1_clip").seconds, 1e-6);
    // The length is known before any sample exists.
    auto fresh = AudioClips::Get("Sounds/Swish2_clip");
    // Holds only while nobody has asked the cached Swish2 clip for its samples. The suite above
    // renders through AudioSynth directly and leaves the cache alone; a test that reads this
    // clip's samples through AudioClips could break this line.
    EXPECT_FALSE(fresh->isLoaded());
    EXPECT_GT(fresh->length(), 0.0f);
    // Reading the samples triggers the rendering. Their number must be the one the clip announced
    // beforehand, and from then on the clip counts as loaded.
    EXPECT_EQ(static_cast<int>(fresh->FloatSamples().size()), fresh->samples());
    EXPECT_TRUE(fresh->isLoaded());
}

TEST(AudioClipsTest, AnEmptyNameHasNoClip) {
    // An empty name is the case that yields a null pointer, while an unknown name still gets a
    // clip with a sound.
    EXPECT_EQ(AudioClips::Get(""), nullptr);
}

TEST(AudioClipsTest, UnusedClipsAreReleased) {
    {
        // The variable keeps a reference to Tent2, while the result for Tent3 is dropped at once,
        // which leaves the cache as its only owner. ReleaseUnused must tell the two apart.
        auto held = AudioClips::Get("Sounds/Tent2_clip");
        AudioClips::Get("Sounds/Tent3_clip");
        AudioClips::ReleaseUnused();
        EXPECT_TRUE(AudioClips::IsCached("Sounds/Tent2_clip"));
        EXPECT_FALSE(AudioClips::IsCached("Sounds/Tent3_clip"));
    }
    // The block above has ended and given up its reference, so Tent2 is now unused as well.
    // Leaving the block is not enough by itself; the clip goes when ReleaseUnused is called.
    AudioClips::ReleaseUnused();
    EXPECT_FALSE(AudioClips::IsCached("Sounds/Tent2_clip"));
}

TEST(AudioClipTest, UnloadedSamplesComeBackTheSame) {
    auto clip = AudioSynth::Make("Sounds/Bones_clip");
    // Keeps a copy of the samples, because the clip gives up its own in the next step.
    std::vector<float> before = clip->FloatSamples();
    EXPECT_TRUE(clip->UnloadAudioData());
    EXPECT_FALSE(clip->isLoaded());
    // Reading after the unload renders the clip again from its name, and the result must be equal
    // to the copy sample for sample.
    EXPECT_EQ(clip->FloatSamples(), before);
}

TEST(AudioClipTest, SixteenBitSamplesFollowTheFloats) {
    // Six values in two channels are three frames, and samples() counts frames, not single values.
    // At 8000 a second they last 0.375 ms.
    auto clip = AudioClip::Create("Test/Ramp", 8000, 2, {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f});
    EXPECT_EQ(clip->samples(), 3);
    EXPECT_NEAR(clip->length(), 3.0f / 8000.0f, 1e-9f);
    // Out-of-range floats saturate instead of wrapping round.
    EXPECT_EQ(clip->Int16Samples(), (std::vector<int16_t>{0, 32767, -32767, 16384, 32767, -32767}));
    // A clip made from ready samples cannot be rendered again, so it keeps them.
    EXPECT_FALSE(clip->UnloadAudioData());
    EXPECT_TRUE(clip->isLoaded());
    // The two directions use different scales. Floats are multiplied by 32767 and rounded, so 0.5
    // becomes 16384 and -1.0 becomes -32767; integers are divided by 32768, so 16384 gives exactly
    // 0.5 and -32768 exactly -1.0. The lowest integer therefore does not survive a trip through
    // float and back: it returns as -32767.
    auto fromInt = AudioClip::CreateInt16("Test/Int", 8000, 1, {0, 16384, -32768});
    EXPECT_EQ(fromInt->FloatSamples(), (std::vector<float>{0.0f, 0.5f, -1.0f}));
}

}  // namespace
