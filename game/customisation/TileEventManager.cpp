/*
 * Runs the dress-up screens of bought properties, from wiring their buttons to closing the
 * purchase. The constructor finds the screens in the scene; ExeTileEvent or ToyEvent opens one and
 * OpenCategories connects its tabs and options. A tab tap then swaps the option list, and an
 * option tap changes the picture both on the screen's preview and on the board. EndTileEvent
 * carries the result to the board, records the owner and lets the friends act. ActiveEvent and
 * ToyPick say which screen is open, so they must be set before OpenCategories runs.
 */
#include "game/customisation/TileEventManager.h"

#include <functional>

#include "engine/anim/TimerService.h"
#include "engine/anim/TweenService.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "game/audio/SoundManager.h"
#include "game/board/SimpleAnimator.h"
#include "game/core/PlayerManager.h"
#include "game/core/TileManager.h"
#include "game/customisation/CustomisationScreen.h"
#include "game/screens/UIManager.h"

using Managers::PlayerNames;
using Managers::TileNames;

namespace {
// The first purchases of a game always happen, so the board fills up early.
constexpr int kGuaranteedPurchases = 4;
constexpr size_t kScreenCount = 16;

// Accepts null and returns null, so lookups can be chained and tested once at the end.
engine::SceneObject* Under(engine::SceneObject* top, const std::string& name) {
    return top ? top->Find(name) : nullptr;
}

void SetShown(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// The shift is relative, so a tab marked as selected must be unmarked exactly once, or it drifts
// further with each change.
void MoveX(engine::SceneObject* o, float dx) {
    if (!o) return;
    engine::Vec3 p = o->LocalPosition();
    p.x += dx;
    o->SetLocalPosition(p);
}

// A selected tab stands out by its shift and by its drawn selected look.
void MarkTab(engine::SceneObject* tab, bool selected) {
    MoveX(tab, selected ? TileEventManager::kTabOffset : -TileEventManager::kTabOffset);
    SetShown(Under(tab, "Selected"), selected);
}

engine::Image* ImageOf(engine::SceneObject* o) { return o ? o->GetComponent<engine::Image>() : nullptr; }

void FadeIn(engine::Image& image, float seconds) { image.Object().GetWorld()->Tweens().Alpha(image, 1, seconds); }

// Stops a running flip-book on the preview part; its removal waits for the end of the frame,
// so it is emptied first and cannot show another picture meanwhile.
void StopAnimators(engine::SceneObject& o) {
    // The loop may call RemoveComponent on the list it walks only because the removal is deferred
    // to the end of the frame.
    for (const auto& c : o.Components())
        if (auto* animator = dynamic_cast<Tools::SimpleAnimator*>(c.get())) {
            animator->frameArray.clear();
            animator->SelfDestroy = true;
            o.RemoveComponent(animator);
        }
}

// The components of a subtree whose objects are active below `root`, depth-first. Whether the
// screens around are shown does not matter: they are wired while still closed.
template <class T>
std::vector<T*> ActiveIn(engine::SceneObject* root) {
    // The root's own active state is not tested, but an inactive child hides its whole subtree. A
    // parent comes before its children, and this order decides which tab counts as the first.
    std::vector<T*> out;
    if (!root) return out;
    std::function<void(engine::SceneObject&)> visit = [&](engine::SceneObject& o) {
        if (T* t = o.GetComponent<T>()) out.push_back(t);
        for (const auto& child : o.Children())
            if (child->ActiveSelf()) visit(*child);
    };
    visit(*root);
    return out;
}

void Warn(const std::string& what) { engine::log::WarnOnce("grandset: customisation: " + what); }

}  // namespace

// A folder gives its pictures as frames, a single picture gives one frame, and a path that is
// neither gives an empty list, which SubjectSwitch treats as no picture.
std::vector<std::string> TileEventManager::PicturesAt(engine::Resources& resources, const std::string& path) {
    std::vector<std::string> frames = resources.List(path, engine::Resources::PictureExtensions());
    if (frames.empty() && resources.Exists(path, engine::Resources::PictureExtensions())) frames.push_back(path);
    return frames;
}

TileEventManager::TileEventManager(engine::World& world, Managers::UIManager& screens,
                                   Managers::CustomisationScreen& dressUp, Managers::SoundManager& sound,
                                   Managers::PlayerManager& players, Managers::TileManager& tiles)
    : world_(world), screens_(screens), dressUp_(dressUp), sound_(sound), players_(players), tiles_(tiles) {
    TileEventFather = world.Find("TileEvents");
    engine::SceneObject* father = TileEventFather.Get();
    // Returning here leaves TileEvents empty, so a later ExeTileEvent or ToyEvent takes the path
    // through FinishWithoutScreen.
    if (!father) {
        Warn("the board scene has no \"TileEvents\"; purchases complete without their screens");
        return;
    }
    OptionPanel = Under(father, "MainOptionPanel");
    ConfirmButton = Under(father, "Confirm");

    if (engine::SceneObject* preSelect = Under(Under(father, "ToyShop"), "PreSelect"))
        for (engine::Button* button : ActiveIn<engine::Button>(preSelect)) {
            const std::string& name = button->Object().Name();
            if (name == "WrestlerBTN") button->AddListener([this] { dressUp_.ToySelection("Wrestler"); });
            else if (name == "DollBTN") button->AddListener([this] { dressUp_.ToySelection("Doll"); });
        }

    std::vector<engine::SceneObject*> all;
    father->Walk([&](engine::SceneObject& o) {
        all.push_back(&o);
        return true;
    });
    // The confirm listener goes to whichever object the walk reaches last, not to the one named
    // "Confirm". An object added behind that button in the scene would take its place and leave
    // the screens without a way to close.
    if (engine::Button* confirm = all.back()->GetComponent<engine::Button>())
        confirm->AddListener([this] { EndTileEvent(); });
    else
        Warn("the last object under \"TileEvents\" (" + all.back()->Name() + ") has no button");

    // The first object named after a space wins, since emplace does not replace an entry, and the
    // search ends once 16 screens, one per property, are found.
    for (engine::SceneObject* o : all) {
        if (TileEvents.size() == kScreenCount) break;
        if (auto space = Managers::TileFromName(o->Name())) TileEvents.emplace(*space, o);
    }

    if (engine::SceneObject* skyline = Under(father, "Skyline"))
        if (auto* texture = skyline->GetComponent<engine::TextureImage>())
            world.Tweens().TextureRect(*texture, {1, 0, 1, 1}, kSkylineSeconds).SetEase(engine::Ease::Linear).SetLoops(true);
}

// Completes a purchase whose screen cannot open. The owner marker comes before the two tests
// because both read ownership. On a sold-out board the win screen ends the sequence, with neither
// a friends' step nor a turn prompt.
void TileEventManager::FinishWithoutScreen() {
    // Owner marker, the friends' step and the turn prompt, as a confirmed screen would.
    players_.freeProperty = false;
    screens_.GoToMainBoard();
    players_.AddOwnerIcon();
    tiles_.IsLastAvailableTile(players_);
    if (players_.CheckSellOutVictory()) {
        screens_.PropertyWin();
        return;
    }
    RunAIActions();
    screens_.ToggleIgnition();
}

// With changeText false the label keeps its present text and merely becomes opaque; ToyEvent uses
// this to keep the title ToySelection wrote.
void TileEventManager::ShowTitle(const std::string& text, bool changeText) {
    engine::SceneObject* title = Under(TileEventFather.Get(), "BuildingNameText");
    auto* label = title ? title->FindComponent<engine::Label>() : nullptr;
    if (!label) return;
    if (changeText) label->SetText(text);
    label->SetAlpha(1);
}

void TileEventManager::ExeTileEvent(TileNames Tile) {
    engine::SceneObject* father = TileEventFather.Get();
    auto screen = TileEvents.find(Tile);
    if (!father || screen == TileEvents.end() || !screen->second.Get()) {
        Warn("no customisation screen for " + std::string(Managers::TileName(Tile)));
        FinishWithoutScreen();
        return;
    }
    SetShown(father, true);
    SetShown(screen->second.Get(), true);
    players_.freeProperty = false;
    sound_.PlayActivityVo(Tile);
    ShowTitle(tiles_.NiceNames[Tile], true);
    // Set before OpenCategories, which finds its tabs through OpenRoot and so through ActiveEvent.
    // With the old value it would mark the tabs of another screen.
    ActiveEvent = Tile;
    MainBoardSubject = Under(tiles_.GameTiles.at(Tile).GameTile.Get(), "Subject");
    OpenCategories(screen->second.Get());
}

void TileEventManager::ToyEvent(const std::string& Toy) {
    engine::SceneObject* father = TileEventFather.Get();
    auto screen = TileEvents.find(TileNames::ToyShop);
    engine::SceneObject* toy = screen == TileEvents.end() ? nullptr : Under(screen->second.Get(), Toy);
    if (!father || !toy) {
        Warn("no toy shop screen for " + Toy);
        FinishWithoutScreen();
        return;
    }
    SetShown(father, true);
    SetShown(screen->second.Get(), true);
    ActiveEvent = TileNames::ToyShop;
    players_.freeProperty = false;
    sound_.PlayActivityVo(TileNames::ToyShop);
    // OpenRoot looks for the toy by this name, so it must be set before OpenCategories.
    // SubjectSwitch also uses it as a folder in the picture path.
    ToyPick = Toy;
    SetShown(toy, true);
    engine::SceneObject* boardSubject =
        Under(tiles_.GameTiles.at(TileNames::ToyShop).GameTile.Get(), "Subject");
    // The toy shop's board picture is one level deeper than the others: the toy lies under
    // "Subject". EndTileEvent shows only the toy itself, so its parent has to be shown here.
    SetShown(boardSubject, true);
    MainBoardSubject = Under(boardSubject, Toy);
    ShowTitle({}, false);
    OpenCategories(toy);
}

// Returns the same object that was passed to OpenCategories: the screen itself or, for the toy
// shop, the picked toy below it. Null when no such screen is known.
engine::SceneObject* TileEventManager::OpenRoot() const {
    auto screen = TileEvents.find(ActiveEvent);
    if (screen == TileEvents.end()) return nullptr;
    if (ActiveEvent == TileNames::ToyShop) return Under(screen->second.Get(), ToyPick);
    return screen->second.Get();
}

std::vector<engine::SceneObject*> TileEventManager::Tabs() const {
    std::vector<engine::SceneObject*> tabs;
    if (engine::SceneObject* row = Under(OpenRoot(), "Buttons"))
        for (engine::Button* b : ActiveIn<engine::Button>(row)) tabs.push_back(&b->Object());
    return tabs;
}

void TileEventManager::OpenCategories(engine::SceneObject* root) {
    ActiveCategoriesScrollViews.clear();
    ActiveCategories.clear();
    root->Walk([&](engine::SceneObject& o) {
        if (o.Name() == "Buttons") {
            for (engine::Button* button : ActiveIn<engine::Button>(&o)) {
                const std::string& name = button->Object().Name();
                // The first three characters are the "BTN" prefix that SwitchActiveScrollView puts
                // back: a tab "BTNHat" would give the category "Hat". A shorter name leaves no
                // category and is skipped.
                if (name.size() <= 3) continue;
                const std::string category = name.substr(3);
                root->Walk([&](engine::SceneObject& list) {
                    // A category's option list and the subject's part for it can share a name. The
                    // part carries an Image, so the test for none picks out the list.
                    if (list.Name() == category && !list.GetComponent<engine::Image>()) {
                        ActiveCategoriesScrollViews[category] = &list;
                        ActiveCategories.push_back(category);
                    }
                    return true;
                });
                button->AddListener([this, category] { SwitchActiveScrollView(category); });
            }
        } else if (o.Name() == "Subject") {
            ActiveSubject = &o;
        }
        return true;
    });

    const std::vector<engine::SceneObject*> tabs = Tabs();
    if (!tabs.empty()) {
        MarkTab(tabs.front(), true);
        // Holds the full button name with its prefix, not the bare category, because the tab
        // switch and EndTileEvent compare it with object names.
        ActiveCategory = tabs.front()->Name();
    }

    ActiveSubjectComponents.clear();
    if (engine::SceneObject* subject = ActiveSubject.Get())
        for (engine::Image* image : ActiveIn<engine::Image>(subject))
            ActiveSubjectComponents[image->Object().Name()] = &image->Object();

    for (const auto& [category, list] : ActiveCategoriesScrollViews) {
        engine::SceneObject* options = list.Get();
        if (!options) continue;
        for (engine::Button* button : ActiveIn<engine::Button>(options)) {
            const std::string option = button->Object().Name();
            // Category and option are captured by copy, since the listener runs long after these
            // loop variables are gone. The option button's name doubles as the picture's name in
            // SubjectSwitch.
            button->AddListener([this, category = category, option] { SubjectSwitch(category, option); });
        }
    }

    if (ActiveCategories.empty()) {
        Warn("a screen without category tabs");
        return;
    }
    auto first = ActiveSubjectComponents.find(ActiveCategories.front());
    // The first category's part is highlighted until a tab is tapped, when SwitchActiveScrollView
    // clears the material from all parts.
    if (first != ActiveSubjectComponents.end())
        if (engine::Image* image = ImageOf(first->second.Get())) image->SetMaterial(kHighlightMaterial);
    TurnOffCategoryViews();
    SetShown(ActiveCategoriesScrollViews[ActiveCategories.front()].Get(), true);
}

void TileEventManager::SwitchActiveScrollView(const std::string& Category) {
    for (engine::SceneObject* tab : Tabs()) {
        // The two tests are separate on purpose of the shift: tapping the tab already selected
        // moves it back and then out again, so it ends where it was. ActiveCategory must change
        // only after this loop.
        if (tab->Name() == ActiveCategory) MarkTab(tab, false);
        if (tab->Name() == "BTN" + Category) MarkTab(tab, true);
    }
    ActiveCategory = "BTN" + Category;
    TurnOffCategoryViews();
    for (const auto& [name, part] : ActiveSubjectComponents)
        if (engine::Image* image = ImageOf(part.Get())) image->SetMaterial({});
    sound_.PlaySFX("UISelect2");
    auto list = ActiveCategoriesScrollViews.find(Category);
    if (list != ActiveCategoriesScrollViews.end()) SetShown(list->second.Get(), true);
}

void TileEventManager::TurnOffCategoryViews() {
    for (const auto& [category, list] : ActiveCategoriesScrollViews) SetShown(list.Get(), false);
}

void TileEventManager::SubjectSwitch(const std::string& Category, const std::string& SpriteName) {
    sound_.PlaySFX("UISelect2");
    engine::Image* board = ImageOf(Under(MainBoardSubject.Get(), Category));
    auto part = ActiveSubjectComponents.find(Category);
    engine::SceneObject* previewObject = part == ActiveSubjectComponents.end() ? nullptr : part->second.Get();
    engine::Image* preview = ImageOf(previewObject);
    // Stopped before the new picture is set, since a running flip-book would draw over it. This
    // happens even when no picture is found below.
    if (previewObject) StopAnimators(*previewObject);

    std::string path = std::string(kOptionRoot) + std::string(Managers::TileName(ActiveEvent)) + "/";
    // The path runs root, space, category, option; the toy shop has the toy as one more folder
    // between space and category.
    if (ActiveEvent == TileNames::ToyShop) path += ToyPick + "/";
    path += Category + "/" + SpriteName;
    const std::vector<std::string> frames = PicturesAt(world_.GetResources(), path);
    if (frames.empty()) {
        Warn("no picture at " + path);
        return;
    }
    if (preview) {
        // The preview starts on the first frame and plays them all if there are several, while the
        // board keeps the last frame as a still. Of three frames the preview opens on the first
        // and the board shows the third; a single picture serves both.
        preview->SetSprite(frames.front());
        if (frames.size() > 1) {
            auto& animator = previewObject->AddComponent<Tools::SimpleAnimator>();
            animator.InitFrames(frames, true);
        }
        FadeIn(*preview, kFadeSeconds);
    }
    if (board) {
        board->SetSprite(frames.back());
        FadeIn(*board, kFadeSeconds);
    }
}

void TileEventManager::EndTileEvent() {
    // Undoes the selected tab's shift, so the row is back in its resting position when the screen
    // closes.
    for (engine::SceneObject* tab : Tabs())
        if (tab->Name() == ActiveCategory) MarkTab(tab, false);
    auto screen = TileEvents.find(ActiveEvent);
    if (screen != TileEvents.end()) SetShown(screen->second.Get(), false);
    SetShown(TileEventFather.Get(), false);
    SetShown(MainBoardSubject.Get(), true);

    std::map<std::string, std::string> replacements;
    for (const std::string& name : ActiveCategories) {
        auto part = ActiveSubjectComponents.find(name);
        if (part == ActiveSubjectComponents.end()) continue;
        // Takes the sprite now on the preview for each category, whether the child changed it or
        // not; a category without a matching part is left out.
        if (engine::Image* image = ImageOf(part->second.Get())) replacements[name] = image->sprite;
    }
    Managers::PlayerManager& players = players_;
    Managers::UIManager& ui = screens_;
    ui.BoardViewer().RevealTrophy(players.ActiveTileName, replacements, ToyPick);
    ui.GoToMainBoard();
    // The owner must be recorded before the three questions that follow, as the colour group, the
    // last property and the sell-out are all judged by ownership.
    players.AddOwnerIcon();
    if (tiles_.IsGrandset(ActiveEvent)) sound_.PlayPlayerGrandset();
    tiles_.IsLastAvailableTile(players_);
    if (players.CheckSellOutVictory()) {
        ui.PropertyWin();
        return;
    }
    // The child sees what it built before the prompt covers it; meanwhile no board view or
    // pause opens, as while a token moves.
    players.IsMoving = true;
    world_.Timers().Once(kShowDressedSeconds, [this] {
        // Movement is released before the friends act and the turn prompt opens, so neither runs
        // with the board still held.
        players_.IsMoving = false;
        RunAIActions();
        screens_.ToggleIgnition();
    }, {}, MainBoardSubject.Get());
}

// May send a customer and may let a friend buy, each decided by its own draw. A customer comes on
// a 3 out of 3 and 4, and only if the child owns a property to visit.
void TileEventManager::RunAIActions() {
    Managers::PlayerManager& players = players_;
    Managers::UIManager& ui = screens_;
    engine::Random& random = world_.GetPlatform().GetRandom();
    Managers::PlayerManager::Reseed(world_.GetPlatform());

    if (random.Range(3, 4) == 3 && !players.PlayerOwnedTiles.empty()) {
        players.isCustomer = true;
        const auto visitor = static_cast<PlayerNames>(random.Range(1, 3));
        ui.ToggleIgnition();
        ui.ToggleGotCustomer(visitor);
    }
    const int purchase = random.Range(4, 5);
    // While AIBuyBlitz is 0 to 3 a friend buys whatever was drawn. From 4 on it takes a draw of 5,
    // and none happens once IsFinalMove is set, which keeps the last property for the child.
    if ((purchase == 5 && !players.IsFinalMove) || AIBuyBlitz < kGuaranteedPurchases) {
        ui.RunAIBuy();
        // The friend's purchase may leave exactly one property, so the end-game test is repeated
        // after it.
        tiles_.IsLastAvailableTile(players_);
        AIBuyBlitz = AIBuyBlitz + 1;
    }
}
