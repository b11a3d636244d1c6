// The screen manager: the one object that knows every panel of the menu and board scenes. A
// plain object created once by the game root and kept for the whole run; it binds itself to each
// new scene (LoadStartInit, LoadMainInit, through SceneBinder) and holds handles only, never raw
// scene pointers, so a reference into an unloaded scene reads as empty until the next set-up
// replaces it. It answers the rules' requests (TurnScreens) and is given its world and sound by
// the root once, and each board's managers at that board's set-up (BindBoard); it asks for
// nothing else. It never writes money: the bank does, and the balance label follows the bank.
//
// Screens with a component of their own hold their handles and logic there and bind them once
// through SceneBinder: PauseScreen (the pause menu and the sound switches), ChanceScreen (the
// chance cards), EndingsScreen (victory, loss, the results slate), BoardViewScreen (the board
// view, the trophy room, the friends' purchase show), TurnFlowScreen (the opening panel, the
// plane drop, the turn prompt, the roll panel, pass GO and jail), MenuScreen (the main menu,
// character selection, the tutorial video); UIManager keeps
// their operations as forwards. The payments (game/money/PaymentScreen: the buy, rent and
// get-paid panels, the customer prompt, the bills and the bank) and the dress-up entry
// (game/customisation/CustomisationScreen) are the game root's; the payments are reached here
// through PaymentPanels. The rest is split by topic: UIManager.cpp (lookups, captions, closing
// panels), UIManager_Setup.cpp (binding the menu and a board scene). The operations are
// virtual so a test can watch the rules' requests.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Bank.h"
#include "game/core/GameTypes.h"
#include "game/core/TurnRequests.h"
#include "game/screens/BalanceLabel.h"
#include "game/screens/BoardViewScreen.h"
#include "game/screens/EndingsScreen.h"
#include "game/screens/ChanceScreen.h"
#include "game/screens/MenuScreen.h"
#include "game/screens/PauseScreen.h"
#include "game/screens/TurnFlowScreen.h"

namespace engine {
class Image;
class Label;
class Button;
class World;
}  // namespace engine

class TileEventManager;

namespace Managers {

class PaymentPanels;
class SceneBinder;

class BoardManager;
class PlayerManager;
class ScriptManager;
class SoundManager;
class TileManager;

class UIManager : public TurnScreens {
public:
    // The narrator's caption areas; every value but Auto names one area, Auto picks by length.
    enum class CustomTextArea { Auto = 0, Small = 1, Medium = 2, Big = 3, BigDown = 4 };
    // Resource paths of the four caption templates, made under "UICanvas" on each board load.
    static constexpr const char* kSmallTextAreaPath = "Prefabs/TextAreas/smallTextArea";
    static constexpr const char* kMediumTextAreaPath = "Prefabs/TextAreas/mediumTextArea";
    static constexpr const char* kBigTextAreaPath = "Prefabs/TextAreas/bigTextArea";
    static constexpr const char* kBigDownTextAreaPath = "Prefabs/TextAreas/bigDownTextArea";
    static constexpr const char* kCaptionTimer = "AIOwnedTimer";

    // Caption length as the area choice counts it: UTF-16 code units of UTF-8 text.
    static size_t TextUnits(std::string_view utf8);

    UIManager();
    ~UIManager() override = default;
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    // --- what it works with ---
    // The world it drives and the sound it asks for, given once by the game root.
    void Connect(engine::World& world, SoundManager& sound);
    // The board being played, given at each board set-up and taken back (all empty) when the
    // board goes; the screens of a board are opened only while one is bound.
    struct BoardParts {
        TileManager* tiles = nullptr;
        BoardManager* view = nullptr;
        PlayerManager* players = nullptr;
        TileEventManager* events = nullptr;
        ScriptManager* script = nullptr;
        PaymentPanels* payments = nullptr;
    };
    void BindBoard(const BoardParts& parts);
    // The customisation manager comes after the screens are bound, so it can be given them.
    void BindEvents(TileEventManager* events) { board_.events = events; }
    engine::World& World() const;
    SoundManager& Sound() const;
    // The board's parts; asking for one while no board is bound is a fault (logic_error).
    PlayerManager& Players() const;
    TileManager& Tiles() const;
    TileEventManager& Events() const;
    ScriptManager& Script() const;
    PaymentPanels& Payments() const;
    BoardManager* View() const { return board_.view; }
    bool HasBoard() const { return board_.players != nullptr; }
    // Starts a game from the menu (the root's LoadMainBoard), given by the root.
    std::function<void()> LoadMainBoard;

    // --- lookups ---
    // The first object of any loaded scene with exactly this name, hidden ones included.
    engine::SceneObject* FindInActiveObjectByName(const std::string& name) const;
    // The first object named `name` in TopObj's subtree (TopObj first), hidden ones included.
    engine::SceneObject* FindNamedComponent(engine::SceneObject* TopObj, const std::string& name) const;

    // --- scene set-up ---
    virtual void LoadStartInit();
    virtual void LoadMainInit();
    // What the last set-up (of the menu or of a board) looked for and did not find (empty for a
    // scene that keeps the contract), one line each naming the object, where it was looked for
    // and the scene.
    std::vector<std::string> BindingMisses;
    // The wallet's portrait ("WalletPortrait") shows the child's character.
    void ShowWalletPortrait(PlayerAvatarTypes child);

    // --- captions ---
    // Shows a narrator caption in the area the type (or, for Auto, the length) picks and hides
    // every area after displayTime seconds. Does nothing where no area exists (the menu).
    virtual void ShowCustomText(const std::string& text, float displayTime,
                                CustomTextArea textAreaType = CustomTextArea::Auto);
    // Hides all four caption areas.
    virtual void DisableCustomText();
    // The area a caption of that type and text would use (null where none exists).
    engine::SceneObject* CaptionAreaFor(const std::string& text, CustomTextArea textAreaType) const;

    // --- closing panels ---
    // Closes every board panel and the dimming; checks for the sell-out victory.
    void GoToMainBoard() override;
    // Closes every board panel but leaves the dimming up.
    virtual void OnlyDimming();

    // --- turn flow (TurnFlowScreen) ---
    // The roll panel's prompts, hidden while the die is dragged.
    virtual void HideRollPrompts();
    virtual void ShowRollPrompts();
    // Flips the turn prompt (and, independently, the highlight).
    void ToggleIgnition() override;
    virtual void TurnIgnitionUpdate(int diceNumber);
    void ExePassGo() override;
    void PlayerGoToJail() override;
    void StillInJail(bool isFree) override;
    void RaiseJailBars() override;

    // --- chance ---
    void PlayerChance() override;

    // --- the payments' panels (PaymentScreen) ---
    void PlayerTilePurchase(TileNames myTile) override;
    void PlayerTileRent(TileNames myTile) override;
    // The customer prompt over the board; null while no board is bound.
    engine::SceneObject* CustomerPrompt() const;
    // --- the results slate and the end of a game (game/screens/EndingsScreen.cpp) ---
    virtual void RunRoundSlate();
    virtual void CloseRoundSlate();
    virtual void EndGame();

    // --- computer friends' purchases ---
    // One friend's purchase; nothing else.
    virtual void RunAIBuy();
    // The purchase's portrait on the board-view button (BoardViewScreen).
    void AddAIBuyPortrait(PlayerAvatarTypes myType, TileNames myTile) override;

    // --- customers, wins and losses ---
    void ToggleGotCustomer(PlayerNames myType) override;
    void PropertyWin() override;
    void MoneyLoss(PlayerNames myType) override;

    // --- pause menu and audio switches (PauseScreen) ---
    static constexpr const char* kSwitchOffSprite = PauseScreen::kSwitchOffSprite;
    static constexpr const char* kSwitchOnSprite = PauseScreen::kSwitchOnSprite;
    virtual void QuitCheck();
    virtual void ToggleMusic();
    virtual void ToggleSFX();
    // --- chance cards (ChanceScreen) ---
    // The chance cards' taps (ChanceScreen).
    virtual void DoChanceSelection();
    virtual void DoChanceResult();
    // --- the screen components ---
    PauseScreen& Pause() { return pause_; }
    EndingsScreen& Endings() { return endings_; }
    const EndingsScreen& Endings() const { return endings_; }
    ChanceScreen& ChanceCards() { return chance_; }
    const ChanceScreen& ChanceCards() const { return chance_; }
    TurnFlowScreen& TurnFlow() { return turnFlow_; }
    const TurnFlowScreen& TurnFlow() const { return turnFlow_; }
    MenuScreen& Menu() { return menu_; }
    const MenuScreen& Menu() const { return menu_; }
    BoardViewScreen& BoardViewer() { return boardView_; }
    const BoardViewScreen& BoardViewer() const { return boardView_; }

    // --- fields, in the order the game describes them ---
    using ObjectRef = engine::Ref<engine::SceneObject>;
    ObjectRef AIBuy;
    ObjectRef Dimming;
    // Sprites by resource path; an empty path is a picture that does not exist.
    std::map<std::string, std::string> BuildingSprites;
    std::map<PlayerAvatarTypes, std::string> PortraitSprites;
    ObjectRef smallTextArea, mediumTextArea, bigTextArea, bigDownTextArea;
    // The child's balance label "HumanBankCount", following the bank.
    BalanceLabel Balance;

    // The opening panel's first line waits this long after the board set-up.
    static constexpr float kStartPromptDelay = 0.3f;

private:
    engine::World* world_ = nullptr;
    SoundManager* sound_ = nullptr;
    BoardParts board_;
    PauseScreen pause_{*this};
    EndingsScreen endings_{*this};
    ChanceScreen chance_{*this};
    BoardViewScreen boardView_{*this};
    TurnFlowScreen turnFlow_{*this};
    MenuScreen menu_{*this};

    void MakeCaptionAreas(engine::SceneObject* canvas);
    // Set-up steps of LoadMainInit (UIManager_Setup.cpp): the panels the screens share, from a
    // walk of the canvas.
    void BindCanvasNames(engine::SceneObject* canvas, SceneBinder& bind);
    void LoadSpriteTables();
    // The sprite at a resource path, or empty when no picture exists there.
    std::string LoadSprite(const std::string& path) const;
};

}  // namespace Managers
