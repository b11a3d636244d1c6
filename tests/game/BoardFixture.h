// Loads the real board scene headless, with a manual clock (so every reseeded draw is known),
// recorded audio, and screen and sound managers that log each request the rules make before
// doing what the real managers do. Shared by the game and scenario tests.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/HeadlessGame.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/TimerService.h"
#include "engine/anim/TweenService.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioOutput.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/WorldSprite.h"
#include "game/GameComponents.h"
#include "game/audio/SoundManager.h"
#include "game/board/BoardManager.h"
#include "game/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/TileManager.h"
#include "game/customisation/TileEventManager.h"
#include "game/i18n/Localization.h"
#include "game/screens/UIManager.h"

namespace Managers {
// Readable names in test failures.
inline void PrintTo(TileNames t, std::ostream* os) { *os << TileName(t); }
inline void PrintTo(PlayerNames p, std::ostream* os) { *os << PlayerName(p); }
inline void PrintTo(PlayerAvatarTypes a, std::ostream* os) { *os << AvatarName(a); }
}  // namespace Managers

namespace gametest {

using Managers::PlayerAvatarTypes;
using Managers::PlayerNames;
using Managers::TileNames;

inline std::vector<std::string>& CallLog() {
    static std::vector<std::string> log;
    return log;
}
inline void Note(std::string entry) { CallLog().push_back(std::move(entry)); }

// Logs a request of the rules; what the screen and sound managers do inside it (closing panels,
// playing an effect) is theirs, so calls nested in a logged request are not logged.
class Request {
public:
    explicit Request(std::string entry) {
        if (Depth()++ == 0) Note(std::move(entry));
    }
    ~Request() { --Depth(); }
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

private:
    static int& Depth() {
        static int depth = 0;
        return depth;
    }
};
inline std::string Tile(TileNames t) { return std::string(Managers::TileName(t)); }

class LoggingUI : public Managers::UIManager {
public:
    void LoadStartInit() override { Request r("UI.LoadStartInit"); UIManager::LoadStartInit(); }
    void LoadMainInit() override { Request r("UI.LoadMainInit"); UIManager::LoadMainInit(); }
    void GoToMainBoard() override { Request r("UI.GoToMainBoard"); UIManager::GoToMainBoard(); }
    void TurnIgnitionUpdate(int n) override { Request r("UI.TurnIgnitionUpdate " + std::to_string(n)); UIManager::TurnIgnitionUpdate(n); }
    void ToggleIgnition() override { Request r("UI.ToggleIgnition"); UIManager::ToggleIgnition(); }
    void ExePassGo() override { Request r("UI.ExePassGo"); UIManager::ExePassGo(); }
    void PlayerGoToJail() override { Request r("UI.PlayerGoToJail"); UIManager::PlayerGoToJail(); }
    void StillInJail(bool f) override { Request r(f ? "UI.StillInJail true" : "UI.StillInJail false"); UIManager::StillInJail(f); }
    void RaiseJailBars() override { Request r("UI.RaiseJailBars"); UIManager::RaiseJailBars(); }
    void PlayerChance() override { Request r("UI.PlayerChance"); UIManager::PlayerChance(); }
    void PlayerTilePurchase(TileNames t) override { Request r("UI.PlayerTilePurchase " + Tile(t)); UIManager::PlayerTilePurchase(t); }
    void PlayerTileRent(TileNames t) override { Request r("UI.PlayerTileRent " + Tile(t)); UIManager::PlayerTileRent(t); }
    // A pass-through to the rules: what it leads to is logged as the rules' own requests.
    void RunAIBuy() override { Note("UI.RunAIBuy"); UIManager::RunAIBuy(); }
    void AddAIBuyPortrait(PlayerAvatarTypes a, TileNames t) override {
        Request r("UI.AddAIBuyPortrait " + std::string(Managers::AvatarName(a)) + " " + Tile(t));
        UIManager::AddAIBuyPortrait(a, t);
    }
    void ToggleGotCustomer(PlayerNames p) override {
        Request r("UI.ToggleGotCustomer " + std::string(Managers::PlayerName(p)));
        UIManager::ToggleGotCustomer(p);
    }
    void PropertyWin() override { Request r("UI.PropertyWin"); UIManager::PropertyWin(); }
    void MoneyLoss(PlayerNames p) override { Request r("UI.MoneyLoss " + std::string(Managers::PlayerName(p))); UIManager::MoneyLoss(p); }
};

class LoggingSound : public Managers::SoundManager {
public:
    using Managers::SoundManager::SoundManager;
    // Fixed narration lengths, so the timers that wait for a voice are known.
    float aiOwnedDelay = 2.5f;
    float rentLineLength = 1.5f;

    void PlaySFX(const std::string& n) override { Request r("SFX " + n); SoundManager::PlaySFX(n); }
    void PlayCount(int n) override { Request r("Count " + std::to_string(n)); SoundManager::PlayCount(n); }
    void PlayPlace(TileNames t) override { Request r("Sound.PlayPlace " + Tile(t)); SoundManager::PlayPlace(t); }
    void PlayBuyVO(TileNames t) override { Request r("Sound.PlayBuyVO " + Tile(t)); SoundManager::PlayBuyVO(t); }
    float PlayRentVO(TileNames t, PlayerAvatarTypes a) override {
        Request r("Sound.PlayRentVO " + Tile(t));
        SoundManager::PlayRentVO(t, a);
        return rentLineLength;
    }
    float PlayAIOwned(TileNames t, PlayerAvatarTypes a) override {
        Request r("Sound.PlayAIOwned " + Tile(t) + " " + std::string(Managers::AvatarName(a)));
        SoundManager::PlayAIOwned(t, a);
        return aiOwnedDelay;
    }
    void PlayGrandsetNotice() override { Request r("Sound.PlayGrandsetNotice"); SoundManager::PlayGrandsetNotice(); }
    void PlayerOwned() override { Request r("Sound.PlayerOwned"); SoundManager::PlayerOwned(); }
    void PlayEventVO(VOEvents e) override { Request r("Sound.PlayEventVO " + std::to_string(static_cast<int>(e))); SoundManager::PlayEventVO(e); }
};

class BoardFixture : public HeadlessGameTest {
protected:

    BoardFixture() {
        CallLog().clear();
    }
    // A game root that wakes before the scene (as when the game comes from the menu), with the
    // logging managers in the registry; the scene's own root then removes itself.
    void WakeRoot() {
        engine::SceneObject& root = world_->CreateObject("TestRoot");
        auto& game = root.AddComponent<Managers::GameManager>();
        game.ReplaceScreens(std::make_unique<LoggingUI>());
        game.ReplaceSound(std::make_unique<LoggingSound>(&root));
    }

    void LoadBoard(const std::string& scene = "Main") {
        if (!Managers::GameManager::Of(*world_)) WakeRoot();
        world_->LoadScene(scene);
        driver_->Wait(0.5f);  // past the opening narration, which is the screens' own
        CallLog().clear();
    }

    Managers::PlayerManager& Players() { return *Managers::GameManager::Of(*world_)->myPlayerManager; }
    Managers::TileManager& Board() { return *Managers::GameManager::Of(*world_)->myTileManager; }
    Managers::BoardManager& View() { return *Managers::GameManager::Of(*world_)->myBoardManager; }
    Managers::UIManager& Screens() { return *Managers::GameManager::Of(*world_)->myUIManager; }
    LoggingSound& Sound() { return static_cast<LoggingSound&>(*Managers::GameManager::Of(*world_)->mySoundManager); }
    TileEventManager& Events() { return *Managers::GameManager::Of(*world_)->myTileEventManager; }
    Managers::PlayerManager::Player& Child() { return Players().Child(); }
    engine::Random& Rng() { return platform_.GetRandom(); }

    // Stands the child on a space, as if it had got there earlier.
    void PutChildOn(TileNames t) {
        Child().CurrentLocation = t;
        Child().PlayerIcon->SetParent(Board().GameTiles.at(t).PlayerMarkerTrans.Get(), false);
        Child().PlayerIcon->SetLocalPosition({0, 0, 0});
    }
    // Gives a space an owner marker the way a purchase does.
    void GiveTo(TileNames t, PlayerNames owner) { GiveOwnerMarker(Players(), t, owner); }
    engine::SceneObject* Anchor(TileNames t) { return Board().GameTiles.at(t).PlayerMarkerTrans.Get(); }
    float ScrollX() { return View().BoardScroll->NormalizedPosition().x; }

    static std::vector<std::string> Entries(const std::string& prefix) {
        std::vector<std::string> out;
        for (const std::string& e : CallLog())
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }
    static bool Logged(const std::string& entry) {
        return std::find(CallLog().begin(), CallLog().end(), entry) != CallLog().end();
    }
    static int IndexOf(const std::string& entry) {
        auto it = std::find(CallLog().begin(), CallLog().end(), entry);
        return it == CallLog().end() ? -1 : static_cast<int>(it - CallLog().begin());
    }
    static uint32_t Low32(int64_t ticks) { return static_cast<uint32_t>(static_cast<uint64_t>(ticks) & 0xffffffffu); }

};

}  // namespace gametest
