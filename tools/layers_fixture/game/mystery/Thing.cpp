// A folder the document gives no floor.
#include "game/common/Singleton.h"
