/*
 * Turns engine logging off from Start and never turns it back on.
 */
#include "game/core/DebugManager.h"

#include "engine/core/Log.h"

void DebugManager::Start() { engine::log::SetEnabled(false); }
