/*
 * Keeps one root object and, through static pointers, the managers that the rest of the game
 * reaches. The first root to wake claims the registry and creates the screen and sound managers,
 * which last as long as it does. Its scene listener then builds the board managers when a board
 * scene loads and drops them at the menu. Destroying that root empties the whole registry.
 */
#include "game/core/GameManager.h"

#include <stdexcept>

#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/World.h"
#include "game/audio/ScriptManager.h"
#include "game/audio/SoundManager.h"
#include "game/board/BoardManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/TileManager.h"
#include "game/customisation/TileEventManager.h"
#include "game/screens/UIManager.h"

namespace Managers {

engine::Ref<GameManager> GameManager::myGameManager;
std::unique_ptr<BoardManager> GameManager::myBoardManager;
std::unique_ptr<TileManager> GameManager::myTileManager;
std::unique_ptr<PlayerManager> GameManager::myPlayerManager;
std::unique_ptr<UIManager> GameManager::myUIManager;
std::unique_ptr<TileEventManager> GameManager::myTileEventManager;
std::unique_ptr<SoundManager> GameManager::mySoundManager;
std::unique_ptr<ScriptManager> GameManager::myScriptManager;

engine::World& GameManager::TheWorld() {
    GameManager* root = myGameManager.Get();
    if (!root) throw std::logic_error("GameManager::TheWorld: no game root is awake");
    return root->GetWorld();
}

void GameManager::ResetRegistry() {
    // Board-scoped managers first: they may still hold handles into the screens.
    myScriptManager.reset();
    myTileEventManager.reset();
    myPlayerManager.reset();
    myBoardManager.reset();
    myTileManager.reset();
    mySoundManager.reset();
    myUIManager.reset();
    // Cleared last, so TheWorld still finds the root while the managers above are being destroyed.
    myGameManager.Reset();
}

// The first instance takes the registry; a later one flags itself and destroys its own object. The
// flag makes OnEnable and OnDestroy return early, so a duplicate neither listens for scenes nor
// tears down the real root's managers.
void GameManager::Awake() {
    if (!myGameManager) {
        myGameManager = this;
        GetWorld().MarkSurvivor(Object());
        myUIManager = std::make_unique<UIManager>();
        mySoundManager = std::make_unique<SoundManager>();
        return;
    }
    if (myGameManager.Get() != this) {
        duplicate_ = true;
        Object().Destroy();
    }
}

void GameManager::OnEnable() {
    // A nonzero sceneListener_ means the listener is already registered, so enabling the root
    // again does not add a second one, which would build the board managers twice per load.
    if (duplicate_ || myGameManager.Get() != this || sceneListener_ != 0) return;
    sceneListener_ = GetWorld().AddSceneLoadedListener([this](const std::string& scene) { OnSceneLoaded(scene); });
}

void GameManager::OnDestroy() {
    if (duplicate_ || myGameManager.Get() != this) return;
    if (sceneListener_ != 0) GetWorld().RemoveSceneLoadedListener(sceneListener_);
    sceneListener_ = 0;
    ResetRegistry();
}

// A scene with any other name leaves the managers as they are.
void GameManager::OnSceneLoaded(const std::string& scene) {
    if (scene == "Main" || scene == "MainB") {
        // Dependency order: the player manager reads the board model while it is built, the
        // customisation and narration managers come last.
        myTileManager = std::make_unique<TileManager>();
        myBoardManager = std::make_unique<BoardManager>();
        myPlayerManager = std::make_unique<PlayerManager>();
        myTileEventManager = std::make_unique<TileEventManager>();
        myScriptManager = std::make_unique<ScriptManager>();
        // The screens are set up only now, when all the board managers exist.
        myUIManager->LoadMainInit();
        myUIManager->TurnIgnitionUpdate(1);
        myBoardManager->GoToTile(TileNames::GO, false, 0.4f, false);
    } else if (scene == "MainMenu") {
        // Nothing of a game outlives the return to the menu but the screen and sound managers.
        myScriptManager.reset();
        myTileEventManager.reset();
        myPlayerManager.reset();
        myBoardManager.reset();
        myTileManager.reset();
        myUIManager->LoadStartInit();
    }
}

// Only requests the scene; the board managers are built later, when OnSceneLoaded hears "Main".
// The sound manager comes from Awake, so a root must be awake before this is called.
void GameManager::LoadMainBoard() {
    mySoundManager->PlaySFX("UIStartGame");
    GetWorld().RequestSceneLoad("Main");
}

// In a browser build the menu load also ends the game in progress, since OnSceneLoaded then drops
// the board managers.
void GameManager::quitProgram() {
#ifdef __EMSCRIPTEN__
    // A page is not closed by the game it shows: quitting goes back to the menu.
    GetWorld().RequestSceneLoad("MainMenu");
#else
    GetWorld().GetPlatform().Quit();
#endif
}

}  // namespace Managers
