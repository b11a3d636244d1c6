// The sound manager on the real board: what it is made of, the effects switch and the music
// switch, StopSound, the single-clip lines and their captions, the random lines, and a game that
// goes on silently when the sound is off or the sound assets are missing.
#include "SoundManagerFixture.h"

#include <filesystem>
#include <functional>
#include <set>

#include <unistd.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace soundtest {
namespace {

using Managers::SoundManager;
using VOEvents = SoundManager::VOEvents;

// Gives the expected caption for a key through the game's own localization lookup, so these tests
// compare keys and no caption wording is fixed here.
std::string Text(const std::string& key) { return Localization::ResolveStringValue(key); }

class SoundManagerTest : public SoundFixture {};

// Looks at the managers after half a second of real frames, then loads a second scene and compares
// addresses, so a sound manager, source or music object that was rebuilt with equal contents would
// still fail.
TEST_F(SoundManagerTest, EveryEffectIsDecodedOnceTheFirstFrameIsShownAndSourceAndMusicStayAcrossScenes) {
    LoadBoard();  // frames through the frame loop, which presents
    SoundManager& sound = Sound();
    // Walks the enum by number, from 0 up to and including JailDoor. It relies on the values
    // having no gaps, and an effect added after JailDoor is covered only once this bound is moved.
    for (int i = 0; i <= static_cast<int>(SoundManager::SFXTypes::JailDoor); ++i) {
        const std::string name(SoundManager::SFXName(static_cast<SoundManager::SFXTypes>(i)));
        ASSERT_TRUE(sound.mySFX.count(name)) << name;
        EXPECT_GT(sound.mySFX.at(name).length, 0.05f) << name;
    }
    // The two fireworks clips are checked by name because the loop above only reaches clips that
    // SFXName gives for an SFXTypes value.
    EXPECT_TRUE(sound.mySFX.count("Fireworks1") && sound.mySFX.count("Fireworks2"));
    // The mixer streams music from its file: named, never decoded into memory.
    ASSERT_TRUE(sound.myMusic.count("FuzzballParade"));
    EXPECT_EQ(sound.myMusic.at("FuzzballParade").samples, nullptr);

    ASSERT_TRUE(sound.myAudioSource);
    EXPECT_EQ(sound.myAudioSource->Object().Parent(), &Managers::GameManager::Of(*world_)->Object());
    ASSERT_TRUE(sound.MusicObj);
    EXPECT_EQ(sound.MusicObj->Name(), "Music");
    EXPECT_EQ(world_->Find("Music"), sound.MusicObj.Get());
    EXPECT_TRUE(sound.MusicObj->Shown());
    EXPECT_EQ(audio_->music, "Sound/Music/FuzzballParade");

    // The raw pointers are taken before the scene changes, to be compared with what the manager
    // holds afterwards. The `sound` reference is also from the first scene, so the check that
    // Sound() still returns the same object comes before it is used again.
    engine::SceneObject* music = sound.MusicObj.Get();
    engine::AudioSource* source = sound.myAudioSource.Get();
    LoadBoard("MainB");
    EXPECT_EQ(&Sound(), &sound);
    EXPECT_EQ(sound.MusicObj.Get(), music);
    EXPECT_EQ(sound.myAudioSource.Get(), source);
    EXPECT_TRUE(music->Shown());
    EXPECT_EQ(audio_->music, "Sound/Music/FuzzballParade");
}

// Follows the recorded music name through menu, board and menu again. An empty name means no music
// is playing, and the off state set on the menu has to survive the load of the board.
TEST_F(SoundManagerTest, TheMenuPlaysItsOwnTuneAndTheBoardItsOwnAndTheSwitchSilencesBoth) {
    LoadBoard("MainMenu");
    EXPECT_EQ(audio_->music, "Sound/Music/MenuStroll");
    Sound().ToggleMusic();
    EXPECT_EQ(audio_->music, "");
    LoadBoard();
    EXPECT_EQ(audio_->music, "") << "switched off on the menu, off on the board";
    Sound().ToggleMusic();
    EXPECT_EQ(audio_->music, "Sound/Music/FuzzballParade");
    LoadBoard("MainMenu");
    EXPECT_EQ(audio_->music, "Sound/Music/MenuStroll");
}

TEST_F(SoundManagerTest, EachSwitchPressFlipsItsStateAndTwoPressesRestoreIt) {
    LoadBoard();
    SoundManager& sound = Sound();
    EXPECT_FALSE(sound.SFXMute);
    sound.ToggleMusic();
    EXPECT_FALSE(sound.MusicObj->ActiveSelf());
    EXPECT_EQ(audio_->music, "");
    sound.ToggleMusic();
    EXPECT_TRUE(sound.MusicObj->ActiveSelf());
    EXPECT_EQ(audio_->music, "Sound/Music/FuzzballParade");
    sound.ToggleSFX();
    EXPECT_TRUE(sound.SFXMute);
    sound.ToggleSFX();
    EXPECT_FALSE(sound.SFXMute);
}

TEST_F(SoundManagerTest, MutedEffectsAreSilentWhileVoiceCountingAndFireworksPlay) {
    LoadBoard();
    Sound().ToggleSFX();
    Sound().PlaySFX("UISelect");
    Sound().PlayCount(3);
    Sound().PlayEventVO(VOEvents::JustVisiting);
    Sound().PlayFireworks();
    const auto heard = Listen(5.05f);
    std::set<std::string> paths;
    for (const auto& h : heard) paths.insert(h.path);
    EXPECT_FALSE(paths.count("Sound/SFX/UISelect"));
    EXPECT_TRUE(paths.count(kVO + "Count/3"));
    EXPECT_TRUE(paths.count(kVO + "Event/JustVisiting_Event"));
    EXPECT_TRUE(paths.count("Sound/SFX/Fireworks1")) << Describe(heard);
    EXPECT_TRUE(paths.count("Sound/SFX/Fireworks2")) << Describe(heard);

    // No frame runs between this point and the check, so the fireworks still going cannot add a
    // clip of their own and the list must hold exactly the one effect.
    Sound().ToggleSFX();
    Hush();
    Sound().PlaySFX("UISelect");
    EXPECT_EQ(Paths(), std::vector<std::string>{"Sound/SFX/UISelect"});
}

// Each clip repeats on its own period and first sounds after one full period, not at the call. In
// 10.05 s that gives 3.3, 6.6 and 9.9 for one and 5.0 and 10.0 for the other, merged below in the
// order they are heard.
TEST_F(SoundManagerTest, FireworksGoOffEveryFiveAndEveryThreePointThreeSecondsUntilTheSceneGoes) {
    LoadBoard();
    Sound().PlayFireworks();
    std::vector<std::pair<float, std::string>> bangs;
    // Other clips the board may start meanwhile are filtered out, so only the bangs are counted
    // and timed.
    for (const auto& h : Listen(10.05f))
        if (h.path.find("Fireworks") != std::string::npos) bangs.emplace_back(h.at, h.path);
    const std::vector<std::pair<float, std::string>> expected = {
        {3.3f, "Sound/SFX/Fireworks2"}, {5.0f, "Sound/SFX/Fireworks1"}, {6.6f, "Sound/SFX/Fireworks2"},
        {9.9f, "Sound/SFX/Fireworks2"}, {10.0f, "Sound/SFX/Fireworks1"}};
    ASSERT_EQ(bangs.size(), expected.size());
    for (size_t i = 0; i < bangs.size(); ++i) {
        EXPECT_TRUE(SameTime(bangs[i].first, expected[i].first)) << i << ": " << bangs[i].first;
        EXPECT_EQ(bangs[i].second, expected[i].second) << i;
    }

    // Eleven seconds is more than twice the longer period, so a timer that outlived its scene
    // would be heard at least twice here.
    LoadBoard("MainB");
    for (const auto& h : Listen(11)) EXPECT_EQ(h.path.find("Fireworks"), std::string::npos) << h.at;
}

TEST_F(SoundManagerTest, StopSoundSilencesHidesTheCaptionAndCancelsThePendingChain) {
    LoadBoard();
    Fake(kVO + "AIOwned/AIOwned_4", 2);
    SetClockDrawing(1, 4, 4);
    Sound().PlayAIOwned(TileNames::Bakery, PlayerAvatarTypes::Dino);
    EXPECT_EQ(CaptionText(), Text("AIOwned_4") + " " + Text("Place_Bakery") + ".");
    ASSERT_TRUE(world_->Timers().IsRunning("AIOwnedTimer"));

    // Hush does not reset the stop count, so the test compares it with a reading taken just before
    // the call.
    const int stops = audio_->stopCount;
    Sound().StopSound();
    EXPECT_EQ(audio_->stopCount, stops + 1);
    EXPECT_EQ(Caption(), "none");
    EXPECT_FALSE(world_->Timers().IsRunning("AIOwnedTimer"));
    // Clears the line already started, so the five seconds that follow, well past its faked 2 s,
    // would show any later clip of the chain.
    Hush();
    EXPECT_TRUE(Listen(5).empty());
}

// One operation and what it starts: the clip ("" for nothing) and whether it stops first.
struct LineCase {
    const char* what;
    // Takes the manager as an argument, so the table can be built before the board is loaded, when
    // there is no manager to ask for yet.
    std::function<void(SoundManager&)> call;
    std::string clip;
    // Checked as the rise in the stop count during the call, exactly 1 or 0, so stopping twice
    // fails too.
    bool stopsFirst;
};

TEST_F(SoundManagerTest, EachLinePicksItsClipAndStopsFirstOnlyWhereItShould) {
    using A = PlayerAvatarTypes;
    using T = TileNames;
    // An empty clip with a stop means that a value without a line, such as pass GO 4 or card 21,
    // still cuts what was playing. Clip names do not follow one pattern: the same space is
    // PizzaPlace for Dino and PizzaHouse for the duck, so each name is spelled out. The jail
    // letter is case-sensitive: "a" gives JailB.
    const LineCase cases[] = {
        {"jail A", [](SoundManager& s) { s.PlayJailVO("A"); }, kVO + "Event/JailA", false},
        {"jail a", [](SoundManager& s) { s.PlayJailVO("a"); }, kVO + "Event/JailB", false},
        {"jail B", [](SoundManager& s) { s.PlayJailVO("B"); }, kVO + "Event/JailB", false},
        {"dice 3", [](SoundManager& s) { s.PlayDiceRoll(3); }, kVO + "Event/DiceRoll_Event3", true},
        {"dice 2", [](SoundManager& s) { s.PlayDiceRoll(2); }, kVO + "Event/DiceRoll_Event2", true},
        {"dice event", [](SoundManager& s) { s.PlayEventVO(VOEvents::DiceRoll); }, kVO + "Event/DiceRoll_Event", true},
        {"go to jail", [](SoundManager& s) { s.PlayEventVO(VOEvents::GoToJail); }, kVO + "Event/GotoJail_Event", true},
        {"all properties", [](SoundManager& s) { s.PlayEventVO(VOEvents::AllProperties); }, kVO + "Event/Allproperties_Event", true},
        {"pick chance", [](SoundManager& s) { s.PlayPickChance(); }, kVO + "Event/Chance_Event", true},
        {"pass GO 1", [](SoundManager& s) { s.PlayPassGo(1); }, kVO + "Event/PassGo_Event", true},
        {"pass GO 3", [](SoundManager& s) { s.PlayPassGo(3); }, kVO + "Event/PassGo_Event3", true},
        {"pass GO 4", [](SoundManager& s) { s.PlayPassGo(4); }, "", true},
        {"card 8", [](SoundManager& s) { s.PlayChanceVO(8); }, kVO + "Chance/Bakery_Chance", true},
        {"card 13", [](SoundManager& s) { s.PlayChanceVO(13); }, kVO + "Chance/Chance_Powder", true},
        {"card 21", [](SoundManager& s) { s.PlayChanceVO(21); }, "", true},
        {"money loss 2", [](SoundManager& s) { s.PlayMoneyLoss(2); }, kVO + "Event/MoneyLoss_2", true},
        {"count 7", [](SoundManager& s) { s.PlayCount(7); }, kVO + "Count/7", false},
        {"tutorial 2", [](SoundManager& s) { s.PlayTutorialMsg(2); }, kVO + "Tutorial/Tutorial_2", true},
        {"name", [](SoundManager& s) { s.PlayName(A::RubberDuck); }, kVO + "Name/Name_RubberDuck", true},
        {"place", [](SoundManager& s) { s.PlayPlace(T::GOKarts); }, kVO + "Place/Place_GOKarts", true},
        {"buy karts", [](SoundManager& s) { s.PlayBuyVO(T::GOKarts); }, kVO + "Nobody/GoKarts_Nobody", true},
        {"buy boardwalk", [](SoundManager& s) { s.PlayBuyVO(T::Boardwalk); }, kVO + "Nobody/Boardwalk_Nobody", true},
        {"buy jail", [](SoundManager& s) { s.PlayBuyVO(T::Jail); }, "", true},
        {"rent dino pizza", [](SoundManager& s) { s.PlayRentVO(T::PizzaHouse, A::Dino); }, "Sound/VO/Dino/PizzaPlace_Dino", true},
        {"rent duck pizza", [](SoundManager& s) { s.PlayRentVO(T::PizzaHouse, A::RubberDuck); }, "Sound/VO/Duck/PizzaHouse_Duck", true},
        {"rent duck boardwalk", [](SoundManager& s) { s.PlayRentVO(T::Boardwalk, A::RubberDuck); }, "Sound/VO/Duck/BoardWalk_Duck", true},
        {"rent scottie karts", [](SoundManager& s) { s.PlayRentVO(T::GOKarts, A::Scottie); }, "Sound/VO/Scottie/GoKarts_Scottie", true},
        {"rent on GO", [](SoundManager& s) { s.PlayRentVO(T::GO, A::Dino); }, "", true},
        {"rent by the child", [](SoundManager& s) { s.PlayRentVO(T::Bakery, A::Player); }, "", true},
        {"double rent", [](SoundManager& s) { s.PlayGrandsetNotice(); }, kVO + "Event/DoubleRentNotice", false},
    };
    LoadBoard();
    // No frame runs between cases, so the list holds just what the call itself started and nothing
    // from a timer.
    for (const LineCase& c : cases) {
        Hush();
        const int stops = audio_->stopCount;
        c.call(Sound());
        EXPECT_EQ(Paths(), c.clip.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.clip}) << c.what;
        EXPECT_EQ(audio_->stopCount - stops, c.stopsFirst ? 1 : 0) << c.what;
    }
}

// The returned length is the clip plus half a second: 3.2 + 0.5 = 3.7. A space without a rent
// line, or an avatar without a voice, gives 0.
TEST_F(SoundManagerTest, TheRentLineLastsItsClipAndHalfASecondAndNothingOutsideTheBoardsLines) {
    LoadBoard();
    Fake("Sound/VO/Penguin/TheZoo_Penguin", 3.2f);
    EXPECT_FLOAT_EQ(Sound().PlayRentVO(TileNames::TheZoo, PlayerAvatarTypes::Penguin), 3.7f);
    EXPECT_FLOAT_EQ(Sound().PlayRentVO(TileNames::Chance2, PlayerAvatarTypes::Penguin), 0);
    EXPECT_FLOAT_EQ(Sound().PlayRentVO(TileNames::TheZoo, PlayerAvatarTypes::Nobody), 0);
}

// A line shown as a caption for exactly the length of its clip.
struct CaptionedCase {
    const char* what;
    std::function<void(SoundManager&)> call;
    std::string clip;
    // The localization key of the caption, which is not always the end of a clip's path by rule,
    // so it is given separately.
    std::string key;
};

TEST_F(SoundManagerTest, CaptionedLinesShowTheirOwnTextForTheLengthOfTheClip) {
    const CaptionedCase cases[] = {
        {"just visiting", [](SoundManager& s) { s.PlayEventVO(VOEvents::JustVisiting); }, kVO + "Event/JustVisiting_Event", "JustVisiting_Event"},
        {"activity", [](SoundManager& s) { s.PlayActivityVo(TileNames::GOKarts); }, kVO + "Activity/GOKarts_Activity", "GOKarts_Activity"},
        {"whole set", [](SoundManager& s) { s.PlayPlayerGrandset(); }, kVO + "Event/PlayerOwned_DoubleColor", "PlayerOwned_DoubleColor"},
    };
    LoadBoard();
    for (const CaptionedCase& c : cases) {
        Fake(c.clip, 2);
        Hush();
        c.call(Sound());
        EXPECT_EQ(Paths(), std::vector<std::string>{c.clip}) << c.what;
        // Looks 0.1 s before the faked 2 s end, while the caption must still show, and then at
        // 2.05 s, when it must be gone. The caption is therefore also cleared before the next
        // case.
        driver_->Wait(1.9f);
        EXPECT_EQ(CaptionText(), Text(c.key)) << c.what;
        driver_->Wait(0.15f);
        EXPECT_EQ(Caption(), "none") << c.what;
    }
}

TEST_F(SoundManagerTest, TheChildsOwnPropertyLineIsDrawnOneToFiveAndItsCaptionMatches) {
    LoadBoard();
    for (int n = 1; n <= 5; ++n) {
        const std::string key = "PlayerOwned_" + std::to_string(n);
        // Sets the clock anew for each n, so every one of the five lines is reached without
        // relying on luck.
        SetClockDrawing(1, 5, n);
        Hush();
        Sound().PlayerOwned();
        EXPECT_EQ(Paths(), std::vector<std::string>{kVO + "PlayerOwned/" + key});
        EXPECT_EQ(CaptionText(), Text(key));
    }
}

TEST_F(SoundManagerTest, TheWinLineIsDrawnOneToFourWithoutACaption) {
    LoadBoard();
    for (int n = 1; n <= 4; ++n) {
        SetClockDrawing(1, 4, n);
        Hush();
        Sound().PlayWin();
        EXPECT_EQ(Paths(), std::vector<std::string>{kVO + "Event/Win_Event" + std::to_string(n)});
        EXPECT_EQ(Caption(), "none");
    }
}

// The ordinary line is left to chance: twelve calls must bring up both clips and no third. The
// final line is asked for six times to show that it does not vary.
TEST_F(SoundManagerTest, TheRoundUpSaysTheFinalLineAtTheEndAndOtherwiseOneOfTwoWithItsOwnCaption) {
    LoadBoard();
    const int stops = audio_->stopCount;
    std::set<std::string> ordinary;
    for (int i = 0; i < 12; ++i) {
        // Removes the caption left by the previous pass, so the check below cannot be met by old
        // text.
        Screens().DisableCustomText();
        Hush();
        Sound().PlayRoundUp(false);
        ASSERT_EQ(audio_->played.size(), 1u);
        const std::string clip = audio_->played[0].path;
        // The part after the last slash serves as the caption key too: a path ending in
        // Event/Results1_Event gives Results1_Event.
        const std::string key = clip.substr(clip.rfind('/') + 1);
        EXPECT_TRUE(key == "Results1_Event" || key == "Results3_Event") << key;
        EXPECT_EQ(CaptionText(), Text(key));
        ordinary.insert(key);
    }
    EXPECT_EQ(ordinary.size(), 2u);

    for (int i = 0; i < 6; ++i) {
        Screens().DisableCustomText();
        Hush();
        Sound().PlayRoundUp(true);
        EXPECT_EQ(Paths(), std::vector<std::string>{kVO + "Event/Results2_Event"});
        EXPECT_EQ(CaptionText(), Text("Results2_Event"));
    }
    EXPECT_EQ(audio_->stopCount, stops);  // the round-up never cuts what plays
}

// Here the audio output is muted, not the effects switch. Lengths must stay as they are with
// sound, since callers use them to time what follows: 3 s of rent line gives 3.5, and 2 s of
// AIOwned_3 gives 3.
TEST_F(SoundManagerTest, WithTheSoundOffNothingIsHeardYetEveryLineKeepsItsLength) {
    LoadBoard();
    audio_->muted = true;
    Fake("Sound/VO/Dino/Bakery_Dino", 3);
    Sound().PlaySFX("UISelect");
    EXPECT_FLOAT_EQ(Sound().PlayRentVO(TileNames::Bakery, PlayerAvatarTypes::Dino), 3.5f);
    Fake(kVO + "AIOwned/AIOwned_3", 2);
    SetClockDrawing(1, 4, 3);
    EXPECT_FLOAT_EQ(Sound().PlayAIOwned(TileNames::Bakery, PlayerAvatarTypes::Dino), 3);
    EXPECT_EQ(CaptionText(), Text("AIOwned_3"));
    EXPECT_TRUE(audio_->played.empty());
}

// A root woken over an assets folder with no sounds, no templates and no scenes.
class SoundWithoutAssets : public ::testing::Test {
protected:
    // The comma expression creates the folder before Resources is built on it, and the process id
    // keeps test programs running at once out of each other's folder. The audio must be set before
    // its clip store can be pointed at the resources.
    SoundWithoutAssets()
        : dir_(std::filesystem::temp_directory_path() / ("grandset-no-sound-" + std::to_string(::getpid()))),
          resources_((std::filesystem::create_directories(dir_), dir_)) {
        RegisterGameComponents(engine::ComponentRegistry::Global());
        platform_.SetAudio(std::make_unique<engine::RecordingAudio>());
        platform_.GetAudio().Clips().SetResources(&resources_);
        world_ = std::make_unique<engine::World>(platform_, resources_);
    }
    // The world goes first, while the platform and resources it was built on still exist and
    // before the folder is deleted.
    ~SoundWithoutAssets() override {
        world_.reset();
        std::filesystem::remove_all(dir_);
    }
    // The order of these members matters: resources_ is initialized from dir_, and world_ comes
    // last because it is built on both members above it.
    std::filesystem::path dir_;
    engine::Resources resources_;
    engine::Platform platform_;
    std::unique_ptr<engine::World> world_;
};

TEST_F(SoundWithoutAssets, TheGameGoesOnSilentlyAndSaysWhatIsMissing) {
    // Empties the recent log before the root wakes, so the missing template and clip names found
    // below come from this start and not from an earlier test.
    engine::log::ClearRecent();
    world_->CreateObject("Root").AddComponent<Managers::GameManager>();
    ASSERT_TRUE(Managers::GameManager::Of(*world_)->mySoundManager);
    SoundManager& sound = *Managers::GameManager::Of(*world_)->mySoundManager;
    EXPECT_FALSE(sound.myAudioSource);
    EXPECT_TRUE(sound.mySFX.empty());
    int count = 0;
    const char* const* lines = engine::log::Recent(count);
    std::string log;
    for (int i = 0; i < count; ++i) log += std::string(lines[i]) + "\n";
    EXPECT_NE(log.find("Sound/SFXAudioSource"), std::string::npos) << log;
    EXPECT_NE(log.find("DieRoll1"), std::string::npos) << log;

    sound.PlaySFX("DieRoll1");
    sound.PlayCount(2);
    sound.PlayFireworks();
    // Even without a clip the line reports a length above zero, so whatever waits on it still gets
    // a pause.
    EXPECT_GT(sound.PlayAIOwned(TileNames::Bakery, PlayerAvatarTypes::Dino), 0);
    sound.PlayCustomerRing(TileNames::Bakery, PlayerAvatarTypes::Penguin);
    sound.ToggleMusic();
    sound.StopSound();
    world_->Frame(6);
    // The cast holds because the constructor installed a RecordingAudio as this platform's audio.
    EXPECT_TRUE(static_cast<engine::RecordingAudio&>(platform_.GetAudio()).played.empty());
}

}  // namespace
}  // namespace soundtest
