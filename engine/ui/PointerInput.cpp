#include "engine/ui/PointerInput.h"

#include "engine/assets/AssetLog.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/WorldSprite.h"

namespace engine {

namespace {

bool TakesHits(const SceneObject& o) {
    if (!o.IsUi()) return false;
    for (auto& c : o.Components()) {
        auto* g = dynamic_cast<const Graphic*>(c.get());
        if (g && g->raycastTarget && c->IsActive()) return true;
    }
    return false;
}

bool BlocksNoHits(const SceneObject& o) {
    for (auto& c : o.Components())
        if (auto* h = dynamic_cast<const HitSwitch*>(c.get()); h && c->IsActive() && !h->blocksHits) return true;
    return false;
}

template <class Add>
void Collect(SceneObject& o, const Add& add) {
    if (!o.Shown() || BlocksNoHits(o)) return;
    if (TakesHits(o)) add(o);
    for (auto& k : o.Children()) Collect(*k, add);
}

}  // namespace

HitMap PointerInput::MapHits() const {
    HitMap map(world_);
    std::vector<std::pair<int, SceneObject*>> canvases;
    for (SceneObject* r : world_.Roots())
        if (r->Shown())
            if (auto* c = r->GetComponent<Canvas>()) canvases.emplace_back(c->sortingOrder, r);
    std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [order, root] : canvases)
        Collect(*root, [&](SceneObject& o) { map.entries_.push_back({&o, o.WorldMatrix().Inverse(), o.LocalRect()}); });
    return map;
}

SceneObject* HitMap::At(Vec2 screen) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        const Vec3 local = it->toLocal.TransformPoint({screen.x, screen.y, 0});
        if (it->rect.Contains(local.xy())) return it->object;
    }
    // Nothing of the interface: try the world's pictures through each shown isometric camera,
    // nearest first.
    SceneObject* top = nullptr;
    float bestDepth = 0;
    for (Camera* cam : world_->FindComponents<Camera>(true)) {
        if (cam->projection != Camera::Projection::Isometric) continue;
        for (WorldSprite* ws : world_->FindComponents<WorldSprite>(true)) {
            if (!ws->IsActive()) continue;
            const SceneObject& o = ws->Object();
            const Vec3 wp = o.WorldPosition();
            const Vec2 c = cam->WorldToScreen(wp);
            const Vec3 s = o.LocalScale();
            const float hw = ws->size.x * s.x * cam->EffectiveZoom() * 0.5f, hh = ws->size.y * s.y * cam->EffectiveZoom() * 0.5f;
            if (std::fabs(screen.x - c.x) > hw || std::fabs(screen.y - c.y) > hh) continue;
            const float d = cam->Depth(wp);
            if (!top || d < bestDepth) { top = const_cast<SceneObject*>(&o); bestDepth = d; }
        }
    }
    return top;
}

SceneObject* PointerInput::HitTest(Vec2 screen) const { return MapHits().At(screen); }

void PointerInput::Dispatch() {
    // Events may be queued by handlers; take the current batch.
    auto batch = std::move(queue_);
    queue_.clear();
    frameDelta_ = {};
    releasedThisFrame_ = false;
    for (const Raw& r : batch) {
        SkipOnAssetFault([&] {
            switch (r.kind) {
                case Raw::Press: DoPress(r.position); break;
                case Raw::Move: DoMove(r.position); break;
                case Raw::Release: DoRelease(r.position); break;
            }
        });
    }
}

void PointerInput::Cancel() {
    if (down_) queue_.push_back({Raw::Release, position_});
}

void PointerInput::DoPress(Vec2 p) {
    if (down_) DoRelease(position_);
    down_ = true;
    dragging_ = false;
    position_ = p;
    event_ = PointerEvent{};
    event_.position = event_.pressPosition = p;
    SceneObject* hit = HitTest(p);
    event_.hit = hit;
    SceneObject* pressObj = FindHandlerObject<PointerDownHandler>(hit);
    SceneObject* clickObj = FindHandlerObject<ClickHandler>(hit);
    event_.pressed = pressObj ? pressObj : clickObj;
    clickTarget_ = clickObj;
    dragTarget_ = FindHandlerObject<DragHandler>(hit);
    if (auto* h = FindHandler<PointerDownHandler>(hit)) h->OnPointerDown(event_);
}

void PointerInput::DoMove(Vec2 p) {
    const Vec2 delta = p - position_;
    position_ = p;
    frameDelta_ = frameDelta_ + delta;
    if (!down_) return;
    event_.position = p;
    event_.delta = delta;
    if (!dragging_ && (p - event_.pressPosition).Length() >= kDragThreshold) {
        dragging_ = true;
        clickTarget_.Reset();
        if (SceneObject* d = dragTarget_.Get()) {
            event_.dragged = d;
            // The first drag event carries the whole movement since the press.
            event_.delta = p - event_.pressPosition;
            if (auto* h = FindHandler<DragHandler>(d)) {
                h->OnBeginDrag(event_);
                h->OnDrag(event_);
            }
        }
        return;
    }
    if (dragging_)
        if (SceneObject* d = dragTarget_.Get())
            if (auto* h = FindHandler<DragHandler>(d)) h->OnDrag(event_);
}

void PointerInput::DoRelease(Vec2 p) {
    if (!down_) return;
    if (p.x != position_.x || p.y != position_.y) DoMove(p);
    down_ = false;
    releasedThisFrame_ = true;
    event_.position = p;
    event_.delta = {};
    SceneObject* hit = HitTest(p);
    event_.hit = hit;
    if (SceneObject* pressed = event_.pressed.Get())
        if (auto* h = FindHandler<PointerUpHandler>(pressed)) h->OnPointerUp(event_);
    if (dragging_) {
        if (SceneObject* dropObj = FindHandlerObject<DropHandler>(hit))
            if (auto* h = FindHandler<DropHandler>(dropObj)) h->OnDrop(event_);
        if (SceneObject* d = dragTarget_.Get())
            if (auto* h = FindHandler<DragHandler>(d)) h->OnEndDrag(event_);
    } else if (SceneObject* c = clickTarget_.Get()) {
        if (FindHandlerObject<ClickHandler>(hit) == c)
            if (auto* h = FindHandler<ClickHandler>(c)) h->OnPointerClick(event_);
    }
    dragging_ = false;
    clickTarget_.Reset();
    dragTarget_.Reset();
}

}  // namespace engine
