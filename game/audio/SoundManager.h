// The single owner of everything the game plays: effects, the music switch and the narration of
// the narrator and the four characters, with subtitles. A plain object created once by the game
// root and kept for the whole run; every other part asks it by effect name or by game event.
//
// Every clip plays on one audio source under the game root. A narration stops what plays, raises
// its subtitle (CaptionShown; the screens show it in their caption areas) and chains its clips with timers named
// "AIOwnedTimer", so the next narration (StopSound) cuts the whole sentence off. Voice clips are
// recorded files where they exist, else spoken by the voice script; one that cannot be made is
// silent with length 0, so the game never waits on a missing voice. Nothing here blocks a frame.
//
// Contents: enumerations; creation and fields; effects and switches; single-clip narrations;
// random lines; chained narrations. The operations are virtual so a test can hear the requests;
// they call one another non-virtually, so a listening test hears only what the callers asked.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/ListenerList.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameTypes.h"
#include "game/core/TurnRequests.h"

namespace engine {
class AudioSource;
class World;
}  // namespace engine

namespace Managers {

class PlayerManager;
class TileManager;

class SoundManager : public TurnSounds {
public:
    // The sound effects; a value's name is also its clip's name under "Sound/SFX/".
    enum class SFXTypes {
        DieRoll1, MoneyCollect1, PassGo, PurchaseProperty, SpinWheelVictory, UISelect2, UIStartGame,
        Victory, MoneyPaperDollar, ParachuteDie, Swipe2, UISelect, UISelect3, Airplane, JailDoor,
    };
    // Narrated game events, played by PlayEventVO from the narrator's event folder.
    enum class VOEvents { AllProperties, Chance, DiceRoll, GoToJail, JustVisiting, NewGame, PassGo, RollPrompt, StartPrompt };
    // The game's music track; no operation takes it.
    enum class MusicTypes { FuzzballParade };

    static std::string_view SFXName(SFXTypes effect);
    // The clip name of an event ("DiceRoll_Event"); empty for a value outside the table.
    static std::string_view EventClipName(VOEvents event);

    // Resource paths and names the manager is built from.
    static constexpr const char* kAudioSourceTemplate = "Sound/SFXAudioSource";
    static constexpr const char* kMusicTemplate = "Sound/GameMusic";  // made when no scene has "Music"
    static constexpr const char* kMusicObjectName = "Music";
    static constexpr const char* kSFXFolder = "Sound/SFX";
    static constexpr const char* kMusicFolder = "Sound/Music";
    static constexpr const char* kFireworks1 = "Sound/SFX/Fireworks1";
    static constexpr const char* kFireworks2 = "Sound/SFX/Fireworks2";
    // Chained steps and subtitles run under this name, so StopSound cancels them together.
    static constexpr const char* kChainTimer = "AIOwnedTimer";

    // After a character's spoken name the next clip waits this long; a name spoken longer in
    // some language (a made voice, not a recording) is waited out instead of talked over.
    static constexpr float kDinoNamePause = 1.4f;
    static constexpr float kPenguinNamePause = 1.13f;
    static constexpr float kNamePause = 1.0f;
    static float NamePause(PlayerAvatarTypes avatar);

    // Extra subtitle time and the result of each "already owned" variant, beyond the clip.
    static constexpr float kOwnedNameLineExtra = 2.5f;   // variant 1, after the name pause
    static constexpr float kOwnedVariant2Delay = 2.5f;   // variant 2's fixed result
    static constexpr float kOwnedShortExtra = 1.0f;      // variants 2 and 3
    static constexpr float kOwnedLongExtra = 2.0f;       // variant 4
    static constexpr float kRentLineExtra = 0.5f;
    // The place name follows these lines after this long, or once they end when they are longer.
    static constexpr float kAIBuyPlaceDelay = 1.2f;      // "AIBuy1" to the place name
    static constexpr float kCustomerPlaceDelay = 1.8f;   // "Customer" to the place name
    static constexpr float kFireworks1Period = 5.0f;
    static constexpr float kFireworks2Period = 3.3f;

    // Creation: the audio source under the game root `root` (none: at the top of the scene, kept
    // across loads), the effect and music maps, the "Music" object, and the voice clips on the
    // platform's clip library.
    explicit SoundManager(engine::SceneObject* root = nullptr);
    virtual ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // --- fields, in the order the game describes them ---
    // When set, PlaySFX plays nothing; nothing else looks at it.
    bool SFXMute = false;
    // The object whose music plays while it is shown; the music switch shows and hides it.
    engine::Ref<engine::SceneObject> MusicObj;
    // The one source every effect and voice line plays on.
    engine::Ref<engine::AudioSource> myAudioSource;
    // Every clip of "Sound/SFX/" and of "Sound/Music/", keyed by the clip's own name.
    std::map<std::string, engine::AudioClip> mySFX;
    std::map<std::string, engine::AudioClip> myMusic;

    // --- what it is given and what it tells ---
    // The board being played, for the owners and the colour groups its lines speak of; none
    // between games. The board set-up gives it and the return to the menu takes it back.
    void BindBoard(const TileManager* tiles, const PlayerManager* players);
    // A subtitle to show for so many seconds; the captions to hide; the text that replaces the
    // rent and get-paid prompts when a rent is doubled.
    engine::ListenerList<const std::string&, float> CaptionShown;
    engine::ListenerList<> CaptionsHidden;
    engine::ListenerList<const std::string&> DoubleRentShown;

    // --- effects and switches ---
    // An effect by the name of an SFXTypes value, on top of whatever plays; silent when muted.
    void PlaySFX(const std::string& name) override;
    virtual void ToggleMusic();
    virtual void ToggleSFX();
    // Silences every clip, hides the captions and cancels every pending narration step.
    virtual void StopSound();

    // --- single-clip narrations (each but PlayJailVO, PlayCount and PlayGrandsetNotice stops first) ---
    virtual void PlayName(PlayerAvatarTypes avatar);
    void PlayPlace(TileNames tile) override;
    void PlayBuyVO(TileNames tile) override;
    // The owner's rent line; returns its length + 0.5 s, or 0 (and plays nothing) when the owner
    // is not a character or the space is not a property.
    float PlayRentVO(TileNames tile, PlayerAvatarTypes owner) override;
    virtual void PlayEventVO(VOEvents event);
    // The narrator's "just visiting" at the jail.
    void PlayJustVisiting() override { PlayEventVO(VOEvents::JustVisiting); }
    virtual void PlayPickChance();
    virtual void PlayChanceVO(int card);        // 1 to 20
    virtual void PlayPassGo(int choice);        // 1 to 3
    virtual void PlayDiceRoll(int variation);   // 2 or 3
    // "JailA" for exactly "A" (held in jail), "JailB" for anything else (freed). Never stops.
    virtual void PlayJailVO(const std::string& option);
    virtual void PlayMoneyLoss(int version);    // 1 to 4
    // The count clip for n; never stops what plays.
    void PlayCount(int n) override;
    virtual void PlayTutorialMsg(int page);
    virtual void PlayActivityVo(TileNames tile);
    virtual void PlayPlayerGrandset();
    // The double-rent notice over the rent and get-paid prompts; never stops.
    void PlayGrandsetNotice() override;

    // --- random lines (reseeded from the clock, except the round-up) ---
    void PlayerOwned() override;
    virtual void PlayWin();
    // The results slate's line: the final one when the game is over (endGame). Never stops.
    virtual void PlayRoundUp(bool endGame);
    // The victory's fireworks, every 5 s and every 3.3 s until the scene is unloaded.
    virtual void PlayFireworks();

    // --- chained narrations ---
    // The "already owned" announcement; returns the delay before the rent screen opens.
    float PlayAIOwned(TileNames tile, PlayerAvatarTypes owner) override;
    virtual void PlayAIBuyAnnounce(TileNames tile, PlayerAvatarTypes buyer);
    virtual void PlayCustomerRing(TileNames tile, PlayerAvatarTypes customer);
    virtual void PlayCustomer(PlayerAvatarTypes customer, TileNames tile);

    // --- lines made ahead ---
    // Has these voice lines made (spoken and converted for the output) in the background, from
    // shortly after the screen asking for them is shown, so each starts at once when it is said.
    // A line not ready by then is made on the spot, so preparing is never needed for sound.
    virtual void PrepareLines(const std::vector<std::string>& paths);
    // The menu's: the characters' names, the greeting and the narrated how-to-play pages.
    void PrepareMenuLines();
    // The board's: counting, the die, the events, the names and places, the friends'
    // announcements, the results and the endings.
    void PrepareBoardLines();
    // A landing's, once the throw is known: the offer, the owner's rent and the activity of a
    // property; every card of a chance space.
    void PrepareLandingLines(TileNames tile) override;
    static constexpr float kPrepareDelay = 0.05f;  // past the screen's first frame
    static constexpr const char* kPrepareTimer = "VoicePrepareTimer";

private:
    engine::World* World() const;
    // Starts a clip on the source and returns its length; an empty path plays nothing.
    float Start(const std::string& path);
    // A clip's length (the clip is made now and kept for the Start that follows).
    float Length(const std::string& path);
    // Schedules a chain step under kChainTimer; it never runs once this manager is gone.
    void After(float seconds, std::function<void()> step);
    // The wait after a character's name: its pause, or the name clip when that is longer.
    float NameGap(PlayerAvatarTypes avatar);
    // A subtitle in the area its length picks, hidden after the given time.
    void Caption(const std::string& text, float seconds);
    void Reseed();
    int Draw(int minInclusive, int maxInclusive);
    bool IsGrandset(TileNames tile) const;

    void MakeAudioSource();
    // Names the clips of a folder (paths only; nothing is decoded).
    void LoadClips(const char* folder, std::map<std::string, engine::AudioClip>& into);
    // Decodes the sound effects into the clip library, so the first of each starts at once.
    void DecodeEffects();
    void FindMusic();

    // Chain steps hold a weak copy: a manager replaced mid-sentence leaves its steps harmless.
    std::shared_ptr<SoundManager*> alive_;
    engine::Ref<engine::SceneObject> root_;
    const TileManager* tiles_ = nullptr;
    const PlayerManager* players_ = nullptr;
};

}  // namespace Managers
