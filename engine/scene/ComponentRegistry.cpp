#include "engine/scene/ComponentRegistry.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/Music.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/ActiveToggle.h"
#include "engine/ui/ClickSound.h"
#include "engine/ui/Draggable.h"
#include "engine/ui/DropTarget.h"
#include "engine/ui/FrameAnimation.h"
#include "engine/ui/TextureScroll.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/WorldSprite.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

ComponentRegistry::ComponentRegistry() { RegisterEngineComponents(*this); }

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) const {
    auto it = factories_.find(typeName);
    return it == factories_.end() ? nullptr : it->second();
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
    std::vector<std::string> out;
    for (auto& [k, v] : factories_) out.push_back(k);
    return out;
}

void RegisterEngineComponents(ComponentRegistry& r) {
    r.Register<Canvas>();
    r.Register<Image>();
    r.Register<TextureImage>();
    r.Register<Label>();
    r.Register<Button>();
    r.Register<HitSwitch>();
    r.Register<ScrollView>();
    r.Register<RigidBody>();
    r.Register<Camera>();
    r.Register<VideoSurface>();
    r.Register<WorldSprite>();
    r.Register<Music>();
    r.Register<AudioSource>();
    r.Register<FrameAnimation>();
    r.Register<TextureScroll>();
    r.Register<Draggable>();
    r.Register<DropTarget>();
    r.Register<ClickSound>();
    r.Register<ActiveToggle>();
}

}  // namespace engine
