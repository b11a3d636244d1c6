// The one persistent root of the game and the registry through which every manager finds the
// others at the moment of use. The first GameManager to wake survives all scene loads, creates the
// screen and sound managers once and rebuilds the five board-scoped managers on every load of a
// board scene. A later copy of the component (a scene that holds one too) removes itself.
// Managers never keep references to each other: they ask the registry each time.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class World;
}

class TileEventManager;
class DiceRoller;

namespace Managers {

class BoardManager;
class TileManager;
class PlayerManager;
class UIManager;
class SoundManager;
class ScriptManager;

class GameManager : public engine::ComponentOf<GameManager> {
public:
    static constexpr const char* kTypeName = "GameManager";

    // --- the registry, one of each, process-wide ---
    // A handle, so a root destroyed with its world leaves the registry empty for the next one.
    static engine::Ref<GameManager> myGameManager;
    static std::unique_ptr<BoardManager> myBoardManager;
    static std::unique_ptr<TileManager> myTileManager;
    static std::unique_ptr<PlayerManager> myPlayerManager;
    static std::unique_ptr<UIManager> myUIManager;
    static std::unique_ptr<TileEventManager> myTileEventManager;
    static std::unique_ptr<SoundManager> mySoundManager;
    static std::unique_ptr<ScriptManager> myScriptManager;

    // The world the root lives in; managers reach timers, tweens and the platform through it.
    static engine::World& TheWorld();
    // Drops every manager and the root handle. The root does this when it is destroyed, so no
    // manager outlives the world it drives; test fixtures call it to start from nothing.
    static void ResetRegistry();

    // The sound's captions and double-rent notice shown by the screen manager; once at the
    // root's start, again by a test that replaces the sound manager.
    static void ConnectSoundToScreens();
    // Hands a die of the board to the rules, the screens and the sound (every die of the board
    // scene is given this at set-up).
    void ConnectDie(DiceRoller& die);
    // Dispatches on the scene's name: a board scene gets a new game, the menu its set-up.
    void OnSceneLoaded(const std::string& scene);
    // Starts a game from the menu.
    void LoadMainBoard();
    // Bound to a quit control in a scene.
    void quitProgram();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Gives each board-scoped part what it asks of: the rules their screens, sound, board view
    // and friends' step; the screens and the board view the rules' events; the dice the rules.
    void ConnectBoard();
    int sceneListener_ = 0;
    bool duplicate_ = false;
};

}  // namespace Managers
