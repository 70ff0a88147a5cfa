#include "game/audio/Music.h"
#include "game/common/Singleton.h"
#include "game/views/View.h"
