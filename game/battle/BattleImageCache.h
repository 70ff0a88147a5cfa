#pragma once
// The skill pictures loaded in the current scene, by skill. The world and the fight scene each
// hold one; it is emptied whenever a fight scene is entered or left, so pictures of one fight's
// skills do not pile up over a session.
#include <map>

#include "engine/render/Sprite.h"
#include "game/common/Singleton.h"
#include "game/balancing/SkillID.h"
#include "game/hero/SceneLoader.h"

namespace game {

class BattleImageCache : public SceneSingleton<BattleImageCache>, public SceneCleanUpListener {
public:
    // The cached picture, or null.
    const engine::Sprite* GetFromCache(SkillID id) const {
        auto it = cache.find(id);
        return it == cache.end() ? nullptr : it->second;
    }
    // The first picture cached for a skill stays.
    void AddToCache(SkillID id, const engine::Sprite* sprite) { cache.try_emplace(id, sprite); }
    void ClearCache() { cache.clear(); }
    bool IsEmpty() const { return cache.empty(); }

    // Emptied by the scene switch's clean-up while it exists.
    void Awake() override { SceneLoader::AddCleanUpListener(this); }
    void OnDestroy() override {
        SceneLoader::RemoveCleanUpListener(this);
        ClearCache();
    }
    void OnSceneCleanUp() override { ClearCache(); }

private:
    // The sprite library owns the pictures; the cache only says which ones this scene uses.
    std::map<SkillID, const engine::Sprite*> cache;
};

}  // namespace game
