// The narration line tables (prompt lines per speaker and property). Rebuilt on every board-scene
// load by the game root; the tables come with the narration subsystem.
#pragma once

namespace Managers {

class ScriptManager {};

}  // namespace Managers
