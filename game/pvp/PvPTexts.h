#pragma once
// League names in their colours and the season chests' picture names: the text helpers' own
// (ExtensionMethods::ToColorString and ToChestString of a league).
#include "game/common/TextExtensions.h"
