// Construction, the turn, the move and the landing.
#include "game/core/PlayerManager.h"

#include "engine/anim/TimerService.h"
#include "engine/anim/TweenService.h"
#include "engine/platform/Platform.h"
#include "engine/world/World.h"
#include "game/audio/SoundManager.h"
#include "game/board/BoardManager.h"
#include "game/core/GameManager.h"
#include "game/customisation/TileEventManager.h"
#include "game/screens/UIManager.h"

namespace Managers {

namespace {

constexpr float kStepSeconds = 0.6f;        // "MovementTimer": one space per step
constexpr float kHopSlideSeconds = 0.4f;    // the token slides onto the new space...
constexpr float kHopHalfSeconds = 0.2f;     // ...while it jumps up and lands
constexpr float kHopHeight = 45;
constexpr float kBoardScrollSeconds = 0.4f;
constexpr float kPurchaseDelaySeconds = 1.5f;
constexpr float kMarkerOffsets[] = {0, -45, 45, 45};  // AITwo and AIThree share a place

TileManager& Board() { return *GameManager::myTileManager; }
UIManager& Screens() { return *GameManager::myUIManager; }
SoundManager& Sound() { return *GameManager::mySoundManager; }
BoardManager& View() { return *GameManager::myBoardManager; }

}  // namespace

PlayerManager::Player::Player(engine::SceneObject* myIcon, PlayerAvatarTypes myAvatar, PlayerNames Name, float Offset)
    : PlayerIcon(myIcon), Avatar(myAvatar), MarkerOffset(Offset), myName(Name) {}

void PlayerManager::Reseed() {
    engine::Platform& platform = GameManager::TheWorld().GetPlatform();
    platform.GetRandom().Seed(static_cast<uint32_t>(static_cast<uint64_t>(platform.GetClock().LocalTicks()) & 0xffffffffu));
}

PlayerManager::PlayerManager() {
    LastCustomer = PlayerNames::None;
    SelectAvatars();

    engine::World& world = GameManager::TheWorld();
    engine::SceneObject* goAnchor = Board().GameTiles.at(TileNames::GO).PlayerMarkerTrans.Get();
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

    Player& child = Child();
    if (engine::SceneObject* label = world.Find("HumanBankCount"))
        child.BankCountText = label->GetComponent<engine::Label>();
    UpdateMoney();
    child.PlayerIcon->SetLocalPosition({0, 0, 0});
    canRoll = true;
}

void PlayerManager::SelectAvatars() {
    AvatarSprites = {
        {PlayerAvatarTypes::Scottie, "Sprites/Characters/Generic/Dog"},
        {PlayerAvatarTypes::Dino, "Sprites/Characters/Generic/Dino"},
        {PlayerAvatarTypes::RubberDuck, "Sprites/Characters/Generic/Duck"},
        {PlayerAvatarTypes::Penguin, "Sprites/Characters/Generic/Penguin"},
    };
    myAvatars.clear();
    UIManager& ui = Screens();
    PlayerAvatarTypes first = ui.playerChoice;
    // Anything but one of the four characters (Nobody: the child chose none) means the dinosaur.
    if (static_cast<int>(first) > static_cast<int>(PlayerAvatarTypes::RubberDuck)) first = PlayerAvatarTypes::Dino;
    myAvatars.push_back(first);
    if (engine::SceneObject* wallet = ui.FindInActiveObjectByName("WalletPortrait"))
        if (auto* image = wallet->GetComponent<engine::Image>()) {
            auto it = ui.PortraitSprites.find(first);
            if (it != ui.PortraitSprites.end()) image->SetSprite(it->second);
        }
    engine::Random& random = GameManager::TheWorld().GetPlatform().GetRandom();
    while (myAvatars.size() < 4) {
        const auto r = static_cast<PlayerAvatarTypes>(random.Range(0, 3));
        bool present = false;
        for (PlayerAvatarTypes a : myAvatars) present = present || a == r;
        if (!present) myAvatars.push_back(r);
    }
}

engine::SceneObject* PlayerManager::ActiveToken() { return Active().PlayerIcon.Get(); }

void PlayerManager::PassTurn() {
    TurnCount = TurnCount + 1 > MaxTurn ? 0 : TurnCount + 1;
    ActivePlayer = TurnOrder[static_cast<size_t>(TurnCount)];
    canRoll = true;
}

void PlayerManager::Tail() {
    UpdateMoney();
    PassTurn();
    IsMoving = false;
    Screens().TurnIgnitionUpdate(LastRoll);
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
        Screens().TurnIgnitionUpdate(LastRoll);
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
    GameManager::TheWorld().Timers().Once(kStepSeconds, [this, destination] {
        if (Active().CurrentLocation == destination) FinishMovement();
        else CountMovement(destination);
    }, "MovementTimer", ActiveToken());
}

void PlayerManager::HopTo(TileNames space) {
    engine::SceneObject* token = ActiveToken();
    engine::SceneObject* anchor = Board().GameTiles.at(space).PlayerMarkerTrans.Get();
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
    engine::TweenService& tweens = GameManager::TheWorld().Tweens();
    tweens.LocalMoveX(*token, Active().MarkerOffset, kHopSlideSeconds).SetEase(engine::Ease::InSine);
    engine::Ref<engine::SceneObject> ref(token);
    tweens.LocalMoveY(*token, kHopHeight, kHopHalfSeconds).SetEase(engine::Ease::InSine).OnComplete([ref] {
        if (engine::SceneObject* t = ref.Get())
            GameManager::TheWorld().Tweens().LocalMoveY(*t, 0, kHopHalfSeconds).SetEase(engine::Ease::InSine);
    });
}

void PlayerManager::PlaceActiveToken(TileNames space) {
    engine::SceneObject* token = ActiveToken();
    engine::SceneObject* anchor = Board().GameTiles.at(space).PlayerMarkerTrans.Get();
    if (!token || !anchor) return;
    token->SetParent(anchor, false);
    token->SetLocalPosition({0, 0, 0});
}

void PlayerManager::FinishMovement() {
    Player& child = Active();
    ActiveTileName = child.CurrentLocation;
    TileManager::Tile& tile = Board().GameTiles.at(ActiveTileName);
    const TileNames space = ActiveTileName;
    engine::TimerService& timers = GameManager::TheWorld().Timers();
    const std::string_view name = TileName(space);

    if (tile.price > 0 && !tile.HasOwnerIcon()) {
        if (child.MoneyCount < tile.price && !Screens().freeProperty) {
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
        GameManager::myTileEventManager->RunAIActions();
        Screens().ToggleIgnition();
    } else if (tile.price > 0) {
        // The rent the child will count out, doubled for a friend's whole colour group: a child
        // who cannot pay all of it is out of money, never left with less than nothing.
        const int rent = tile.price * (Board().IsGrandset(space) ? 2 : 1);
        if (child.MoneyCount < rent) {
            Screens().MoneyLoss(PlayerNames::PlayerOne);
            Screens().ToggleIgnition();
        } else {
            const PlayerAvatarTypes ownerAvatar = CurrentPlayers.at(tile.Owner).Avatar;
            const float d = Sound().PlayAIOwned(space, ownerAvatar);
            engine::SceneObject* owner = ActiveToken();
            timers.Once(d, [space, ownerAvatar, owner = engine::Ref<engine::SceneObject>(owner)] {
                Screens().PlayerTileRent(space);
                const float d2 = Sound().PlayRentVO(space, ownerAvatar);
                if (Board().IsGrandset(space))
                    GameManager::TheWorld().Timers().Once(d2, [] { Sound().PlayGrandsetNotice(); }, {}, owner.Get());
            }, {}, owner);
        }
    } else if (IsChanceName(name)) {
        // The card's action passes the turn.
        Screens().PlayerChance();
        UpdateMoney();
        return;
    } else if (space == TileNames::GoToJail) {
        View().GoToTile(TileNames::Jail, true, kBoardScrollSeconds, false);
        Screens().PlayerGoToJail();
        child.CurrentLocation = TileNames::Jail;
        child.InJail = true;
        child.JailTurns = 1;
        PlaceActiveToken(TileNames::Jail);
    } else if (space == TileNames::Jail) {
        Sound().PlayEventVO(SoundManager::VOEvents::JustVisiting);
        GameManager::myTileEventManager->RunAIActions();
        Screens().ToggleIgnition();
    } else if (space == TileNames::FreeParking) {
        GameManager::myTileEventManager->RunAIActions();
        Screens().ToggleIgnition();
    }
    // GO: the pass-GO panel has already run; only the tail is left.
    Tail();
}

void PlayerManager::UpdateMoney() {
    Player& child = Child();
    if (engine::Label* label = child.BankCountText.Get()) label->SetText("$" + std::to_string(child.MoneyCount));
}

void PlayerManager::PlaceOwnerMarker(TileManager::Tile& tile, PlayerNames owner) {
    engine::SceneObject* anchor = tile.PlayerMarkerTrans.Get();
    // A marker template that cannot be loaded is reported once and the space stays as it was
    // (ownership is the marker), so the child plays on.
    engine::SceneObject* made = GameManager::TheWorld().TryInstantiate("Prefabs/OwnerTile", anchor);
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
    View().AddOwnerBigBoard(tile.Name, &marker);
}

void PlayerManager::AddOwnerIcon() {
    TileManager::Tile& tile = Board().GameTiles.at(Active().CurrentLocation);
    if (tile.HasOwnerIcon()) return;
    PlaceOwnerMarker(tile, ActivePlayer);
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
