// The board's pause menu as a child uses it: the quit confirmation, the two sound switches with
// their pictures and clicks, and quitting to the menu, which leaves nothing of the game behind.
#include "tests/frontend/FrontendFixture.h"

#include "game/core/PlayerManager.h"

namespace {

class PauseTest : public FrontendTest {
protected:
    // From the menu to the board with the dog, waiting at the turn prompt, the pause menu open.
    void StartGameAndPause() {
        OpenMenu();
        ASSERT_TRUE(Click("StartButton"));
        ASSERT_TRUE(Click("Dog"));
        ASSERT_TRUE(Click("GoButton"));
        Wait(0.5f);
        ASSERT_EQ(world_->SceneName(), "Main");
        // Past the opening: the game waits for the child's tap on the turn prompt.
        Screens().GoToMainBoard();
        Screens().ToggleIgnition();
        Wait(0.1f);
        ASSERT_TRUE(Click("PauseButton"));
        ASSERT_TRUE(Shown("PrimaryMenu"));
        Played();
    }
    int Clicks(const std::vector<std::string>& clips) {
        return static_cast<int>(std::count(clips.begin(), clips.end(), Sfx("UISelect")));
    }
};

TEST_F(PauseTest, QuitThenCancelClosesThePauseMenu) {
    StartGameAndPause();
    ASSERT_TRUE(Click("QuitButton"));
    EXPECT_FALSE(Shown("PrimaryMenu"));
    EXPECT_TRUE(Shown("QuitConfirm"));
    ASSERT_TRUE(Click("CancelButton"));
    EXPECT_FALSE(Shown("PauseMenu"));
    EXPECT_FALSE(Shown("Dimming"));
    EXPECT_EQ(world_->SceneName(), "Main");
}

TEST_F(PauseTest, TwoMusicPressesLeaveMusicAndPictureAsTheyWereWithAClickEachTime) {
    StartGameAndPause();
    const std::string picture = Sprite("MusicOnOff");
    ASSERT_TRUE(MusicOn());
    ASSERT_TRUE(Click("MusicOnOff"));
    EXPECT_FALSE(MusicOn());
    EXPECT_EQ(Sprite("MusicOnOff"), Managers::UIManager::kSwitchOffSprite);
    ASSERT_TRUE(Click("MusicOnOff"));
    EXPECT_TRUE(MusicOn());
    EXPECT_EQ(Sprite("MusicOnOff"), picture);
    EXPECT_EQ(Clicks(Played()), 2);
}

TEST_F(PauseTest, TheEffectsSwitchClicksOnlyWhenItTurnsThemOn) {
    StartGameAndPause();
    ASSERT_TRUE(Click("SoundOnOff"));
    EXPECT_TRUE(Sound().SFXMute);
    EXPECT_EQ(Sprite("SoundOnOff"), Managers::UIManager::kSwitchOffSprite);
    EXPECT_EQ(Clicks(Played()), 0);
    ASSERT_TRUE(Click("SoundOnOff"));
    EXPECT_FALSE(Sound().SFXMute);
    EXPECT_EQ(Sprite("SoundOnOff"), Managers::UIManager::kSwitchOnSprite);
    EXPECT_EQ(Clicks(Played()), 1);
}

TEST_F(PauseTest, ARunStartedSilentShowsBothSwitchesOff) {
    platform_.GetAudio().muted = true;
    StartGameAndPause();
    EXPECT_EQ(Sprite("MusicOnOff"), Managers::UIManager::kSwitchOffSprite);
    EXPECT_EQ(Sprite("SoundOnOff"), Managers::UIManager::kSwitchOffSprite);
    // A press cannot bring back a sound the run does not play.
    ASSERT_TRUE(Click("SoundOnOff"));
    ASSERT_TRUE(Click("SoundOnOff"));
    EXPECT_EQ(Sprite("SoundOnOff"), Managers::UIManager::kSwitchOffSprite);
}

TEST_F(PauseTest, QuittingLandsOnTheMenuWithNothingOfTheGameLeft) {
    StartGameAndPause();
    ASSERT_TRUE(Click("MusicOnOff"));  // the music stays off across the menu and the next board
    ASSERT_TRUE(Click("QuitButton"));
    ASSERT_TRUE(Click("OKButton"));
    Wait(3);
    EXPECT_EQ(world_->SceneName(), "MainMenu");
    EXPECT_TRUE(Shown("StartButton"));
    EXPECT_FALSE(Managers::GameManager::Of(*world_)->myPlayerManager);
    EXPECT_FALSE(Managers::GameManager::Of(*world_)->myTileManager);
    EXPECT_EQ(Find("RoundSlate"), nullptr);
    for (const std::string& clip : Played()) {
        EXPECT_EQ(clip.find("Results"), std::string::npos) << clip;
        EXPECT_EQ(clip.find("Win_"), std::string::npos) << clip;
        EXPECT_EQ(clip.find("MoneyLoss"), std::string::npos) << clip;
    }
    EXPECT_FALSE(MusicOn());
    EXPECT_EQ(Sprite("SFXButton"), "Sprites/UI/Menu/SoundOn");  // effects still on

    ASSERT_TRUE(Click("StartButton"));
    ASSERT_TRUE(Click("Penguin"));
    ASSERT_TRUE(Click("GoButton"));
    Wait(0.5f);
    ASSERT_EQ(world_->SceneName(), "Main");
    EXPECT_EQ(Managers::GameManager::Of(*world_)->myPlayerManager->myAvatars.at(0), Managers::PlayerAvatarTypes::Penguin);
    EXPECT_FALSE(Screens().Pause().MusicOn);
    EXPECT_EQ(Sprite("MusicOnOff"), Managers::UIManager::kSwitchOffSprite);
    EXPECT_EQ(Sprite("SoundOnOff"), Managers::UIManager::kSwitchOnSprite);
}

}  // namespace
