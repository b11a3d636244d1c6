// The board view: scrolling to a space, the forced-right scroll across GO, parallax, cameras.
#include "BoardFixture.h"

namespace gametest {
namespace {

class BoardView : public BoardFixture {
protected:
    void SetUp() override { LoadBoard(); }
    engine::TextureImage& Sky() { return *View().Sky; }
    engine::TextureImage& Ground() { return *View().Ground; }
};

TEST_F(BoardView, AJumpKeepsTheVerticalPositionAndATweenSnapsToTheSpace) {
    View().GoToTile(TileNames::FerrisWheel, false, 0.4f, false);
    EXPECT_FLOAT_EQ(ScrollX(), 0.5019704f);
    View().GoToTile(TileNames::Aquarium, true, 0.4f, false);
    driver_->Wait(0.2f);
    EXPECT_GT(ScrollX(), 0.5019704f);
    EXPECT_LT(ScrollX(), 0.9232325f);
    driver_->Wait(0.25f);
    EXPECT_FLOAT_EQ(ScrollX(), 0.9232325f);
}

TEST_F(BoardView, ScrollingRightAcrossGoEndsOnTheCopyThenSnapsBack) {
    View().GoToTile(TileNames::Boardwalk, false, 0.4f, false);
    View().GoToTile(TileNames::GO, true, 0.4f, true);
    float last = ScrollX();
    for (int i = 0; i < 23; ++i) {
        driver_->Frame();
        EXPECT_GE(ScrollX(), last);  // always rightwards, never back across the board
        last = ScrollX();
    }
    EXPECT_GT(last, 1.26f);
    driver_->Wait(0.1f);
    EXPECT_FLOAT_EQ(ScrollX(), -0.3985352f);
}

// The snap from a copy to its space is unseen: each copy stands where its space stands.
TEST_F(BoardView, EveryScrollLocationCentresItsSpace) {
    const float centre = world_->Find("BoardTiles")->ScreenCenter().x;
    for (const auto& [name, tile] : Board().GameTiles) {
        View().GoToTile(name, false, 0.4f, false);
        EXPECT_NEAR(tile.GameTile->ScreenCenter().x, centre, 0.5f) << Tile(name);
    }
    // The repeat around GO mirrors the beginning of the strip for every copied space.
    for (const char* n : {"GO", "TacoTruck", "PizzaHouse", "Chance1", "Bakery", "IceCream", "Jail"}) {
        const auto& tile = Board().GameTiles.at(*Managers::TileFromName(n));
        View().BoardScroll->SetNormalizedPosition({tile.ScrollLocation2, 0});
        EXPECT_NEAR(world_->Find(std::string(n) + "Repeat")->ScreenCenter().x, centre, 0.5f) << n;
    }
}

TEST_F(BoardView, TheCopiesShowTheTokensAndMarkersOfTheirSpaces) {
    GiveTo(TileNames::TacoTruck, PlayerNames::AIOne);
    GiveTo(TileNames::Boardwalk, PlayerNames::PlayerOne);
    driver_->Frame();
    auto shown = [&](const char* copy) {
        std::vector<std::string> sprites;
        for (engine::Image* i : world_->Find(copy)->Find("Marker")->FindComponents<engine::Image>(true)) sprites.push_back(i->sprite);
        return sprites;
    };
    auto real = [&](TileNames t) {
        std::vector<std::string> sprites;
        for (engine::Image* i : Anchor(t)->FindComponents<engine::Image>(true)) sprites.push_back(i->sprite);
        return sprites;
    };
    EXPECT_EQ(shown("GORepeat"), real(TileNames::GO));
    EXPECT_EQ(shown("GORepeat").size(), 1u);  // the child's token; the friends' stay hidden
    EXPECT_EQ(shown("TacoTruckRepeat"), real(TileNames::TacoTruck));
    EXPECT_EQ(shown("BoardwalkLeadIn"), real(TileNames::Boardwalk));
    // The token hops on: the copy of GO empties and the copy of the next space follows the hop.
    Players().ExecuteTurn(1);
    driver_->Wait(0.2f);
    engine::SceneObject* hopper = world_->Find("TacoTruckRepeat")->Find("Marker")->Child(1);
    ASSERT_TRUE(hopper);
    EXPECT_GT(hopper->LocalPosition().y, 20);  // mid-jump, a frame behind at most
    EXPECT_TRUE(shown("GORepeat").empty());
    driver_->Wait(0.3f);
    EXPECT_EQ(hopper->LocalPosition(), Child().PlayerIcon->LocalPosition());
}

TEST_F(BoardView, AHopPastTheBoardsEndComesInFromTheSpaceBeforeGo) {
    PutChildOn(TileNames::Boardwalk);
    View().GoToTile(TileNames::Boardwalk, false, 0.4f, false);
    Players().ExecuteTurn(1);
    engine::SceneObject& token = *Child().PlayerIcon;
    ASSERT_EQ(token.Parent(), Anchor(TileNames::GO));
    // It starts one space to the left of GO, where the copy of the last space stands.
    EXPECT_LT(token.LocalPosition().x, -250);
    EXPECT_GT(token.LocalPosition().x, -400);
    driver_->Frame();
    // The view scrolls on to GO's copy, where the copy of the token slides in from the last space.
    auto shownTokens = world_->Find("GORepeat")->Find("Marker")->FindComponents<engine::Image>(true);
    ASSERT_EQ(shownTokens.size(), 1u);
    engine::SceneObject* copy = &shownTokens[0]->Object();
    EXPECT_NEAR(copy->ScreenCenter().x, Anchor(TileNames::Boardwalk)->ScreenCenter().x, 5);
    float last = copy->LocalPosition().x;
    for (int i = 0; i < 24; ++i) {
        driver_->Frame();
        EXPECT_GE(copy->LocalPosition().x, last);
        last = copy->LocalPosition().x;
    }
    EXPECT_NEAR(token.LocalPosition().x, 0, 1e-3);
    EXPECT_NEAR(last, 0, 1e-3);
}

TEST_F(BoardView, TheSkyAndGroundDriftWithTheStrip) {
    View().BoardScroll->SetNormalizedPosition({1, 0});
    EXPECT_EQ(Sky().uvRect, (engine::Rect{0.2f, 0, 1, 1}));
    EXPECT_EQ(Ground().uvRect, (engine::Rect{2, 0, 1, 1}));
    View().GoToTile(TileNames::GO, false, 0.4f, false);
    EXPECT_FLOAT_EQ(Sky().uvRect.x, -0.3985352f / 5);
    EXPECT_FLOAT_EQ(Ground().uvRect.x, -0.3985352f * 2);
}

TEST_F(BoardView, ToggleCamsFlipsTheBigBoardRig) {
    engine::SceneObject* cam = world_->Find("BoardVirtualCam");
    engine::SceneObject* pivot = world_->Find("CamPivot");
    ASSERT_FALSE(cam->ActiveSelf());
    ASSERT_FALSE(pivot->ActiveSelf());
    View().ToggleCams();
    EXPECT_TRUE(cam->Shown());
    EXPECT_TRUE(pivot->Shown());
    EXPECT_TRUE(world_->Find("BigBoard")->Shown());
    // World pictures are drawn beneath canvases: the strip steps aside for the big board.
    EXPECT_FALSE(world_->Find("BoardCanvas")->Shown());
    EXPECT_TRUE(world_->Find("UICanvas")->Shown());
    View().ToggleCams();
    EXPECT_FALSE(cam->ActiveSelf());
    EXPECT_FALSE(pivot->ActiveSelf());
    EXPECT_TRUE(world_->Find("BoardCanvas")->Shown());
}

TEST_F(BoardView, TheCopyOfASpaceFollowsItAfterQuietFramesToo) {
    GiveTo(TileNames::TacoTruck, PlayerNames::AIOne);
    driver_->Wait(1.0f);  // the strip stands still; the copies have nothing to follow
    engine::SceneObject* marker = Anchor(TileNames::TacoTruck)->Child(0);
    const auto copyOfMarker = [&] { return world_->Find("TacoTruckRepeat")->Find("Marker")->Child(0); };
    ASSERT_TRUE(marker && copyOfMarker());
    marker->FindComponent<engine::Image>()->SetSprite("Sprites/Dice/Dice3");
    driver_->Frame();
    driver_->Frame();  // the copy is made again from the changed marker
    EXPECT_EQ(copyOfMarker()->FindComponent<engine::Image>()->sprite, "Sprites/Dice/Dice3");
    marker->SetLocalScale({1.5f, 1.5f, 1});
    marker->SetLocalPosition(marker->LocalPosition() + engine::Vec3{7, 0, 0});
    driver_->Frame();
    EXPECT_EQ(copyOfMarker()->LocalScale(), marker->LocalScale());
    EXPECT_EQ(copyOfMarker()->LocalPosition(), marker->LocalPosition());
}

}  // namespace
}  // namespace gametest
