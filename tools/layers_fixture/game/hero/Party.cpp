#include "game/balancing/GameBalancer.h"
#include "game/world/WorldHUD.h"
#include "game/startup/StartupGame.h"
