// The single owner of everything the game plays: effects, the music switch and the narration of
// the narrator and the four characters, with subtitles. A plain object created once by the game
// root and kept for the whole run.
//
// This first version carries the enumerations and every operation the game rules call, so the
// calls are in place; the clips and subtitles behind them are filled in with the narration.
// The operations are virtual so a test can hear what the rules ask for.
#pragma once

#include <string>
#include <string_view>

#include "game/core/GameTypes.h"

namespace Managers {

class SoundManager {
public:
    // The sound effects; a value's name is also its clip's name under "Sound/SFX/".
    enum class SFXTypes {
        DieRoll1, MoneyCollect1, PassGo, PurchaseProperty, SpinWheelVictory, UISelect2, UIStartGame,
        Victory, MoneyPaperDollar, ParachuteDie, Swipe2, UISelect, UISelect3, Airplane, JailDoor,
    };
    // Narrated game events.
    enum class VOEvents { AllProperties, Chance, DiceRoll, GoToJail, JustVisiting, NewGame, PassGo, RollPrompt, StartPrompt };
    enum class MusicTypes { FuzzballParade };

    static std::string_view SFXName(SFXTypes effect);

    SoundManager() = default;
    virtual ~SoundManager() = default;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // An effect by the name of an SFXTypes value, on top of whatever plays.
    virtual void PlaySFX(const std::string& name);
    // The count clip for n; never stops what plays.
    virtual void PlayCount(int n);
    virtual void PlayPlace(TileNames tile);
    virtual void PlayBuyVO(TileNames tile);
    // The owner's rent line; returns its length + 0.5 s (0 when nothing plays).
    virtual float PlayRentVO(TileNames tile, PlayerAvatarTypes owner);
    // The "already owned" announcement; returns the delay before the rent screen opens.
    virtual float PlayAIOwned(TileNames tile, PlayerAvatarTypes owner);
    virtual void PlayGrandsetNotice();
    virtual void PlayerOwned();
    virtual void PlayEventVO(VOEvents event);
};

}  // namespace Managers
