/*
 * Finds the board scene's objects by name once, at construction, and keeps them as handles that
 * may be empty, so the methods check them before use. Moving the strip, by a jump or a tween,
 * changes the scroll view's normalised position; its listener then shifts the sky and ground. Tile
 * scroll positions come from the TileManager, which must outlive this object because only a
 * reference is held.
 */
#include "game/board/BoardManager.h"

#include "engine/anim/TweenService.h"
#include "engine/world/World.h"
#include "engine/ui/WorldSprite.h"
#include "engine/core/Log.h"
#include "game/core/TileManager.h"

namespace Managers {

namespace {

constexpr float kSkyPace = 1.0f / 5.0f;
constexpr float kGroundPace = 2.0f;
const engine::Vec3 kBigMarkerPosition{0, 0.05f, 0.003f};
const engine::Vec3 kBigMarkerRotation{-90, 0, 90};
constexpr float kBigMarkerScale = 0.67281f;

// Gives null both when no object has the name and when the object lacks the component.
template <class T>
T* ComponentOn(engine::World& world, const char* name) {
    engine::SceneObject* o = world.Find(name);
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

BoardManager::BoardManager(engine::World& world, const TileManager& tiles) : world_(world), tiles_(tiles) {
    BoardScroll = ComponentOn<engine::ScrollView>(world, "BoardTiles");
    Cam2Trans = world.Find("BoardVirtualCam");
    BoardContent = world.Find("BoardContent");
    Sky = ComponentOn<engine::TextureImage>(world, "Sky");
    Ground = ComponentOn<engine::TextureImage>(world, "Ground");
    BigBoard = world.Find("BigBoard");
    stripCanvas_ = world.Find("BoardCanvas");
    // The scroll view dies with its scene, and this manager is only replaced with the scene.
    if (engine::ScrollView* scroll = BoardScroll.Get())
        scroll->AddValueChangedListener([this](engine::Vec2 p) { onScrollChange(p); });
}

void BoardManager::GoToTile(TileNames myTile, bool animate, float speed, bool forceRight) {
    engine::ScrollView* scroll = BoardScroll.Get();
    if (!scroll) return;
    const TileManager::Tile& tile = tiles_.GameTiles.at(myTile);
    const float x = forceRight ? tile.ScrollLocation2 : tile.ScrollLocation;
    // A jump keeps the current vertical position and stays on the second copy if forceRight chose
    // it; only the animated path returns to the first.
    if (!animate) {
        scroll->SetNormalizedPosition({x, scroll->NormalizedPosition().y});
        return;
    }
    // Each tween snaps to its own space when it ends; a later call does not cancel it.
    const float home = tile.ScrollLocation;
    // The scroll view may be gone by the time the tween ends, so the callback holds a handle and
    // not the raw pointer.
    engine::Ref<engine::ScrollView> ref(scroll);
    world_.Tweens().ScrollPosition(*scroll, {x, 1}, speed).SetEase(engine::Ease::InSine).OnComplete([ref, home] {
        if (engine::ScrollView* s = ref.Get()) s->SetNormalizedPosition({home, s->NormalizedPosition().y});
    });
}

float BoardManager::RepeatDistance() {
    engine::ScrollView* scroll = BoardScroll.Get();
    if (!scroll || !scroll->Content() || !scroll->Viewport()) return 0;
    // One unit of normalised position moves the strip by the width it has beyond the viewport.
    const float travel = scroll->Content()->LocalRect().width - scroll->Viewport()->LocalRect().width;
    const TileManager::Tile& go = tiles_.GameTiles.at(TileNames::GO);
    // With content 5000 wide, a viewport of 1000 and GO at 0.1 and 0.9, the distance is 0.8 * 4000
    // = 3200.
    return (go.ScrollLocation2 - go.ScrollLocation) * travel;
}

void BoardManager::onScrollChange(engine::Vec2 position) {
    // Only the picture's horizontal offset changes: at position 0.5 the sky is offset by 0.1 and
    // the ground by 1.
    if (engine::TextureImage* sky = Sky.Get()) sky->SetUvRect({position.x * kSkyPace, 0, 1, 1});
    if (engine::TextureImage* ground = Ground.Get()) ground->SetUvRect({position.x * kGroundPace, 0, 1, 1});
}

void BoardManager::ToggleCams() {
    engine::SceneObject* cam = Cam2Trans.Get();
    if (cam) cam->SetActive(!cam->ActiveSelf());
    if (engine::SceneObject* pivot = world_.Find("CamPivot"))
        pivot->SetActive(!pivot->ActiveSelf());
    // Reads the camera's state after the flip above, so this must come last. Without a camera the
    // strip stays as it is.
    if (engine::SceneObject* strip = stripCanvas_.Get(); strip && cam) strip->SetActive(!cam->ActiveSelf());
}

void BoardManager::AddOwnerBigBoard(TileNames Tile, engine::SceneObject* OwnerIcon) {
    engine::SceneObject* board = BigBoard.Get();
    engine::SceneObject* cell = board ? board->Find(std::string(TileName(Tile))) : nullptr;
    if (!cell) {
        engine::log::Warn("the big board has no space named " + std::string(TileName(Tile)));
        return;
    }
    engine::SceneObject* made = world_.TryInstantiate("Prefabs/BigOwnerTile", cell);
    if (!made) return;  // reported once; the big board simply shows no marker there
    engine::SceneObject& marker = *made;
    // These values are relative to the space's own object, the marker's parent, so one set serves
    // every space.
    marker.SetLocalPosition(kBigMarkerPosition);
    marker.SetLocalEuler(kBigMarkerRotation);
    marker.SetLocalScale({kBigMarkerScale, kBigMarkerScale, kBigMarkerScale});
    auto* picture = marker.FindComponent<engine::WorldSprite>();
    auto* source = OwnerIcon ? OwnerIcon->FindComponent<engine::Image>() : nullptr;
    // Without an owner icon or its image, the marker keeps the prefab's picture.
    if (picture && source) picture->sprite = source->sprite;
}

}  // namespace Managers
