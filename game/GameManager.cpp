#include "game/GameManager.h"

#include <stdexcept>

#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "game/audio/ScriptManager.h"
#include "game/audio/SoundManager.h"
#include "game/board/BoardManager.h"
#include "game/board/DiceRoller.h"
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
    myGameManager.Reset();
}

void GameManager::Awake() {
    if (!myGameManager) {
        myGameManager = this;
        GetWorld().MarkSurvivor(Object());
        myUIManager = std::make_unique<UIManager>();
        mySoundManager = std::make_unique<SoundManager>(&Object());
        ConnectSoundToScreens();
        return;
    }
    if (myGameManager.Get() != this) {
        duplicate_ = true;
        Object().Destroy();
    }
}

void GameManager::OnEnable() {
    if (duplicate_ || myGameManager.Get() != this || sceneListener_ != 0) return;
    sceneListener_ = GetWorld().AddSceneLoadedListener([this](const std::string& scene) { OnSceneLoaded(scene); });
}

void GameManager::OnDestroy() {
    if (duplicate_ || myGameManager.Get() != this) return;
    if (sceneListener_ != 0) GetWorld().RemoveSceneLoadedListener(sceneListener_);
    sceneListener_ = 0;
    ResetRegistry();
}

void GameManager::OnSceneLoaded(const std::string& scene) {
    if (scene == "Main" || scene == "MainB") {
        // Dependency order: the player manager reads the board model while it is built, the
        // customisation and narration managers come last.
        engine::World& world = GetWorld();
        myTileManager = std::make_unique<TileManager>(world);
        myBoardManager = std::make_unique<BoardManager>(world, *myTileManager);
        myPlayerManager = std::make_unique<PlayerManager>(world, *myTileManager, myUIManager->playerChoice);
        myUIManager->ShowWalletPortrait(myPlayerManager->Child().Avatar);
        engine::SceneObject* balance = world.Find("HumanBankCount");
        myUIManager->Balance.Bind(balance ? balance->GetComponent<engine::Label>() : nullptr, myPlayerManager->Money);
        myTileEventManager = std::make_unique<TileEventManager>();
        myScriptManager = std::make_unique<ScriptManager>();
        ConnectBoard();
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
        mySoundManager->BindBoard(nullptr, nullptr);
        myUIManager->LoadStartInit();
    }
}

void GameManager::ConnectSoundToScreens() {
    SoundManager& sound = *mySoundManager;
    // Through the registry at the moment of use: a test may replace the screen manager.
    sound.CaptionShown.Add([](const std::string& text, float seconds) {
        if (myUIManager) myUIManager->ShowCustomText(text, seconds, UIManager::CustomTextArea::Auto);
    });
    sound.CaptionsHidden.Add([] {
        if (myUIManager) myUIManager->DisableCustomText();
    });
    sound.DoubleRentShown.Add([](const std::string& text) {
        if (myUIManager) myUIManager->ShowOnPaymentPrompts(text);
    });
}

void GameManager::ConnectBoard() {
    PlayerManager& players = *myPlayerManager;
    UIManager& screens = *myUIManager;
    SoundManager& sound = *mySoundManager;
    BoardManager& view = *myBoardManager;
    players.Connect({&screens, &sound, &view, myTileEventManager.get()});
    players.TurnPassed.Add([&screens](int lastRoll) { screens.TurnIgnitionUpdate(lastRoll); });
    players.PropertyBought.Add([&view](TileNames space, PlayerNames, engine::SceneObject* marker) {
        view.AddOwnerBigBoard(space, marker);
    });
    sound.BindBoard(myTileManager.get(), &players);
    // The die in the roll panel and the one the plane drops.
    for (DiceRoller* die : GetWorld().FindComponents<DiceRoller>()) ConnectDie(*die);
}

void GameManager::ConnectDie(DiceRoller& die) {
    UIManager& screens = *myUIManager;
    SoundManager& sound = *mySoundManager;
    die.rules = myPlayerManager.get();
    die.links.HideRollPrompts = [&screens] { screens.HideRollPrompts(); };
    die.links.ShowRollPrompts = [&screens] { screens.ShowRollPrompts(); };
    die.links.GoToMainBoard = [&screens] { screens.GoToMainBoard(); };
    die.links.PlaySFX = [&sound](const std::string& effect) { sound.PlaySFX(effect); };
    die.links.PlayCount = [&sound](int number) { sound.PlayCount(number); };
}

void GameManager::LoadMainBoard() {
    mySoundManager->PlaySFX("UIStartGame");
    GetWorld().RequestSceneLoad("Main");
}

void GameManager::quitProgram() { GetWorld().GetPlatform().Quit(); }

}  // namespace Managers
