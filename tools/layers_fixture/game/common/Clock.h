#pragma once
// Fixture of the layering check: one allowed include and one violation of each rule.
#include "engine/core/Time.h"
#include "game/common/Singleton.h"
#include "game/hero/Party.h"
