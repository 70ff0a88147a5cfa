#include "game/levels/LevelAssets.h"

#include "engine/core/Enum.h"
#include "game/battle/CharacterViewer.h"
#include "game/battle/Enemy.h"
#include "game/battle/EnemyBody.h"
#include "game/levels/EnemyTemplates.h"
#include "game/battle/EnemyVariantManager.h"
#include "game/levels/LevelBackgrounds.h"
#include "game/levels/LevelTemplates.h"
#include "game/levels/LocationTemplates.h"
#include "game/levels/StopTemplates.h"

namespace game::LevelAssets {

void RegisterTemplates() {
    EnemyVariantManager::LoadTables();
    // Each enemy class is made by the battle engine's template builder, then wears the kind's look.
    for (EnemyKind kind : engine::EnumValues<EnemyKind>()) {
        EnemyTemplates::RegisterClass(std::string(engine::EnumName(kind)),
                                      [kind](engine::GameObject& root, const EnemyLook& look) {
                                          Enemy* enemy = EnemyBody::BuildEnemy(root, kind);
                                          if (auto* viewer = root.GetComponentInChildren<CharacterViewer>(true)) {
                                              look.DressRig(viewer->rig);
                                          }
                                          root.transform().SetLocalScale({look.scale, look.scale, 1.0f});
                                          return enemy;
                                      });
    }
    EnemyTemplates::RegisterTemplates();
    LevelTemplates::RegisterTemplates();
    LevelBackgrounds::RegisterTemplates();
    // The stops' own templates first: the plain markers only fill names still missing.
    StopTemplates::RegisterTemplates();
    LocationTemplates::RegisterTemplates();
}

}  // namespace game::LevelAssets
