/*
 * Plays the game's effects, music and spoken narration, and reports captions and the double-rent
 * notice as events. A narration turns its arguments into a clip path and starts it on one shared
 * audio source; longer ones queue their next clip as a timer step, timed by clip lengths.
 * StopSound cancels those queued steps, so a method has to stop first and queue afterwards.
 * Callbacks that may fire late hold a weak reference and leave the manager alone once it is gone.
 * Lines can also be prepared ahead of their use.
 */
#include "game/audio/SoundManager.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/anim/TimerService.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "game/audio/VoiceScript.h"
#include "game/core/PlayerManager.h"
#include "game/core/TileManager.h"
#include "game/i18n/Localization.h"
#include "game/i18n/TranslationTable.h"

namespace Managers {

namespace {

const std::string kNarrator = "Sound/VO/MrGrandset/";

std::string Text(const std::string& key) { return Localization::ResolveStringValue(key); }
std::string Number(int n) { return std::to_string(n); }

// Keeps an object across scene loads: a root is marked, anything deeper moves under the game
// root (or becomes a marked root when there is none).
void KeepAcrossScenes(engine::World& world, engine::SceneObject& object, engine::SceneObject* root) {
    engine::SceneObject* top = &object;
    while (top->Parent()) top = top->Parent();
    if (top->SurvivesSceneLoads()) return;
    if (&object != top) {
        // With a null root this detaches the object, which then has no parent and falls through to
        // be marked as a root itself. Under the game root it survives along with that root, so
        // nothing more is needed.
        object.SetParent(root, true);
        if (object.Parent()) return;
    }
    world.MarkSurvivor(object);
}

}  // namespace

// Indexed by the enum's value, so the names must stand in the enum's order. A value past the table
// gives an empty name; a negative one becomes a huge size_t and ends the same way.
std::string_view SoundManager::SFXName(SFXTypes effect) {
    static constexpr std::string_view names[] = {
        "DieRoll1", "MoneyCollect1", "PassGo", "PurchaseProperty", "SpinWheelVictory", "UISelect2", "UIStartGame",
        "Victory", "MoneyPaperDollar", "ParachuteDie", "Swipe2", "UISelect", "UISelect3", "Airplane", "JailDoor",
    };
    const auto i = static_cast<size_t>(effect);
    return i < std::size(names) ? names[i] : std::string_view();
}

std::string_view SoundManager::EventClipName(VOEvents event) {
    static constexpr std::string_view clips[] = {
        "Allproperties_Event", "Chance_Event", "DiceRoll_Event", "GotoJail_Event", "JustVisiting_Event",
        "NewGame_Event", "PassGo_Event", "RollPrompt_Event", "StartPrompt_Event",
    };
    const auto i = static_cast<size_t>(event);
    return i < std::size(clips) ? clips[i] : std::string_view();
}

float SoundManager::NamePause(PlayerAvatarTypes avatar) {
    switch (avatar) {
        case PlayerAvatarTypes::Dino: return kDinoNamePause;
        case PlayerAvatarTypes::Penguin: return kPenguinNamePause;
        default: return kNamePause;
    }
}

// ---------------------------------------------------------------- creation

SoundManager::SoundManager(engine::SceneObject* root) : alive_(std::make_shared<SoundManager*>(this)), root_(root) {
    engine::World* world = World();
    if (!world) return;  // nothing to play on: every operation stays silent
    engine::AudioOutput& audio = world->GetPlatform().GetAudio();
    // The voice speaks the table's text in the language the captions use, read directly from the
    // table so a key it lacks is silent rather than a spoken "missing" notice.
    Audio::RegisterVoiceClips(
        audio.Clips(), [] { return Localization::Language(); },
        [](const std::string& key, const std::string& language) {
            auto text = TranslationTable::Find(language, key);
            return text ? std::string(*text) : std::string();
        });
    MakeAudioSource();
    LoadClips(kSFXFolder, mySFX);
    LoadClips(kMusicFolder, myMusic);
    // Starting espeak-ng (its voice lists, a missing voice reported once) and decoding the sound
    // effects wait until the first frame is on screen, and are done well before the first tap
    // or narration. Music is streamed from its file by the mixer and never decoded here.
    std::weak_ptr<SoundManager*> alive = alive_;
    world->AfterPresent([alive] {
        Audio::CheckSpeakerVoices();
        if (auto self = alive.lock()) (*self)->DecodeEffects();
    });
    // JailDoor must stay the last effect of the enum, or later ones go unchecked. At index 14 it
    // makes the loop look for 15 clips.
    for (int i = 0; i <= static_cast<int>(SFXTypes::JailDoor); ++i) {
        const std::string name(SFXName(static_cast<SFXTypes>(i)));
        if (!mySFX.count(name)) engine::log::WarnOnce("sound effect " + name + " has no clip in Sound/SFX/");
    }
    FindMusic();
}

// Releasing alive_ along with the other members is what disarms the steps and callbacks still
// waiting in the world's timers.
SoundManager::~SoundManager() = default;

void SoundManager::MakeAudioSource() {
    engine::World& world = *World();
    engine::SceneObject* root = root_.Get();
    // A template that cannot be made leaves myAudioSource empty; Start and Length then return 0
    // and the game goes on without sound.
    try {
        engine::SceneObject& source = world.Instantiate(kAudioSourceTemplate, root);
        source.SetLocalPosition({0, 0, 0});
        source.SetLocalEuler({0, 0, 0});
        if (!root) world.MarkSurvivor(source);
        myAudioSource = source.GetComponent<engine::AudioSource>();
        if (!myAudioSource) engine::log::WarnOnce(std::string(kAudioSourceTemplate) + " has no AudioSource; the game plays no sound");
    } catch (const std::exception& e) {
        engine::log::WarnOnce(std::string("sound: ") + e.what() + "; the game plays no sound");
    }
}

void SoundManager::LoadClips(const char* folder, std::map<std::string, engine::AudioClip>& into) {
    engine::World& world = *World();
    // One extension at a time, so two files of one name (a .wav and an .ogg) are noticed.
    for (const std::string& ext : engine::Resources::AudioExtensions()) {
        for (const std::string& path : world.GetResources().List(folder, {ext})) {
            const std::string name = path.substr(path.rfind('/') + 1);
            if (into.count(name)) {
                engine::log::WarnOnce("sound: two clips named " + name + " in " + folder + "/; playing the first");
                continue;
            }
            engine::AudioClip clip;
            // Only the path is filled in here: DecodeEffects fetches the clip itself later, and
            // PlaySFX starts an effect by its path alone.
            clip.path = path;
            into.emplace(name, std::move(clip));
        }
    }
}

void SoundManager::DecodeEffects() {
    engine::World* world = World();
    if (!world) return;
    engine::ClipLibrary& clips = world->GetPlatform().GetAudio().Clips();
    for (auto& [name, clip] : mySFX) clip = clips.Get(clip.path);
}

void SoundManager::FindMusic() {
    engine::World& world = *World();
    // An object already in the world is reused, so a second sound manager put in place by
    // ReplaceSound does not add a second track. A new instance is given the same name so that this
    // lookup finds it next time.
    engine::SceneObject* music = world.Find(kMusicObjectName);
    if (!music) {
        try {
            engine::SceneObject* root = root_.Get();
            music = &world.Instantiate(kMusicTemplate, root);
            music->SetName(kMusicObjectName);
        } catch (const std::exception& e) {
            engine::log::WarnOnce(std::string("music: ") + e.what() + "; the game plays no music");
            return;
        }
    }
    KeepAcrossScenes(world, *music, root_.Get());
    MusicObj = music;
}

// ---------------------------------------------------------------- helpers

engine::World* SoundManager::World() const {
    if (engine::AudioSource* source = myAudioSource.Get()) return &source->GetWorld();
    if (engine::SceneObject* root = root_.Get()) return root->GetWorld();
    return engine::World::Current();
}

// Returns what the source reports, which callers use as the clip's length in seconds. When nothing
// can play it is 0, so a chain timed by it moves on without waiting.
float SoundManager::Start(const std::string& path) {
    engine::AudioSource* source = myAudioSource.Get();
    return source && !path.empty() ? source->Play(path) : 0.0f;
}

float SoundManager::Length(const std::string& path) {
    engine::AudioSource* source = myAudioSource.Get();
    return source && !path.empty() ? source->Length(path) : 0.0f;
}

// Queues one step of a narration under kChainTimer, the name StopSound cancels. The steps capture
// the manager as a plain pointer, so they run only while alive_ still exists.
void SoundManager::After(float seconds, std::function<void()> step) {
    engine::World* world = World();
    if (!world) return;
    std::weak_ptr<SoundManager*> alive = alive_;
    engine::SceneObject* owner = myAudioSource ? &myAudioSource->Object() : nullptr;
    world->Timers().Once(seconds, [alive, step = std::move(step)] { if (!alive.expired()) step(); }, kChainTimer, owner);
}

// Takes the longer of the two: with a pause of 1.0 s, a clip of 1.4 s gives 1.4 and one of 0.6 s
// gives 1.0.
float SoundManager::NameGap(PlayerAvatarTypes avatar) {
    return std::max(NamePause(avatar), Length(Audio::NameClipPath(avatar)));
}

void SoundManager::Caption(const std::string& text, float seconds) { CaptionShown.Invoke(text, seconds); }

// Borrowed pointers, set when a board is built and set to null when it is dropped. Without them no
// space counts as part of a whole set and no rent line is prepared.
void SoundManager::BindBoard(const TileManager* tiles, const PlayerManager* players) {
    tiles_ = tiles;
    players_ = players;
}

void SoundManager::Reseed() {
    engine::World* world = World();
    if (!world) return;
    engine::Platform& platform = world->GetPlatform();
    // Keeps the low 32 bits of the clock's ticks, the part that changes fastest. The generator
    // belongs to the platform, so anything else that draws from it is reseeded too.
    platform.GetRandom().Seed(static_cast<uint32_t>(static_cast<uint64_t>(platform.GetClock().LocalTicks()) & 0xffffffffu));
}

int SoundManager::Draw(int minInclusive, int maxInclusive) {
    engine::World* world = World();
    return world ? world->GetPlatform().GetRandom().Range(minInclusive, maxInclusive) : minInclusive;
}

bool SoundManager::IsGrandset(TileNames tile) const {
    return tiles_ && tiles_->IsGrandset(tile);
}

// ---------------------------------------------------------------- effects and switches

void SoundManager::PlaySFX(const std::string& name) {
    // The switch is tested here alone, so muting effects leaves narration, counting and fireworks
    // audible: those go straight to Start.
    if (SFXMute) return;
    const auto it = mySFX.find(name);
    if (it == mySFX.end()) {
        engine::log::WarnOnce("sound effect \"" + name + "\" is not in Sound/SFX/");
        return;
    }
    Start(it->second.path);
}

void SoundManager::ToggleMusic() {
    if (engine::SceneObject* music = MusicObj.Get()) music->SetActive(!music->ActiveSelf());
}

void SoundManager::ToggleSFX() { SFXMute = !SFXMute; }

// Cancels the queued steps as well as the clip, since the rest of a chain would otherwise speak
// over the next narration. Timers under another name, such as the one that prepares lines, go on.
void SoundManager::StopSound() {
    if (engine::AudioSource* source = myAudioSource.Get()) source->Stop();
    CaptionsHidden.Invoke();
    if (engine::World* world = World()) world->Timers().Stop(kChainTimer);
}

// ---------------------------------------------------------------- single-clip narrations

void SoundManager::PlayName(PlayerAvatarTypes avatar) {
    // The qualified name calls this class's own StopSound even where a derived class overrides it;
    // the same holds for the other qualified calls below.
    SoundManager::StopSound();
    Start(Audio::NameClipPath(avatar));
}

void SoundManager::PlayPlace(TileNames tile) {
    SoundManager::StopSound();
    Start(Audio::PlaceClipPath(tile));
}

void SoundManager::PlayBuyVO(TileNames tile) {
    SoundManager::StopSound();
    Start(Audio::BuyLineClipPath(tile));
}

// Returns the time to allow for the line: the clip's length plus kRentLineExtra, or 0 when that
// owner has no line for the space.
float SoundManager::PlayRentVO(TileNames tile, PlayerAvatarTypes owner) {
    SoundManager::StopSound();
    const std::string path = Audio::RentLineClipPath(tile, owner);  // empty: no such line
    if (path.empty()) return 0;
    return Start(path) + kRentLineExtra;
}

void SoundManager::PlayEventVO(VOEvents event) {
    SoundManager::StopSound();
    const std::string name(EventClipName(event));
    if (name.empty()) return;
    const float length = Start(Audio::EventClipPath(name));
    if (event == VOEvents::JustVisiting) Caption(Text("JustVisiting_Event"), length);
}

void SoundManager::PlayPickChance() {
    SoundManager::StopSound();
    Start(Audio::EventClipPath("Chance_Event"));
}

void SoundManager::PlayChanceVO(int card) {
    SoundManager::StopSound();
    Start(Audio::ChanceClipPath(card));
}

void SoundManager::PlayPassGo(int choice) {
    SoundManager::StopSound();
    static const char* const clips[] = {"PassGo_Event", "PassGo_Event2", "PassGo_Event3"};
    // Choices count from 1, so 2 picks index 1, PassGo_Event2. A choice outside 1 to 3 only stops
    // the sound.
    if (choice >= 1 && choice <= 3) Start(Audio::EventClipPath(clips[choice - 1]));
}

void SoundManager::PlayDiceRoll(int variation) {
    SoundManager::StopSound();
    Start(Audio::EventClipPath("DiceRoll_Event" + Number(variation)));
}

// Any option but A gives the B clip. Nothing is stopped first, so a chain under way keeps its
// queued steps.
void SoundManager::PlayJailVO(const std::string& option) { Start(Audio::EventClipPath(option == "A" ? "JailA" : "JailB")); }

void SoundManager::PlayMoneyLoss(int version) {
    SoundManager::StopSound();
    Start(Audio::EventClipPath("MoneyLoss_" + Number(version)));
}

void SoundManager::PlayCount(int n) { Start(Audio::CountClipPath(n)); }

void SoundManager::PlayTutorialMsg(int page) {
    SoundManager::StopSound();
    Start(Audio::TutorialClipPath(page));
}

void SoundManager::PlayActivityVo(TileNames tile) {
    SoundManager::StopSound();
    const std::string path = Audio::ActivityClipPath(tile);
    if (path.empty()) return;
    // The caption goes out before the clip starts, so its time comes from Length and not from
    // Start. StopSound has to come before both, as it hides captions.
    Caption(Text(std::string(TileName(tile)) + "_Activity"), Length(path));
    Start(path);
}

void SoundManager::PlayPlayerGrandset() {
    SoundManager::StopSound();
    const std::string path = Audio::EventClipPath("PlayerOwned_DoubleColor");
    Caption(Text("PlayerOwned_DoubleColor"), Length(path));
    Start(path);
}

void SoundManager::PlayGrandsetNotice() {
    DoubleRentShown.Invoke(Text("DOUBLE RENT"));
    Start(Audio::EventClipPath("DoubleRentNotice"));
}

// ---------------------------------------------------------------- random lines

void SoundManager::PlayerOwned() {
    SoundManager::StopSound();
    Reseed();
    // One draw serves both the caption key and the clip, so text and voice agree: 3 gives
    // PlayerOwned_3 for both. PrepareBoardLines lists the same five.
    const std::string n = Number(Draw(1, 5));
    const std::string path = kNarrator + "PlayerOwned/PlayerOwned_" + n;
    Caption(Text("PlayerOwned_" + n), Length(path));
    Start(path);
}

void SoundManager::PlayWin() {
    SoundManager::StopSound();
    Reseed();
    Start(Audio::EventClipPath("Win_Event" + Number(Draw(1, 4))));
}

void SoundManager::PlayRoundUp(bool endGame) {
    // endGame is tested first, so a number is drawn only when the game goes on: 1 gives
    // Results1_Event, 2 gives Results3_Event.
    const std::string name = endGame ? "Results2_Event" : Draw(1, 2) == 1 ? "Results1_Event" : "Results3_Event";
    const std::string path = Audio::EventClipPath(name);
    Caption(Text(name), Length(path));
    Start(path);
}

void SoundManager::PlayFireworks() {
    engine::World* world = World();
    if (!world) return;
    // The timers belong to an object of the scene on show, so they end when it is unloaded.
    engine::SceneObject* owner = nullptr;
    for (engine::SceneObject* r : world->Roots())
        if (!r->SurvivesSceneLoads()) { owner = r; break; }
    // With only survivors in the world, an object is made to carry the timers; tied to a survivor,
    // the fireworks would go on into the next scene.
    if (!owner) owner = &world->CreateObject("Fireworks", false);
    std::weak_ptr<SoundManager*> alive = alive_;
    // Played straight on the source: the effects switch does not silence the celebration.
    world->Timers().Every(kFireworks1Period, [this, alive] { if (!alive.expired()) Start(kFireworks1); }, {}, owner);
    world->Timers().Every(kFireworks2Period, [this, alive] { if (!alive.expired()) Start(kFireworks2); }, {}, owner);
}

// ---------------------------------------------------------------- chained narrations

float SoundManager::PlayAIOwned(TileNames tile, PlayerAvatarTypes owner) {
    Reseed();
    const std::string place = Audio::PlaceClipPath(tile).empty() ? std::string()
                                                                 : " " + Text("Place_" + std::string(TileName(tile))) + ".";
    const int variant = Draw(1, 4);
    const std::string key = "AIOwned_" + Number(variant);
    const std::string path = kNarrator + "AIOwned/" + key;
    if (variant == 1) {
        // PlayName must come before After, because its StopSound would cancel a step already
        // queued.
        SoundManager::PlayName(owner);
        const float pause = NameGap(owner);
        // The caption is the whole sentence the three clips say: the name, the line, the place.
        const std::string name = Text("Name_" + std::string(AvatarName(owner)));
        // Delays count from the moment After is called, so the place is queued inside this step,
        // when the line starts. The strings are captured as copies, since the step runs after this
        // call has returned.
        After(pause, [this, tile, key, path, place, name] {
            const float length = Length(path);
            Caption(name + " " + Text(key) + place, length + kOwnedNameLineExtra);
            Start(path);
            After(length, [this, tile] { SoundManager::PlayPlace(tile); });
        });
        return pause + kOwnedNameLineExtra;
    }
    // The other variants start over whatever still plays: the last hop's count.
    const float length = Length(path);
    const float extra = variant == 4 ? kOwnedLongExtra : kOwnedShortExtra;
    Caption(variant == 3 ? Text(key) : Text(key) + place, length + extra);  // no place is said after line 3
    Start(path);
    if (variant != 3) After(length, [this, tile] { SoundManager::PlayPlace(tile); });
    // Variant 2 returns a fixed delay whatever its clip's length. Variants 3 and 4 return the
    // line's length plus their extra, so a 3 s line with an extra of 0.5 s gives 3.5 s.
    if (variant == 2) return kOwnedVariant2Delay;
    return length + extra;
}

void SoundManager::PlayAIBuyAnnounce(TileNames tile, PlayerAvatarTypes buyer) {
    SoundManager::StopSound();
    SoundManager::PlayName(buyer);
    After(NameGap(buyer), [this, tile] {
        const float length = Start(kNarrator + "AIBuy/AIBuy1");
        // The place waits for the end of the line, or for kAIBuyPlaceDelay if that is longer,
        // which also covers a line of length 0. PlayPlace stops the sound, so an earlier start
        // would cut the line off.
        After(std::max(kAIBuyPlaceDelay, length), [this, tile] { SoundManager::PlayPlace(tile); });
    });
}

void SoundManager::PlayCustomerRing(TileNames tile, PlayerAvatarTypes customer) {
    SoundManager::StopSound();
    PrepareLines({Audio::CustomerLineClipPath(tile)});  // said once the child has counted the visit in
    Reseed();
    if (IsGrandset(tile)) {
        // A whole colour set: the customer's name and a pay line; the place is not said.
        SoundManager::PlayName(customer);
        // The number is drawn when the step runs, after the name, and not at the time of the call.
        After(NameGap(customer), [this] { Start(kNarrator + "CustomerPayGrandset" + Number(Draw(1, 2))); });
        return;
    }
    const std::string arrival = kNarrator + "Customer";
    // PlayPlace stops the sound, so the delay is never shorter than the arrival line. Queuing
    // before that line starts is fine, because Start cancels no timers.
    After(std::max(kCustomerPlaceDelay, Length(arrival)), [this, tile] { SoundManager::PlayPlace(tile); });
    Start(arrival);
}

void SoundManager::PlayCustomer(PlayerAvatarTypes customer, TileNames tile) {
    SoundManager::StopSound();
    const std::string line = Audio::CustomerLineClipPath(tile);
    const float length = Length(line);
    Start(Audio::NameClipPath(customer));
    const float pause = NameGap(customer);
    After(pause, [this, line] { Start(line); });
    // Both steps are queued at the same moment, so the delays are added: a name gap of 1 s and a
    // line of 2 s start the line at 1 s and the notice at 3 s.
    if (IsGrandset(tile)) After(pause + length, [this] { SoundManager::PlayGrandsetNotice(); });
}

// ---------------------------------------------------------------- lines made ahead

void SoundManager::PrepareLines(const std::vector<std::string>& paths) {
    engine::World* world = World();
    // An output nobody hears makes its lines when they are played: no timer, nothing changes.
    if (!world || paths.empty() || !world->GetPlatform().GetAudio().Clips().PreparesAhead()) return;
    // The paths are copied into the timer's callback, as the caller's list is gone when it fires.
    // The timer has a name of its own, so a narration started meanwhile does not cancel the
    // preparation.
    std::weak_ptr<SoundManager*> alive = alive_;
    engine::SceneObject* owner = myAudioSource ? &myAudioSource->Object() : nullptr;
    // Started after the screen is drawn, so its first frame never waits on the synthesiser.
    world->Timers().Once(kPrepareDelay, [alive, world, paths] {
        if (!alive.expired()) world->GetPlatform().GetAudio().Clips().Prepare(paths);
    }, kPrepareTimer, owner);
}

void SoundManager::PrepareMenuLines() {
    std::vector<std::string> lines;
    for (const std::string& avatar : Audio::CharacterAvatars()) lines.push_back(Audio::NameClipPath(avatar));
    lines.push_back(Audio::EventClipPath(std::string(EventClipName(VOEvents::NewGame))));
    for (int page = 1; page <= Audio::kTutorialPages; ++page) lines.push_back(Audio::TutorialClipPath(page));
    PrepareLines(lines);
}

// The paths must be the same as those the narrations build, or the prepared line is not the one
// played. A new clip or a wider draw therefore needs its entry here as well.
void SoundManager::PrepareBoardLines() {
    // In the order a game reaches them: the opening, the die and the first steps come first.
    std::vector<std::string> lines;
    for (const char* e : {"StartPrompt_Event", "RollPrompt_Event", "DiceRoll_Event", "DiceRoll_Event2", "DiceRoll_Event3"})
        lines.push_back(Audio::EventClipPath(e));
    for (int n = 1; n <= 10; ++n) lines.push_back(Audio::CountClipPath(n));
    for (const std::string& tile : Audio::PropertyTiles()) lines.push_back(Audio::PlaceClipPath(tile));
    for (const std::string& avatar : Audio::CharacterAvatars()) lines.push_back(Audio::NameClipPath(avatar));
    for (const char* e : {"PassGo_Event", "PassGo_Event2", "PassGo_Event3", "Chance_Event", "JustVisiting_Event",
                          "GotoJail_Event", "JailA", "JailB", "DoubleRentNotice", "PlayerOwned_DoubleColor"})
        lines.push_back(Audio::EventClipPath(e));
    for (int i = 1; i <= 4; ++i) lines.push_back(kNarrator + "AIOwned/AIOwned_" + Number(i));
    for (int i = 1; i <= 5; ++i) lines.push_back(kNarrator + "PlayerOwned/PlayerOwned_" + Number(i));
    for (const char* l : {"AIBuy/AIBuy1", "Customer", "CustomerPayGrandset1", "CustomerPayGrandset2"}) lines.push_back(kNarrator + l);
    for (const char* e : {"Results1_Event", "Results2_Event", "Results3_Event", "Allproperties_Event", "Win_Event1",
                          "Win_Event2", "Win_Event3", "Win_Event4", "MoneyLoss_1", "MoneyLoss_2", "MoneyLoss_3", "MoneyLoss_4"})
        lines.push_back(Audio::EventClipPath(e));
    PrepareLines(lines);
}

void SoundManager::PrepareLandingLines(TileNames tile) {
    std::vector<std::string> lines;
    // The card is not given here, so all 20 chance lines are prepared. A space that is neither
    // chance nor has a place clip leaves the list empty, and PrepareLines returns at once.
    if (IsChanceName(TileName(tile))) {
        for (int card = 1; card <= 20; ++card) lines.push_back(Audio::ChanceClipPath(card));
    } else if (!Audio::PlaceClipPath(tile).empty()) {
        lines.push_back(Audio::BuyLineClipPath(tile));
        const TileManager* board = tiles_;
        const PlayerManager* players = players_;
        // Both pointers are null while no board is bound, and the count checks come before at,
        // which throws for a missing key.
        if (board && players && board->GameTiles.count(tile)) {
            const PlayerNames owner = board->GameTiles.at(tile).Owner;
            if (owner != PlayerNames::None && players->CurrentPlayers.count(owner))
                lines.push_back(Audio::RentLineClipPath(tile, players->CurrentPlayers.at(owner).Avatar));
        }
        lines.push_back(Audio::ActivityClipPath(tile));
    }
    // Paths the script has not (an empty one) are left out by the library.
    PrepareLines(lines);
}

}  // namespace Managers
