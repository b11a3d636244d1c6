#include "engine/ui/WorldSprite.h"

#include <nlohmann/json.hpp>

#include "engine/scene/JsonFields.h"

namespace engine {

void WorldSprite::Load(const nlohmann::json& f) {
    namespace jf = json_fields;
    jf::Optional(f, "sprite", sprite);
    jf::Optional(f, "color", color);
    jf::Optional(f, "size", size);
    jf::Optional(f, "flat", flat);
}

}  // namespace engine
