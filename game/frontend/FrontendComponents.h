// The front-end shell's scene components: the intro, the narrated tutorial, the credits, the
// grown-up gate and the settings and "more apps" links.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterFrontendComponents(engine::ComponentRegistry& registry);
