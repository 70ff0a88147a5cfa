// Sound effects: the clip ids, which clips each scene loads, the play families and their voices,
// and the effect switch.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "tests/game/audio/AudioFixture.h"

namespace audiotest {
namespace {

using game::AudioClipID;
using game::AudioManager;
using game::CurrentScene;
using game::GettingHitSoundType;

// Pins the numbers behind the clip and voice ids, which clips each scene loads, and what
// AudioManager plays and how loudly for each call. The tests of SkipLoadingClip set the scene
// themselves and need no manager. The fixture tests build one through MakeAudioManager, which sets
// the scene before adding the component because loading happens as it wakes. Picks come from the
// shared generator, so ExpectFamily scripts each draw and then reads the silent backend's record
// of what was played.
TEST(AudioClipIDTest, NumbersAndNamesAreFixed) {
    EXPECT_EQ(engine::EnumCount<AudioClipID>(), 185u);  // None and 184 sounds
    // Items and callers store these numbers; every tenth one pins the order.
    const std::vector<std::pair<int, std::string>> pinned = {
        {-1, "None"},
        {0, "PickUpCoins1"},
        {10, "LightArmorEquip"},
        {20, "AttackBow1"},
        {30, "GainSkill"},
        {40, "GettingHitMale6"},
        {50, "AttackSound7"},
        {60, "Swish2"},
        {70, "ZombieGettingHit_2"},
        {80, "Female_Die4"},
        {90, "Skeleton_GetHit3"},
        {100, "UnnamedSoldier_Die2"},
        {110, "Oriental_GettingHit_2"},
        {120, "ButtonClick"},
        {130, "SnowMaleGettingHit6"},
        {140, "Deflect"},
        {150, "KnockDoor3"},
        {160, "Tree3"},
        {170, "BackgroundSand1"},
        {180, "StoneDragging"},
        {183, "ObsidianSkillPoint"},
    };
    // A sound inserted in the middle would push the later ones up by one, so the next pinned
    // number would show its predecessor's name. New sounds therefore belong at the end.
    for (const auto& [number, name] : pinned) {
        EXPECT_EQ(engine::EnumName(static_cast<AudioClipID>(number)), name) << number;
    }
    // The round trip also shows that names are unique: if two ids shared one, parsing could return
    // just one of them.
    for (AudioClipID id : engine::EnumValues<AudioClipID>()) {
        EXPECT_EQ(engine::EnumParse<AudioClipID>(engine::EnumName(id)), id) << id;
    }
    // The asset name adds a folder and a suffix to the id's name.
    EXPECT_EQ(AudioManager::ClipAssetName(AudioClipID::ButtonClick), "Sounds/ButtonClick_clip");
}

// These start with None at 0, unlike the clip ids, where None is -1 and 0 is already a coin sound.
TEST(AudioClipIDTest, VoicesAreNumberedAsTheEnemyTableWritesThem) {
    const std::vector<std::pair<std::string, int>> voices = {
        {"None", 0},     {"Male", 1},    {"Zombie", 2}, {"Female", 3},       {"MountainGrunt", 4},
        {"Skeleton", 5}, {"Unnamed", 6}, {"Giant", 7},  {"OrientalMale", 8}, {"SnowMale", 9},
    };
    // A voice added to the enum without a row here fails on the count.
    EXPECT_EQ(engine::EnumCount<GettingHitSoundType>(), voices.size());
    for (const auto& [name, number] : voices) {
        auto parsed = engine::EnumParse<GettingHitSoundType>(name);
        // Guards the dereference below, since an unknown name parses to an empty result.
        ASSERT_TRUE(parsed) << name;
        EXPECT_EQ(static_cast<int>(*parsed), number) << name;
    }
}

// One expectation: in this scene, loading passes over this id when skipped is true.
struct SkipCase {
    CurrentScene scene;
    AudioClipID id;
    bool skipped;
};

// Rows sit on both sides of the edges of the skipped ranges, where an off-by-one would show. In
// the fight, for example, KnockWood1 is loaded although KnockDoor3 and KnockWood2 are skipped.
TEST(SkipLoadingClipTest, EachSceneDoesWithoutItsListAtEveryBoundary) {
    using enum AudioClipID;
    const std::vector<SkipCase> cases = {
        // The fight keeps everything below the world sounds, KnockWood1, NewLore and the last ids.
        {CurrentScene::FightScene, PickUpCoins1, false},
        {CurrentScene::FightScene, GettingHitMale1, false},
        {CurrentScene::FightScene, Marked, false},
        {CurrentScene::FightScene, KnockDoor1, true},
        {CurrentScene::FightScene, KnockDoor3, true},
        {CurrentScene::FightScene, KnockWood1, false},
        {CurrentScene::FightScene, KnockWood2, true},
        {CurrentScene::FightScene, KnockStone1, true},
        {CurrentScene::FightScene, Snow, true},
        {CurrentScene::FightScene, DeepWoosh, true},
        {CurrentScene::FightScene, NewLore, false},
        {CurrentScene::FightScene, StoneDragging, true},
        {CurrentScene::FightScene, StartLevel, false},
        {CurrentScene::FightScene, Ignite, false},
        {CurrentScene::FightScene, ObsidianSkillPoint, false},
        // The world has no battle sounds.
        {CurrentScene::WorldScene, DeEquipWeapon, false},
        {CurrentScene::WorldScene, AttackBow1, true},
        {CurrentScene::WorldScene, AttackBow2, true},
        {CurrentScene::WorldScene, LightCamp, false},
        {CurrentScene::WorldScene, Cooking, true},
        {CurrentScene::WorldScene, ReceiveRage, true},
        {CurrentScene::WorldScene, Crafting, false},
        {CurrentScene::WorldScene, OpenChest, false},
        {CurrentScene::WorldScene, HealingFountain, true},
        {CurrentScene::WorldScene, GainSkill, true},
        {CurrentScene::WorldScene, RefillPotion, false},
        {CurrentScene::WorldScene, RageLevelUp3, false},
        {CurrentScene::WorldScene, GettingHitMale1, true},
        {CurrentScene::WorldScene, GettingHitMale9, true},
        {CurrentScene::WorldScene, AttackSound1, true},
        {CurrentScene::WorldScene, MaleDie6, true},
        {CurrentScene::WorldScene, EnemyBuff, true},
        {CurrentScene::WorldScene, ZombieGettingHit_1, true},
        {CurrentScene::WorldScene, MountainGrunt_Die, true},
        {CurrentScene::WorldScene, Oriental_Die3, true},
        {CurrentScene::WorldScene, Drain, true},
        {CurrentScene::WorldScene, Lose, true},
        {CurrentScene::WorldScene, ButtonClick, false},
        {CurrentScene::WorldScene, Brew, false},
        {CurrentScene::WorldScene, SnowMaleGettingHit1, true},
        {CurrentScene::WorldScene, SnowMaleDie4, true},
        {CurrentScene::WorldScene, Execute, true},
        {CurrentScene::WorldScene, CollectRuby, false},
        {CurrentScene::WorldScene, BuffMaxHp, false},
        {CurrentScene::WorldScene, Deflect, true},
        {CurrentScene::WorldScene, ArmorHit_5, true},
        {CurrentScene::WorldScene, Marked, true},
        {CurrentScene::WorldScene, KnockDoor1, false},
        {CurrentScene::WorldScene, StoneDragging, false},
        {CurrentScene::WorldScene, StartLevel, false},
        {CurrentScene::WorldScene, Ignite, true},
        {CurrentScene::WorldScene, ObsidianSkillPoint, false},
    };
    for (const SkipCase& c : cases) {
        // SkipLoadingClip takes only the id and reads the scene from this static, so it has to be
        // set before each question.
        game::SceneLoader::CurrentScene = c.scene;
        EXPECT_EQ(AudioManager::SkipLoadingClip(static_cast<int>(c.id)), c.skipped) << c.scene << " " << c.id;
    }
    // The static outlives the test and a plain TEST has no fixture to reset it, so it is put back
    // by hand.
    game::SceneLoader::CurrentScene = CurrentScene::WorldScene;
}

// None is asked about too and is not skipped either, so its absence from a manager's clips does
// not come from this rule.
TEST(SkipLoadingClipTest, StartUpAndIntroSkipNothing) {
    for (CurrentScene scene : {CurrentScene::SplashScene, CurrentScene::IntroScene}) {
        game::SceneLoader::CurrentScene = scene;
        for (AudioClipID id : engine::EnumValues<AudioClipID>()) {
            EXPECT_FALSE(AudioManager::SkipLoadingClip(static_cast<int>(id))) << scene << " " << id;
        }
    }
    game::SceneLoader::CurrentScene = CurrentScene::WorldScene;
}

class SoundEffectsTest : public AudioTest {};

TEST_F(SoundEffectsTest, WakingLoadsWhatTheSceneNeedsByName) {
    // Counted from the 184 real sounds: the fight leaves out 31 and loads 153, the world leaves
    // out 114 and loads 70, and the intro loads them all.
    const struct {
        CurrentScene scene;
        size_t loaded;
    } scenes[] = {{CurrentScene::FightScene, 184 - 31},
                  {CurrentScene::WorldScene, 184 - 114},
                  {CurrentScene::IntroScene, 184}};
    for (const auto& s : scenes) {
        // Capturing starts before the manager is built, because loading happens while it wakes.
        engine::LogCapture log;
        AudioManager* manager = MakeAudioManager(s.scene);
        EXPECT_EQ(manager->audioClips.size(), s.loaded) << s.scene;
        EXPECT_FALSE(manager->audioClips.contains(AudioClipID::None));
        // With the count above, this ties the loaded set to SkipLoadingClip: nothing skipped got
        // in, and each clip is stored under the id it is named after.
        for (const auto& [id, clip] : manager->audioClips) {
            EXPECT_FALSE(AudioManager::SkipLoadingClip(static_cast<int>(id))) << id;
            EXPECT_EQ(clip->name(), SoundAsset(id));
        }
        // Skipping a clip is normal and must not be reported as a missing file.
        EXPECT_TRUE(log.Lines().empty());
        // The manager is removed, and a frame run, before the next scene builds its own, so two
        // never exist side by side.
        engine::GameObject::Destroy(&manager->gameObject());
        Step();
    }
}

// The object gets no source from the test, so the manager has to add one as it wakes. ButtonClick
// suits the check because both the fight and the world load it.
TEST_F(SoundEffectsTest, ASceneBuiltWithoutASourceGetsOne) {
    auto* object = engine::GameObject::Create("AudioManager");
    auto* manager = object->AddComponent<AudioManager>();
    ASSERT_NE(manager->audioSource, nullptr);
    manager->PlayButtonClick();
    EXPECT_EQ(engine::Audio::Null().CountPlayed(SoundAsset(AudioClipID::ButtonClick)), 1);
}

TEST_F(SoundEffectsTest, PlayAudioPlaysOnceOverWhatPlays) {
    AudioManager* manager = MakeAudioManager(CurrentScene::FightScene);
    // The manager registers itself as the shared instance without further setup.
    EXPECT_EQ(AudioManager::Instance(), manager);
    manager->PlayAudio(AudioClipID::StartLevel, 0.35f);
    // Starts while the first clip is still sounding. Played as the source's own clip it would
    // replace the first; as a one-shot it joins it.
    manager->PlayAudio(AudioClipID::DrinkPotion, 0.5f);

    const auto active = engine::Audio::Null().Active();
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0].clip, SoundAsset(AudioClipID::StartLevel));
    // Each voice keeps the volume of its own call; the second call does not change the first
    // voice.
    EXPECT_FLOAT_EQ(active[0].volume, 0.35f);
    EXPECT_TRUE(active[0].oneShot);
    EXPECT_FALSE(active[0].loop);
    EXPECT_EQ(active[1].clip, SoundAsset(AudioClipID::DrinkPotion));
    EXPECT_FLOAT_EQ(active[1].volume, 0.5f);
}

TEST_F(SoundEffectsTest, ASoundTheSceneSkippedIsLoggedAndSilent) {
    AudioManager* manager = MakeAudioManager(CurrentScene::FightScene);
    EXPECT_NE(manager->GetAudioClip(AudioClipID::KnockWood1), nullptr);
    EXPECT_NE(manager->GetAudioClip(AudioClipID::NewLore), nullptr);
    // Looking up a clip that was not loaded gives null rather than loading it late.
    EXPECT_EQ(manager->GetAudioClip(AudioClipID::KnockWood2), nullptr);

    // Opened after the direct lookups, so the counts below cover the two PlayAudio calls alone.
    engine::LogCapture log;
    manager->PlayAudio(AudioClipID::KnockWood2, 1.0f);
    // None takes the same path as a skipped clip: one error with the id's name, and no sound.
    manager->PlayAudio(AudioClipID::None, 1.0f);
    EXPECT_TRUE(engine::Audio::Null().Played().empty());
    EXPECT_EQ(log.Count("Missing audiofile KnockWood2", engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count("Missing audiofile None", engine::LogLevel::Error), 1);
}

// One play call with the clips it may choose. The order of the clips matters, because position n
// is what a draw of n must give.
struct FamilyCase {
    std::string name;
    std::function<void(AudioManager&)> play;
    std::vector<AudioClipID> clips;  // in the order the pick indexes them
    float volume;
};

// Each pick position in turn, scripted, must give the listed clip at the family's volume.
void ExpectFamily(const FamilyCase& family, AudioManager& manager) {
    for (size_t index = 0; index < family.clips.size(); ++index) {
        SCOPED_TRACE(family.name + " pick " + std::to_string(index));
        // Cleared before each pick, so the check for exactly one played clip does not count the
        // one before.
        engine::Audio::Null().ClearPlayed();
        // A family of one has no pick to steer, so nothing is scripted for it.
        if (family.clips.size() > 1) {
            // The span has to equal the family's size, since the seed is sought for that range.
            // For the eight attack sounds, a draw of 3 must give AttackSound4.
            ScriptNextDraw(static_cast<int>(family.clips.size()), static_cast<int>(index));
        }
        family.play(manager);
        // Comes before front(), which needs an entry. A failure here leaves this helper only; the
        // calling test goes on with its next family.
        ASSERT_EQ(engine::Audio::Null().Played().size(), 1u);
        const auto& played = engine::Audio::Null().Played().front();
        EXPECT_EQ(played.clip, game::AudioManager::ClipAssetName(family.clips[index]));
        EXPECT_FLOAT_EQ(played.volume, family.volume);
    }
}

TEST_F(SoundEffectsTest, FamiliesPickUniformlyFromTheirClipsAtTheirVolume) {
    using enum AudioClipID;
    // The fight is used because it loads the battle clips; in the world many of them, such as
    // MaleDie1, would be missing and play nothing.
    AudioManager* manager = MakeAudioManager(CurrentScene::FightScene);
    const std::vector<FamilyCase> families = {
        {"swish", [](AudioManager& m) { m.PlaySwishSound(); }, {Swish1, Swish2}, 0.25f},
        {"attack",
         [](AudioManager& m) { m.PlayAttackSound(); },
         {AttackSound1, AttackSound2, AttackSound3, AttackSound4, AttackSound5, AttackSound6, AttackSound7,
          AttackSound8},
         0.1f},
        {"armor",
         [](AudioManager& m) { m.PlayArmotHitSound(); },
         {ArmorHit_1, ArmorHit_2, ArmorHit_3, ArmorHit_4, ArmorHit_5},
         0.02f},
        {"critical", [](AudioManager& m) { m.PlayCritHitSound(); }, {AttackSoundCritical}, 0.35f},
        {"button", [](AudioManager& m) { m.PlayButtonClick(); }, {ButtonClick}, 0.12f},
        {"buff", [](AudioManager& m) { m.PlayGenericBuff(); }, {GenericBuff}, 0.25f},
        {"grunt", [](AudioManager& m) { m.PlayGruntDie(); }, {MountainGrunt_Die}, 0.4f},
        {"random",
         [](AudioManager& m) {
             // A volume of 0 is still a play: the clip is started and recorded, not dropped.
             m.PlayRandomAudio(0.0f, {MaleDie1, MaleDie2});
         },
         {MaleDie1, MaleDie2},
         0.0f},
    };
    for (const FamilyCase& family : families) ExpectFamily(family, *manager);
}

TEST_F(SoundEffectsTest, CoinsNeverChooseTheEighthOrTenthCoin) {
    using enum AudioClipID;
    AudioManager* manager = MakeAudioManager(CurrentScene::FightScene);
    // The draw has eight values, and the last of them, 7, gives PickUpCoins9. PickUpCoins8 is
    // stepped over and PickUpCoins10 has no position at all.
    ExpectFamily({"coins",
                  [](AudioManager& m) { m.PlayCoinSound(); },
                  {PickUpCoins1, PickUpCoins2, PickUpCoins3, PickUpCoins4, PickUpCoins5, PickUpCoins6,
                   PickUpCoins7, PickUpCoins9},
                  1.0f},
                 *manager);
    // And unscripted, over many pickups.
    engine::Audio::Null().ClearPlayed();
    // The generator runs on from the last scripted seed, so these 400 picks are the same in each
    // run. At one in eight, every listed coin is expected about 50 times.
    for (int i = 0; i < 400; ++i) manager->PlayCoinSound();
    EXPECT_EQ(engine::Audio::Null().CountPlayed(SoundAsset(PickUpCoins8)), 0);
    EXPECT_EQ(engine::Audio::Null().CountPlayed(SoundAsset(PickUpCoins10)), 0);
    // Shows that the loop really played and reached the last position; otherwise the two zero
    // counts would mean little.
    EXPECT_GT(engine::Audio::Null().CountPlayed(SoundAsset(PickUpCoins9)), 0);
}

// Deaths have no volume field because all voices die at 0.4. An empty gettingHit list means that
// the voice makes no sound when hit.
struct VoiceCase {
    GettingHitSoundType voice;
    std::vector<AudioClipID> gettingHit;
    float gettingHitVolume;
    std::vector<AudioClipID> dying;
};

TEST_F(SoundEffectsTest, EveryVoiceHasItsOwnHitsAndDeaths) {
    using enum AudioClipID;
    AudioManager* manager = MakeAudioManager(CurrentScene::FightScene);
    const std::vector<VoiceCase> voices = {
        {GettingHitSoundType::Male,
         {GettingHitMale1, GettingHitMale2, GettingHitMale3, GettingHitMale4, GettingHitMale5,
          GettingHitMale6, GettingHitMale7, GettingHitMale8, GettingHitMale9},
         0.2f,
         {MaleDie1, MaleDie2, MaleDie3, MaleDie4, MaleDie5, MaleDie6}},
        {GettingHitSoundType::Zombie,
         {ZombieGettingHit_1, ZombieGettingHit_2, ZombieGettingHit_3, ZombieGettingHit_4},
         0.4f,
         {ZombieDie_1, ZombieDie_2, ZombieDie_3, ZombieDie_4}},
        {GettingHitSoundType::Female,
         {Female_GettingHit1, Female_GettingHit2, Female_GettingHit3, Female_GettingHit4, Female_GettingHit5},
         0.2f,
         {Female_Die1, Female_Die2, Female_Die3, Female_Die4, Female_Die5}},
        {GettingHitSoundType::MountainGrunt, {}, 0.0f, {MountainGrunt_Die}},
        {GettingHitSoundType::Skeleton,
         {Skeleton_GetHit1, Skeleton_GetHit2, Skeleton_GetHit3, Skeleton_GetHit4},
         0.4f,
         {Skeleton_Die1, Skeleton_Die2}},
        {GettingHitSoundType::Unnamed,
         {UnnamedSoldier_GettingHit1, UnnamedSoldier_GettingHit2, UnnamedSoldier_GettingHit3,
          UnnamedSoldier_GettingHit4, UnnamedSoldier_GettingHit5},
         0.4f,
         {UnnamedSoldier_Die1, UnnamedSoldier_Die2, UnnamedSoldier_Die3}},
        {GettingHitSoundType::Giant,
         {Giant_GettingHit1, Giant_GettingHit2, Giant_GettingHit3, Giant_GettingHit4, Giant_GettingHit5},
         0.4f,
         {Giant_Die1, Giant_Die2}},
        {GettingHitSoundType::OrientalMale,
         {Oriental_GettingHit_1, Oriental_GettingHit_2, Oriental_GettingHit_3, Oriental_GettingHit_4,
          Oriental_GettingHit_5, Oriental_GettingHit_6},
         0.4f,
         {Oriental_Die1, Oriental_Die2, Oriental_Die3}},
        {GettingHitSoundType::SnowMale,
         {SnowMaleGettingHit1, SnowMaleGettingHit2, SnowMaleGettingHit3, SnowMaleGettingHit4,
          SnowMaleGettingHit5, SnowMaleGettingHit6, SnowMaleGettingHit7},
         0.4f,
         {SnowMaleDie1, SnowMaleDie2, SnowMaleDie3, SnowMaleDie4}},
    };
    for (const VoiceCase& v : voices) {
        const std::string name = engine::EnumToString(v.voice);
        // MountainGrunt has no hit sounds, so there is nothing to pick; its silence is tested
        // separately.
        if (!v.gettingHit.empty()) {
            // The lambda only borrows v, which works because ExpectFamily calls it before
            // returning and keeps no copy beyond that.
            ExpectFamily({name + " hit", [&](AudioManager& m) { m.PlayGettingHit(v.voice); }, v.gettingHit,
                          v.gettingHitVolume},
                         *manager);
        }
        // MountainGrunt has a single death clip, the same one at the same volume that PlayGruntDie
        // gives.
        ExpectFamily({name + " die", [&](AudioManager& m) { m.PlayDie(v.voice); }, v.dying, 0.4f}, *manager);
    }
}

// A coin is the risk because PickUpCoins1 is id 0: a voice without clips that fell back to a zero
// id would be heard as a pickup.
TEST_F(SoundEffectsTest, VoicesWithoutASoundStaySilentAndNeverPlayACoin) {
    AudioManager* manager = MakeAudioManager(CurrentScene::FightScene);
    engine::LogCapture log;
    // Taken before the calls to show that an empty choice returns without drawing, so silent
    // voices do not shift later random results.
    const auto before = engine::Random::Shared().GetState();
    manager->PlayGettingHit(GettingHitSoundType::MountainGrunt);
    manager->PlayGettingHit(GettingHitSoundType::None);
    manager->PlayDie(GettingHitSoundType::None);
    // A number the enemy table does not know.
    manager->PlayGettingHit(static_cast<GettingHitSoundType>(42));
    manager->PlayDie(static_cast<GettingHitSoundType>(-3));
    manager->PlayRandomAudio(1.0f, std::vector<AudioClipID>{});

    EXPECT_TRUE(engine::Audio::Null().Played().empty());
    // Having no sound is a valid state for a voice, unlike PlayAudio with None, which logs an
    // error.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(engine::Random::Shared().GetState(), before);
}

// Holds nothing but the member that the play calls read. It is local to this test, so
// PlayGettingHit and PlayDie must accept any type that has a gettingHitSoundType.
struct Walker {
    GettingHitSoundType gettingHitSoundType = GettingHitSoundType::Giant;
};

TEST_F(SoundEffectsTest, ABeingIsHeardInItsOwnVoice) {
    AudioManager* manager = MakeAudioManager(CurrentScene::FightScene);
    Walker giant;
    // A draw of 2 out of the five giant hits gives the third clip. The generator is scripted again
    // before the death, where 1 out of two gives the second.
    ScriptNextDraw(5, 2);
    manager->PlayGettingHit(giant);
    ScriptNextDraw(2, 1);
    manager->PlayDie(giant);
    // Compares the whole record, so an extra clip or a swapped order fails too.
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{SoundAsset(AudioClipID::Giant_GettingHit3),
                                                       SoundAsset(AudioClipID::Giant_Die2)}));
}

TEST_F(SoundEffectsTest, MutedEffectsPlayNothingAndLogNothing) {
    AudioManager* manager = MakeAudioManager(CurrentScene::WorldScene);
    // The switch is set after the manager has loaded its clips, so the silence below comes from
    // the play calls and not from missing clips.
    game::SoundSettings::IsSFXMuted = true;
    engine::LogCapture log;

    manager->PlayAudio(AudioClipID::OpenChest, 1.0f);
    // Unmuted, this and the None below would each log an error. An empty log therefore shows that
    // the switch is checked before the clip is looked up.
    manager->PlayAudio(AudioClipID::Swish1, 1.0f);  // not loaded in the world
    manager->PlayAudio(AudioClipID::None, 1.0f);
    // From here on, each way of playing is tried once, so one that bypassed the switch would leave
    // an entry in the record.
    manager->PlayRandomAudio(1.0f, {AudioClipID::Tree1, AudioClipID::Tree2});
    manager->PlayCoinSound();
    manager->PlayButtonClick();
    manager->PlaySwishSound();
    manager->PlayAttackSound();
    manager->PlayArmotHitSound();
    manager->PlayCritHitSound();
    manager->PlayGenericBuff();
    manager->PlayGruntDie();
    manager->PlayGettingHit(GettingHitSoundType::Male);
    manager->PlayDie(GettingHitSoundType::Zombie);

    EXPECT_TRUE(engine::Audio::Null().Played().empty());
    EXPECT_TRUE(log.Lines().empty());

    game::SoundSettings::IsSFXMuted = false;
    // The same manager sounds again without reloading, which shows that the switch alone kept it
    // quiet.
    manager->PlayButtonClick();
    EXPECT_EQ(engine::Audio::Null().CountPlayed(SoundAsset(AudioClipID::ButtonClick)), 1);
}

}  // namespace
}  // namespace audiotest
