// The one persistent root of the game. The first GameManager to wake survives all scene loads,
// creates the screen and sound managers once and rebuilds the board-scoped managers on every
// load of a board scene, giving each what it works with: the rules their requests and events,
// the screens and sound the board, the dice and the scenes' small components the managers they
// call. A later copy of the component (a scene that holds one too) removes itself. Nothing
// reaches a manager through the root: it owns them and hands them out once, at set-up.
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
class CustomisationScreen;
class PaymentScreen;
class PlayerManager;
class UIManager;
class SoundManager;
class ScriptManager;

class GameManager : public engine::ComponentOf<GameManager> {
public:
    static constexpr const char* kTypeName = "GameManager";

    // The surviving root of a world, or null before one wakes. For the automatic play and the
    // tests, which watch a game from outside; the game's own parts are given what they need.
    static GameManager* Of(const engine::World& world);

    GameManager();
    // A copy (a scene's clone of the root's object) owns nothing: it is a duplicate that removes
    // itself when it wakes.
    GameManager(const GameManager& other);
    GameManager& operator=(const GameManager&) = delete;
    ~GameManager() override;

    // --- the managers it owns, one of each ---
    std::unique_ptr<BoardManager> myBoardManager;
    std::unique_ptr<TileManager> myTileManager;
    std::unique_ptr<PlayerManager> myPlayerManager;
    std::unique_ptr<UIManager> myUIManager;
    std::unique_ptr<TileEventManager> myTileEventManager;
    std::unique_ptr<SoundManager> mySoundManager;
    std::unique_ptr<ScriptManager> myScriptManager;
    // The board's payments, given to the screen manager, the bank and the bills.
    std::unique_ptr<PaymentScreen> myPaymentScreen;
    // The way into the dress-up screens, given to the payments and the customisation manager.
    std::unique_ptr<CustomisationScreen> myCustomisationScreen;

    // A test listens to the screens or the sound by putting its own in their place, before the
    // scene it watches loads; the replacement is connected like the first.
    void ReplaceScreens(std::unique_ptr<UIManager> screens);
    void ReplaceSound(std::unique_ptr<SoundManager> sound);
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
    // The sound's captions and double-rent notice, shown by the screen manager.
    void ConnectSoundToScreens();
    // Gives each board-scoped part what it asks of: the rules their screens, sound, board view
    // and friends' step; the screens and the board view the rules' events; the dice the rules.
    void ConnectBoard();
    // The scene's small components (pause button, banks, settings links, tutorial) get the
    // managers they call.
    void ConnectComponents();
    // Drops the board's managers, the board first, then (closing) the screens and sound.
    void DropBoard();
    int sceneListener_ = 0;
    bool isRoot_ = false;
    bool duplicate_ = false;
};

}  // namespace Managers
