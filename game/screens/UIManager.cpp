// The screen manager's core: lookups, the narrator's captions, closing the board panels, and the
// forwards to the screen components.
#include "game/screens/UIManager.h"

#include <stdexcept>

#include "engine/anim/TimerService.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "game/audio/SoundManager.h"
#include "game/core/PlayerManager.h"
#include "game/screens/PaymentPanels.h"
#include "game/screens/ScreenParts.h"

namespace Managers {

namespace {

using screens::SetShown;

}  // namespace

// An avatar without an entry here has no portrait, and ShowWalletPortrait then leaves the wallet's
// picture as it was.
UIManager::UIManager() {
    PortraitSprites = {
        {PlayerAvatarTypes::Dino, "Sprites/Characters/Portrait/Rex"},
        {PlayerAvatarTypes::Scottie, "Sprites/Characters/Portrait/Dog"},
        {PlayerAvatarTypes::RubberDuck, "Sprites/Characters/Portrait/Duck"},
        {PlayerAvatarTypes::Penguin, "Sprites/Characters/Portrait/Penguin"},
    };
}

// Stores only the addresses, so both objects must outlive their use here. Until this has run,
// World() and Sound() throw.
void UIManager::Connect(engine::World& world, SoundManager& sound) {
    world_ = &world;
    sound_ = &sound;
}

// Replaces the whole set at once. A part left null in `parts` is gone even if an earlier board had
// it, and its accessor throws from then on.
void UIManager::BindBoard(const BoardParts& parts) { board_ = parts; }

namespace {
// Turns a set-up step run too late into an error that names the part, such as "UIManager: the
// payments asked for before the game root gave it", instead of a null dereference somewhere later.
template <class T>
T& Bound(T* part, const char* what) {
    if (!part) throw std::logic_error(std::string("UIManager: ") + what + " asked for before the game root gave it");
    return *part;
}
}  // namespace

engine::World& UIManager::World() const { return Bound(world_, "the world"); }
SoundManager& UIManager::Sound() const { return Bound(sound_, "the sound manager"); }
PlayerManager& UIManager::Players() const { return Bound(board_.players, "the players"); }
TileManager& UIManager::Tiles() const { return Bound(board_.tiles, "the board model"); }
TileEventManager& UIManager::Events() const { return Bound(board_.events, "the customisation"); }
ScriptManager& UIManager::Script() const { return Bound(board_.script, "the narration tables"); }
PaymentPanels& UIManager::Payments() const { return Bound(board_.payments, "the payments"); }

engine::SceneObject* UIManager::FindInActiveObjectByName(const std::string& name) const {
    return World().Find(name);
}

// Gives back a scene object, not a component. A null TopObj gives null, which SetShown ignores, so
// lookups can be passed on without a check.
engine::SceneObject* UIManager::FindNamedComponent(engine::SceneObject* TopObj, const std::string& name) const {
    return TopObj ? TopObj->Find(name) : nullptr;
}

void UIManager::ShowWalletPortrait(PlayerAvatarTypes child) {
    engine::SceneObject* wallet = FindInActiveObjectByName("WalletPortrait");
    engine::Image* image = wallet ? wallet->GetComponent<engine::Image>() : nullptr;
    if (auto it = PortraitSprites.find(child); image && it != PortraitSprites.end()) image->SetSprite(it->second);
}

// --- captions ---

size_t UIManager::TextUnits(std::string_view utf8) {
    // Counts text as UTF-16 does, by looking at the first byte of each character. An "A", a
    // two-byte letter and a four-byte emoji take 7 bytes and count 1 + 1 + 2 = 4.
    size_t units = 0;
    for (unsigned char b : utf8) {
        if ((b & 0xC0) == 0x80) continue;  // continuation byte
        units += b >= 0xF0 ? 2 : 1;        // four-byte sequences lie outside the 16-bit plane
    }
    return units;
}

engine::SceneObject* UIManager::CaptionAreaFor(const std::string& text, CustomTextArea textAreaType) const {
    switch (textAreaType) {
    case CustomTextArea::Auto: {
        const size_t length = TextUnits(text);
        // Both limits are inclusive: 62 units still fit the small area, 63 go to the medium one,
        // 124 stay there and 125 take the big one. Auto does not choose BigDown; a caller has to
        // ask for it.
        if (length <= 62) return smallTextArea.Get();
        if (length <= 124) return mediumTextArea.Get();
        return bigTextArea.Get();
    }
    case CustomTextArea::Small: return smallTextArea.Get();
    case CustomTextArea::Medium: return mediumTextArea.Get();
    case CustomTextArea::BigDown: return bigDownTextArea.Get();
    default: return bigTextArea.Get();  // Big, and any value past the last one
    }
}

void UIManager::ShowCustomText(const std::string& text, float displayTime, CustomTextArea textAreaType) {
    engine::SceneObject* area = CaptionAreaFor(text, textAreaType);
    // Without an area there is no caption and no timer either.
    if (!area) return;
    // The text is set while the area may still be hidden, so the previous caption does not show
    // first.
    if (auto* label = area->FindComponent<engine::Label>()) label->SetText(text);
    area->SetActive(true);
    // Earlier caption timers keep running: whichever fires first hides every area.
    World().Timers().Once(displayTime, [this] { DisableCustomText(); }, kCaptionTimer, area);
}

void UIManager::DisableCustomText() {
    // The timer does not record which area it was started for, so all four are hidden.
    for (const ObjectRef* area : {&smallTextArea, &mediumTextArea, &bigTextArea, &bigDownTextArea})
        SetShown(*area, false);
}

void UIManager::MakeCaptionAreas(engine::SceneObject* canvas) {
    engine::World& world = World();
    smallTextArea = &world.Instantiate(kSmallTextAreaPath, canvas);
    mediumTextArea = &world.Instantiate(kMediumTextAreaPath, canvas);
    bigTextArea = &world.Instantiate(kBigTextAreaPath, canvas);
    bigDownTextArea = &world.Instantiate(kBigDownTextAreaPath, canvas);
    // The new areas would otherwise appear in whatever state their templates have, before there is
    // anything to say.
    DisableCustomText();
}

// --- closing panels ---

void UIManager::GoToMainBoard() {
    // Tests the pointer instead of calling Payments(), which would throw when no payments are
    // bound. Closing the panels has to work then too.
    if (board_.payments) board_.payments->HidePanels();
    // TurnIgnition is in neither list, so a turn prompt that was up when the child paused is still
    // there after resuming.
    for (const ObjectRef* panel : {&Dimming, &endings_.OutOfMoneyLoss, &turnFlow_.GoToJail, &turnFlow_.InJail,
                                   &endings_.SellOutVictory, &turnFlow_.PassGo, &chance_.Chance})
        SetShown(*panel, false);
    SetShown(boardView_.BoardViewBTN, true);
    for (const ObjectRef* panel : {&turnFlow_.GameIntro, &turnFlow_.PlayerTurnIndicator, &pause_.PauseMenu, &turnFlow_.PlaneDrop,
                                   &boardView_.TrophyRoom, &AIBuy})
        SetShown(*panel, false);
    // Must come after the loops above, which hide the SellOutVictory panel and would close a win
    // announced earlier. HasBoard is asked first because Players() throws without a board's
    // players.
    if (HasBoard() && Players().CheckSellOutVictory()) PropertyWin();
    Sound().PlaySFX("UISelect3");
}

// Clears the way for a sequence that plays over the dimmed board. Unlike GoToMainBoard it leaves
// the dimming on, does not touch the pause menu or the board-view button, checks for no win and
// plays no sound.
void UIManager::OnlyDimming() {
    SetShown(Dimming, true);
    if (board_.payments) board_.payments->HidePanels();
    for (const ObjectRef* panel : {&endings_.OutOfMoneyLoss, &turnFlow_.GoToJail, &turnFlow_.InJail, &endings_.SellOutVictory,
                                   &turnFlow_.PassGo, &turnFlow_.GameIntro, &chance_.Chance, &turnFlow_.PlayerTurnIndicator,
                                   &boardView_.TrophyRoom, &turnFlow_.PlaneDrop, &AIBuy})
        SetShown(*panel, false);
}

// --- the turn flow ---

void UIManager::HideRollPrompts() { turnFlow_.HideRollPrompts(); }
void UIManager::ShowRollPrompts() { turnFlow_.ShowRollPrompts(); }
// TurnFlowScreen calls this and RaiseJailBars through the manager as well, so anything added to
// these forwards also affects its own buttons.
void UIManager::ToggleIgnition() { turnFlow_.ToggleIgnition(); }
void UIManager::TurnIgnitionUpdate(int diceNumber) { turnFlow_.TurnIgnitionUpdate(diceNumber); }
void UIManager::ExePassGo() { turnFlow_.ExePassGo(); }
void UIManager::PlayerGoToJail() { turnFlow_.PlayerGoToJail(); }
void UIManager::StillInJail(bool isFree) { turnFlow_.StillInJail(isFree); }
void UIManager::RaiseJailBars() { turnFlow_.RaiseJailBars(); }

// --- the computer friends' purchases ---

void UIManager::RunAIBuy() { Players().BuyAITiles(); }
void UIManager::AddAIBuyPortrait(PlayerAvatarTypes myType, TileNames myTile) { boardView_.AddAIBuyPortrait(myType, myTile); }

// --- the payments ---

void UIManager::PlayerTilePurchase(TileNames myTile) { Payments().PlayerTilePurchase(myTile); }
void UIManager::PlayerTileRent(TileNames myTile) { Payments().PlayerTileRent(myTile); }
void UIManager::ToggleGotCustomer(PlayerNames myType) { Payments().ToggleGotCustomer(myType); }
engine::SceneObject* UIManager::CustomerPrompt() const {
    // Answers null where the requests above would throw. PauseButton::CanPause may ask at such a
    // time and takes null to mean that no customer is waiting.
    return board_.payments ? board_.payments->CustomerPrompt() : nullptr;
}

// --- the endings ---

void UIManager::PropertyWin() { endings_.PropertyWin(); }
// The caller closes the open panels first, as JailPayClick does with GoToMainBoard.
void UIManager::MoneyLoss(PlayerNames myType) { endings_.MoneyLoss(myType); }
void UIManager::RunRoundSlate() { endings_.RunRoundSlate(); }
void UIManager::CloseRoundSlate() { endings_.CloseRoundSlate(); }
void UIManager::EndGame() { endings_.EndGame(); }

// --- the chance cards ---

void UIManager::PlayerChance() { chance_.PlayerChance(); }
void UIManager::DoChanceSelection() { chance_.DoChanceSelection(); }
void UIManager::DoChanceResult() { chance_.DoChanceResult(); }

// --- the pause menu ---

void UIManager::QuitCheck() { pause_.QuitCheck(); }
// Sound switches should come through here and not go straight to the sound manager: PauseScreen
// redraws the switch pictures after the toggle, and they would go stale otherwise.
void UIManager::ToggleMusic() { pause_.ToggleMusic(); }
void UIManager::ToggleSFX() { pause_.ToggleSFX(); }

}  // namespace Managers
