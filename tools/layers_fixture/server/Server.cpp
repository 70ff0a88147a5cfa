// The server includes the engine and the platform only.
#include "engine/core/Log.h"
#include "platform/storage/SaveStore.h"
#include "game/common/Singleton.h"
