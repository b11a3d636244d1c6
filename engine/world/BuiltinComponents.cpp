/*
 * Passes the engine's component types to the registry it is given, one Register call per type;
 * nothing is kept here, so the registry alone holds the result.
 */
#include "engine/world/BuiltinComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/Music.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/ActiveToggle.h"
#include "engine/ui/Camera.h"
#include "engine/ui/ClickSound.h"
#include "engine/ui/Draggable.h"
#include "engine/ui/DropTarget.h"
#include "engine/ui/FrameAnimation.h"
#include "engine/ui/TextureScroll.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/WorldSprite.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& r) {
    // Graphic has no call of its own: it is the shared base of Image, TextureImage and Label and
    // declares no kTypeName for a scene to use.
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
