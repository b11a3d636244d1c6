// The screen manager: the one object that knows every panel of the menu and board scenes. A
// plain object created once by the game root and kept for the whole run; it binds itself to each
// new scene (LoadStartInit, LoadMainInit) and holds handles only, never raw scene pointers.
//
// This first version carries the fields the game rules read and every operation the rules call,
// so the calls are in place; the panels behind most operations are filled in with the screens.
// The operations the rules call are virtual so a test can watch the rules' requests.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/SceneObject.h"
#include "game/core/GameTypes.h"

namespace Managers {

class UIManager {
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
    virtual ~UIManager() = default;
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    // --- lookups ---
    // The first object of any loaded scene with exactly this name, hidden ones included.
    engine::SceneObject* FindInActiveObjectByName(const std::string& name) const;
    // The first object named `name` in TopObj's subtree (TopObj first), hidden ones included.
    engine::SceneObject* FindNamedComponent(engine::SceneObject* TopObj, const std::string& name) const;

    // --- scene set-up ---
    virtual void LoadStartInit();
    virtual void LoadMainInit();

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
    virtual void GoToMainBoard();
    // The roll panel's prompts, hidden while the die is dragged.
    virtual void HideRollPrompts();
    virtual void ShowRollPrompts();

    // --- turn flow ---
    virtual void TurnIgnitionUpdate(int diceNumber);
    virtual void ToggleIgnition();
    virtual void ExePassGo();
    virtual void PlayerGoToJail();
    virtual void StillInJail(bool isFree);
    virtual void RaiseJailBars();

    // --- chance ---
    virtual void PlayerChance();

    // --- buy and rent ---
    virtual void PlayerTilePurchase(TileNames myTile);
    virtual void PlayerTileRent(TileNames myTile);

    // --- computer friends' purchases ---
    // One friend's purchase; nothing else.
    virtual void RunAIBuy();
    virtual void AddAIBuyPortrait(PlayerAvatarTypes myType, TileNames myTile);

    // --- customers, wins and losses ---
    virtual void ToggleGotCustomer(PlayerNames myType);
    virtual void PropertyWin();
    virtual void MoneyLoss(PlayerNames myType);

    // The game is over (victory or money loss).
    bool isEndGame = false;
    // The property now being taken is free (a colour chance card).
    bool freeProperty = false;
    // The character picked on the menu; Nobody until a pick.
    PlayerAvatarTypes playerChoice = PlayerAvatarTypes::Nobody;
    std::map<PlayerAvatarTypes, std::string> PortraitSprites;
    engine::Ref<engine::SceneObject> smallTextArea, mediumTextArea, bigTextArea, bigDownTextArea;

private:
    void MakeCaptionAreas(engine::SceneObject* canvas);
};

}  // namespace Managers
