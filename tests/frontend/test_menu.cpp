// From app start to the board: the intro chain, the menu's character selection, the go button
// and the tutorial video with its timers, all through the real scenes.
#include "tests/frontend/FrontendFixture.h"

#include "engine/anim/TweenService.h"
#include "engine/core/Log.h"
#include "game/core/PlayerManager.h"
#include "game/i18n/Localization.h"
#include "game/screens/SceneBinder.h"

using Managers::PlayerAvatarTypes;

namespace {

class MenuTest : public FrontendTest {};

TEST_F(MenuTest, TheIntroRunsLogoThenTitleThenMenuOnTheirTimes) {
    Load("IntroA");
    Wait(0.4f);
    const float alpha = Find("Korvex")->GetComponent<engine::Image>()->Alpha();
    EXPECT_GT(alpha, 0.1f);
    EXPECT_LT(alpha, 0.9f);
    Wait(0.8f - 0.4f + 4 - 0.1f);
    EXPECT_EQ(world_->SceneName(), "IntroA");
    Wait(0.2f);
    EXPECT_EQ(world_->SceneName(), "Intro");
    Wait(5 - 0.2f);
    EXPECT_EQ(world_->SceneName(), "Intro");
    Wait(0.3f);
    EXPECT_EQ(world_->SceneName(), "MainMenu");
    EXPECT_TRUE(Shown("StartButton"));
    // The root of the first scene is the one that lives on.
    EXPECT_EQ(&Managers::GameManager::Of(*world_)->Object(), Find("GameManager"));
}

TEST_F(MenuTest, ATapSkipsEachIntroScene) {
    Load("IntroA");
    Wait(0.3f);
    ASSERT_TRUE(Click("Backdrop"));
    driver_->Frame();
    EXPECT_EQ(world_->SceneName(), "Intro");
    Wait(0.1f);
    ASSERT_TRUE(Click("Backdrop"));
    driver_->Frame();
    EXPECT_EQ(world_->SceneName(), "MainMenu");
    // The skipped scenes' timers went with them.
    Wait(6);
    EXPECT_EQ(world_->SceneName(), "MainMenu");
}

TEST_F(MenuTest, DogThenPenguinLeavesThePenguinRaisedAndCutsTheDogsName) {
    OpenMenu();
    ASSERT_TRUE(Click("StartButton"));
    Played();
    ASSERT_TRUE(Click("Dog"));
    EXPECT_TRUE(Shown("GoButton"));
    Wait(0.1f);
    const auto dog = Played();
    EXPECT_TRUE(Has(dog, Audio::NameClipPath(PlayerAvatarTypes::Scottie)));
    EXPECT_TRUE(Has(dog, Sfx("UISelect")));
    const int stopsBefore = audio_->stopCount;
    ASSERT_TRUE(Click("Penguin"));
    Wait(0.5f);
    EXPECT_GT(audio_->stopCount, stopsBefore);  // the dog's name stops for the penguin's
    EXPECT_TRUE(Has(Played(), Audio::NameClipPath(PlayerAvatarTypes::Penguin)));
    EXPECT_EQ(Screens().Menu().playerChoice, PlayerAvatarTypes::Penguin);
    EXPECT_FLOAT_EQ(Find("Penguin")->AnchoredPosition().y, 200);
    EXPECT_FLOAT_EQ(Find("Dog")->AnchoredPosition().y, 172);
    EXPECT_FLOAT_EQ(Find("Rex")->AnchoredPosition().y, 172);
    EXPECT_FLOAT_EQ(Find("Duck")->AnchoredPosition().y, 172);
}

// The menu binds through the loud lookups too: the real menu without a report, a menu that
// lacks a button named with where it was looked for, a hidden start menu as not shown.
TEST_F(MenuTest, TheMenuBindsWithoutAReportAndNamesWhatItLacks) {
    OpenMenu();
    EXPECT_EQ(Screens().BindingMisses, std::vector<std::string>{});
    engine::SceneObject* startMenu = Find("StartMenu");
    Find("GoButton")->SetName("Go");
    Screens().LoadStartInit();
    EXPECT_EQ(Screens().BindingMisses, std::vector<std::string>{"no \"GoButton\" under " +
                                                                Managers::SceneBinder::PathOf(*startMenu) + " in scene MainMenu"});
    EXPECT_FALSE(Screens().Menu().GoButton);
    startMenu->SetActive(false);
    Screens().LoadStartInit();
    EXPECT_EQ(Screens().BindingMisses, std::vector<std::string>{"no shown \"StartMenu\" in scene MainMenu"});
}

TEST_F(MenuTest, GoFadesToBlackThenTheBoardGivesTheChildTheirCharacter) {
    struct Case {
        const char* pick;  // nullptr: go without a pick
        PlayerAvatarTypes token;
    };
    for (const Case c : {Case{"Duck", PlayerAvatarTypes::RubberDuck}, Case{"Rex", PlayerAvatarTypes::Dino},
                         Case{nullptr, PlayerAvatarTypes::Dino}}) {
        SCOPED_TRACE(c.pick ? c.pick : "nothing picked");
        OpenMenu();
        ASSERT_TRUE(Click("StartButton"));
        if (c.pick) ASSERT_TRUE(Click(c.pick));
        else Find("GoButton")->SetActive(true);  // only a pick shows it; a game may still start without one
        ASSERT_TRUE(Click("GoButton"));
        Played();
        Wait(0.1f);
        const float alpha = Find("BlackOut")->GetComponent<engine::Image>()->Alpha();
        EXPECT_GT(alpha, 0.1f);
        EXPECT_LT(alpha, 0.9f);
        Click("Penguin");  // the darkening screen takes the taps
        EXPECT_NE(Screens().Menu().playerChoice, PlayerAvatarTypes::Penguin);
        EXPECT_EQ(world_->SceneName(), "MainMenu");
        Wait(0.3f);
        EXPECT_EQ(world_->SceneName(), "Main");
        EXPECT_TRUE(Has(Played(), Sfx("UIStartGame")));
        ASSERT_TRUE(Managers::GameManager::Of(*world_)->myPlayerManager);
        EXPECT_EQ(Managers::GameManager::Of(*world_)->myPlayerManager->myAvatars.at(0), c.token);
    }
}

TEST_F(MenuTest, TheVideoTimersFollowPauseResumeRestartAndEnd) {
    OpenMenu();
    ASSERT_TRUE(MusicOn());
    ASSERT_TRUE(Click("TutorialButton"));
    EXPECT_FALSE(MusicOn());
    for (const char* o : {"TutorialVid", "Dimming1", "EndTutorial", "ExtraControls"}) EXPECT_TRUE(Shown(o)) << o;
    EXPECT_TRUE(Video().IsPlaying());

    Wait(40);
    ASSERT_TRUE(Click("PauseButton"));
    EXPECT_NEAR(Screens().Menu().VideoPauseTimer, 40, 0.05f);
    EXPECT_FALSE(TutorialTimerRunning());
    EXPECT_FALSE(Video().IsPlaying());
    Wait(100);  // paused, nothing ends
    EXPECT_TRUE(Shown("TutorialVid"));

    Played();
    ASSERT_TRUE(Click("PlayButton"));
    EXPECT_TRUE(Video().IsPlaying());
    const auto resumed = Played();  // the sound goes on from where the pictures stopped
    EXPECT_TRUE(std::any_of(resumed.begin(), resumed.end(),
                            [](const std::string& c) { return c.rfind("Video/TutorialSound@40.", 0) == 0; }));
    ASSERT_TRUE(Click("PlayButton"));  // again while playing: still one timer
    Wait(54.9f);
    EXPECT_TRUE(Shown("TutorialVid"));
    Wait(0.2f);
    for (const char* o : {"TutorialVid", "Dimming1", "EndTutorial", "ExtraControls"}) EXPECT_FALSE(Shown(o)) << o;
    EXPECT_TRUE(MusicOn());
    EXPECT_TRUE(platform_.GetPreferences().HasKey("TutorialPlayed"));

    // Restart: a fresh 95 s from the start; the close button ends it at once with the music back.
    ASSERT_TRUE(Click("TutorialButton"));
    Wait(30);
    ASSERT_TRUE(Click("RestartButton"));
    EXPECT_NEAR(Video().CurrentTime(), 0, 0.05f);
    Wait(94.9f);
    EXPECT_TRUE(Shown("TutorialVid"));
    ASSERT_TRUE(Click("EndTutorial"));
    EXPECT_FALSE(Shown("TutorialVid"));
    EXPECT_FALSE(TutorialTimerRunning());
    EXPECT_TRUE(MusicOn());
    Wait(1);
    EXPECT_TRUE(MusicOn());  // no leftover timer toggles it again
}

TEST_F(MenuTest, TheVideoIsTheOneRecordedInTheChildsLanguageAndEnglishWhereNoneWas) {
    const struct {
        const char* device;
        const char* clip;
        const char* sound;
    } cases[] = {
        {"fr", "Video/Tutorial_fr", "Video/TutorialSound_fr@"}, {"pt", "Video/Tutorial_pt", "Video/TutorialSound_pt@"},
        {"en", "Video/Tutorial", "Video/TutorialSound@"},       {"it", "Video/Tutorial", "Video/TutorialSound@"},
    };
    for (const auto& c : cases) {
        platform_.GetDevice().language = c.device;
        Localization::ResetForTests();
        OpenMenu();
        Played();
        ASSERT_TRUE(Click("TutorialButton")) << c.device;
        EXPECT_EQ(Video().clip, c.clip) << c.device;
        const auto heard = Played();
        EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [&](const std::string& p) { return p.rfind(c.sound, 0) == 0; }))
            << c.device;
        ASSERT_TRUE(Click("EndTutorial")) << c.device;
    }
}

TEST_F(MenuTest, EachScreenHasItsVoiceLinesMadeBeforeTheyAreSaid) {
    engine::ClipLibrary& clips = audio_->Clips();
    clips.SetPrepareAhead(true);  // as a device that is heard does
    OpenMenu();
    Wait(0.1f);
    clips.WaitUntilPrepared();
    for (auto avatar : {PlayerAvatarTypes::Scottie, PlayerAvatarTypes::Dino, PlayerAvatarTypes::Penguin, PlayerAvatarTypes::RubberDuck})
        EXPECT_TRUE(clips.IsMade(Audio::NameClipPath(avatar))) << Managers::AvatarName(avatar);

    ASSERT_TRUE(Click("StartButton"));
    ASSERT_TRUE(Click("Duck"));
    ASSERT_TRUE(Click("GoButton"));
    Wait(0.6f);
    ASSERT_EQ(world_->SceneName(), "Main");
    clips.WaitUntilPrepared();
    for (const std::string& line : {Audio::EventClipPath("StartPrompt_Event"), Audio::CountClipPath(4),
                                    Audio::EventClipPath("PassGo_Event"), Audio::PlaceClipPath("Bakery")})
        EXPECT_TRUE(clips.IsMade(line)) << line;

    // A throw of 1 from GO lands on the Taco Truck: its offer and its dress-up line are made while
    // the token hops.
    auto& players = *Managers::GameManager::Of(*world_)->myPlayerManager;
    players.Child().CurrentLocation = Managers::TileNames::GO;
    const std::string offer = Audio::BuyLineClipPath(Managers::TileNames::TacoTruck);
    EXPECT_FALSE(clips.IsMade(offer));
    players.ExecuteTurn(1);
    Wait(0.1f);
    clips.WaitUntilPrepared();
    EXPECT_TRUE(clips.IsMade(offer));
    EXPECT_TRUE(clips.IsMade(Audio::ActivityClipPath(Managers::TileNames::TacoTruck)));
}

TEST_F(MenuTest, WithoutASoundDeviceTheVideoSoundIsKnownByItsLengthAndNothingIsReported) {
    engine::log::ClearRecent();
    OpenMenu();
    ASSERT_TRUE(Click("TutorialButton"));
    const auto sound = std::find_if(audio_->played.begin(), audio_->played.end(), [](const auto& p) {
        return p.path.rfind("Video/TutorialSound@", 0) == 0;
    });
    ASSERT_NE(sound, audio_->played.end());
    EXPECT_NEAR(sound->length, Managers::MenuScreen::kTutorialVideoSeconds, 0.1f);
    int count = 0;
    const char* const* lines = engine::log::Recent(count);
    for (int i = 0; i < count; ++i) EXPECT_EQ(std::string(lines[i]).find("TutorialSound"), std::string::npos) << lines[i];
}

TEST_F(MenuTest, AVideoStartedWithTheMusicOffPlaysItAndGivesTheSilenceBack) {
    OpenMenu();
    Sound().ToggleMusic();
    ASSERT_FALSE(MusicOn());
    ASSERT_TRUE(Click("TutorialButton"));
    EXPECT_TRUE(MusicOn());
    Wait(95.1f);
    EXPECT_FALSE(Shown("TutorialVid"));
    EXPECT_FALSE(MusicOn());
}

TEST_F(MenuTest, TheGreetingIsHeardOnlyOnceTheTutorialWasWatched) {
    const std::string greeting = Audio::EventClipPath("NewGame_Event");
    OpenMenu();
    ASSERT_TRUE(Click("StartButton"));
    Wait(0.5f);
    auto clips = Played();
    EXPECT_TRUE(Has(clips, Sfx("UISelect2")));
    EXPECT_FALSE(Has(clips, greeting));

    // Closing the video after it played counts as watched.
    ASSERT_TRUE(Click("Back"));
    ASSERT_TRUE(Click("TutorialButton"));
    Wait(3);
    ASSERT_TRUE(Click("EndTutorial"));
    ASSERT_TRUE(platform_.GetPreferences().HasKey("TutorialPlayed"));
    OpenMenu();
    ASSERT_TRUE(Click("StartButton"));
    Wait(0.1f);
    EXPECT_FALSE(Has(Played(), greeting));
    Wait(0.2f);
    EXPECT_TRUE(Has(Played(), greeting));
}

TEST_F(MenuTest, TheVideoIsRescaledOnlyOnAFourByThreeScreen) {
    struct Case {
        engine::Vec2 screen;
        bool rescaled;
    };
    for (const Case c : {Case{{2048, 1536}, true}, Case{{1334, 750}, false}, Case{{1920, 1080}, false}}) {
        platform_.GetDevice().screenSize = c.screen;
        OpenMenu();
        const engine::Vec3 s = Find("TutorialVid")->LocalScale();
        EXPECT_EQ(s.x == 1.289477f && s.y == 0.691943f && s.z == 0.691943f, c.rescaled) << c.screen.x;
    }
}

}  // namespace

// The video's soundtrack is megabytes of samples: kept while the menu can play it, let go with
// the menu, so the board's game does not carry it.
TEST_F(MenuTest, TheVideoSoundIsLetGoWithTheMenu) {
    static constexpr size_t kSamples = 22050 * 60;
    audio_->Clips().AddProvider([](const std::string& path, engine::AudioClip& out) {
        if (path != "Video/TutorialSound") return false;
        out.samples = std::make_shared<const std::vector<int16_t>>(kSamples, int16_t{100});
        out.length = 60;
        return true;
    });
    OpenMenu();
    ASSERT_TRUE(Click("TutorialButton"));
    EXPECT_GE(audio_->Clips().MemoryBytes(), kSamples * sizeof(int16_t));
    world_->LoadScene("Main");
    driver_->Frame();
    EXPECT_LT(audio_->Clips().MemoryBytes(), kSamples * sizeof(int16_t));
}
