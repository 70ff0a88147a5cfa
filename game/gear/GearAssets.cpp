/*
 * Forwards to three registrations: the container sprites, the item templates and the store
 * template.
 */
#include "game/gear/GearAssets.h"

#include "game/gear/GearSprites.h"
#include "game/gear/UIItem.h"
#include "game/gear/UIItemStore.h"

namespace game::GearAssets {

void Register() {
    GearSprites::Register();
    UIItem::RegisterTemplates();
    UIItemStore::RegisterTemplate();
}

}  // namespace game::GearAssets
