// Construction, the turn, the move and the landing.
#include "game/core/PlayerManager.h"

#include "engine/anim/TimerService.h"
#include "engine/anim/TweenService.h"
#include "engine/platform/Platform.h"
#include "engine/world/World.h"

namespace Managers {

namespace {

constexpr float kStepSeconds = 0.6f;        // "MovementTimer": one space per step
constexpr float kHopSlideSeconds = 0.4f;    // the token slides onto the new space...
constexpr float kHopHalfSeconds = 0.2f;     // ...while it jumps up and lands
constexpr float kHopHeight = 45;
constexpr float kBoardScrollSeconds = 0.4f;
constexpr float kPurchaseDelaySeconds = 1.5f;
constexpr float kMarkerOffsets[] = {0, -45, 45, 45};  // AITwo and AIThree share a place

}  // namespace

PlayerManager::Player::Player(engine::SceneObject* myIcon, PlayerAvatarTypes myAvatar, PlayerNames Name, float Offset)
    : PlayerIcon(myIcon), Avatar(myAvatar), MarkerOffset(Offset), myName(Name) {}

void PlayerManager::Reseed(engine::Platform& platform) {
    platform.GetRandom().Seed(static_cast<uint32_t>(static_cast<uint64_t>(platform.GetClock().LocalTicks()) & 0xffffffffu));
}

PlayerManager::PlayerManager(engine::World& world, TileManager& board, PlayerAvatarTypes choice)
    : world_(world), board_(board) {
    LastCustomer = PlayerNames::None;
    SelectAvatars(choice);

    engine::SceneObject* goAnchor = board_.GameTiles.at(TileNames::GO).PlayerMarkerTrans.Get();
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& token = world.Instantiate("Prefabs/PlayerIcon", goAnchor);
        const auto name = static_cast<PlayerNames>(i);
        CurrentPlayers.emplace(name, Player(&token, myAvatars[static_cast<size_t>(i)], name, kMarkerOffsets[i]));
    }
    if (auto* image = Child().PlayerIcon->FindComponent<engine::Image>())
        image->SetSprite(AvatarSprites.at(myAvatars[0]));
    for (PlayerNames friendName : {PlayerNames::AIOne, PlayerNames::AITwo, PlayerNames::AIThree})
        CurrentPlayers.at(friendName).PlayerIcon->SetActive(false);

    for (const char* character : {"Rex", "Dog", "Duck", "Penguin"})
        for (const char* colour : {"Blue", "Brown", "Green", "Magenta", "Orange", "Powder", "Red", "Yellow"}) {
            const std::string key = std::string(character) + colour;
            CharacterIcons[key] = "Sprites/CharacterIcons/" + key;
        }

    TurnOrder = {PlayerNames::PlayerOne};
    TurnCount = 0;
    MaxTurn = 0;
    ActivePlayer = PlayerNames::PlayerOne;

    Child().PlayerIcon->SetLocalPosition({0, 0, 0});
    canRoll = true;
}

void PlayerManager::SelectAvatars(PlayerAvatarTypes choice) {
    AvatarSprites = {
        {PlayerAvatarTypes::Scottie, "Sprites/Characters/Generic/Dog"},
        {PlayerAvatarTypes::Dino, "Sprites/Characters/Generic/Dino"},
        {PlayerAvatarTypes::RubberDuck, "Sprites/Characters/Generic/Duck"},
        {PlayerAvatarTypes::Penguin, "Sprites/Characters/Generic/Penguin"},
    };
    myAvatars.clear();
    PlayerAvatarTypes first = choice;
    // Anything but one of the four characters (Nobody: the child chose none) means the dinosaur.
    if (static_cast<int>(first) > static_cast<int>(PlayerAvatarTypes::RubberDuck)) first = PlayerAvatarTypes::Dino;
    myAvatars.push_back(first);
    engine::Random& random = world_.GetPlatform().GetRandom();
    while (myAvatars.size() < 4) {
        const auto r = static_cast<PlayerAvatarTypes>(random.Range(0, 3));
        bool present = false;
        for (PlayerAvatarTypes a : myAvatars) present = present || a == r;
        if (!present) myAvatars.push_back(r);
    }
}

engine::SceneObject* PlayerManager::ActiveToken() { return Active().PlayerIcon.Get(); }

void PlayerManager::PassTurn() {
    // With the child alone in the order this always comes back to it, index 0.
    TurnCount = TurnCount + 1 > MaxTurn ? 0 : TurnCount + 1;
    ActivePlayer = TurnOrder[static_cast<size_t>(TurnCount)];
    canRoll = true;
    TurnPassed.Invoke(LastRoll);
}

void PlayerManager::Tail() {
    PassTurn();
    IsMoving = false;
}

void PlayerManager::ExecuteTurn(int myRoll) {
    canRoll = false;
    // A throw of nothing (or a nonsensical negative one) moves nothing.
    if (myRoll <= 0) return;
    LastRoll = myRoll;
    RollCount = 1;
    IsMoving = true;
    Player& p = Active();
    if (p.InJail) {
        // A jailed token is freed by this throw and does not move.
        // The turn prompt comes back once, with the freed panel's button (JailFreedClick).
        View().GoToTile(TileNames::Jail, false, kBoardScrollSeconds, false);
        Screens().StillInJail(true);
        p.JailTurns = 0;
        p.InJail = false;
        Screens().RaiseJailBars();
        View().GoToTile(TileNames::Jail, true, kBoardScrollSeconds, false);
        PassTurn();
        return;
    }
    // Wrapped onto the board for any roll, so a step always reaches its destination.
    const TileNames destination = TileAt(ToInt(p.CurrentLocation) + myRoll);
    Sound().PrepareLandingLines(destination);  // made while the token hops there
    CountMovement(destination);
}

void PlayerManager::CountMovement(TileNames destination) {
    Player& p = Active();
    const int next = ToInt(p.CurrentLocation) + 1;
    Sound().PlayCount(RollCount);
    RollCount = RollCount + 1;
    if (next > kTileCount - 1) {
        p.CurrentLocation = TileNames::GO;
        View().GoToTile(TileNames::GO, true, kBoardScrollSeconds, true);
        Sound().PlaySFX("PassGo");
        HopTo(TileNames::GO);
        Screens().ExePassGo();
        // The results slate resumes the move from here once the salary is counted.
        MovementTracker = destination;
        return;
    }
    p.CurrentLocation = static_cast<TileNames>(next);
    HopTo(p.CurrentLocation);
    View().GoToTile(p.CurrentLocation, true, kBoardScrollSeconds, false);
    world_.Timers().Once(kStepSeconds, [this, destination] {
        if (Active().CurrentLocation == destination) FinishMovement();
        else CountMovement(destination);
    }, "MovementTimer", ActiveToken());
}

void PlayerManager::HopTo(TileNames space) {
    engine::SceneObject* token = ActiveToken();
    engine::SceneObject* anchor = board_.GameTiles.at(space).PlayerMarkerTrans.Get();
    if (!token || !anchor) return;
    token->SetParent(anchor, true);
    // Hopping past the board's end onto GO, the token comes in from the space just before GO
    // (the view shows GO's copy then), not back across the whole strip.
    const float boardLength = View().RepeatDistance();
    engine::Vec3 start = token->LocalPosition();
    if (boardLength > 0 && start.x > boardLength / 2) {
        start.x -= boardLength;
        token->SetLocalPosition(start);
    }
    engine::TweenService& tweens = world_.Tweens();
    tweens.LocalMoveX(*token, Active().MarkerOffset, kHopSlideSeconds).SetEase(engine::Ease::InSine);
    engine::Ref<engine::SceneObject> ref(token);
    tweens.LocalMoveY(*token, kHopHeight, kHopHalfSeconds).SetEase(engine::Ease::InSine).OnComplete([ref, world = &world_] {
        if (engine::SceneObject* t = ref.Get())
            world->Tweens().LocalMoveY(*t, 0, kHopHalfSeconds).SetEase(engine::Ease::InSine);
    });
}

void PlayerManager::PlaceActiveToken(TileNames space) {
    engine::SceneObject* token = ActiveToken();
    engine::SceneObject* anchor = board_.GameTiles.at(space).PlayerMarkerTrans.Get();
    if (!token || !anchor) return;
    token->SetParent(anchor, false);
    token->SetLocalPosition({0, 0, 0});
}

void PlayerManager::FinishMovement() {
    Player& child = Active();
    ActiveTileName = child.CurrentLocation;
    TileManager::Tile& tile = board_.GameTiles.at(ActiveTileName);
    const TileNames space = ActiveTileName;
    engine::TimerService& timers = world_.Timers();
    const std::string_view name = TileName(space);

    if (tile.price > 0 && !tile.HasOwnerIcon()) {
        if (Money.MoneyCount(PlayerNames::PlayerOne) < tile.price && !freeProperty) {
            // Out of money: the game ends here and the turn is not passed.
            Screens().MoneyLoss(PlayerNames::PlayerOne);
            return;
        }
        Sound().PlayPlace(space);
        timers.Once(kPurchaseDelaySeconds, [this, space] {
            IsMoving = false;
            canRoll = true;
            Screens().PlayerTilePurchase(space);
            Sound().PlayBuyVO(space);
            PlayerOwnedTiles.push_back(space);
        }, {}, ActiveToken());
        // Until the buy panel opens the landing is not over: no throw and no board view.
        Tail();
        canRoll = false;
        IsMoving = true;
        return;
    } else if (tile.price > 0 && tile.Owner == PlayerNames::PlayerOne) {
        Sound().PlayerOwned();
        requests_.friends->RunAIActions();
        Screens().ToggleIgnition();
    } else if (tile.price > 0) {
        // A child who cannot pay all of the rent is out of money, never left with less than nothing.
        if (Money.MoneyCount(PlayerNames::PlayerOne) < board_.RentFor(space).owed) {
            Screens().MoneyLoss(PlayerNames::PlayerOne);
            Screens().ToggleIgnition();
        } else {
            const PlayerAvatarTypes ownerAvatar = CurrentPlayers.at(tile.Owner).Avatar;
            const float d = Sound().PlayAIOwned(space, ownerAvatar);
            engine::SceneObject* owner = ActiveToken();
            timers.Once(d, [this, space, ownerAvatar, owner = engine::Ref<engine::SceneObject>(owner)] {
                Screens().PlayerTileRent(space);
                const float d2 = Sound().PlayRentVO(space, ownerAvatar);
                if (board_.IsGrandset(space))
                    world_.Timers().Once(d2, [this] { Sound().PlayGrandsetNotice(); }, {}, owner.Get());
            }, {}, owner);
        }
    } else if (IsChanceName(name)) {
        // The card's action passes the turn.
        Screens().PlayerChance();
        return;
    } else if (space == TileNames::GoToJail) {
        View().GoToTile(TileNames::Jail, true, kBoardScrollSeconds, false);
        Screens().PlayerGoToJail();
        child.CurrentLocation = TileNames::Jail;
        child.InJail = true;
        child.JailTurns = 1;
        PlaceActiveToken(TileNames::Jail);
    } else if (space == TileNames::Jail) {
        Sound().PlayJustVisiting();
        requests_.friends->RunAIActions();
        Screens().ToggleIgnition();
    } else if (space == TileNames::FreeParking) {
        requests_.friends->RunAIActions();
        Screens().ToggleIgnition();
    }
    // GO: the pass-GO panel has already run; only the tail is left.
    Tail();
}

void PlayerManager::PlaceOwnerMarker(TileManager::Tile& tile, PlayerNames owner) {
    engine::SceneObject* anchor = tile.PlayerMarkerTrans.Get();
    // A marker template that cannot be loaded is reported once and the space stays as it was
    // (ownership is the marker), so the child plays on.
    engine::SceneObject* made = world_.TryInstantiate("Prefabs/OwnerTile", anchor);
    if (!made) return;
    engine::SceneObject& marker = *made;
    // Behind the tokens standing on the space, so the marker never hides them.
    marker.SetSiblingIndex(0);
    tile.OwnerIcon = &marker;
    if (auto* image = marker.FindComponent<engine::Image>())
        image->SetSprite(CharacterIcons.at(FindIconName(tile, CurrentPlayers.at(owner).Avatar)));
    marker.SetLocalPosition({0, 67.7f, 0});
    marker.SetLocalEuler({0, 0, 0});
    tile.Owner = owner;
    PropertyBought.Invoke(tile.Name, owner, &marker);
}

void PlayerManager::AddOwnerIcon() {
    TileManager::Tile& tile = board_.GameTiles.at(Active().CurrentLocation);
    if (tile.HasOwnerIcon()) return;
    PlaceOwnerMarker(tile, ActivePlayer);
}

std::optional<int> PlayerManager::NextEndGameFace() {
    if (!IsFinalMove) return std::nullopt;
    const auto usedUp = [this] { return FinalMovesIndex < 0 || FinalMovesIndex >= static_cast<int>(FinalMoveList.size()); };
    // The list runs out only if the game went on past the last property's landing.
    if (usedUp()) CalcEndGameMoves();
    if (usedUp()) return std::nullopt;
    const int face = FinalMoveList[static_cast<size_t>(FinalMovesIndex++)];
    if (face < 1 || face > 6) return std::nullopt;
    return face;
}

std::string PlayerManager::FindIconName(const TileManager::Tile& Tile, PlayerAvatarTypes Type) {
    std::string prefix;
    switch (Type) {
        case PlayerAvatarTypes::Scottie: prefix = "Dog"; break;
        case PlayerAvatarTypes::Dino: prefix = "Rex"; break;
        case PlayerAvatarTypes::Penguin: prefix = "Penguin"; break;
        case PlayerAvatarTypes::RubberDuck: prefix = "Duck"; break;
        default: break;
    }
    return prefix + Tile.color;
}

}  // namespace Managers
