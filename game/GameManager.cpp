/*
 * Runs the life of a game around one surviving root object. On waking, the first instance makes
 * the screen and sound managers; a listener on scene loads then builds or drops the board's
 * managers by the scene's name. The managers reach each other through pointers, references and
 * callbacks handed out here, so creation, connection and release follow their dependencies. The
 * screens and sound stay with the root, while the board's managers are made anew for a board
 * scene.
 */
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
#include "game/customisation/CustomisationScreen.h"
#include "game/customisation/TileEventManager.h"
#include "game/frontend/SettingsLinks.h"
#include "game/frontend/Tutorial.h"
#include "game/money/BankDrop.h"
#include "game/money/PaymentScreen.h"
#include "game/screens/PauseButton.h"
#include "game/screens/UIManager.h"

namespace Managers {

GameManager* GameManager::Of(const engine::World& world) {
    // The root marks its own object to survive, so it stands among the world's first roots.
    for (engine::SceneObject* root : world.Roots()) {
        if (!root->SurvivesSceneLoads()) break;  // survivors come first
        if (auto* manager = root->GetComponent<GameManager>(); manager && manager->isRoot_) return manager;
    }
    // Falls back to a search of the whole world, for a root the walk above missed because its
    // object stands below another one or after a root that does not survive.
    for (GameManager* manager : world.FindComponents<GameManager>())
        if (manager->isRoot_) return manager;
    return nullptr;
}

GameManager::GameManager() = default;
// Only the base is copied: the flags and the listener number start from their defaults, so a clone
// does not take itself for the root or remove the root's listener.
GameManager::GameManager(const GameManager& other) : ComponentOf(other) {}
GameManager::~GameManager() = default;

void GameManager::DropBoard() {
    // Board-scoped managers first: they may still hold handles into the screens.
    myScriptManager.reset();
    myTileEventManager.reset();
    myPaymentScreen.reset();
    myCustomisationScreen.reset();
    myPlayerManager.reset();
    myBoardManager.reset();
    myTileManager.reset();
    // The sound and the screens outlive the board, so the pointers they were given into it are
    // cleared once its managers are gone.
    if (mySoundManager) mySoundManager->BindBoard(nullptr, nullptr);
    if (myUIManager) myUIManager->BindBoard({});
}

void GameManager::Awake() {
    GameManager* root = Of(GetWorld());
    // isRoot_ is still false here, so on its first wake an instance cannot find itself; null means
    // that no other root stands in this world.
    if (!root) {
        isRoot_ = true;
        GetWorld().MarkSurvivor(Object());
        myUIManager = std::make_unique<UIManager>();
        mySoundManager = std::make_unique<SoundManager>(&Object());
        myUIManager->Connect(GetWorld(), *mySoundManager);
        myUIManager->LoadMainBoard = [this] { LoadMainBoard(); };
        ConnectSoundToScreens();
        return;
    }
    if (root != this) {
        duplicate_ = true;
        Object().Destroy();
    }
}

// The sound's callbacks need no new connection, because they look up myUIManager each time they
// fire. The sound manager must already exist, so this can be called only after the root has woken.
void GameManager::ReplaceScreens(std::unique_ptr<UIManager> screens) {
    myUIManager = std::move(screens);
    myUIManager->Connect(GetWorld(), *mySoundManager);
    myUIManager->LoadMainBoard = [this] { LoadMainBoard(); };
}

void GameManager::ReplaceSound(std::unique_ptr<SoundManager> sound) {
    mySoundManager = std::move(sound);
    // The screens were connected to the old sound and the new one's events have no listeners from
    // here yet, so both directions are set up again.
    myUIManager->Connect(GetWorld(), *mySoundManager);
    ConnectSoundToScreens();
}

void GameManager::OnEnable() {
    // A listener number of 0 means not subscribed, so enabling the root a second time does not add
    // another listener, which would build every game twice.
    if (duplicate_ || !isRoot_ || sceneListener_ != 0) return;
    sceneListener_ = GetWorld().AddSceneLoadedListener([this](const std::string& scene) { OnSceneLoaded(scene); });
}

void GameManager::OnDestroy() {
    if (duplicate_ || !isRoot_) return;
    if (sceneListener_ != 0) GetWorld().RemoveSceneLoadedListener(sceneListener_);
    sceneListener_ = 0;
    // No manager outlives the world it drives.
    DropBoard();
    mySoundManager.reset();
    myUIManager.reset();
}

void GameManager::OnSceneLoaded(const std::string& scene) {
    if (scene == "Main" || scene == "MainB") {
        // Dependency order: the player manager reads the board model while it is built, the
        // customisation and narration managers come last.
        engine::World& world = GetWorld();
        myTileManager = std::make_unique<TileManager>(world);
        myBoardManager = std::make_unique<BoardManager>(world, *myTileManager);
        // The choice made in the menu can still be read here because the screen manager survived
        // the change of scene.
        myPlayerManager = std::make_unique<PlayerManager>(world, *myTileManager, myUIManager->Menu().playerChoice);
        myUIManager->ShowWalletPortrait(myPlayerManager->Child().Avatar);
        engine::SceneObject* balance = world.Find("HumanBankCount");
        myUIManager->Balance.Bind(balance ? balance->GetComponent<engine::Label>() : nullptr, myPlayerManager->Money);
        myScriptManager = std::make_unique<ScriptManager>();
        myCustomisationScreen = std::make_unique<CustomisationScreen>(*myUIManager);
        myPaymentScreen = std::make_unique<PaymentScreen>(*myUIManager, *myCustomisationScreen);
        // The tile event manager takes the screen manager in its constructor, so it does not exist
        // yet at this point and is handed over by BindEvents just after it is made.
        myUIManager->BindBoard({myTileManager.get(), myBoardManager.get(), myPlayerManager.get(), nullptr,
                                myScriptManager.get(), myPaymentScreen.get()});
        myTileEventManager = std::make_unique<TileEventManager>(world, *myUIManager, *myCustomisationScreen,
                                                                *mySoundManager, *myPlayerManager, *myTileManager);
        myUIManager->BindEvents(myTileEventManager.get());
        ConnectBoard();
        myUIManager->LoadMainInit();
        myUIManager->TurnIgnitionUpdate(1);
        myBoardManager->GoToTile(TileNames::GO, false, 0.4f, false);
    } else if (scene == "MainMenu") {
        // Nothing of a game outlives the return to the menu but the screen and sound managers.
        DropBoard();
        myUIManager->LoadStartInit();
    }
    // Runs for any scene name, since the components of a newly loaded scene hold no managers yet.
    // After a return to the menu the payments pointer given to the banks is null.
    ConnectComponents();
}

void GameManager::ConnectComponents() {
    engine::World& world = GetWorld();
    for (PauseButton* pause : world.FindComponents<PauseButton>()) pause->screens = myUIManager.get();
    for (Tools::BankDrop* bank : world.FindComponents<Tools::BankDrop>()) bank->payments = myPaymentScreen.get();
    for (Triggers::AssignSettingsLinks* links : world.FindComponents<Triggers::AssignSettingsLinks>())
        links->sound = mySoundManager.get();
    for (Tutorial* tutorial : world.FindComponents<Tutorial>()) tutorial->sound = mySoundManager.get();
}

void GameManager::ConnectSoundToScreens() {
    SoundManager& sound = *mySoundManager;
    // The screen manager of the moment: a test may put its own in place.
    sound.CaptionShown.Add([this](const std::string& text, float seconds) {
        if (myUIManager) myUIManager->ShowCustomText(text, seconds, UIManager::CustomTextArea::Auto);
    });
    sound.CaptionsHidden.Add([this] {
        if (myUIManager) myUIManager->DisableCustomText();
    });
    sound.DoubleRentShown.Add([this](const std::string& text) {
        if (myPaymentScreen) myPaymentScreen->ShowOnPaymentPrompts(text);
    });
}

// The callbacks below capture the managers that stand now, unlike those of ConnectSoundToScreens,
// so a replacement has to be in place before the board scene loads. The tile event manager must
// exist too, as the rules are given its pointer.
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

// The load is only requested here; the game itself is built in OnSceneLoaded, when the listener
// reports the new scene.
void GameManager::LoadMainBoard() {
    mySoundManager->PlaySFX("UIStartGame");
    GetWorld().RequestSceneLoad("Main");
}

void GameManager::quitProgram() {
#ifdef __EMSCRIPTEN__
    // A page is not closed by the game it shows: quitting goes back to the menu.
    GetWorld().RequestSceneLoad("MainMenu");
#else
    GetWorld().GetPlatform().Quit();
#endif
}

}  // namespace Managers
