#include "game/autoplay/ScreenLook.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

#include "engine/platform/Platform.h"
#include "engine/scene/ComponentCast.h"
#include "engine/world/World.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Widgets.h"
#include "game/board/DiceRoller.h"

namespace Autoplay {

namespace {

struct NamedRole {
    const char* name;
    const char* inside;  // null: anywhere
    Role role;
};
// The board scene's controls by name; anything else that takes input moves the game on.
constexpr NamedRole kRoles[] = {
    {"PauseButton", nullptr, Role::Pause},
    {"ResumeButton", "PauseMenu", Role::Resume},
    {"XtoMenuBtn", "PauseMenu", Role::Resume},
    {"MusicOnOff", "PauseMenu", Role::Switch},
    {"SoundOnOff", "PauseMenu", Role::Switch},
    {"TrophyRoomButton", "PauseMenu", Role::Trophy},
    {"QuitButton", "PauseMenu", Role::Quit},
    {"CancelButton", "QuitConfirm", Role::QuitCancel},
    {"OKButton", "QuitConfirm", Role::QuitConfirm},
    {"BoardViewButton", nullptr, Role::BoardView},
    {"TrophyButton", nullptr, Role::Trophy},
};
constexpr const char* kTrophyRoom = "TrophyRoom";
constexpr const char* kEndings[] = {"SellOutVictory", "OutOfMoneyLoss"};

bool Inside(const engine::SceneObject& o, const char* ancestor) {
    for (const engine::SceneObject* p = &o; p; p = p->Parent())
        if (p->Name() == ancestor) return true;
    return false;
}

Role RoleOf(const engine::SceneObject& o, bool isDrag) {
    if (isDrag) {
        if (o.GetComponent<DiceRoller>()) return Role::Die;
        if (o.GetComponent<engine::ScrollView>()) return Role::Scroll;
        return Role::Bill;
    }
    for (const NamedRole& r : kRoles)
        if (o.Name() == r.name && (!r.inside || Inside(o, r.inside))) return r.role;
    for (const char* e : kEndings)
        if (Inside(o, e)) return Role::Ending;
    if (Inside(o, kTrophyRoom)) return Role::TrophyClose;
    return Role::Progress;
}

// What a kind of component does with a finger. The answer depends only on the component's
// type, so it is worked out once a type: a look passes hundreds of components, and asking
// each one again every look was most of a look's cost.
struct Takes {
    bool button = false, click = false, drag = false, drop = false;
};

const Takes& TakesOf(const engine::Component& c) {
    static engine::TypeTable<Takes> known;
    return known.Get(&typeid(c), [&] {
        Takes t;
        t.button = dynamic_cast<const engine::Button*>(&c) != nullptr;
        t.click = dynamic_cast<const engine::ClickHandler*>(&c) != nullptr;
        t.drag = dynamic_cast<const engine::DragHandler*>(&c) != nullptr;
        t.drop = dynamic_cast<const engine::DropHandler*>(&c) != nullptr;
        return t;
    });
}

struct Handles {
    bool clicks = false, drags = false, drops = false;
};

// Something happens on a tap: a click handler other than a button, or a button that is
// interactable and has a listener. A button nobody listens to is a picture.
Handles HandlesOf(const engine::SceneObject& o) {
    Handles h;
    for (auto& c : o.Components()) {
        if (!c->IsActive()) continue;
        const Takes& t = TakesOf(*c);
        if (t.button) {
            const auto& b = static_cast<const engine::Button&>(*c);
            if (b.interactable && b.ListenerCount() > 0) h.clicks = true;
        } else if (t.click) {
            h.clicks = true;
        }
        h.drags = h.drags || t.drag;
        h.drops = h.drops || t.drop;
    }
    return h;
}

}  // namespace

const char* RoleName(Role r) {
    switch (r) {
        case Role::Progress: return "progress";
        case Role::Die: return "die";
        case Role::Bill: return "bill";
        case Role::Ending: return "ending";
        case Role::Pause: return "pause";
        case Role::Resume: return "resume";
        case Role::Switch: return "switch";
        case Role::Quit: return "quit";
        case Role::QuitCancel: return "quit-cancel";
        case Role::QuitConfirm: return "quit-confirm";
        case Role::BoardView: return "board-view";
        case Role::Trophy: return "trophy";
        case Role::TrophyClose: return "trophy-close";
        case Role::Scroll: return "scroll";
    }
    return "?";
}

bool IsSideRole(Role r) {
    switch (r) {
        case Role::Progress:
        case Role::Die:
        case Role::Bill:
        case Role::Ending:
            return false;
        default:
            return true;
    }
}

bool ScreenLook::HasRole(Role r) const { return First(r) != nullptr; }

const Target* ScreenLook::First(Role r) const {
    for (const Target& t : targets)
        if (t.role == r) return &t;
    return nullptr;
}

std::vector<const Target*> ScreenLook::All(Role r) const {
    std::vector<const Target*> out;
    for (const Target& t : targets)
        if (t.role == r) out.push_back(&t);
    return out;
}

bool ScreenLook::CanGoOn() const {
    return std::any_of(targets.begin(), targets.end(), [](const Target& t) { return !IsSideRole(t.role); });
}

namespace {

// Depth first, the object itself first, shown objects only.
void AddReachable(engine::SceneObject& o, std::vector<engine::Ref<engine::SceneObject>>& found) {
    if (!o.Shown()) return;
    for (auto& c : o.Components()) {
        if (!c->IsActive()) continue;
        const Takes& t = TakesOf(*c);
        if (t.button || t.click || t.drag || t.drop) {
            found.emplace_back(&o);
            break;
        }
    }
    for (auto& k : o.Children()) AddReachable(*k, found);
}

// The shown objects with a component that could take a finger, in tree order. Which objects
// those are changes only with the tree's shape, so the walk is made again only then; whether
// each one listens right now (a button's listeners, its interactable flag) is asked every look.
const std::vector<engine::Ref<engine::SceneObject>>& Reachable(engine::World& world) {
    static uint64_t version = 0;
    static std::vector<engine::Ref<engine::SceneObject>> found;
    if (world.ShapeVersion() == version) return found;
    version = world.ShapeVersion();
    found.clear();
    for (engine::SceneObject* root : world.Roots()) AddReachable(*root, found);
    return found;
}

}  // namespace

ScreenLook Look(engine::World& world) {
    ScreenLook look;
    const engine::HitMap hits = world.Pointer().MapHits();
    const engine::Vec2 screen = world.GetPlatform().GetDevice().screenSize;
    for (const engine::Ref<engine::SceneObject>& ref : Reachable(world)) {
        engine::SceneObject& o = *ref.Get();
        const auto [clicks, drags, drops] = HandlesOf(o);
        if (!clicks && !drags && !drops) continue;
        const engine::Vec2 at = o.ScreenCenter();
        if (at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y) continue;
        if (drops) look.dropPlaces.push_back({&o, o.Name(), at, false, false, Role::Progress});
        if (!clicks && !drags) continue;
        // On top at its centre: a finger there reaches this object and no other.
        engine::SceneObject* hit = hits.At(at);
        Target t{&o, o.Name(), at, false, false, Role::Progress};
        t.tap = clicks && engine::FindHandlerObject<engine::ClickHandler>(hit) == &o;
        t.drag = drags && engine::FindHandlerObject<engine::DragHandler>(hit) == &o;
        if (!t.tap && !t.drag) continue;
        t.role = RoleOf(o, t.drag && !t.tap);
        look.targets.push_back(std::move(t));
    }
    return look;
}

}  // namespace Autoplay
