#pragma once
// Fixture of the layering check: allowed includes beside one of each violation (see
// docs/ARCHITECTURE.md beside game/).
#include "engine/core/Time.h"
#include "game/common/Singleton.h"
#include "game/hero/Party.h"
