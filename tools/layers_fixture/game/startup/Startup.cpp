#include "game/hero/Party.h"
#include "game/startup/SceneLoader.h"
#include "game/world/WorldHUD.h"
