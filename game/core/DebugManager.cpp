#include "game/core/DebugManager.h"

#include "game/core/GameLog.h"

void DebugManager::Start() { Managers::GameLog::SetEnabled(Managers::GameLog::Verbose()); }
