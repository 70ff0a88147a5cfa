#pragma once
// The world map's ambience: one looping clip at a time, chosen by the area the map shows (or, now
// and then, a harp for a player who found all the lore), cross-faded when the player travels.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"
#include "game/audio/MusicSetting.h"
#include "game/common/Installed.h"
#include "game/common/Singleton.h"
#include "game/common/WorldID.h"

namespace game {

// What the ambience asks of the profile and the world's lore above it; the start-up implements
// and installs it.
class MusicHandlerServices : public InstalledInterface<MusicHandlerServices> {
public:
    static constexpr const char* kInterfaceName = "MusicHandlerServices";
    virtual ~MusicHandlerServices() = default;

    // The profile plays in normal mode and has read every lore story that unlocks the harp.
    virtual bool HarpEarned() = 0;
};

class MusicHandler : public SceneSingleton<MusicHandler> {
public:
    // The packaged asset of an ambience: "Songs/" + name.
    static std::string ClipAssetName(MusicClipID soundID);
    void Awake() override;
    // Unloads what it loaded.
    void OnDestroy() override;

    // Loops the source at 0.3 and loads every ambience; once, when the world scene starts.
    void Init();
    // Fades into the ambience of the area the map moves to; comingFrom is None when the world
    // scene starts.
    void PlayWorldPartSound(WorldID moveToWorldId, WorldID comingFrom);
    // Cancels a cross-fade under way and starts a new one from the volume the source has now.
    void FadeMusicInto(MusicSetting setting);
    // Stops the source instead while the ambience is muted.
    void PlayMusic(MusicClipID soundID);
    std::shared_ptr<engine::AudioClip> GetMusicClip(MusicClipID soundID) const;
    void StopMusic();

    engine::AudioSource* audioSource = nullptr;
    std::map<MusicClipID, std::shared_ptr<engine::AudioClip>> musicClips;
    // Once the harp started it stays for the rest of the scene.
    bool PlayingHeavenlyHarp = false;

private:
    engine::Routine FadeIntoMusic(MusicSetting setting);
};

}  // namespace game
