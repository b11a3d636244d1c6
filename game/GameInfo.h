// How the game names itself to the platform: the program's name (messages, usage, the folders
// of its data and settings) and the window's title.
#pragma once

#include "engine/platform/Platform.h"

inline engine::AppIdentity GameIdentity() { return {"grandset", "Grandset Junior"}; }
