// A folder with no floor, a listed crossing, and the start-up included from below.
#include "game/balancing/GameBalancer.h"
#include "game/world/WorldHUD.h"
#include "game/startup/StartupGame.h"
