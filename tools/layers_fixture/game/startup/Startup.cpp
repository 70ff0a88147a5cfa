#include "game/hero/Party.h"
#include "game/hero/SceneLoader.h"
#include "game/world/WorldHUD.h"
