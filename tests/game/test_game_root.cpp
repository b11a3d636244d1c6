// The game root: one surviving root, its registry, and what each scene load builds.
#include "BoardFixture.h"

#include "engine/core/Log.h"
#include "game/core/DebugManager.h"

namespace gametest {
namespace {

using Managers::GameManager;

// Loads scenes and looks at what the root, reached through GameManager::Of, has built or kept. A
// board scene gets new game managers at each load, while the screens and the sound stay with the
// root. Some tests wake a root beforehand, others let the scene's own take charge. A frame is run
// before the roots are counted, so that a surplus copy has had time to go.
class GameRoot : public BoardFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(GameRoot, BoardSceneStartsAFreshGameOnGo) {
    WakeRoot();
    world_->LoadScene(GetParam());
    // The managers are made in dependency order, then the screens are bound and the view jumps.
    ASSERT_TRUE(Managers::GameManager::Of(*world_)->myTileManager && Managers::GameManager::Of(*world_)->myBoardManager && Managers::GameManager::Of(*world_)->myPlayerManager &&
                Managers::GameManager::Of(*world_)->myTileEventManager && Managers::GameManager::Of(*world_)->myScriptManager);
    // The whole log is compared, so any further request during the load fails the test as well.
    const std::vector<std::string> expected = {"UI.LoadMainInit", "UI.TurnIgnitionUpdate 1"};
    EXPECT_EQ(CallLog(), expected);
    EXPECT_FLOAT_EQ(ScrollX(), -0.3985352f);
    EXPECT_EQ(Board().GameTiles.size(), 24u);
    // The child and the friends begin alike: same money, same space, each token hanging on GO's
    // anchor.
    for (auto& [name, p] : Players().CurrentPlayers) {
        EXPECT_EQ(Players().Money.MoneyCount(name), 20);
        EXPECT_EQ(p.CurrentLocation, TileNames::GO);
        EXPECT_EQ(p.PlayerIcon->Parent(), Anchor(TileNames::GO));
    }
    EXPECT_TRUE(Players().canRoll);
    EXPECT_EQ(world_->Find("HumanBankCount")->GetComponent<engine::Label>()->text, "$20");
    // Exactly one root survives: the scene's own copy removed itself.
    driver_->Frame();
    EXPECT_EQ(world_->FindComponents<GameManager>().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(BothBoardScenes, GameRoot, ::testing::Values("Main", "MainB"));

TEST_F(BoardFixture, TwoBoardLoadsGiveTwoIndependentGames) {
    LoadBoard();
    // These three pointers serve only to compare addresses. The second load replaces the player
    // manager, so firstGame must not be dereferenced after it.
    Managers::UIManager* screens = Managers::GameManager::Of(*world_)->myUIManager.get();
    Managers::SoundManager* sound = Managers::GameManager::Of(*world_)->mySoundManager.get();
    Managers::PlayerManager* firstGame = Managers::GameManager::Of(*world_)->myPlayerManager.get();
    // Money, ownership and position are all changed from their starting values, so that anything
    // carried over into the second game shows.
    Players().Money.Set(PlayerNames::PlayerOne, 3);
    GiveTo(TileNames::Bakery, PlayerNames::AIOne);
    Players().ExecuteTurn(2);
    driver_->Wait(3);
    // Makes sure the child has really left GO; otherwise finding it there after the reload would
    // prove nothing.
    ASSERT_EQ(Child().CurrentLocation, TileNames::PizzaHouse);

    world_->LoadScene("Main");
    driver_->Frame();
    EXPECT_NE(Managers::GameManager::Of(*world_)->myPlayerManager.get(), firstGame);
    EXPECT_EQ(Managers::GameManager::Of(*world_)->myUIManager.get(), screens);
    EXPECT_EQ(Managers::GameManager::Of(*world_)->mySoundManager.get(), sound);
    EXPECT_EQ(Players().Money.MoneyCount(PlayerNames::PlayerOne), 20);
    EXPECT_EQ(Child().CurrentLocation, TileNames::GO);
    for (auto& [name, tile] : Board().GameTiles) {
        EXPECT_EQ(tile.Owner, PlayerNames::None) << Tile(name);
        EXPECT_FALSE(tile.HasOwnerIcon()) << Tile(name);
    }
    EXPECT_EQ(Entries("UI.LoadMainInit").size(), 1u);  // one subscription to scene loads
    EXPECT_EQ(world_->FindComponents<GameManager>().size(), 1u);
    // The count of the friends' opening purchases belongs to one game and starts over with it.
    EXPECT_EQ(Events().AIBuyBlitz, 0);
}

TEST_F(BoardFixture, TheSceneOwnRootTakesChargeWhenItIsTheFirst) {
    // No root was woken before, so the object from the scene file has to become the surviving one.
    world_->LoadScene("Main");
    ASSERT_TRUE(Managers::GameManager::Of(*world_));
    EXPECT_EQ(&Managers::GameManager::Of(*world_)->Object(), world_->Find("GameManager"));
    EXPECT_TRUE(world_->Find("GameManager")->SurvivesSceneLoads());
    ASSERT_TRUE(Managers::GameManager::Of(*world_)->myPlayerManager);
    // The second board scene brings a root of its own, which must give way to the one already in
    // charge.
    world_->LoadScene("MainB");
    driver_->Frame();
    EXPECT_EQ(world_->FindComponents<GameManager>().size(), 1u);
}

TEST_F(BoardFixture, OtherScenesReachTheMenuSetUpOrNothing) {
    WakeRoot();
    // The handler is called directly, so no scene is opened. Only the menu logs a set-up, and
    // neither name builds a player manager.
    Managers::GameManager::Of(*world_)->OnSceneLoaded("MainMenu");
    Managers::GameManager::Of(*world_)->OnSceneLoaded("Intro");
    EXPECT_EQ(CallLog(), std::vector<std::string>{"UI.LoadStartInit"});
    EXPECT_FALSE(Managers::GameManager::Of(*world_)->myPlayerManager);
}

TEST_F(BoardFixture, LoadMainBoardPlaysTheStartEffectAndLoadsTheBoard) {
    WakeRoot();
    Managers::GameManager::Of(*world_)->LoadMainBoard();
    // The effect must be requested before anything the board's load logs.
    EXPECT_EQ(CallLog().front(), "SFX UIStartGame");
    // The scene is checked only after a frame, which gives the requested load time to happen.
    driver_->Frame();
    EXPECT_EQ(world_->SceneName(), "Main");
    EXPECT_TRUE(Managers::GameManager::Of(*world_)->myPlayerManager);
}

TEST_F(BoardFixture, QuitProgramAsksThePlatformToQuit) {
    LoadBoard();
    Managers::GameManager::Of(*world_)->quitProgram();
    EXPECT_TRUE(platform_.QuitRequested());
}

TEST_F(BoardFixture, TheRootsManagersGoWithItsWorld) {
    LoadBoard();
    // Serves as a lifetime probe: the handler's captured copy raises the count to 2, and it drops
    // back to 1 only when the handler is destroyed together with the bank that holds it.
    auto held = std::make_shared<int>(0);
    Players().Money.Changed.Add([held](const Managers::Bank::Change&) {});
    ASSERT_EQ(held.use_count(), 2);
    world_.reset();
    EXPECT_EQ(held.use_count(), 1) << "the player manager and its bank went with the world";
}

TEST_F(BoardFixture, DebugManagerSwitchesTheLogOffWhenItStarts) {
    // Switched on first, so that the change made by the scene's component can be seen. Loading
    // alone leaves the log on; the first frame turns it off.
    engine::log::SetEnabled(true);
    world_->LoadScene("Main");
    EXPECT_TRUE(engine::log::Enabled());
    driver_->Frame();
    EXPECT_FALSE(engine::log::Enabled());
    // The switch is global, so it is put back for the tests that follow.
    engine::log::SetEnabled(true);
}

}  // namespace
}  // namespace gametest
